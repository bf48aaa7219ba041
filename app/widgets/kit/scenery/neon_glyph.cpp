/*
 * Draws line signs as lit neon tubes, and runs the widget that switches them on, hovers and
 * pulses. A name leads to a table row, whose parsed path and measure then stay for the whole run.
 * The widget's clocks only ask for repaints: its present state is gathered into a painter value,
 * which is compared with the last one drawn. That painter lays down kept pictures for the glass
 * and the resting tube, and strokes and blurs afresh while the tube is being drawn or its hover
 * eases. The kept pictures share a process-wide hash and a list of its keys, which must change
 * together.
 */
#include "widgets/kit/scenery/neon_glyph.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/scenery/thin_lines.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "platform/shown_caches.h"
#include "theme/app_theme.h"
#include "theme/box_blur.h"
#include "theme/kept_picture.h"
#include "widgets/kit/scenery/motion_scope.h"
#include "widgets/kit/scenery/svg_path_data.h"

namespace quandrel {
namespace {

struct NeonRow {
    const char* id;
    const char* data;
};

// The sign table, drawn in a 24 × 24 unit box.
constexpr NeonRow kNeonRows[] = {
    {"overview", "M12 3 21.5 19.5h-19ZM7.6 14.2c2.6-3.4 6.2-3.4 8.8 0-2.6 3.4-6.2 3.4-8.8 0ZM10.7 14.2a1.3 1.3 0 1 0 2.6 0a1.3 1.3 0 1 0 -2.6 0Z"},
    {"buying", "M4 8h13M13.5 4.5 17 8l-3.5 3.5M20 16H7M10.5 12.5 7 16l3.5 3.5"},
    {"analytics", "M4 4v16h16M7.5 15l3.5-4 3 2.5 5-6M18.4 7.5a0.6 0.6 0 1 0 1.2 0a0.6 0.6 0 1 0 -1.2 0Z"},
    {"skins", "M5 12a7 7 0 1 0 14 0a7 7 0 1 0 -14 0ZM12 2.5v4M12 17.5v4M2.5 12h4M17.5 12h4M11 12a1 1 0 1 0 2 0a1 1 0 1 0 -2 0Z"},
    {"accounts", "M5.8 8a3.2 3.2 0 1 0 6.4 0a3.2 3.2 0 1 0 -6.4 0ZM3 19.5c0-3.3 2.7-5.5 6-5.5s6 2.2 6 5.5M15.5 4.9a3.2 3.2 0 0 1 0 6.2M17.2 14.2c2.2.6 3.8 2.6 3.8 5.3"},
    {"balances", "M6.2 6H17.8a3.2 3.2 0 0 1 3.2 3.2V16.8a3.2 3.2 0 0 1 -3.2 3.2H6.2a3.2 3.2 0 0 1 -3.2 -3.2V9.2a3.2 3.2 0 0 1 3.2 -3.2ZM3 10h18M6.5 3.5h9.5M15.4 15a1.1 1.1 0 1 0 2.2 0a1.1 1.1 0 1 0 -2.2 0Z"},
    {"markets", "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0ZM12 3c2.5 2.6 3.7 5.6 3.7 9s-1.2 6.4-3.7 9c-2.5-2.6-3.7-5.6-3.7-9S9.5 5.6 12 3ZM3 12h18"},
    {"report", "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8ZM14 3v5h5M9 13h6M9 17h4"},
    {"withdraw", "M12 3v12M7.5 7.5 12 3l4.5 4.5M5 13v5a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2v-5"},
    {"steam", "M20 12a8 8 0 0 1-13.7 5.6M4 12a8 8 0 0 1 13.7-5.6M18 2.5v4h-4M6 21.5v-4h4"},
    {"messages", "M20 12a8 8 0 0 1-11.6 7.1L4 20.5l1.4-4.3A8 8 0 1 1 20 12Z"},
    {"health", "M10.3 4.2 2.6 17.5a2 2 0 0 0 1.7 3h15.4a2 2 0 0 0 1.7-3L13.7 4.2a2 2 0 0 0-3.4 0ZM12 9.5v4M11.5 17a0.5 0.5 0 1 0 1 0a0.5 0.5 0 1 0 -1 0Z"},
    {"guide", "M12 6.5C10 5 7 4.5 3.5 5v13c3.5-.5 6.5 0 8.5 1.5 2-1.5 5-2 8.5-1.5V5C17 4.5 14 5 12 6.5ZM12 6.5v13"},
    {"admin", "M6.6 8a3.4 3.4 0 1 0 6.8 0a3.4 3.4 0 1 0 -6.8 0ZM3.5 20c0-3.6 2.9-6 6.5-6 1.6 0 3 .5 4.1 1.3M15.5 18l2 2 4-4"},
    {"fee", "M4.7 7a2.3 2.3 0 1 0 4.6 0a2.3 2.3 0 1 0 -4.6 0ZM14.7 17a2.3 2.3 0 1 0 4.6 0a2.3 2.3 0 1 0 -4.6 0ZM19 5 5 19"},
    {"vpn", "M12 3 19.5 6v5.5c0 4.6-3.1 8.2-7.5 9.5-4.4-1.3-7.5-4.9-7.5-9.5V6ZM9 12l2 2 4-4"},
    {"team", "M12 2.5 15.6 8.5H8.4ZM12 8.5v4.7M10.2 15a1.8 1.8 0 1 0 3.6 0a1.8 1.8 0 1 0 -3.6 0ZM3.7 18.5a1.8 1.8 0 1 0 3.6 0a1.8 1.8 0 1 0 -3.6 0ZM16.7 18.5a1.8 1.8 0 1 0 3.6 0a1.8 1.8 0 1 0 -3.6 0ZM10.4 15.85 7.1 17.65M13.6 15.85l3.3 1.8"},
    {"settings", "M4 7h9M17 7h3M4 17h3M11 17h9M13 7a2 2 0 1 0 4 0a2 2 0 1 0 -4 0ZM7 17a2 2 0 1 0 4 0a2 2 0 1 0 -4 0Z"},
};

constexpr qreal kUnits = 24;
// The line the reflection is mirrored in, in sign units, a little below the 24-unit box: y goes to
// 49.5 - y, so a foot at 21 shows again at 28.5.
constexpr qreal kMirrorY = 24.75;

// Parsed paths and their measures, process-wide; at most one entry per table row.
std::map<QString, std::unique_ptr<QPainterPath>>& parsedSigns() {
    // Nothing here removes an entry, so the raw pointers that neonGlyphPath gives out stay good
    // and signMeasures can use them as its keys.
    static std::map<QString, std::unique_ptr<QPainterPath>> parsed;
    return parsed;
}
std::map<const QPainterPath*, std::unique_ptr<PathMeasure>>& signMeasures() {
    static std::map<const QPainterPath*, std::unique_ptr<PathMeasure>> metrics;
    return metrics;
}

qreal unitClamp(qreal v) { return std::clamp(v, 0.0, 1.0); }

int gBlurredStrokes = 0;

// A stroke blurred like a Gaussian mask filter, rendered offscreen in device pixels. Its rect
// is in the painter's device-independent pixels, with the world transform already applied.
struct NeonBlurPiece {
    QImage image;
    QRectF rect;
};

// The sigma comes in sign units and is scaled by the root of the determinant, which for an even
// scale of k is k. The bounds grow by a full pen width, twice what a round stroke reaches, and by
// three sigmas, beyond which a Gaussian leaves next to nothing.
NeonBlurPiece neonBlurredStroke(const QTransform& world, qreal dpr, const QPainterPath& path, QPen pen,
                                qreal sigmaUnits) {
    ++gBlurredStrokes;
    const qreal scale = std::sqrt(std::abs(world.determinant()));
    const qreal sigmaPx = sigmaUnits * scale;
    const QRectF units = path.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF());
    const QRectF rect = world.mapRect(units).adjusted(-3 * sigmaPx, -3 * sigmaPx, 3 * sigmaPx, 3 * sigmaPx).toAlignedRect();
    NeonBlurPiece piece;
    piece.rect = rect;
    // A wide blur loses nothing at fewer pixels: at least 3 of them to a sigma, at least half
    // the device's density.
    dpr *= std::clamp(3 / std::max(sigmaPx * dpr, 1e-6), 0.5, 1.0);
    // In a 40 px box a unit is 1.33 px, so at a ratio of 2 a sigma of 3.2 units is 8.5 device
    // pixels and the density halves to 1; a sigma of 1 unit is 2.7 and keeps the full 2.
    const QSize px(int(std::ceil(rect.width() * dpr)), int(std::ceil(rect.height() * dpr)));
    if (px.isEmpty()) return piece;
    piece.image = QImage(px, QImage::Format_ARGB32_Premultiplied);
    piece.image.fill(Qt::transparent);
    {
        SmoothPainter ip(&piece.image);
        // Applied left to right: sign units to painter pixels, then to the image's corner, then to
        // its density. The image still has a ratio of 1 here; set before the painting, its real
        // ratio would scale the stroke twice.
        ip.setWorldTransform(world * QTransform::fromTranslate(-rect.x(), -rect.y()) * QTransform::fromScale(dpr, dpr));
        ip.strokePath(path, pen);
    }
    const int radius = boxRadiusForSigma(sigmaPx * dpr);
    if (radius > 0) boxBlur(piece.image, radius);
    piece.image.setDevicePixelRatio(dpr);
    return piece;
}

void drawNeonPiece(QPainter& p, const NeonBlurPiece& piece, QPointF shift = {}) {
    if (piece.image.isNull()) return;
    p.save();
    // The piece's rect has the world transform in it already, so the painter's own must go or it
    // would apply twice.
    p.setWorldTransform(QTransform());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Into its box in so many words: a piece kept at fewer pixels than the device has was drawn
    // at its pixel size from a point, a small copy off to the upper left.
    const QRectF target(piece.rect.topLeft() + shift, QSizeF(piece.image.size()) / piece.image.devicePixelRatio());
    // The target's size comes from the image because its pixels were rounded up: 41 px at a
    // density of 0.75 make 31 pixels, which cover 41.33.
    p.drawImage(target, piece.image, QRectF(piece.image.rect()));
    p.restore();
}

// A lit sign at rest (its reflection, glows and tube) as one picture, kept per sign, box size,
// colour, pixel density, hover level and form. The launcher's flight draws it scaled and faded
// instead of stroking and blurring every sign on every frame.
struct NeonLitKey {
    QString glyph;
    QSizeF box;
    QRgb color;
    qreal pixels;  // image pixels per logical pixel
    // Either 0 or 1 in the pictures that paint asks for: an easing hover is painted live, and the
    // glass is keyed at 0 because hovering does not change it.
    qreal hover;
    bool bloom;
    bool lowPower;
    bool glass;  // the unlit tube alone
    friend bool operator==(const NeonLitKey&, const NeonLitKey&) = default;
};
size_t qHash(const NeonLitKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.glyph, k.box.width(), k.box.height(), k.color, k.pixels, k.hover, k.bloom, k.lowPower,
                      k.glass);
}
struct NeonLit {
    QImage image;
    QRectF rect;  // logical, relative to the box's top-left
    quint64 used = 0;  // the count of lookups at its last one
};
// Serves as a clock: each lookup, found or not, takes the next number, so a picture's last number
// tells whether it was wanted after a given moment.
quint64 gNeonLookups = 0;
constexpr int kNeonLitCap = 96;
QList<NeonLitKey>& neonLitOrder();
QHash<NeonLitKey, NeonLit>& neonLitSigns() {
    static QHash<NeonLitKey, NeonLit> lit = [] {
        // Handed over once, when the first lookup builds the hash. It must not run before this
        // initialiser has returned, because it calls neonLitSigns again.
        shown_caches::add([] {
            neonLitSigns().clear();
            neonLitOrder().clear();
        });
        return QHash<NeonLitKey, NeonLit>();
    }();
    return lit;
}
QList<NeonLitKey>& neonLitOrder() {
    static QList<NeonLitKey> order;
    return order;
}

