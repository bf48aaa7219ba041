/*
 * Measures and paints a settings row from one set of constants, so that the height found for a
 * width, the painted texts and the track's rectangle agree.
 */
#include "theme/switch_row.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"

namespace quandrel {
namespace {
constexpr int kRowPadH = 16, kTrackW = 44, kTrackH = 24, kTrackGap = 16;
// A row 360 wide leaves 360 - 32 - 44 - 16 = 268 for text. Below 172 the floor of 80 holds, so
// wrapping still has a width to work with.
int switchRowTextWidth(int w) { return std::max(80, w - 2 * kRowPadH - kTrackW - kTrackGap); }
}  // namespace

int switchRowHeight(int width, const SwitchRowLook& look, const QString& subtitle) {
    const QFontMetricsF title(look.titleFont);
    const QFontMetricsF sub(look.subtitleFont);
    // The 10000 is only headroom: the wrapped text sets the height. Painting has to wrap at this
    // same width or the subtitle would outgrow its row.
    const QRectF r = sub.boundingRect(QRectF(0, 0, switchRowTextWidth(width), 10000), Qt::TextWordWrap, subtitle);
    return int(std::ceil(look.padV * 2 + title.height() + 2 + r.height()));
}

QRectF switchRowTrack(QSize size) {
    return QRectF(size.width() - kRowPadH - kTrackW, (size.height() - kTrackH) / 2.0, kTrackW, kTrackH);
}

void paintSwitchRowTexts(QPainter& p, QSize size, const SwitchRowLook& look, const QString& title,
                         const QString& subtitle) {
    const auto& t = AppTheme::current();
    const qreal titleH = QFontMetricsF(look.titleFont).height();
    const int textW = switchRowTextWidth(size.width());
    p.setFont(look.titleFont);
    p.setPen(t.role(t.onSurface));
    p.drawText(QRectF(kRowPadH, look.padV, textW, titleH), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(look.subtitleFont);
    p.setPen(t.role(t.onSurfaceVariant));
    p.drawText(QRectF(kRowPadH, look.padV + titleH + 2, textW, size.height()), Qt::TextWordWrap | Qt::AlignLeft,
               subtitle);
}

}  // namespace quandrel
