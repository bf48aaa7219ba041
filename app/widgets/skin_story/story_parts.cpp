/*
 * Builds the small shared pieces of the skin views: number and count words, a themed label, a head
 * row and a sheet's frame. Colours come from the story style and the current theme. The functions
 * keep no state; widgets they make are handed a parent, and the caller places the returned label,
 * layout or scroll area.
 */
#include "widgets/skin_story/story_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/skin_story_style.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"

namespace quandrel {

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The last two digits decide, with 11 to 14 as exceptions. So 21 gives one, 11 gives many, 22
// gives few, 12 gives many and 0 gives many. A negative count uses the word of its absolute value.
QString ruCountWord(qint64 n, const char* one, const char* few, const char* many) {
    const qint64 a = n < 0 ? -n : n;
    const qint64 m10 = a % 10, m100 = a % 100;
    if (m10 == 1 && m100 != 11) return QString::fromUtf8(one);
    if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

QLabel* storyLabel(const QString& text, qreal size, int weight, QRgb colour, QWidget* parent, bool wrapTinted) {
    // The story's light and grey are the look's text roles; its tones are shown as the look of
    // the label's place shows them, and both follow a switch of look.
    const SkinStoryStyle& st = skinStoryStyle();
    const AppTheme& now = AppTheme::current();
    // Only an exact match with the style's light or muted value becomes a text role; another value
    // is passed on as a fixed colour.
    const QColor ink = colour == st.light   ? now.role(now.onSurface)
                       : colour == st.muted ? now.role(now.onSurfaceVariant)
                                            : QColor::fromRgba(colour);
    QLabel* l = plainLabel(text, TextStyle{size, weight}, ink, parent);
    if (wrapTinted) l->setWordWrap(true);
    return l;
}

QHBoxLayout* storySkinHead(const AppContext& context, const QString& marketName, int iconSize, QWidget* parent) {
    auto* head = new QHBoxLayout;
    head->addWidget(new ItemIcon(context, marketName, iconSize, parent));
    SkinNameOptions opts;
    opts.lineLimit = 3;
    head->addWidget(new CopyableSkinName(context, marketName, opts, parent), 1);
    return head;
}

StorySheetFrame storySheetFrame(QWidget* content) {
    auto* v = columnLayout(content, QMargins(0, 8, 0, 0));
    auto* handle = new QWidget(content);
    handle->setFixedSize(40, 4);
    // A plain QWidget fills no background by itself, so without this the Window colour set below
    // would not show.
    handle->setAutoFillBackground(true);
    QPalette hp = handle->palette();
    hp.setColor(QPalette::Window, QColor::fromRgba(skinStoryStyle().muted));
    handle->setPalette(hp);
    v->addWidget(handle, 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    v->addWidget(scroll, 1);
    return {handle, scroll};
}

}  // namespace quandrel