// Device pixels per logical one of a painter, also when it paints a widget into an image of
// another density.
qreal neonPaintRatio(const QPainter& p) {
    const qreal world = std::sqrt(std::abs(p.worldTransform().determinant()));
    const qreal device = painterDensity(p);
    return world > 0 && device > 0 ? device / world : 1.0;
}

// Pixels per logical pixel that a kept picture holds under a painter's transform: a scale the
// flight passes through (0.55 to the hot zoom's 1.08) reuses the full-size picture.
qreal neonLitPixels(const QTransform& outer, qreal dpr) {
    const qreal s = std::sqrt(std::abs(outer.determinant()));
    const qreal shown = s >= 0.5 && s <= 1.1 ? 1.0 : s;
    // Sixteenths keep a slowly changing scale from making a new picture at each step. At a ratio
    // of 2, a scale of 0.8 gives 2 and one of 1.5 gives 3; at a ratio of 1, a scale of 0.3 gives
    // 5/16. A result that rounds to 0 leaves an empty picture, which is not drawn.
    return std::round(dpr * shown * 16) / 16;
}

const QEasingCurve& neonEaseInOut() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}
const QEasingCurve& neonEaseOut() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}

// The lit sign at full brightness, or its glass alone (the unlit tube at full strength).
const NeonLit& neonLitPicture(const NeonGlyphPainter& sign, QSizeF box, qreal pixels, bool glass) {
    const bool showBloom = sign.bloom && !sign.lowPower && !glass;
    const NeonLitKey key{sign.glyph, box, sign.color.rgba(), pixels, glass ? 0 : sign.hover, showBloom, sign.lowPower, glass};
    auto& kept = neonLitSigns();
    if (const auto it = kept.find(key); it != kept.end()) {
        it->used = ++gNeonLookups;
        return *it;
    }
    NeonLit lit;
    lit.used = ++gNeonLookups;
    // What the strokes, their blur and the reflection can reach, in units, then in pixels.
    const qreal k = neonGlyphScale(box);
    const qreal a = neonBaseWidth(k);
    const QRectF bounds = sign.path->boundingRect();
    // This must cover the widest layer of paintLive or the glow is cut off at the picture's edge.
    // With a at 1.7 and no hover it is 6.12 + 9.6 + 1 = 16.72 units; in low power, where nothing
    // is blurred, 3.72.
    const qreal reach = sign.lowPower ? 1.6 * a + 1 : 3.6 * a + 3 * (3.2 + 1.4 * sign.hover) + 1;
    QRectF units = bounds.adjusted(-reach, -reach, reach, reach);
    if (showBloom) {
        const qreal mirrorReach = 1.2 * a + 3 * 0.8 + 1;
        units |= QRectF(bounds.left(), 2 * kMirrorY - bounds.bottom(), bounds.width(), bounds.height())
                     .adjusted(-mirrorReach, -mirrorReach, mirrorReach, mirrorReach);
    }
    const QPointF origin((box.width() - kUnits * k) / 2, (box.height() - kUnits * k) / 2);
    lit.rect = QRectF(QTransform::fromScale(k, k).mapRect(units).translated(origin)).toAlignedRect();
    const QSize px(int(std::ceil(lit.rect.width() * pixels)), int(std::ceil(lit.rect.height() * pixels)));
    if (!px.isEmpty()) {
        lit.image = QImage(px, QImage::Format_ARGB32_Premultiplied);
        lit.image.setDevicePixelRatio(pixels);
        lit.image.fill(Qt::transparent);
        {
            QPainter ip(&lit.image);
            ip.translate(-lit.rect.topLeft());
            NeonGlyphPainter shown = sign;
            // Brightness and reveal are not in the key, so the picture is made at 1 for both and
            // the caller fades it. The glass layer then has a strength of 0 and stays out of the
            // lit picture.
            shown.brightness = 1;
            shown.reveal = 1;
            if (glass) {
                ip.setRenderHint(QPainter::Antialiasing);
                ip.setWorldTransform(QTransform::fromScale(k, k) * QTransform::fromTranslate(origin.x(), origin.y()) *
                                     ip.worldTransform());
                QPen pen = NeonGlyphPainter::stroke(a);
                pen.setColor(towardWhite(sign.color, 0.6));
                ip.strokePath(*sign.path, pen);
            } else {
                shown.paintLive(ip, QRectF(QPointF(0, 0), box));
            }
        }
        // Up to kNeonLitCap of these are kept: without the engine that stroked them, and cut to
        // the pixels the glows reach, with a clear pixel around them so that a scaled draw blends
        // its edge with nothing, as it did before the cut.
        const QRect drawn = inkBounds(lit.image);
        const QRect ink = drawn.isEmpty() ? QRect() : drawn.adjusted(-1, -1, 1, 1) & lit.image.rect();
        if (ink.isEmpty()) {
            // A picture without ink is kept too, as a null image, so the next lookup finds it
            // instead of painting it again.
            lit.image = QImage();
        } else {
            // The cut is turned from image pixels back into logical ones: ink that begins 6 pixels
            // in, at 2 to a logical pixel, moves the rect by 3.
            lit.rect = QRectF(lit.rect.topLeft() + QPointF(ink.topLeft()) / pixels, QSizeF(ink.size()) / pixels);
            lit.image = lit.image.copy(ink);
            lit.image.setDevicePixelRatio(pixels);
        }
    }
    // At the cap the picture made first goes, however recently it was used. The key being added
    // cannot be in the list already, because the lookup above has just missed it.
    if (kept.size() >= kNeonLitCap && !neonLitOrder().isEmpty()) kept.remove(neonLitOrder().takeFirst());
    neonLitOrder().append(key);
    // The reference holds only until the hash next changes, so a caller must draw with it before
    // it asks for another picture, as paint does.
    return *kept.insert(key, lit);
}

}  // namespace

