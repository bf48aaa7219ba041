/*
 * Decides which answer the desk shows as its list changes from build to build. `look` compares the
 * list with the count and last answer kept from the previous call, returns a step for the pages or
 * panes and updates `chosen`; `index` reads the outcome, so it comes after `look`. Between builds,
 * `went` and `closed` adjust `chosen`, and an unset `chosen` stands for the newest answer.
 */
#include "shell/chat/desk/desk_follow.h"

#include <algorithm>

namespace quandrel {
namespace {

int indexIn(const QList<OracleEntryPtr>& answers, const OracleEntryPtr& entry) {
    if (!entry) return -1;
    for (int i = 0; i < answers.size(); ++i)
        if (answers[i] == entry) return i;
    return -1;
}

}  // namespace

DeskFollowStep DeskFollow::look(const QList<OracleEntryPtr>& answers, const DeskFollowPanes& panes) {
    DeskFollowStep step;
    const int n = static_cast<int>(answers.size());
    if (n == 0) return step;
    const OracleEntryPtr last = answers.last();
    const OracleEntryPtr prev = seenLast.lock();
    // An unchanged list returns before `landOn` is touched, so a pending landing waits for the
    // build that changes the list.
    if (n == seenCount && last == prev) return step;
    const int prevAt = indexIn(answers, prev);
    // When the last answer is taken away, the one before it becomes last; without this check it
    // would pass for an arrival.
    const bool removal = prevAt < 0 && n < seenCount;
    const bool arrived = last != prev && !removal;
    OracleEntryPtr inView;
    if (chosen && *chosen >= 0 && *chosen < n) inView = answers[*chosen];
    else if (prevAt >= 0) inView = prev;
    const int before = seenCount;
    seenCount = n;
    seenLast = last;
    const OracleEntryPtr land = landOn.lock();
    landOn.reset();
    const int landAt = indexIn(answers, land);
    // Growth with the same last answer means an insertion before it, so `chosen` shifts: index 1
    // of 3 becomes 2 of 4.
    const bool grew = n > before;
    if (!arrived && grew && last == prev && landAt < 0 && chosen)
        chosen = std::clamp(*chosen + (n - before), 0, n - 1);
    if (!grew || landAt < 0) {
        if (arrived && panes.wide && panes.held >= 2) {
            step.panes = DeskFollowStep::Panes::land;
            step.arrived = last;
        } else if (arrived && panes.wide && panes.beside && n > 1 && inView) {
            step.panes = DeskFollowStep::Panes::openBeside;
            step.arrived = last;
            step.inView = inView;
        } else if (arrived) {
            chosen.reset();
            step.move = DeskFollowStep::Move::follow;
            step.target = n - 1;
        }
    } else {
        chosen = landAt == n - 1 ? std::nullopt : std::optional<int>(landAt);
        step.move = DeskFollowStep::Move::land;
        step.target = landAt;
    }
    return step;
}

int DeskFollow::index(const QList<OracleEntryPtr>& answers, const DeskFollowPanes& panes) const {
    const int n = static_cast<int>(answers.size());
    if (n == 0) return 0;
    if (panes.wide && panes.held >= 2 && panes.focused && *panes.focused >= 0 && *panes.focused < n) return *panes.focused;
    return std::clamp(chosen.value_or(n - 1), 0, n - 1);
}

void DeskFollow::went(int index, int count) {
    if (count <= 0) return;
    index = std::clamp(index, 0, count - 1);
    chosen = index == count - 1 ? std::nullopt : std::optional<int>(index);
}

void DeskFollow::closed(int at, int cur, int count) {
    if (cur < at || !chosen) return;
    // Closing 1 of 5 with 3 in view gives 2; closing 4 while it is in view gives 3, the new last.
    chosen = std::clamp(at < cur ? cur - 1 : cur, 0, std::max(count - 2, 0));
}

}  // namespace quandrel
