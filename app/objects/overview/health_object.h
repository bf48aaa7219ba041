#pragma once
// What needs the user's attention: the live store's health issues, urgent ones first, each row
// opening onto the fixes that can be done in place (start the bot, sign in to Steam, import an
// authenticator file, ask what to do, open the account, hide it for a day). The panel fetches no
// issues itself; it draws the store's list and follows its changes. Also the one reading of a
// health issue, which the overview shares.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/reading.h"
#include "utils/json.h"

namespace quandrel {

class DeskObjectView;
class ObjKeep;
class ShellLive;

// One entry of the health list as the panels read it: leniently, from the store's raw entry (the
// strict record of models/ refuses what the panels must still show). Server words stay plain text.
struct ShownIssue final {
    Json raw;  // as the store holds it; a dismissal sends its type, account and item from it
    QString type;
    bool urgent = false;  // severity "error"
    std::optional<QString> accountId;
    std::optional<QString> accountLabel;
    std::optional<QString> assetId;
    std::optional<QString> fix;
    QString message;

    // type|account|item, "-" for a missing account or item.
    [[nodiscard]] QString key() const;
    // The label, or "аккаунт" without one.
    [[nodiscard]] QString labelOrAccount() const;
    // Any entry reads; a missing or wrongly typed field reads as absent (the message as empty).
    [[nodiscard]] static ShownIssue of(const Json& entry);
};

// The entries that are objects and not hidden, in the list's order, urgent ones moved first.
[[nodiscard]] QList<ShownIssue> shownIssues(const std::vector<Json>& list, const QSet<QString>& hidden);

class ShellLive;
// Hides the issue at once and asks the store to dismiss it; a refusal shows it again and gives
// back its text (none when dismissed or without a store). Ends quietly when the owner goes.
QCoro::Task<std::optional<QString>> dismissShownIssue(QObject* owner, ShellLive* live, QSet<QString>* hidden,
                                                  ShownIssue issue, std::function<void()> redraw);

// One fix button of an issue, in the order they stand.
enum class HealthFixKind { start, steamSignIn, importMaFile, ask, account, hide };
struct HealthFix final {
    HealthFixKind kind;
    QString label;
    QString icon;
    bool filled = false;
    QString key;  // "fix-…"
};
[[nodiscard]] QList<HealthFix> healthFixesOf(const ShownIssue& issue, bool canAsk);

class HealthObject final : public QWidget {
    Q_OBJECT
public:
    explicit HealthObject(ShellLive* live, QWidget* parent = nullptr);

    QCoro::Task<> refresh();
    QCoro::Task<> hide(ShownIssue issue);
    QCoro::Task<> hideAll(QList<ShownIssue> issues);
    QCoro::Task<> startBot(QString accountId, QString label);
    QCoro::Task<> importMaFile(QString accountId);

    [[nodiscard]] QList<ShownIssue> shown() const;
    [[nodiscard]] const QSet<QString>& hidden() const { return _hidden; }
    [[nodiscard]] bool busy() const { return _refresh.busy(); }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    [[nodiscard]] QWidget* fixesView(const ShownIssue& issue, bool canAsk);

    QPointer<ShellLive> _live;
    QSet<QString> _hidden;
    // The store's refresh: the list stays the store's, a failure keeps the last one.
    Reading<bool> _refresh;
    bool _askSeen = false;  // whether the last drawing had an ask service
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
