/*
 * Turns the rouble amounts a venue page shows into whole kopecks and packs them into one
 * observation. The script from roublePageScript collects short price labels with the page's
 * address and titles, observationFromPage decodes that result, matches the address to a venue and
 * reads the labels through pricesOrThrow, and toJson shapes what is sent. A number too large for
 * qint64 travels up as PriceOverflow and is caught at the two public entry points, so a partly
 * read list never leaves this code.
 */
#include "services/rouble_prices.h"

#include <algorithm>
#include <limits>

#include "utils/patterns.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

// A number too large for minor units: the whole page then gives no observation.
struct PriceOverflow {};

// none covers both unreadable text and a zero price, which callers simply pass over; overflow is
// kept apart because it voids the whole reading.
enum class MinorReading { value, none, overflow };

// The last dot or comma is a decimal mark only when at most two characters follow it; otherwise it
// separates thousands. "1.234,5" splits into 1234 and "5" and gives 123450, while "1,234" has
// three digits after the mark and gives 123400.
MinorReading readMinor(const QString& number, qint64& out) {
    QString text = number;
    // Only the plain space is dropped, so a number grouped with a no-break space fails the digit
    // check unless the caller replaced it first, as pricesOrThrow does.
    text.remove(QLatin1Char(' '));
    const qsizetype mark = std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
    QString whole = text;
    QString fraction;
    if (mark >= 0 && text.size() - mark - 1 <= 2) {
        whole = text.left(mark);
        fraction = text.mid(mark + 1);
    }
    whole.remove(QLatin1Char('.'));
    whole.remove(QLatin1Char(','));
    const auto allDigits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (whole.isEmpty() || !allDigits(whole) || fraction.size() > 2 || !allDigits(fraction)) return MinorReading::none;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    qint64 roubles = 0;
    for (QChar c : whole) {
        const int digit = c.unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined behaviour and could not be
        // detected afterwards.
        if (roubles > (most - digit) / 10) return MinorReading::overflow;
        roubles = roubles * 10 + digit;
    }
    // Padding makes a single digit count as tens: "5" becomes "500", cut to "50", and an empty
    // fraction becomes "00".
    const qint64 kopecks = QString(fraction + QStringLiteral("00")).left(2).toLongLong();
    if (roubles > (most - kopecks) / 100) return MinorReading::overflow;
    out = roubles * 100 + kopecks;
    return out == 0 ? MinorReading::none : MinorReading::value;
}

// Amounts with the currency in front and amounts with it behind are matched in two separate
// passes, then merged. Repeated prices are kept here; observationFromPage drops them.
std::vector<qint64> pricesOrThrow(const QString& text) {
    // The grouped form stands first so that "₽1 234" is taken whole; with the plain form first the
    // match would stop at "1".
    static const QString number = QStringLiteral("(\\d{1,3}(?:[ .,]\\d{3})+(?:[.,]\\d{1,2})?|\\d+(?:[.,]\\d{1,2})?)");
    static const QString before = QStringLiteral("₽\\s?") + number;
    static const QString after = number + QStringLiteral("\\s?(?:₽|руб\\.?|RUB)");
    QString plain = matchableText(text);
    // The group separator in the pattern is a plain space only, so the no-break, thin, figure and
    // punctuation spaces are brought to it before matching.
    for (char16_t blank : {u'\u00A0', u'\u202F', u'\u2009', u'\u2007', u'\u2008'}) plain.replace(QChar(blank), QLatin1Char(' '));
    std::vector<std::pair<qsizetype, qint64>> found;
    for (const QString& pattern : {before, after}) {
        auto it = rx(pattern).globalMatch(plain);
        while (it.hasNext()) {
            const auto m = it.next();
            qint64 value = 0;
            const MinorReading reading = readMinor(m.captured(1), value);
            if (reading == MinorReading::overflow) throw PriceOverflow{};
            if (reading == MinorReading::value) found.emplace_back(m.capturedStart(0), value);
        }
    }
    // The passes leave all sign-first matches ahead of the others: "100 ₽, ₽50" is collected as
    // 50, 100 and sorted back to 100, 50 by position.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<qint64> prices;
    prices.reserve(found.size());
    for (const auto& [at, value] : found) prices.push_back(value);
    return prices;
}

