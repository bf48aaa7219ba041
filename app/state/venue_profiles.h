#pragma once
// The venue browser's profiles: one browser profile per account, and each person's last used
// profile, kept under "venue.profile.last" and the user id. A store failure gives no profile.
#include <QString>
#include <optional>

namespace quandrel {

class VenueProfiles final {
public:
    // The profile folder's name: "acc_" and the id's ASCII letters and digits, so an id never
    // names a folder outside the profiles' own; when anything was dropped, "_" and 16 hex
    // digits of the id's SHA-256 follow.
    [[nodiscard]] static QString nameFor(const QString& accountId);
    // None removes the person's profile; nothing happens while nobody is signed in.
    static void remember(const std::optional<QString>& profile);
    [[nodiscard]] static std::optional<QString> lastUsed();
};

}  // namespace quandrel
