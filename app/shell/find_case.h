#pragma once
// The case or collection a text names ("кейс Kilowatt", "коллекция Dust 2", "Revolution"),
// among the containers the skin origins know. The answer cards grow the matching.
#include <QString>
#include <optional>

#include "models/skin_origin.h"

namespace quandrel {

// A leading kind word ("кейс", "case", "коллекция", "collection") keeps the search to that kind;
// the rest must name the container's own words, whole or as its beginning. None when nothing fits.
[[nodiscard]] std::optional<QString> findCase(const QString& text, const SkinOriginMap& origins);

}  // namespace quandrel
