#pragma once
// The lenient readers of the team workspace records: every key reads as a default rather than
// failing, whatever JSON value it holds. Each takes the value itself (null for a missing key).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

#include "utils/json.h"

namespace quandrel::teamread {

// The value under a key; null when the key is missing or the value holding it is no object.
[[nodiscard]] const Json& at(const Json& object, std::string_view key);

// A text unchanged; null gives the fallback; any other value its text form (5 gives "5").
[[nodiscard]] QString text(const Json& value, const QString& fallback = {});
// A text unchanged; anything else none.
[[nodiscard]] std::optional<QString> textOrNone(const Json& value);
// A text that is not empty; anything else none.
[[nodiscard]] std::optional<QString> nonEmptyText(const Json& value);
// A number cut toward zero; a text parsed as a decimal whole number; 0 for anything else, and
// for a number or text beyond the 64-bit range.
[[nodiscard]] qint64 whole(const Json& value);
// The same, none where `whole` gives 0 for want of a number.
[[nodiscard]] std::optional<qint64> wholeOrNone(const Json& value);
// True only for the JSON value true.
[[nodiscard]] bool flag(const Json& value);
// An ISO-8601 text in local time; none for anything else.
[[nodiscard]] std::optional<QDateTime> moment(const Json& value);
// Of a list: its numbers cut and its texts that are whole numbers; other elements skipped.
[[nodiscard]] std::vector<qint64> wholes(const Json& value);
// Of a list: texts unchanged (empty ones too), nulls skipped, other values by their text form.
[[nodiscard]] QStringList texts(const Json& value);
// Of a list: its non-empty texts; every other element skipped.
[[nodiscard]] QStringList nonEmptyTexts(const Json& value);
// Of a list: its elements that are objects.
[[nodiscard]] std::vector<const Json*> objects(const Json& value);
// An object, else an empty one.
[[nodiscard]] const Json& object(const Json& value);
// The text of "title" (even an empty one), else that of "key".
[[nodiscard]] QString titleOrKey(const Json& object);

// Each object of a list read by T::fromJson, in order.
template <class T>
[[nodiscard]] std::vector<T> records(const Json& value) {
    std::vector<T> out;
    for (const Json* o : objects(value)) out.push_back(T::fromJson(*o));
    return out;
}

}  // namespace quandrel::teamread
