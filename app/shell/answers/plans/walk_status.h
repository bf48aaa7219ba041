#pragma once
// The one status line shown after a step of a venue page walk: which pages it opened.
#include <QString>

#include "shell/cards/page_walk.h"

namespace quandrel {

// `what` names the pages when the whole walk opened in one step from the start ("площадки",
// "все 5"); with `skins` the labels "Venue: skin" are grouped by skin.
[[nodiscard]] QString walkStatus(const PageWalk& before, const PageWalk& after, const QString& what,
                                 bool skins = false);

// "ST Karambit | Doppler (FN)" for "★ StatTrak™ Karambit | Doppler (Factory New)".
[[nodiscard]] QString shortSkin(const QString& marketName);

}  // namespace quandrel
