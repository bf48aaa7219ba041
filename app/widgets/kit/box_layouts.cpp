/*
 * Makes box layouts with their margins and spacing set in one call, and empties a layout of its
 * items and widgets.
 */
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {
template <class Box>
Box* madeBox(QWidget* parent, QMargins margins, std::optional<int> spacing) {
    auto* box = new Box(parent);
    box->setContentsMargins(margins);
    // Tests for presence, not value: a spacing of 0 is applied, while none leaves the style's
    // default.
    if (spacing) box->setSpacing(*spacing);
    return box;
}
}  // namespace

QVBoxLayout* columnLayout(QWidget* parent, QMargins margins, std::optional<int> spacing) {
    return madeBox<QVBoxLayout>(parent, margins, spacing);
}

QHBoxLayout* rowLayout(QWidget* parent, QMargins margins, std::optional<int> spacing) {
    return madeBox<QHBoxLayout>(parent, margins, spacing);
}

QVBoxLayout* flushColumn(QWidget* parent, std::optional<int> spacing) { return columnLayout(parent, {}, spacing); }
QHBoxLayout* flushRow(QWidget* parent, std::optional<int> spacing) { return rowLayout(parent, {}, spacing); }

void emptyBox(QLayout* layout, Emptied how) {
    // takeAt() hands over ownership, so each item is deleted here too. Emptied::now must not be
    // used from a signal handler of a widget in the layout.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            if (how == Emptied::now) {
                delete w;
            } else {
                if (how == Emptied::hiddenLater) w->hide();
                w->deleteLater();
            }
        }
        delete item;
    }
}

}  // namespace quandrel
