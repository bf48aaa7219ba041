/*
 * Reads two standalone answers, why a skin is not selling and a buyer's history, throwing
 * JsonReadError when the root is not an object.
 */
#include "models/figures_answers.h"

namespace quandrel {

WhyNotSelling WhyNotSelling::fromJson(const Json& answer) {
    if (!answer.is_object()) throw JsonReadError("the answer is not an object");
    WhyNotSelling w;
    w.explanation = jr::optString(answer, "explanation").value_or(QString());
    if (const Json* list = jr::optArray(answer, "alsoTrue")) {
        // The elements are checked by hand, and one that is not a text fails the whole answer
        // instead of being skipped.
        for (const Json& item : *list) {
            if (!item.is_string()) throw JsonReadError("alsoTrue: an element is not a text");
            w.alsoTrue << toQString(item);
        }
    }
    w.suggestion = jr::optString(answer, "suggestion");
    return w;
}

BuyerHistory readBuyerHistoryAnswer(const Json& answer) {
    if (!answer.is_object()) throw JsonReadError("the answer is not an object");
    (void)jr::reqString(answer, "steamId64");
    BuyerHistory b;
    // A missing count reads as 0, like a buyer without sales.
    b.salesCount = jr::optInt(answer, "salesCount").value_or(0);
    b.blacklisted = jr::optBool(answer, "blacklisted", false);
    b.blacklistReason = jr::optString(answer, "blacklistReason");
    (void)jr::strictTime(answer, "blacklistedAt");
    return b;
}

}  // namespace quandrel
