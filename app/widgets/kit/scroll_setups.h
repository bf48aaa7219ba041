#pragma once
// The set-ups most scroll areas here start with. Neither draws a frame or fills a ground of its
// own: what lies under the area shows through.
#include <QScrollArea>

namespace quandrel {

// A column: the content is as wide as the view, so there is no sideways bar.
void asColumnScroll(QScrollArea* area);
// A one-row strip, moved by a drag or in code: no bars at all.
void asStripScroll(QScrollArea* area);

}  // namespace quandrel
