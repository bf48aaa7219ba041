// Rules 55 to 66: lock, portfolio, bot state, accounts, balances, money and sections named loosely.
#include "shell/core/chat_only_mode.h"
#include "shell/router/rule_chain_internal.h"

#include "l10n/rule_trade_texts.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/more_cards.h"
#include "shell/answers/market/portfolio_cards.h"
#include "shell/answers/market/router_cards.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/cards/chat_cards.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/words/intent_query.h"
#include "shell/live/shell_live.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

namespace quandrel::chain {
namespace {

namespace ot = rule_trade_texts;

// Answers asks about the user's own trade through a row of small rules, each giving back a ready
// card or an empty optional that leaves the ask to a later rule. Every rule starts with ownTurn,
// so rules 50 and 52 must have set r.sales and r.fork before any of these runs. Nearly all of them
// pick their card by word patterns over r.heard and draw its figures from r.live. Rule 60 also
// leaves the account it found in r.account, and rule 61 builds on that. fillOwnRules puts the
// rules into the shared table, where their order decides which of two matching rules wins.
constexpr int kAccountIssuesShown = 4;

// These rules answer only what rule 52's fork gave to the user's own trade, outside sales.
bool ownTurn(const ChainRun& r) { return r.fork == ChainRun::Fork::ownTrade && !r.sales; }

// True for an ask that opens with "how" and a verb in the infinitive: «а как мне вывести деньги»
// passes, «как дела» does not. Callers use it to keep how-to asks away from cards that only show
// figures or open a section.
bool howTo(const QString& heard) {
    return hitRx(QStringLiteral(R"rx(^((а|и|ну)\s+)?(как|каким образом)\s+(мне\s+|можно\s+)?\p{L}+(ть|ти)(?![\p{L}]))rx"),
                 heard);
}

// Five words or more. A run of blanks parts two words only once, so extra spaces do not raise the
// count.
bool manyWords(const QString& heard) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return heard.split(blanks, Qt::SkipEmptyParts).size() > 4;
}

// The money card and the balance card of one account share these steps, so both offer them in the
// same order.
QList<IntentStep> moneySteps() {
    return {openStep(ot::ru(ot::withdraw), QStringLiteral("withdraw"), true),
            openStep(ot::ru(ot::balancesStep), QStringLiteral("balances"))};
}

// Builds the card of one account from its own flags and from the issues whose accountId equals its
// id.
IntentAnswer accountCard(const MarketAccount& account, const ShellLive& live) {
    std::vector<const Json*> issues;
    bool anyError = false;
    for (const Json& issue : live.issues) {
        if (issueFieldText(issue, "accountId") != account.id) continue;
        // Keeps pointers into live.issues rather than copies, so the list must not change before
        // the card is done.
        issues.push_back(&issue);
        if (issueFieldText(issue, "severity") == QLatin1String("error")) anyError = true;
    }
    IntentAnswer a;
    a.glyph = QStringLiteral("accounts");
    // Red for a stopped bot or for at least one issue of severity "error"; issues of other
    // severities leave a running account green.
    a.accent = !account.running || anyError ? tone::red : tone::green;
    a.title = ot::ru(ot::accountBefore) + account.label + ot::ru(ot::accountAfter);
    a.lines << DetailLine{ot::ru(ot::bot), ot::ru(account.running ? ot::trading : ot::stopped)};
    if (account.steamSessionNeedsRelogin) a.lines << DetailLine{ot::ru(ot::steam), ot::ru(ot::signInAgain)};
    if (!account.steamGuardEnabled) a.lines << DetailLine{ot::ru(ot::steamGuard), ot::ru(ot::guardMissing)};
    // Shows the first four issues in the order they are stored, while the accent above has looked
    // at all of them. With six issues and the only error in sixth place, the card is red though
    // that error has no line.
    for (size_t i = 0; i < issues.size() && i < size_t(kAccountIssuesShown); ++i)
        a.lines << issueFieldText(*issues[i], "message");
    // Said only when nothing above contradicts it: no issue, a running bot and a Steam session
    // that needs no new sign-in.
    if (issues.empty() && account.running && !account.steamSessionNeedsRelogin) a.lines << ot::ru(ot::noProblems);
    a.steps << openStep(ot::ru(ot::accountsStep), QStringLiteral("accounts"), true);
    if (!issues.empty()) a.steps << openStep(ot::ru(ot::attentionStep), QStringLiteral("health"));
    // The start step carries this account's id, so it starts this bot and not the others.
    if (!account.running) a.steps << actionStep(ot::ru(ot::startStep), StepAction::startBot(account.id));
    a.basis = AnswerBasis::figures;
    return a;
}

// Money across all accounts. moneyWords tells whether the ask named money or was a bare «сколько»,
// which changes the topic and the basis but not the figures.
IntentAnswer moneyCard(const ShellLive& live, bool moneyWords) {
    IntentAnswer a;
    a.glyph = QStringLiteral("balances");
    a.accent = tone::yellow;
    const std::optional<QString> market = live.marketText();
    // Without a market total the title says that balances are loading, so an unknown sum is not
    // shown as zero.
    a.title = market ? ot::ru(ot::onMarket) + *market : ot::ru(ot::balancesLoading);
    // A missing hold counts as 0 and gets no line unless holdUnfit is set. Precondition:
    // holdText() has a value whenever either test is true, because it is dereferenced here.
    if (live.holdMinor.value_or(0) > 0 || live.holdUnfit) a.lines << DetailLine{ot::ru(ot::inHold), *live.holdText()};
    // Money in the other currencies is never summed into the main one, so each shows on its own.
    for (const auto& [currency, amount] : live.otherCurrencyMinor)
        a.lines << QString(ot::ru(ot::totalInBefore) + currency + ot::ru(ot::totalInAfter) + wideMoneyText(amount, currency));
    a.steps = moneySteps();
    if (moneyWords) a.topic = QStringLiteral("money");
    // A bare «сколько» may have meant something else, so its answer is marked loose.
    a.basis = moneyWords ? AnswerBasis::figures : AnswerBasis::loose;
    return a;
}

// 55
std::optional<IntentAnswer> lockAgainRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // Rule 30 sits earlier and lets explain-questions such as «что значит в локе» pass, so they
    // can still end here. The short «лок» must be a whole word, which keeps «блок» and «локация»
    // out.
    if (!hitRx(QStringLiteral(R"rx((в локе|трейд ?лок|(?:^|[^\p{L}])лок(?![\p{L}])))rx"), r.heard)) return std::nullopt;
    return lockCard(*r.live);
}

