/*
 * Turns sizes, rectangles and counts into layout values and into the fleet's colour and words,
 * keeping no state of its own. The three fleet functions test for no accounts first, so zero of
 * zero is not read as a stopped fleet.
 */
#include "shell/desktop/desk/desk_layout.h"

#include <algorithm>

#include "l10n/desk_texts.h"
#include "shell/desktop/desk/launcher_geometry.h"

namespace quandrel::desk {

QList<bool> coveredFlags(const QList<std::optional<QRectF>>& stacked) {
    QList<bool> flags(stacked.size(), false);
    for (qsizetype i = 0; i < stacked.size(); ++i) {
        const auto& lower = stacked[i];
        if (!lower || lower->width() <= 0 || lower->height() <= 0) continue;
        const qreal own = lower->width() * lower->height();
        // Each upper window is weighed alone, not their sum: two that hide 8% each leave the flag
        // off. For a 100 by 100 window the limit is 1000, so a cut of 10 by 100 does not count and
        // one of 11 by 100 does.
        for (qsizetype j = i + 1; j < stacked.size(); ++j) {
            const auto& upper = stacked[j];
            if (!upper) continue;
            const QRectF cut = lower->intersected(*upper);
            if (cut.width() <= 0 || cut.height() <= 0) continue;
            if (cut.width() * cut.height() > own / 10) {
                flags[i] = true;
                break;
            }
        }
    }
    return flags;
}

QRgb fleetColor(int accounts, int running) {
    if (accounts <= 0) return kCyan;
    if (running <= 0) return kRed;
    if (running >= accounts) return kGreen;
    return kYellow;
}

QString fleetWords(int accounts, int running) {
    if (accounts <= 0) return tx(desk_texts::fleetNone);
    if (running <= 0) return tx(desk_texts::fleetStopped);
    if (running >= accounts) return tx(desk_texts::fleetAllBefore) + QString::number(accounts) + tx(desk_texts::fleetAllAfter);
    return tx(desk_texts::fleetSomeBefore) + QString::number(running) + tx(desk_texts::fleetSomeOf) +
           QString::number(accounts);
}

std::optional<QString> fleetCount(int accounts, int running) {
    if (accounts < 1) return std::nullopt;
    return QString::number(running) + QLatin1Char('/') + QString::number(accounts);
}

DeskOrb deskOrb(QSizeF area) {
    const LauncherGeometry g = LauncherGeometry::of(area);
    return {g.center.x(), g.center.y(), g.orbSize};
}

OracleGeometry oracleGeometry(QSizeF area, bool chatOnly) {
    const qreal w = area.width();
    const qreal h = area.height();
    OracleGeometry g;
    if (w >= 600 && chatOnly) {
        g.orb = std::clamp(0.11 * h, 64.0, 110.0);
    } else if (w < 600) {
        g.orb = 40;
    } else {
        g.orb = std::clamp(0.2 * h, 84.0, 170.0);
    }
    // For 800 by 600 outside chat-only the orb is 120, its left 340 and the slot's top 10 + 120 +
    // 24 = 154. Under 600 wide the slot starts at 6, level with the orb instead of below it.
    g.orbLeft = w >= 600 ? w / 2 - g.orb / 2 : 10;
    g.top = w < 600 ? 6 : g.orbTop + g.orb + 24;
    return g;
}

}  // namespace quandrel::desk
