/*
 * Turns one message into answer cards and keeps what the next message may lean on. understand()
 * answers a single ask: it cleans the text, offers it to the open plan, reads it through the rule
 * chain, retries it as a follow-up and updates OracleMemory. understandAll() stands in front and
 * decides whether the message holds one ask or several. Splits are tried on copies of the memory,
 * and the real one adopts a copy only when the split is accepted; otherwise the message goes to
 * understand() whole. While the program loads, hooks are registered through which the answers
 * reach the router.
 */
#include "shell/router/understand.h"

#include <QRegularExpression>
#include <algorithm>

#include "shell/answers/account/account_answers.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/talk/misses_lessons.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/market/total_money.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/task_plan.h"
#include "shell/cards/chat_cards.h"
#include "shell/words/deal_math.h"
#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/words/clean_up.h"
#include "shell/words/foreign_words.h"
#include "shell/router/long_message.h"
#include "shell/router/rule_chain.h"
#include "shell/router/section_names.h"
#include "shell/live/shell_live.h"
#include "shell/words/skin_catalog.h"
#include "shell/words/skin_links.h"
#include "shell/words/venue_wish.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

FollowUpMemory followUpOf(const OracleMemory& memory) {
    return FollowUpMemory{memory.topic, memory.lastQuestion, memory.skin};
}
bool hasBudget(const QString& text) { return budgetIn(text).has_value(); }
bool hasIdleMoney(const QString& text) { return idleMoneyBudget(text).has_value(); }

// A leading follow word: "а", "ну", "тогда", "а если" …
bool startsWithFollowWord(const QString& heard) { return patternHits(followWordRx(), heard); }

// A question about the last skin: its price, its history, its case, whether to sell it.
bool asksAboutTheSkin(const QString& heard) {
    // Anchored at the start, after an optional «а», so a question with such words further on is
    // not taken to be about the remembered skin.
    static const QRegularExpression re = rx(QStringLiteral(
        R"rx(^(а\s+)?((почему|отчего|зачем)\s+(у\s+)?(\p{L}+\s+){0,2}?(такая|такой|эта|этот|цена|ценник|столько)|как\s+(\p{L}+\s+)?(менял|изменял|вел)|истори\p{L}*\s+цен|график|динамик|из какого кейса|откуда (он|выпада)|продать или держать|держать или продать))rx"));
    return patternHits(re, heard);
}

// These are compared with the topic strings that cards set, such as «deals» in tradingCard(), so
// the spelling has to stay the same on both sides.
const QString kPlan = QStringLiteral("plan");
const QString kDeals = QStringLiteral("deals");
const QString kSales = QStringLiteral("sales");

QString padded(const QString& text) { return QLatin1Char(' ') + text + QLatin1Char(' '); }

// The first characters of a message, never splitting a surrogate pair.
QString readPart(const QString& text) {
    if (text.size() <= kReadLimit) return text;
    int cut = kReadLimit;
    // If the unit at kReadLimit - 1 is the first half of a pair, its second half lies past the
    // cut, so the part ends one unit earlier.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
}

// The length cut comes first and bounds the work of the other steps. understandAll() hands its
// cleaned text to understand(), which cleans it again, so the steps have to bear a second run.
QString cleanedOf(const QString& text) {
    return withoutDenial(withoutGreeting(withSkinLinks(matchableText(readPart(text)))));
}

