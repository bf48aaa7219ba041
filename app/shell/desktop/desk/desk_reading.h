#pragma once
// What the desk draws from the live store, turned into values: the live marks under the
// launcher's items, and the one reading text whose change is what rebuilds the desk.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "shell/desktop/desk/live_mark.h"
#include "widgets/kit/charts/trace_run.h"

namespace quandrel {

class LiveFigures;

// Section id to mark, in the launcher's order.
using DeskMarks = QList<std::pair<QString, LiveMark>>;

// The "overview" mark's trace: 0, the run's base when it is not 0, then each point's total.
[[nodiscard]] QList<qreal> dayTraceOf(const TraceRun& run);
// The marks of the live store's figures; the day run is the day strip's last 24 hours.
[[nodiscard]] DeskMarks deskMarks(const LiveFigures& live, const std::optional<TraceRun>& dayRun);

// The figures of the desk's own (restored before the store answers, then the store's).
struct DeskFigures {
    std::optional<qint64> weekProfitMinor;
    QString weekCurrency = QStringLiteral("RUB");
    std::optional<QString> weekProfitText;
    std::optional<int> healthCount;
};

// The reading: the week profit and its sign, the health count, the age of the store's figures,
// and, while the launcher is not dismissed, every mark.
[[nodiscard]] QString deskReading(const DeskFigures& figures, const std::optional<QDateTime>& updatedAt,
                                  const QDateTime& now, const std::optional<DeskMarks>& marks);

}  // namespace quandrel
