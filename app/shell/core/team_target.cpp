/*
 * Gives team targets their text form and their hash. TeamTarget::text() puts together the tab's
 * text and both numbers, with "null" for an absent one.
 */
#include "shell/core/team_target.h"

#include <QHashFunctions>

namespace quandrel {
namespace {

QString numberOrNull(const std::optional<qint64>& n) {
    return n ? QString::number(*n) : QStringLiteral("null");
}

}  // namespace

QString enumText(TeamTab tab) {
    switch (tab) {
    case TeamTab::proposals: return QStringLiteral("TeamTab.proposals");
    case TeamTab::board: return QStringLiteral("TeamTab.board");
    case TeamTab::feed: return QStringLiteral("TeamTab.feed");
    case TeamTab::people: return QStringLiteral("TeamTab.people");
    }
    // Reached only by a value outside the four enumerators, which then reads as proposals.
    return QStringLiteral("TeamTab.proposals");
}

QString TeamTarget::text() const {
    return QStringLiteral("TeamTarget(") + enumText(tab) + QStringLiteral(", proposal: ") + numberOrNull(proposal) +
           QStringLiteral(", task: ") + numberOrNull(task) + QStringLiteral(")");
}

// Must cover nothing that operator== ignores, or equal targets could hash apart; a new field
// belongs in both.
size_t qHash(const TeamTarget& t, size_t seed) noexcept {
    // The presence flags keep an absent number apart from a 0.
    return qHashMulti(seed, int(t.tab), t.proposal.has_value(), t.proposal.value_or(0), t.task.has_value(),
                      t.task.value_or(0));
}

}  // namespace quandrel
