#pragma once
// What each warning means and what to do about it; why a bot stopped.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "models/market_account.h"
#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// The help of one warning type: its name, what it means, what to do, and the buttons that go there.
struct AlertHelp final {
    QString title;
    QString what;
    QString fix;
    QList<IntentStep> steps;
};

// The types of the help table, in its order.
[[nodiscard]] QStringList alertHelpTypes();
// The help of a health entry; a type the table does not know (or none) is a plain "Предупреждение".
// A start button of an entry about one account starts that account alone.
[[nodiscard]] AlertHelp helpFor(const Json& entry);
// The card that explains health entries: errors first, three shown, at most four buttons.
[[nodiscard]] IntentAnswer explainAlertCard(const std::vector<Json>& entries, bool onlyKnown = false);
// The warning type a request names by its words (lower case, "ё" as "е"), or none.
[[nodiscard]] std::optional<QString> alertTypeNamed(const QString& text);
// The comparison form: lower case, "ё" as "е", every run of neither letters nor digits one blank.
[[nodiscard]] QString bareText(const QString& text);
// The health entry whose message the request quotes, or none.
[[nodiscard]] std::optional<Json> quotedIssue(const QString& text, const LiveFigures& live);
// True when a lower-cased request asks what something means or how to fix it.
[[nodiscard]] bool explainAsked(const QString& lowered);
// The explanation card when a request asks about a current warning, or none.
[[nodiscard]] std::optional<IntentAnswer> alertFirst(const QString& text, ShellLive* live);
// Why a stopped account cannot simply be started, from its own health entries; none when it can.
[[nodiscard]] std::optional<QString> stopReason(const MarketAccount& account, const std::vector<Json>& entries);
// The health entries of one account, in their order.
[[nodiscard]] std::vector<Json> entriesOf(const QString& accountId, const std::vector<Json>& issues);
// A key of a health entry as text: a text as it is, a number or flag written out, else empty.
[[nodiscard]] QString entryText(const Json& entry, const char* key);

}  // namespace quandrel