// ---- the table ----

const QPainterPath* neonGlyphPath(const QString& glyph) {
    // The caller gets a pointer it does not own, or null for a name the table lacks. Such misses
    // are not remembered, so each one walks the table again.
    auto& parsed = parsedSigns();
    if (const auto it = parsed.find(glyph); it != parsed.end()) return it->second.get();
    for (const NeonRow& row : kNeonRows) {
        if (glyph != QLatin1String(row.id)) continue;
        auto path = std::make_unique<QPainterPath>(readSvgPathData(QString::fromLatin1(row.data)).path);
        const QPainterPath* out = path.get();
        parsed.emplace(glyph, std::move(path));
        return out;
    }
    return nullptr;
}

const PathMeasure& neonGlyphMeasure(const QPainterPath* path) {
    // A null path gets the measure of an empty one. Other paths are found again by address, so
    // only paths that stay alive and unchanged for the whole run may be passed in.
    static const PathMeasure none{QPainterPath()};
    if (!path) return none;
    auto& metrics = signMeasures();
    if (const auto it = metrics.find(path); it != metrics.end()) return *it->second;
    auto measure = std::make_unique<PathMeasure>(*path);
    const PathMeasure& out = *measure;
    metrics.emplace(path, std::move(measure));
    return out;
}

QStringList neonGlyphIds() {
    QStringList ids;
    for (const NeonRow& row : kNeonRows) ids.append(QString::fromLatin1(row.id));
    return ids;
}

