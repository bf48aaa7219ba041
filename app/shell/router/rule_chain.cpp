#include "shell/router/rule_chain.h"
#include "shell/core/chat_only_mode.h"

#include "shell/router/rule_chain_internal.h"

#include <QRegularExpression>
#include <array>
#include <functional>

#include "l10n/router_texts.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/market/journal_lines.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/market/total_money.h"
#include "shell/answers/market/trading_course.h"
#include "shell/answers/account/account_answers.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/task_plan.h"
#include "shell/cards/chat_cards.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/live/shell_live.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/router/object_words.h"
#include "shell/router/question_kinds.h"
#include "shell/router/section_names.h"
#include "shell/router/trading_words.h"
#include "shell/words/venue_funds_said.h"
#include "utils/patterns.h"

namespace quandrel {

namespace rt = router_texts;

namespace {

using namespace chain;

// The cards of this chain's own family take the store by reference; the chain may run without one.
std::optional<IntentAnswer> journalOf(const QString& raw, ShellLive* live) {
    if (!live) return std::nullopt;
    return journalLineIntent(raw, *live);
}
std::optional<IntentAnswer> totalMoneyOf(ShellLive* live) {
    if (!live) return std::nullopt;
    return totalMoneyCard(*live);
}
bool namesAccount(const QString& heard, ShellLive* live) { return live && accountNamed(heard, *live).has_value(); }
bool readsBudget(const QString& text) { return budgetIn(text).has_value(); }
bool readsIdleMoney(const QString& text) { return idleMoneyBudget(text).has_value(); }

// 1
std::optional<IntentAnswer> journalRule(ChainRun& r) { return journalOf(r.raw, r.live); }

// 2: an ask that names one of the accounts goes on to the account rules.
std::optional<IntentAnswer> totalMoneyRule(ChainRun& r) {
    if (!(asksTotalMoney(r.heard) || asksTotalMoney(r.raw))) return std::nullopt;
    if (namesAccount(r.heard, r.live)) return std::nullopt;
    return totalMoneyOf(r.live);
}

// 3: a section's launcher name or window title, typed as it shows, opens the section before any
// rule reads its words («пополнения и курс» is no course, «арбитраж steam» no deal search).
std::optional<IntentAnswer> objectPiecesRule(ChainRun& r) {
    if (const std::optional<QString> id = sectionTitled(r.raw, r.sectionRecords)) return opensSection(*id);
    if (!routerChatOnly() || r.heard.size() > kObjectWordsLimit) return std::nullopt;
    if (auto card = pieceWordsIntent(r.heard, r.live, *r.sections)) return card;
    const QString lowered = r.raw.toLower().trimmed();
    if (lowered != r.heard) return pieceWordsIntent(lowered, r.live, *r.sections);
    return std::nullopt;
}

// 4
std::optional<IntentAnswer> fleetRule(ChainRun& r) {
    r.refusal = refusesOrder(r.raw) ||
                hitRx(QStringLiteral(
                          R"rx((?:^|[^\p{L}])(не|никогда не|don.?t|do not|never)\s+(\p{L}+\s+)?(останови\p{L}*|запусти\p{L}*|выключи\p{L}*|включи\p{L}*|стоп\p{L}*|старт\p{L}*|stop|start)(?![\p{L}]))rx"),
                      r.heard);
    if (r.refusal) return std::nullopt;
    const bool stopWord = hitRx(
        QStringLiteral(R"rx((?:^|[^\p{L}])(останови(?:ть|те)?|стоп|выключи(?:ть|те)?)(?![\p{L}\-]))rx"), r.rawLower);
    const bool startWord =
        hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(запусти(?:ть|те)?|включи(?:ть|те)?)(?![\p{L}]))rx"), r.rawLower);
    if (!(stopWord || startWord) || !r.hasSection(SectionKey::admin)) return std::nullopt;
    if (!hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(флот\p{L}*|(всех|всем)\s+(клиент|пользовател|люд)\p{L}*))rx"),
               r.rawLower))
        return std::nullopt;
    IntentAnswer a;
    a.basis = AnswerBasis::figures;
    IntentStep go;
    if (stopWord) {
        a.glyph = QStringLiteral("health");
        a.accent = tone::red;
        a.title = rt::ru(rt::fleetStopTitle);
        a.lines.append(rt::ru(rt::fleetStopLine));
        go = actionStep(rt::ru(rt::fleetStopStep), StepAction{StepAction::Kind::fleetStop});
        go.danger = true;
    } else {
        a.glyph = QStringLiteral("accounts");
        a.accent = tone::green;
        a.title = rt::ru(rt::fleetRestartTitle);
        a.lines.append(rt::ru(rt::fleetRestartLine));
        go = actionStep(rt::ru(rt::fleetRestartStep), StepAction{StepAction::Kind::fleetRestart});
        go.primary = true;
    }
    a.steps = {go, actionStep(rt::ru(rt::cancel), StepAction{StepAction::Kind::dismiss})};
    return a;
}

