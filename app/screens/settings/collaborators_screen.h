#pragma once
// The people a user lets into all of his accounts at once, each with a role: the list from the
// server, an invitation through a dialog (viewer, full access or chosen rights) and revoking with
// one press.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/collaborator_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class PullRefreshScroll;

// "Только просмотр", "Полный доступ", else "Настраиваемый" in the current language.
[[nodiscard]] QString collaboratorRoleLabel(const QString& role);
// A pencil for all four rights, sliders for some, an eye for none.
[[nodiscard]] QString collaboratorIcon(const CollaboratorPermissions& rights);

// What the invitation dialog gave: the typed address (trimmed), the role and the rights it
// sends (only for the chosen rights).
struct CollaboratorInvite {
    QString email;
    QString role;
    std::optional<CollaboratorPermissions> permissions;
};

class CollaboratorsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit CollaboratorsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<Collaborator>>& collaborators() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] bool removing(const QString& id) const { return _busy.contains(id); }
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _state; }

    QCoro::Task<> load();
    QCoro::Task<> remove(Collaborator who);
    QCoro::Task<> openInviteDialog();
    // Sends an invitation as the dialog would have (the dialog's own path ends here).
    QCoro::Task<> invite(CollaboratorInvite invite);

private:
    void rebuild();
    QWidget* card(const Collaborator& c);
    // The server confirmed an edit of the list; none shown yet counts as empty.
    void editList(const std::function<void(std::vector<Collaborator>&)>& edit);

    AppContext _ctx;
    PullRefreshScroll* _scroll = nullptr;
    Reading<std::vector<Collaborator>> _read{this};
    QSet<QString> _busy;
    QString _state;
};

}  // namespace quandrel
