// Rules 39 to 49: sections, sites, movers, settings, selling switches, stop and start, withdrawal, listed items.
// The bot is never stopped or started here: a card only offers the step whose action the conversation runs.
#include "shell/core/chat_only_mode.h"
#include "shell/router/rule_chain_internal.h"

#include "l10n/rule_talk_texts.h"
#include "shell/answers/account/account_answers.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/market_cards.h"
#include "shell/answers/market/portfolio_cards.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/market/venue_sites.h"
#include "shell/cards/chat_cards.h"
#include "shell/words/deal_math.h"
#include "shell/words/intent_query.h"
#include "shell/live/shell_live.h"

namespace quandrel::chain {

// Named, so that the batched build keeps these helpers apart from the other families'.
namespace control_family {
namespace {

namespace ct = rule_talk_texts;

// 39: the section stays known to the section rules at the chain's end.
std::optional<IntentAnswer> namedSectionRule(ChainRun& r) {
    // Written before any of the returns below, so the reading reaches the later rules even when
    // this rule gives no card. Moving it behind a condition would make ChainRun::named() false for
    // asks that did name a section.
    r.namedSection = sectionNamed(r.heard, r.sectionRecords);
    if (!r.namedSection) return std::nullopt;
    // A bare section name is not enough: there must be an opening verb, or the ask must begin with
    // «в ». That weaker sign is dropped when the ask wants buying advice.
    const bool opens =
        matches(kOpenVerb(), r.heard) || (r.heard.startsWith(QStringLiteral("в ")) && !r.buyAdvice);
    // A recognised skin or other things in the ask hold the card back even with an opening verb;
    // the ask then goes on down the chain with its section already noted.
    if (!opens || mentionsThings(r.heard) || r.skin) return std::nullopt;
    return opensSection(*r.namedSection);
}

// 40
std::optional<IntentAnswer> sitesRule(ChainRun& r) {
    if (r.skin) return std::nullopt;
    // Either test is enough. A site recognised in the ask counts only together with a word for
    // link, site or address, so merely mentioning one does not bring up the card.
    if (asksForSites(r.heard) ||
        (!sitesFor(r.heard).isEmpty() && hitRx(QStringLiteral(R"rx((ссылк|сайт|link|адрес))rx"), r.heard)))
        return sitesCard(r.heard);
    return std::nullopt;
}

// 41: a forecast («что вырастет») is not movement so far.
std::optional<IntentAnswer> moversRule(ChainRun& r) {
    // Besides sorting out asks about one skin or about buying, this guards the dereference of live
    // in the last line.
    if (!r.live || r.skin || r.buyAdvice) return std::nullopt;
    if (!hitRx(QStringLiteral(
                   R"rx((что (\p{L}+\s+)?(раст|пада|дешеве|дорож)|тренд|растут|падают|подорожал|подешевел|дорожа\p{L}*|дешевею\p{L}*|дешевеет|(раст|пада)\p{L}*\s+в\s+цен|движени\p{L}* рынк|рост цен|падени\p{L}* цен|(что|как)\s+(там\s+)?(сейчас\s+)?(происходит|творится)\s+(на|с)\s+рын|как\s+(там\s+)?(сейчас\s+)?(на|с)\s+рын|как там (на )?рын|куда (\p{L}+\s+)?(движется|идет|катится) рын|рын\p{L}*\s+(\p{L}+\s+){0,2}?(раст|пада|движ|подним|опуск|жив|мертв|умер|сдох|встал)))rx"),
               r.heard))
        return std::nullopt;
    // Takes back what the first pattern let in too widely. «что будет расти» passes above, as one
    // word may stand between «что» and «раст», and is turned away here by «будет расти»; «что
    // растет» passes both. This test reads rawLower, not heard.
    if (hitRx(QStringLiteral(
                  R"rx((вырастет|вырастут|подорожает|подорожают|подешевеет|подешевеют|упад[её]т|упадут|будет\s+(\p{L}+\s+)?(расти|падать|дорожать|дешеветь)|will\s+(rise|grow|go up|fall|drop)))rx"),
              r.rawLower))
        return std::nullopt;
    return moversCard(r.heard, *r.live);
}

// 42
std::optional<IntentAnswer> topSellersRule(ChainRun& r) {
    if (!r.live || r.buyAdvice) return std::nullopt;
    // Unlike the movers rule, this one does not look at r.skin, so a recognised skin in the ask
    // does not hold the card back.
    if (!hitRx(QStringLiteral(
                   R"rx((самы\p{L}* прибыльн|самы\p{L}* продаваем|что лучше (всего )?прода|что больше всего прода|топ продаж|лучши\p{L}* скин\p{L}* по продаж|какие скины (лучше|больше|чаще) прода|что чаще прода|(что|какие|какой)\s+(\p{L}+\s+){0,2}?принесл\p{L}*\s+(\p{L}+\s+){0,3}?(прибыл|денег)))rx"),
               r.heard))
        return std::nullopt;
    return topSkinsCard(r.heard, *r.live);
}

// 43: switching notifications or the look never stops the bot.
std::optional<IntentAnswer> settingsRule(ChainRun& r) {
    // Both a switching verb and a settings word are needed. The rule has to run before 45 to 47:
    // toggleOf reads the verb in «выключи звук» as a stop, while a plain «выключи» finds no
    // settings word here and goes on to them.
    if (!hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(включи|выключи|отключи|запусти|останови)\p{L}*)rx"), r.heard) ||
        !hitRx(QStringLiteral(
                   R"rx((уведомл|оповещ|телеграм|telegram|звук|тем[ауы]?(?![\p{L}])|язык|режим|vpn|впн|рассылк|напоминан))rx"),
               r.heard))
        return std::nullopt;
    IntentAnswer a = figuresCard(QStringLiteral("settings"), tone::cyan, ct::ru(ct::settingsTitle));
    a.lines.append(ct::ru(ct::settingsLine));
    a.steps.append(openStep(ct::ru(ct::settingsStep), QStringLiteral("settings"), true));
    return a;
}

// 44
std::optional<IntentAnswer> offSaleRule(ChainRun& r) {
    // The verb alone does not decide: «сними 5000» lacks the selling words, falls through and is
    // read as a withdrawal by rule 48.
    if (!hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(сними|снять|снимите|убери|убрать|уберите)\p{L}*)rx"), r.heard) ||
        !hitRx(QStringLiteral(R"rx(с (продаж|маркет|выставлен))rx"), r.heard))
        return std::nullopt;
    if (routerChatOnly()) {
        QString search;
        // A recognised skin gives the search text from its weapon and finish; trimming drops the
        // joining space when one of the two is empty.
        if (r.skin) {
            search = QString(r.skin->weapon + QLatin1Char(' ') + r.skin->finish).trimmed();
        } else {
            // Leaves only what names the item: «сними все ak-47 с продажи» loses «сними», «все»
            // and «с продажи» and becomes «ak-47». The closing lookahead does not consume the
            // blank, so the next word can still use it as its own leading blank; otherwise every
            // second of several adjacent words would stay.
            static const QRegularExpression cut = rx(QStringLiteral(
                R"rx((?:^|\s)(сними\p{L}*|снять|убери\p{L}*|убрать|пожалуйста|все|всё|мои|мой|с\s+(продаж\p{L}*|маркет\p{L}*|выставлен\p{L}*))(?=\s|$))rx"));
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            // QString::replace changes the string it is called on, so the work is done on a copy
            // and the run's heard text stays as it was.
            QString t = r.heard;
            search = t.replace(cut, QStringLiteral(" ")).replace(blanks, QStringLiteral(" ")).trimmed();
        }
        // Nothing is left to search for when the ask held only command words, as in «сними все с
        // продажи»; the title then names no item and the card gets an empty search.
        const QString title =
            search.isEmpty() ? ct::ru(ct::offSaleChatEmpty) : QString(ct::ru(ct::offSaleChatBefore) + search);
        return chatSkinsCard(r.live, title, search);
    }
    // Outside chat-only mode the words about the item are not used: the card just leads to the
    // skins section.
    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, ct::ru(ct::offSaleTitle));
    a.section = QStringLiteral("skins");
    a.lines.append(ct::ru(ct::offSaleLine));
    a.steps.append(openStep(ct::ru(ct::openSkins), QStringLiteral("skins"), true));
    return a;
}