// ---- the switch-on ----

qreal neonReveal(qreal v) { return std::clamp(v / 0.4, 0.0, 1.0); }

// The tube is drawn at 0.85 until 0.4, flickers through a dim, a bright and a half-lit step, then
// rises from 0.7 to 1 along a cubic. The dim step depends on the index so that neighbours differ:
// 0.12, 0.22 and 0.32 for 0, 1 and 2. At 0.81, e is 0.5 and the result 0.9625. The added 3 keeps a
// negative index in range.
qreal neonBrightness(qreal v, int index) {
    if (v >= 1) return 1;
    if (v < 0.4) return 0.85;
    if (v < 0.5) return 0.12 + 0.1 * (((7 * index) % 3 + 3) % 3);
    if (v < 0.56) return 0.92;
    if (v < 0.62) return 0.45;
    const qreal e = 1 - (v - 0.62) / 0.38;
    return 0.7 + 0.3 * (1 - e * e * e);
}

// Signs start 55 ms apart in groups of nine: index 8 waits 440 ms, index 9 starts at once again,
// and -1 counts as 8.
int neonSwitchOnDelayMs(int index) { return ((index % 9) + 9) % 9 * 55; }

// The sign takes four fifths of the shorter side: a 30 px box gives 1 px per unit, with 3 px left
// on each side.
qreal neonGlyphScale(const QSizeF& box) { return 0.8 * std::min(box.width(), box.height()) / kUnits; }

