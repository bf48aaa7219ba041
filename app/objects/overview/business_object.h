#pragma once
// The business object: the report of the user's trading for 7, 30 or 90 days: profit, money that
// reached the market, sales and margin against the period before, where the money is now, how
// fast stock turns, returns by purchase price and by venue, weekly purchase cohorts, the skins
// that earned and lost most, whether forecasts came true and how exact the rouble costs are.
// The folds whose id starts with the focus above the object open at first.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <chrono>
#include <exception>
#include <optional>

#include "models/business_report.h"
#include "platform/app_context.h"
#include "objects/framework/session_reads.h"
#include "platform/reading.h"

namespace quandrel {

class ObjKeep;
struct KeptPart;

class BusinessObject final : public QWidget {
    Q_OBJECT
public:
    explicit BusinessObject(const AppContext& context, int days = 30, QWidget* parent = nullptr);

    static constexpr std::chrono::seconds kCacheAge{300};
    [[nodiscard]] static QString cacheKey(int days);
    static constexpr int kPeriods[] = {7, 30, 90};

    QCoro::Task<> load(bool force = false);
    // A chip's tap: another period shows its kept report (or the skeleton) and loads.
    void choose(int days);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] const std::optional<BusinessReport>& report() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

Q_SIGNALS:
    void loaded();

private:
    void render();
    [[nodiscard]] QWidget* chips();
    [[nodiscard]] QList<KeptPart> parts(const BusinessReport& r);

    AppContext _context;
    int _days;
    Reading<BusinessReport> _read;
    ObjKeep* _keep = nullptr;
    ReadBody _body;
};

}  // namespace quandrel