QStringList splitTrimmed(const QString& text, const QRegularExpression& at) {
    QStringList out;
    for (const QString& piece : text.split(at)) {
        const QString t = piece.trimmed();
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

bool topicIs(const IntentAnswer& a, const QString& topic) { return a.topic && *a.topic == topic; }

// True for an empty list, as is allUnderstood(); the callers here pass the answers to at least two
// asks.
bool allTopic(const QList<IntentAnswer>& answers, const QString& topic) {
    return std::all_of(answers.cbegin(), answers.cend(), [&](const IntentAnswer& a) { return topicIs(a, topic); });
}

bool allUnderstood(const QList<IntentAnswer>& answers) {
    return std::none_of(answers.cbegin(), answers.cend(), [](const IntentAnswer& a) { return a.notUnderstood; });
}

template <class Key>
bool distinctBy(const QList<IntentAnswer>& answers, Key key) {
    QSet<QString> seen;
    for (const IntentAnswer& a : answers) {
        const QString k = key(a);
        if (seen.contains(k)) return false;
        seen.insert(k);
    }
    return true;
}

// asked is the text that was answered, which may be the layout-swapped or merged one instead of
// what was typed.
IntentAnswer finished(IntentAnswer answer, ShellLive* live, const QString& asked) {
    return inChat(withSetupNote(std::move(answer), live, asked), live);
}

bool saysWhereOrWithout(const QString& part) {
    const VenueWish wish = readVenueWish(part);
    return !wish.isEmpty() || wish.market || !kindsOutIn(part).first.isEmpty();
}

bool onlyWhere(const QString& part) {
    const QString heard = heardOf(part);
    if (readVenueWish(heard).isEmpty()) return false;
    QString rest = padded(withoutVenueWords(heard));
    rest = replaceWords(rest, littleWordsRx(), QStringLiteral(" "));
    rest.remove(rx(QStringLiteral(R"rx([\s\d%.,?!:-]+)rx")));
    return rest.isEmpty();
}

bool isSetDetail(const QString& part) {
    // A part that asks for a set itself starts a new ask and is not a detail of the one before.
    if (setAskOf(part)) return false;
    const QString lowered = part.toLower();
    return !setWeaponMentions(lowered).isEmpty() || !kindsOutIn(padded(lowered)).first.isEmpty() ||
           patternHits(rx(QStringLiteral("(полност|фулл|full)")), lowered);
}

bool feeSums(const DealSums& sums) { return (sums.buy && sums.sell) || sums.withdraw; }

// The asks share one trial memory in order, so a later one can follow up an earlier one. Pass a
// copy, because understand() writes to it.
QList<IntentAnswer> answerEach(const QStringList& asks, ShellLive* live, const QList<ShellApp>& sections,
                               OracleMemory& trial) {
    QList<IntentAnswer> out;
    for (const QString& ask : asks) out.append(understand(ask, live, sections, &trial));
    return out;
}

// True when p is q itself or one of its ancestors; a null q gives false.
bool inLineOf(const PlanSession* p, const PlanSession* q) {
    for (const PlanSession* s = q; s; s = s->parent.get())
        if (s == p) return true;
    return false;
}

}  // namespace

QString heardOf(const QString& text) {
    QString s = matchableText(text).toLower().trimmed();
    // Lower-casing has already turned Ё into ё, so one replacement by е covers both.
    s.replace(QChar(0x0451), QChar(0x0435));
    s = withoutLookAlikes(s);
    s = withoutAddress(s);
    s = fromForeign(s);
    s = spokenSums(s);
    s = fromSlang(s);
    return fixTypos(s);
}

// Returns the answer with the text it was read from. If the chain can't read the message as typed,
// it is tried as text typed in the wrong keyboard layout; when no retry is accepted, the first
// answer comes back. The chain's second argument stays the unswapped text throughout.
QPair<IntentAnswer, QString> plainRead(const QString& heard, const QString& cleaned, ShellLive* live,
                                       const QList<ShellApp>& sections) {
    IntentAnswer first = readChain(heard, cleaned, live, sections);
    if (!first.notUnderstood) return {first, heard};
    const QString lowered = cleaned.toLower();
    if (looksLatin(lowered)) {
        const QString swapped = heardOf(swapLayout(lowered));
        IntentAnswer b = readChain(swapped, cleaned, live, sections);
        if (!b.notUnderstood) return {b, swapped};
    }
    if (looksCyrillic(lowered)) {
        const QString latin = swapLayoutToLatin(lowered);
        // The swap to Latin is held to more: the result must look like English, as «sold» does
        // when it was typed as «ыщдв», and the answer must not be a loose one and needs a topic or
        // a catalogue skin.
        if (looksLikeEnglishWords(latin)) {
            const QString swapped = heardOf(latin);
            IntentAnswer c = readChain(swapped, cleaned, live, sections);
            const bool skin = live && live->catalog && live->catalog->resolve(swapped).has_value();
            if (!c.notUnderstood && c.basis != AnswerBasis::loose && (c.topic || skin)) return {c, swapped};
        }
    }
    return {first, heard};
}

namespace {
// The teach card reads its command through the router, which the answers cannot include.
[[maybe_unused]] const bool kTeachReaderSet = [] {
    setCommandReader([](const QString& text, ShellLive* live, const QList<ShellApp>& sections) {
        // Called without a memory, so reading a command leaves the conversation's topic, skin and
        // plan alone.
        return understand(text, live, sections);
    });
    return true;
}();
// The plans read and keep the open plan through the memory the router owns.
[[maybe_unused]] const bool kPlanMemorySet = [] {
    PlanMemoryHooks& hooks = planMemoryHooks();
    hooks.read = [](const OracleMemory& memory) { return PlanMemoryView{memory.topic, memory.plan}; };
    hooks.keep = [](OracleMemory& memory, const IntentAnswer& card, const QString& asked) { keepPlan(memory, card, asked); };
    return true;
}();
}  // namespace

IntentAnswer understand(const QString& text, ShellLive* live, const QList<ShellApp>& sections, OracleMemory* memory) {
    const QString cleaned = cleanedOf(text);
    if (memory) {
        // An edit returns early: the chain is not read, and keepPlan() sets the topic, the
        // question and the plan.
        if (std::optional<IntentAnswer> edit = planFollowUp(cleaned, live, memory)) {
            keepPlan(*memory, *edit, cleaned);
            return finished(std::move(*edit), live, cleaned);
        }
    }
    const QString heard = heardOf(cleaned);
    auto [answer, asked] = plainRead(heard, cleaned, live, sections);
    if (memory) {
        // A message of details alone, such as a period, is joined to the last question when it
        // could not be read by itself or opens with a follow word. The plan topic is left out, as
        // planFollowUp() has had its turn.
        if (memory->topic && *memory->topic != kPlan && (answer.notUnderstood || startsWithFollowWord(heard)) &&
            onlyDetail(heard)) {
            if (const std::optional<QString> whole = merged(followUpOf(*memory), heard)) {
                IntentAnswer again = readChain(*whole, cleaned, live, sections);
                if (!again.notUnderstood) {
                    answer = std::move(again);
                    // The merged text becomes lastQuestion below, so a second detail builds on the
                    // first.
                    asked = *whole;
                }
            }
        }
        const bool skinTopic =
            memory->topic && (*memory->topic == QStringLiteral("skin") || *memory->topic == QStringLiteral("history"));
        // A skin named among the question's own words ("почему такая цена азимов") is the ask's own
        // skin too: the catalogue alone reads only a bare name.
        const bool namesSkin = live && live->catalog && (live->catalog->resolve(heard) || skinIn(heard, *live));
        // The remembered skin is put in only if the question names none; otherwise it would
        // displace the skin the user asked about.
        if (skinTopic && memory->skin && asksAboutTheSkin(heard) && !namesSkin) {
            IntentAnswer about =
                readChain(heard + QStringLiteral(" у ") + skinWords(*memory->skin), cleaned, live, sections);
            if (!about.notUnderstood) answer = std::move(about);
        }
        // Three outcomes: an answer with a topic replaces the memory, an understood one without a
        // topic clears it, and an unread message leaves it as it was, so the user can try again on
        // the same subject.
        if (answer.topic) {
            memory->topic = answer.topic;
            memory->lastQuestion = asked;
            memory->skin = answer.subject;
        } else if (!answer.notUnderstood) {
            memory->clear();
        }
        // Comes after the block above, because keepPlan() overrides the topic and drops the skin.
        if (answer.plan) keepPlan(*memory, answer, asked);
    }
    return finished(std::move(answer), live, asked);
}

// The cases that must stay whole are tested first, and a split has to prove itself by its answers.
// What fails ends in oneAsk(), which works on the real memory.
QList<IntentAnswer> understandAll(const QString& text, ShellLive* live, const QList<ShellApp>& sections,
                                  OracleMemory& memory) {
    const QString cleaned = cleanedOf(text);
    const auto oneAsk = [&]() -> QList<IntentAnswer> { return {understand(cleaned, live, sections, &memory)}; };

    // An open plan takes the message as an edit first.
    if (memory.plan) {
        // Done here as well as in understand(), so that an edit with «и» in it is not split.
        if (std::optional<IntentAnswer> edit = planFollowUp(cleaned, live, &memory)) {
            keepPlan(memory, *edit, cleaned);
            return {finished(std::move(*edit), live, cleaned)};
        }
    }

    const QString heard = heardOf(cleaned);
    if (asksTotalMoney(cleaned) || asksTotalMoney(heard)) return oneAsk();
    if (planMixOf(cleaned) && hasBudget(heard)) return oneAsk();
    if (hasIdleMoney(heard)) return oneAsk();
    // A section's own name with «и» in it («балансы и вывод») names one section.
    if (sectionTitled(cleaned, sectionEntriesOf(sections))) return oneAsk();

    if (isLongMessage(cleaned)) {
        QStringList asks = findAsks(cleaned);
        // The first total-money ask is kept in its place, and other asks for the total or for a
        // part of the money are dropped, so the sum is answered once.
        const auto money = std::find_if(asks.cbegin(), asks.cend(), [](const QString& a) { return asksTotalMoney(a); });
        if (money != asks.cend()) {
            const QString kept = *money;
            QStringList rest;
            bool keptOne = false;
            for (const QString& a : asks) {
                if (a == kept && !keptOne) {
                    rest.append(a);
                    keptOne = true;
                } else if (!asksTotalMoney(a) && !isMoneyPartOnly(a)) {
                    rest.append(a);
                }
            }
            asks = rest;
        }
        OracleMemory trial = memory.copy();
        QList<IntentAnswer> understood;
        // Unread asks are dropped here, whereas the short-message split below is refused if one
        // part is unread.
        for (const IntentAnswer& a : answerEach(asks, live, sections, trial))
            if (!a.notUnderstood) understood.append(a);
        if (!understood.isEmpty()) {
            memory.adopt(trial);
            return understood;
        }
        return oneAsk();
    }

    // A comma splits only before a blank and a letter: «ножи, перчатки» gives two parts, while
    // «1,5» and «20%, 30%» stay whole.
    const QStringList parts = splitTrimmed(
        cleaned, rx(QStringLiteral(R"rx(\s+(?:и|а также|плюс|and)\s+|\s*[;]\s*|,\s+(?=\p{L}))rx")));

    const QString lowered = cleaned.toLower();
    if (patternHits(rx(QStringLiteral(R"rx((?:^|[^\p{L}])(сравн|compare|порівня|vs(?![\p{L}])|против(?![\p{L}])))rx")),
             lowered)) {
        // The probe's memory is thrown away; it serves to learn whether the whole comparison is
        // about deals before the text is cut up.
        OracleMemory probeMemory = memory.copy();
        const IntentAnswer probe = understand(cleaned, live, sections, &probeMemory);
        if (topicIs(probe, kDeals)) {
            const QString stripped =
                replaceMatches(cleaned,
                               rx(QStringLiteral(R"rx((?:^|[^\p{L}])(сравни\p{L}*|сравнение|сравнить)(?![\p{L}]))rx")),
                               [](const QRegularExpressionMatch&) { return QStringLiteral(" "); })
                    .trimmed();
            // «сравни ножи и перчатки» has lost its verb above and gives «ножи» and «перчатки».
            // «с», «или» and «против» split here too, though not in the ordinary split.
            const QStringList pieces =
                splitTrimmed(stripped, rx(QStringLiteral(R"rx(\s+(?:и|или|vs|против|с|со|and|or)\s+)rx")));
            if (pieces.size() >= 2 && pieces.size() <= 4) {
                OracleMemory trial = memory.copy();
                const QList<IntentAnswer> answers = answerEach(pieces, live, sections, trial);
                // Equal titles would mean the pieces were read as the same list, with nothing to
                // compare.
                if (allTopic(answers, kDeals) && distinctBy(answers, [](const IntentAnswer& a) { return a.title; })) {
                    memory.adopt(trial);
                    return answers;
                }
            }
        }
        return oneAsk();
    }

    if (parts.size() >= 2) {
        if (setAskOf(parts.front()) &&
            std::all_of(parts.cbegin() + 1, parts.cend(), [](const QString& p) { return isSetDetail(p); }))
            return oneAsk();
        if (std::any_of(parts.cbegin() + 1, parts.cend(), [](const QString& p) { return onlyWhere(p); }))
            return oneAsk();
    }
    if (parts.size() < 2 || parts.size() > 4) return oneAsk();

    QStringList heardParts;
    for (const QString& p : parts) heardParts.append(heardOf(p));

    // A budget for what the parts together name to buy is one ask.
    if (hasBudget(heard)) {
        int budgets = 0;
        bool allSayWhat = true;
        for (const QString& h : heardParts) {
            const bool budget = hasBudget(h);
            budgets += budget ? 1 : 0;
            allSayWhat = allSayWhat && (mentionsThings(h) || budget || saysWhereOrWithout(h));
        }
        // Two budgets mean separate purchases and go on to the split; so does a message with a
        // part that names no thing, sum, place or exclusion.
        if (budgets <= 1 && allSayWhat) return oneAsk();
    }
    // A buy-and-sell sum split over parts is one sum question.
    if (feeSums(dealSumsIn(heard)) &&
        std::none_of(heardParts.cbegin(), heardParts.cend(), [](const QString& h) { return feeSums(dealSumsIn(h)); }))
        return oneAsk();
    // A later part that only adds a kind of detail nobody named yet continues the ask before it.
    for (int i = 1; i < heardParts.size(); ++i) {
        const QString& h = heardParts[i];
        if (!onlyDetail(h) || mentionsThings(h)) continue;
        const QSet<int> k = detailKinds(h);
        if (k.contains(4)) continue;
        QSet<int> earlier;
        for (int j = 0; j < i; ++j) earlier.unite(detailKinds(heardParts[j]));
        // With a period (kind 0) in both parts the kinds overlap and the parts stay separate asks;
        // a period in the later part alone makes them one.
        if (!k.isEmpty() && !k.intersects(earlier)) return oneAsk();
    }

    OracleMemory trial = memory.copy();
    QList<IntentAnswer> answers = answerEach(parts, live, sections, trial);

    if (allTopic(answers, kSales)) {
        const auto periods = std::count_if(heardParts.cbegin(), heardParts.cend(),
                                           [](const QString& h) { return detailKinds(h).contains(0); });
        // Sales asks are told apart by their periods, so with one period or none the parts are
        // taken as one question.
        if (periods <= 1) return oneAsk();
    }

    if (allTopic(answers, kDeals)) {
        // Details said once are shared: if «от 20%» counts as a detail in «ножи от 20% и
        // перчатки», the second part is asked as «перчатки от 20%». The first part to name a kind
        // supplies its words, and a part that has the kind keeps its own.
        QList<QPair<int, QString>> shared;
        for (const QString& h : heardParts) {
            for (int kind : {1, 2, 3, 5}) {
                if (!detailKinds(h).contains(kind)) continue;
                if (std::any_of(shared.cbegin(), shared.cend(), [kind](const auto& e) { return e.first == kind; }))
                    continue;
                shared.append({kind, detailWords(h, kind)});
            }
        }
        QStringList enriched;
        for (int j = 0; j < parts.size(); ++j) {
            QString t = parts[j];
            const QSet<int> own = detailKinds(heardParts[j]);
            for (const auto& [kind, words] : shared)
                if (!own.contains(kind) && !words.isEmpty()) t += QLatin1Char(' ') + words;
            enriched.append(t);
        }
        if (enriched.join(QString()) != parts.join(QString())) {
            // Starts from memory and not from trial, which already holds the effects of the first
            // reading.
            OracleMemory second = memory.copy();
            QList<IntentAnswer> again = answerEach(enriched, live, sections, second);
            if (allUnderstood(again)) {
                answers = again;
                trial.topic = second.topic;
                trial.lastQuestion = second.lastQuestion;
                trial.skin = second.skin;
            }
        }
    }

    // Two answers for one section count as a failed split; the title is the key where an answer
    // has no section.
    if (allUnderstood(answers) &&
        distinctBy(answers, [](const IntentAnswer& a) { return a.section ? *a.section : a.title; })) {
        memory.adopt(trial);
        return answers;
    }
    return oneAsk();
}

bool addsDetail(const OracleMemory& memory, const QString& text) {
    return memory.topic && onlyDetail(heardOf(text));
}

// Unlike keepPlan(), this does not link the plans through previous, and it leaves lastQuestion
// alone.
void focusPlanOf(OracleMemory& memory, const IntentAnswer* answer) {
    if (!answer || !answer->plan || answer->plan == memory.plan) return;
    memory.plan = answer->plan;
    memory.topic = kPlan;
    memory.skin.reset();
}

void keepPlan(OracleMemory& memory, const IntentAnswer& answer, const QString& text) {
    const std::shared_ptr<PlanSession>& p = answer.plan;
    if (!p) return;
    const std::shared_ptr<PlanSession>& q = memory.plan;
    // previous is set once, for a plan with no parent, so the plan open before stays reachable.
    // The inLineOf() test keeps p from pointing at itself or at its own descendant, which would
    // close a ring; it also makes a second call with the same plan harmless.
    if (!p->parent && q && !inLineOf(p.get(), q.get()) && !p->previous) p->previous = q;
    memory.topic = kPlan;
    memory.lastQuestion = text;
    memory.skin.reset();
    // Set last, since q is a reference to memory.plan and would change with it.
    memory.plan = p;
}

QSet<int> detailKinds(const QString& text) {
    QString s = padded(text);
    QSet<int> kinds;
    // Matched words are blanked before the next kind is tried, so they count once. The order
    // therefore decides which kind gets words that fit two, and 2 goes first.
    for (int kind : {2, 0, 1, 3, 4, 5}) {
        const QRegularExpression& re = detailRx(kind);
        if (!patternHits(re, s)) continue;
        kinds.insert(kind);
        s.replace(re, QStringLiteral(" "));
    }
    return kinds;
}

QString detailWords(const QString& text, int kind) {
    QString s = padded(text);
    // Same precedence as in detailKinds(): words of kind 2 are not reported as kind 1.
    if (kind == 1) s.replace(detailRx(2), QStringLiteral(" "));
    QStringList words;
    auto it = detailRx(kind).globalMatch(s);
    while (it.hasNext()) {
        const QString w = it.next().captured(0).trimmed();
        if (!w.isEmpty()) words.append(w);
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace quandrel
