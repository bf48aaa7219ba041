#pragma once
// The colour of each rarity grade, shared by the skin kit and the chat's answer cards.
#include <QRgb>

#include "utils/skin_name.h"

namespace quandrel {

[[nodiscard]] constexpr QRgb rarityTone(SkinRarity r) {
    switch (r) {
    case SkinRarity::consumerGrade: return 0xFFB0C3D9;
    case SkinRarity::industrialGrade: return 0xFF6FA3DD;
    case SkinRarity::milSpec: return 0xFF8398FF;
    case SkinRarity::restricted: return 0xFFB389FF;
    case SkinRarity::classified: return 0xFFE273EE;
    case SkinRarity::covert: return 0xFFF17D7D;
    case SkinRarity::contraband: return 0xFFE4AE39;
    case SkinRarity::extraordinary: return 0xFFF17D7D;
    }
    return 0xFFB0C3D9;
}

}  // namespace quandrel
