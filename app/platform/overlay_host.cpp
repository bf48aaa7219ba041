/*
 * Holds one process-wide widget pointer that reads as null once the widget is destroyed.
 */
#include "platform/overlay_host.h"

namespace quandrel {
namespace {
QPointer<QWidget>& stored() {
    static QPointer<QWidget> host;
    return host;
}
}  // namespace

void OverlayHost::set(QWidget* host) { stored() = host; }
QWidget* OverlayHost::get() { return stored().data(); }

}  // namespace quandrel
