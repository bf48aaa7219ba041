/*
 * Answers a message about a buying plan with a card, for a fresh plan or for the open one after
 * funds, an edit or an undo. planFollowUp handles the open plan: it tries its readings in a fixed
 * order, the first that fits decides, and an empty result passes the message on. The answers about
 * a plan come from planSessionCard, which returns a waiting card and leaves the slow build to its
 * `later` callback. Wrappers put around `later` and `again` change the finished card once that
 * build is done. Cards and callbacks share the session by pointer, and stated balances go into
 * SaidFundsMemory before the card is made.
 */
#include "shell/answers/plans/plan_edits.h"

#include "l10n/plan_card_texts.h"
#include "l10n/plan_edit_texts.h"
#include "shell/answers/account/buying_preferences.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_edit_reader.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/plan_step_card.h"
#include "shell/answers/plans/plan_words.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "shell/words/venue_funds_said.h"
#include "shell/words/venue_wish.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString editText(const char* text) { return QString::fromUtf8(text); }

QString entryRoubles(qint64 minor) { return moneyText(minor, u"RUB"_s); }

// For these three venues planFollowUp does not store the balance a user states, and when such a
// balance is the whole reading it answers with a different lead.
bool readByKey(const QString& venue) {
    return venue == u"lis-skins"_s || venue == u"aim-market"_s || venue == u"waxpeer"_s;
}

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// state is awaited first, since the card, its refresh callback and the final tradeit reading are
// all made from it.
QCoro::Task<IntentAnswer> sessionCardLater(std::shared_ptr<PlanSession> session, QList<IntentStep> extra,
                                           std::optional<QString> lead) {
    // A second pointer is moved into sessionState, so `session` is still valid for the calls after
    // the await.
    std::shared_ptr<PlanSession> asked = session;
    const std::shared_ptr<const PlanState> state = co_await sessionState(std::move(asked));
    IntentAnswer card = co_await planStateCard(session, state, extra, lead);
    card.again = tradeitAgainFor(session, state, extra, lead);
    co_return withTradeitReading(std::move(card), session, *state);
}

// Puts a note and a step at the top of the card. The step sends kPastPlanAsk followed by the
// trimmed message, so the user can have the same words read the other way.
IntentAnswer chipped(IntentAnswer card, const QString& text) {
    card.lines.prepend(NoteLine{editText(pet::kReadAsNew), NoteTone::tip});
    card.steps.prepend(askStep(editText(pet::kPastPlanLabel), editText(pet::kPastPlanAsk) + text.trimmed()));
    return card;
}

// Declared ahead because chippedAgainOf and chippedAgain refer to each other.
QCoro::Task<std::optional<IntentAnswer>> chippedAgain(AgainCallback inner, QString text);

// An empty callback stays empty, so a card that cannot refresh does not seem to. Otherwise each
// call works on its own copy of `inner`, which lets the callback run more than once.
AgainCallback chippedAgainOf(const AgainCallback& inner, const QString& text) {
    if (!inner) return {};
    return [inner, text]() {
        AgainCallback own = inner;
        return chippedAgain(std::move(own), text);
    };
}

QCoro::Task<std::optional<IntentAnswer>> chippedAgain(AgainCallback inner, QString text) {
    std::optional<IntentAnswer> next = co_await inner();
    if (!next) co_return std::nullopt;
    IntentAnswer card = chipped(std::move(*next), text);
    // The refreshed card brings its own plain `again`. Wrapping it anew keeps the note and step
    // through the next refresh as well; without this they would vanish after the first one.
    card.again = chippedAgainOf(card.again, text);
    co_return card;
}

// The same wrapping for the first completion: the chip goes on the finished card, and its refresh
// callback is wrapped to add it again.
QCoro::Task<IntentAnswer> chippedLater(std::function<QCoro::Task<IntentAnswer>()> inner, QString text) {
    IntentAnswer done = co_await inner();
    IntentAnswer card = chipped(std::move(done), text);
    card.again = chippedAgainOf(card.again, text);
    co_return card;
}

bool namesSide(const SetAsk& ask) { return !ask.sidesGuessed; }

