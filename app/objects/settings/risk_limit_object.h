#pragma once
// The advisory cap on the share of the portfolio held in volatile skins (a strong 30-day price
// swing): the share now beside the cap, and the cap set in whole percent or removed. The cap
// blocks nothing; the bot only warns.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/portfolio_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;

// The cap typed into the field: a whole number 1..100 between blanks, else none.
[[nodiscard]] std::optional<qint64> typedRiskCap(const QString& typed);

// What the object reads: the cap the server keeps (none: no cap) and the portfolio's share.
struct RiskLimitRead final {
    std::optional<qint64> cap;
    std::optional<PortfolioRisk> risk;
};

class RiskLimitObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit RiskLimitObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> save();
    // The switch: only whether a cap is to be set.
    void setCapOn(bool on);

    [[nodiscard]] bool capOn() const { return _capOn; }
    [[nodiscard]] bool isLoaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<PortfolioRisk>& risk() const;
    [[nodiscard]] const std::optional<QString>& fieldError() const { return _fieldError; }
    [[nodiscard]] ObjField* percentField() const { return _percent; }

Q_SIGNALS:
    void loaded();
    void saved();

private:
    QCoro::Task<> reloadRisk();
    void render();

    bool _capOn = false;
    Reading<RiskLimitRead> _read;  // no cache: read anew on every opening and refresh
    bool _saving = false;
    std::optional<QString> _fieldError;
    ObjField* _percent = nullptr;
};

}  // namespace quandrel
