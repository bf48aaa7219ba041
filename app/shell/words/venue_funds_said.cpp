/*
 * Finds in a message the money a person says already lies on the venues or on the market, and
 * words the replies about it. readSaidFunds accepts a plain statement with one venue and one sum;
 * readPlanFunds pairs several places with sums and returns the remaining request in rest. Amounts
 * are kept in hundredths, so 3000 is held as 300000. SaidFundsMemory keeps the figures in one
 * process-wide memory backed by the person's preferences; fresh() and put() call warm() first,
 * which selects the current person and store.
 */
#include "shell/words/venue_funds_said.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "utils/json.h"

#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

struct FundsPatterns {
    QRegularExpression cue, buy, dollar, notMoney, sum, question, strongBefore, clause, fundsCue, fundsSum, priceBefore,
        notFundsAfter, between, conjunction, prepBefore, restWords, restConj, restPunct, restLead, blanks, asks;
};

const FundsPatterns& fp() {
    static const FundsPatterns p = [] {
        FundsPatterns f;
        const QString groupBlank = u"[ \u00A0\u202F]"_s;
        // Letters are tested by hand on both sides of a word. The right side is a lookahead that
        // consumes nothing, so two neighbouring words can share one blank when restWords removes
        // them in turn.
        f.cue = rx(
            uR"~((^|[^\p{L}])(есть|лежит|лежат|леж\p{L}*|баланс\p{L}*|остал\p{L}*|остаток|на счету|уже|и так|have|balance|got)(?![\p{L}]))~"_s);
        f.buy = rx(uR"~((^|[^\p{L}])(куп\p{L}*|закуп\p{L}*|план\p{L}*|хочу|сет\p{L}*|потрат\p{L}*|бюджет\p{L}*|buy|spend)(?![\p{L}]))~"_s);
        f.dollar = rx(uR"~((\$|долл\p{L}*|бакс\p{L}*|usd))~"_s, true);
        f.notMoney = rx(
            uR"~(^\s*(\$|долл|бакс|usd|€|евро|eur|%|процент|шт|штук|скин|предмет|вещ|минут|мин(?![\p{L}])|час|сек|дн|день|недел|раз(?![\p{L}])|копи|позици))~"_s);
        // A grouped number such as "12 500" is taken whole, and the inner lookahead refuses a
        // group followed by another digit. The last lookahead also bars digits, so a rejected
        // "50кг" cannot be retried as "5".
        f.sum = rx(u"((?:\\d{1,3}(?:"_s + groupBlank + uR"~(\d{3})+(?!\d)|\d+)(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|тыщ\p{L}*)?(?![\p{L}\d]))~"_s);
        f.question = rx(uR"~((^|[^\p{L}])(есть ли|is there|are there)(?![\p{L}]))~"_s);
        f.strongBefore = rx(uR"~((^|[^\p{L}])(на|в|у|с|со|on|at|баланс\p{L}*)\s+$)~"_s);
        f.clause = rx(u"[^.!?;\\n]+"_s);
        f.fundsCue = rx(
            uR"~((^|[^\p{L}])(у меня|у мене|есть|лежит|лежат|леж\p{L}*|баланс\p{L}*|остал\p{L}*|остаток|на счету|уже|и так|закинул\p{L}*|кинул\p{L}*|пополнил\p{L}*|положил\p{L}*|завис\p{L}*|have|has|got|i.?ve|balance|sitting|маю|є)(?![\p{L}]))~"_s);
        // Unlike sum, this one swallows the rouble word, so cutting the match out of the request
        // leaves no stray "руб"; a number right before % or $ is refused.
        f.fundsSum = rx(u"((?:\\d{1,3}(?:"_s + groupBlank +
                        uR"~(\d{3})+(?!\d)|\d+)(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|тыщ\p{L}*|косар\p{L}*)?(?:\s*(?:руб\p{L}*|₽|р(?![\p{L}])|rub))?(?![\p{L}\d%$]))~"_s);
        f.priceBefore = rx(
            uR"~((^|[^\p{L}])(до|от|по|за|дешевле|дороже|ниже|выше|under|over|below|above|around|each|штук\p{L}*)\s*$)~"_s);
        f.notFundsAfter = rx(uR"~(^\s*(\$|долл|бакс|usd|€|евро|eur|%|процент|шт|штук|скин))~"_s);
        f.between = rx(uR"~((^|[^\p{L}])(что|какие|какой|выгодн\p{L}*)(?![\p{L}]))~"_s);
        f.conjunction = rx(uR"~((^|[^\p{L}])(и|а|and|та|і|й)(?![\p{L}]))~"_s);
        f.prepBefore = rx(uR"~((?:(?:на|в|у|с|on|at|in)\s+(?:баланс\p{L}*\s+)?)$)~"_s);
        f.restWords = rx(
            uR"~((^|[^\p{L}])(у меня|у мене|ещ[её]|есть|лежит|лежат|уже|и так|на балансе|баланс\p{L}*|рублей|руб|i have|i.?ve got|have|got|sitting|закинул\p{L}*|пополнил\p{L}*)(?![\p{L}]))~"_s);
        f.restConj = rx(uR"~((^|\s)(и|а|and)(?=\s*([.,;]|$)))~"_s);
        f.restPunct = rx(uR"~(\s*[.,;]\s*([.,;]\s*)+)~"_s);
        f.restLead = rx(uR"~(^[\s.,;]+)~"_s);
        f.blanks = rx(uR"~(\s+)~"_s);
        f.asks = rx(
            uR"~((^|[^\p{L}])(куп\p{L}*|закуп\p{L}*|покуп\p{L}*|план\p{L}*|потрат\p{L}*|вложи\p{L}*|вложить|выгодн\p{L}*|что взять|что брать|подбери\p{L}*|посоветуй\p{L}*|сделк\p{L}*|buy|spend|invest|what should|what to)(?![\p{L}]))~"_s);
        return f;
    }();
    return p;
}