// 5
std::optional<IntentAnswer> scheduleRule(ChainRun& r) {
    if (auto schedule = scheduleIn(r.raw)) return scheduleCard(*schedule, r.live);
    return std::nullopt;
}

// 6, 7, 8, 9
std::optional<IntentAnswer> courseRule(ChainRun& r) { return courseIntent(r.heard); }
std::optional<IntentAnswer> chatModeRule(ChainRun& r) { return chatModeIntent(r.heard); }
// The foreign-word table rewrites words the object words name as typed («cost report» would be
// read as «стоит report»), so the typed form is tried too, as the pieces of rule 3 are.
std::optional<IntentAnswer> objectWordsRule(ChainRun& r) {
    if (auto card = objectWordsIntent(r.heard, r.live, *r.sections)) return card;
    const QString lowered = r.raw.toLower().trimmed();
    if (lowered != r.heard) return objectWordsIntent(lowered, r.live, *r.sections);
    return std::nullopt;
}
std::optional<IntentAnswer> setupRule(ChainRun& r) { return setupIntent(r.heard, r.raw, r.live); }

// 10: the chat's own cards are not built yet, so only the trading words can answer.
std::optional<IntentAnswer> chatShortcutsRule(ChainRun& r) {
    if (!routerChatOnly()) return std::nullopt;
    return tradingWordsCard(r.heard, r.raw, r.live);
}

// 11: "skins like a pro player's" is the model's to answer.
std::optional<IntentAnswer> playersSkinsRule(ChainRun& r) {
    static const QString pattern = QStringLiteral(
        R"rx((скин\p{L}*|инвентар\p{L}*|сет\p{L}*|оружи\p{L}*|пушк\p{L}*|нож\p{L}*|awp|авп)\s+(\p{L}+\s+)?(как\s+у|у)\s+)rx"
        R"rx((s1mple|симпл\p{L}*|zywoo|зайву|niko|нико|donk|донк\p{L}*|m0nesy|монеси|device|девайс\p{L}*|)rx"
        R"rx(electronic|электроник\p{L}*|sh1ro|широ|ropz|ропз\p{L}*|twistzz|твистз\p{L}*|coldzera|колдзер\p{L}*|)rx"
        R"rx(forest|форест\p{L}*|kennys|кенни\p{L}*|olofmeister|олофмайстер\p{L}*|f0rest|guardian|гардиан\p{L}*|)rx"
        R"rx(про\s?игрок\p{L}*|киберспортсмен\p{L}*|стример\p{L}*|ютубер\p{L}*|блогер\p{L}*))rx");
    if (hitRx(pattern, r.heard)) return handOverCard();
    return std::nullopt;
}

