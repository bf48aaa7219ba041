/*
 * Recognises two kinds of request, whether the market is slow and which venues pay off for the
 * user, and answers each with a waiting card. The card's builder then reads the store and returns
 * the finished card. A failed read, a vanished store and an answer that is not an object all
 * become an empty optional, so the builders need no error handling of their own and fall back to a
 * general card.
 */
#include "shell/answers/account/intent_client.h"

#include <QPointer>

#include "l10n/venue_client_texts.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace vct = venueClientTexts;

QString clientWord(const char* text) { return QString::fromUtf8(text); }

// QRgb keeps alpha in its top byte, so 0xFF makes both colours opaque. The first marks the
// slowness check while it waits and when it finds a slowdown; the other cards use the second.
constexpr QRgb kSlowAccent = 0xFFF2E35C;
constexpr QRgb kInfoAccent = 0xFF2EE6F0;

// The market's site name as its words, from its host without the top-level label:
// "market.csgo.com" gives "market", "csgo".
QStringList marketSiteWords() {
    QStringList words = kMarketHost.split(u'.', Qt::SkipEmptyParts);
    // The last label is dropped only when another one remains. A host of a single label keeps it,
    // because an empty list would put empty alternatives into the pattern below.
    if (words.size() > 1) words.removeLast();
    // Escaped because the words become part of a regular expression.
    for (QString& w : words) w = escapedPattern(w);
    return words;
}

const QRegularExpression& marketSlowPattern() {
    // Built once, on first use. The host's words are accepted joined by a dot or by a blank, and
    // one extra word may stand before the complaint: "маркет сегодня тормозит" matches with
    // "сегодня" in that place.
    static const QRegularExpression re = [] {
        const QStringList words = marketSiteWords();
        return rx(u"((маркет|"_s + words.join(u"\\."_s) + u'|' + words.join(u' ') +
                  uR"rx()\p{L}*\s+(\p{L}+\s+)?(тормоз|лага|глюч|висн|виснет|не\s+отвеча|медленн|туп)))rx"_s);
    }();
    return re;
}

const QRegularExpression& myVenuesPattern() {
    // Covers both the user's own results and the plain question of where to buy: "где мне выгоднее
    // всего покупать" matches through the branch that starts with "где".
    static const QRegularExpression re = rx(
        uR"rx((мои\s+площадк|мо(и|ём|ем)\s+(опыт|результат)\p{L}*\s+(по|на)\s+площадк|где\s+(мне\s+)?(выгодн\p{L}*|лучше)\s+(всего\s+)?(покупа|закупа|брать)|на\s+какой\s+площадке\s+(я\s+)?(заработ|выгодн)|площадк\p{L}*\s+по\s+моим))rx"_s);
    return re;
}

IntentAnswer clientCardShell(const char* title, const char* glyph, QRgb accent) {
    return figuresCard(QString::fromLatin1(glyph), accent, clientWord(title));
}

IntentStep marketsStep(bool primary) {
    IntentStep s;
    s.label = clientWord(vct::kStepMarkets);
    s.open = u"markets"_s;
    s.primary = primary;
    return s;
}

