#include "widgets/kit/shell_backdrop.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <list>
#include <utility>

#include "widgets/kit/scenery/backdrop_renderer.h"
#include "widgets/kit/scenery/paint_rects.h"

namespace quandrel {
namespace {
constexpr qreal kLongestSide = 3840;
int gSettleMs = ShellBackdrop::kSettleMs;
int gReleaseMs = ShellBackdrop::kReleaseMs;

// Finished pictures by key, newest last.
std::list<std::pair<QString, QImage>>& sharedPictures() {
    static std::list<std::pair<QString, QImage>> images;
    return images;
}

// Lets go of the shared pictures that no backdrop shows any more (the list's copy is the only
// one left); a full-window picture is megabytes. Run a while after a backdrop drops one, so a
// screen swapped for one with equal inputs still finds it.
void releaseUnshownLater() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            sharedPictures().remove_if([](const auto& e) { return e.second.isDetached(); });
        });
    }
    timer->start(gReleaseMs);
}
}  // namespace

ShellBackdrop::ShellBackdrop(QWidget* parent) : QWidget(parent), _timer(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &ShellBackdrop::render);
    warmUp();
}

ShellBackdrop::~ShellBackdrop() {
    // A render still on its way finds itself stale and drops its picture.
    ++*_generation;
    if (!_image.isNull()) releaseUnshownLater();
}

bool ShellBackdrop::warmUp() { return BackdropRenderer::warmUp(); }
bool ShellBackdrop::failed() { return BackdropRenderer::failed(); }

void ShellBackdrop::setFocusPoint(QPointF focus) {
    if (focus == _focus) return;
    _focus = focus;
    schedule();
}

void ShellBackdrop::setRadius(qreal radius) {
    if (radius == _radius) return;
    _radius = radius;
    schedule();
}

void ShellBackdrop::setScene(std::optional<WallScene> scene) {
    if (scene == _scene) return;
    _scene = std::move(scene);
    schedule();
}

qreal ShellBackdrop::scaleFor(QSizeF size, qreal pixelRatio) {
    const qreal longest = std::max(size.width(), size.height());
    return longest > 0 ? std::min(pixelRatio, kLongestSide / longest) : pixelRatio;
}

QString ShellBackdrop::keyFor(QSizeF size, qreal pixelRatio, QPointF focus, qreal radius,
                              const std::optional<WallScene>& scene) {
    if (!(size.width() > 0) || !(size.height() > 0) || !(radius > 0)) return {};
    const qreal s = scaleFor(size, pixelRatio);
    const int pw = qRound(size.width() * s);
    const int ph = qRound(size.height() * s);
    if (pw < 8 || ph < 8) return {};
    QString key = QStringLiteral("%1\u00D7%2@%3,%4/%5")
                      .arg(pw)
                      .arg(ph)
                      .arg(qRound(focus.x() * s))
                      .arg(qRound(focus.y() * s))
                      .arg(qRound(radius * s));
    if (scene) key += QLatin1Char('/') + scene->key();
    return key;
}

void ShellBackdrop::share(const QString& key, const QImage& image) {
    auto& s = sharedPictures();
    s.remove_if([&](const auto& e) { return e.first == key; });
    s.emplace_back(key, image);
    while (s.size() > std::size_t(kSharedPictures)) s.pop_front();
}

QImage ShellBackdrop::sharedFor(const QString& key) {
    for (const auto& [k, image] : sharedPictures()) {
        if (k == key) return image;
    }
    return {};
}

QStringList ShellBackdrop::sharedKeys() {
    QStringList keys;
    for (const auto& e : sharedPictures()) keys.append(e.first);
    return keys;
}

int ShellBackdrop::sharedCount() { return static_cast<int>(sharedPictures().size()); }
void ShellBackdrop::clearSharedForTests() { sharedPictures().clear(); }
void ShellBackdrop::setSettleMsForTests(int ms) { gSettleMs = ms; }
void ShellBackdrop::setReleaseMsForTests(int ms) { gReleaseMs = ms; }

bool ShellBackdrop::drawsLightItself() const {
    // Only where the paint lands on the picture's pixels exactly (one device pixel a point), and
    // only the light and grain: a wall scene waits for its picture.
    const qreal dpr = devicePixelRatioF();
    return !_scene && !failed() && dpr == 1.0 && scaleFor(QSizeF(size()), dpr) == 1.0;
}

void ShellBackdrop::schedule(bool immediately) {
    if (failed()) return;
    // Only a paint asks for a hidden backdrop's picture: one under another page would hold
    // megabytes for nothing, and it shows the base colour until its picture comes, as at start.
    if (!immediately && !isVisible()) return;
    // Before the first paint nothing is rendered when that paint draws the light itself.
    if (_image.isNull() && !_painted && drawsLightItself()) return;
    _timer->start(immediately || _image.isNull() ? 0 : gSettleMs);
}

