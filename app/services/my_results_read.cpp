/*
 * Starts four requests for the user's results, waits for them one after another and folds the
 * answers into one MyResultsRead. Failures are held back until the last wait is over, then one is
 * rethrown, so a caller gets either a full read or an exception.
 */
#include "services/my_results_read.h"

#include "services/api_client.h"

namespace quandrel {

// All four asked at once; each is awaited to its end, so none is left running unowned.
QCoro::Task<MyResultsRead> readMyResults(std::shared_ptr<ApiClient> client, std::optional<QString> month) {
    // A QCoro task starts running when it is called, so the requests overlap; awaiting each call
    // in place would send them in turn.
    QCoro::Task<std::optional<MonthlyGoal>> goalAsk = client->goal();
    QCoro::Task<UserStanding> standingAsk = client->standing();
    QCoro::Task<Json> reportAsk = client->monthlyReport(month);
    QCoro::Task<VacationMode> vacationAsk = client->vacation();
    std::exception_ptr failure;
    MyResultsRead read;
    std::optional<Json> answer;
    try {
        read.goal = co_await std::move(goalAsk);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        read.standing = co_await std::move(standingAsk);
    } catch (...) {
        // Await order decides, not time: if vacation fails before standing does, standing's error
        // is still the one thrown.
        if (!failure) failure = std::current_exception();
    }
    try {
        answer = co_await std::move(reportAsk);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    try {
        read.vacation = co_await std::move(vacationAsk);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    // Holds a value here, since a failed report was rethrown above.
    const Json& a = *answer;
    const Json* report = a.is_object() ? jr::field(a, "report") : nullptr;
    if (report && report->is_object()) read.report = *report;
    const Json* sends = a.is_object() ? jr::field(a, "sendsMonthly") : nullptr;
    read.sendsMonthly = sends && sends->is_boolean() ? sends->get<bool>() : true;
    const Json* rating = a.is_object() ? jr::field(a, "rating") : nullptr;
    if (rating && rating->is_object()) read.rating = *rating;
    // A ratingChoices of the wrong shape gives an empty list; none found leaves reasons unset.
    if (const Json* choices = a.is_object() ? jr::field(a, "ratingChoices") : nullptr) {
        std::vector<std::pair<QString, QString>> reasons;
        if (choices->is_object())
            if (const Json* given = jr::field(*choices, "reasons"); given && given->is_object())
                for (const auto& [key, value] : given->items())
                    reasons.emplace_back(QString::fromStdString(key), textForm(value));
        read.reasons = std::move(reasons);
    }
    co_return read;
}

}  // namespace quandrel
