/*
 * Maps three occasions to impact strengths and passes them to one process-wide sink.
 */
#include "platform/haptics.h"

namespace quandrel {
namespace {
Haptics::Sink& sink() {
    static Haptics::Sink s;
    return s;
}
void impact(bool enabled, HapticImpact kind) {
    // Calling an empty std::function throws, so a missing sink is checked first.
    if (enabled && sink()) sink()(kind);
}
}  // namespace

void Haptics::sale(bool enabled) { impact(enabled, HapticImpact::light); }
void Haptics::warning(bool enabled) { impact(enabled, HapticImpact::medium); }
void Haptics::alert(bool enabled) { impact(enabled, HapticImpact::heavy); }
void Haptics::setSink(Sink s) { sink() = std::move(s); }

}  // namespace quandrel