bool hit(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

qint64 fivePercent(qint64 minor) { return qint64(std::llround(double(minor) * 0.05)); }

struct Sum {
    qsizetype start = 0;
    qsizetype end = 0;
    qint64 minor = 0;
    bool taken = false;
};

}  // namespace

// The fee is rounded once and subtracted, so fee and remainder add up to the exact amount: 100000
// gives 5000 and 95000.
qint64 PlanFunds::marketOutMinor() const { return onMarketMinor - fivePercent(onMarketMinor); }

// Money on venues counts in full, money on the market after the fee: 300000 on a venue and 1000000
// on the market make 1250000.
qint64 PlanFunds::budget() const {
    qint64 total = onMarketMinor - fivePercent(onMarketMinor);
    for (const auto& [venue, minor] : onVenues) total += minor;
    return total;
}

std::optional<SaidFunds> readSaidFunds(const QString& typed) {
    const auto& p = fp();
    const QString text = lowerWords(readablePart(typed));
    if (!hit(p.cue, text) || hit(p.buy, text) || hit(p.dollar, text)) return std::nullopt;
    const VenueWish wish = readVenueWish(text);
    QStringList venues;
    for (const QStringList* list : {&wish.only, &wish.out, &wish.back}) {
        for (const QString& id : *list) addOnce(venues, id);
    }
    // A venue counts whichever wish list it landed in. Two different venues refuse the message,
    // because nothing here decides which of them the sum belongs to.
    if (venues.size() != 1) return std::nullopt;
    // Only the first number is considered: if it turns out to be a count or falls out of range,
    // later ones are not tried.
    const auto m = p.sum.match(text);
    if (!m.hasMatch()) return std::nullopt;
    if (hit(p.notMoney, text.mid(m.capturedEnd(), 14))) return std::nullopt;
    auto value = saidPositive(m.captured(1));
    if (!value) return std::nullopt;
    if (!m.captured(2).isEmpty()) *value *= 1000;
    // The range applies after the thousands word: "3к" becomes 3000 and then 300000 hundredths,
    // while a bare "3" is too small and gives nothing.
    if (*value < 100 || *value > 10000000) return std::nullopt;
    return SaidFunds{venues.first(), qint64(std::llround(*value * 100))};
}