qreal neonBaseWidth(qreal scale) { return scale > 0 ? std::max(1.35 / scale, 1.7) : 1.7; }

// ---- the painter ----

QPen NeonGlyphPainter::stroke(qreal width) {
    QPen pen(Qt::white, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

int NeonGlyphPainter::blurredStrokes() { return gBlurredStrokes; }
int NeonGlyphPainter::cachedGlows() { return int(neonLitSigns().size()); }
void NeonGlyphPainter::dropCachedGlows() {
    neonLitSigns().clear();
    neonLitOrder().clear();
}

namespace {
int gNeonReleaseMs = NeonGlyphPainter::kReleaseMs;
quint64 gNeonUnusedBefore = 0;
}  // namespace

// Pictures not looked up between the latest call and the timer's end are let go. If the count
// stands at 50 now, one last used at 48 goes and one used at 51 stays. Each call restarts the wait
// and moves the mark. The timer belongs to the application, so there must be one; the QPointer
// notices when it is gone.
void NeonGlyphPainter::dropUnusedGlowsLater() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            auto& kept = neonLitSigns();
            kept.removeIf([](const auto& entry) { return entry.value().used <= gNeonUnusedBefore; });
            neonLitOrder().removeIf([&kept](const NeonLitKey& key) { return !kept.contains(key); });
        });
    }
    gNeonUnusedBefore = gNeonLookups;
    timer->start(gNeonReleaseMs);
}

void NeonGlyphPainter::setReleaseMsForTests(int ms) { gNeonReleaseMs = ms; }

// The path stands for the glyph's name, since each name in the table has its own path. Whether
// pictures may be kept is left out: it decides how a frame is made, not what it shows.
bool NeonGlyphPainter::shouldRepaint(const NeonGlyphPainter& old) const {
    return path != old.path || color != old.color || brightness != old.brightness || reveal != old.reveal ||
           hover != old.hover || pulse != old.pulse || bloom != old.bloom || lowPower != old.lowPower;
}

void NeonGlyphPainter::paint(QPainter& p, const QRectF& box) const {
    if (!path || box.width() <= 0 || box.height() <= 0) return;
    const QTransform outer = p.worldTransform();
    // Kept pictures, under a plain scale as well: the glass, and a whole tube at a resting
    // hover level, also while it settles, at its brightness (every layer's strength goes with
    // it). A tube being drawn, its dim flicker and a hover easing are painted afresh.
    const bool simple = keep && outer.type() <= QTransform::TxScale && outer.m11() > 0 && outer.m11() == outer.m22();
    if (!simple) {
        paintLive(p, box);
        paintPulse(p, box);
        return;
    }
    const qreal dpr = neonPaintRatio(p);
    const qreal pixels = neonLitPixels(outer, dpr);
    const auto show = [&](const NeonLit& picture, qreal opacity) {
        if (picture.image.isNull() || opacity <= 0.002) return;
        p.save();
        p.setOpacity(p.opacity() * opacity);
        // Device pixels per picture pixel. At 1 the copy is exact and needs no smoothing; a scale
        // of 0.8 at a ratio of 2, over a picture kept at 2, gives 0.8 and is smoothed.
        const qreal shown = std::abs(outer.m11()) * dpr / picture.image.devicePixelRatio();
        if (std::abs(shown - 1) > 1e-6) p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box.topLeft() + picture.rect.topLeft(), picture.image);
        p.restore();
    };
    const qreal B = std::clamp(brightness, 0.0, 1.0), R = std::clamp(reveal, 0.0, 1.0);
    // The glass fades as the tube lights: half drawn at a brightness of 0.85 it has 0.16 · 0.575 =
    // 0.092, and at full light it is skipped.
    if (const qreal glass = 0.16 * (1 - B * R); glass > 0.002) show(neonLitPicture(*this, box.size(), pixels, true), glass);
    // Below 0.6 the layers' overlaps would show the difference; the flicker is painted afresh.
    if (R >= 1 && (hover == 0 || hover == 1) && B >= 0.6) show(neonLitPicture(*this, box.size(), pixels, false), B);
    else if (R > 0 && B > 0) paintLive(p, box, false);
    paintPulse(p, box);
}

