/*
 * Decides whether a message asks about the open plan, and turns that plan into compact JSON facts.
 * The question test runs a fixed chain of patterns over two spellings of the message and stops at
 * the first that settles it. planFactsFor works on a built session and combines the picks, the
 * latest edit, the parent plan's figures and the reasons for unspent money. Free text goes through
 * planNote and numbers are mostly bounded on the way out. The last functions write a card's plan
 * recipe and picks within size limits and rebuild a card from such a recipe.
 */
#include "shell/answers/plans/plan_facts.h"

#include <QSet>
#include <algorithm>

#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_targets.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

// The patterns asksAboutPlan tries in turn, with the two that planNote and the pick filter use.
// Their meaning depends on that order, so a word added to one can change which of the later ones
// are reached.
struct FactWords final {
    // Anchored at the start: an optional lead-in and up to two more words may stand before the
    // question word. "скажи, этот нож когда" fits, while a question word deeper in the sentence
    // does not.
    QRegularExpression askLead = planRx(
        uR"(^((а|и|ну|так|тогда|скажи|подскажи|а скажи)[ ,]+)?([\p{L}\p{N}-]+[ ,]+){0,2}(что|чем|какой|какая|какое|какие|какую|каких|который|которая|которое|которые|кто|почему|зачем|отчего|когда|сколько|насколько|сравни|сравнить|объясни|поясни|в чем|what|which|why|when|how|compare|explain|що|який|яка|яке|які|чому|навіщо|коли|скільки|порівняй)(?![\p{L}]))"_s);
    // Wishes that look like questions. "что-нибудь подешевле" opens with "что" and would pass
    // askLead, so this pattern takes it out again and leaves it to the edit reading.
    QRegularExpression wishAsQuestion = planRx(
        uR"((бы не|можно ли|можешь|сможешь|давай|could you|can you|можна|(что|чего).?(нибудь|то)\s+(\p{L}+\s+)?(по)?(быстрее|дешевле|лучше|выгоднее|прибыльнее|надежнее|ходовее|дороже)(?![\p{L}])))"_s);
    QRegularExpression planRef = planRx(
        uR"(((^|[^\p{L}])(план|плана|плане|плану|планом|плані|подборк\p{L}*|закупк\p{L}*|вариант\p{L}*)(?![\p{L}])|(из|в|во|среди) (списк\p{L}*|них|этих)(?![\p{L}])|(^|[^\p{L}])(plan|plans|picks|of them|of these)(?![\p{L}])|(^|[^\p{L}])(з|серед|у) (них|списку)(?![\p{L}])))"_s);
    QRegularExpression whyShort = planRx(
        uR"(((почему|зачем|отчего|с чего|why)\s+(\p{L}+\s+){0,4}?(только|лишь|всего|не больше|не на (?:вес|вс)\p{L}*|меньше|не весь|не потрат\p{L}*|не добрал\p{L}*|so little|only)(?![\p{L}])|сколько\s+(ещ[её]\s+)?(можно|выгодн\p{L}*)\s+(\p{L}+\s+)?(сейчас|купить|взять|потратить|добрать|есть|осталось)(?![\p{L}])|how much more|чому\s+(\p{L}+\s+){0,4}?(лише|тільки)))"_s);
    QRegularExpression own = planRx(
        uR"((^|[^\p{L}])(мой|моя|мое|мои|моих|моего|моем|у меня|my|mine|мій|моя|мої)(?![\p{L}]))"_s);
    QRegularExpression ownPeriod = planRx(uR"((за (сутки|день|неделю|месяц|вчера|сегодня)|на этой неделе|this week|today|за тиждень))"_s);
    QRegularExpression pointer = planRx(
        uR"((^|[^\p{L}])(этот|эта|это|эти|этого|этих|него|нее|них|он|она|они|цей|ця|ці|цього|this|that|these|it)(?![\p{L}]))"_s);
    QRegularExpression outcome = planRx(
        uR"((прода\p{L}*|уйд\p{L}*|уход\p{L}*|разлет\p{L}*|принес\p{L}*|окуп\p{L}*|заработа\p{L}*|выгодн\p{L}*|прибыл\p{L}*|быстр\p{L}*|дольше|sell\p{L}*|earn\p{L}*|profit\p{L}*|продас\p{L}*|продаж\p{L}*|вигідн\p{L}*|заробі\p{L}*))"_s);
    // Anchored at both ends, so one character outside the list rejects the whole name.
    QRegularExpression nameChars = planRx(uR"(^[\p{L}\p{N} |()\-™★,'.!♥&:*$~+?/#№’]+$)"_s);
    QRegularExpression blanks = planRx(uR"(\s+)"_s);
};

// Compiled once, on first use, and shared by later calls.
const FactWords& factWords() {
    static const FactWords w;
    return w;
}

