#pragma once
// Where money is lost over a window of days: the losing sales split by the cause the server
// gave each, per currency, per skin and per month, each cause with its share of the loss.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "models/money_insights.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class LossCausesPanel final : public QWidget {
    Q_OBJECT
public:
    // Loads for itself: at start, on new days and on "Повторить".
    LossCausesPanel(AppContext context, int days, QWidget* parent = nullptr);
    // Fed by its parent: asks nothing; setReport gives it a new report.
    LossCausesPanel(AppContext context, int days, LossCauseReport report, QWidget* parent = nullptr);

    // 1..90 as given, anything else 90.
    [[nodiscard]] static int windowFor(int days);
    [[nodiscard]] int window() const { return windowFor(_days); }
    // New days (compared before clamping) reload a panel that loads for itself.
    void setDays(int days);
    void reload();
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] const std::optional<LossCauseReport>& report() const { return _read.value(); }

    // A cause's share of a total loss, as the detail shows it ("25%"); none at a total of 0.
    [[nodiscard]] static std::optional<QString> shareText(qint64 causeLossMinor, qint64 totalLossMinor);

Q_SIGNALS:
    void redrawn();

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    void redraw();
    [[nodiscard]] QWidget* totalPanel(const LossTotal& total) const;
    [[nodiscard]] QWidget* skinRow(const LossSkin& skin);
    [[nodiscard]] QWidget* monthRow(const LossMonth& month) const;

    AppContext _ctx;
    int _days;
    bool _fed = false;
    bool _showAll = false;
    Reading<LossCauseReport> _read{this};
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
