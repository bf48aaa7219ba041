#pragma once
// One line for operators: whether the server's background services report on schedule
// ("Пульс служб"); a tap opens a sheet with every service's state. Loads once in its life.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/admin_records.h"

class QVBoxLayout;

namespace quandrel {

class HeartbeatLine final : public QWidget {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<HeartbeatReport>()>;
    explicit HeartbeatLine(Load load, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<HeartbeatReport>& report() const { return _report; }
    // The sheet's content for a report (the sheet shows it; tests read it).
    [[nodiscard]] static QWidget* sheetContent(const HeartbeatReport& report);
    [[nodiscard]] static QString statusWord(const QString& status);
    [[nodiscard]] static QString subtitle(const HeartbeatRow& row);
    void open();

Q_SIGNALS:
    void loaded();

protected:
    void changeEvent(QEvent* e) override;

private:
    QCoro::Task<> read();
    void build();
    Load _load;
    std::optional<HeartbeatReport> _report;
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