// A plan the kept preferences narrowed and left without picks says so: its title names the
// preferences, and the step without them comes first.
IntentAnswer prefsVerdict(IntentAnswer card) {
    // Only a built plan with no picks is changed, so the function can be applied to a card of any
    // kind.
    if (!card.plan || !card.plan->built || !card.plan->built->plan.picks.isEmpty()) return card;
    const BudgetPlan& plan = card.plan->built->plan;
    const QString onBudget = editText(planCardTexts::kTitleOn) + moneyText(plan.budget, plan.currency);
    // The title must equal the usual "nothing found" title for this budget and currency. Any other
    // title is left alone, so a change in how planStateCard words it would switch this verdict
    // off.
    if (card.title != onBudget + editText(planCardTexts::kTitleNothing)) return card;
    card.title = onBudget + editText(pet::kPrefsNothing);
    const QString without = editText(pet::kNoPrefsLabel);
    for (qsizetype i = 0; i < card.steps.size(); ++i) {
        if (card.steps[i].label != without) continue;
        IntentStep step = card.steps.takeAt(i);
        // The flag is cleared on the remaining steps first, so the moved step ends up as the
        // single primary one. Taking an item out during the loop is harmless because the loop
        // stops right after.
        for (IntentStep& other : card.steps) other.primary = false;
        step.primary = true;
        card.steps.prepend(step);
        break;
    }
    card.lines.append(NoteLine{editText(pet::kPrefsNothingLine), NoteTone::tip});
    return card;
}

QCoro::Task<IntentAnswer> prefsVerdictLater(std::function<QCoro::Task<IntentAnswer>()> inner) {
    IntentAnswer done = co_await inner();
    co_return prefsVerdict(std::move(done));
}

}  // namespace

// One table for the whole program, created on first use and returned by reference so that its
// owner can fill it in place.
PlanMemoryHooks& planMemoryHooks() {
    static PlanMemoryHooks hooks;
    return hooks;
}

// Without a memory or a `read` hook the view is empty, which planFollowUp treats as no open plan.
PlanMemoryView planMemoryOf(const OracleMemory* memory) {
    if (!memory || !planMemoryHooks().read) return {};
    return planMemoryHooks().read(*memory);
}

// The waiting title depends on the session: one with a parent is being edited, a set request names
// its sides, and the rest show the budget, or 0 when none is known.
IntentAnswer planSessionCard(std::shared_ptr<PlanSession> session, QList<IntentStep> extra, std::optional<QString> lead) {
    IntentAnswer card;
    card.glyph = u"buying"_s;
    card.accent = 0xFFF2E35C;
    if (session->parent) {
        card.title = editText(planSessionTexts::kEditing);
    } else if (const std::optional<SetAsk> ask = setAskOf(session->request())) {
        card.title = editText(planSessionTexts::kSetting) + ask->sideWords() + editText(planSessionTexts::kEllipsis);
    } else {
        card.title = editText(planSessionTexts::kPicking) + entryRoubles(budgetNow(*session).value_or(0)) +
                     editText(planSessionTexts::kEllipsis);
    }
    card.topic = u"plan"_s;
    card.basis = AnswerBasis::reasoned;
    card.plan = session;
    // The lambda holds the session by shared pointer, so the session lives as long as the
    // callback, even after the memory has moved on to another plan.
    card.later = [session, extra, lead]() { return sessionCardLater(session, extra, lead); };
    return card;
}

std::optional<IntentAnswer> newPlanCard(const QString& text, ShellLive* live, std::shared_ptr<PlanCache> cache) {
    QString request = text.trimmed().left(kRequestReadLimit);
    // The pattern is matched on a lower-cased copy but the text is cut from the request itself,
    // which keeps its letter case. When nothing follows the opening words, the request stays
    // whole.
    if (const QRegularExpressionMatch m = planPatterns().newPlan.match(request.toLower()); m.hasMatch()) {
        const QString rest = request.mid(m.capturedEnd(0)).trimmed();
        if (!rest.isEmpty()) request = rest;
    }
    const QString plain = withoutPreferenceWords(request).trimmed();
    QString planText = plain;
    // The words that turn the preferences off are cut from the plain text, so they are looked for
    // in the request itself: otherwise «без предпочтений» would add the preferences back.
    if (!setAskOf(plain) && live && !turnsPreferencesOff(request)) {
        if (const std::optional<QString> preferred = preferredPlanWords(plain, live->prefs)) {
            // The preferred wording is used only if it still reads as a plan. Otherwise the plain
            // text stands, and the preference lead below is skipped.
            if (planFrameOf(*preferred)) planText = *preferred;
        }
    }
    if (!setAskOf(planText) && !planFrameOf(planText)) return std::nullopt;
    if (!cache) cache = std::make_shared<PlanCache>(live);
    PlanSpec spec;
    spec.q = planText;
    IntentAnswer card = planSessionCard(cache->session(spec));
    if (readVenueWish(plain).market) card = withMarketNote(std::move(card));
    // The two texts differ only when preferences were added above, so this is the test for naming
    // them and offering the plan without them.
    if (planText != plain && live && live->prefs) {
        IntentStep without = askStep(editText(pet::kNoPrefsLabel), plain + editText(pet::kNoPrefsAsk));
        card = withLead(std::move(card), DetailLine{editText(pet::kPrefsLead) + live->prefs->words, std::nullopt},
                        without);
        // With a pending build the verdict has to wait, because the picks are not known yet.
        // Without one the card is judged at once.
        if (card.later) {
            const std::function<QCoro::Task<IntentAnswer>()> inner = card.later;
            card.later = [inner]() {
                std::function<QCoro::Task<IntentAnswer>()> own = inner;
                return prefsVerdictLater(std::move(own));
            };
        } else {
            card = prefsVerdict(std::move(card));
        }
    }
    return card;
}

