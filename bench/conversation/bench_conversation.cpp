// The conversation's cost on the UI thread: each typed request of the router bench's table through
// the request pipeline to the layer that takes it (the p50 per request, aim at most 3 ms), and the
// redraw of the conversation view after an answer settles with 30 and with 300 entries in the
// thread (the p50, aims at most 8 ms at 300 and at most twice the 30-entry figure). Exits 1 when
// a figure misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

#include "../router/router_table.h"
#include "l10n/app_localizations.h"
#include "platform/state_scope.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/router_warm_up.h"
#include "shell/words/skin_catalog.h"

using namespace quandrel;

namespace {

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

int gMisses = 0;

void report(const char* figure, double value, const char* unit, const char* aim, bool met) {
    if (!met) ++gMisses;
    qInfo("%-60s %10.3f %s   (aim %s)%s", figure, value, unit, aim, met ? "" : "  MISSED");
}

IntentAnswer settledCard(int i) {
    IntentAnswer card;
    card.title = QStringLiteral("Продажи за неделю %1").arg(i);
    card.lines = {QStringLiteral("Продано 12 предметов на 48 300 ₽"), QStringLiteral("Прибыль по факту: 6 120 ₽")};
    return card;
}

}  // namespace

class BenchConversation final : public QObject {
    Q_OBJECT
    test::LiveFixture _f;
    // Threads and hosts stay until the end: a deferred card part still on its way holds them, as
    // the desktop's one thread is held for the whole run.
    std::vector<std::unique_ptr<OracleThread>> _threads;
    std::vector<std::shared_ptr<test::TestConversationHost>> _hosts;

private Q_SLOTS:
    void initTestCase() { _f.fresh(); }
    void cleanupTestCase() { _f.done(); }

    void askToTakingLayer() {
        _f.live->catalog = std::make_shared<SkinCatalog>(bench::shippedSkinKeys());
        MarketAccount alpha = test::liveAccount("a1", true);
        alpha.label = QStringLiteral("alpha");
        _f.live->setAccounts({alpha}, 0);
        const QList<ShellApp> sections = shellApps(l10n(), true, std::nullopt);
        ShellLive* live = _f.live.get();
        warmUpRouter(live, sections);
        const QStringList asks = bench::routerRequests();

        std::vector<double> each;
        for (const QString& r : asks) {
            std::vector<double> runs;
            for (int i = 0; i < 9; ++i) {
                // A fresh thread each time, so every request meets the same conversation.
                _threads.push_back(std::make_unique<OracleThread>());
                auto host = test::TestConversationHost::make(live, _threads.back().get(), sections);
                _hosts.push_back(host);
                host->timeScale = 0.001;
                QElapsedTimer t;
                t.start();
                host->pipeline().ask(r);
                runs.push_back(double(t.nsecsElapsed()) / 1e6);
                // Let the paced cards and the server's replies settle before the next run.
                QTest::qWait(5);
            }
            each.push_back(percentile(runs, 0.5));
        }
        QTest::qWait(200);
        const double p50 = percentile(each, 0.5);
        report("ask to its taking layer, per request (p50 over the table)", p50, "ms", "<= 3 ms", p50 <= 3.0);
    }

    void redrawAfterAnAnswer() {
        const QList<ShellApp> sections = shellApps(l10n(), true, std::nullopt);
        const auto redrawAt = [&](int entries) {
            OracleThread thread;
            for (int i = 0; i + 1 < entries; i += 2) {
                thread.append(OracleEntry::asked(QStringLiteral("продажи за неделю %1").arg(i)));
                thread.append(OracleEntry::answer(settledCard(i)));
            }
            OracleView view(_f.live.get(), sections, &thread, QStringLiteral("u1"), {});
            view.resize(1280, 900);
            view.show();
            QTest::qWait(50);
            std::vector<double> runs;
            for (int i = 0; i < 21; ++i) {
                OracleEntryPtr entry = OracleEntry::pending();
                thread.append(entry);
                view.redrawLook();
                QCoreApplication::processEvents();
                // The measured step: the answer settles into its entry and the view draws it.
                QElapsedTimer t;
                t.start();
                entry->setAnswer(settledCard(1000 + i));
                entry->setPending(false);
                view.redrawLook();
                QCoreApplication::sendPostedEvents();
                view.repaint();
                runs.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            return percentile(runs, 0.5);
        };
        const double at30 = redrawAt(30);
        const double at300 = redrawAt(300);
        report("redraw after an answer settles, 30 entries (p50)", at30, "ms", "(the base)", true);
        report("redraw after an answer settles, 300 entries (p50)", at300, "ms", "<= 8 ms", at300 <= 8.0);
        report("300 entries against 30 (p50s)", at30 > 0 ? at300 / at30 : 0, "x", "<= 2x", at300 <= 2 * at30);
    }
};

int main(int argc, char** argv) {
    // A store of its own: a fresh HOME and the program's scope, as the app's main makes one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StateScope scope;
    StateScope::install(&scope);
    BenchConversation bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    return failed != 0 || gMisses != 0 ? 1 : 0;
}
#include "bench_conversation.moc"
