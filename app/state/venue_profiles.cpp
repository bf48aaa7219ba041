#include "state/venue_profiles.h"

#include <QCryptographicHash>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"

namespace quandrel {
namespace {
const QString kLastProfileKey = QStringLiteral("venue.profile.last");
}  // namespace

QString VenueProfiles::nameFor(const QString& accountId) {
    QString name = QStringLiteral("acc_");
    bool dropped = false;
    for (const QChar c : accountId) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) name.append(c);
        else dropped = true;
    }
    // Ids that differ only in the dropped signs would share one profile, and so one account's
    // venue sign-ins would serve another: the id's own hash keeps them apart.
    if (dropped) {
        const QByteArray digest = QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256);
        name += QLatin1Char('_') + QString::fromLatin1(digest.toHex().left(16));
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
