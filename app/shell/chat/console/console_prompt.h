#pragma once
// The input end of the console look: the command prompt and, above it, the palette of chips
// (completions of what is typed, ready suggestions and past questions). Both draw the chat parts
// and act only through their callbacks.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_parts.h"

class QTimer;

namespace quandrel {

class ClampedText;

// One chip of the palette. A long press or a secondary click forgets, when it can.
class ConsoleChip final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<QString> badge;  // shown in place of the icon
        QString icon;                  // a Material icon name
        bool highlighted = false;
        std::function<void()> onTap;
        std::function<void()> onForget;  // none: presses only tap
    };
    ConsoleChip(Options options, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] const Options& options() const { return _options; }
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Options _options;
    ChatScale _scale;
    QTimer* _longPress;
    bool _pressed = false;
    bool _longPressed = false;
};

// What the palette shows for the parts: the completions, nothing, the start screen's centred
// hints or the row of all hints.
struct ConsolePaletteForm final {
    enum class Kind { completions, empty, idleHints, hints };
    Kind kind = Kind::empty;
    QList<ConsoleChip::Options> chips;
};
[[nodiscard]] ConsolePaletteForm consolePaletteForm(const ChatParts& parts, bool idle, ChatScale scale);

class ConsolePalette final : public QWidget {
    Q_OBJECT
public:
    ConsolePalette(const ChatParts& parts, bool idle, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] ConsolePaletteForm::Kind kind() const { return _kind; }
    [[nodiscard]] QList<ConsoleChip*> chips() const;

private:
    ConsolePaletteForm::Kind _kind;
};

// The prompt box: chevron, input field, hints toggle, screenshot button and send button. The
// field stays for the look's life; the controls beside it follow the parts at every build.
class ConsolePrompt final : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePrompt(QWidget* parent = nullptr);
    // Draws the controls for the parts; the field keeps its text and focus.
    void draw(const ChatParts& parts, ChatScale scale);
    [[nodiscard]] QWidget* field() const { return _field; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] bool focused() const { return _focused; }
    // The hints toggle, the screenshot button and the send button; none when not shown.
    [[nodiscard]] QWidget* hintsToggle() const { return _hints; }
    [[nodiscard]] QWidget* shotButton() const { return _shot; }
    [[nodiscard]] QWidget* sendButton() const { return _send; }

Q_SIGNALS:
    void textEdited();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFocused(bool focused);
    QWidget* _field = nullptr;
    QWidget* _chevron = nullptr;
    QWidget* _chevronBox = nullptr;
    class QVBoxLayout* _chevronLayout = nullptr;
    QWidget* _hints = nullptr;
    QWidget* _shot = nullptr;
    QWidget* _send = nullptr;
    class QHBoxLayout* _row = nullptr;
    std::optional<ChatParts> _parts;
    bool _focused = false;
    qreal _glow = 0;  // 0 unfocused .. 1 focused, eased over the change
    class QVariantAnimation* _anim = nullptr;
};

}  // namespace quandrel
