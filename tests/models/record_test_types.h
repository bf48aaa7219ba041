#pragma once
// Column types of the record tables, declared once for every test file of this folder.
#include <QMetaType>
#include <QString>
#include <optional>

Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace quandrel::test {
using OptInt = std::optional<qint64>;
using OptReal = std::optional<double>;
using OptText = std::optional<QString>;
}  // namespace quandrel::test