// Layers go from back to front: reflection, glows, glass, core, highlights, and a spark at the tip
// while the tube is being drawn. The pulse is not among them, which lets neonLitPicture call this
// for a picture that is kept.
void NeonGlyphPainter::paintLive(QPainter& p, const QRectF& box, bool glass) const {
    const qreal k = neonGlyphScale(box.size());
    if (k <= 0) return;
    const qreal a = neonBaseWidth(k);
    const qreal B = brightness, R = reveal, h = hover;
    const QColor c = color;
    const PathMeasure& measure = neonGlyphMeasure(path);
    const QPainterPath lit = R >= 1 ? *path : measure.stretch(0, R);
    const qreal ox = box.x() + (box.width() - kUnits * k) / 2;
    const qreal oy = box.y() + (box.height() - kUnits * k) / 2;
    const QTransform world = QTransform::fromScale(k, k) * QTransform::fromTranslate(ox, oy) * p.worldTransform();
    const qreal dpr = neonPaintRatio(p);
    const bool showBloom = bloom && !lowPower;
    const qreal G = (1 + 0.35 * h) * B;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto strokeWith = [&](const QPainterPath& shape, qreal width, const QBrush& brush) {
        QPen pen = stroke(width);
        pen.setBrush(brush);
        p.strokePath(shape, pen);
    };

    // The blurred part: the reflection and the two glows.
    const bool glowDrawn = G > 0 && R > 0;
    if (!lowPower && (glowDrawn || (showBloom && R > 0))) {
        if (showBloom && R > 0) {
            const QTransform mirrored = QTransform(1, 0, 0, -1, 0, 2 * kMirrorY) * world;
            // On screen the fade runs from the box's bottom edge down over 35 % of its height;
            // in the mirrored units that is from the mirrored bottom edge upward.
            const qreal bottom = (box.bottom() - oy) / k, fade = 0.35 * box.height() / k;
            // In a 30 px box a unit is 1 px and the bottom edge lies at unit 27, so the fade runs
            // from 22.5 up to 12. What the sign has above 12 leaves no reflection.
            QLinearGradient g(0, 2 * kMirrorY - bottom, 0, 2 * kMirrorY - bottom - fade);
            g.setColorAt(0, withOpacity(c, 0.3 * B));
            g.setColorAt(1, withOpacity(c, 0));
            QPen pen = stroke(1.2 * a);
            pen.setBrush(g);
            drawNeonPiece(p, neonBlurredStroke(mirrored, dpr, lit, pen, 0.8));
        }
        if (glowDrawn) {
            QPen wide = stroke(3.6 * a);
            wide.setColor(withOpacity(c, unitClamp(0.26 * G)));
            drawNeonPiece(p, neonBlurredStroke(world, dpr, lit, wide, 3.2 + 1.4 * h));
            QPen mid = stroke(1.7 * a);
            mid.setColor(withOpacity(c, unitClamp(0.42 * G)));
            drawNeonPiece(p, neonBlurredStroke(world, dpr, lit, mid, 1.0));
        }
    }

    p.setWorldTransform(world);
    // Glass: the unlit tube stays faintly visible; a fully lit one hides it.
    if (const qreal strength = 0.16 * (1 - B * R); glass && strength > 0.002)
        strokeWith(*path, a, withOpacity(towardWhite(c, 0.6), strength));

    if (glowDrawn) {
        // Two wider, fainter strokes stand in for the blurred glows, so low power needs no
        // offscreen image.
        if (lowPower) {
            strokeWith(lit, 3.2 * a, withOpacity(c, unitClamp(0.1 * G)));
            strokeWith(lit, 1.9 * a, withOpacity(c, unitClamp(0.22 * G)));
        }
        QLinearGradient core(2, 0, 22, 0);
        core.setColorAt(0, withOpacity(towardWhite(c, 0.72), unitClamp(B)));
        core.setColorAt(1, withOpacity(c, unitClamp(B)));
        strokeWith(lit, a, core);
        strokeWith(lit, 0.38 * a, withOpacity(Qt::white, unitClamp(0.55 * G)));
        p.save();
        // Shifts the thin white line up and to the left within the tube, so that it reads as light
        // falling on round glass.
        p.translate(-0.28 * a, -0.28 * a);
        strokeWith(lit, 0.22 * a, withOpacity(Qt::white, unitClamp(0.38 * B)));
        p.restore();
        if (R < 1) {
            if (const auto tip = measure.pointAt(R)) {
                // The blurred disc as a radial fall-off reaching its blur's 2.5 sigma.
                const qreal r = 2.2 * a, reach = r + 2.5 * 2.2;
                QRadialGradient spark(*tip, reach);
                spark.setColorAt(0, withOpacity(c, 0.55));
                spark.setColorAt(r / reach, withOpacity(c, 0.3));
                spark.setColorAt(1, withOpacity(c, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(spark);
                p.drawEllipse(*tip, reach, reach);
                p.setBrush(Qt::white);
                p.drawEllipse(*tip, 0.7 * a, 0.7 * a);
            }
        }
    }
    p.restore();
}

void NeonGlyphPainter::paintPulse(QPainter& p, const QRectF& box) const {
    // A negative value means that no pulse is running. One is also held back while the tube is at
    // half brightness or less.
    if (pulse < 0 || brightness <= 0.5) return;
    const qreal k = neonGlyphScale(box.size());
    if (k <= 0) return;
    const qreal a = neonBaseWidth(k);
    // The slug trails 0.14 of the length behind its head. At 0.05 it covers 0 to 0.05, so it grows
    // out of the path's start instead of appearing at full length.
    const QPainterPath slug = neonGlyphMeasure(path).stretch(std::max(pulse - 0.14, 0.0), pulse);
    if (slug.isEmpty()) return;
    const qreal ox = box.x() + (box.width() - kUnits * k) / 2;
    const qreal oy = box.y() + (box.height() - kUnits * k) / 2;
    const QTransform world = QTransform::fromScale(k, k) * QTransform::fromTranslate(ox, oy) * p.worldTransform();
    const qreal dpr = neonPaintRatio(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!lowPower) {
        QPen glow = stroke(3 * a);
        glow.setColor(withOpacity(color, 0.55));
        drawNeonPiece(p, neonBlurredStroke(world, dpr, slug, glow, 1.8));
    }
    p.setWorldTransform(world);
    QPen slugPen = stroke(lowPower ? 3 * a : 0.9 * a);
    if (lowPower) {
        slugPen.setColor(withOpacity(color, 0.3));
        p.strokePath(slug, slugPen);
        slugPen.setWidthF(0.9 * a);
    }
    slugPen.setColor(withOpacity(Qt::white, 0.95));
    p.strokePath(slug, slugPen);
    p.restore();
}

// ---- the view ----

NeonGlyph::NeonGlyph(QString glyph, QColor color, qreal size, QWidget* parent)
    : QWidget(parent), _glyph(std::move(glyph)), _path(neonGlyphPath(_glyph)), _color(color), _size(size),
      _on(new PacedAnimation(1250, this)), _pulse(new PacedAnimation(700, this)), _hover(new PacedAnimation(180, this)),
      _paintedSize(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The clocks and the governor's level share one slot, which reads the whole state afresh, so
    // the order in which they arrive does not matter.
    for (PacedAnimation* anim : {_on, _pulse, _hover}) connect(anim, &PacedAnimation::tick, this, &NeonGlyph::follow);
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, &NeonGlyph::follow);
    refit();
}

NeonGlyph::~NeonGlyph() {
    _on->stop();
    _pulse->stop();
    _hover->stop();
    // The pictures outlive the sign for a while, so one shown again soon finds them made. Without
    // an application the timer would have no owner, hence the check.
    if (QCoreApplication::instance()) NeonGlyphPainter::dropUnusedGlowsLater();
}

void NeonGlyph::setGlyph(const QString& glyph) {
    if (glyph == _glyph) return;
    _glyph = glyph;
    _path = neonGlyphPath(glyph);
    refresh();
}

void NeonGlyph::setColor(QColor color) {
    _color = color;
    refresh();
}

void NeonGlyph::setSignSize(qreal size) {
    _size = size;
    refit();
}

void NeonGlyph::setBloom(bool bloom) {
    _bloom = bloom;
    refit();
}

void NeonGlyph::setOverhang(bool on) {
    _overhang = on;
    refit();
}

// The fixed size follows from the sign's size, bloom and overhang, so a setter of one of these
// must end here and not in refresh alone.
void NeonGlyph::refit() {
    setFixedSize(sizeHint());
    refresh();
}

// Room for the glow outside the sign, deeper below for the reflection. A size of 40 gives 12 at
// the sides and top and, with bloom, 15 below, so the widget is 64 by 67.
QMargins NeonGlyph::overhangMargins() const {
    if (!_overhang) return {};
    const int side = int(std::ceil(0.3 * _size));
    const int below = _bloom ? std::max(side, int(std::ceil(0.36 * _size))) : side;
    return {side, side, side, below};
}

QRectF NeonGlyph::signBox() const {
    const QMargins m = overhangMargins();
    return {qreal(m.left()), qreal(m.top()), _size, _size};
}

QSize NeonGlyph::sizeHint() const {
    const QMargins m = overhangMargins();
    const int side = int(std::ceil(_size));
    return {side + m.left() + m.right(), side + m.top() + m.bottom()};
}

void NeonGlyph::setHot(bool hot) {
    if (hot == _hot) return;
    // Read before the target changes: a hover that turns back at 0.6 eases from 0.6 instead of
    // jumping to an end.
    const qreal from = hoverLevel();
    _hot = hot;
    _hoverFrom = from;
    _hoverTo = hot ? 1 : 0;
    if (motionReducedAt(this)) {
        _hover->stop();
        _hoverFrom = _hoverTo;
    } else {
        _hover->forward(0);
    }
    // A pulse runs only over a lit tube.
    if (hot && _lit && !_on->isRunning()) _pulse->forward(0);
    refresh();
}

qreal NeonGlyph::hoverLevel() const {
    if (!_hover->isRunning()) return _hoverTo;
    return _hoverFrom + (_hoverTo - _hoverFrom) * neonEaseOut().valueForProgress(_hover->value());
}

void NeonGlyph::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The switch-on belongs to the first show; hiding the sign and showing it again does not
    // replay it.
    if (_started) return;
    _started = true;
    switchOn();
}

