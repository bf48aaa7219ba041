#pragma once
// The scene under the dorudod, painted once into the backdrop's picture: a pool of the status
// colour below the dorudod and, on all but the compact layout, a dark skyline on a horizon with
// lit windows, coloured haze and window reflections. The skyline comes from one seeded sequence
// of draws, so every render of the same inputs paints the same city.
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

class QPainter;

namespace quandrel {

// Uniform draws in [0, 1) from a fixed seed: the same sequence on every platform and run.
class SkylineDraws final {
public:
    static constexpr std::uint32_t kSeed = 1958;
    explicit SkylineDraws(std::uint32_t seed = kSeed) : _state(seed) {}
    [[nodiscard]] double next();

private:
    std::uint32_t _state;
};

// Where the skyline's pieces fall for one image size, focus and radius (device pixels).
struct SkylineLayout {
    struct Site {
        qreal left = 0;
        qreal width = 0;
        qreal height = 0;  // 0: no building here (beside the dorudod)
        int windowCount = 0;
        int windowsLit = 0;
    };
    struct Window {
        QPointF centre;
        QRgb color = 0;
        int site = 0;
    };
    struct Reflection {
        QRectF band;  // the gradient's box: the window's x ± k, from y1 to the line's end
        QRgb color = 0;
    };
    qreal horizon = 0;
    qreal gap = 0;
    qreal windowSide = 0;  // k
    QList<Site> sites;
    QList<QRectF> buildings;  // the filled ones, in site order
    QList<Window> windows;
    QList<Reflection> reflections;
};

class WallScene final {
public:
    WallScene() = default;
    WallScene(bool skyline, QColor color) : _skyline(skyline), _color(color.rgba()) {}

    [[nodiscard]] bool skyline() const { return _skyline; }
    [[nodiscard]] QColor color() const { return QColor::fromRgba(_color); }
    // "plaza", "true" or "false", ":", the colour's ARGB value in decimal.
    [[nodiscard]] QString key() const;
    friend bool operator==(const WallScene& a, const WallScene& b) { return a.key() == b.key(); }

    // Paints the scene over a picture of `imageSize` device pixels; focus and radius are in the
    // same pixels.
    void paint(QPainter& p, QSizeF imageSize, QPointF focus, qreal radius) const;

    // The skyline for an image, or none (no sites) when the horizon falls outside it.
    [[nodiscard]] static SkylineLayout skylineFor(QSizeF imageSize, QPointF focus, qreal radius);
    // One flattened glow: a circle of `radius` squashed vertically, fading from the colour at
    // `strength` through 0.35 · strength at 45 % of the radius to nothing.
    static void flatPool(QPainter& p, QPointF centre, QColor color, qreal strength, qreal radius, qreal squash);

private:
    bool _skyline = false;
    QRgb _color = 0;
};

inline size_t qHash(const WallScene& scene, size_t seed = 0) { return qHash(scene.key(), seed); }

}  // namespace quandrel
