#pragma once
// The small views every chat look is built from, so keys, input, menus and the dorudod behave
// alike in all of them: the key bindings around a chat, the input line, the corner menu and its
// icon button, the dark stage and its dorudod, the waiting clock, the sideways chip row, the text
// of a reply still streaming in, the fold of a long run of lines and the card marker. They read
// and act through the chat parts, which the looks hand in anew at every redraw; none holds
// conversation data.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/kit_parts.h"
#include "widgets/kit/hovered.h"

class QLabel;
class QScrollArea;
class QShortcut;
class QTimer;
class QVariantAnimation;

namespace quandrel {

class DragScroll;
class LightCursor;
class Navigator;
class Orb;
class PacedAnimation;
class SpanText;

// ---- key bindings ----

// Binds Tab (the first completion), Ctrl+L (the confirmed wipe) and, in console mode, Alt+1…9
// (the latest card's steps) while the keyboard focus is anywhere inside `child`. Bound anew at
// every `setParts`, so the keys follow the current completions and card.
class ChatKeys final : public QObject {
    Q_OBJECT
public:
    ChatKeys(QWidget* child, bool console);
    void setParts(KitParts parts);
    // A look's chat parts.
    template <class Parts>
    void setParts(const Parts& parts) { setParts(kitPartsOf(parts)); }
    [[nodiscard]] bool console() const { return _console; }
    [[nodiscard]] QWidget* child() const { return _child; }
    // Whether a key sequence is bound now (tests and the looks' hints).
    [[nodiscard]] bool isBound(const QKeySequence& keys) const;
    // The steps Alt+digit reaches now, at most nine; empty when not bound.
    [[nodiscard]] QList<IntentStep> altSteps() const;

private:
    void rebind();
    QPointer<QWidget> _child;
    bool _console;
    std::optional<KitParts> _parts;
    QShortcut* _tab = nullptr;
    QShortcut* _wipe = nullptr;
    QList<QShortcut*> _alt;
    OracleEntryPtr _altEntry;
    QList<IntentStep> _altSteps;
};

// ---- input line ----

struct ChatFieldOptions {
    QString hint;
    qreal fontSize = 15;
    int maxLines = 5;
    QMargins contentPadding;
    QColor color = QColor::fromRgba(style::chatKit.light);
    // None: the chat parts' `ask`.
    std::function<void(const QString& text)> onSubmit;
};

// The input over the chat parts: Enter and numpad Enter submit, Shift+Enter breaks the line, the
// up arrow in an empty input brings back the last question. One to `maxLines` lines high.
class ChatField final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatField(ChatFieldOptions options, QWidget* parent = nullptr);
    void setParts(KitParts parts);
    // A look's chat parts.
    template <class Parts>
    void setParts(const Parts& parts) { setParts(kitPartsOf(parts)); }
    void setHint(const QString& hint);
    [[nodiscard]] QString text() const { return toPlainText(); }
    // "Говорите…" while listening, else the hint.
    [[nodiscard]] QString shownHint() const;
    [[nodiscard]] const ChatFieldOptions& options() const { return _options; }
    void submit();
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void submitted(const QString& text);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitHeight();
    void showHint();
    [[nodiscard]] int lineHeightPx() const;
    ChatFieldOptions _options;
    std::optional<KitParts> _parts;
};

// ---- head mark ----

struct HeadMarkOptions {
    QString icon;  // a Material icon name
    QString tooltip;
    std::function<void()> onTap;  // none: the mark does not react
    int padding = 10;
    qreal iconSize = 20;
    std::optional<QColor> color;  // none: grey
    QString key;                  // the object name, when given
};

// A small round icon button with a delayed tooltip.
class HeadMark final : public Hovered<QWidget> {
    Q_OBJECT
public:
    explicit HeadMark(HeadMarkOptions options, QWidget* parent = nullptr);
    [[nodiscard]] const HeadMarkOptions& options() const { return _options; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] bool reacts() const { return static_cast<bool>(_options.onTap); }
    void tap();
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    [[nodiscard]] int side() const;
    [[nodiscard]] int iconInset() const;
    HeadMarkOptions _options;
};

// ---- corner menu ----

struct CornerItem final {
    QString id;
    QString icon;
    QString title;
    QString note;
    bool operator==(const CornerItem&) const = default;
};