// 56
std::optional<IntentAnswer> mySkinsRule(ChainRun& r) {
    // Works in chat-only mode alone; otherwise «мои скины» is left to rule 57, which knows the
    // same words. r.live is not tested here and is handed on even when null.
    if (!ownTurn(r) || !routerChatOnly()) return std::nullopt;
    if (!hitRx(QStringLiteral(
                   R"rx((мои скины|мои шмотки|мои шмот|мои лоты|мои предметы|мои вещи|моих скинов|моими скинами|моим скинам|мои скіни))rx"),
               r.heard))
        return std::nullopt;
    return chatSkinsCard(r.live);
}

// 57
std::optional<IntentAnswer> portfolioRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // «на складе кейсов» names an account, not the stock.
    const QString h = _withoutAccounts(r.heard, knownAccounts(*r.live));
    // «сток» counts only as a whole word with one of the listed endings, and only when the ask
    // mentions no things. If this fails, the wider pattern below may still match.
    const bool stock = hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])сток(а|е|у|ом|и)?(?![\p{L}]))rx"), h) && !mentionsThings(h);
    // Some of these phrases hold words that rule 61 also looks for, such as «сколько денег в
    // инвентаре». The portfolio has to be tried first, or they would get the money card.
    if (!stock &&
        !hitRx(QStringLiteral(
                   R"rx((портфел|инвентар|сколько стоит (мой|мои|весь|все)|стоимост\p{L}* (инвентар|склад|портфел|скинов)|мои скины|что у меня (есть|лежит)|склад|сколько (у меня )?(\p{L}+\s+)?(скин|предмет|шмот|вещ)|сколько (у меня )?(денег|деньг\p{L}*|стоят)\s+(\p{L}+\s+)?(в|во)\s+(скин|предмет|шмот|вещ|инвентар|нож|стоке)))rx"),
               h))
        return std::nullopt;
    if (routerChatOnly()) return chatPortfolioCard(r.live);
    return portfolioCard(*r.live);
}

