#include "theme/app_theme.h"

#include "theme/kit_style.h"

#include <QPainter>

#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "theme/outdoor_mode.h"

namespace quandrel {
namespace {
QColor argb(QRgb v) { return QColor::fromRgba(v); }

constexpr QRgb kLightPage = 0xFFEDF1F5;  // the light look's scaffold, its darkest text background

TextStyle textStyle(qreal size, int weight, qreal spacing, QColor color) {
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.color = color;
    return s;
}

// Shared base of both brightnesses: the roles the look pins, the rest as a tonal scheme
// around the cyan seed would give them.
AppTheme makeTheme(bool dark) {
    AppTheme t;
    t.isDark = dark;
    t.primary = argb(tone::cyan);
    t.secondary = argb(tone::yellow);
    // The light look's red is the shared tone darkened until error text reads on its pages.
    t.error = dark ? argb(tone::red) : argb(0xFFB8173B);
    t.surface = argb(dark ? 0xFF0C121C : 0xFFF4F6F8);
    t.surfaceContainerHighest = argb(dark ? 0xFF141C2A : 0xFFE7ECF1);
    t.outlineVariant = argb(dark ? 0xFF1D2838 : 0xFFD3DBE3);
    t.onSurface = argb(dark ? 0xFFE8F0FA : 0xFF17202A);
    t.onSurfaceVariant = argb(dark ? 0xFFA3B0C2 : 0xFF5A6874);
    t.outline = argb(dark ? 0xFFA0ACB8 : 0xFF6F7982);
    t.scaffold = argb(dark ? 0xFF04060A : kLightPage);
    t.card = argb(dark ? 0xFF0C121C : 0xFFFFFFFF);
    t.inputFill = argb(dark ? 0x14FFFFFF : 0xFFFFFFFF);
    t.chipFill = argb(dark ? 0x14FFFFFF : 0xFFFFFFFF);
    t.dialog = argb(dark ? 0xFF0C121C : 0xFFFFFFFF);
    t.snackBar = argb(dark ? 0xFF141C2A : 0xFF23303B);
    t.popupMenu = argb(0xFF0E1626);
    t.tooltip = argb(0xF20E1626);
    t.navigationBar = argb(dark ? 0xE6080D18 : 0xFFE3E9EF);
    t.appBar = argb(dark ? 0xB305070B : 0x00000000);
    t.background = t.scaffold;
    t.text = t.onSurface;
    t.mutedText = t.onSurfaceVariant;
    t.accent = t.primary;
    // The ring of a focused control: the accent where it stands out, a deep teal on the light look.
    t.focusRing = dark ? t.primary : argb(0xFF08737A);

    const QColor on = t.onSurface;
    t.titleLarge = textStyle(22, 700, 0, on);
    t.titleMedium = textStyle(16, 700, 0, on);
    t.titleSmall = textStyle(13.5, 700, 0.1, on);
    t.bodyLarge = textStyle(16, 400, 0.5, on);
    t.bodyMedium = textStyle(14, 400, 0.25, on);
    t.bodySmall = textStyle(12, 400, 0.4, t.onSurfaceVariant);
    t.labelLarge = textStyle(14, 700, 0.1, on);
    t.labelMedium = textStyle(12, 600, 0.1, on);
    t.labelSmall = textStyle(11, 500, 0.5, on);
    return t;
}

const AppTheme* gCurrent = nullptr;

double channel(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QColor c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor outdoorColor(QColor c) {
    // Read at paint time from the one place the setting is held.
    return holder<OutdoorMode>().isOn() ? OutdoorMode::apply(c) : c;
}

// Light tones read poorly on the light look's pages: walk the lightness down until the colour
// holds body-text contrast against the page background (and so against its whiter panels), as
// seen through the outdoor look when it is on, keeping hue and opacity.
// What the light look showed, back to the tone it came from.
QHash<QRgb, QRgb>& lightSources() {
    static QHash<QRgb, QRgb> sources;
    return sources;
}

// c's hue and saturation walked down in lightness until `reads` holds (c when it already does),
// keeping c's opacity; c when no lightness reads.
template <class Reads>
QColor darkenedUntil(QColor c, Reads reads) {
    QColor o = c;
    o.setAlpha(255);
    if (reads(o)) return c;
    QColor result = c;
    float h, s, l, a;
    o.getHslF(&h, &s, &l, &a);
    for (float light = l; light >= 0.05f; light -= 0.01f) {
        QColor t = QColor::fromHslF(h, s, light);
        if (reads(t)) {
            result = t;
            break;
        }
    }
    result.setAlpha(c.alpha());
    return result;
}

QColor darkenForLight(QColor c, bool outdoor) {
    static QHash<QPair<QRgb, bool>, QRgb> cache;
    const auto key = qMakePair(c.rgba(), outdoor);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return QColor::fromRgba(*it);
    const auto seen = [outdoor](QColor x) { return outdoor ? OutdoorMode::apply(x) : x; };
    const QColor page = seen(QColor::fromRgba(kLightPage));
    const QColor result =
        darkenedUntil(c, [&](const QColor& x) { return AppColors::contrast(seen(x), page) >= kBodyContrast; });
    cache.insert(key, result.rgba());
    if (!outdoor && result.rgba() != c.rgba()) lightSources().insert(result.rgba(), c.rgba());
    return result;
}
}  // namespace

QFont TextStyle::font() const {
    QFont f = AppTheme::textFont(size, weight);
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

const AppTheme& AppTheme::light() {
    static const AppTheme t = makeTheme(false);
    return t;
}

const AppTheme& AppTheme::dark() {
    static const AppTheme t = makeTheme(true);
    return t;
}

const AppTheme& AppTheme::forMode(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return light();
    case ThemeMode::dark: return dark();
    case ThemeMode::system: break;
    }
    // Qt 6.4 has no colour-scheme hint: the platform palette's window lightness tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() > 128 ? light() : dark();
}

const AppTheme& AppTheme::current() { return gCurrent ? *gCurrent : dark(); }

void AppTheme::setCurrent(const AppTheme& theme) { gCurrent = &theme; }

QColor AppTheme::shown(QColor c) const {
    if (!isDark) c = darkenForLight(c, holder<OutdoorMode>().isOn());
    return outdoorColor(c);
}

QColor AppTheme::role(QColor c) const { return outdoorColor(c); }

QColor AppTheme::readOn(QColor ink, QColor ground) const {
    if (isDark) return ink;
    ground.setAlpha(255);
    return darkenedUntil(ink, [&](QColor x) {
        x.setAlpha(ink.alpha());
        return AppColors::contrast(over(x, ground), ground) >= kBodyContrast;
    });
}

QColor AppTheme::toneOf(QColor c) const {
    if (isDark) return c;
    const auto it = lightSources().constFind(c.rgba());
    return it == lightSources().constEnd() ? c : QColor::fromRgba(*it);
}

QPalette AppTheme::palette() const {
    QPalette p;
    const QColor bg = role(scaffold), surf = role(isDark ? surface : card), tx = role(onSurface),
                 muted = role(onSurfaceVariant), acc = role(primary);
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::WindowText, tx);
    p.setColor(QPalette::Base, surf);
    p.setColor(QPalette::AlternateBase, role(surfaceContainerHighest));
    p.setColor(QPalette::Text, tx);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Button, role(surfaceContainerHighest));
    p.setColor(QPalette::ButtonText, tx);
    p.setColor(QPalette::Highlight, acc);
    p.setColor(QPalette::HighlightedText, role(argb(tone::ink)));
    p.setColor(QPalette::Link, isDark ? acc : shown(primary));
    p.setColor(QPalette::ToolTipBase, role(tooltip));
    p.setColor(QPalette::ToolTipText, role(argb(tone::lightText)));
    p.setColor(QPalette::Mid, role(outlineVariant));
    p.setColor(QPalette::Dark, role(outline));
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    return p;
}

