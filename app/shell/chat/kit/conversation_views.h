#pragma once
// The conversation's small views, shared by every chat look: step and suggestion pills, the
// thumbs and copy marks, the typed-in title, the waiting line with its dots, a question that
// folds when long, the horizontally scrolling pill strip, the head's two segments and the hints
// toggle. They change nothing themselves and report taps to the callbacks they are given.
// Sizes follow the chat scale of their place.
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/kit/hovered.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QTimer;

namespace quandrel {

class ClampedText;
class DragScroll;
class PacedAnimation;
class PacedLoop;

// A step or suggestion pill. Accent when primary, red when dangerous, a faint white otherwise;
// a wide pill fills its cell, centres its text and wraps it (4 lines), another keeps to 2.
struct AskPillOptions {
    bool primary = false;
    bool danger = false;
    QString icon;  // a Material icon name; empty for none
    std::function<void()> onTap;
    std::function<void()> onForget;  // long press and secondary click
    bool wide = false;
};

class AskPill final : public Hovered<QWidget> {
    Q_OBJECT
public:
    explicit AskPill(const QString& text, AskPillOptions options = {}, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] const AskPillOptions& options() const { return _options; }
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QMargins insets() const;
    // Text width limit when the pill stands in a scrolling strip (no width bound).
    void setUnbounded(bool unbounded);
    // A press that turned into a drag of the strip is neither a tap nor a long press.
    void cancelPress();
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

Q_SIGNALS:
    void tapped();
    void forgotten();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void leaveEvent(QEvent*) override;

private:
    [[nodiscard]] QFont textFont() const;
    [[nodiscard]] int textFlags() const;
    [[nodiscard]] QRect textRect(int width, int height) const;
    [[nodiscard]] int textHeight(int textWidth) const;
    QString _text;
    AskPillOptions _options;
    bool _unbounded = false;
    QTimer* _longPress = nullptr;
    bool _longPressed = false;
};

// The good and the bad thumb. Once a value is set neither reacts, and the other thumb dims.
class Thumbs final : public QWidget {
    Q_OBJECT
public:
    Thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, QWidget* parent = nullptr);
    [[nodiscard]] std::optional<bool> value() const { return _value; }
    // The colour of the good (true) or the bad (false) thumb.
    [[nodiscard]] QColor colorOf(bool good) const;
    [[nodiscard]] QWidget* button(bool good) const;
    // Taps one thumb as the user would (tests).
    void choose(bool good);

private:
    std::optional<bool> _value;
    std::function<void(bool)> _onChoose;
    QWidget* _good = nullptr;
    QWidget* _bad = nullptr;
};