std::optional<PlanFunds> readPlanFunds(const QString& typed) {
    const auto& p = fp();
    const QString text = normalVenueText(readablePart(typed));
    if (hit(p.question, text)) return std::nullopt;
    QList<VenuePlace> places;
    for (const VenuePlace& place : placesIn(text)) {
        if (!place.weak || hit(p.strongBefore, text.left(place.start))) places.append(place);
    }
    if (places.isEmpty()) return std::nullopt;
    PlanFunds funds;
    QList<QPair<qsizetype, qsizetype>> stretches;
    auto clauses = p.clause.globalMatch(text);
    while (clauses.hasNext()) {
        const auto c = clauses.next();
        const qsizetype from = c.capturedStart(), to = c.capturedEnd();
        const QString clause = c.captured(0);
        if (!hit(p.fundsCue, clause)) continue;
        QList<VenuePlace> inClause;
        for (const VenuePlace& place : places) {
            if (place.start >= from && place.end <= to) inClause.append(place);
        }
        if (inClause.isEmpty()) continue;
        QList<Sum> sums;
        auto found = p.fundsSum.globalMatch(clause);
        while (found.hasNext()) {
            const auto m = found.next();
            // Offsets within the clause are shifted by from, because places, distances and the
            // later cuts all use positions in the whole text.
            const qsizetype start = from + m.capturedStart(), end = from + m.capturedEnd();
            // A price word before the number marks a limit, as in "до 5000", not money held; the
            // look back stops at the start of the clause.
            if (hit(p.priceBefore, text.mid(from, start - from))) continue;
            if (hit(p.notFundsAfter, text.mid(end, 12))) continue;
            auto value = saidPositive(m.captured(1));
            if (!value) continue;
            if (!m.captured(2).isEmpty()) *value *= 1000;
            if (*value < 100 || *value > 10000000) continue;
            sums.append({start, end, qint64(std::llround(*value * 100)), false});
        }
        // Each place in turn takes the nearest sum not yet taken, so a sum serves one place at
        // most. On equal distance the earlier sum stays, because the comparison is strict. best
        // points into sums, which must not grow during this loop.
        for (const VenuePlace& place : inClause) {
            qsizetype bestDistance = -1;
            Sum* best = nullptr;
            for (Sum& sum : sums) {
                if (sum.taken) continue;
                qsizetype distance = 0;
                QString between;
                if (sum.start >= place.end) {
                    distance = sum.start - place.end;
                    between = text.mid(place.end, distance);
                } else {
                    distance = place.start - sum.end;
                    // A negative distance means the number overlaps the text of the place itself,
                    // so it is not a sum beside it.
                    if (distance < 0) continue;
                    between = text.mid(sum.end, distance);
                }
                // A comma or a conjunction between them keeps a place and a sum apart.
                if (between.contains(u',') || hit(p.buy, between) || hit(p.between, between) ||
                    hit(p.conjunction, between)) {
                    continue;
                }
                if (!best || distance < bestDistance) {
                    best = &sum;
                    bestDistance = distance;
                }
            }
            if (!best || bestDistance >= 49) continue;
            best->taken = true;
            if (place.id == u"market"_s) {
                funds.onMarketMinor += best->minor;
            } else {
                auto it = std::find_if(funds.onVenues.begin(), funds.onVenues.end(),
                                       [&](const auto& e) { return e.first == place.id; });
                if (it == funds.onVenues.end()) {
                    funds.onVenues.append({place.id, best->minor});
                } else {
                    it->second += best->minor;
                }
            }
            stretches.append({std::min(place.start, best->start), std::max(place.end, best->end)});
        }
    }
    if (funds.onVenues.isEmpty() && funds.onMarketMinor == 0) return std::nullopt;

    // Stretches can overlap, and cutting overlapping ones separately would remove text twice.
    // After sorting, (0, 20) and (15, 30) merge into (0, 30).
    std::sort(stretches.begin(), stretches.end());
    QList<QPair<qsizetype, qsizetype>> merged;
    for (const auto& s : stretches) {
        if (!merged.isEmpty() && s.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, s.second);
        } else {
            merged.append(s);
        }
    }
    QString rest = text;
    // Cutting from the right keeps the positions of the stretches further left valid.
    for (qsizetype i = merged.size() - 1; i >= 0; --i) {
        qsizetype start = merged[i].first;
        const qsizetype end = merged[i].second;
        // A preposition in front of the stretch goes with it, and the blank put in its place keeps
        // the neighbouring words apart.
        if (const auto prep = p.prepBefore.match(rest.left(start)); prep.hasMatch()) start = prep.capturedStart();
        rest = rest.left(start) + u' ' + rest.mid(end);
    }
    // The order matters: removing filler words leaves loose conjunctions, and those leave runs of
    // punctuation and blanks. From "у меня , что взять" the first step leaves only blanks before
    // the comma, restLead strips both, and "что взять" remains.
    rest.replace(p.restWords, u" "_s);
    rest.replace(p.restConj, u" "_s);
    rest.replace(p.restPunct, u". "_s);
    rest.remove(p.restLead);
    rest.replace(p.blanks, u" "_s);
    funds.rest = rest.trimmed();
    return funds;
}

