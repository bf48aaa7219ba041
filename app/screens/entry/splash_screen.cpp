#include "screens/entry/splash_screen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <future>

#include "platform/app_paths.h"
#include "platform/pixel_file.h"
#include "theme/app_theme.h"
#include "theme/box_blur.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/band_fill.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

constexpr qreal kTileRadius = 20;
constexpr int kIconInset = 14;
constexpr qreal kIconRadius = 10;

double glowSigma() { return sigmaForShadowBlur(BrandTile::kGlowBlur); }
int glowMargin() { return BrandTile::kGlowSpread + int(std::ceil(3 * glowSigma())); }

// The glow: its shape blurred, tinted with the accent. The same picture for every paint (the
// spinner repaints what lies under it sixty times a second), so it is made once and let go with
// the splash. It is made on a worker as the splash is put together, while the rest of the start
// goes on; the first paint takes it, waiting only if it is not done.
QImage makeGlow() {
    const int margin = glowMargin();
    const int side = BrandTile::kSize + 2 * margin;
    // Only the shape's coverage is blurred (a quarter of the work), then given the accent.
    QImage shape(side, side, QImage::Format_Alpha8);
    shape.fill(0);
    SmoothPainter p(&shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const qreal s = BrandTile::kGlowSpread;
    p.drawRoundedRect(QRectF(margin - s, margin - s, BrandTile::kSize + 2 * s, BrandTile::kSize + 2 * s),
                      kTileRadius + s, kTileRadius + s);
    p.end();
    boxBlur(shape, boxRadiusForSigma(glowSigma()));
    QImage m(side, side, QImage::Format_ARGB32_Premultiplied);
    m.fill(Qt::transparent);
    QPainter g(&m);
    g.drawImage(0, 0, shape);
    g.setCompositionMode(QPainter::CompositionMode_SourceIn);
    fillInBands(g, m.rect(), withOpacity(QColor::fromRgba(tone::cyan), 0.25));
    g.end();
    return m;
}

struct GlowStore {
    QImage glow;
    std::future<QImage> making;
};

GlowStore& glowStore() {
    static GlowStore store;
    return store;
}

void startGlow() {
    GlowStore& store = glowStore();
    if (store.glow.isNull() && !store.making.valid()) store.making = std::async(std::launch::async, makeGlow);
}

const QImage& glowPicture() {
    GlowStore& store = glowStore();
    if (store.glow.isNull()) store.glow = store.making.valid() ? store.making.get() : makeGlow();
    return store.glow;
}

// The column under the tile: it paints the tile's glow, which reaches past the tile.
class SplashBody final : public QWidget {
public:
    BrandTile* tile = nullptr;
    SplashBody() { startGlow(); }
    // A glow still being made is waited for as its future goes.
    ~SplashBody() override { glowStore() = GlowStore{}; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!tile) return;
        QPainter p(this);
        BrandTile::paintGlow(p, QRectF(tile->geometry()));
    }
};

}  // namespace

BrandTile::BrandTile(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splash-brand-tile"));
    // The pixels the build laid beside the PNG: no image plug-in is looked for, nothing decoded.
    _icon = pixel_file::readBeside(AppPaths::asset(QStringLiteral("brand/icon.png")));
    setFixedSize(kSize, kSize);
}

void BrandTile::paintGlow(QPainter& p, const QRectF& tile) {
    const int margin = glowMargin();
    p.drawImage(QPointF(tile.x() - margin, tile.y() - margin), glowPicture());
}

void BrandTile::paintEvent(QPaintEvent*) {
    const QRectF tile = rect();
    SmoothPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(QColor::fromRgba(tone::cyan), 0.14));
    QRectF target;
    QPainterPath clip;
    if (!_icon.isNull()) {
        const QRectF box = tile.adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset);
        const QSizeF fitted = QSizeF(_icon.size()).scaled(box.size(), Qt::KeepAspectRatio);
        target = QRectF(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2, fitted.width(),
                        fitted.height());
        clip.addRoundedRect(target, kIconRadius, kIconRadius);
    }
    // In bands: the splash is the first frame of the process, which would otherwise start Qt's
    // paint thread pool for these two small shapes.
    drawInBands(p, rect(), [&] {
        p.drawRoundedRect(tile, kTileRadius, kTileRadius);
        if (target.isNull()) return;
        p.setClipPath(clip, Qt::IntersectClip);
        p.drawImage(target, _icon);
    });
}

SplashScreen::SplashScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SplashScreen"));
    auto* body = new SplashBody;
    auto* column = new QVBoxLayout(body);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(0);
    body->tile = new BrandTile(body);
    column->addWidget(body->tile, 0, Qt::AlignHCenter);
    column->addSpacing(space::lx);
    _name = new QLabel(QStringLiteral("Vovuzuro"), body);
    _name->setObjectName(QStringLiteral("splash-name"));
    _name->setTextFormat(Qt::PlainText);
    _name->setAlignment(Qt::AlignHCenter);
    column->addWidget(_name, 0, Qt::AlignHCenter);
    column->addSpacing(space::xl);
    _spinner = new Spinner(22, 2.4, body);
    _spinner->setObjectName(QStringLiteral("splash-spinner"));
    column->addWidget(_spinner, 0, Qt::AlignHCenter);

    // Styled before the background takes the column and lays it out: measured in the default
    // face first, the name would load a font the first frame never shows.
    restyle();
    auto* outer = flushColumn(this);
    outer->addWidget(new GlowBackground(body));
}

void SplashScreen::restyle() {
    const AppTheme& t = AppTheme::current();
    _name->setFont(t.titleMedium.withWeight(600).font());
    _spinner->setColor(t.shown(tone::cyan));
}

void SplashScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

}  // namespace quandrel