void AppTheme::applyTo(QWidget* root) const {
    KitStyle::install();
    setCurrent(*this);
    root->setPalette(palette());
    root->setAutoFillBackground(true);
    root->setFont(bodyMedium.font());
    root->update();
    // Sheets may lie over the window, outside the root.
    ModalSheet::lookChanged();
    KitStyle::lookChanged();
}

void setFontPixelSize(QFont& font, qreal px) {
    // Pixel sizes keep measuring and painting alike on every device whatever its logical DPI
    // (point sizes follow the DPI of the device painted on); halves round up.
    font.setPixelSize(std::max(1, int(std::floor(px + 0.5))));
}

QFont AppTheme::textFont(qreal pixelSize, int weight) {
    QFont f(QStringLiteral("Inter"));
    f.setStyleStrategy(QFont::PreferAntialias);
    // Vertical hinting only: measured and painted advances then agree, so texts sized by
    // their metrics never wrap or clip when painted.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    setFontPixelSize(f, pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    // Set explicitly so a painter never inherits the spacing of the widget's own font.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setWordSpacing(0);
    return f;
}

namespace {
// JetBrains Mono has no U+202F, which groups the digits of money texts: the shipped Inter
// draws it, not whatever system font the platform's fallback would pick.
QStringList monoFamilies() { return {QStringLiteral("JetBrains Mono"), QStringLiteral("Inter")}; }
}  // namespace

