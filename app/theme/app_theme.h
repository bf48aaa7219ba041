#pragma once
// The app's looks. Every colour, size and font a view paints with comes from here.
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPalette>
#include <QString>

#include "models/theme_mode.h"

class QPainter;
class QWidget;

namespace quandrel {

// The fixed tones every view shares, by meaning.
namespace tone {
inline constexpr QRgb cyan = 0xFF2EE6F0;    // accent, neutral facts
inline constexpr QRgb violet = 0xFF9D7BFF;  // glows
inline constexpr QRgb yellow = 0xFFF2E35C;  // caution, second colour
inline constexpr QRgb red = 0xFFFF4F73;     // losses, errors
inline constexpr QRgb green = 0xFF45E89A;   // gains
inline constexpr QRgb grey = 0xFFC5D0DF;    // context
inline constexpr QRgb muted = 0xFFA3B0C2;   // secondary text
inline constexpr QRgb blue = 0xFF5B8CFF;
inline constexpr QRgb pink = 0xFFFF3DA8;
inline constexpr QRgb ink = 0xFF04060A;      // text on the accent
inline constexpr QRgb panel = 0xFF283450;    // what tinted text is made readable against
inline constexpr QRgb lightText = 0xFFE8F0FA;
}  // namespace tone

// The least contrast text keeps against its background: body and link text, and large text,
// icons and focus rings.
inline constexpr double kBodyContrast = 4.5;
inline constexpr double kLargeContrast = 3.0;

// A text style: the font and its colour role. Sizes are logical pixels.
struct TextStyle {
    qreal size = 14;
    int weight = 400;
    qreal letterSpacing = 0;
    QColor color;
    [[nodiscard]] QFont font() const;
    [[nodiscard]] TextStyle withSize(qreal s) const { auto c = *this; c.size = s; return c; }
    [[nodiscard]] TextStyle withWeight(int w) const { auto c = *this; c.weight = w; return c; }
    [[nodiscard]] TextStyle withColor(QColor col) const { auto c = *this; c.color = col; return c; }
};

class AppTheme final {
public:
    [[nodiscard]] static const AppTheme& light();
    [[nodiscard]] static const AppTheme& dark();
    // The theme for a mode; "system" follows the platform's colour scheme.
    [[nodiscard]] static const AppTheme& forMode(ThemeMode mode);
    // The theme last applied to the root view (dark until then).
    [[nodiscard]] static const AppTheme& current();
    static void setCurrent(const AppTheme& theme);

    bool isDark = true;
    // Scheme roles.
    QColor primary;
    QColor secondary;
    QColor surface;
    QColor surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor error;
    QColor scaffold;  // the screen background
    // Component fills.
    QColor card;
    QColor inputFill;
    QColor chipFill;
    QColor dialog;
    QColor snackBar;
    QColor popupMenu;
    QColor tooltip;
    QColor navigationBar;
    QColor appBar;
    // Kept names of the first theme (same colours as the roles above).
    QColor background;
    QColor text;
    QColor mutedText;
    QColor accent;
    // The ring around a focused control (at least 3:1 against the pages and panels).
    QColor focusRing;

    // Text styles.
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    // A fixed colour as this look shows it: on the light look a light tone is darkened until it
    // reads as body text on the page; with the outdoor look on, the contrast gain is applied on top.
    [[nodiscard]] QColor shown(QColor c) const;
    [[nodiscard]] QColor shown(QRgb argb) const { return shown(QColor::fromRgba(argb)); }
    // The fixed colour that `shown` turned into c (c itself when it was shown as it is).
    [[nodiscard]] QColor toneOf(QColor c) const;
    // A role colour of this theme passed through the outdoor look when it is on.
    [[nodiscard]] QColor role(QColor c) const;
    // Text ink (as shown) that reads on a ground darker than the page, such as a tinted panel:
    // the light look walks its lightness down until it holds body contrast there; the dark look
    // shows it as it is.
    [[nodiscard]] QColor readOn(QColor ink, QColor ground) const;

    [[nodiscard]] QPalette palette() const;
    // Applies the palette and base font to a widget tree (the root view) and makes this theme
    // the current one.
    void applyTo(QWidget* root) const;

    [[nodiscard]] static QFont textFont(qreal pixelSize, int weight = 400);
    [[nodiscard]] static QFont figureFont(qreal pixelSize, int weight = 400);
};

// The same style in JetBrains Mono, its weight snapped to the shipped 400, 700 or 800 and
// italics dropped.
[[nodiscard]] QFont monoStyle(const QFont& font);
[[nodiscard]] int snapMonoWeight(int weight);
// Sets a fractional logical pixel size (Qt fonts take whole pixels or points).
void setFontPixelSize(QFont& font, qreal px);

// The rounded-corner shape of panels and buttons: every corner rounded by clamp(cut × 1.5,
// 0, shortest side / 2). The side is kept for copies; the system's shapes have none.
struct ClippedCornerBorder {
    qreal cut = 0;
    qreal sideWidth = 0;
    QColor sideColor;
    [[nodiscard]] qreal radiusFor(const QRectF& r) const;
    [[nodiscard]] QPainterPath path(const QRectF& r) const;
    [[nodiscard]] ClippedCornerBorder scaled(qreal t) const;
    [[nodiscard]] ClippedCornerBorder withSide(qreal width, QColor color) const;
};

class AppColors final {
public:
    // A colour for text of that hue that reads on the panel colour 0xFF283450 (optionally
    // tinted by the colour itself at `fill`), cached for the whole run.
    [[nodiscard]] static QColor ink(QColor c, double fill = 0);
    [[nodiscard]] static double contrast(QColor a, QColor b);
    [[nodiscard]] static int inkCacheSize();
};

// Touch comfort: a window narrower than 600 logical pixels counts as a touch screen.
[[nodiscard]] bool isTouchScreen(const QWidget* view);
// The app runs on desktop systems only.
[[nodiscard]] constexpr bool isTouchPlatform() { return false; }
// 44 on a touch screen for sizes below 44; the size otherwise.
[[nodiscard]] qreal csTouchSize(const QWidget* view, qreal size);

// The on/off switch of settings rows: a rounded track (the accent at 35 % when on, outlined when
// off) and its thumb, in the look of the place it is painted in.
void paintSwitch(QPainter& p, const QRectF& track, bool on, QColor accent, const AppTheme& t);

// A colour at an opacity (0..1), multiplied into its own.
[[nodiscard]] QColor withOpacity(QColor c, qreal opacity);
// `top` laid over `bottom` (source-over).
[[nodiscard]] QColor over(QColor top, QColor bottom);
// The same colour with alpha `a` (0..1), whatever its own alpha was.
[[nodiscard]] QColor withAlpha(QColor c, qreal a);
// The colour t of the way from a to b, every channel and the alpha alike ("25 % of the way to the
// fleet colour").
[[nodiscard]] QColor mixColour(QColor a, QColor b, qreal t);
// t of the way toward white, keeping the alpha ("mixed 60 % toward white").
[[nodiscard]] QColor towardWhite(QColor c, qreal t);

}  // namespace quandrel
