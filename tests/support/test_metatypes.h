#pragma once
// Optional values as data-table columns, declared once: the suites of one program compile in
// shared batches, where a second declaration of the same type does not compile.
#include <QMetaType>
#include <QString>
#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<quint32>)
