#include "widgets/kit/fitting_scroll.h"

#include <QEvent>
#include <algorithm>

#include "widgets/kit/height_for_width.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {

FittingScroll::FittingScroll(QWidget* content, int maxHeight, QSize minimum, QWidget* parent)
    : QScrollArea(parent), _maxHeight(maxHeight), _minimum(minimum) {
    asColumnScroll(this);
    setWidget(content);
    // setWidget turns the content's own fill on.
    content->setAutoFillBackground(false);
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool FittingScroll::eventFilter(QObject* watched, QEvent* event) {
    // Content that grows after the first layout (rows that arrive later) must reach the layouts
    // above: a scroll area alone keeps its old hint.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

int FittingScroll::heightForWidth(int width) const {
    const QWidget* content = widget();
    if (!content) return 0;
    const int frame = 2 * frameWidth();
    const int inner = std::max(1, width - frame);
    const int h = content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
    return std::min(_maxHeight, h + frame);
}

QSize FittingScroll::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int w = content->sizeHint().width() + 2 * frameWidth();
    return {w, heightForWidth(w)};
}

}  // namespace quandrel