IntentAnswer planUndoCard(const std::shared_ptr<PlanSession>& session) {
    // The parent, the session before an edit, comes first; `previous` is used only when there is
    // none.
    const std::shared_ptr<PlanSession> target = session->parent ? session->parent : session->previous;
    if (!target) {
        IntentAnswer card = figuresCard(u"buying"_s, 0xFFF2E35C, editText(pet::kNothingToUndo));
        card.lines = {DetailLine{editText(pet::kUndoHint), std::nullopt}};
        card.topic = u"plan"_s;
        return card;
    }
    QString lead = editText(pet::kUndone);
    if (!session->parent) lead = editText(pet::kUndonePast);
    else if (session->built && !session->built->changes.isEmpty()) {
        // Changes "a" and "b" are joined as "a; b" with a full stop after them. A session that is
        // not built yet keeps the plain lead.
        lead = editText(pet::kUndoneWhat) + session->built->changes.join(u"; "_s) + u"."_s;
    }
    return planSessionCard(target, {}, lead);
}

std::optional<IntentAnswer> freshWithChip(const QString& text, const QString& planText, ShellLive* live,
                                          const std::shared_ptr<PlanSession>& session) {
    std::optional<IntentAnswer> card = newPlanCard(planText, live, session ? session->cache : nullptr);
    // A set request is returned without the chip, as is an empty result.
    if (!card || setAskOf(planText)) return card;
    // The waiting card takes over just the face of the new one. The chip is added when the build
    // ends, or at once if there is nothing to wait for.
    IntentAnswer waiting;
    waiting.glyph = card->glyph;
    waiting.accent = card->accent;
    waiting.title = card->title;
    waiting.topic = card->topic;
    waiting.basis = card->basis;
    waiting.plan = card->plan;
    const std::function<QCoro::Task<IntentAnswer>()> inner = card->later;
    const QString said = text;
    if (inner) {
        waiting.later = [inner, said]() {
            std::function<QCoro::Task<IntentAnswer>()> own = inner;
            return chippedLater(std::move(own), said);
        };
    } else {
        waiting = chipped(*card, said);
    }
    return waiting;
}

// A message that states its own budget becomes a plan by itself. Otherwise the open plan's budget
// is put in front of the words, and a missing or non-positive budget gives no card. The session
// must not be null.
std::optional<IntentAnswer> remixCard(const QString& text, ShellLive* live, const std::shared_ptr<PlanSession>& session) {
    if (!remixesPlan(text)) return std::nullopt;
    const QString words = planWords(withoutInsults(text)).simplified();
    if (planFrameOf(words)) return newPlanCard(words, live, session->cache);
    const std::optional<qint64> budget = budgetNow(*session);
    if (!budget || *budget <= 0) return std::nullopt;
    return newPlanCard(u"закупка на "_s + sumWords(*budget) + u": "_s + words, live, session->cache);
}

std::optional<IntentAnswer> planFollowUp(const QString& text, ShellLive* live, const OracleMemory* memory) {
    return planFollowUp(text, live, planMemoryOf(memory));
}

