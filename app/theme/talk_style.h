#pragma once
// Sizes and tints of the conversation panels: the bubbles of a thread and the message lists.
#include <QMargins>
#include <QtGlobal>

#include "theme/answer_line_style.h"

namespace quandrel {

struct TalkStyle {
    qreal bubbleWidthShare = 0.84;  // of the thread's width
    qreal pendingOpacity = 0.55;    // a message the server has not confirmed yet
    qreal ownTint = 0.16;           // the accent over own messages
    qreal otherTint = 0.06;         // white over the other person's
    int bubbleGap = 6;
    int bubbleSpacing = 4;
    QMargins bubblePad{14, 12, 14, 14};
    ScaledSize text{14.5, 13.5};
    ScaledSize time{11.5, 11};
};

namespace style {
inline const TalkStyle talk{};
}  // namespace style

}  // namespace quandrel
