/*
 * Turns wheel steps and drags at the top of the content into one pull distance, and a long enough
 * pull into a reload request. Wheel and mouse handlers feed setPull, which moves the round mark;
 * past the threshold trigger switches the refreshing state on and emits the signal. That state
 * blocks further pulls until setRefreshing(false), which finishPull calls once the awaited reload
 * ends. The body can be swapped or refilled in place meanwhile, without losing the scroll
 * position.
 */
#include "widgets/kit/pull_refresh_scroll.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

constexpr int kPullMarkSize = 32;
// The pull ring's line, px.
constexpr qreal kRingStroke = 2.5;

// One clock shared by all the scrolls, returned by reference so that setClockForTests can replace
// it.
std::function<qint64()>& pullClock() {
    static std::function<qint64()> clock;
    return clock;
}

qint64 pullNowMs() {
    if (pullClock()) return pullClock()();
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return since.elapsed();
}

// The round mark: an arc that grows with the pull, then the spinner inside it.
class PullRefreshMark final : public QWidget {
public:
    explicit PullRefreshMark(QWidget* parent) : QWidget(parent) {
        // Presses on the mark go to what lies beneath it, so it does not get in the way of a drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kPullMarkSize, kPullMarkSize);
    }
    void setProgress(qreal progress) {
        _progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        const QRectF disk = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(t.role(t.outlineVariant), 1));
        p.setBrush(t.card);
        p.drawEllipse(disk);
        // While refreshing the progress is 0, so the bare disk is drawn as the ground for the
        // spinner, a child widget painted over it.
        if (_progress <= 0) return;
        QPen arc(t.role(t.primary), kRingStroke);
        arc.setCapStyle(Qt::RoundCap);
        p.setPen(arc);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise: 90
        // * 16 starts at the top and the minus sign runs clockwise. A 48 px pull is progress 0.5,
        // a span of -2880, half the ring.
        p.drawArc(disk.adjusted(7, 7, -7, -7), 90 * 16, -qRound(360 * 16 * std::min<qreal>(_progress, 1)));
    }

private:
    qreal _progress = 0;
};

}  // namespace

// The position is read first because setWidget sends the bars back to 0. The old body is taken out
// and deleted later, since setWidget would delete it at once, perhaps while one of its own
// handlers is still running.
void PullRefreshScroll::replaceContent(QWidget* body) {
    const int at = verticalScrollBar()->value();
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(body);
    verticalScrollBar()->setValue(at);
}

KeptColumn* PullRefreshScroll::keptBody(const QString& name) const {
    auto* column = qobject_cast<KeptColumn*>(widget());
    return column && column->objectName() == name ? column : nullptr;
}

KeptColumn* PullRefreshScroll::placeKept(const QString& name, const KeptBody& how, const QList<KeptPart>& parts) {
    static const char* const kKind = "keptKind";
    KeptColumn* column = keptBody(name);
    // A column of the right name but another kind counts as none; replaceContent then drops it
    // below.
    if (column && column->property(kKind).toString() != how.kind) column = nullptr;
    const bool fresh = !column;
    if (fresh) {
        column = new KeptColumn(0, how.beforeDrop);
        column->setObjectName(name);
        column->setAutoFillBackground(false);
        column->setProperty(kKind, how.kind);
    }
    column->box()->setContentsMargins(how.margins);
    column->box()->setSpacing(how.spacing);
    column->setEndStretch(how.endStretch);
    // A new column gets its parts before it goes into the scroll, so the restored position meets a
    // filled body rather than an empty one.
    column->place(parts);
    if (fresh) replaceContent(column);
    return column;
}

// The failure is held back until the spinner has ended, then thrown on to whoever awaits this
// task. The scroll may be deleted while the reload runs, hence the guarded pointer in place of
// `this` after the await.
QCoro::Task<> PullRefreshScroll::finishPull(QObject* owner, QCoro::Task<> reload) {
    const QPointer<PullRefreshScroll> self(this);
    const std::exception_ptr failure = (co_await failureOf(owner, std::move(reload))).error;
    if (self) self->setRefreshing(false);
    if (failure) std::rethrow_exception(failure);
}

void PullRefreshScroll::setClockForTests(std::function<qint64()> nowMs) { pullClock() = std::move(nowMs); }

