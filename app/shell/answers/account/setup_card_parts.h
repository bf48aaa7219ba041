#pragma once
// The buttons the setup cards share.
#include <QString>

#include "shell/cards/intent_answer.h"

namespace quandrel::setupParts {

// A button that shows another card in the pressed card's place.
[[nodiscard]] IntentStep showStep(const QString& label, IntentAnswer card, bool primary);

}  // namespace quandrel::setupParts
