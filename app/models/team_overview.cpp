/*
 * Reads the whole team answer into one TeamOverview and answers lookups and listings from it.
 * fromJson normalises once, giving a team name and a full set of columns, so the methods work on
 * the stored vectors without further checks. Every method returns copies and leaves the stored
 * order untouched; ordered() sorts a copy by rank, then time, then number.
 */
#include "models/team_overview.h"

#include <algorithm>

#include "models/app_user.h"
#include "models/team_readers.h"

namespace quandrel {
namespace tw = teamread;

namespace {
// The result follows TeamRules::columnKeys, not the answer. A missing column is added empty with
// its standard title, a column with an unknown key is dropped, and of two with the same key the
// first wins.
std::vector<BoardColumn> boardColumns(const Json& board) {
    const auto read = tw::records<BoardColumn>(tw::at(board, "columns"));
    std::vector<BoardColumn> out;
    for (const QString& key : TeamRules::columnKeys()) {
        const auto found = std::find_if(read.begin(), read.end(), [&](const BoardColumn& c) { return c.key == key; });
        out.push_back(found != read.end() ? *found : BoardColumn{key, TeamRules::columnTitle(key), {}});
    }
    return out;
}

// A lower rank is listed earlier. Only the owner gets rank 0; for everyone else a proposal
// awaiting a decision ranks with the other open ones.
int proposalRank(const Proposal& p, bool owner) {
    if (!p.isOpen()) return 2;
    return owner && p.awaitingDecision() ? 0 : 1;
}

std::optional<QDateTime> proposalMoment(const Proposal& p) { return p.updatedAt ? p.updatedAt : p.createdAt; }

// A merge sort that keeps every access in bounds whatever the comparison answers: the listing
// order compares by time where both have one and by number otherwise, which is not transitive
// over mixed lists, and the standard sorts assume it is.
template <class T, class Before>
void orderedMerge(std::vector<T>& items, Before before) {
    std::vector<T> buffer(items.size());
    // Sorted runs double in length with each pass. Five items are merged as runs of 1, then 2,
    // then 4, and std::min cuts the last run short. The right item is taken only when it is
    // strictly before the left, so equal items keep their order.
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, items.size());
            const size_t hi = std::min(lo + 2 * width, items.size());
            size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) buffer[out++] = before(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid) buffer[out++] = items[a++];
            while (b < hi) buffer[out++] = items[b++];
        }
        // Each pass writes into the buffer, so the swap hands its result to the next pass and,
        // after the last one, to the caller.
        items.swap(buffer);
    }
}
}  // namespace

std::vector<TeamTask> TeamOverview::tasks() const {
    std::vector<TeamTask> out;
    for (const auto& c : columns) out.insert(out.end(), c.tasks.begin(), c.tasks.end());
    return out;
}

// Numbers are not checked for uniqueness; the first match in board order is returned.
std::optional<TeamTask> TeamOverview::task(qint64 number) const {
    for (const auto& c : columns)
        for (const auto& t : c.tasks)
            if (t.number == number) return t;
    return std::nullopt;
}

std::optional<Proposal> TeamOverview::proposal(qint64 number) const {
    for (const auto& p : proposals)
        if (p.number == number) return p;
    return std::nullopt;
}

std::vector<Proposal> TeamOverview::ordered() const {
    const bool owner = me.role == TeamRole::owner;
    std::vector<Proposal> out = proposals;
    orderedMerge(out, [owner](const Proposal& x, const Proposal& y) {
        const int rx = proposalRank(x, owner), ry = proposalRank(y, owner);
        if (rx != ry) return rx < ry;
        const auto tx = proposalMoment(x), ty = proposalMoment(y);
        // Times are compared only when both exist. If either is missing, the higher number goes
        // first.
        if (tx && ty) return *tx > *ty;
        return x.number > y.number;
    });
    return out;
}

TeamOverview TeamOverview::fromJson(const Json& o) {
    TeamOverview v;
    const QString name = tw::text(tw::at(o, "teamName")).trimmed();
    // The name is trimmed first, so one made of spaces also gets the default.
    v.teamName = name.isEmpty() ? AppUser::kDefaultTeamName : name;
    v.url = tw::text(tw::at(o, "url"));
    v.me = TeamMe::fromJson(tw::object(tw::at(o, "me")));
    v.counts = TeamCounts::fromJson(tw::object(tw::at(o, "counts")));
    v.proposals = tw::records<Proposal>(tw::at(o, "proposals"));
    v.columns = boardColumns(tw::object(tw::at(o, "board")));
    v.activity = tw::records<TeamEvent>(tw::at(o, "activity"));
    v.people = tw::records<TeamPerson>(tw::at(o, "people"));
    return v;
}

}  // namespace quandrel
