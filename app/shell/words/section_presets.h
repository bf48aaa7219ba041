#pragma once
// The preset slots whose values are the shell's own records; the withdrawal one lives with the
// other app-wide state (state/preset_slots.h).
#include "shell/words/intent_query.h"
#include "shell/core/team_target.h"
#include "state/preset_slots.h"

namespace quandrel {

// Read by the buy recommendations tab and the desktop's inline section opener, which apply the
// query as it was left.
class ArbitragePreset final : public PresetSlot<DealQuery> {
public:
    explicit ArbitragePreset(StateScope&) {}
};

// Read by the team-room screen, which opens the proposal or the task.
class TeamPreset final : public PresetSlot<TeamTarget> {
public:
    explicit TeamPreset(StateScope&) {}
};

}  // namespace quandrel