bool asksToBuyWith(const QString& text) { return hit(fp().asks, normalVenueText(text)); }

// The 12 hours are written into the text, while fresh() expires entries by kKeptMs; the two have
// to be changed together.
QString saidFundsLead(const SaidFunds& funds, const QString& moneyText) {
    return u"Учла: на "_s + wishVenueLabel(funds.venue) + u" уже "_s + moneyText +
           u" — вычитаю из «Закинуть на площадки». Этот баланс бот сам не видит, поэтому помню вашу цифру 12 часов."_s;
}

QString planFundsLine(const PlanFunds& funds, const std::function<QString(qint64)>& money, bool added) {
    QStringList parts;
    for (const auto& [venue, minor] : funds.onVenues) {
        parts.append(u"на "_s + wishVenueLabel(venue) + u" уже лежит "_s + money(minor) +
                     u" — берём оттуда, закидывать не нужно"_s);
    }
    if (funds.onMarketMinor > 0) {
        // The 5% in the text repeats the rate in fivePercent: 10000 on the market is shown with
        // 9500 left, and the same 9500 enters the budget below.
        parts.append(money(funds.onMarketMinor) +
                     u" на маркете — это сторона продажи: можно потратить там же на дешёвые лоты («Выкуп на маркете» в «Арбитраже»), а чтобы купить на площадках, их надо вывести — вывод 5%, останется "_s +
                     money(funds.marketOutMinor()) + u", и деньги в удержании не выводятся, пока не освободятся"_s);
    }
    QString line = u"Поняла: "_s + parts.join(u"; "_s) + u". "_s;
    line += added ? u"Добавляю к бюджету плана "_s + money(funds.budget()) + u"."_s
                  : u"Бюджет плана — "_s + money(funds.budget()) + u"."_s;
    return line;
}

