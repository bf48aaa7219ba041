#pragma once
// The console look's view of one conversation entry: the echoed question, the thinking line with
// its scan bar, the assistant's free text, and the answer panel of a card with its source chip,
// headline figures, lines, note, command buttons and marks. Every act goes through the chat
// parts; the views keep nothing of the conversation.
#include <QList>
#include <QRectF>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_parts.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/intent_step.h"

namespace quandrel {

class ClampedText;
class PacedPaint;

// The part of the scan beam left inside a track of width w at progress t (0..1); none when the
// beam lies wholly outside it.
[[nodiscard]] std::optional<QRectF> consoleScanBeam(qreal width, qreal height, qreal t);

// The dark rounded frame every console entry stands in.
class ConsoleTone final : public QWidget {
    Q_OBJECT
public:
    ConsoleTone(QWidget* child, QMargins padding, QWidget* parent = nullptr);
    // The default padding, slightly larger on a computer.
    [[nodiscard]] static QMargins padding(ChatScale scale);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The scan bar of a waiting entry: a beam crossing a faint track every 1.4 s, resting at 0.35.
class ConsoleScan final : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleScan(QWidget* parent = nullptr);
    [[nodiscard]] PacedPaint* painting() const { return _paint; }

private:
    PacedPaint* _paint;
};

// A command button of a panel. Danger wins over primary; without a tap action it is drawn the
// same and does not react.
class ConsoleCommand final : public QWidget {
    Q_OBJECT
public:
    struct Kind {
        bool primary = false;
        bool danger = false;
    };
    ConsoleCommand(const QString& label, Kind kind, std::optional<QString> badge, std::function<void()> onTap,
                   ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return _label; }
    [[nodiscard]] const std::optional<QString>& badge() const { return _badge; }
    [[nodiscard]] bool reacts() const { return bool(_onTap); }
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // Presses the button as the user would (tests).
    void press();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] int maxWidth() const;
    [[nodiscard]] int badgeWidth() const;
    QString _label;
    Kind _kind;
    std::optional<QString> _badge;
    std::function<void()> _onTap;
    ChatScale _scale;
    ClampedText* _text;
    bool _down = false;
};

// The command buttons of a card, and the marks after them: a centred flow on a handheld, on a
// computer wrapped buttons with the marks at the right end.
class ConsoleCommands final : public QWidget {
    Q_OBJECT
public:
    using OnStep = std::function<void(const IntentStep& step)>;
    ConsoleCommands(const QList<IntentStep>& steps, bool badges, OnStep onStep, QWidget* trailing, ChatScale scale,
                    QWidget* parent = nullptr);
    [[nodiscard]] QList<ConsoleCommand*> buttons() const { return _buttons; }

private:
    QList<ConsoleCommand*> _buttons;
};

// The rating, speak and copy marks of an answer.
class ConsoleMarks final : public QWidget {
    Q_OBJECT
public:
    ConsoleMarks(const ChatParts& parts, const OracleEntryPtr& entry, std::optional<QString> text,
                 QWidget* parent = nullptr);
};

// The view of one entry, picked by what it holds; a reply rated down under a question gets the
// dislike reason line after it.
class ConsoleEntry final : public QWidget {
    Q_OBJECT
public:
    ConsoleEntry(const ChatParts& parts, const OracleEntryPtr& entry, bool latestCard, QWidget* parent = nullptr);
    // "echo", "thinking", "said" or "panel".
    [[nodiscard]] const QString& kind() const { return _kind; }
    // The line views of a panel's body (folds count as one).
    [[nodiscard]] int lineCount() const { return _lines; }

private:
    [[nodiscard]] QWidget* echo(const OracleEntry& entry, ChatScale scale);
    [[nodiscard]] QWidget* thinking(const OracleEntry& entry, ChatScale scale);
    [[nodiscard]] QWidget* said(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale);
    [[nodiscard]] QWidget* panel(const ChatParts& parts, const OracleEntryPtr& entry, bool latestCard,
                                 ChatScale scale);
    QString _kind;
    int _lines = 0;
};

// The source chip: where the answer came from and how long it took; empty without a provenance.
[[nodiscard]] QWidget* consoleSource(const OracleEntryPtr& entry, ChatScale scale, QWidget* parent = nullptr);

// The thinking and ready line's text for a pending entry's elapsed time.
[[nodiscard]] QString consoleThinkingText(std::chrono::milliseconds gone, bool deep);

}  // namespace quandrel
