/*
 * Finds host names in a text that resemble known sites without being them, and words a warning
 * about them. phishingWarning calls phishingLookAlikes, which takes hosts from phishingHostsIn,
 * drops the official ones and compares the rest with the brand rows. Both sides of that comparison
 * go through phishingSkeleton, which folds letters that look the same into one, so a change to the
 * folding moves brands and hosts together. The tables are built on first use and do not change
 * afterwards.
 */
#include "services/phishing_check.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "utils/patterns.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

// limit is the greatest edit distance still taken as a match and is read only when fuzzy is set. A
// row without fuzzy matches by equality alone, so csgo does not flag a name that merely contains
// it.
struct BrandRow {
    QString word;  // its skeleton once built
    QString standsFor;
    bool fuzzy;
    int limit;
};

const std::vector<BrandRow>& brandRows() {
    static const std::vector<BrandRow> rows = [] {
        std::vector<BrandRow> built = {
            {QStringLiteral("steamcommunity"), kSteamCommunityHost, true, 2},
            {QStringLiteral("steampowered"), QStringLiteral("steampowered.com"), true, 2},
            {QStringLiteral("marketcsgo"), kMarketHost, true, 2},
            {QStringLiteral("csgo"), kMarketHost, false, 0},
            {QStringLiteral("lisskins"), kLisSkinsHost, true, 1},
            {QStringLiteral("tradeit"), kTradeitHost, false, 0},
            {QStringLiteral("waxpeer"), kWaxpeerHost, true, 1},
            {QStringLiteral("avan"), kAvanHost, false, 0},
            {QStringLiteral("skinport"), kSkinportHost, true, 1},
            {QStringLiteral("csfloat"), kCsFloatHost, true, 1},
            {QStringLiteral("vovuzuro"), kOwnSiteHost, true, 2},
        };
        // Folded like the hosts: steamcommunity becomes steamcommunlty, and the plain spelling
        // would equal no skeleton.
        for (BrandRow& row : built) row.word = phishingSkeleton(row.word);
        return built;
    }();
    return rows;
}

const QHash<char16_t, char16_t>& lookAlikeLetters() {
    static const QHash<char16_t, char16_t> table = {
        {0x0430, 'a'}, {0x0432, 'b'}, {0x0435, 'e'}, {0x0451, 'e'}, {0x043A, 'k'}, {0x043C, 'm'}, {0x043D, 'h'},
        {0x043E, 'o'}, {0x0440, 'p'}, {0x0441, 'c'}, {0x0442, 't'}, {0x0443, 'y'}, {0x0445, 'x'}, {0x0455, 's'},
        {0x0456, 'i'}, {0x0457, 'i'}, {0x0458, 'j'}, {0x0501, 'd'}, {0x04CF, 'l'}, {0x0261, 'g'}, {0x0578, 'n'},
        {0x057D, 'u'}, {0x03BF, 'o'}, {0x03B1, 'a'}, {0x03B5, 'e'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BD, 'v'},
        {0x03C1, 'p'}, {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C7, 'x'}, {0x03C9, 'w'}, {'0', 'o'},     {'1', 'l'},
        {'3', 'e'},    {'5', 's'},
    };
    return table;
}

const QStringList& twoLevelSuffixes() {
    static const QStringList suffixes = {
        QStringLiteral("com.ru"), QStringLiteral("net.ru"), QStringLiteral("org.ru"), QStringLiteral("co.uk"),
        QStringLiteral("org.uk"), QStringLiteral("com.ua"), QStringLiteral("co.ua"),  QStringLiteral("com.br"),
        QStringLiteral("com.tr"), QStringLiteral("com.cn"), QStringLiteral("co.in"),  QStringLiteral("com.au"),
        QStringLiteral("co.kz"),  QStringLiteral("com.kz"),
    };
    return suffixes;
}

bool isOfficial(const QString& host) {
    const QStringList domains = officialDomains();
    return std::any_of(domains.begin(), domains.end(), [&](const QString& d) { return isHostOrUnder(host, d); });
}

std::optional<QString> embeddedOfficial(const QString& host) {
    for (const QString& d : officialDomains()) {
        const QString dotted = d + QLatin1Char('.');
        if (host.startsWith(dotted) || host.contains(QLatin1Char('.') + dotted)) return d;
    }
    return std::nullopt;
}