// The "…" mark opening the corner menu: sections, settings, what is not set up, wipe, log out.
class ChatCorner final : public QWidget {
    Q_OBJECT
public:
    // Logs the session out; none: the auth controller of the state scope.
    using Logout = std::function<QCoro::Task<>()>;
    // Shows the section list (SectionList::show of the desk look); the kit sits below it.
    using ShowSections = std::function<QCoro::Task<>(Navigator* navigator, QList<ShellApp> apps,
                                                     std::function<void(const QString& sectionId)> onOpen,
                                                     std::optional<QString> userId)>;
    explicit ChatCorner(QWidget* parent = nullptr, Logout logout = {});
    void setShowSections(ShowSections show) { _showSections = std::move(show); }
    void setParts(KitParts parts);
    // A look's chat parts.
    template <class Parts>
    void setParts(const Parts& parts) { setParts(kitPartsOf(parts)); }
    [[nodiscard]] HeadMark* mark() const { return _mark; }
    // The menu's items for the parts, in their order.
    [[nodiscard]] static QList<CornerItem> itemsFor(const KitParts& parts);
    // Shows the menu and carries out the choice; completes when done.
    QCoro::Task<> open();
    // Carries out a choice as the menu would (the menu's second half).
    QCoro::Task<> choose(const QString& id);

private:
    HeadMark* _mark;
    std::optional<KitParts> _parts;
    Logout _logout;
    ShowSections _showSections;
};

// ---- stage ----

// The dark stage behind a chat: a vertical gradient, a cyan light at `alignment` and a magenta
// glow at the bottom right, with `child` over it filling the box.
class ChatStage final : public QWidget {
    Q_OBJECT
public:
    ChatStage(QPointF alignment, qreal scale, QWidget* child, QWidget* parent = nullptr);
    void setAlignment(QPointF alignment);
    void setLightScale(qreal scale);
    [[nodiscard]] QPointF alignment() const { return _alignment; }
    [[nodiscard]] qreal lightScale() const { return _scale; }
    [[nodiscard]] QWidget* child() const { return _child; }
    // The point of an alignment in a box.
    [[nodiscard]] static QPointF pointIn(QRectF box, QPointF alignment);
    // Paints the lights on a box (the gradient is the stage's own).
    static void paintLights(QPainter& p, QRectF box, QPointF alignment, qreal scale);
    // Paints the whole stage, its fill and lights, on a box; `area` (the box when empty) is what
    // gets painted, the box's stage reaching past its edges.
    static void paintStage(QPainter& p, QRectF box, QPointF alignment, qreal scale, QRectF area = {});
    // The stage keeps its picture at this fraction of its pixels a side: fill and lights change
    // over hundreds of pixels, so the picture drawn back smoothly at full size looks the same,
    // and a window-sized stage holds a sixteenth of the megabytes.
    static constexpr int kPictureShrink = 4;
    // How many times the lights were painted (tests).
    [[nodiscard]] int lightPaints() const { return _lightPaints; }
    // Whether the stage holds its picture; a hidden one does not.
    [[nodiscard]] bool holdsPicture() const { return !_picture.isNull(); }
    [[nodiscard]] QSize pictureSize() const { return _picture.size(); }
    // Device-pixel parts of the stage kept as drawn back, once a part is painted twice running.
    [[nodiscard]] int patchBakes() const { return _patchBakes; }
    // A kept part covers at most this fraction of the stage: what is repainted again and again
    // is small (under a turning dorudod), and a stage-sized copy would be megabytes.
    static constexpr int kPatchShare = 4;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QPointF _alignment;
    qreal _scale;
    QWidget* _child;
    // The fill and lights at the last size, alignment and scale.
    QImage _picture;
    QPointF _pictureAlignment;
    qreal _pictureScale = -1;
    int _lightPaints = 0;
    // The part of the stage repainted again and again (what lies under a turning dorudod), as
    // the picture draws it back at the screen's density: a copy instead of a smooth stretch.
    QImage _patch;
    QRect _patchRect;  // in device pixels of the stage
    QRect _lastClip;
    int _patchBakes = 0;
};

// ---- the dorudod on the stage ----

struct StageDorudodOptions {
    qreal size = 40;
    bool thinking = false;
    std::function<void()> onTap;
    QColor color = QColor::fromRgba(style::chatKit.accent);
    qreal beam = 0;
    QString label = QStringLiteral("Zirudorа");
    QString key;
};

