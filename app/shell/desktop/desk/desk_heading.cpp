/*
 * Stacks the heading's pieces in one column, centred by equal stretches above and below, and calls
 * the tap callback when a left click ends inside its bounds.
 */
#include "shell/desktop/desk/desk_heading.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "l10n/desk_layer_texts.h"
#include "shell/desktop/desk/eye_line.h"
#include "theme/app_theme.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

DeskHeading::DeskHeading(LiveFigures& live, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("desk-heading"));
    setCursor(Qt::PointingHandCursor);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch(1);
    rows->addWidget(new VidaWordmark(18), 0, Qt::AlignLeft);
    rows->addSpacing(3);
    auto* line = new EyeLine(live, true);
    // Clicks on the eye line fall through to the heading, whose own handlers take them; the hint
    // below is set the same way.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    rows->addWidget(line);
    rows->addSpacing(4);
    // On the wall, dark in every look: never the page's text colour.
    auto* hint = new ClampedText(tx(desk_layer_texts::tapToAsk), AppTheme::textFont(13),
                                 [] { return AppTheme::current().role(tone::muted); }, 1);
    hint->setObjectName(QStringLiteral("desk-heading-hint"));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    rows->addWidget(hint);
    rows->addStretch(1);
}

// Acts on release, so dragging off the heading before letting go cancels the tap; an empty
// callback is skipped.
void DeskHeading::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

// Accepted here, since the default handler would ignore the press and pass it on to the parent.
void DeskHeading::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace quandrel
