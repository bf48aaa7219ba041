#pragma once
// The "my results" object: the monthly profit goal and its progress, where the user stands among
// all users, last or this month's report with its rating, its sending on the 1st, and the
// vacation mode. Nothing here touches prices or purchases.
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "models/account_records.h"
#include "models/results_math.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "services/my_results_read.h"
#include "utils/json.h"

namespace quandrel {

class ObjField;

class MyResultsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit MyResultsObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    void pickMonth(bool thisMonth);
    void startEditGoal();
    void keepGoal();
    QCoro::Task<> saveGoal();
    QCoro::Task<> clearGoal();
    QCoro::Task<> setMonthly(bool enabled);
    QCoro::Task<> startVacation();
    QCoro::Task<> endVacation();

    [[nodiscard]] bool loaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool acting() const { return _acting; }
    [[nodiscard]] bool editingGoal() const { return _editingGoal; }
    [[nodiscard]] bool thisMonth() const { return _thisMonth; }
    [[nodiscard]] std::optional<Json> report() const { return loaded() ? _read.value()->report : std::nullopt; }
    [[nodiscard]] bool sendsMonthly() const { return !loaded() || _read.value()->sendsMonthly; }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] const std::optional<QString>& goalError() const { return _goalError; }
    [[nodiscard]] const std::optional<QString>& returnReport() const { return _returnReport; }
    [[nodiscard]] ObjField* goalField() const;

Q_SIGNALS:
    void settled();

private:
    QCoro::Task<> act(std::function<QCoro::Task<>()> change);
    void render();

    Reading<MyResultsRead> _read;
    bool _acting = false;
    bool _thisMonth = false;
    std::optional<QString> _returnReport;
    bool _editingGoal = false;
    std::optional<QString> _goalError;
};

}  // namespace quandrel
