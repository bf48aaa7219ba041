#pragma once
// One buying plan of the conversation, carried by a plan card. The plan subsystem grows it; the
// router reads only its links.
#include <memory>

namespace quandrel {

struct PlanSession final {
    std::shared_ptr<PlanSession> parent;    // none for a first plan
    std::shared_ptr<PlanSession> previous;  // set at most once, when a new plan keeps this one's place
};

}  // namespace quandrel