// 12. Every word of danger or safety asks about risk («опасно», «безопасно ли», «небезопасно», «is it
// safe», «чи безпечно»), but the nouns «безопасность» and «безпека» name the security settings.
std::optional<IntentAnswer> riskRule(ChainRun& r) {
    if (!hitRx(QStringLiteral(
                   R"rx(((риск|ризик)\p{L}*|(?:^|[^\p{L}])(?!безопасност)\p{L}*опасн\p{L}*|безпечн\p{L}*|небезпек\p{L}*|)rx"
                   R"rx((?:^|[^\p{L}])(un)?safe(?![\p{L}])|підводн\p{L}*\s+кам[іе]н\p{L}*|подводн\p{L}* камн\p{L}*))rx"),
               r.heard))
        return std::nullopt;
    if (hitRx(QStringLiteral(
                  R"rx((без\s+(\p{L}+\s+)?(риск|ризик)|не\s+(рисков|ризиков)|(риск|ризик)\p{L}*\s+(нет|ноль|немає|нема|нуль)))rx"),
              r.heard))
        return std::nullopt;
    if (matches(kRiskyDeals(), r.heard)) return std::nullopt;
    return handOverCard();
}

// 13
std::optional<IntentAnswer> stepTasksRule(ChainRun& r) {
    std::optional<TaskPlan> task = taskPlanOf(r.raw);
    if (!task) task = taskPlanOf(r.heard);
    if (task) return taskPlanCard(*task, r.live);
    return std::nullopt;
}

// 14: the quality readings later rules share, then the colour question.
std::optional<IntentAnswer> qualityRule(ChainRun& r) {
    const QString& h = r.heard;
    r.quality = readItemQuality(h);
    r.explainQuestion = hitRx(
        QStringLiteral(
            R"rx(^((а|и|ну)\s+)?(что такое|что значит|что означает|объясни|поясни|расскажи|почему|зачем|как работает|what is|what does)(?![\p{L}]))rx"),
        h);
    r.showVerb = hitRx(
        QStringLiteral(
            R"rx((?:^|[^\p{L}])(покажи|покажите|показать|найди|найдите|подбери|подберите|дай|дайте|скинь|кинь|хочу|ищу|нужн\p{L}*|есть\s+ли|show|find|покажіть|знайди|підбери)(?![\p{L}]))rx"),
        h);
    const bool budget = readsBudget(h);
    r.statTrakSearch =
        hitRx(QStringLiteral(
                  R"rx((?:^|[^\p{L}])(стат\s?тр[еэ]к\p{L}*|статы|статов|stat\s?traks?|сувенир\p{L}*|souvenirs?)(?![\p{L}]))rx"),
              h) &&
        (r.showVerb || budget ||
         hitRx(QStringLiteral(
                   R"rx(((?:^|[^\p{L}])(до|от|дешевле|дороже|не дороже)\s*\d|дешев|недорог|дорог|ходов|выгодн|лучш))rx"),
               h));
    const bool filters = r.quality.filters();
    if (r.explainQuestion) r.skinSearch = false;
    else if (r.statTrakSearch || (filters && r.showVerb)) r.skinSearch = true;
    else if (filters)
        r.skinSearch = hitRx(QStringLiteral(R"rx((скин|скін|шмот|вещ|предмет|item|skin|сделк|угод))rx"), h) ||
                       mentionsThings(h) || r.quality.weaponKind || r.quality.phase ||
                       (r.quality.rarity() && !r.quality.rarityFromColour()) || budget ||
                       hitRx(QStringLiteral(
                                 R"rx(((?:^|[^\p{L}])(до|от|дешевле|дороже)\s*\d|дешев|недорог|дорог|ходов|выгодн))rx"),
                             h);
    else r.skinSearch = false;

    if (!r.quality.beauty || filters) return std::nullopt;
    const QString base = withoutQualityWords(h).trimmed();
    const auto with = [&base](const char* words) -> QString {
        return QString(base + QLatin1Char(' ') + rt::ru(words)).trimmed();
    };
    IntentAnswer a;
    a.glyph = QStringLiteral("buying");
    a.accent = tone::cyan;
    a.title = rt::ru(rt::beautyTitle);
    a.lines.append(NoteLine{rt::ru(rt::beautyNote), NoteTone::info});
    a.steps = {askStep(rt::ru(rt::beautyRed), with(rt::beautyRedAsk)),
               askStep(rt::ru(rt::beautyBlue), with(rt::beautyBlueAsk)),
               askStep(rt::ru(rt::beautyBlack), with(rt::beautyBlackAsk)),
               askStep(rt::ru(rt::beautyCovert), with(rt::beautyCovertAsk)),
               askStep(rt::ru(rt::beautyAny), base.isEmpty() ? rt::ru(rt::beautyAnyEmpty) : base)};
    IntentStep buying;
    buying.label = rt::ru(rt::beautyBuying);
    buying.open = QStringLiteral("buying");
    buying.deal = parseDeal(base);
    a.steps.append(buying);
    a.basis = AnswerBasis::reasoned;
    return a;
}

