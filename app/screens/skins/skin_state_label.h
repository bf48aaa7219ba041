#pragma once
// The short label of a board row's state, in the interface language.
#include <QString>

#include "models/skin_board_row.h"

namespace quandrel {

// "ru": the Russian label; any other language code: the English one.
[[nodiscard]] QString stateLabel(const QString& languageCode, SkinState state);

}  // namespace quandrel
