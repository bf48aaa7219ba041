#pragma once
// An account's trade-locked copies (GET "/accounts/{id}/locked-copies"): Steam holds a bought
// copy for a week, the market does not see it, and the bot lists it once the lock ends.
#include <QDateTime>
#include <QList>
#include <QString>

#include "utils/json.h"

namespace quandrel {

struct LockedUnlock final {
    QDateTime at;
    qint64 copies = 1;
    bool operator==(const LockedUnlock&) const = default;
};

struct LockedSkin final {
    QString marketHashName;
    qint64 copies = 0;
    QList<LockedUnlock> unlocks;  // server order; entries without a readable moment are dropped
    qint64 undated = 0;

    [[nodiscard]] static LockedSkin fromJson(const Json& object);
    // When the copies unlock, times as the connection lines write them.
    [[nodiscard]] QString unlockWords(const QDateTime& now) const;
    bool operator==(const LockedSkin&) const = default;
};

struct LockedCopies final {
    qint64 total = 0;  // the server's, else the sum of the skins' copies
    QList<LockedSkin> skins;

    // Elements of `skins` that are no objects are skipped; a count of another kind reads as
    // absent rather than failing the answer.
    [[nodiscard]] static LockedCopies fromJson(const Json& object);
    bool operator==(const LockedCopies&) const = default;
};

}  // namespace quandrel