QString decodedHost(const QString& host) {
    if (!host.contains(QLatin1String("xn--"))) return host;
    QStringList labels = host.split(QLatin1Char('.'));
    for (QString& label : labels) {
        if (!label.startsWith(QLatin1String("xn--"))) continue;
        // A label that does not decode keeps its xn-- form, and the host is still checked.
        if (auto decoded = phishing_detail::punyDecode(label.mid(4))) label = *decoded;
    }
    return labels.join(QLatin1Char('.'));
}

}  // namespace

namespace phishing_detail {

// Counts single-letter insertions, deletions and substitutions, keeping two rows of the usual
// table. A result of limit + 1 means only "above the limit", not the true distance.
int levenshtein(const QString& a, const QString& b, int limit) {
    // Each surplus letter costs at least one edit, so the length gap alone can settle it.
    if (std::abs(a.size() - b.size()) > limit) return limit + 1;
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        int smallest = current[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            smallest = std::min(smallest, current[j]);
        }
        // The smallest value of a row never falls in later rows, so the distance cannot come back
        // under the limit.
        if (smallest > limit) return limit + 1;
        std::swap(previous, current);
    }
    return std::min(previous[b.size()], limit + 1);
}

// Decodes Punycode given without its xn-- prefix; null on a bad digit, truncated input, overflow,
// a surrogate or a value past Unicode. For mnchen-3ya the letters mnchen are copied, then the
// digits 29, 24 and 0 give i = 29 + 24 * 35 = 869. With 7 possible places, 869 / 7 = 124 raises n
// from 128 to 252 (ü), and 869 % 7 = 1 is its place: münchen.
std::optional<QString> punyDecode(const QString& encoded) {
    constexpr qint64 base = 36, tMin = 1, tMax = 26, skew = 38, damp = 700;
    constexpr qint64 maxCodePoint = 0x10FFFF;
    std::vector<char32_t> output;
    qsizetype start = 0;
    const qsizetype lastHyphen = encoded.lastIndexOf(QLatin1Char('-'));
    if (lastHyphen > 0) {
        for (qsizetype i = 0; i < lastHyphen; ++i) {
            const char16_t c = encoded.at(i).unicode();
            if (c >= 128) return std::nullopt;
            output.push_back(c);
        }
        start = lastHyphen + 1;
    }
    auto adapt = [](qint64 delta, qint64 points, bool first) {
        delta = first ? delta / damp : delta / 2;
        delta += delta / points;
        qint64 k = 0;
        while (delta > ((base - tMin) * tMax) / 2) {
            delta /= base - tMin;
            k += base;
        }
        return k + (base - tMin + 1) * delta / (delta + skew);
    };
    qint64 n = 128, i = 0, bias = 72;
    qsizetype at = start;
    while (at < encoded.size()) {
        const qint64 oldI = i;
        qint64 w = 1;
        for (qint64 k = base;; k += base) {
            if (at >= encoded.size()) return std::nullopt;
            const char16_t c = encoded.at(at++).unicode();
            qint64 digit;
            if (c >= 'a' && c <= 'z') digit = c - 'a';
            else if (c >= 'A' && c <= 'Z') digit = c - 'A';
            else if (c >= '0' && c <= '9') digit = c - '0' + 26;
            else return std::nullopt;
            // Tested before the sum, so i stays within 32 bits.
            if (digit > (std::numeric_limits<qint32>::max() - i) / w) return std::nullopt;
            i += digit * w;
            const qint64 t = k <= bias ? tMin : (k >= bias + tMax ? tMax : k - bias);
            if (digit < t) break;
            if (w > std::numeric_limits<qint32>::max() / (base - t)) return std::nullopt;
            w *= base - t;
        }
        const qint64 points = qint64(output.size()) + 1;
        bias = adapt(i - oldI, points, oldI == 0);
        n += i / points;
        i %= points;
        if (n > maxCodePoint || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
        output.insert(output.begin() + i, char32_t(n));
        // The next insertion is counted from after this letter; n is not reset, so letters are
        // inserted in rising code point order.
        ++i;
    }
    return QString::fromUcs4(output.data(), qsizetype(output.size()));
}

}  // namespace phishing_detail

