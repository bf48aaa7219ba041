#pragma once
// The pieces every order card is made of: its text constants read as UTF-8, the card shell that
// answers from figures, and the buttons that open a section or ask again.
#include <QString>

#include "shell/cards/intent_answer.h"

namespace quandrel::orderParts {

inline QString word(const char* text) { return QString::fromUtf8(text); }

}  // namespace quandrel::orderParts