// One hit in either spelling is enough, because the reworded text may have lost or changed the
// word a pattern looks for.
bool factHit(const QRegularExpression& re, const QString& a, const QString& b) {
    return patternHits(re, a) || patternHits(re, b);
}

// Takes letters and numbers of any script plus the listed signs. planNote puts a space in place of
// the rest, line breaks and quotes included.
bool noteChar(char32_t c) {
    if (QChar::isLetter(c) || QChar::isNumber(c)) return true;
    static const std::u32string signs = U" \u00a0\u202f|()-–—−™★,'.!♥&:*$~+?/#№’%;«»₽≈×€";
    return signs.find(c) != std::u32string::npos;
}

qint64 clampTo(qint64 v, qint64 lo, qint64 hi) { return std::clamp(v, lo, hi); }

// Adapts a resolver that gives full names to one that gives weapon and finish. An empty resolver
// stays empty instead of becoming a callable that would fail when used.
PlanResolver resolverOfNames(const SkinNameResolver& named) {
    if (!named) return {};
    return [named](const QString& words) -> std::optional<SkinMatch> {
        const std::optional<QString> name = named(words);
        if (!name) return std::nullopt;
        const qsizetype bar = name->indexOf(u" | "_s);
        if (bar < 0) return std::nullopt;
        SkinMatch m;
        m.weapon = name->left(bar);
        // The 3 skips " | ", and a closing bracket group is cut off: "AK-47 | Redline
        // (Field-Tested)" gives weapon "AK-47" and finish "Redline". A name without the bar gives
        // no match.
        QString finish = name->mid(bar + 3);
        if (const qsizetype open = finish.lastIndexOf(u" ("_s); open > 0 && finish.endsWith(u')')) finish = finish.left(open);
        m.finish = finish;
        return m;
    };
}

// One pick under short keys. Optional values that are missing or out of range are left out instead
// of being written as zero, so a reader must not count on those keys.
Json pickFacts(const BudgetPick& pick, const QMap<QString, QString>& slotLabels) {
    Json o = Json::object();
    o["n"] = pick.row.marketHashName.toStdString();
    o["c"] = pick.copies;
    o["o"] = pick.outlayMinor;
    o["p"] = pick.expectedMinor;
    // The sale price comes from the first buy alone, even when the copies are spread over several.
    if (!pick.buys.isEmpty() && pick.buys.first().expectedSaleMinor && *pick.buys.first().expectedSaleMinor >= 0) {
        o["s"] = *pick.buys.first().expectedSaleMinor;
    }
    if (pick.row.velocity && pick.row.velocity->sellDays && *pick.row.velocity->sellDays >= 0 &&
        *pick.row.velocity->sellDays <= 365) {
        o["d"] = *pick.row.velocity->sellDays;
    }
    static const QStringList five = {u"lis-skins"_s, u"tradeit"_s, u"waxpeer"_s, u"aim-market"_s, u"avan"_s};
    const VenueIndexSplit split = splitVenues(pick.buys.size(), pick.takes());
    Json venues = Json::array();
    QStringList seen;
    // Only buys the split really uses are named. The index is checked against the list, and a
    // venue that occurs in several buys is written once.
    for (int index : split.used) {
        if (index < 0 || index >= pick.buys.size()) continue;
        const QString& id = pick.buys.at(index).venue;
        if (!five.contains(id) || seen.contains(id) || seen.size() >= 5) continue;
        seen.append(id);
        venues.push_back(id.toStdString());
    }
    if (!venues.empty()) o["v"] = venues;
    const QString slot = planNote(slotLabels.value(pick.row.marketHashName), 60);
    if (!slot.isEmpty()) o["sl"] = slot.toStdString();
    return o;
}

}  // namespace

const QRegularExpression& kPlanNameChars() { return factWords().nameChars; }

// Gives one line of at most `most` UTF-16 units. With a limit of 3, "ab cd" is cut to "ab " and
// then loses its trailing space.
QString planNote(const QString& text, int most) {
    QString out;
    out.reserve(text.size());
    // Walking whole code points lets a character stored as a surrogate pair be judged as one.
    for (char32_t c : text.toUcs4()) {
        if (noteChar(c)) {
            out.append(QString::fromUcs4(&c, 1));
        } else {
            out.append(u' ');
        }
    }
    out = out.replace(factWords().blanks, u" "_s).trimmed();
    if (out.size() > most) {
        out.truncate(most);
        // The cut can fall inside a surrogate pair; the lone first half is dropped so that the
        // text stays valid for the UTF-8 conversion.
        if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
        while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
    }
    return out;
}

