#pragma once
// One read of the user's own results, shared by the results page and the results panel: the goal,
// the standing, the month's report with its rating, the vacation.
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/account_records.h"
#include "utils/json.h"

namespace quandrel {

class ApiClient;

struct MyResultsRead {
    std::optional<MonthlyGoal> goal;
    std::optional<UserStanding> standing;
    std::optional<Json> report;
    bool sendsMonthly = true;
    std::optional<Json> rating;
    std::optional<std::vector<std::pair<QString, QString>>> reasons;
    std::optional<VacationMode> vacation;
};

// The four asks run side by side; the first failure among them is the read's. Without a month
// the server gives last month's report.
[[nodiscard]] QCoro::Task<MyResultsRead> readMyResults(std::shared_ptr<ApiClient> client, std::optional<QString> month);

}  // namespace quandrel