QStringList phishingHostsIn(const QString& text) {
    // An optional scheme, labels of letters and digits of any script, then a last label of
    // letters or punycode, ending where an address plainly ends. At most 126 labels before the
    // last, as in any real host name: an unbounded run makes the engine give up on long texts.
    static const QString pattern = QStringLiteral(
        "(?:https?:\\/\\/)?((?:[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]{0,61}[\\p{L}\\p{N}])?\\.){1,126}"
        "(?:xn--[a-z0-9-]{2,59}|\\p{L}{2,24}))"
        "(?=\\s|[\\/:?#)\\]}'\"»,;!]|\\.(?:\\s|$)|$)");
    QStringList hosts;
    auto it = rx(pattern, true).globalMatch(matchableText(text));
    while (it.hasNext()) {
        // Lower-cased first, since decodedHost looks for a lower-case xn--.
        QString host = it.next().captured(1).toLower();
        if (host.endsWith(QLatin1Char('.'))) host.chop(1);
        host = decodedHost(host);
        // Compared after decoding, so a punycode spelling and its decoded form count as one host.
        if (!hosts.contains(host)) hosts.append(host);
    }
    return hosts;
}

// login.shop.com.ru ends in a listed suffix and gives shop.com.ru; login.example.com gives
// example.com.
QString phishingRegistrable(const QString& host) {
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 3) return host;
    const QString lastTwo = labels.mid(labels.size() - 2).join(QLatin1Char('.'));
    const int keep = twoLevelSuffixes().contains(lastTwo) ? 3 : 2;
    return labels.mid(labels.size() - keep).join(QLatin1Char('.'));
}

QString phishingSkeleton(const QString& text) {
    QString out;
    out.reserve(text.size());
    const auto& letters = lookAlikeLetters();
    for (QChar c : text.toLower()) {
        const char16_t u = c.unicode();
        if (u == '-' || u == '_' || u == '.') continue;
        const auto found = letters.constFind(u);
        out.append(found == letters.cend() ? c : QChar(*found));
    }
    // Runs after the separators are dropped, so r-n folds as well; stearncommunity and
    // steamcommunity both end as steamcommunlty.
    out.replace(QLatin1String("rn"), QLatin1String("m"));
    out.replace(QLatin1String("vv"), QLatin1String("w"));
    out.replace(QLatin1Char('i'), QLatin1Char('l'));
    return out;
}

std::vector<LookAlike> phishingLookAlikes(const QString& text) {
    std::vector<LookAlike> found;
    for (const QString& host : phishingHostsIn(text)) {
        // Has to come before the brand rows, where a real site's own name would match its row.
        if (isOfficial(host)) continue;
        if (auto d = embeddedOfficial(host)) {
            found.push_back({host, *d});
            continue;
        }
        const QString label = phishingRegistrable(host).section(QLatin1Char('.'), 0, 0);
        const QString skel = phishingSkeleton(label);
        const qsizetype lastDot = host.lastIndexOf(QLatin1Char('.'));
        // The whole host without its last label catches a brand split by dots: steam.community.com
        // has the label community, but folds here to steamcommunlty.
        const QString withoutLast = phishingSkeleton(lastDot < 0 ? host : host.left(lastDot));
        for (const BrandRow& row : brandRows()) {
            // The containment test covers added words: steamcommunity-login.net is five letters
            // off, over the limit of 2, yet contains the brand.
            const bool matches = skel == row.word ||
                                 (row.fuzzy && phishing_detail::levenshtein(skel, row.word, row.limit) <= row.limit) ||
                                 (row.fuzzy && skel.contains(row.word)) || withoutLast == row.word;
            if (matches) {
                found.push_back({host, row.standsFor});
                // One report per host, from the first row that matches, so the order of the rows
                // decides which site is named.
                break;
            }
        }
    }
    return found;
}

// Null when no host resembles a known site; otherwise one warning naming each pair, in the order
// the hosts appear in the text.
std::optional<QString> phishingWarning(const QString& text) {
    const std::vector<LookAlike> found = phishingLookAlikes(text);
    if (found.empty()) return std::nullopt;
    QStringList parts;
    for (const LookAlike& one : found) parts.append(one.host + QStringLiteral(" похож на ") + one.imitates);
    return QStringLiteral("\u26A0\uFE0F Осторожно, похоже на фишинг: ") + parts.join(QStringLiteral("; ")) +
           QStringLiteral(", но это другой сайт. Так крадут аккаунты Steam и деньги на маркете — не входите там и "
                          "ничего не вводите. Steam и маркет открывайте только по своим закладкам.");
}

}  // namespace quandrel
