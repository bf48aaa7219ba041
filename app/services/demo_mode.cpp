/*
 * Demo mode is a process-wide flag or an active transport slot.
 */
#include "services/demo_mode.h"

#include "services/demo_transport_slot.h"

namespace quandrel {
namespace {
bool gOn = false;
}

bool DemoMode::isOn() { return gOn || DemoTransportSlot::active(); }
// Setting false leaves isOn() true while the slot is active.
void DemoMode::setOn(bool on) { gOn = on; }

}  // namespace quandrel
