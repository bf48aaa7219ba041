#pragma once
// The venue browser's profiles: one browser profile per account, and each person's last used
// profile, kept under "venue.profile.last" and the user id. A store failure gives no profile.
// The profiles on disk belong to the person signed in to the app: another person on the same
// computer opens venue pages in profiles of his own, and signing back in finds one's own again.
#include <QString>
#include <optional>

namespace quandrel {

class VenueProfiles final {
public:
    // The profile folder's name: "acc_" and the id's ASCII letters and digits in lower case, at
    // most 40, so an id never names a folder outside the profiles' own; when anything was
    // dropped, cut or lowered, "_" and 16 hex digits of the id's SHA-256 follow. Ids that differ
    // only in case so get names that differ in more than case.
    [[nodiscard]] static QString nameFor(const QString& accountId);
    // A stable key of one person that says nothing of him: 16 hex digits of the SHA-256 of the
    // server's address and his user id.
    [[nodiscard]] static QString personPartOf(const QString& serverUrl, const QString& userId);
    // The engine's profile for the account (none: the shared one) of the person with that key:
    // "p", the key, "_", then nameFor of the account or "shared".
    [[nodiscard]] static QString folderFor(const QString& personPart, const std::optional<QString>& accountId);
    // The same for the person signed in now; empty while nobody is, which the engine opens in a
    // profile that keeps nothing.
    [[nodiscard]] static QString folderFor(const std::optional<QString>& accountId);
    // None removes the person's profile; nothing happens while nobody is signed in.
    static void remember(const std::optional<QString>& profile);
    [[nodiscard]] static std::optional<QString> lastUsed();
};

}  // namespace quandrel
