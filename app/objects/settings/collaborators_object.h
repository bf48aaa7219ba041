#pragma once
// The people who have access to all of the user's accounts, what each may change and since
// when, with revocation after a confirmation; an operator also invites them by the e-mail of
// another registered user, as a viewer, with full rights or with chosen rights.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/collaborator_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;
struct KeptPart;

struct CollaboratorLevel final {
    QString text;
    QRgb colour;
};
// The access level told by the rights alone: all four, none, or a mix.
[[nodiscard]] CollaboratorLevel collaboratorLevel(const CollaboratorPermissions& rights);
// A copy of the rights with the right of the key ("bot", "autobuy", "money", else the Guard) set.
[[nodiscard]] CollaboratorPermissions withRight(const CollaboratorPermissions& rights, const QString& key, bool on);

class CollaboratorsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit CollaboratorsObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> invite();
    // Asks first.
    QCoro::Task<> remove(Collaborator person);
    void openForm(bool open);
    void pickRole(const QString& role);
    void setRight(const QString& key, bool on);

    [[nodiscard]] const std::optional<std::vector<Collaborator>>& collaborators() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool inviting() const { return _inviting; }
    [[nodiscard]] bool formOpen() const { return _formOpen; }
    [[nodiscard]] const QString& role() const { return _role; }
    [[nodiscard]] const CollaboratorPermissions& rights() const { return _rights; }
    [[nodiscard]] const QSet<QString>& removing() const { return _removing; }
    [[nodiscard]] const std::optional<QString>& inviteError() const { return _inviteError; }
    [[nodiscard]] ObjField* emailField() const { return _email; }

Q_SIGNALS:
    void loaded();
    void invited();
    void removed();

private:
    [[nodiscard]] KeptPart personRow(const Collaborator& c);
    void render();

    Reading<std::vector<Collaborator>> _read;  // no cache: read anew on every opening and refresh
    QSet<QString> _removing;
    bool _formOpen = false;
    QString _role = QStringLiteral("viewer");
    CollaboratorPermissions _rights = CollaboratorPermissions::kAllTrue;
    std::optional<QString> _inviteError;
    bool _inviting = false;
    ObjField* _email = nullptr;
};

}  // namespace quandrel
