#pragma once
// The layout the settings rows with a switch share: a title, a wrapped subtitle under it, and
// the switch track centred at the right.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace quandrel {

struct SwitchRowLook {
    int padV = 12;  // above the title and below the subtitle
    QFont titleFont;
    QFont subtitleFont;
};

[[nodiscard]] int switchRowHeight(int width, const SwitchRowLook& look, const QString& subtitle);
[[nodiscard]] QRectF switchRowTrack(QSize size);
// The title and the subtitle in the theme's text colours; the caller paints the rest.
void paintSwitchRowTexts(QPainter& p, QSize size, const SwitchRowLook& look, const QString& title,
                         const QString& subtitle);

}  // namespace quandrel
