#include "state/venue_profiles.h"

#include <QCryptographicHash>
#include <QUrl>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "services/token_storage.h"
#include "state/session_holders.h"

namespace quandrel {
namespace {
const QString kLastProfileKey = QStringLiteral("venue.profile.last");
// So long an account part still leaves the whole name a folder every file system takes.
constexpr qsizetype kLongestKept = 40;
}  // namespace

QString VenueProfiles::nameFor(const QString& accountId) {
    QString kept;
    bool changed = false;
    for (const QChar c : accountId) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            kept.append(c);
        } else if (u >= 'A' && u <= 'Z') {
            // A file system that folds case would give "A1" and "a1" one folder: the name is
            // lower-case, and the id's hash keeps the two apart.
            kept.append(c.toLower());
            changed = true;
        } else {
            changed = true;
        }
    }
    if (kept.size() > kLongestKept) {
        kept.truncate(kLongestKept);
        changed = true;
    }
    // Ids that differ only in what was dropped or changed would share one profile, and so one
    // account's venue sign-ins would serve another: the id's own hash keeps them apart.
    QString name = QStringLiteral("acc_") + kept;
    if (changed) {
        const QByteArray digest = QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256);
        name += QLatin1Char('_') + QString::fromLatin1(digest.toHex().left(16));
    }
    return name;
}

QString VenueProfiles::personPartOf(const QString& serverUrl, const QString& userId) {
    // One server spelt with or without a trailing slash or in another case is one server.
    const QUrl url(serverUrl.trimmed());
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    const QString server = url.scheme().toLower() + QStringLiteral("://") + url.host(QUrl::FullyEncoded).toLower() +
                           (url.port() >= 0 ? QLatin1Char(':') + QString::number(url.port()) : QString()) + path;
    const QByteArray digest =
        QCryptographicHash::hash((server + QLatin1Char('\n') + userId).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}

QString VenueProfiles::folderFor(const QString& personPart, const std::optional<QString>& accountId) {
    return QLatin1Char('p') + personPart + QLatin1Char('_') + (accountId ? nameFor(*accountId) : QStringLiteral("shared"));
}

QString VenueProfiles::folderFor(const std::optional<QString>& accountId) {
    try {
        // The person the figures are bound to: bound at sign-in, forgotten at sign-out.
        const std::optional<QString> owner = holder<LastFigures>().owner();
        if (!owner || owner->isEmpty()) return {};
        return folderFor(personPartOf(holder<ServerUrlHolder>().get(), *owner), accountId);
    } catch (...) {
        return {};
    }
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
