// The conversation, team and report panels on the UI thread, over the fake server on loopback:
// a 3,000-message thread (opened with 30 bubbles, «Ещё раньше», also until shown, a silent reload), the board over
// 5 × 300 tasks (opened, a filter switch, also until shown), a 2,000-event feed, a proposal of 500 files with a
// 400-line diff unfolded and «Все круги» with 200 rows, at 1280 and 420 px; each p50 beside its
// aim. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "bench_frame.h"
#include "bench_talk_proposal.h"
#include "bench_talk_rounds.h"
#include "bench_talk_team.h"
#include "bench_talk_thread.h"
#include "objects/accounts/account_fixture.h"
#include "platform/paced_animation.h"

using namespace quandrel;

namespace {

class BenchTalkObjects final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

private Q_SLOTS:
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        _f.answerAccounts({test::accountJson("a1", "Main")});
        _f.loadAccounts();
    }
    void cleanupTestCase() { _f.down(); }

    void thread() { bench::talkThreadCases(_f.server()); }
    void team() { bench::talkTeamCases(_f.server()); }
    void proposal() { bench::talkProposalCases(_f.server()); }
    void rounds() { bench::talkRoundsCases(_f.server()); }
};

}  // namespace

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchTalkObjects>(argc, argv); }
#include "bench_talk_objects.moc"