// The dorudod emblem: turns while thinking (even when the device is strained) and for 8 s after
// each wake while idle, never in economy mode.
class StageDorudod final : public QWidget {
    Q_OBJECT
public:
    explicit StageDorudod(StageDorudodOptions options, QWidget* parent = nullptr);
    ~StageDorudod() override;
    void setThinking(bool thinking);
    void setEmblemSize(qreal size);
    [[nodiscard]] const StageDorudodOptions& options() const { return _options; }
    [[nodiscard]] bool awake() const { return _awake; }
    [[nodiscard]] bool moves() const;
    [[nodiscard]] bool turning() const;
    [[nodiscard]] qreal shownSize() const { return _shown; }
    [[nodiscard]] Orb* orb() const { return _orb; }
    // The pending sleep timer, none when asleep (tests fire it).
    [[nodiscard]] QTimer* sleepTimer() const { return _sleep; }
    void wake();
    void tap();
    static constexpr int kSleepMs = 8000;
    static constexpr int kTurnMs = 24000;
    static constexpr int kSizeEaseMs = 420;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void aim();
    void sleepLater();
    void place();
    StageDorudodOptions _options;
    bool _awake = true;
    QTimer* _sleep = nullptr;
    PacedAnimation* _paced = nullptr;
    Orb* _orb = nullptr;
    QVariantAnimation* _sizeEase = nullptr;
    qreal _shown = 0;
    bool _turning = false;
};

// ---- waiting clock ----

// Ticks in exact steps from the time gone at its first build; the builder draws the waiting words
// and the time for each step.
class ThinkingClock final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(std::chrono::milliseconds gone)>;
    using Now = std::function<QDateTime()>;
    ThinkingClock(QDateTime since, std::chrono::milliseconds step, Builder builder, Now now = {},
                  QWidget* parent = nullptr);
    [[nodiscard]] std::chrono::milliseconds gone() const { return _gone; }
    [[nodiscard]] QWidget* shown() const { return _shown; }
    [[nodiscard]] QTimer* timer() const { return _timer; }
    // One step of the timer (tests).
    void tick();

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void redraw();
    QDateTime _since;
    std::chrono::milliseconds _step;
    Builder _builder;
    std::chrono::milliseconds _gone{0};
    QTimer* _timer;
    QWidget* _shown = nullptr;
};

// ---- chip row ----

// A horizontal row of views that scrolls by dragging with any pointer, without a scroll bar.
class SwipeRow final : public QWidget {
    Q_OBJECT
public:
    SwipeRow(const QList<QWidget*>& children, int height, int gap = 8, QMargins padding = {}, QWidget* parent = nullptr);
    [[nodiscard]] QList<QWidget*> children() const { return _children; }
    [[nodiscard]] QScrollArea* strip() const { return _strip; }
    [[nodiscard]] int gap() const { return _gap; }

private:
    QList<QWidget*> _children;
    QScrollArea* _strip;
    int _gap;
    DragScroll* _drag = nullptr;
};

// ---- streaming reply ----

// A reply still coming in: its text with the figures lit, followed by the pulsing cursor.
class StreamingWords final : public QWidget {
    Q_OBJECT
public:
    StreamingWords(const QString& text, qreal fontSize, QColor color = QColor::fromRgba(style::chatKit.light),
                   QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] SpanText* words() const { return _words; }
    [[nodiscard]] LightCursor* cursor() const { return _cursor; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    QString _text;
    qreal _fontSize;
    QColor _color;
    SpanText* _words;
    LightCursor* _cursor;
};

// ---- run fold ----

// A folded run of lines: "Ещё 18 покупок" opens it, "Свернуть" folds it again.
class RunFold final : public QWidget {
    Q_OBJECT
public:
    using LineOf = std::function<QWidget*(const AnswerLine& line)>;
    RunFold(FoldedRun run, LineOf lineOf, QWidget* parent = nullptr);
    [[nodiscard]] bool unfolded() const { return _unfolded; }
    [[nodiscard]] QString toggleText() const;
    [[nodiscard]] QWidget* toggleView() const { return _toggle; }
    [[nodiscard]] QList<QWidget*> lineViews() const { return _lines; }
    void toggle();
    // "сделка/сделки/сделок" or "покупка/покупки/покупок" for a count.
    [[nodiscard]] static QString wordFor(int count, bool deals);

private:
    void apply();
    FoldedRun _run;
    LineOf _lineOf;
    bool _unfolded = false;
    QWidget* _toggle;
    QLabel* _toggleLabel;
    QLabel* _chevron;
    QList<QWidget*> _lines;
};

// ---- card marker ----

// Marks the body of an answer card; shows the child unchanged.
class ChatCardMark final : public QWidget {
    Q_OBJECT
public:
    explicit ChatCardMark(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    QWidget* _child;
};

}  // namespace quandrel