// A missing key, a value that is not a string and an empty string all count as absent, which
// matters because the page script sends '' for a page without a heading.
std::optional<QString> nonEmptyText(const Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    QString text = toQString(*it);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

Json VenueRateObservation::toJson() const {
    Json o = Json::object();
    o["venue"] = fromQString(venue);
    o["currency"] = "RUB";
    o["pageUrl"] = fromQString(pageUrl);
    // The key is always present and holds null when there is no heading.
    o["marketHashName"] = marketHashName ? fromQString(*marketHashName) : Json();
    if (venue != QLatin1String("lis-skins") && title) o["names"] = Json::array({fromQString(*title)});
    o["shownMinors"] = Json::array();
    for (qint64 minor : shownMinors) o["shownMinors"].push_back(minor);
    // Converted to UTC first, because the Z is appended as plain text and would be untrue for a
    // local time.
    o["at"] = fromQString(at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z'));
    return o;
}

bool isLisSkinsItemPage(const QUrl& link) {
    if (link.scheme() != QLatin1String("https")) return false;
    const QString host = link.host().toLower();
    if (!isHostOrUnder(host, kLisSkinsHost) && !isHostOrUnder(host, kLisSkinsSecondHost)) return false;
    // Exactly one item segment must follow, with an optional two-letter prefix before "market":
    // "/ru/market/csgo/some-item/" passes, a bare "/market/csgo/" does not.
    return rx(QStringLiteral("^/(?:[a-z]{2}/)?market/csgo/[a-z0-9][a-z0-9-]*/?$"), true).match(link.path()).hasMatch();
}

std::optional<QString> rateVenueOfPage(const std::optional<QUrl>& link) {
    if (!link || link->scheme() != QLatin1String("https")) return std::nullopt;
    // This venue counts only on its item pages, whereas the two below count on any https page of
    // their host.
    if (isLisSkinsItemPage(*link)) return QStringLiteral("lis-skins");
    const QString host = link->host().toLower();
    if (isHostOrUnder(host, kWaxpeerHost)) return QStringLiteral("waxpeer");
    if (isHostOrUnder(host, kAvanHost)) return QStringLiteral("avan");
    return std::nullopt;
}

std::optional<qint64> roubleNumberToMinor(const QString& number) {
    qint64 value = 0;
    return readMinor(number, value) == MinorReading::value ? std::optional<qint64>(value) : std::nullopt;
}

std::vector<qint64> parseRoublePrices(const QString& text) {
    try {
        return pricesOrThrow(text);
    } catch (const PriceOverflow&) {
        return {};
    }
}

std::optional<VenueRateObservation> observationFromPage(const Json& scriptResult, const QDateTime& now) {
    Json value = scriptResult;
    // Unwraps at most two layers of JSON text; a value that is still a string after that fails the
    // object check below.
    for (int level = 0; level < 2 && value.is_string(); ++level) {
        const QString text = toQString(value).trimmed();
        if (text.isEmpty()) return std::nullopt;
        try {
            value = parseJson(text.toUtf8());
        } catch (const JsonReadError&) {
            return std::nullopt;
        }
    }
    if (!value.is_object()) return std::nullopt;
    const auto href = nonEmptyText(value, "href");
    if (!href) return std::nullopt;
    const QUrl link(*href, QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty()) return std::nullopt;
    const auto venue = rateVenueOfPage(link);
    if (!venue) return std::nullopt;

    std::vector<qint64> prices;
    const auto labels = value.find("labels");
    if (labels != value.end() && labels->is_array()) {
        try {
            for (const Json& label : *labels) {
                if (!label.is_string()) continue;
                for (qint64 price : pricesOrThrow(toQString(label))) {
                    // The script may return a price twice, once from an element and once from its
                    // parent, so only the first sighting is kept.
                    if (std::find(prices.begin(), prices.end(), price) != prices.end()) continue;
                    prices.push_back(price);
                    if (prices.size() == kMostShownPrices) break;
                }
                // The inner break leaves only the current label; this one ends the reading, so
                // labels after the cap are not looked at, even for overflow.
                if (prices.size() == kMostShownPrices) break;
            }
        } catch (const PriceOverflow&) {
            return std::nullopt;
        }
    }
    if (prices.empty()) return std::nullopt;
    // The values are given by position and must follow the order of the struct's fields.
    VenueRateObservation observation{*venue, *href, nonEmptyText(value, "h1"), nonEmptyText(value, "title"),
                                     std::move(prices), now};
    // Pages of the other venues were accepted by host alone, so they need a heading or a title to
    // tell which item the prices belong to.
    if (*venue != QLatin1String("lis-skins") && !observation.marketHashName && !observation.title) return std::nullopt;
    return observation;
}

const QString& roublePageScript() {
    static const QString script = QStringLiteral(R"JS((function () {
  try {
    var labels = [];
    var all = document.body ? document.body.getElementsByTagName('*') : [];
    var skipped = function (el) {
      for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
        var tag = e.tagName.toLowerCase();
        if (tag === 'header' || tag === 'nav' || tag === 'footer') return true;
        var cls = e.getAttribute('class') || '';
        if (/balance|Balance|header|Header|cart|Cart/.test(cls)) return true;
      }
      return false;
    };
    for (var i = 0; i < all.length && labels.length < 80; i++) {
      var el = all[i];
      if (el.children.length > 3) continue;
      var text = (el.textContent || '').trim();
      if (!text || text.length > 40) continue;
      if (text.indexOf('\u20BD') < 0 && text.indexOf('\u0440\u0443\u0431') < 0 && text.indexOf('RUB') < 0) continue;
      if (skipped(el)) continue;
      labels.push(text);
    }
    var tidy = function (s) { return (s || '').replace(/\s+/g, ' ').trim().slice(0, 200); };
    var h1 = document.querySelector('h1');
    return JSON.stringify({ href: String(location.href), h1: h1 ? tidy(h1.textContent) : '',
                            title: tidy(document.title), labels: labels });
  } catch (e) {
    return '';
  }
})())JS");
    return script;
}

}  // namespace quandrel
