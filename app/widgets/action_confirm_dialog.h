#pragma once
// The step-up confirmation dialog: asks for the code (or the password) the server wants
// before a sensitive action, with a resend button for mailed codes. Shown as a modal sheet
// that a tap outside does not close.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "services/action_confirm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quandrel {

class ActionConfirmDialog final : public QWidget {
    Q_OBJECT
public:
    ActionConfirmDialog(ActionConfirmAsk ask, ActionConfirm::Resend onResend, QWidget* parent = nullptr);

    [[nodiscard]] const ActionConfirmAsk& ask() const { return _ask; }
    [[nodiscard]] bool resending() const { return _resending; }

    static constexpr int kMaxWidth = 380;
    static constexpr int kCodeLimit = 12;

Q_SIGNALS:
    // The trimmed input, never empty.
    void confirmed(const QString& code);
    void cancelled();

private:
    void confirm();
    QCoro::Task<> resend();
    void setNote(const QString& text);

    ActionConfirmAsk _ask;
    ActionConfirm::Resend _onResend;
    QLineEdit* _input = nullptr;
    QLabel* _note = nullptr;
    QPushButton* _resendButton = nullptr;
    QPushButton* _submit = nullptr;
    bool _resending = false;
};

// Shows the dialog over the window and gives the confirmed code, or none when cancelled.
QCoro::Task<std::optional<QString>> showActionConfirmDialog(ActionConfirmAsk ask, ActionConfirm::Resend onResend,
                                                            QWidget* over = nullptr);

// The app-wide confirmation hook: every 428 confirmation asks through this dialog.
void installActionConfirmDialogHook(std::function<QWidget*()> over = {});

}  // namespace quandrel
