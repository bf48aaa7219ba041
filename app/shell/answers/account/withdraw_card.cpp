/*
 * Builds the answer to a withdrawal question: a card with the balances, the amount that arrives
 * after the fee and one step that opens the withdrawal. withdrawCard works from a sum and a
 * WithdrawAsk that are already worked out, and only reads from ShellLive. withdrawCurrencyIn finds
 * the currency named in a text. It may return a code such as UAH that the market does not hold; a
 * card asked for in such a currency says so in a line of its own.
 */
#include "shell/answers/account/intent_actions.h"

#include "l10n/transfer_texts.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/live/shell_live.h"
#include "shell/words/deal_math.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = transferTexts;

QString withdrawWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kWithdrawAccent = 0xFF45E89A;

// The market keeps balances in these only.
bool marketHolds(const QString& currency) {
    return currency == u"RUB"_s || currency == u"USD"_s || currency == u"EUR"_s;
}

}  // namespace

IntentAnswer withdrawCard(std::optional<double> sum, ShellLive& live, const WithdrawAsk& ask) {
    const QString currency = ask.currency.value_or(live.mainCurrency);
    const bool main = currency == live.mainCurrency;
    const std::optional<qint64> amount = sum ? minorOf(currency, *sum) : std::nullopt;
    // Stays empty when no account was named or none of the loaded balances has its id; the account
    // line is then left out.
    std::optional<AccountBalance> balance;
    if (ask.account) {
        for (const AccountBalance& b : live.balances) {
            if (b.accountId() == ask.account->id) {
                balance = b;
                break;
            }
        }
    }

    IntentAnswer a;
    a.section = u"withdraw"_s;
    a.glyph = u"withdraw"_s;
    a.accent = kWithdrawAccent;
    a.basis = AnswerBasis::figures;
    a.title = amount ? withdrawWord(ask.wholeBalance ? tt::kWithdrawWhole : tt::kWithdraw) + u' ' +
                           moneyText(*amount, currency)
                     : withdrawWord(tt::kWithdrawMoney);
    // marketMinor is shown in the asked currency without conversion, so the line appears only when
    // that is the main currency.
    if (live.marketMinor && main) {
        a.lines.append(DetailLine{withdrawWord(tt::kAvailable), moneyText(*live.marketMinor, currency)});
    }
    // A balance is found only under ask.account, so reading the label here needs no second test.
    if (balance) {
        a.lines.append(DetailLine{withdrawWord(tt::kOn) + ask.account->label + withdrawWord(tt::kCloseQuote),
                                  moneyText(balance->money(), balance->currency())});
    }
    if (amount) {
        a.lines.append(DetailLine{withdrawWord(tt::kArrives), moneyText(*amount - withdrawFeeMinor(*amount), currency)});
    }
    if (!marketHolds(currency)) {
        a.lines.append(DetailLine{withdrawWord(tt::kNotHeld) + currency + withdrawWord(tt::kNotHeldEnd), std::nullopt});
    }
    // The sum is handed to the opened step only in the main currency; otherwise the step opens
    // without an amount.
    const bool preset = amount && main;
    a.lines.append(DetailLine{withdrawWord(tt::kWithdrawLine) + (preset ? withdrawWord(tt::kWithThisSum) : QString()) +
                                  withdrawWord(tt::kDot),
                              std::nullopt});
    IntentStep open;
    open.label = withdrawWord(tt::kOpenWithdraw);
    open.open = u"withdraw"_s;
    open.primary = true;
    if (preset) open.withdraw = WithdrawAmount{currency, *amount};
    a.steps.append(open);
    return a;
}

std::optional<QString> withdrawCurrencyIn(const QString& text, const AccountRefs& accounts) {
    // Account names go first, so that a currency word inside a name is not taken for the currency
    // asked about.
    const QString clean = _withoutAccounts(text, accounts);
    // Said currencies the market holds no money in; the sum is never read as roubles then.
    static const std::pair<const char16_t*, const char16_t*> notHeld[] = {
        {u"UAH", uR"(₴|(?:^|[^\p{L}])(?:грн|гривн\p{L}*|гривен\p{L}*|гривень|uah|hryvn\p{L}*)(?![\p{L}]))"},
        {u"KZT", uR"(₸|(?:^|[^\p{L}])(?:тенге|tenge|kzt)(?![\p{L}]))"},
        {u"GBP", uR"(£|(?:^|[^\p{L}])(?:фунт\p{L}*|pounds?|gbp)(?![\p{L}]))"},
        {u"CNY", uR"(¥|(?:^|[^\p{L}])(?:юан\p{L}*|yuan|cny)(?![\p{L}]))"},
    };
    // These rows are tried before namedCurrency and the first hit wins: "100 гривен" gives UAH.
    // The letter guards in the patterns stop a hit inside a longer word.
    for (const auto& [code, words] : notHeld)
        if (patternHits(rx(QString::fromUtf16(words)), clean)) return QString::fromUtf16(code);
    return namedCurrency(clean);
}

}  // namespace quandrel
