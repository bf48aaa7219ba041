#pragma once
// The card of one account problem, with the fix the problem allows in place: the payment
// password or the market key typed again, a new Steam sign-in, or a check after the Steam
// inventory was opened. The blocker gate shows one per problem; other screens open one in a
// dialog with showBlockerFixDialog.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

#include "models/blocker.h"
#include "platform/app_context.h"

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace quandrel {

class IconView;
class KitButton;

class BlockerFix final : public QWidget {
    Q_OBJECT
public:
    // Run after a fix went through; a card that is gone by then runs nothing further.
    using OnFixed = std::function<QCoro::Task<>()>;

    // From this width on the form's field and button stand in one row.
    static constexpr int kRowWidth = 380;

    BlockerFix(const AppContext& context, Blocker blocker, OnFixed onFixed, QWidget* parent = nullptr);

    [[nodiscard]] const Blocker& blocker() const { return _blocker; }
    // A newer reading of the same problem (same key): head and message follow it, typed text stays.
    void setBlocker(const Blocker& blocker);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const QString& errorLine() const { return _error; }
    [[nodiscard]] const QString& successLine() const { return _success; }
    // The form's field; null when the card has no form.
    [[nodiscard]] QLineEdit* field() const { return _field; }
    [[nodiscard]] bool formInRow() const { return _row; }

    // Sends the typed text as the kind asks (nothing for a kind without its own fix).
    QCoro::Task<> submit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Action { none, form, steamSignIn, inventoryCheck };

    void buildAction(QBoxLayout* column);
    void showHead();
    void showStatus();
    void setBusy(bool busy);
    void placeForm();
    void restyle();
    QCoro::Task<> signIn();
    QCoro::Task<> checkInventory();

    AppContext _ctx;
    Blocker _blocker;
    OnFixed _onFixed;
    Action _action = Action::none;
    bool _busy = false;
    bool _row = false;
    QString _error;
    QString _success;

    IconView* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _message = nullptr;
    QLabel* _fieldLabel = nullptr;
    QLineEdit* _field = nullptr;
    QBoxLayout* _form = nullptr;
    KitButton* _button = nullptr;
    QLabel* _hint = nullptr;
    QLabel* _status = nullptr;
};

// One card in a dialog (closed by a tap outside too). After a fix the card awaits the caller's
// onFixed, then closes the dialog if it is still open. Completes when the dialog closes.
QCoro::Task<> showBlockerFixDialog(AppContext context, QWidget* over, Blocker blocker,
                                   BlockerFix::OnFixed onFixed);

}  // namespace quandrel
