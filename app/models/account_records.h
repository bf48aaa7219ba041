#pragma once
// The answers of the account-wide operations: bulk switches.
#include <QtGlobal>

#include "utils/json.h"

namespace quandrel {

// What a bulk switch changed of how many.
struct CountedResult {
    qint64 changed = 0;
    qint64 total = 0;
    bool operator==(const CountedResult&) const = default;
};

}  // namespace quandrel
