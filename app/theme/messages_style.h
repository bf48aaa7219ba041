#pragma once
// Sizes and fixed tones of the messages screen: avatars, rows, bubbles and the input rows.
#include <QRgb>
#include <QtGlobal>

#include "theme/metrics.h"

namespace quandrel {

struct MessagesStyle {
    // The avatar disc and its online dot, which reaches a pixel past the disc.
    int avatar = 38;
    int onlineDot = 11;
    int onlineDotReach = 1;
    qreal avatarFill = 0.22;
    qreal avatarLetter = 16;
    QRgb creatorColour = 0xFFF2E35C;
    QRgb avatarColours[4] = {0xFF2EE6F0, 0xFF9D7BFF, 0xFF45E89A, 0xFFF2E35C};
    QRgb online = 0xFF45E89A;
    QRgb accent = 0xFF2EE6F0;
    QRgb red = 0xFFFF4F73;

    // The title bar's name button.
    int nameMostWidth = 220;

    // A row of the chats and people lists.
    QMargins row{space::l, space::sm, space::l, space::sm};
    int rowGap = space::m;
    int separatorIndent = 68;
    int listFoot = 88;  // room under the last row for the floating button
    qreal rowTime = textSize::tiny;
    qreal unreadSize = textSize::tiny;
    int unreadPad = space::xs;
    qreal subtitle = textSize::small;
    qreal countLine = textSize::small;
    qreal creatorBadge = textSize::mini;
    qreal creatorBadgeFill = 0.18;
    int chatIcon = 20;
    int floatingGap = space::l;
    int emptyIcon = 44;

    // Bubbles of the common chat and the thread.
    qreal bubbleRadius = 14;
    QMargins bubblePad{space::m, space::s, space::m, space::xs};
    qreal postShare = 0.72;
    qreal messageShare = 0.75;
    qreal ownPostFill = 0.18;
    qreal otherPostFill = 0.60;
    qreal authorName = textSize::small;
    qreal postTime = textSize::micro;
    int headerGap = space::s;
    int runGap = space::hair;
    int messageGap = space::s;
    QRgb ownInk = 0xFF04121A;
    qreal ownSkinOpacity = 0.78;
    qreal ownTimeOpacity = 0.72;
    qreal skinName = textSize::tiny;
    qreal warning = textSize::small;
    QRgb warningColour = 0xFFF2E35C;
    qreal pendingOpacity = 0.55;
    int pendingFadeMs = 160;
    int shownTextMost = 10000;  // characters of one text a bubble lays out

    // The input rows.
    QMargins inputRow{space::m, space::s, space::m, space::m};
    int communityLines = 5;
    int threadLines = 4;
    int communityMost = 2000;
    int sendButton = 44;
    qreal sendIcon = 20;
    int communitySpinner = 18;
    int threadSpinner = 16;
    qreal inputText = textSize::regular;

    // The rename dialog.
    int renameMost = 40;
    int renameWidth = 380;
};

namespace style {
inline const MessagesStyle messages{};
}  // namespace style

}  // namespace quandrel