std::optional<IntentAnswer> asReasoned(std::optional<IntentAnswer> card) {
    if (card) return withBasis(std::move(*card), AnswerBasis::reasoned);
    return card;
}

// 15, 16
std::optional<IntentAnswer> planFundsRule(ChainRun& r) {
    if (!readPlanFunds(r.heard) || !asksToBuyWith(r.heard)) return std::nullopt;
    return asReasoned(newPlanCard(r.heard, r.live));
}
std::optional<IntentAnswer> idleMoneyRule(ChainRun& r) {
    if (!readsIdleMoney(r.heard)) return std::nullopt;
    return asReasoned(newPlanCard(r.heard, r.live));
}

// 17
std::optional<IntentAnswer> planWordsRule(ChainRun& r) {
    const QString& h = r.heard;
    const bool words =
        hitRx(QStringLiteral(
                  R"rx((план\p{L}*\s+(\p{L}+\s+)?(закуп|покуп)|закупк\p{L}*|закупку|закупчик\p{L}*|подборк\p{L}*|куда\s+(\p{L}+\s+)?(закинуть|деть|пристроить|вложить|вкинуть|потратить)))rx"),
              h) ||
        hitRx(QStringLiteral(
                  R"rx((?:^|[^\p{L}])(закинь|закиньте|накидай|накидайте|подкинь|подкиньте|подбери|подберите|набери|наберите|сообрази|кинь|киньте|скинь|скиньте|предложи|предложите)\s+(\p{L}+\s+){0,2}?(скин\p{L}*|шмот\p{L}*|предмет\p{L}*|нож\p{L}*|перчат\p{L}*|наклеек|стикер\p{L}*|кейс\p{L}*|что.?нибудь|чего.?нибудь|вариант\p{L}*|варики|идей|иде[июя]|позици\p{L}*|подборк\p{L}*|список)(?![\p{L}]))rx"),
              h) ||
        hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(закупчик\p{L}*|закупку|закуп)\s+(\p{L}+\s+){0,2}?на\s+\d)rx"), h);
    if (!words) return std::nullopt;
    if (hitRx(QStringLiteral(R"rx((деньг|денег|баланс|(?:^|[^\p{L}])акк|аккаунт|acc\d))rx"), h)) return std::nullopt;
    if (!readsBudget(h)) return std::nullopt;
    return newPlanCard(h, r.live);
}

// 18
std::optional<IntentAnswer> setsRule(ChainRun& r) {
    if (setAskOf(r.heard)) return newPlanCard(r.heard, r.live);
    if (r.rawLower != r.heard && setAskOf(r.rawLower)) return newPlanCard(r.rawLower, r.live);
    return std::nullopt;
}

// 19, 20
std::optional<IntentAnswer> ordersRule(ChainRun& r) { return actionIntent(r.heard, r.raw, r.live); }
std::optional<IntentAnswer> teamRule(ChainRun& r) { return teamIntent(r.heard, r.live); }

// 67
std::optional<IntentAnswer> notUnderstoodRule(ChainRun& r) { return notUnderstoodCard(r.raw); }

