#pragma once
#include <QtGlobal>
#include <optional>

namespace quandrel {

// What a team room opens on arrival: a proposal or a task, by number.
struct TeamTarget final {
    std::optional<qint64> proposal;
    std::optional<qint64> task;
    bool operator==(const TeamTarget&) const = default;
};

}  // namespace quandrel
