// Opening the conversation an hour or more after the last visit adds the away card to the
// thread as an answer without a question; sooner, nothing is added.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "platform/preferences.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

const QDateTime kOpenedAt(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

int awayCards(const OracleThread& thread) {
    int n = 0;
    for (const OracleEntryPtr& e : thread.entries()) {
        if (!e->isPending() && e->card() && e->card()->title.startsWith(QStringLiteral("Пока вас не было")) && !e->question())
            ++n;
    }
    return n;
}

}  // namespace

class TstAwayOnOpen final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void awayCardOnOpening_data() {
        QTest::addColumn<qint64>("awaySecs");
        QTest::addColumn<int>("cards");
        QTest::newRow("two hours away") << qint64(2 * 3600) << 1;
        QTest::newRow("59 minutes away") << qint64(59 * 60) << 0;
    }
    void awayCardOnOpening() {
        QFETCH(qint64, awaySecs);
        QFETCH(int, cards);
        test::LiveFixture lf;
        lf.fresh();
        OracleView::setTimeScaleForTests(0.001);
        lf.answerTick();
        lf.server().answerJson("GET", "/oracle/thread", Json{{"turns", Json::array()}});
        lf.server().answerJson("GET", "/oracle/since", Json::object());
        lf.live->now = [] { return kOpenedAt; };
        lf.live->daySold = 0;
        Preferences& prefs = lf.scope->scope->get<Preferences>();
        prefs.setInt(QStringLiteral("oracle.lastVisit.u1"), kOpenedAt.addSecs(-awaySecs).toMSecsSinceEpoch());
        prefs.setStringList(QStringLiteral("oracle.seenIssues.u1"), {});

        OracleThread thread;
        auto view = std::make_unique<OracleView>(lf.live.get(), QList<ShellApp>{}, &thread, QStringLiteral("u1"),
                                                 OracleView::Actions{});
        view->resize(800, 600);
        // The visit is rewritten at once, whatever follows.
        QTRY_COMPARE(prefs.intValue(QStringLiteral("oracle.lastVisit.u1")), std::optional<qint64>(kOpenedAt.toMSecsSinceEpoch()));
        if (cards) {
            QTRY_COMPARE(awayCards(thread), cards);
        } else {
            // The visit decides before its first wait, so the rewritten key means it is done.
            QCOMPARE(awayCards(thread), 0);
            QCOMPARE(lf.server().count("GET", "/oracle/since"), 0);
        }
        view.reset();
        OracleView::setTimeScaleForTests(1.0);
        lf.done();
    }
};

QUANDREL_TEST(TstAwayOnOpen);
#include "tst_away_on_open.moc"
