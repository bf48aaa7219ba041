#pragma once
// The desk's sizes and the fleet's colour and words: pure values the composition, the taskbar
// and the launcher read, kept apart so their edges can be tested without a widget.
#include <QList>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <optional>

#include "theme/app_theme.h"

namespace quandrel::desk {

// The desk's state colours.
inline constexpr QRgb kGreen = tone::green;
inline constexpr QRgb kYellow = tone::yellow;
inline constexpr QRgb kRed = tone::red;
inline constexpr QRgb kCyan = tone::cyan;
inline constexpr QRgb kViolet = tone::violet;

// Phone-like: narrow, or low and not wide.
[[nodiscard]] constexpr bool isCompact(qreal width, qreal height) {
    return width < 700 || (height < 520 && width < 1100);
}
[[nodiscard]] constexpr bool isWide(qreal width) { return width >= 1100; }

// A window is covered when one stacked above it hides more than a tenth of its own area.
// `stacked` runs bottom to top; none stands for a window that is not on screen. The result
// holds one flag per entry, in the same order.
[[nodiscard]] QList<bool> coveredFlags(const QList<std::optional<QRectF>>& stacked);

// n accounts of which r run their bot.
[[nodiscard]] QRgb fleetColor(int accounts, int running);
[[nodiscard]] QString fleetWords(int accounts, int running);
// "r/n", none without accounts.
[[nodiscard]] std::optional<QString> fleetCount(int accounts, int running);

// The dorudod's centre and side on the desk: the launcher's, so the orbits circle it.
struct DeskOrb {
    qreal cx = 0;
    qreal cy = 0;
    qreal size = 0;
};
[[nodiscard]] DeskOrb deskOrb(QSizeF area);

// The conversation's orb and slot for a desk area (chat-only mode widens the desk form).
struct OracleGeometry {
    qreal orb = 0;
    qreal orbLeft = 0;
    qreal orbTop = 10;
    qreal top = 0;  // of the conversation slot
};
[[nodiscard]] OracleGeometry oracleGeometry(QSizeF area, bool chatOnly);

}  // namespace quandrel::desk
