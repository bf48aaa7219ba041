#pragma once
// The inline setup field and the setup briefing row of the conversation.
#include <QRgb>

#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "theme/metrics.h"

namespace quandrel {

struct SetupFieldStyle {
    QRgb caption = deskTone::muted;
    qreal captionSize = textSize::small;
    int captionWeight = 600;
    QRgb text = deskTone::text;
    qreal textSize = textSize::body;
    QRgb help = deskTone::muted;
    qreal helpSize = textSize::small;
    QRgb error = tone::red;
    QRgb done = tone::green;
    QRgb note = tone::yellow;
    QRgb accent = tone::cyan;
    QRgb briefing = tone::yellow;  // the briefing row's tint and dot
    qreal briefingTint = 0.10;     // the tint's opacity behind the row
    qreal briefingRadius = 10;
    int briefingPadding = 8;
    qreal iconSize = 16;
    qreal spinnerSize = 14;
    int spacing = 6;
    int rowSpacing = 4;
};

namespace style {
inline constexpr SetupFieldStyle setupField{};
}  // namespace style

}  // namespace quandrel