bool remixesPlan(const QString& text) {
    const QString clean = withoutInsults(text.left(kRequestReadLimit));
    const QString words = planWords(clean);
    const PlanPatterns& p = planPatterns();
    // Words for a new plan, a past plan or a pick rule out a re-split, even if the message also
    // holds shares.
    if (patternHits(p.newPlan, words) || patternHits(p.pastPlan, words) || patternHits(p.pickVerb, words)) return false;
    const std::optional<PlanMix> mix = planMixOf(clean);
    if (!mix) return false;
    // A mix counts only when it gives a share or says where the rest goes; merely naming things is
    // not a re-split.
    return mix->hasShare() || mix->rest;
}

bool asksAboutPlan(const QString& text, const OracleMemory& memory, const SkinNameResolver& resolve) {
    return asksAboutPlan(text, planMemoryOf(&memory), resolverOfNames(resolve));
}

bool asksAboutPlan(const QString& message, const PlanMemoryView& memory, const PlanResolver& resolve) {
    // Without a built plan there is nothing to ask about, so a question said while the build still
    // runs is not claimed here.
    if (!memory.plan || !memory.plan->built) return false;
    const QString text = message.left(kRequestReadLimit);
    if (remixesPlan(text)) return false;
    if (movesMoney(text)) return false;
    QString plain = text.toLower();
    // The patterns are written with "е", so "ё" has to be folded before they are tried.
    plain.replace(u'ё', u'е');
    plain = plain.replace(factWords().blanks, u" "_s).trimmed();
    if (plain.isEmpty()) return false;
    const QString words = planWords(text);
    const FactWords& w = factWords();
    const bool onPlan = memory.topic == u"plan"_s;
    if (!factHit(w.askLead, plain, words)) return false;
    if (factHit(w.wishAsQuestion, plain, words)) return false;
    // Tested before the user's own things: "почему мой план такой" is about the plan although it
    // says "мой".
    if (factHit(w.planRef, plain, words)) return true;
    if (onPlan && factHit(w.whyShort, plain, words)) return true;
    if (factHit(w.own, plain, words)) return false;
    if (factHit(w.ownPeriod, plain, words)) return false;
    if (!picksNamedIn(text, memory.plan->built->plan.picks, resolve).isEmpty()) return true;
    // Up to here a plan word or a named pick was enough. A bare "it" or a word about selling is
    // too vague unless the plan was the last topic.
    if (!onPlan) return false;
    if (factHit(w.pointer, plain, words)) return true;
    return factHit(w.outcome, plain, words);
}

// Explains why money was left over. Sets and empty plans get none, and neither does a small
// remainder: of a budget of 1000000, 20000 left is under the 3% mark of 30000, while 40000 is
// reported.
std::optional<Json> planShortFacts(const PlanState& state, const std::optional<std::pair<qint64, qint64>>& canNow) {
    const BudgetPlan& plan = state.plan;
    if (state.frame.setAsk || plan.picks.isEmpty()) return std::nullopt;
    if (double(plan.budget - plan.spentMinor()) < 0.03 * double(plan.budget)) return std::nullopt;
    Json o = Json::object();
    o["days"] = state.frame.coverDays.value_or(10);
    o["tier"] = 5;
    if (state.frame.unpaced()) o["up"] = true;
    if (plan.breakdown) {
        const LeftBreakdown& b = *plan.breakdown;
        Json why = Json::array();
        // A cause with no money behind it is skipped, so `why` lists only what really held some
        // back, and the key is absent when nothing did.
        const auto reason = [&why](const char* k, qint64 m, qint64 n) {
            if (m <= 0) return;
            why.push_back(Json{{"k", k}, {"m", m}, {"n", clampTo(n, 0, 1000)}});
        };
        reason("pace", b.beyondPaceMinor, b.beyondPaceSkins);
        reason("dearer", b.dearerMinor, b.dearerSkins);
        reason("share", b.overShareMinor, b.overShareSkins);
        reason("queue", b.heldMinor, b.heldSkins);
        if (!why.empty()) o["why"] = why;
    }
    if (canNow) {
        // The pair is stored the other way round: its second value is `now`, its first is `all`.
        o["now"] = canNow->second;
        o["all"] = canNow->first;
    }
    return o;
}

std::optional<Json> planFactsFor(const OracleMemory& memory) { return planFactsFor(planMemoryOf(&memory)); }

