/*
 * Shows a strip of picture thumbnails that load as they come into view, and a viewer that enlarges
 * one with zoom and drag. A thumbnail that paints without finding its image asks the shared cache,
 * which queues the wish, runs a limited number of loads at once and emits settled; thumbnails of
 * that address then repaint and find the picture or the failure. A click opens the viewer in a
 * modal sheet, and it loads the picture for itself instead of using the cached one. The cache's
 * queue, sets and counter have no lock, so they belong to the GUI thread alone.
 */
#include "screens/team/preview_shots.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "l10n/classic_chat_texts.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {

namespace {

constexpr QRgb kShotGround = 0xFF141C2A;
constexpr int kShotWidth = 220;
constexpr int kShotHeight = 150;

// The width is part of the key because one address may be held at several decode sizes, such as
// "a.png@220" and "a.png@440".
QString shotKey(const QString& address, int width) { return address + QLatin1Char('@') + QString::number(width); }

// The sheet of the enlarged picture: the content fills the window but for 12 at each edge.
class ShotZoomSheet final : public ModalSheet {
public:
    using ModalSheet::ModalSheet;

protected:
    void placeContent() override {
        const QRect r = rect().adjusted(12, 12, -12, -12);
        if (content()->geometry() != r) content()->setGeometry(r);
        update();
    }
};

}  // namespace

// Both limits are at least 1: keeping 0 would drop each picture as soon as it is stored, and
// running 0 would never start a load.
TeamShotCache::TeamShotCache(TeamImageLoad load, int keep, int running, QObject* parent)
    : QObject(parent), _load(std::move(load)), _keep(std::max(1, keep)), _maxRunning(std::max(1, running)) {}

// A hit counts as a use and moves the key to the front of _order, so lookups decide what is
// dropped last. The splice relinks the node without invalidating the iterator stored beside the
// image. Use the returned pointer at once, as a later load may evict the image.
const QImage* TeamShotCache::find(const QString& address, int width) {
    const auto it = _images.find(shotKey(address, width));
    if (it == _images.end()) return nullptr;
    _order.splice(_order.begin(), _order, it->second.second);
    return &it->second.first;
}

// Cheap to call on every paint: held, waiting and failed pictures return early. Failure is kept by
// address alone, so one failed width stops the others too.
void TeamShotCache::want(const QString& address, int width, QWidget* thumb) {
    if (!_load || _failed.contains(address)) return;
    const QString key = shotKey(address, width);
    if (_images.contains(key) || _asked.contains(key)) return;
    _asked.insert(key);
    _queue.push_back(Wish{address, width, thumb});
    // Not from inside the asking thumbnail's paint.
    QTimer::singleShot(0, this, [this] { pump(); });
}

// Runs from want's timer and at the end of each fetch. With a limit of 2 and five wishes, two
// start now and each one that settles lets the next in.
void TeamShotCache::pump() {
    while (_running < _maxRunning && !_queue.empty()) {
        Wish wish = std::move(_queue.front());
        _queue.pop_front();
        // Scrolled away or gone meanwhile: it asks again when it shows.
        if (!wish.thumb || !wish.thumb->isVisible() || wish.thumb->visibleRegion().isEmpty()) {
            // Without this, want would take the picture as still on its way and turn down later
            // requests for it.
            _asked.erase(shotKey(wish.address, wish.width));
            continue;
        }
        // Counted before the launch, because fetch lowers it again and may do so before launch
        // returns.
        ++_running;
        launch(fetch(wish.address, wish.width));
    }
}

// The address is taken by value: the coroutine outlives the Wish it came from.
QCoro::Task<> TeamShotCache::fetch(QString address, int width) {
    const QString key = shotKey(address, width);
    QImage image;
    try {
        auto loading = _load(QUrl(address, QUrl::StrictMode), width);
        image = co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        // Passed on ahead of the catch-all, since everything after the try block touches members
        // of this.
        throw;
    } catch (...) {
        // Any other failure ends as a null image, the same as a load that gave no picture.
        image = QImage();
    }
    --_running;
    _asked.erase(key);
    if (image.isNull()) {
        _failed.insert(address);
    } else {
        // Pushed first, so that begin() below is this key's own node.
        _order.push_front(key);
        _images[key] = {std::move(image), _order.begin()};
        // Drops the least recently used. With a limit of 2 and the order C, B, A, it is A that
        // goes. The image is erased before the pop, while back() still names its key.
        while (int(_order.size()) > _keep) {
            _images.erase(_order.back());
            _order.pop_back();
        }
    }
    // Sent only after the result is stored, so that a repaint finds it.
    Q_EMIT settled(address);
    pump();
}