// 45 to 47 read the same stop and start words; stop wins where both are said.
struct Toggle final {
    // At most one of the two is true; both false means the ask is no switch, and rules 45 to 47
    // all pass it on.
    bool stop = false;
    bool start = false;
};

// Depends only on the refusal flag and the heard text, so the three rules that call it in turn get
// the same result. A refusal clears both flags, which keeps an ask not to stop or start from being
// offered as an action.
Toggle toggleOf(const ChainRun& r) {
    Toggle t;
    if (r.refusal) return t;
    // Stop-loss talk is no stop command. The lookahead rejects «стоп-лосс» by its hyphen, but
    // «стоп лосс» gets past it and is caught by the second pattern, which looks for the term
    // anywhere in the ask.
    t.stop = hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(останови(?:ть|те)?|стоп|выключи(?:ть|те)?)(?![\p{L}\-]))rx"),
                   r.heard) &&
             !hitRx(QStringLiteral(R"rx(стоп.?лосс)rx"), r.heard);
    t.start = !t.stop &&
              hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(запусти(?:ть|те)?|старт|включи(?:ть|те)?)(?![\p{L}]))rx"), r.heard);
    return t;
}

// 45
std::optional<IntentAnswer> howToToggleRule(ChainRun& r) {
    const Toggle t = toggleOf(r);
    if (!t.stop && !t.start) return std::nullopt;
    // Anchored to the beginning: «как остановить бота» or «ну как запустить» gets an explanation,
    // while «останови бота» goes on to the rules that offer the action. Standing ahead of rule 46,
    // it also keeps a how-to question that names an account from getting a stop or start button.
    if (!hitRx(QStringLiteral(R"rx(^((а|и|ну|подскажи|скажи)\s+)?(как|каким образом|где|чем|how (do|can|to)|how\s+i)(?![\p{L}]))rx"),
               r.heard))
        return std::nullopt;
    IntentAnswer a;
    a.lines.append(ct::ru(ct::howToggleLine));
    a.steps.append(openStep(ct::ru(ct::accountsStep), QStringLiteral("accounts"), true));
    if (t.stop) {
        a.lines.append(ct::ru(ct::howStopSay));
        a.lines.append(ct::ru(ct::howStopOneSkin));
        a.steps.append(openStep(ct::ru(ct::skinsStep), QStringLiteral("skins")));
    } else {
        a.lines.append(ct::ru(ct::howStartSay));
    }
    a.glyph = QStringLiteral("accounts");
    a.accent = tone::cyan;
    a.title = ct::ru(t.stop ? ct::howStopTitle : ct::howStartTitle);
    a.basis = AnswerBasis::knowledge;
    return a;
}

