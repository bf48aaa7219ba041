/*
 * Answers whether motion is off at a widget by asking the platform first, then looking up its
 * chain of parents for the property that the setter leaves there.
 */
#include "widgets/kit/scenery/motion_scope.h"

#include <QVariant>
#include <QWidget>

#include "platform/paced_animation.h"

namespace quandrel {
namespace {
constexpr const char* kMotionOff = "quandrel.motionOff";
}

bool motionReducedAt(const QWidget* view) {
    if (PacedAnimation::motionReduced()) return true;
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (w->property(kMotionOff).toBool()) return true;
    return false;
}

void setMotionOffBelow(QWidget* view, bool off) {
    if (view) view->setProperty(kMotionOff, off);
}

}  // namespace quandrel
