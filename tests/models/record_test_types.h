#pragma once
// Column types of the record tables, declared once for every test file of this folder.
#include <QMetaType>
#include <optional>

Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace quandrel::test {
using OptInt = std::optional<qint64>;
using OptReal = std::optional<double>;
}  // namespace quandrel::test