// The store's answer, or none when the store is gone or the read fails.
QCoro::Task<std::optional<Json>> clientRead(QPointer<ShellLive> store, bool slow) {
    // Checked before the store is dereferenced, since it may have been destroyed before this
    // builder ran.
    if (!store) co_return std::nullopt;
    try {
        // One await per statement: the compiler in use mishandles an await inside a conditional.
        Json answer;
        if (slow) {
            answer = co_await store->marketSlow();
        } else {
            answer = co_await store->myVenues();
        }
        // Lets the callers use find() on the result without testing its type again.
        if (!answer.is_object()) co_return std::nullopt;
        co_return answer;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Has three outcomes. A non-empty "line" gives the slow title with the server's words, an answer
// without one gives the usual title, and no answer gives the "sometimes" title. The last two share
// the line that names the host, and the two closing lines are added in each case.
QCoro::Task<IntentAnswer> finishMarketSlow(QPointer<ShellLive> store) {
    const std::optional<Json> answer = co_await clientRead(store, true);
    std::optional<QString> line;
    if (answer) {
        const auto it = answer->find("line");
        // The type is tested before the conversion, so a "line" of null or a number counts as no
        // slowdown reported.
        if (it != answer->end() && it->is_string()) {
            const QString text = toQString(*it);
            if (!text.isEmpty()) line = text;
        }
    }
    IntentAnswer a = line ? clientCardShell(vct::kSlowNow, "health", kSlowAccent)
                          : clientCardShell(answer ? vct::kSlowUsual : vct::kSlowSometimes, "health", kInfoAccent);
    a.lines.append(line ? *line : clientWord(vct::kSlowHostLead) + kMarketHost + clientWord(vct::kSlowHostTail));
    a.lines.append(clientWord(vct::kSlowRetries));
    a.lines.append(clientWord(vct::kSlowNoStop));
    co_return a;
}

QCoro::Task<IntentAnswer> finishMyVenues(QPointer<ShellLive> store) {
    const std::optional<Json> answer = co_await clientRead(store, false);
    const QStringList lines = answer ? myVenueLines(*answer) : QStringList{};
    // A failed read and an answer without usable venues end in the same card. Beyond this point
    // answer is set, because lines can only be filled from it, and the lookup of "how" relies on
    // that.
    if (lines.isEmpty()) {
        IntentAnswer a = clientCardShell(vct::kVenuesNothing, "markets", kInfoAccent);
        a.lines.append(clientWord(vct::kVenuesNothingLine));
        a.steps.append(marketsStep(true));
        co_return a;
    }
    IntentAnswer a = clientCardShell(vct::kVenuesTitle, "markets", kInfoAccent);
    for (const QString& text : lines) a.lines.append(DetailLine{text, std::nullopt});
    const auto how = answer->find("how");
    if (how != answer->end() && how->is_string()) a.lines.append(NoteLine{toQString(*how), NoteTone::info});
    a.steps.append(marketsStep(true));
    IntentStep buying;
    buying.label = clientWord(vct::kStepArbitrage);
    buying.open = u"buying"_s;
    a.steps.append(buying);
    co_return a;
}

}  // namespace

bool asksMarketSlow(const QString& heard) { return patternHits(marketSlowPattern(), heard); }

bool asksMyVenues(const QString& heard) { return patternHits(myVenuesPattern(), heard); }

QStringList myVenueLines(const Json& answer) {
    QStringList out;
    if (!answer.is_object()) return out;
    const auto venues = answer.find("venues");
    if (venues == answer.end() || !venues->is_array()) return out;
    // Unusable entries are skipped one by one and do not spoil the rest: {"text":"A"}, 7 and
    // {"text":""} together give just "A".
    for (const Json& entry : *venues) {
        if (!entry.is_object()) continue;
        const auto text = entry.find("text");
        if (text == entry.end() || !text->is_string()) continue;
        const QString t = toQString(*text);
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

IntentAnswer marketSlowCard(ShellLive& live) {
    // The store is passed on as a pointer and the builder holds it as a QPointer, so the card does
    // not keep the store alive.
    return withLater(clientCardShell(vct::kSlowLooking, "health", kSlowAccent), &live, finishMarketSlow);
}

IntentAnswer myVenuesCard(ShellLive& live) {
    return withLater(clientCardShell(vct::kVenuesLooking, "markets", kInfoAccent), &live, finishMyVenues);
}

std::optional<IntentAnswer> clientIntent(const QString& heard, ShellLive* live) {
    if (!live) return std::nullopt;
    // Both compiled on the first request, so the router's warm-up leaves neither for later.
    (void)myVenuesPattern();
    // Tested first, so a request that matches both patterns gets the market speed card.
    if (asksMarketSlow(heard)) return marketSlowCard(*live);
    if (asksMyVenues(heard)) return myVenuesCard(*live);
    return std::nullopt;
}

}  // namespace quandrel
