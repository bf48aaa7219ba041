#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace quandrel {

// The tabs of the team room screen.
enum class TeamTab { proposals, board, feed, people };

// "TeamTab.board".
[[nodiscard]] QString enumText(TeamTab tab);

// What a team room opens on arrival: a tab, and at most one proposal or task on top of it.
struct TeamTarget final {
    TeamTab tab = TeamTab::proposals;
    std::optional<qint64> proposal;
    std::optional<qint64> task;

    [[nodiscard]] static TeamTarget at(TeamTab tab) { return TeamTarget{tab, std::nullopt, std::nullopt}; }
    [[nodiscard]] static TeamTarget ofProposal(qint64 number) {
        return TeamTarget{TeamTab::proposals, number, std::nullopt};
    }
    [[nodiscard]] static TeamTarget ofTask(qint64 number) { return TeamTarget{TeamTab::board, std::nullopt, number}; }

    bool operator==(const TeamTarget&) const = default;
    // "TeamTarget(TeamTab.board, proposal: null, task: 12)".
    [[nodiscard]] QString text() const;
};

// Tab, proposal and task combined in that order, so equal targets hash alike.
[[nodiscard]] size_t qHash(const TeamTarget& target, size_t seed = 0) noexcept;

}  // namespace quandrel
