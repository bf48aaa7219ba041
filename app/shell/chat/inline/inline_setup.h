#pragma once
// The inline setup views of the conversation: the field that takes a venue key, the payment
// password or the Telegram bot token and saves it in place, and the one-line summary of the
// open setup gaps. Cards reach them by their parameters (shell/core/inline_views.h).
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "shell/answers/account/setup_cards.h"

class QLabel;
class QLineEdit;

namespace quandrel {

class ApiClient;
class IconButton;
class IconView;
class KitButton;
class ShellLive;
class Spinner;

// How a fix is asked for.
struct SetupFixTerms final {
    QString label;
    QString buttonText;
    QString helpText;
    QString doneText;
    int minLength = 1;       // the fewest characters accepted after trimming
    bool needsAccount = true;
};

[[nodiscard]] SetupFixTerms setupFixTerms(SetupFix fix);

// Stores one setup value on the server; gives a note to show under the done text, or none.
// `password` is the account password the Telegram link asks for; the other fixes ignore it.
// A payment password the market refused fails with the check's note.
[[nodiscard]] QCoro::Task<std::optional<QString>> saveSetupFix(std::shared_ptr<ApiClient> client, SetupFix fix,
                                                              QString accountId, QString value, QString password);

class SetupFieldInline final : public QWidget {
    Q_OBJECT
public:
    explicit SetupFieldInline(SetupFieldParams params, QWidget* parent = nullptr);

    // What the save button and Enter run: checks the value, sends it, and shows the result in
    // place (the done note, or the refusal under the field).
    QCoro::Task<> save();
    // Fills the field from the clipboard.
    void paste();

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool done() const { return _doneText.has_value(); }
    [[nodiscard]] QString error() const;
    [[nodiscard]] std::optional<QString> chosenAccount() const { return _accountId; }

Q_SIGNALS:
    // A save ended, with the done note or an error shown.
    void settled();

private:
    void build();
    void setBusy(bool busy);
    void showError(const QString& text);
    void showDone(std::optional<QString> note);
    void setRevealed(bool revealed);
    void start();
    void choose(const QString& accountId);
    void fillPills();
    void updateSaveEnabled();
    // The chosen account's label; none when no given account has the chosen id.
    [[nodiscard]] std::optional<QString> chosenLabel() const;

    const SetupFix _fix;
    const SetupFixTerms _terms;
    const AccountRefs _accounts;
    const QPointer<ShellLive> _live;
    std::optional<QString> _accountId;
    bool _busy = false;
    bool _revealed = false;
    std::optional<QString> _doneText;

    QWidget* _form = nullptr;
    QWidget* _pills = nullptr;
    QLineEdit* _value = nullptr;
    QLineEdit* _password = nullptr;
    IconButton* _pasteButton = nullptr;
    IconButton* _revealButton = nullptr;
    KitButton* _save = nullptr;
    QWidget* _busyRow = nullptr;
    QLabel* _error = nullptr;
};

class SetupBriefingRow final : public QWidget {
    Q_OBJECT
public:
    explicit SetupBriefingRow(SetupBriefingParams params, QWidget* parent = nullptr);

    [[nodiscard]] bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // "Не настроено: n   name, name".
    [[nodiscard]] QString headText() const;

    // A tap: asks what is not set up when the surrounding host can ask, else opens or folds.
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateArrow();
    QList<QLabel*> _messages;
    QLabel* _count = nullptr;
    QLabel* _names = nullptr;
    IconView* _arrow = nullptr;
    bool _expanded = false;
};

}  // namespace quandrel