PullRefreshScroll* PullRefreshScroll::rereading(QObject* owner, const QString& name,
                                                std::function<QCoro::Task<>()> read, std::function<bool()> takesPull) {
    auto* scroll = new PullRefreshScroll;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With `owner` as the context, the connection goes when the owner does. trigger has already
    // turned refreshing on, so a refused pull must turn it off here.
    connect(scroll, &PullRefreshScroll::refreshRequested, owner,
            [owner, scroll, read = std::move(read), takesPull = std::move(takesPull)] {
                if (takesPull && !takesPull()) return scroll->setRefreshing(false);
                launch(scroll->finishPull(owner, read()));
            });
    return scroll;
}

PullRefreshScroll::PullRefreshScroll(QWidget* content, QWidget* parent)
    : QScrollArea(parent), _indicator(new PullRefreshMark(this)), _spinner(new Spinner(16, kRingStroke, _indicator)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    if (content) setWidget(content);
    _spinner->move((kPullMarkSize - _spinner->width()) / 2, (kPullMarkSize - _spinner->height()) / 2);
    _spinner->hide();
    _indicator->hide();
}

// Both ways clear the pull and forget the drag, so moves of a button still held go to the base
// class. _pull is set directly because setPull does nothing while refreshing.
void PullRefreshScroll::setRefreshing(bool refreshing) {
    if (_refreshing == refreshing) return;
    _refreshing = refreshing;
    _pull = 0;
    _dragFrom.reset();
    static_cast<PullRefreshMark*>(_indicator)->setProgress(0);
    _spinner->setVisible(refreshing);
    place();
}

bool PullRefreshScroll::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }

void PullRefreshScroll::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    // A touchpad's pixels count as they are; a notch of 120 becomes 120 * 40 / 120 = 40 px. Three
    // quick notches give 40, 80, 120, and the third passes the threshold of 96.
    const int step = !pixels.isNull() ? pixels.y() : event->angleDelta().y() * kNotchPull / 120;
    const qint64 now = pullNowMs();
    const bool newRun = _lastWheelMs < 0 || now - _lastWheelMs > kWheelPauseMs;
    _lastWheelMs = now;
    if (newRun) {
        _wheelScrolled = false;
        // What an earlier run left is dropped, unless a drag holds the pull.
        if (!_dragFrom) setPull(0);
    }
    if (step <= 0 || !atTop() || _refreshing) {
        if (step < 0 && !_dragFrom) setPull(0);
        const int before = verticalScrollBar()->value();
        QScrollArea::wheelEvent(event);
        // Once a run has moved the content, its later steps at the top are swallowed without
        // pulling.
        if (verticalScrollBar()->value() != before) _wheelScrolled = true;
        return;
    }
    event->accept();
    if (_wheelScrolled || _dragFrom) return;
    setPull(_pull + step);
    if (_pull >= kPullThreshold) trigger();
    if (event->phase() == Qt::ScrollEnd) setPull(0);
}

void PullRefreshScroll::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && atTop() && !_refreshing) {
        _dragFrom = event->position().y();
        event->accept();
        return;
    }
    QScrollArea::mousePressEvent(event);
}

void PullRefreshScroll::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragFrom) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // Dragging above the press point counts as 0. The reload waits for the release, so moving back
    // up calls it off.
    setPull(std::max(0, qRound(event->position().y() - *_dragFrom)));
}

void PullRefreshScroll::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragFrom) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Read before setPull(0) wipes the distance.
    const bool enough = _pull >= kPullThreshold;
    _dragFrom.reset();
    setPull(0);
    if (enough) trigger();
}

void PullRefreshScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    place();
}

void PullRefreshScroll::setPull(int px) {
    if (_refreshing || px == _pull) return;
    _pull = px;
    static_cast<PullRefreshMark*>(_indicator)->setProgress(qreal(px) / kPullThreshold);
    place();
}

void PullRefreshScroll::trigger() {
    if (_refreshing) return;
    // Refreshing goes on before the signal: a slot may end it at once, and the other order would
    // leave the spinner turning.
    setRefreshing(true);
    Q_EMIT refreshRequested();
}

void PullRefreshScroll::place() {
    const bool shown = _refreshing || _pull > 0;
    _indicator->setVisible(shown);
    if (!shown) return;
    const qreal reach = _refreshing ? 1 : std::min<qreal>(qreal(_pull) / kPullThreshold, 1);
    // The mark slides from -32, just hidden above the edge, to space::s below it at full reach; a
    // longer pull moves it no further.
    const int top = qRound(-kPullMarkSize + (kPullMarkSize + space::s) * reach);
    _indicator->move((width() - kPullMarkSize) / 2, top);
    _indicator->raise();
}

}  // namespace quandrel
