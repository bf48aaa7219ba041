#include "widgets/shell_backdrop.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <list>
#include <utility>

#include "widgets/band_fill.h"

namespace quandrel {
namespace {
constexpr qreal kLongestSide = 3840;
int gSettleMs = ShellBackdrop::kSettleMs;

// Finished pictures by key, newest last, at most two.
std::list<std::pair<QString, QImage>>& shared() {
    static std::list<std::pair<QString, QImage>> images;
    return images;
}

void share(const QString& key, const QImage& image) {
    auto& s = shared();
    s.remove_if([&](const auto& e) { return e.first == key; });
    s.emplace_back(key, image);
    while (s.size() > 2) s.pop_front();
}

QImage sharedFor(const QString& key) {
    for (const auto& [k, image] : shared()) {
        if (k == key) return image;
    }
    return {};
}

qreal scaleFor(QSizeF size, qreal pixelRatio) {
    const qreal longest = std::max(size.width(), size.height());
    return longest > 0 ? std::min(pixelRatio, kLongestSide / longest) : pixelRatio;
}

// The light over a box of `size` in the painter's coordinates: a cyan pool at the focus fading
// through violet into the base colour, and a faint wide haze so the edges are not flat black.
void paintLight(QPainter& p, QSizeF size, QPointF focus, qreal radius) {
    const QRectF area(QPointF(0, 0), size);
    p.fillRect(area, QColor::fromRgba(ShellBackdrop::kBaseColor));
    p.setRenderHint(QPainter::Antialiasing);
    const qreal reach = std::max(radius * 4.0, 1.0);
    QRadialGradient haze(focus, std::max(size.width(), size.height()) * 0.9);
    haze.setColorAt(0, QColor(0x16, 0x1C, 0x33, 200));
    haze.setColorAt(1, QColor(0x05, 0x07, 0x0B, 0));
    fillInBands(p, area, haze);
    QRadialGradient glow(focus, reach);
    glow.setColorAt(0.0, QColor(0x2E, 0xE6, 0xF0, 120));
    glow.setColorAt(0.25, QColor(0x2E, 0xA6, 0xF0, 70));
    glow.setColorAt(0.55, QColor(0x9D, 0x7B, 0xFF, 34));
    glow.setColorAt(1.0, QColor(0x05, 0x07, 0x0B, 0));
    fillInBands(p, area, glow);
}

QImage paintPicture(int pw, int ph, QPointF focus, qreal radius) {
    QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintLight(p, QSizeF(pw, ph), focus, radius);
    return image;
}
}  // namespace

ShellBackdrop::ShellBackdrop(QWidget* parent) : QWidget(parent), _timer(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &ShellBackdrop::render);
}

ShellBackdrop::~ShellBackdrop() = default;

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

QString ShellBackdrop::keyFor(QSizeF size, qreal pixelRatio, QPointF focus, qreal radius) {
    if (!(size.width() > 0) || !(size.height() > 0) || !(radius > 0)) return {};
    const qreal s = scaleFor(size, pixelRatio);
    const int pw = qRound(size.width() * s);
    const int ph = qRound(size.height() * s);
    if (pw < 8 || ph < 8) return {};
    return QStringLiteral("%1\u00D7%2@%3,%4/%5")
        .arg(pw)
        .arg(ph)
        .arg(qRound(focus.x() * s))
        .arg(qRound(focus.y() * s))
        .arg(qRound(radius * s));
}

int ShellBackdrop::sharedCount() { return static_cast<int>(shared().size()); }
void ShellBackdrop::clearSharedForTests() { shared().clear(); }
void ShellBackdrop::setSettleMsForTests(int ms) { gSettleMs = ms; }

bool ShellBackdrop::drawsLightItself() const {
    // Only where the paint lands on the picture's pixels exactly: one device pixel a point.
    const qreal dpr = devicePixelRatioF();
    return dpr == 1.0 && scaleFor(QSizeF(size()), dpr) == 1.0;
}

void ShellBackdrop::schedule(bool immediately) {
    // Before the first paint nothing is rendered when that paint draws the light itself.
    if (_image.isNull() && !_painted && drawsLightItself()) return;
    _timer->start(immediately || _image.isNull() ? 0 : gSettleMs);
}

void ShellBackdrop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    schedule();
}

void ShellBackdrop::render() {
    const qreal dpr = devicePixelRatioF();
    const QString key = keyFor(QSizeF(size()), dpr, _focus, _radius);
    if (key.isEmpty() || key == _key) return;
    QImage image = sharedFor(key);
    if (image.isNull()) {
        const qreal s = scaleFor(QSizeF(size()), dpr);
        image = paintPicture(qRound(width() * s), qRound(height() * s), _focus * s, _radius * s);
        ++_renders;
        share(key, image);
    }
    _image = image;
    _key = key;
    // A picture of what the first paint drew already changes nothing on screen.
    if (key != _drawnKey) update();
}

void ShellBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (_image.isNull()) {
        const bool first = !_painted;
        _painted = true;
        const qreal dpr = devicePixelRatioF();
        const QString key = keyFor(QSizeF(size()), dpr, _focus, _radius);
        if (const QImage shared = sharedFor(key); !shared.isNull()) {
            _image = shared;
            _key = key;
        } else if (!key.isEmpty() && drawsLightItself()) {
            // The window's first frame waits for no picture: the light is drawn here as the picture
            // would show it, and the picture is made once the frame is out.
            paintLight(p, QSizeF(size()), _focus, _radius);
            _drawnKey = key;
            if (first) schedule(true);
            return;
        } else {
            p.fillRect(rect(), QColor::fromRgba(kBaseColor));
            if (first) schedule(true);
            return;
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect()), _image);
}

}  // namespace quandrel
