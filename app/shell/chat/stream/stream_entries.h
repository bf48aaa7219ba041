#pragma once
// The stream look's thread items: the user's question as a bubble on the right, the assistant's
// words on the left, an answer of the rules as a card on a dark ground (glyph, title, headline
// figures, lines, one wide main button and follow-up chips) and a pending answer as a card with
// the waiting words, the time and three moving bars. They report acts through the chat parts.
#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_parts.h"

namespace quandrel {

class PacedLoop;

// The view of one entry of the thread.
[[nodiscard]] QWidget* makeStreamEntry(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale,
                                       QWidget* parent = nullptr);

// The main step and the follow steps of an answer's steps: the first primary one, else the
// first; the rest in order.
struct StreamSteps {
    std::optional<IntentStep> main;
    QList<IntentStep> follow;
};
[[nodiscard]] StreamSteps streamStepsOf(const QList<IntentStep>& steps);

// Where the cyan band of a bar stands for its phase: from and to, as alignments (-1 left edge,
// 1 right edge).
[[nodiscard]] QPair<qreal, qreal> streamBarBand(qreal phase);
// The phase of bar i for the loop's value.
[[nodiscard]] qreal streamBarPhase(int bar, qreal value);

// A card's press for one of its steps: its label, red for a dangerous step, locked without a tap.
class StreamStepPress : public QAbstractButton {
    Q_OBJECT
public:
    [[nodiscard]] bool isDanger() const { return _danger; }
    [[nodiscard]] bool isLocked() const { return !_onTap; }

protected:
    StreamStepPress(const IntentStep& step, std::function<void()> onTap, ChatScale scale, const QString& name,
                    QWidget* parent);

    QString _label;
    bool _danger;
    std::function<void()> _onTap;
    ChatScale _scale;
};

// The wide main button of a card: red for a dangerous step, dimmed without a tap.
class StreamMainAction final : public StreamStepPress {
    Q_OBJECT
public:
    StreamMainAction(const IntentStep& step, std::function<void()> onTap, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A follow-up chip of a card.
class StreamFollow final : public StreamStepPress {
    Q_OBJECT
public:
    StreamFollow(const IntentStep& step, std::function<void()> onTap, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The waiting card's three bars, moving while loops may move and resting at 0.4 otherwise.
class StreamBars final : public QWidget {
    Q_OBJECT
public:
    explicit StreamBars(QWidget* parent = nullptr);
    [[nodiscard]] PacedLoop* loop() const { return _loop; }
    [[nodiscard]] qreal value() const { return _value; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PacedLoop* _loop;
    qreal _value;
};

}  // namespace quandrel
