/*
 * Paints a glow pool and, with the skyline flag set, a city generated from seeded draws.
 * skylineFor() works out sites, buildings, windows and reflections without painting; paint() then
 * fills them from back to front. Each skylineFor() call starts its own SkylineDraws, so the order
 * and number of next() calls decide the city: adding, dropping or moving one changes what follows
 * it.
 */
#include "widgets/kit/scenery/wall_scene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"

namespace quandrel {
namespace {

// A skyline needs a radius of a pixel at least: the building widths are shares of it, so a
// smaller one would take millions of sites to cross the image.
constexpr qreal kLeastSkylineRadius = 1;

QColor sceneFaded(QRgb rgb, qreal opacity) { return withOpacity(QColor::fromRgba(rgb), opacity); }

// Position and radius are shares of the image width; strength is the opacity at the centre.
struct SceneHaze {
    qreal at;
    qreal radius;
    QRgb color;
    qreal strength;
};

}  // namespace

double SkylineDraws::next() {
    // mulberry32: a 32-bit state stepped by a fixed odd constant and mixed; the top of the
    // mix divided by 2^32 is uniform in [0, 1).
    _state += 0x6D2B79F5u;
    std::uint32_t t = _state;
    // The products rely on unsigned wrap-around at 32 bits; a wider type would give another
    // sequence.
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    t ^= t >> 14;
    return double(t) / 4294967296.0;
}

QString WallScene::key() const {
    // Equality and qHash both go through this string, so a new field that affects the painting
    // must be added to it.
    return QStringLiteral("plaza") + (_skyline ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(':') +
           QString::number(quint32(_color));
}

void WallScene::flatPool(QPainter& p, QPointF centre, QColor color, qreal strength, qreal radius, qreal squash) {
    if (!(radius > 0) || !(squash > 0) || !(strength > 0)) return;
    p.save();
    p.translate(centre);
    // Scaling the painter rather than the ellipse flattens the gradient together with the outline,
    // and translating first keeps the centre in place.
    p.scale(1, squash);
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0, sceneFaded(color.rgba(), strength));
    glow.setColorAt(0.45, sceneFaded(color.rgba(), 0.35 * strength));
    glow.setColorAt(1, sceneFaded(color.rgba(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.restore();
}

SkylineLayout WallScene::skylineFor(QSizeF imageSize, QPointF focus, qreal radius) {
    SkylineLayout out;
    const qreal x = radius;
    const qreal width = imageSize.width();
    // A focus at y 400 with radius 100 puts the horizon at 562. It is set even when the check
    // below returns a layout without sites.
    const qreal y0 = focus.y() + 1.62 * x;
    out.horizon = y0;
    if (!(x >= kLeastSkylineRadius) || !std::isfinite(x) || !std::isfinite(focus.x()) || !(width > 0) ||
        !std::isfinite(width) || !(y0 > 0 && y0 < imageSize.height()))
        return out;

    SkylineDraws r;
    const qreal g = 0.012 * x;
    out.gap = g;
    out.windowSide = std::max(g, 1.0);
    // Starts a little left of the image so the edge can cut through a building. Each step is at
    // least 0.1 radius, which bounds the loop: width 1920 and radius 200 give at most 97 sites.
    for (qreal left = -0.1 * x; left < width;) {
        SkylineLayout::Site site;
        site.left = left;
        site.width = (0.3 * r.next() + 0.1) * x;
        // Distance from the focus in radii: below 1.8 nothing stands, from 3.2 buildings have full
        // height, between them half. With radius 100, a site centred 250 px away has q 2.5 and a
        // height of 3 to 15 px.
        const qreal q = std::abs(left + site.width / 2 - focus.x()) / x;
        const qreal factor = q < 1.8 ? 0.0 : q >= 3.2 ? 1.0 : 0.5;
        // Drawn whatever the factor, so a hidden building still moves the sequence on.
        site.height = (0.24 * r.next() + 0.06) * factor * x;
        const qreal h = site.height;
        const qreal w = site.width;
        if (h > 0) out.buildings.append(QRectF(QPointF(left, y0 - h - g), QPointF(left + w - g, y0 - g)));
        // Windows follow the building's area in squared radii: 0.1 by 0.2 gives 1.2, so one
        // window, while the largest would give about 7 and is held to 4. A hidden building gets
        // none and makes no window draws.
        site.windowCount = std::clamp(int(std::lround(h * w / (x * x) * 60)), 0, 4);
        for (int i = 0; i < site.windowCount; ++i) {
            // A window that stays dark uses up this one draw only.
            if (r.next() < 0.55) continue;
            // Separate statements fix the order of the draws; as arguments of one call they could
            // be evaluated in either order.
            const double a = r.next();
            const double b = r.next();
            const double c = r.next();
            SkylineLayout::Window window;
            window.centre = QPointF(left + (0.7 * a + 0.15) * (w - g), y0 - h - g + (0.7 * b + 0.12) * h);
            // Cyan takes half of the lit windows, pink and yellow a quarter each. The extra draw
            // happens only when the window is not cyan.
            window.color = c < 0.5 ? tone::cyan : (r.next() >= 0.5 ? tone::pink : tone::yellow);
            window.site = int(out.sites.size());
            out.windows.append(window);
            ++site.windowsLit;
        }
        out.sites.append(site);
        left += w;
    }
    const qreal k = out.windowSide;
    for (int i = 0; i < out.windows.size(); i += 3) {
        const auto& window = out.windows.at(i);
        // The distance below the horizon is a quarter of the window's height above it, plus a
        // small offset: 80 px up with radius 100 starts the streak 22 px down, and it runs for 25
        // to 70 px.
        const qreal y1 = y0 + (y0 - window.centre.y()) * 0.25 + 0.02 * x;
        const qreal end = y1 + (0.45 * r.next() + 0.25) * x;
        out.reflections.append({QRectF(QPointF(window.centre.x() - k, y1), QPointF(window.centre.x() + k, end)),
                                window.color});
    }
    return out;
}

void WallScene::paint(QPainter& p, QSizeF imageSize, QPointF focus, qreal radius) const {
    if (!(radius > 0) || imageSize.isEmpty()) return;
    const qreal x = radius;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    flatPool(p, QPointF(focus.x(), focus.y() + 0.84 * x), color(), 0.075, 2.6 * x, 0.3);
    if (!_skyline) {
        p.restore();
        return;
    }
    const SkylineLayout city = skylineFor(imageSize, focus, radius);
    // Without sites there is no horizon in the image, so the pool alone remains.
    if (city.sites.isEmpty()) {
        p.restore();
        return;
    }
    const qreal W = imageSize.width();
    const qreal y0 = city.horizon;
    static constexpr SceneHaze kHorizonHaze[] = {
        {0.16, 0.34, tone::cyan, 0.075},
        {0.50, 0.30, tone::violet, 0.045},
        {0.85, 0.32, tone::pink, 0.065},
    };
    for (const SceneHaze& h : kHorizonHaze)
        flatPool(p, QPointF(W * h.at, y0), QColor::fromRgba(h.color), h.strength, W * h.radius, 0.42);

    p.setPen(Qt::NoPen);
    const QColor building = sceneFaded(tone::ink, 0.5);
    for (const QRectF& b : city.buildings) p.fillRect(b, building);

    const qreal k = city.windowSide;
    for (const auto& window : city.windows)
        p.fillRect(QRectF(window.centre.x() - k / 2, window.centre.y() - 0.7 * k, k, 1.4 * k), sceneFaded(window.color, 0.4));

    static constexpr SceneHaze kFloorHaze[] = {
        {0.16, 0.30, tone::cyan, 0.035},
        {0.85, 0.28, tone::pink, 0.03},
    };
    for (const SceneHaze& h : kFloorHaze)
        flatPool(p, QPointF(W * h.at, y0 + 0.05 * x), QColor::fromRgba(h.color), h.strength, W * h.radius, 0.22);

    for (const auto& reflection : city.reflections) {
        const QRectF& band = reflection.band;
        QLinearGradient fall(band.topLeft(), band.bottomLeft());
        fall.setColorAt(0, sceneFaded(reflection.color, 0.16));
        fall.setColorAt(1, sceneFaded(reflection.color, 0));
        // The band is 2k wide, but only its middle k is filled, matching the window's width.
        p.fillRect(QRectF(band.center().x() - k / 2, band.top(), k, band.height()), fall);
    }
    p.restore();
}

}  // namespace quandrel
