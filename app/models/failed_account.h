#pragma once
// An account whose figures the server could not gather for a multi-account answer (portfolio,
// balances), so the view can name it.
#include <QString>

#include "utils/json.h"

namespace quandrel {

struct FailedAccount {
    QString label;
    // "accountId", "label" and "message" are required texts; only the label is kept.
    [[nodiscard]] static FailedAccount fromJson(const Json& object) {
        (void)jr::reqString(object, "accountId");
        FailedAccount a{jr::reqString(object, "label")};
        (void)jr::reqString(object, "message");
        return a;
    }
};

}  // namespace quandrel
