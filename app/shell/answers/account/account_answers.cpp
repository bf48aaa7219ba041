/*
 * Words the stock-money answer as one sentence. stockMoneyLine takes the first entry that
 * stockEntryFits accepts, reads its figures through stockWhole, which turns odd values into 0 or a
 * capped number, and joins fixed words with amounts formatted by the caller's callback. The fit
 * test must run before the figures are read, since the parts are then taken with at(), which
 * throws on a missing key.
 */
#include "shell/answers/account/account_answers.h"

#include "models/market_account.h"
#include "shell/live/shell_live.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/holdings_texts.h"
#include "utils/hold_day.h"

namespace quandrel {


namespace {

namespace stockWords = holdingsTexts;

QString stockWord(const char* text) { return QString::fromUtf8(text); }

// Any finite number made whole; anything else, absence included, is 0.
qint64 stockWhole(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    if (it->is_number_integer()) {
        // An unsigned value above the qint64 maximum would come out negative from a plain get, so
        // it is capped.
        if (it->is_number_unsigned() && it->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::numeric_limits<qint64>::max();
        return it->get<qint64>();
    }
    const double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    // The clamp stays under 2^63 (about 9.22e18), because casting a larger double to qint64 is
    // undefined. So 2.5 gives 3 and 1e30 gives 9000000000000000000.
    return static_cast<qint64>(std::clamp(std::round(v), -9.0e18, 9.0e18));
}

// All three parts must be objects, even empty ones: a locked part without figures reads as 0 and
// just leaves its clause out.
bool stockEntryFits(const Json& entry) {
    if (!entry.is_object()) return false;
    const auto currency = entry.find("currency");
    if (currency == entry.end() || !currency->is_string()) return false;
    for (const char* part : {"total", "locked", "listed"}) {
        const auto it = entry.find(part);
        if (it == entry.end() || !it->is_object()) return false;
    }
    const Json& total = entry.at("total");
    return stockWhole(total, "copies") >= 1 && stockWhole(total, "landedMinor") > 0;
}

}  // namespace

std::optional<QString> stockMoneyLine(const Json& answer, const StockMoneyText& money) {
    if (!answer.is_object() || !money) return std::nullopt;
    const auto stock = answer.find("stock");
    if (stock == answer.end() || !stock->is_array()) return std::nullopt;
    // Later fitting entries are not reported, so a second currency does not show in the sentence.
    const auto entry = std::find_if(stock->begin(), stock->end(), stockEntryFits);
    if (entry == stock->end()) return std::nullopt;
    const QString currency = toQString(entry->at("currency"));
    const Json& total = entry->at("total");
    const Json& locked = entry->at("locked");
    const Json& listed = entry->at("listed");
    const qint64 held = stockWhole(total, "landedMinor");
    const qint64 copies = stockWhole(total, "copies");
    const qint64 valued = stockWhole(total, "valued");
    const qint64 lockedCopies = stockWhole(locked, "copies");
    const qint64 lockedMoney = stockWhole(locked, "landedMinor");
    const std::optional<QDateTime> lastUnlock = jr::lenTime(locked, "lastUnlockAt");
    const qint64 listedMoney = stockWhole(listed, "landedMinor");

    QStringList parts;
    if (lockedCopies > 0 && lockedMoney > 0) {
        QString part = stockWord(stockWords::kStockLocked) + QString::number(lockedCopies) +
                       stockWord(stockWords::kStockPiecesAbout) + money(lockedMoney, currency);
        if (lastUnlock) part += stockWord(stockWords::kStockLastOpen) + holdNextDayText(*lastUnlock);
        parts << part;
    }
    if (listedMoney > 0) parts << stockWord(stockWords::kStockShowcase) + money(listedMoney, currency);

    QString line = stockWord(stockWords::kStockLead) + money(held, currency) + stockWord(stockWords::kStockComes);
    if (!parts.isEmpty()) line += QStringLiteral(" (") + parts.join(QStringLiteral("; ")) + QLatin1Char(')');
    // Counted in 128 bits: a valued count below zero must not wrap.
    const __int128 unvalued = __int128(copies) - __int128(valued);
    // With 5 copies and 3 valued the clause says 2; with 7 valued the difference is -2 and there
    // is no clause. A missing valued count reads as 0, so every copy then counts as unvalued.
    if (unvalued >= 1) {
        const qint64 shown = unvalued > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : qint64(unvalued);
        line += QStringLiteral("; ") + QString::number(shown) + stockWord(stockWords::kStockUnvalued);
    }
    return line + stockWord(stockWords::kStockTail);
}

}  // namespace quandrel