void ShellBackdrop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    schedule();
}

void ShellBackdrop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from under a page with the small copy: the picture is made at once.
    schedule(_key.isEmpty());
}

void ShellBackdrop::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window keeps its picture; a page under another lets its full one go, and
    // one still on its way is no longer wanted.
    if (event->spontaneous()) return;
    _timer->stop();
    if (!_inFlightKey.isEmpty()) ++*_generation;
    _inFlightKey.clear();
    if (_image.isNull() || _key.isEmpty()) return;
    const QSize small(std::max(1, _image.width() / 4), std::max(1, _image.height() / 4));
    _image = _image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    _key.clear();
    _drawnKey.clear();
    releaseUnshownLater();
}

void ShellBackdrop::showPicture(const QImage& image, const QString& key) {
    if (!_image.isNull()) releaseUnshownLater();
    _image = image;
    _key = key;
    // A picture of what the first paint drew already changes nothing on screen.
    if (key != _drawnKey) update();
}

void ShellBackdrop::render() {
    if (failed()) return;
    const qreal dpr = devicePixelRatioF();
    const QSizeF area(size());
    const QString key = keyFor(area, dpr, _focus, _radius, _scene);
    if (key.isEmpty()) return;
    if (key == _key) {
        // Back to the shown picture: one still on its way is no longer wanted.
        if (!_inFlightKey.isEmpty()) ++*_generation;
        _inFlightKey.clear();
        return;
    }
    if (key == _inFlightKey) return;  // on its way, and nothing has overtaken it
    const int generation = ++*_generation;
    _inFlightKey.clear();
    if (const QImage shared = sharedFor(key); !shared.isNull()) {
        showPicture(shared, key);
        return;
    }
    const qreal s = scaleFor(area, dpr);
    BackdropJob job{QSize(qRound(area.width() * s), qRound(area.height() * s)), _focus * s, _radius * s, _scene};
    ++_renders;
    _inFlightKey = key;
    QPointer<ShellBackdrop> self(this);
    auto done = [self, key, generation, latest = _generation](QImage image) {
        if (!image.isNull()) share(key, image);
        if (!self || latest->load() != generation) {
            if (!image.isNull()) releaseUnshownLater();
            return;
        }
        self->_inFlightKey.clear();
        // A failed render changes nothing: the key stays, so the next trigger tries again.
        if (!image.isNull()) self->showPicture(image, key);
    };
    BackdropRenderer::instance().render(job, BackdropTicket{_generation, generation}, std::move(done));
}

bool ShellBackdrop::opaqueTarget(QPainter& p) {
    const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image && !static_cast<const QImage*>(device)->hasAlphaChannel();
}

void ShellBackdrop::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (_image.isNull()) {
        const bool first = !_painted;
        _painted = true;
        const qreal dpr = devicePixelRatioF();
        const QString key = failed() ? QString() : keyFor(QSizeF(size()), dpr, _focus, _radius, _scene);
        if (const QImage shared = key.isEmpty() ? QImage() : sharedFor(key); !shared.isNull()) {
            _image = shared;
            _key = key;
        } else if (!key.isEmpty() && drawsLightItself()) {
            // The window's first frame waits for no picture: the light and grain are drawn here
            // as the picture shows them, and the picture is made once the frame is out.
            BackdropRenderer::paintLight(p, QSizeF(size()), _focus, _radius);
            BackdropRenderer::paintOver(p, BackdropJob{size(), _focus, _radius, std::nullopt});
            _drawnKey = key;
            if (first) schedule(true);
            return;
        } else {
            p.fillRect(rect(), QColor::fromRgba(kBaseColor));
            if (first) schedule(true);
            return;
        }
    }
    const QSize device(qRound(width() * devicePixelRatioF()), qRound(height() * devicePixelRatioF()));
    // A picture of the view's own pixel size is copied; an older one is stretched meanwhile.
    p.setRenderHint(QPainter::SmoothPixmapTransform, _image.size() != device);
    // The wall is the bottom layer and its picture is opaque (an opaque view): at its own size
    // it is copied over what was there rather than blended with it. Onto a surface without alpha
    // (the window's usual one) a plain copy converts every pixel, which costs four times what
    // laying the opaque pixels over does, with the same result.
    if (_image.size() == device && !ShellBackdrop::opaqueTarget(p)) p.setCompositionMode(QPainter::CompositionMode_Source);
    inRectsOf(p, event->region(), [&] { p.drawImage(QRectF(rect()), _image); });
}

}  // namespace quandrel