// 58
std::optional<IntentAnswer> botNotWorkingRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // At most one word may stand between the bot and what is wrong with it: «бот опять не
    // работает» matches, «бот у меня не работает» does not.
    if (!hitRx(QStringLiteral(
                   R"rx(((?:^|[^\p{L}])бот\p{L}*\s+(\p{L}+\s+)?не\s+(работа|торгу|запуска|прода)|не работает бот|ничего не (работает|продает)|(?:^|[^\p{L}])бот\p{L}*\s+(\p{L}+\s+)?(вырубил\p{L}*|упал|лег|сломал\p{L}*|завис\p{L}*|отвалил\p{L}*|сдох)(?![\p{L}])))rx"),
               r.heard))
        return std::nullopt;
    return whyStoppedCard(*r.live);
}

// 59
std::optional<IntentAnswer> botStatusRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // Only the listed filler words may stand between the bot and the verb. «не» is not among them,
    // so «бот не работает» cannot be read here as asking whether it runs.
    if (!hitRx(QStringLiteral(
                   R"rx(((?:^|[^\p{L}])бот\p{L}*\s+((сейчас|вообще|ваще|щас|там|у меня)\s+)?(работает|торгует|запущен|жив|в порядке)|работает ли бот|торгует ли|сколько (у меня )?(\p{L}+\s+)?(аккаунт|акк(?![\p{L}]))|(?:^|[^\p{L}])аккаунт\p{L}*\s+((все|сейчас|вообще|щас|там|у меня)\s+)?(торгу\p{L}*|работа\p{L}*|жив\p{L}*|в порядке|норм\p{L}*|запущен\p{L}*)(?![\p{L}])))rx"),
               r.heard))
        return std::nullopt;
    return accountsCard(*r.live);
}

// 60
std::optional<IntentAnswer> accountBalanceRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // Stored before the money words are tested and kept when this rule declines. Rule 61 relies on
    // that: an account named without money words gets its account card there.
    r.account = accountNamed(r.heard, *r.live);
    if (!r.account || !hitRx(QStringLiteral(R"rx((денег|деньг|баланс|на счет|средств))rx"), r.heard))
        return std::nullopt;
    const ShellLive& live = *r.live;
    // Stays null when no balance entry belongs to the account; the title then says that the
    // balance is loading.
    const AccountBalance* balance = nullptr;
    for (const AccountBalance& b : live.balances)
        if (b.accountId() == r.account->id) {
            balance = &b;
            break;
        }
    IntentAnswer a;
    a.glyph = QStringLiteral("balances");
    a.accent = tone::yellow;
    if (!balance) {
        a.title = ot::ru(ot::balanceLoadingBefore) + r.account->label + ot::ru(ot::balanceLoadingAfter);
    } else {
        a.title = ot::ru(ot::balanceOnBefore) + r.account->label + ot::ru(ot::balanceOnAfter) +
                  moneyText(balance->money(), balance->currency());
        if (balance->hold() > 0)
            a.lines << DetailLine{ot::ru(ot::inHold), moneyText(balance->hold(), balance->currency())};
        // With a single balance the total would only repeat the title, so it takes at least two.
        if (live.marketText() && live.balances.size() > 1)
            a.lines << DetailLine{ot::ru(ot::onAllAccounts), *live.marketText()};
    }
    a.steps = moneySteps();
    a.basis = AnswerBasis::figures;
    return a;
}

// 61: the money card, or the card of the account the ask names.
std::optional<IntentAnswer> moneyRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    // Rule 60 has already taken asks with both an account and money words, so a named account here
    // means its general state.
    if (r.account) return accountCard(*r.account, *r.live);
    const QString& h = r.heard;
    // How-to asks such as «как вывести деньги» want no sum. «счёт» needs word edges, or «расчет»
    // and «счетчик» would count as money.
    const bool moneyWords =
        !howTo(h) &&
        hitRx(QStringLiteral(R"rx((денег|деньг|баланс|средств|(?:^|[^\p{L}])(на )?сч[её]т(у|е|ах)?(?![\p{L}])))rx"), h);
    // The whole ask must be the question word plus fillers: «а сколько у меня сейчас?» passes,
    // «сколько скинов» does not.
    const bool bareHowMuch =
        hitRx(QStringLiteral(R"rx(^((а|и|ну)\s+)?(сколько|скок)(\s+(у меня|у нас|всего|есть|там|сейчас))*\s*[?!.]*$)rx"), h);
    if (!moneyWords && !bareHowMuch) return std::nullopt;
    if (routerChatOnly())
        return withBasis(chatMoneyCard(r.live), moneyWords ? AnswerBasis::figures : AnswerBasis::loose);
    return moneyCard(*r.live, moneyWords);
}

