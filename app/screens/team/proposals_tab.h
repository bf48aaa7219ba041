#pragma once
// The proposals tab: cards grouped into those waiting for the owner's decision, the other open
// ones and the recently closed ones.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "models/team_overview.h"

namespace quandrel {

class PullRefreshScroll;

struct ProposalSections {
    std::vector<Proposal> waiting;
    std::vector<Proposal> open;
    std::vector<Proposal> closed;
};
[[nodiscard]] ProposalSections proposalSections(const TeamOverview& overview);
// "комментарий", "комментария", "комментариев" for n.
[[nodiscard]] QString commentWord(qint64 n);
// The card's grey meta line: author · age · comments, empty parts dropped.
[[nodiscard]] QString proposalMeta(const Proposal& proposal, const QDateTime& now);

class ProposalCard final : public QWidget {
    Q_OBJECT
public:
    ProposalCard(const Proposal& proposal, bool highlighted, std::function<void()> tap,
                 const QDateTime& now = QDateTime::currentDateTime(), QWidget* parent = nullptr);
};

class ProposalsTab final : public QWidget {
    Q_OBJECT
public:
    ProposalsTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
                 std::function<void(const Proposal&)> open, const QDateTime& now = QDateTime::currentDateTime(),
                 QWidget* parent = nullptr);
    [[nodiscard]] PullRefreshScroll* list() const { return _list; }
    // Shows another overview in place: a heading or card stays while what it shows does.
    void setOverview(const TeamOverview& overview, const QDateTime& now = QDateTime::currentDateTime());

private:
    std::shared_ptr<std::function<void(const Proposal&)>> _open;
    PullRefreshScroll* _list;
};

}  // namespace quandrel