TeamShotThumb::TeamShotThumb(int index, QString address, QPointer<TeamShotCache> cache, QWidget* parent)
    : QAbstractButton(parent), _address(std::move(address)), _cache(std::move(cache)) {
    setObjectName(QStringLiteral("team-shot-") + QString::number(index));
    setFixedSize(kShotWidth, kShotHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_address);
    if (_cache)
        connect(_cache, &TeamShotCache::settled, this, [this](const QString& address) {
            // The signal reaches all thumbnails on this cache; only those showing the address
            // repaint.
            if (address == _address) update();
        });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_cache) launch(enlargeTeamShot(this, _address, _cache->loader()));
    });
}

// Device pixels, so the picture stays sharp on dense screens: at a ratio of 1.5 it is 330.
int TeamShotThumb::decodeWidth() const { return int(std::lround(devicePixelRatioF() * kShotWidth)); }

bool TeamShotThumb::showsPicture() const {
    // The cast is needed because find reorders the cache; merely asking here counts as a use.
    return _cache && const_cast<TeamShotCache*>(_cache.data())->find(_address, decodeWidth());
}

bool TeamShotThumb::showsFailure() const { return _cache && _cache->failed(_address) && !showsPicture(); }

void TeamShotThumb::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(box, QColor::fromRgba(kShotGround));
    const int decode = decodeWidth();
    const QImage* picture = _cache ? _cache->find(_address, decode) : nullptr;
    if (picture) {
        // Cropped to fill the box.
        p.setClipPath(box);
        // A 400x200 picture in the 220x150 box scales by 0.75 to 300x150 and starts at x = -40,
        // losing 40 on either side.
        const QSizeF cover = QSizeF(picture->size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
        p.drawImage(target, *picture);
        return;
    }
    const bool failed = _cache && _cache->failed(_address);
    const QRectF mark(QPointF(width() / 2.0 - 14, height() / 2.0 - 14), QSizeF(28, 28));
    QColor grey = teamInk(teamtone::muted);
    // A picture still awaited has a faded mark, a failed one the full colour.
    if (!failed) grey.setAlphaF(0.45);
    paintIcon(p, mark, failed ? QStringLiteral("image_not_supported") : QStringLiteral("image"), grey);
    // Only a thumbnail that is painted, and so in view, asks for its picture.
    if (_cache && !failed) _cache->want(_address, decode, this);
}

TeamShotZoom::TeamShotZoom(QString address, TeamImageLoad load, QWidget* parent)
    : QWidget(parent), _address(std::move(address)) {
    setObjectName(QStringLiteral("team-shot-zoom"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::OpenHandCursor);
    auto* close = new IconButton(QStringLiteral("close"), classic_chat_texts::close, this);
    close->setObjectName(QStringLiteral("team-shot-zoom-close"));
    // The viewer's ground is dark in every look.
    close->setColor(QColor::fromRgba(teamtone::primary));
    connect(close, &QAbstractButton::clicked, this, &TeamShotZoom::closeRequested);
    _close = close;
    _spinner = new Spinner(28, 2.5, this);
    // Comes last: without a loader the coroutine can reach its end during this call, and it hides
    // _spinner.
    launch(this->load(std::move(load)));
}

QCoro::Task<> TeamShotZoom::load(TeamImageLoad load) {
    QImage image;
    try {
        // Sends a missing loader down the same path as a failed load.
        if (!load) throw std::runtime_error("no loader");
        auto loading = load(QUrl(_address, QUrl::StrictMode), 0);
        image = co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        image = QImage();
    }
    _picture = std::move(image);
    _failed = _picture.isNull();
    _spinner->hide();
    update();
    Q_EMIT settled();
}

// The picture is fitted into the widget, scaled by the zoom and centred on the middle plus the
// pan. A 1000x500 picture in a 500x500 view at zoom 2 measures 1000x500 and, with no pan, starts
// at (-250, 0).
QRectF TeamShotZoom::pictureRect() const {
    if (_picture.isNull()) return {};
    const QSizeF fitted = QSizeF(_picture.deviceIndependentSize()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * _zoom;
    const QPointF centre = QRectF(rect()).center() + _pan;
    return {centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted};
}

// The pan may go as far as half of what overhangs. In a 500x500 view a 1000x500 picture can move
// 250 sideways and not at all vertically. At zoom 1 nothing overhangs, which brings the picture
// back to the centre.
void TeamShotZoom::clampPan() {
    if (_picture.isNull()) return;
    const QSizeF fitted = QSizeF(_picture.deviceIndependentSize()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * _zoom;
    const qreal roomX = std::max(0.0, (fitted.width() - width()) / 2);
    const qreal roomY = std::max(0.0, (fitted.height() - height()) / 2);
    _pan.setX(std::clamp(_pan.x(), -roomX, roomX));
    _pan.setY(std::clamp(_pan.y(), -roomY, roomY));
}

void TeamShotZoom::zoomBy(qreal factor, QPointF at) {
    const qreal next = std::clamp(_zoom * factor, 1.0, kMaxZoom);
    // Taken from the clamped zoom, not from factor, so at either limit k is 1 and the picture
    // stays put. With the pointer 100 right of the centre, no pan and k = 2, the pan becomes 100 -
    // 200 = -100, and the point now 200 from the picture's centre is again at 100.
    const qreal k = next / _zoom;
    const QPointF fromCentre = at - QRectF(rect()).center();
    // The point under the pointer stays under it.
    _pan = fromCentre - (fromCentre - _pan) * k;
    // Set before clampPan, which measures the overhang with the new zoom.
    _zoom = next;
    clampPan();
    update();
}

bool TeamShotZoom::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change: 0.1 means a factor of 1.1.
            zoomBy(1.0 + g->value(), g->position());
            return true;
        }
    }
    return QWidget::event(event);
}

