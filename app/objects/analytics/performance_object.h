#pragma once
// The performance object: how the stock performs over 7, 30 or 90 days: the weekly profit, the
// skins that earn (with the server's verdict and a buy hint) and what to restock, and folded away
// the skins that do not sell, pricing power, price and demand, next week, frozen capital, the
// bot's own decisions and the hours buyers buy at. The performance answer is required; the four
// others are left out, each alone, when they fail.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <chrono>
#include <exception>
#include <optional>
#include <vector>

#include "models/decision_records.h"
#include "models/report_records.h"
#include "platform/app_context.h"
#include "objects/framework/session_reads.h"
#include "platform/reading.h"

namespace quandrel {

class ObjKeep;
class ShellLive;
struct KeptPart;

struct PerformanceBundle final {
    PerformanceReport performance;
    std::optional<RestockReport> restock;
    std::optional<ElasticityReport> elasticity;
    std::optional<CapitalPlan> capital;
    std::optional<DecisionReport> decisions;
};

// One line of the hour histogram: only the first 24 entries of the answer are hours.
struct PerfHourLine final {
    QString hour;  // "07:00"
    qint64 count = 0;
    double share = 0;    // of the largest count: the bar's part of the free width
    double opacity = 0;  // 0.25 + 0.6 × share
};
[[nodiscard]] std::vector<PerfHourLine> perfHourLines(const std::vector<qint64>& salesByHour);

class PerformanceObject final : public QWidget {
    Q_OBJECT
public:
    explicit PerformanceObject(const AppContext& context, ShellLive* live = nullptr, int days = 30,
                               QWidget* parent = nullptr);

    static constexpr std::chrono::seconds kCacheAge{300};
    [[nodiscard]] static QString cacheKey(int days);
    static constexpr int kWindows[] = {7, 30, 90};
    static constexpr int kEarnerRows = 15;

    QCoro::Task<> load(bool force = false);
    // A chip's tap: another window shows its kept report (or none) and loads.
    void choose(int days);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] const std::optional<PerformanceBundle>& report() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

Q_SIGNALS:
    void loaded();

private:
    void render();
    [[nodiscard]] QWidget* chips();
    [[nodiscard]] QWidget* head();
    [[nodiscard]] QList<KeptPart> parts(const PerformanceBundle& r);

    AppContext _context;
    ShellLive* _live;
    int _days;
    Reading<PerformanceBundle> _read;
    ObjKeep* _keep = nullptr;
    ReadBody _body;
};

}  // namespace quandrel
