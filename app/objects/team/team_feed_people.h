#pragma once
// The feed of «Rivud» (what happened, newest first, by day, 40 at a time; an event opens what it
// is about) and its people (by role and last activity; opened, what each works on and knows).
// Both read the overview again every 30 s while on screen.
#include <QString>
#include <QWidget>
#include <vector>

#include "models/team_overview.h"
#include "objects/team/team_overview_reader.h"

namespace quandrel {

// What a tap on a feed event opens.
enum class TeamEventOpens { nothing, task, proposal };
[[nodiscard]] TeamEventOpens teamEventOpens(const TeamOverview& overview, const TeamEvent& event);
// The first `most` events newest first, those without a time last, equal times in the overview's order.
[[nodiscard]] std::vector<TeamEvent> teamFeedOrder(const std::vector<TeamEvent>& activity, std::size_t most);
// The people by role (owner, developers, members), then by last activity, newest first.
[[nodiscard]] std::vector<TeamPerson> teamPeopleOrder(const std::vector<TeamPerson>& people);
// An event row's key: "event-", kind, number, time in ms, "null" for what is missing.
[[nodiscard]] QString teamEventKey(const TeamEvent& event);

class TeamFeedObject final : public TeamOverviewPanel {
    Q_OBJECT
public:
    static constexpr int kPage = 40;
    explicit TeamFeedObject(QWidget* parent = nullptr);
    [[nodiscard]] int shownCount() const { return _shown; }
    void showMore();
    void open(const TeamEvent& event);

private:
    void render() override;
    int _shown = kPage;
};

class TeamPeopleObject final : public TeamOverviewPanel {
    Q_OBJECT
public:
    explicit TeamPeopleObject(QWidget* parent = nullptr);

private:
    void render() override;
};

}  // namespace quandrel
