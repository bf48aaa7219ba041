#pragma once
// Haptic feedback. Callers pass the session's haptics setting; nothing is felt when it is off.
// Desktop machines have no actuator, so the impacts go to a sink that a device layer (or a
// test) can install; without one they are dropped.
#include <functional>

namespace quandrel {

enum class HapticImpact { light, medium, heavy };

class Haptics final {
public:
    // After a bot is switched, bulk selling settings are saved, or items are sold.
    static void sale(bool enabled);
    // When a health check finds problems.
    static void warning(bool enabled);
    // When a health alert arrives.
    static void alert(bool enabled);

    using Sink = std::function<void(HapticImpact)>;
    static void setSink(Sink sink);
};

}  // namespace quandrel
