#pragma once
// The entry panel of «Rivud»: from one read of the overview the proposals waiting for a decision
// first, the tasks by column, the latest events and the number of people; a task is created in
// place. It reads at start, on refresh and after a created task, never by itself.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/team_overview.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "shell/core/team_target.h"

namespace quandrel {

class TeamTaskForm;

class TeamRoomObject final : public FramedPanel {
    Q_OBJECT
public:
    static constexpr int kProposalsShown = 8;
    static constexpr int kEventsShown = 8;
    explicit TeamRoomObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Opens what the target names: a proposal, else a task, else the tab's panel.
    void open(const TeamTarget& target);
    [[nodiscard]] const std::optional<TeamOverview>& overview() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool formShown() const { return _formShown; }
    void showForm(bool shown);
    [[nodiscard]] TeamTaskForm* form() const;

Q_SIGNALS:
    void loaded();

private:
    void render();
    Reading<TeamOverview> _read;
    bool _formShown = false;
};

// The open proposals as the room lists them: those awaiting a decision first, each part in the
// overview's order.
[[nodiscard]] std::vector<Proposal> roomProposalOrder(const std::vector<Proposal>& proposals);
// A room event's note: its age, the actor and the text (the title when the text is empty).
[[nodiscard]] QString roomEventText(const TeamEvent& event, const QDateTime& now);

}  // namespace quandrel
