#pragma once
// The looks of the conversation: views shown inline in the chat stand on the conversation's dark
// panel in every look (deskTone), shaped like the kit's styles in metrics.h.
#include <QRgb>

#include "theme/desk_chat_tones.h"
#include "theme/metrics.h"

namespace quandrel {

// A view shown inline in an answer (the account's market view).
struct InlineViewStyle {
    QRgb title = deskTone::text;
    qreal titleSize = textSize::regular;
    int titleWeight = 600;
};

namespace style {
inline constexpr InlineViewStyle inlineView{};
}  // namespace style

}  // namespace quandrel