void NeonGlyph::switchOn() {
    if (!_animate || motionReducedAt(this)) {
        _lit = true;
        refresh();
        return;
    }
    _waiting = true;
    // The stagger keeps its proportion to the clock's length: index 2 waits 110 ms at 1250 ms and
    // 220 ms at 2500 ms.
    const int delay = int(std::lround(neonSwitchOnDelayMs(_index) * (_on->durationMs() / 1250.0)));
    const auto begin = [this] {
        _waiting = false;
        _lit = true;
        _on->forward(0);
        refresh();
    };
    // The sign is the timer's context object, so one destroyed while it waits is not called.
    if (delay <= 0) begin();
    else QTimer::singleShot(delay, this, begin);
}

qreal NeonGlyph::switchOnValue() const {
    // Zero before the first show and during the wait leaves the reveal at 0, so only the glass is
    // painted. A clock that has stopped counts as finished.
    if (_waiting || (!_lit && _animate && !_started)) return 0;
    return _on->isRunning() ? _on->value() : 1.0;
}

bool NeonGlyph::isSwitchingOn() const { return _waiting || _on->isRunning(); }
bool NeonGlyph::isPulsing() const { return _pulse->isRunning(); }

NeonGlyphPainter NeonGlyph::painter() const {
    NeonGlyphPainter out;
    out.glyph = _glyph;
    out.path = _path;
    out.color = AppTheme::current().shown(_color);
    const qreal v = switchOnValue();
    out.brightness = neonBrightness(v, _index);
    out.reveal = neonReveal(v);
    out.hover = hoverLevel();
    out.pulse = _pulse->isRunning() ? neonEaseInOut().valueForProgress(_pulse->value()) : -1;
    out.lowPower = ShellPerf::level() > 0;
    out.bloom = _bloom && !out.lowPower;
    return out;
}

// A frame whose values are those of the last paint (a flicker step that holds its brightness,
// a level change that keeps the form) repaints nothing.
void NeonGlyph::follow() {
    if (!painter().shouldRepaint(_last)) return;
    // paintEvent returns early for a host-drawn sign and would not record the frame, so it is
    // noted here; otherwise later ticks would be compared with an old one.
    if (_hostDrawn) _last = painter();
    refresh();
}

void NeonGlyph::refresh() {
    if (_hostDrawn) Q_EMIT frameChanged();
    else update();
}

void NeonGlyph::setHostDrawn(bool on) {
    if (on == _hostDrawn) return;
    _hostDrawn = on;
    // Starts the comparison from the present state. The repaint then removes the widget's own
    // drawing, or brings it back.
    _last = painter();
    update();
}

void NeonGlyph::paintEvent(QPaintEvent*) {
    if (!_path || _hostDrawn) return;
    QPainter p(this);
    _last = painter();
    // While the size changes from paint to paint the sign is painted live, as each size would add
    // a picture to the capped hash and push out others. The second paint at the same size may use
    // kept ones again.
    _last.keep = _size == _paintedSize;
    _paintedSize = _size;
    _last.paint(p, signBox());
}

}  // namespace quandrel
