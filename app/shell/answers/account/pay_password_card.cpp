#include "l10n/transfer_texts.h"
#include "shell/answers/account/intent_actions.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "shell/cards/object_lines.h"
#include "shell/live/shell_live.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = transferTexts;

QString payWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kPayAccent = 0xFFF2E35C;

}  // namespace

// The password is typed in the money panel's own form and never passes through the assistant.
IntentAnswer payPasswordTransferCard(ShellLive& live, const QString& currency, const QString& fromId,
                                     qint64 amountMinor, const QString& toId, const QString& toLabel,
                                     const QStringList& more) {
    IntentAnswer a;
    a.glyph = u"balances"_s;
    a.accent = kPayAccent;
    a.basis = AnswerBasis::figures;
    a.title = payWord(tt::kTransfer) + moneyText(amountMinor, currency) + payWord(tt::kToQuote) + toLabel +
              payWord(tt::kWithPayPassword);
    a.lines.append(payWord(tt::kNewAccountBefore) + toLabel + payWord(tt::kNewAccountLine));
    if (!more.isEmpty()) {
        a.lines.append(payWord(tt::kMoreSources) + more.join(payWord(tt::kJoin)) + payWord(tt::kMoreSourcesEnd));
    }
    // The money object opens on its transfer form, filled in; the password is typed there.
    if (StateScope* scope = StateScope::installed()) {
        a.lines.append(moneyTransferLine(&live, AppContext(*scope, Navigator::root()), currency,
                                         TransferPreset{fromId, amountMinor, toId}, toLabel));
    }
    IntentStep cancel;
    cancel.label = payWord(tt::kCancel);
    cancel.action = StepAction{StepAction::Kind::dismiss, {}};
    a.steps.append(cancel);
    return a;
}

}  // namespace quandrel