// Copies its text: "Скопировано" for 2 s, or "Не получилось скопировать" when the clipboard refuses.
class CopyButton final : public QWidget {
    Q_OBJECT
public:
    explicit CopyButton(QString text, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    // What a tap does; the notice it shows is the result.
    void copy();

private:
    QString _text;
};

// The speech output reports itself unsupported here, so no speech control is offered: it takes
// no room.
class SpeakButton final : public QWidget {
    Q_OBJECT
public:
    explicit SpeakButton(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {0, 0}; }
};

// A title typed in letter by letter with an ease-out over 12 ms a character, 120 to 450 ms. The
// same text does not type again; a new one starts over. Shown whole when loops may not move.
class TypeIn final : public QWidget {
    Q_OBJECT
public:
    TypeIn(const QString& text, QFont font, QColor color, QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return _text; }
    // The text shown now.
    [[nodiscard]] QString shown() const;
    [[nodiscard]] static int durationMsFor(const QString& text);
    // The characters shown at a (linear) progress t of the animation, eased out.
    [[nodiscard]] static int shownLength(int length, qreal t);
    void setLineHeight(qreal lineHeight);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void start();
    QString _text;
    QFont _font;
    QColor _color;
    qreal _lineHeight = 1.25;
    PacedAnimation* _anim = nullptr;
};

// The three dots of the waiting line lighting up in turn, a wave a second.
class ThinkingDots final : public QWidget {
    Q_OBJECT
public:
    explicit ThinkingDots(QWidget* parent = nullptr);
    // Dot i's opacity at the wave's value t (0..1).
    [[nodiscard]] static qreal opacityOf(int i, qreal t);
    [[nodiscard]] PacedLoop* loop() const { return _loop; }
    [[nodiscard]] qreal wave() const { return _t; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PacedLoop* _loop;
    qreal _t = 0;
};

// The waiting line while an answer is built: the dots alone for the first 3 s, then "Думаю…", for
// a model question "Собираю факты…" from 10 s. Its timers stand only while it is on screen.
class Thinking final : public QWidget {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    Thinking(QDateTime startedAt, bool model, Now now = {}, QWidget* parent = nullptr);
    // The words shown now; empty while only the dots show.
    [[nodiscard]] QString words() const;
    // Milliseconds waited so far, as the view last drew.
    [[nodiscard]] qint64 gone() const { return _goneMs; }
    // The delays of the timers pending now, in their order (tests).
    [[nodiscard]] QList<int> pendingDelaysMs() const { return _delays; }
    [[nodiscard]] ThinkingDots* dots() const { return _dots; }
    static constexpr int kThresholdsMs[2] = {3000, 10000};

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void arm();
    void disarm();
    void reach(qint64 thresholdMs);
    void redraw();
    QDateTime _startedAt;
    bool _model;
    Now _now;
    qint64 _goneMs = 0;
    QList<QTimer*> _timers;
    QList<int> _delays;
    ThinkingDots* _dots;
    QLabel* _words;
};

// A question that folds to 10 lines with "Ещё" when long, "Свернуть" once unfolded; a short one
// is its text alone.
class FoldedText final : public QWidget {
    Q_OBJECT
public:
    FoldedText(const QString& text, QFont font, QColor color, QWidget* parent = nullptr);
    [[nodiscard]] bool folds() const { return _toggle != nullptr; }
    [[nodiscard]] bool unfolded() const { return _unfolded; }
    [[nodiscard]] QString toggleText() const;
    void toggle();

private:
    void apply();
    ClampedText* _folded;
    ClampedText* _whole = nullptr;
    QLabel* _toggle = nullptr;
    bool _unfolded = false;
};

// A strip of pills that scrolls sideways and can be dragged with any pointer.
class PillRow final : public QWidget {
    Q_OBJECT
public:
    explicit PillRow(const QList<QWidget*>& pills, QWidget* parent = nullptr);
    [[nodiscard]] QList<QWidget*> pills() const { return _pills; }
    [[nodiscard]] QScrollArea* strip() const { return _strip; }

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void fit();
    QList<QWidget*> _pills;
    QScrollArea* _strip;
    QHBoxLayout* _row;
    DragScroll* _drag = nullptr;
};

// The head's two-segment switch: "Говорить" (selected, no action) and "Знаки" (to the signs).
class Segments final : public QWidget {
    Q_OBJECT
public:
    explicit Segments(std::function<void()> onSigns, QWidget* parent = nullptr);
    // The horizontal inset of a segment here: 18 on a handheld window at least 360 wide, 12 on a
    // narrower one, 16 on the computer.
    [[nodiscard]] int sideInset() const;
    [[nodiscard]] static int sideInsetFor(bool handheld, int windowWidth);
    [[nodiscard]] int boxInset() const;
    [[nodiscard]] QWidget* signsSegment() const { return _signs; }
    [[nodiscard]] QWidget* talkSegment() const { return _talk; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void place();
    std::function<void()> _onSigns;
    QWidget* _talk;
    QWidget* _signs;
};

// The lightbulb that opens and folds the hints: filled in the accent colour while open.
class HintsToggle final : public QWidget {
    Q_OBJECT
public:
    HintsToggle(bool open, std::function<void()> onToggle, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] QString tip() const;
    void tap();

private:
    bool _open;
    std::function<void()> _onToggle;
};

}  // namespace quandrel