std::optional<IntentAnswer> planFollowUp(const QString& rawText, ShellLive* live, const PlanMemoryView& memory) {
    const std::shared_ptr<PlanSession> session = memory.plan;
    if (!session || !session->cache) return std::nullopt;
    const QString text = rawText.left(kRequestReadLimit);
    if (text.trimmed().isEmpty()) return std::nullopt;
    // Messages that move money are passed on before any plan reading can claim them.
    if (live && movesMoney(text, knownAccounts(*live))) return std::nullopt;

    if (const std::optional<PlanFunds> funds = readPlanFunds(text); funds && !asksToBuyWith(text)) {
        static const QRegularExpression adding = planRx(
            uR"((^|[^\p{L}])(ещ[её]|дополнительно|сверху|плюс|не хватает|не хватит|мало|кроме того|also|more|extra)(?![\p{L}]))"_s);
        const bool adds = patternHits(adding, text.toLower());
        // Funds count here when they add to the budget, name at least two venues or include market
        // money. One plain balance falls through to readSaidFunds below.
        if (adds || funds->onVenues.size() >= 2 || funds->onMarketMinor > 0) {
            for (const auto& [venue, minor] : funds->onVenues) {
                if (!readByKey(venue)) SaidFundsMemory::put(venue, minor);
            }
            const QString lead = planFundsLine(*funds, entryRoubles, adds);
            std::shared_ptr<PlanSession> target = session;
            // Added funds become a budget edit, so the card shows the session planEdit returns.
            // Funds that are only stated leave the session as it is.
            if (adds) {
                PlanOp op;
                op.kind = PlanOpKind::budget;
                op.x = funds->budget();
                target = planEdit(session, op);
            }
            return planSessionCard(target, {}, lead);
        }
    }
    if (const std::optional<SaidFunds> said = readSaidFunds(text)) {
        if (readByKey(said->venue)) {
            return planSessionCard(
                session, {}, editText(pet::kBalanceSaidA) + wishVenueLabel(said->venue) + editText(pet::kBalanceSaidB));
        }
        SaidFundsMemory::put(said->venue, said->amountMinor);
        return planSessionCard(session, {}, saidFundsLead(*said, entryRoubles(said->amountMinor)));
    }
    if (std::optional<IntentAnswer> remix = remixCard(text, live, session)) return remix;
    const PlanResolver resolve = planResolverOf(live);
    // Questions are passed on before the edit reading, which could otherwise take their words for
    // a change.
    if (asksAboutPlan(text, memory, resolve)) return std::nullopt;

    const QString words = planWords(text);
    if (patternHits(planPatterns().newPlan, words)) return std::nullopt;
    // Matches a set that is pointed at, as in "в этот сет", so that such words are not taken for a
    // request for a new set.
    static const QRegularExpression existingSet =
        planRx(uR"((^|[^\p{L}])(в|во|из|к|у)\s+(этот\s+|мой\s+|тот\s+|прошл\p{L}*\s+)?сет)"_s);
    const std::optional<SetAsk> set = setAskOf(words);
    if (set && namesSide(*set) && !patternHits(existingSet, words)) return freshWithChip(text, words, live, session);

    const std::optional<PlanEditRead> read = readPlanEdit(text, budgetNow(*session), resolve);
    const bool readsAsNew = set.has_value() || planFrameOf(words).has_value();
    const bool speaks = memory.topic == u"plan"_s;
    if (read) {
        // From here an unaddressed message that also reads as a plan starts a new one, so past
        // this line readsAsNew can hold only for an edit that addresses the plan itself.
        if (!read->explicitly && readsAsNew) return freshWithChip(text, words, live, session);
        if (!read->explicitly && !speaks) return std::nullopt;
        if (read->marketOnly && read->ops.isEmpty()) return withMarketNote(planSessionCard(session));
        if (read->undo) return planUndoCard(session);
        std::shared_ptr<PlanSession> at = session;
        // The edits are applied in the order said, each to the session the one before it returned.
        for (const PlanOp& op : read->ops) at = planEdit(at, op);
        QList<IntentStep> extra;
        if (readsAsNew) extra.append(askStep(editText(pet::kNewPlanLabel), editText(pet::kNewPlanAsk) + words));
        return planSessionCard(at, extra);
    }
    if (!speaks) return std::nullopt;
    if (readsAsNew) return freshWithChip(text, words, live, session);
    static const QRegularExpression leading = planRx(uR"(^(а|и|ну|тогда|теперь)\s+)"_s);
    static const QRegularExpression styleStart = planRx(u"^(дешев|ходов|дорог|по процент|быстр)"_s);
    QString shortText = words;
    shortText.remove(leading);
    shortText = shortText.trimmed();
    const std::optional<qint64> budget = budgetNow(*session);
    // What is left must be at most four words; a longer message is not taken as a short wish and
    // goes on to the next layer.
    if (!budget || shortText.isEmpty() || shortText.split(u' ', Qt::SkipEmptyParts).size() > 4) return std::nullopt;
    if (!mentionsThings(shortText) && !patternHits(styleStart, shortText)) return std::nullopt;
    // The budget is in minor units and the division drops the remainder: with 500050, the words
    // "ножи" become "ножи на 5000".
    const QString newText = shortText + u" на "_s + QString::number(*budget / 100);
    if (!planFrameOf(newText)) return std::nullopt;
    return freshWithChip(text, newText, live, session);
}

}  // namespace quandrel
