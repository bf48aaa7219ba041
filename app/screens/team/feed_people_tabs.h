#pragma once
// The team's feed by day, newest first, and its people by role then by last activity. Both read
// the overview the team screen holds and call back into it; neither calls the server.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <vector>

#include "models/team_overview.h"

namespace quandrel {

class PullRefreshScroll;

// The feed's entries newest first; an entry without a time counts as 1970 and goes last.
[[nodiscard]] std::vector<TeamEvent> feedOrder(const std::vector<TeamEvent>& activity);
// The people by role (owner, developer, member), then the most recently active first.
[[nodiscard]] std::vector<TeamPerson> peopleOrder(const std::vector<TeamPerson>& people);
// "event-" + kind + "-" + number + "-" + ms since 1970 ("null" for what is missing).
[[nodiscard]] QString eventKey(const TeamEvent& event);

class FeedTab final : public QWidget {
    Q_OBJECT
public:
    FeedTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
            std::function<void(const TeamEvent&)> openEvent, const QDateTime& now = QDateTime::currentDateTime(),
            QWidget* parent = nullptr);
    [[nodiscard]] PullRefreshScroll* list() const { return _list; }
    // Shows another overview in place: a day's heading or an entry stays while what it shows does.
    void setOverview(const TeamOverview& overview, const QDateTime& now = QDateTime::currentDateTime());

private:
    std::function<void(const TeamEvent&)> _openEvent;
    PullRefreshScroll* _list;
};

class TeamPeopleTab final : public QWidget {
    Q_OBJECT
public:
    TeamPeopleTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
              std::function<void(qint64)> openTask, std::function<void(qint64)> openProposal,
              const QDateTime& now = QDateTime::currentDateTime(), QWidget* parent = nullptr,
              std::function<QCoro::Task<QImage>(QUrl, int)> loadImage = {});
    [[nodiscard]] PullRefreshScroll* list() const { return _list; }
    // Shows another overview in place: a person's card stays while what it shows does.
    void setOverview(const TeamOverview& overview, const QDateTime& now = QDateTime::currentDateTime());

private:
    std::function<void(qint64)> _openTask;
    std::function<void(qint64)> _openProposal;
    std::function<QCoro::Task<QImage>(QUrl, int)> _loadImage;
    PullRefreshScroll* _list;
};

}  // namespace quandrel
