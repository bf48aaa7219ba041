#pragma once
// The "my results" object: the monthly profit goal and its progress, where the user stands among
// all users, last or this month's report with its rating, its sending on the 1st, and the
// vacation mode. Nothing here touches prices or purchases.
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "models/account_records.h"
#include "models/results_math.h"
#include "utils/json.h"

namespace quandrel {

class DeskObjectView;
class ObjField;
class ObjKeep;


class MyResultsObject final : public QWidget {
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

    [[nodiscard]] bool loaded() const { return _loaded; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool acting() const { return _acting; }
    [[nodiscard]] bool editingGoal() const { return _editingGoal; }
    [[nodiscard]] bool thisMonth() const { return _thisMonth; }
    [[nodiscard]] const std::optional<Json>& report() const { return _report; }
    [[nodiscard]] bool sendsMonthly() const { return _sendsMonthly; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] const std::optional<QString>& goalError() const { return _goalError; }
    [[nodiscard]] const std::optional<QString>& returnReport() const { return _returnReport; }
    [[nodiscard]] ObjField* goalField() const;
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void settled();

private:
    QCoro::Task<> act(std::function<QCoro::Task<>()> change);
    void render();

    std::optional<MonthlyGoal> _goal;
    std::optional<UserStanding> _standing;
    std::optional<Json> _report;
    bool _sendsMonthly = true;
    std::optional<Json> _rating;
    std::optional<std::vector<std::pair<QString, QString>>> _reasons;
    std::optional<VacationMode> _vacation;
    bool _loaded = false;
    bool _loading = true;
    bool _acting = false;
    std::optional<QString> _error;
    std::exception_ptr _failure;
    bool _thisMonth = false;
    std::optional<QString> _returnReport;
    bool _editingGoal = false;
    std::optional<QString> _goalError;
    quint64 _generation = 0;
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
