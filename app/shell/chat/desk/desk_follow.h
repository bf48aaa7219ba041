#pragma once
// Which answer the desk shows: it follows new answers unless the user chose one, keeps the same
// answer in view when others are inserted or removed before it, and lands on an answer put back.
// Plain values, so the rules are tested without widgets.
#include <QList>
#include <memory>
#include <optional>

#include "shell/conversation/oracle_thread.h"

namespace quandrel {

// What the side panes tell the follower.
struct DeskFollowPanes final {
    bool wide = false;      // the window allows panes
    int held = 0;           // answers standing in panes
    bool beside = false;    // the panes open new answers beside
    std::optional<int> focused;  // the focused pane's answer's index among the answers
};

struct DeskFollowStep final {
    enum class Move { none, follow, land };
    enum class Panes { none, land, openBeside };
    Move move = Move::none;
    int target = 0;        // the page to move to
    Panes panes = Panes::none;
    OracleEntryPtr arrived;  // the new answer the panes take
    OracleEntryPtr inView;   // the answer that was in view before it came
};

class DeskFollow final {
public:
    std::optional<int> chosen;  // none: follow the newest
    int seenCount = 0;
    std::weak_ptr<OracleEntry> seenLast;
    std::weak_ptr<OracleEntry> landOn;

    // Looks at the answers once per build: what arrived and where the pages should go.
    [[nodiscard]] DeskFollowStep look(const QList<OracleEntryPtr>& answers, const DeskFollowPanes& panes);
    // The index of the answer in view, after `look` and what the panes did.
    [[nodiscard]] int index(const QList<OracleEntryPtr>& answers, const DeskFollowPanes& panes) const;
    // The user moved to an index (clamped); the newest means follow.
    void went(int index, int count);
    // The answer at `at` went; `cur` was in view, `count` answers were there before.
    void closed(int at, int cur, int count);
};

}  // namespace quandrel
