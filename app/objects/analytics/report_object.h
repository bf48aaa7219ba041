#pragma once
// The summary object: what the bot earned in the last 7 days, what the stock should earn next
// week, money in the venue's hold and in stock that does not sell, the quiet losses, what the
// bot did, and the skins behind three kinds of loss. The overview is the one answer it needs;
// the three lists are left out, each alone, when they fail.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <chrono>
#include <optional>
#include <vector>

#include "models/decision_records.h"
#include "models/overview.h"
#include "platform/app_context.h"
#include "objects/framework/session_reads.h"
#include "platform/reading.h"

namespace quandrel {

class ObjKeep;
class ShellLive;
struct KeptPart;

struct SummaryReport final {
    Overview overview;
    std::vector<PushedOutSkin> pushedOut;
    std::vector<SkinCompletion> failing;
    std::vector<CrossMarketRow> cross;
};

class ReportObject final : public QWidget {
    Q_OBJECT
public:
    explicit ReportObject(const AppContext& context, ShellLive* live = nullptr, QWidget* parent = nullptr);

    static inline const QString kCacheKey = QStringLiteral("report");
    static constexpr std::chrono::seconds kCacheAge{180};
    static constexpr int kListRows = 6;

    QCoro::Task<> load(bool force = false);

    [[nodiscard]] const std::optional<SummaryReport>& report() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

Q_SIGNALS:
    void loaded();

private:
    void render();
    [[nodiscard]] QList<KeptPart> parts(const SummaryReport& r);

    AppContext _context;
    ShellLive* _live;
    Reading<SummaryReport> _read;
    ObjKeep* _keep = nullptr;
    ReadBody _body;
};

}  // namespace quandrel
