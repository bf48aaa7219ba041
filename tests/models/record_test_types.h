#pragma once
// Column types of the record tables, declared once for every test file of this folder.
#include <QMetaType>
#include <QString>
#include <optional>

#include "test_metatypes.h"

namespace quandrel::test {
using OptInt = std::optional<qint64>;
using OptReal = std::optional<double>;
using OptText = std::optional<QString>;
}  // namespace quandrel::test
