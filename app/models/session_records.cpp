/*
 * Reads sign-in answers, where a required token or user that is missing fails the reading.
 */
#include "models/session_records.h"

namespace quandrel {
namespace {

AppUser signedInUser(const Json& answer) { return AppUser::fromJson(jr::reqObject(answer, "user")); }

}  // namespace

LoginResult LoginResult::fromJson(const Json& o) {
    LoginResult r;
    const auto status = o.find("status");
    // Only this exact status text selects the pending form, which leaves token and user unset; any
    // other status, or none, must bring both.
    if (status != o.end() && status->is_string() && toQString(*status) == QLatin1String("second_factor")) {
        r.challenge = jr::lenString(o, "challenge");
        r.method = jr::lenString(o, "method");
        r.hint = jr::lenString(o, "hint");
        return r;
    }
    r.token = jr::reqString(o, "token");
    r.user = signedInUser(o);
    return r;
}

SignedIn SignedIn::fromJson(const Json& o) { return {jr::reqString(o, "token"), signedInUser(o)}; }

}  // namespace quandrel
