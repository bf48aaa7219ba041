/*
 * Turns the server's answer into per-skin lock records and words a skin's unlock times for
 * display. LockedCopies::fromJson passes the objects in the list through LockedSkin::fromJson and
 * settles the total last, because its fallback is summed from the skins just read.
 */
#include "models/locked_copies.h"

#include "l10n/locked_copies_texts.h"
#include "models/account_connection.h"

namespace quandrel {
namespace {

namespace lct = lockedCopiesTexts;

QString lu8(const char* text) { return QString::fromUtf8(text); }

// A number made whole; absent or of another kind gives the fallback.
qint64 wholeOr(const Json& o, std::string_view key, qint64 fallback) { return jr::lenCut(o, key).value_or(fallback); }

}  // namespace

LockedSkin LockedSkin::fromJson(const Json& o) {
    LockedSkin s;
    if (const Json* name = jr::field(o, "marketHashName"); name && name->is_string()) {
        s.marketHashName = QString::fromStdString(name->get<std::string>());
    }
    s.copies = wholeOr(o, "count", 0);
    s.undated = wholeOr(o, "undated", 0);
    if (const Json* unlocks = jr::lenArray(o, "unlocks")) {
        for (const Json& u : *unlocks) {
            if (!u.is_object()) continue;
            const std::optional<QDateTime> at = jr::lenTime(u, "at");
            if (!at) continue;
            // An unlock entry without a count stands for one copy, whereas a skin without one
            // reads 0.
            s.unlocks.append({*at, wholeOr(u, "count", 1)});
        }
    }
    return s;
}

// A single dated unlock with nothing undated gets the short form, without a copy count. Otherwise
// the first three unlocks in list order are written with their counts: five unlocks and undated 2
// give three times, the "later" words and the undated part. With neither unlocks nor undated
// copies the text is empty.
QString LockedSkin::unlockWords(const QDateTime& now) const {
    if (unlocks.size() == 1 && undated <= 0) return lu8(lct::kOpensAt) + connectionWhen(unlocks.front().at, now);
    QStringList parts;
    for (qsizetype i = 0; i < unlocks.size() && i < 3; ++i) {
        parts << QString::number(unlocks[i].copies) + lu8(lct::kCopiesAt) + connectionWhen(unlocks[i].at, now);
    }
    if (unlocks.size() > 3) parts << lu8(lct::kAndLater);
    if (undated > 0) parts << QString::number(undated) + lu8(lct::kUndated);
    return parts.join(lu8(lct::kJoin));
}

LockedCopies LockedCopies::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("locked copies: not an object");
    LockedCopies c;
    if (const Json* skins = jr::lenArray(o, "skins")) {
        for (const Json& s : *skins)
            if (s.is_object()) c.skins.append(LockedSkin::fromJson(s));
    }
    qint64 sum = 0;
    for (const LockedSkin& s : c.skins) sum += s.copies;
    // A total sent by the server wins even when it differs from the sum.
    c.total = wholeOr(o, "total", sum);
    return c;
}

}  // namespace quandrel
