#pragma once
// The input row of the common chat and the thread: a plain-text field of one to a few lines and
// a round send button that turns into a small spinner while a send runs. Enter or the keypad's
// Enter without a modifier asks to send; with Shift, Ctrl, Alt or the Windows key the key goes
// to the field as usual.
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>

#include "l10n/app_localizations.h"

namespace quandrel {

class Spinner;

class MessageField final : public QPlainTextEdit {
    Q_OBJECT
public:
    // mostChars 0: no limit of its own.
    MessageField(Text hint, int maxLines, int mostChars, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return toPlainText(); }
    void setText(const QString& text);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void limit();
    [[nodiscard]] int heightFor(int lines) const;
    Text _hint;
    int _maxLines;
    int _most;
};

class SendButton final : public QToolButton {
    Q_OBJECT
public:
    SendButton(int spinnerSize, QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Spinner* _spinner;
    bool _busy = false;
};

// The field and the button side by side; the row's own background is the look's surface.
class MessageInputRow final : public QWidget {
    Q_OBJECT
public:
    MessageInputRow(Text hint, int maxLines, int mostChars, int spinnerSize, QWidget* parent = nullptr);
    [[nodiscard]] MessageField* field() const { return _field; }
    [[nodiscard]] SendButton* button() const { return _button; }
    void setSending(bool sending);

Q_SIGNALS:
    // Enter in the field or a press of the button.
    void sendAsked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessageField* _field;
    SendButton* _button;
};

}  // namespace quandrel