QFont AppTheme::figureFont(qreal pixelSize, int weight) {
    QFont f;
    f.setFamilies(monoFamilies());
    f.setHintingPreference(QFont::PreferVerticalHinting);
    setFontPixelSize(f, pixelSize);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setWeight(static_cast<QFont::Weight>(snapMonoWeight(weight)));
    return f;
}

int snapMonoWeight(int weight) {
    if (weight <= 0) return 400;
    if (weight < 600) return 400;
    if (weight < 800) return 700;
    return 800;
}

QFont monoStyle(const QFont& font) {
    QFont f = font;
    f.setFamilies(monoFamilies());
    f.setWeight(static_cast<QFont::Weight>(snapMonoWeight(font.weight())));
    f.setItalic(false);
    return f;
}

qreal ClippedCornerBorder::radiusFor(const QRectF& r) const {
    return std::clamp(cut * 1.5, 0.0, std::min(r.width(), r.height()) / 2);
}

QPainterPath ClippedCornerBorder::path(const QRectF& r) const {
    QPainterPath p;
    const qreal radius = radiusFor(r);
    if (radius <= 0) p.addRect(r);
    else p.addRoundedRect(r, radius, radius);
    return p;
}

ClippedCornerBorder ClippedCornerBorder::scaled(qreal t) const {
    return {cut * t, sideWidth * t, sideColor};
}

ClippedCornerBorder ClippedCornerBorder::withSide(qreal width, QColor color) const {
    return {cut, width, color};
}

double AppColors::contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {
QHash<QPair<QRgb, int>, QRgb>& inkCache() {
    static QHash<QPair<QRgb, int>, QRgb> c;
    return c;
}

QColor lift(QColor c, double fill) {
    QColor o = c;
    o.setAlpha(255);
    QColor background = argb(tone::panel);
    if (fill > 0 || std::isnan(fill)) background = over(withOpacity(o, std::isnan(fill) ? 0 : fill), background);
    if (AppColors::contrast(o, background) >= 4.8) return c;
    float h, s, l, a;
    o.getHslF(&h, &s, &l, &a);
    QColor step;
    // Whole steps of 0.005 from the colour's own lightness, counted so no float drift adds up.
    for (int i = 0;; ++i) {
        const double light = double(l) + 0.005 * i;
        if (light > 0.97 + 1e-9) break;
        step = QColor::fromHslF(h, s, float(light));
        if (AppColors::contrast(step, background) >= 4.8) {
            step.setAlpha(c.alpha());
            return step;
        }
    }
    step = QColor::fromHslF(h, s, 0.97f);
    step.setAlpha(c.alpha());
    return step;
}
}  // namespace

QColor AppColors::ink(QColor c, double fill) {
    const auto key = qMakePair(c.rgba(), int(std::lround(std::isnan(fill) ? 0 : fill * 1000)));
    auto& cache = inkCache();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return QColor::fromRgba(*it);
    const QColor out = lift(c, fill);
    cache.insert(key, out.rgba());
    return out;
}

int AppColors::inkCacheSize() { return int(inkCache().size()); }

bool isTouchScreen(const QWidget* view) {
    if (!view) return false;
    const QWidget* w = view->window();
    return w && w->width() < 600;
}

qreal csTouchSize(const QWidget* view, qreal size) {
    return isTouchScreen(view) && size < 44 ? 44 : size;
}

QColor withOpacity(QColor c, qreal opacity) {
    c.setAlphaF(float(std::clamp(c.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

QColor withAlpha(QColor c, qreal a) {
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

QColor mixColour(QColor a, QColor b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor towardWhite(QColor c, qreal t) {
    QColor white = Qt::white;
    white.setAlphaF(c.alphaF());
    return mixColour(c, white, t);
}

QColor over(QColor top, QColor bottom) {
    const double ta = top.alphaF(), ba = bottom.alphaF();
    const double oa = ta + ba * (1 - ta);
    if (oa <= 0) return QColor(0, 0, 0, 0);
    auto mix = [&](double t, double b) { return (t * ta + b * ba * (1 - ta)) / oa; };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), float(oa));
}

void paintSwitch(QPainter& p, const QRectF& track, bool on, QColor accent, const AppTheme& t) {
    const qreal h = track.height();
    p.setPen(on ? Qt::NoPen : QPen(t.role(t.outline), 1.5));
    p.setBrush(on ? withOpacity(accent, 0.35) : t.role(t.surfaceContainerHighest));
    p.drawRoundedRect(track.adjusted(1, 1, -1, -1), h / 2 - 1, h / 2 - 1);
    p.setPen(Qt::NoPen);
    const qreal d = on ? h - 6 : h - 10;
    const QPointF c(on ? track.right() - h / 2.0 : track.left() + h / 2.0, track.center().y());
    p.setBrush(on ? accent : t.role(t.outline));
    p.drawEllipse(c, d / 2, d / 2);
}

}  // namespace quandrel
