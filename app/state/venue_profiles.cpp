#include "state/venue_profiles.h"

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"

namespace quandrel {
namespace {
const QString kLastProfileKey = QStringLiteral("venue.profile.last");
}  // namespace

QString VenueProfiles::nameFor(const QString& accountId) {
    QString name = QStringLiteral("acc_");
    for (const QChar c : accountId) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) name.append(c);
    }
    return name;
}

void VenueProfiles::remember(const std::optional<QString>& profile) {
    try {
        const auto key = personKey(kLastProfileKey);
        if (!key) return;
        auto& prefs = holder<Preferences>();
        if (profile) prefs.setString(*key, *profile);
        else prefs.remove(*key);
    } catch (...) {
    }
}

std::optional<QString> VenueProfiles::lastUsed() {
    try {
        auto& prefs = holder<Preferences>();
        // The shared key of older versions named no person; it is dropped, never read.
        if (prefs.contains(kLastProfileKey)) prefs.remove(kLastProfileKey);
        const auto key = personKey(kLastProfileKey);
        if (!key) return std::nullopt;
        const auto stored = prefs.string(*key);
        if (!stored || stored->isEmpty()) return std::nullopt;
        return stored;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace quandrel
