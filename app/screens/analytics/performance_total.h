#pragma once
// The weekly total of the performance report: one figure in the currency most skins earn in,
// whether it is exact, and the lines that say what it leaves out. Shared by the performance
// views of the screens and of the objects.
#include <QString>
#include <QStringList>
#include <vector>

#include "models/report_records.h"

namespace quandrel {

struct PerformanceTotal final {
    bool approximate = false;
    QString currency = QStringLiteral("RUB");
    qint64 perWeekMinor = 0;
    QStringList notes;  // Russian whatever the language
};

[[nodiscard]] PerformanceTotal performanceTotal(const PerformanceSummary& summary,
                                                const std::vector<SkinPerformance>& skins);

}  // namespace quandrel