// 62
std::optional<IntentAnswer> healthSectionRule(ChainRun& r) {
    if (!ownTurn(r)) return std::nullopt;
    if (!r.named(SectionKey::health)) return std::nullopt;
    // Takes only the section's name standing alone, with or without «раздел». It must precede rule
    // 63, which also matches «внимани» and would answer with the accounts card.
    if (!hitRx(QStringLiteral(R"rx(^\s*(раздел\s+)?внимани\p{L}*\s*[?!.]*$)rx"), r.heard)) return std::nullopt;
    return opensSection(QStringLiteral("health"), AnswerBasis::figures);
}

// 63
std::optional<IntentAnswer> accountProblemsRule(ChainRun& r) {
    if (!ownTurn(r) || !r.live) return std::nullopt;
    const QString& h = r.heard;
    // Asks about moving things between accounts also contain «аккаунт», so they are turned away
    // before the pattern below can catch them.
    if (howTo(h) || hitRx(QStringLiteral(R"rx((перевод|перевест|перевед|перекин|скинуть))rx"), h)) return std::nullopt;
    if (!hitRx(QStringLiteral(
                   R"rx((аккаунт|проблем|ошибк|что с(?![\p{L}])|статус|внимани|как дела|все ли|все\s+(ли\s+)?(ок|окей|норм\p{L}*|в порядке|хорошо)(?![\p{L}])|остановлен|не торгу))rx"),
               h))
        return std::nullopt;
    IntentAnswer a = accountsCard(*r.live);
    // Words like «статус» say less about a long ask, so from five words on the same card is marked
    // loose.
    if (manyWords(h)) a = withBasis(std::move(a), AnswerBasis::loose);
    return a;
}

// 64
std::optional<IntentAnswer> sectionByNameRule(ChainRun& r) {
    if (!ownTurn(r) || !r.namedSection || howTo(r.heard)) return std::nullopt;
    return opensSection(*r.namedSection, manyWords(r.heard) ? AnswerBasis::loose : AnswerBasis::figures);
}

// 65
std::optional<IntentAnswer> sectionByTitleRule(ChainRun& r) {
    // An empty string is a prefix of every title, and one or two letters would fit too many, so
    // asks that short are refused.
    if (!ownTurn(r) || r.heard.size() < 3) return std::nullopt;
    for (const ShellApp& s : *r.sections) {
        // Turns ё into е, so a title spelled with ё is found by an ask spelled with е.
        const QString title = s.title.toLower().replace(QChar(0x0451), QChar(0x0435));
        // The ask must be the start of the title, not the reverse: «настр» would find «Настройки»,
        // «открой настройки» would not. The first fitting section in list order wins.
        if (title.startsWith(r.heard)) return opensSection(s.id, AnswerBasis::figures);
    }
    return std::nullopt;
}

// 66
std::optional<IntentAnswer> skinPriceAgainRule(ChainRun& r) {
    if (!ownTurn(r) || !r.skin || !r.live) return std::nullopt;
    return skinCard(*r.skin, *r.live);
}

}  // namespace

void fillOwnRules(RuleTable& table) {
    // Position in this array is the rule number minus 55, so a new or moved entry renumbers those
    // after it.
    const Rule own[] = {lockAgainRule,     mySkinsRule,          portfolioRule,     botNotWorkingRule,
                        botStatusRule,     accountBalanceRule,   moneyRule,         healthSectionRule,
                        accountProblemsRule, sectionByNameRule,  sectionByTitleRule, skinPriceAgainRule};
    // Rule n lives in slot n - 1: lockAgainRule goes to 54 as rule 55, and the twelfth entry to 65
    // as rule 66. The table must have at least 66 slots.
    for (size_t i = 0; i < std::size(own); ++i) table[54 + i] = own[i];
}

}  // namespace quandrel::chain