// Rule n at index n - 1.
const RuleTable& rules() {
    static const RuleTable table = [] {
        RuleTable t;
        t.fill(Rule(nothing));
        const Rule first[] = {journalRule,     totalMoneyRule, objectPiecesRule, fleetRule,       scheduleRule,
                              courseRule,      chatModeRule,   objectWordsRule,  setupRule,       chatShortcutsRule,
                              playersSkinsRule, riskRule,      stepTasksRule,    qualityRule,     planFundsRule,
                              idleMoneyRule,   planWordsRule,  setsRule,         ordersRule,      teamRule};
        for (int i = 0; i < 20; ++i) t[size_t(i)] = first[i];
        fillTalkRules(t);
        fillControlRules(t);
        fillTradeRules(t);
        fillOwnRules(t);
        t[kChainLength - 1] = notUnderstoodRule;
        return t;
    }();
    return table;
}

}  // namespace

const QList<RuleFamily>& chainOrder() {
    static const QList<RuleFamily> order = {
        {1, 20,
         "journal line, total money, a section's own name and object pieces, fleet commands, schedules, course, chat-only mode, object words, "
         "setup, chat-only shortcuts, players' skins, risk, step tasks, quality questions, plan funds, idle money, "
         "plan words, sets, orders, team"},
        {21, 38,
         "greeting, how are you, thanks, help, insights, catalogue, client questions, settlement dates, price wars, "
         "trade lock, calculator, new plan, hold, why not selling, built-in facts, the buy-advice reading, market "
         "questions, talk answers"},
        {39, 49,
         "named section, trading sites, movers, top sellers, settings toggles, taking off sale, how to stop or start, "
         "stop or start a named account, stop or start without a name, withdrawal, listed items"},
        {50, 53, "sales and deal readings, watching a skin, skin price, sales answer"},
        {54, 54, "deal search"},
        {55, 67,
         "trade lock again, my skins, portfolio, bot not working, bot and accounts status, one account's balance, "
         "money, health section, account problems, section by name, section by title, skin price again, not "
         "understood"},
    };
    return order;
}

IntentAnswer handOverCard() {
    IntentAnswer a;
    a.glyph = QStringLiteral("overview");
    a.accent = tone::cyan;
    a.notUnderstood = true;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer notUnderstoodCard(const QString& raw) {
    IntentAnswer a;
    a.glyph = QStringLiteral("guide");
    a.accent = tone::muted;
    QString quoted = raw.trimmed();
    if (quoted.size() > kQuotedAskLength) {
        int cut = kQuotedAskLength;
        // Never split a surrogate pair.
        if (quoted.at(cut - 1).isHighSurrogate()) --cut;
        quoted = quoted.left(cut) + QChar(0x2026);
    }
    a.title = rt::ru(rt::notUnderstoodBefore) + quoted + rt::ru(rt::notUnderstoodAfter);
    a.lines.append(rt::ru(rt::notUnderstoodLine));
    for (const char* ask : rt::exampleAsks) a.steps.append(askStep(rt::ru(ask), rt::ru(ask)));
    a.steps.append(askStep(rt::ru(rt::whatCanYouDo), rt::ru(rt::whatCanYouDoAsk)));
    a.notUnderstood = true;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer readChain(const QString& heard, const QString& raw, ShellLive* live, const QList<ShellApp>& sections) {
    return chain::runChain(heard, raw, live, sections).card;
}

chain::ChainAnswer chain::runChain(const QString& heard, const QString& raw, ShellLive* live,
                                   const QList<ShellApp>& sections) {
    ChainRun run;
    run.heard = matchableText(heard);
    run.raw = matchableText(raw);
    run.rawLower = run.raw.toLower();
    run.live = live;
    run.sections = &sections;
    run.sectionRecords = sectionEntriesOf(sections);
    for (int i = 0; i < kChainLength; ++i) {
        if (std::optional<IntentAnswer> card = rules()[size_t(i)](run)) return {std::move(*card), i + 1};
    }
    return {notUnderstoodCard(run.raw), kChainLength};
}

}  // namespace quandrel