namespace {
// {"tradeit": [300000, <ms since the epoch>], …}; an older build wrote {"minor": …, "at": …}.
Preferences* saidFundsStore() {
    // Without an installed scope there is no store, and figures then live in memory only.
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

struct SaidEntry final {
    qint64 minor = 0;
    qint64 at = 0;
};

struct SaidMemory final {
    bool loaded = false;
    QString key;                      // the person's preference key; empty for nobody
    const Preferences* store = nullptr;  // a new scope is a new store to read
    QMap<QString, SaidEntry> entries;
};

SaidMemory& saidMemory() {
    static SaidMemory memory;
    return memory;
}

std::optional<qint64> wholeOf(const Json& v) {
    if (v.is_number_integer()) {
        // An unsigned value above the qint64 range would not survive the conversion, so it is
        // refused.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return v.get<qint64>();
    }
    if (v.is_number_float()) {
        const double d = std::floor(v.get<double>());
        // The bound lies just under 2^63, about 9.22e18, so the cast stays defined.
        if (!std::isfinite(d) || std::abs(d) >= 9.2e18) return std::nullopt;
        return qint64(d);
    }
    return std::nullopt;
}

std::optional<SaidEntry> entryOf(const Json& v) {
    if (v.is_array() && v.size() == 2) {
        const auto minor = wholeOf(v.at(0));
        const auto at = wholeOf(v.at(1));
        if (minor && at) return SaidEntry{*minor, *at};
        return std::nullopt;
    }
    if (v.is_object() && v.contains("minor") && v.contains("at")) {
        const auto minor = wholeOf(v.at("minor"));
        const auto at = wholeOf(v.at("at"));
        if (minor && at) return SaidEntry{*minor, *at};
    }
    return std::nullopt;
}

void readStored(SaidMemory& memory, const Preferences& store) {
    const auto text = store.string(memory.key);
    if (!text) return;
    Json parsed;
    try {
        parsed = parseJson(text->toUtf8());
    } catch (const std::exception&) {
        return;  // a damaged entry forgets what was said
    }
    if (!parsed.is_object()) return;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const std::optional<SaidEntry> entry = entryOf(it.value());
        // The first unreadable entry ends the reading; those taken before it stay.
        if (!entry) return;
        const QString venue = QString::fromStdString(it.key());
        if (!memory.entries.contains(venue)) memory.entries.insert(venue, *entry);
    }
}
}  // namespace

void SaidFundsMemory::warm() {
    Preferences* store = saidFundsStore();
    const QString key = store ? personKey(QStringLiteral("home.venueFunds")).value_or(QString()) : QString();
    SaidMemory& memory = saidMemory();
    // Repeated calls for the same person and store cost no parsing, also after a damaged text,
    // since loaded is set before the reading.
    if (memory.loaded && memory.key == key && memory.store == store) return;
    memory.loaded = true;
    memory.key = key;
    memory.store = store;
    // Without this the figures of the previous person would pass to the next.
    memory.entries.clear();
    if (!key.isEmpty() && store) readStored(memory, *store);
}

// Drops the memory only: the stored text remains, and the next warm() reads it again.
void SaidFundsMemory::reset() { saidMemory() = SaidMemory{}; }

QMap<QString, qint64> SaidFundsMemory::fresh() {
    warm();
    QMap<QString, qint64> out;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const SaidMemory& memory = saidMemory();
    for (auto it = memory.entries.begin(); it != memory.entries.end(); ++it) {
        const qint64 age = now - it->at;
        // A negative age comes from a time stamp ahead of the clock, for example after the clock
        // was set back. Skipped entries stay in memory and in the store.
        if (age < 0 || age >= kKeptMs) continue;
        out.insert(it.key(), it->minor);
    }
    return out;
}

void SaidFundsMemory::put(const QString& venue, qint64 amountMinor) {
    // Loading has to come first: the whole map is written back below, so without the stored
    // entries the other venues would be lost.
    warm();
    SaidMemory& memory = saidMemory();
    memory.entries.insert(venue, SaidEntry{amountMinor, QDateTime::currentMSecsSinceEpoch()});
    Preferences* store = saidFundsStore();
    if (memory.key.isEmpty() || !store) return;
    Json stored = Json::object();
    for (auto it = memory.entries.begin(); it != memory.entries.end(); ++it) {
        stored[it.key().toStdString()] = Json::array({it->minor, it->at});
    }
    store->setString(memory.key, QString::fromUtf8(dumpJson(stored)));
}

}  // namespace quandrel
