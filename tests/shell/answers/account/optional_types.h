#pragma once
// The optional values the order tests put in their tables, declared once for the folder's batch.
#include <QMetaType>
#include <QString>
#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)
