#pragma once
// The desk's standing questions: one glass tile per pinned question that answers itself through
// the rule chain and asks again ten minutes after its last ask, plus once when the live figures
// first arrive if its first answer was made without them. Tiles stand in a column under
// "Закреплено"; a long press drags one to another place. The desk shows the column while no
// window is shown and listens to `openRequested` (tap: the question goes to the dorudod chat).
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"
#include "theme/desk_style.h"

class QLabel;
class QTimer;
class QVBoxLayout;
class QVariantAnimation;

namespace quandrel {

class BarGlyph;
class ClampedText;
class NeonGlyph;
class PinStore;
class ShellLive;

// The answer to a pinned question: the rule chain, the server's reading when no rule
// understood it, and at most three deferred builders. Failures reach the caller.
[[nodiscard]] QCoro::Task<IntentAnswer> askPinned(QString question, ShellLive* live, QList<ShellApp> sections);

// How a tile asks; the desk's tiles ask `askPinned` over its live store and sections.
using PinAsk = std::function<QCoro::Task<IntentAnswer>(const QString& question)>;
[[nodiscard]] PinAsk pinAskOver(ShellLive* live, QList<ShellApp> sections);

// What a tile shows when its first ask failed.
[[nodiscard]] IntentAnswer pinAskFailedAnswer();

// The glass card around a tile's content; a tap anywhere outside its controls opens the question.
class PinGlass final : public QWidget {
    Q_OBJECT
public:
    explicit PinGlass(QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool _pressed = false;
};

class PinTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kReaskMs = 600'000;
    static constexpr int kCollapsedLines = 3;
    static constexpr int kExpandedLines = 6;

    PinTile(QString question, PinStore* store, ShellLive* live, PinAsk ask, bool expanded, QWidget* parent = nullptr,
            const PinnedTileStyle& st = style::pinnedTile);
    ~PinTile() override;

    [[nodiscard]] const QString& question() const { return _question; }
    void setExpanded(bool expanded);
    [[nodiscard]] bool expanded() const { return _expanded; }

    // Asks now: a newer ask or the tile's end makes an earlier one's result drop.
    void ask(bool first = false);
    [[nodiscard]] int generation() const { return _generation; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool failed() const { return _failed; }
    [[nodiscard]] bool listening() const { return _listening; }
    [[nodiscard]] const std::optional<IntentAnswer>& answer() const { return _answer; }
    [[nodiscard]] const std::optional<QDateTime>& answeredAt() const { return _answeredAt; }
    // Milliseconds to the next ask, or -1 when none is set.
    [[nodiscard]] int nextAskMs() const;

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString footerText() const;
    [[nodiscard]] int shownLineCount() const;
    [[nodiscard]] bool hasSizeToggle() const;
    [[nodiscard]] PinGlass* glass() const { return _glass; }

    // "09:05": hour and minute of the local time.
    [[nodiscard]] static QString clock(const QDateTime& time);
    // The spacing of asks; tests shorten it.
    static void setReaskMsForTests(int ms);

Q_SIGNALS:
    void openRequested(const QString& question);
    void unpinRequested(const QString& question);
    void sizeToggled(const QString& question);

private:
    QCoro::Task<> run(int generation);
    void schedule(int delayMs);
    void onLive();
    void dispose();
    void refresh();

    const PinnedTileStyle& _st;
    QString _question;
    QPointer<PinStore> _store;
    QPointer<ShellLive> _live;
    PinAsk _ask;
    bool _expanded;
    QTimer* _timer;
    std::optional<IntentAnswer> _answer;
    std::optional<QDateTime> _answeredAt;
    bool _busy = false;
    bool _failed = false;
    int _generation = 0;
    bool _listening = false;
    int _blindGeneration = 0;  // the ask that found no live figures yet
    QMetaObject::Connection _liveListener;

    PinGlass* _glass;
    NeonGlyph* _sign;
    ClampedText* _title;
    BarGlyph* _sizeToggle;
    BarGlyph* _unpin;
    QVBoxLayout* _lines;
    ClampedText* _footer;
};

class PinnedTiles final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kGap = 8;

    // Without an ask, tiles ask `askPinned` over the live store and the sections.
    PinnedTiles(PinStore* store, ShellLive* live, QList<ShellApp> sections, PinAsk ask = {}, QWidget* parent = nullptr,
                const PinnedTileStyle& st = style::pinnedTile);

    [[nodiscard]] QList<PinTile*> tiles() const;  // in pin order
    [[nodiscard]] bool dragging() const { return _drag != nullptr; }
    // The place a dragged tile takes when dropped with its centre at y (in this widget).
    [[nodiscard]] int finalIndexAt(const PinTile* tile, qreal centreY) const;

Q_SIGNALS:
    void openRequested(const QString& question);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void startDrag();
    void endDrag();
    void setLift(qreal lift);

    const PinnedTileStyle& _st;
    QPointer<PinStore> _store;
    QPointer<ShellLive> _live;
    PinAsk _askFn;
    QVBoxLayout* _column;
    QWidget* _heading;
    QLabel* _count;
    std::map<QString, PinTile*> _tiles;
    QTimer* _longPress;
    QPointer<PinTile> _pressed;
    QPoint _pressAt;
    QPointer<PinTile> _drag;
    QRect _dragHome;
    QPoint _dragOffset;
    QVariantAnimation* _liftAnim;
    qreal _lift = 0;
};

}  // namespace quandrel