// 46
std::optional<IntentAnswer> namedAccountRule(ChainRun& r) {
    const Toggle t = toggleOf(r);
    // live is tested here because accountNamed takes it dereferenced. Without live data the ask
    // moves on to rule 47.
    if ((!t.stop && !t.start) || !r.live) return std::nullopt;
    const std::optional<MarketAccount> account = accountNamed(r.heard, *r.live);
    if (!account) return std::nullopt;
    IntentAnswer a;
    a.basis = AnswerBasis::figures;
    // Exactly one of stop and start is set here, so t.stop being false means start. The comparison
    // holds when there is something to do: running and asked to stop, or stopped and asked to
    // start. The other two pairs fall to the card below, which offers no switching.
    if (account->running == t.stop) {
        a.title = ct::ru(t.stop ? ct::stopOneBefore : ct::startOneBefore) + account->label + ct::ru(ct::askAfter);
        a.lines.append(ct::ru(t.stop ? ct::stopOneLine : ct::startOneLine));
        // The action carries the account's id; the label is used only for the title the user
        // reads.
        IntentStep go = actionStep(ct::ru(t.stop ? ct::stopStep : ct::startStep),
                                   t.stop ? StepAction::stopBot(account->id) : StepAction::startBot(account->id));
        go.danger = t.stop;
        go.primary = !t.stop;
        a.steps = {go, actionStep(ct::ru(ct::cancel), StepAction{StepAction::Kind::dismiss})};
        a.glyph = t.stop ? QStringLiteral("health") : QStringLiteral("accounts");
        a.accent = t.stop ? tone::red : tone::green;
        return a;
    }
    a.title = ct::ru(ct::accountBefore) + account->label + ct::ru(t.stop ? ct::alreadyStopped : ct::alreadyTrading);
    a.glyph = QStringLiteral("accounts");
    a.accent = tone::muted;
    a.steps.append(openStep(ct::ru(ct::accountsStep), QStringLiteral("accounts"), true));
    return a;
}