// The button and the spinner have no layout and are placed by hand. The pan is clamped again
// because a new size changes the overhang.
void TeamShotZoom::resizeEvent(QResizeEvent*) {
    const QSize hint = _close->sizeHint();
    _close->setGeometry(width() - hint.width() - 4, 4, hint.width(), hint.height());
    _close->raise();
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
    clampPan();
}

void TeamShotZoom::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    if (steps == 0 || _picture.isNull()) return event->ignore();
    // A power, so equal steps up and down cancel out: a usual notch of 120 gives about 1.2, and
    // -120 its inverse.
    zoomBy(std::pow(1.0015, steps), event->position());
    event->accept();
}

void TeamShotZoom::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _dragging = true;
    _dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void TeamShotZoom::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return;
    // Adds only the movement since the last event, which is why _dragFrom moves along.
    _pan += event->position() - _dragFrom;
    _dragFrom = event->position();
    clampPan();
    update();
}

void TeamShotZoom::mouseReleaseEvent(QMouseEvent*) {
    _dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void TeamShotZoom::mouseDoubleClickEvent(QMouseEvent* event) {
    if (_picture.isNull()) return;
    // When enlarged, the factor 1 / _zoom leads back to exactly fitted; otherwise it goes to 2.5
    // around the pointer, within kMaxZoom.
    zoomBy(_zoom > 1.0 ? 1.0 / _zoom : 2.5, event->position());
}

void TeamShotZoom::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(box, QColor::fromRgba(kShotGround));
    // An enlarged picture reaches past the widget; the clip keeps it inside the rounded corners.
    p.setClipPath(box);
    if (!_picture.isNull()) {
        p.drawImage(pictureRect(), _picture);
        return;
    }
    // While loading, neither branch draws and only the ground shows beneath the spinner.
    if (_failed) {
        // The broken picture's mark with 40 of room around it.
        const qreal side = std::clamp(std::min(width(), height()) - 80.0, 24.0, 64.0);
        const QRectF mark(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
        paintIcon(p, mark, QStringLiteral("broken_image"), teamInk(teamtone::muted));
    }
}

QCoro::Task<> enlargeTeamShot(QWidget* context, QString address, TeamImageLoad load) {
    auto* zoom = new TeamShotZoom(std::move(address), std::move(load));
    auto* sheet = new ShotZoomSheet(zoom);
    // The sheet is the connection's context, so the lambda cannot run once the sheet is gone.
    QObject::connect(zoom, &TeamShotZoom::closeRequested, sheet, [sheet] { sheet->finish(); });
    // Over the whole window: the overlay host when there is one.
    QWidget* over = OverlayHost::get() ? OverlayHost::get() : context ? context->window() : nullptr;
    auto showing = ModalSheet::present(sheet, over);
    co_await std::move(showing);
}

QWidget* teamShotStrip(const QStringList& shots, TeamShotCache* cache) {
    auto* strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("team-shots"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    strip->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* line = flushRow(row, 8);
    // Guarded, so thumbnails may outlive the cache; without it they paint the waiting mark and
    // ignore clicks.
    const QPointer<TeamShotCache> shared(cache);
    for (int i = 0; i < shots.size(); ++i) line->addWidget(new TeamShotThumb(i, shots[i], shared));
    line->addStretch(1);
    strip->setWidget(row);
    strip->setFixedHeight(kShotHeight + 14);
    return strip;
}

}  // namespace quandrel
