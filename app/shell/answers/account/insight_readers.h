#pragma once
// What the server-insight cards share: one guarded server read, loose readers of answer values
// (an answer of a newer or older server may carry a number as text, or a list under another
// key), the failure, not-offered and empty cards, the Russian counted words, the choice of the
// main-currency total, and the two briefing lines taken from the store's insight warm-up.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// "<name> — пока недоступно" in grey; with a section, one primary button with the label opens it.
[[nodiscard]] IntentAnswer unavailableCard(const QString& name, const QString& glyph = QStringLiteral("analytics"),
                                           const std::optional<QString>& section = std::nullopt,
                                           const QString& buttonLabel = QString());

// The frozen stock money and the awaited events, as the last insight warm-up left them; may be empty.
[[nodiscard]] QList<AnswerLine> briefingInsightLines(const LiveFigures& live);

namespace insight {

using Query = QList<std::pair<QString, QString>>;

// One server read: exactly one half is set.
struct ReadResult final {
    std::optional<Json> answer;  // the JSON object answered
    std::exception_ptr failure;
    [[nodiscard]] bool ok() const { return answer.has_value(); }
};

// GET of the path through the store's current client. Never fails: every failure, a store
// that is gone included, comes back in the result.
[[nodiscard]] QCoro::Task<ReadResult> read(QPointer<ShellLive> live, QString path, Query query = {});

// The server does not offer that answer yet: a failure of the REST client with status 404 or 501.
[[nodiscard]] bool notOffered(const std::exception_ptr& failure);
// "Не получилось спросить сервер" in red with the failure's text for the user.
[[nodiscard]] IntentAnswer failed(const std::exception_ptr& failure);
// The rule every insight card keeps: unavailableCard on 404 or 501, else failed.
[[nodiscard]] IntentAnswer failureCard(const std::exception_ptr& failure, const QString& name, const QString& glyph,
                                       const QString& section, const QString& buttonLabel);
// A grey card with the title and one primary button "Открыть" that opens the section.
[[nodiscard]] IntentAnswer empty(const QString& title, const QString& section,
                                 const QString& glyph = QStringLiteral("analytics"));

// A number, or a text that parses as one, rounded half away from zero; none for anything else
// and for what leaves the 64-bit range.
[[nodiscard]] std::optional<qint64> intOf(const Json& value);
// A number, or a text that parses as a finite one.
[[nodiscard]] std::optional<double> dblOf(const Json& value);
// A text that is not blank, trimmed.
[[nodiscard]] std::optional<QString> strOf(const Json& value);
// The row's "marketHashName" read by strOf.
[[nodiscard]] std::optional<QString> nameOf(const Json& row);
// The value under the key of an object; null when the key is missing or the value no object.
[[nodiscard]] const Json& at(const Json& object, std::string_view key);
// The object under the key, else none.
[[nodiscard]] const Json* objectAt(const Json& object, std::string_view key);
// The object elements of the list under the first key that holds a list (an empty list gives
// none); when no key holds one, those of the first non-empty list whose first element is an
// object. Lists under the keys of notFrom never stand in: they hold other rows of the same answer.
[[nodiscard]] std::vector<Json> rows(const Json& object, std::initializer_list<std::string_view> keys,
                                     std::initializer_list<std::string_view> notFrom = {});

// n, a blank and the form of the word Russian wants after n.
[[nodiscard]] QString counted(qint64 n, const char* one, const char* few, const char* many);
[[nodiscard]] QString skins(qint64 n);         // "21 скин", "3 скина", "12 скинов"
[[nodiscard]] QString sales(qint64 n);         // "1 продажа", "22 продажи", "111 продаж"
[[nodiscard]] QString accountsWord(qint64 n);  // the word alone: "аккаунт", "аккаунта", "аккаунтов"
[[nodiscard]] QString pieces(qint64 n);        // "12 шт"

// The first element in the main currency, else the first element; none for an empty list.
template <class List, class CurrencyOf>
[[nodiscard]] auto mainOf(const List& list, CurrencyOf currencyOf, const QString& mainCurrency)
    -> std::optional<std::decay_t<decltype(*std::begin(list))>> {
    for (const auto& e : list)
        if (currencyOf(e) == mainCurrency) return e;
    if (std::begin(list) == std::end(list)) return std::nullopt;
    return *std::begin(list);
}

// "Не учтено: N продаж — закупка известна только по сегодняшней цене lis-skins".
[[nodiscard]] DetailLine skippedLine(qint64 n);

// A text line, with or without a detail.
[[nodiscard]] DetailLine line(QString text, std::optional<QString> detail = std::nullopt);
// The card every insight answer starts from: basis figures, no lines, no steps.
// A fixed text of the insight cards.
[[nodiscard]] QString word(const char* text);

}  // namespace insight

}  // namespace quandrel