std::optional<Json> planFactsFor(const PlanMemoryView& memory) {
    const std::shared_ptr<PlanSession> session = memory.plan;
    if (!session || !session->built || session->built->plan.picks.isEmpty()) return std::nullopt;
    const PlanState& state = *session->built;
    // Slot labels are looked up by item name, so if two slots hold the same name the later label
    // replaces the earlier.
    QMap<QString, QString> slotLabels;
    for (const SetSlotPick& sp : state.slots) {
        if (sp.name) slotLabels.insert(*sp.name, sp.slot.label);
    }
    Json picks = Json::array();
    qint64 more = 0;
    for (const BudgetPick& pick : state.plan.picks) {
        const QString& name = pick.row.marketHashName;
        // The size test counts accepted picks only. Of 45 fitting picks the first 40 are written
        // and `more` becomes 5; unfit ones add to the same count.
        const bool fit = picks.size() < 40 && name.size() <= 120 && patternHits(kPlanNameChars(), name) &&
                         !name.contains(u"||"_s) && pick.copies >= 1 && pick.copies <= 2000;
        if (!fit) {
            ++more;
            continue;
        }
        picks.push_back(pickFacts(pick, slotLabels));
    }
    if (picks.empty()) return std::nullopt;
    const BudgetPlan& plan = state.plan;
    Json o = Json::object();
    o["v"] = 1;
    const QString cur = plan.currency;
    o["cur"] = (cur == u"RUB"_s || cur == u"USD"_s || cur == u"EUR"_s ? cur : u"RUB"_s).toStdString();
    // The session's current budget goes first, and the built plan's own figure stands in when
    // there is none.
    o["budget"] = budgetNow(*session).value_or(plan.budget);
    o["sellFrom"] = sellableFrom().toStdString();
    if (memory.topic == u"plan"_s) o["last"] = true;
    const QString ask = planNote(session->spec.q, 160);
    if (!ask.isEmpty()) o["ask"] = ask.toStdString();
    // Only an edited session has a parent to compare with. The changes come from this state, while
    // the earlier figures also need the parent to have been built.
    if (session->parent) {
        const QString changes = state.changes.join(u"; "_s);
        if (!changes.isEmpty()) {
            const QString edit = planNote((state.refused ? u"не получилось: "_s : QString()) + changes, 300);
            if (!edit.isEmpty()) o["edit"] = edit.toStdString();
        }
        if (session->parent->built) {
            const BudgetPlan& p = session->parent->built->plan;
            o["prev"] = Json{{"budget", p.budget},
                             {"spent", p.spentMinor()},
                             {"expected", p.expectedMinor()},
                             {"copies", clampTo(p.copies(), 0, 100000)},
                             {"skins", clampTo(p.picks.size(), 0, 1000)}};
        }
    }
    if (more > 0) o["more"] = clampTo(more, 1, 1000);
    if (const std::optional<Json> brief = planShortFacts(state, session->canNow)) o["short"] = *brief;
    o["picks"] = picks;
    return o;
}

std::optional<Json> planSpecForTurn(const IntentAnswer& card) {
    if (!card.plan) return std::nullopt;
    Json spec = card.plan->spec.toJson();
    // A recipe whose key is too long is dropped whole, since a cut one could not be read back.
    // rebuildPlanTurn checks the same 1500, so the two limits must change together.
    if (card.plan->spec.key().size() > 1500) return std::nullopt;
    return spec;
}

std::optional<Json> planPicksForTurn(const IntentAnswer& card, int budget) {
    if (!card.plan || !card.plan->built || card.plan->built->plan.picks.isEmpty()) return std::nullopt;
    const QList<BudgetPick>& picks = card.plan->built->plan.picks;
    Json entries = Json::array();
    // The 16 is set aside before any entry, and each entry costs its length plus one for the
    // comma. With a budget of 100 and entries of 40 characters, two fit (16 + 41 + 41 = 98) and
    // the third ends the loop.
    qint64 used = 16;
    for (const BudgetPick& p : picks) {
        Json entry = Json::array({p.row.marketHashName.toStdString(), p.copies, p.outlayMinor});
        const qint64 length = QString::fromUtf8(dumpJson(entry)).size() + 1;
        if (used + length > budget) break;
        used += length;
        entries.push_back(entry);
    }
    Json o = Json::object();
    // The full number of picks, not the number written, so a reader can tell that the list was
    // cut.
    o["n"] = picks.size();
    o["p"] = entries;
    return o;
}

std::optional<IntentAnswer> rebuildPlanTurn(const Json& json, ShellLive* live, OracleMemory* memory) {
    const std::optional<PlanSpec> spec = PlanSpec::fromJson(json);
    // A recipe too long to have been kept was not written by us.
    if (!spec || spec->key().size() > 1500) return std::nullopt;
    const PlanMemoryView open = planMemoryOf(memory);
    // The open plan's cache is reused when there is one; otherwise the rebuilt session starts with
    // a new one.
    std::shared_ptr<PlanCache> cache = open.plan && open.plan->cache ? open.plan->cache : std::make_shared<PlanCache>(live);
    IntentAnswer card = planSessionCard(cache->session(*spec));
    // The card is put into the memory while its build is still pending, so the next message
    // already finds this plan open.
    if (memory && planMemoryHooks().keep) planMemoryHooks().keep(*memory, card, spec->q);
    return card;
}

}  // namespace quandrel