// The which-account card shows this many running accounts at most.
constexpr int kWhichAccountSteps = 6;

// 47
std::optional<IntentAnswer> toggleAllRule(ChainRun& r) {
    const Toggle t = toggleOf(r);
    if (!t.stop && !t.start) return std::nullopt;
    IntentAnswer a;
    a.basis = AnswerBasis::figures;
    // A stop that does not clearly mean everything never gets the stop-all button. It is split by
    // whether the ask speaks of an account: if not, the card about a single skin answers, and that
    // branch needs no live data.
    if (t.stop && !stopsEverything(r.heard)) {
        if (!hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(акк\p{L}*|acc|аккаунт\p{L}*|account\p{L}*|основ\p{L}*))rx"),
                   r.heard)) {
            a.section = QStringLiteral("skins");
            a.glyph = QStringLiteral("skins");
            a.accent = tone::violet;
            a.title = ct::ru(ct::oneSkinTitle);
            a.lines = {ct::ru(ct::oneSkinLine), ct::ru(ct::wholeBotLine)};
            a.steps.append(openStep(ct::ru(ct::openSkins), QStringLiteral("skins"), true));
            return a;
        }
        if (!r.live) return std::nullopt;
        // Stopped accounts are skipped before the limit is tested, so they take up none of the six
        // places. The step appended after the loop makes seven at most, and it is the only one
        // when no account is running.
        for (const MarketAccount& account : r.live->accounts) {
            if (!account.running) continue;
            if (a.steps.size() == kWhichAccountSteps) break;
            a.steps.append(askStep(account.label, QString(ct::ru(ct::stopAsk) + account.label)));
        }
        a.steps.append(openStep(ct::ru(ct::accountsStep), QStringLiteral("accounts")));
        a.glyph = QStringLiteral("accounts");
        a.accent = tone::yellow;
        a.title = ct::ru(ct::whichTitle);
        a.lines.append(ct::ru(ct::whichLine));
        return a;
    }
    // Reached only when stopsEverything agreed. It comes before the check of live on purpose of
    // order: the stop-all card is built from fixed texts and is offered even without live data.
    if (t.stop) {
        a.glyph = QStringLiteral("health");
        a.accent = tone::red;
        a.title = ct::ru(ct::stopAllTitle);
        a.lines.append(ct::ru(ct::stopAllLine));
        IntentStep go = actionStep(ct::ru(ct::stopAllStep), StepAction{StepAction::Kind::stopAll});
        go.danger = true;
        a.steps = {go, actionStep(ct::ru(ct::cancel), StepAction{StepAction::Kind::dismiss})};
        return a;
    }
    // Starting has no counterpart to the stopsEverything test: a start that named no known account
    // is taken to mean all stopped accounts. Their number goes into the title, hence the need for
    // live.
    if (!r.live) return std::nullopt;
    // The number of accounts not running: with five accounts and two running it is 3, and the
    // title offers to start 3.
    const qint64 stopped = qint64(r.live->accounts.size()) - r.live->running();
    a.glyph = QStringLiteral("accounts");
    a.accent = tone::green;
    if (stopped > 0) {
        a.title = ct::ru(ct::startAllBefore) + QString::number(stopped) + ct::ru(ct::startAllAfter);
        IntentStep go = actionStep(ct::ru(ct::startStep), StepAction{StepAction::Kind::startAll});
        go.primary = true;
        a.steps = {go, actionStep(ct::ru(ct::cancel), StepAction{StepAction::Kind::dismiss})};
    } else {
        a.title = ct::ru(ct::allTrading);
        a.steps.append(openStep(ct::ru(ct::accountsStep), QStringLiteral("accounts")));
    }
    return a;
}

