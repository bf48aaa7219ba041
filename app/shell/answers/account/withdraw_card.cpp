#include "shell/answers/account/intent_actions.h"

#include "l10n/transfer_texts.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/live/shell_live.h"
#include "shell/words/deal_math.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = transferTexts;

QString withdrawWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kWithdrawAccent = 0xFF45E89A;

}  // namespace

IntentAnswer withdrawCard(std::optional<double> sum, ShellLive& live, const WithdrawAsk& ask) {
    const QString currency = ask.currency.value_or(live.mainCurrency);
    const bool main = currency == live.mainCurrency;
    const std::optional<qint64> amount = sum ? minorOf(currency, *sum) : std::nullopt;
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
    if (live.marketMinor && main) {
        a.lines.append(DetailLine{withdrawWord(tt::kAvailable), moneyText(*live.marketMinor, currency)});
    }
    if (balance) {
        a.lines.append(DetailLine{withdrawWord(tt::kOn) + ask.account->label + withdrawWord(tt::kCloseQuote),
                                  moneyText(balance->money(), balance->currency())});
    }
    if (amount) {
        a.lines.append(DetailLine{withdrawWord(tt::kArrives), moneyText(*amount - withdrawFeeMinor(*amount), currency)});
    }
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

}  // namespace quandrel
