#include "services/demo_mode.h"

namespace quandrel {
namespace {
bool gOn = false;
}

bool DemoMode::isOn() { return gOn; }
void DemoMode::setOn(bool on) { gOn = on; }

}  // namespace quandrel