// 48
std::optional<IntentAnswer> withdrawalRule(ChainRun& r) {
    const std::optional<std::optional<double>> sum = withdrawalIn(r.heard);
    // Tests only the outer optional. A withdrawal without a sum passes, and its empty inner value
    // is handed to the card as it is.
    if (!sum) return std::nullopt;
    if (!r.live) return std::nullopt;
    return withdrawCard(*sum, *r.live,
                        WithdrawAsk{accountNamed(r.heard, *r.live), withdrawCurrencyIn(r.heard, knownAccounts(*r.live)),
                                    false});
}

// 49
std::optional<IntentAnswer> listedRule(ChainRun& r) {
    if (!r.live || r.skin) return std::nullopt;
    // Past sales are sorted out by the second pattern: «что на продаже за неделю» matches «на
    // продаже» here but also «за недел», so it is left to later rules. The boundaries around «лот»
    // keep out words that merely contain it, such as «золото».
    if (!hitRx(QStringLiteral(
                   R"rx((на продаже|выставлен\p{L}*|(?:^|[^\p{L}])лот(ы|ов|а)?(?![\p{L}])|что (я )?((сейчас|щас|ща|теперь)\s+)?(я )?продаю))rx"),
               r.heard) ||
        hitRx(QStringLiteral(R"rx((продал|продано|продаж\p{L}* за|за (сутки|недел|месяц|день|\d)))rx"), r.heard))
        return std::nullopt;
    if (routerChatOnly()) return chatSkinsCard(r.live, ct::ru(ct::onSaleTitle));
    return listedCard(*r.live);
}

}  // namespace
}  // namespace control_family

// «сними 5000» takes money out; «сними с продажи» never does.
std::optional<std::optional<double>> withdrawalIn(const QString& heard) {
    // Words for withdrawing count on their own, with «выводы» (conclusions) kept out by the
    // lookahead. «сним» is ambiguous and also needs a money word, a rouble sign or a digit: «сними
    // 5000» qualifies, a lone «сними» does not.
    const bool withdraw =
        hitRx(QStringLiteral(
                  R"rx((?:^|[^\p{L}])(вывод(?!ы)|вивод)|вывест|вывед|вывож|вивест|вивед|вивож|вивів|вивела|вивід)rx"),
              heard) ||
        (hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])сним)rx"), heard) &&
         hitRx(QStringLiteral(R"rx((деньг|денег|₽|руб|\d))rx"), heard) && !hitRx(QStringLiteral(R"rx(с продаж)rx"), heard));
    if (!withdraw) return std::nullopt;
    // The sum tied to withdrawing goes first; sumIn is only the fallback. The return wraps the
    // result in an engaged outer optional even when no sum was found, so the caller can still tell
    // a withdrawal without a sum from no withdrawal.
    std::optional<double> sum = dealSumsIn(heard).withdraw;
    if (!sum) sum = sumIn(heard);
    return sum;
}

// The array order is the order of asking, and the first card ends the run, so reordering changes
// answers: settings must precede the switches, and the how-to rule the two that offer actions.
void fillControlRules(RuleTable& table) {
    using namespace control_family;
    const Rule family[] = {namedSectionRule, sitesRule,        moversRule,    topSellersRule,
                           settingsRule,     offSaleRule,      howToToggleRule, namedAccountRule,
                           toggleAllRule,    withdrawalRule,   listedRule};
    static_assert(std::size(family) == 11);
    // Rule n sits at index n - 1: i = 0 puts rule 39 at 38, and i = 10 puts rule 49 at 48. A rule
    // added here would run into index 49, which belongs to rule 50 of the next family.
    for (size_t i = 0; i < std::size(family); ++i) table[38 + i] = family[i];
}

}  // namespace quandrel::chain
