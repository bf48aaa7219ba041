#pragma once
// The user's own results page: the month's goal with its progress, the standing among all users,
// the monthly report (last or this month) with its sending on the 1st, and the vacation mode.
// Four loads run together; every change goes to the server and is followed by a full reload.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/app_context.h"
#include "platform/reading.h"
#include "services/my_results_read.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class MyResultsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit MyResultsScreen(const AppContext& context, QWidget* parent = nullptr);
    void reload();
    QCoro::Task<> load();
    // Chooses the report's month; the chosen one again does nothing.
    void pickMonth(bool thisMonth);
    QCoro::Task<> editGoal();
    QCoro::Task<> clearGoal();
    QCoro::Task<> setMonthly(bool enabled);
    QCoro::Task<> startVacation();
    QCoro::Task<> endVacation();

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool thisMonth() const { return _thisMonth; }
    [[nodiscard]] bool sendsMonthly() const { return !_read.value() || _read.value()->sendsMonthly; }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }

    // The moment the month key and the vacation's days are read from (tests fix it).
    static void setClockForTests(std::function<QDateTime()> now);

Q_SIGNALS:
    void redrawn();

private:
    // Runs one change under the busy flag, then reloads; a failure is a notice.
    QCoro::Task<bool> act(QCoro::Task<> change);
    void redraw();
    [[nodiscard]] QWidget* goalPanel(const MyResultsRead& shown);
    [[nodiscard]] QWidget* standingPanel(const MyResultsRead& shown);
    [[nodiscard]] QWidget* reportPanel(const MyResultsRead& shown);
    [[nodiscard]] QWidget* vacationPanel(const MyResultsRead& shown);

    AppContext _ctx;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    // The month is the one chosen as a read starts; a read for an earlier choice is dropped.
    Reading<MyResultsRead> _read;
    // A change is under way.
    bool _busy = false;
    bool _thisMonth = false;
};

}  // namespace quandrel
