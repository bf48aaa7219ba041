// The desk chat's cost on the UI thread with 60 answers, at 1280 and 420 px: the redraw per
// keystroke over 200 keystrokes (the p50, aim at most 2 ms), the widgets made while typing (aim
// none) and a move to another answer, laid out and painted (the p50, aim at most 8 ms), and the
// whole desk painted again for comparison. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

#include "platform/pager.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/live/live_fixture.h"

using namespace quandrel;

namespace {

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Adds up over both widths; main turns it into the exit code.
int gMisses = 0;

// The caller decides whether the aim was met; the aim text is only shown, so the two must be
// changed together.
void report(const QString& figure, double value, const char* unit, const char* aim, bool met) {
    if (!met) ++gMisses;
    qInfo("%-60s %10.3f %s   (aim %s)%s", qPrintable(figure), value, unit, aim, met ? "" : "  MISSED");
}

// Counts widgets gaining a parent anywhere in the program while it lives. It needs the
// QApplication to exist, as the filter is installed on it.
class WidgetsMade final : public QObject {
public:
    WidgetsMade() { qApp->installEventFilter(this); }
    ~WidgetsMade() override { qApp->removeEventFilter(this); }
    int made = 0;

protected:
    // A widget moved to another parent counts too, while one made without a parent does not.
    // Returning false lets every event go on to its receiver.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()) ++made;
        return false;
    }
};

IntentAnswer benchCard(int i) {
    IntentAnswer card;
    card.title = QStringLiteral("Продажи за неделю %1").arg(i);
    card.lines = {QStringLiteral("Продано 12 предметов на 48 300 ₽"), ValueLine{QStringLiteral("Прибыль"), QStringLiteral("+6 120 ₽")},
                  ValueLine{QStringLiteral("Выручка"), QStringLiteral("48 300 ₽")}};
    return card;
}

}  // namespace

class BenchDeskChat final : public QObject {
    Q_OBJECT
    test::LiveFixture _f;

private Q_SLOTS:
    void initTestCase() {
        _f.fresh();
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { _f.done(); }

    void typingAndMoving() {
        for (int width : {1280, 420}) {
            // Declared before the host and the desk, because locals are destroyed in reverse order
            // and the host is given its address. The loop below fills it with 60 questions and 60
            // answers, 120 entries in all.
            OracleThread thread;
            thread.markRestored();
            for (int i = 0; i < 60; ++i) {
                const QString q = QStringLiteral("продажи %1").arg(i);
                thread.append(OracleEntry::asked(q));
                OracleEntryPtr e = OracleEntry::answer(benchCard(i));
                e->setQuestion(q);
                thread.append(e);
            }
            auto host = test::TestConversationHost::make(_f.live.get(), &thread);
            DeskChat desk(DeskChatSetup{});
            desk.resize(width, 900);
            desk.show();
            // Painting is timed below, so the window must be on screen first; a failure here
            // leaves the whole test.
            QVERIFY(QTest::qWaitForWindowExposed(&desk));
            // One full draw with its events handled before any timing, so the first build of the
            // desk falls neither into the keystroke times nor into the widget count.
            host->redraw();
            desk.draw(ChatParts(*host));
            QCoreApplication::processEvents();
            std::vector<double> keys;
            WidgetsMade* counter = new WidgetsMade;
            // Each keystroke is a draw from the same unchanged host. No events are handled between
            // draws, so the time is that of the call itself, without repaints left in the queue.
            for (int k = 0; k < 200; ++k) {
                QElapsedTimer t;
                t.start();
                desk.draw(ChatParts(*host));
                keys.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            // Work the draws put off runs while the counter still listens, so widgets made late
            // are counted too. The counter goes before the moves, which may make widgets freely.
            QCoreApplication::processEvents();
            const int made = counter->made;
            delete counter;
            std::vector<double> moves;
            for (int m = 0; m < 30; ++m) {
                // Steps of 7 round the 60 answers: 0, 7, 14 and so on to 56, then 63 % 60 = 3. As
                // 7 and 60 share no factor, the 30 moves never land on the same answer twice.
                const int to = (m * 7) % 60;
                QElapsedTimer t;
                t.start();
                desk.go(to);
                // repaint() paints at once, where update() would only queue it and leave the
                // painting outside the measured time.
                desk.repaint();
                moves.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            // The move repaints what it changed; beside it, the whole desk painted again.
            ChatStage* stage = desk.findChild<ChatStage*>();
            QVERIFY(stage);
            std::vector<double> whole;
            for (int m = 0; m < 20; ++m) {
                QElapsedTimer t;
                t.start();
                stage->repaint();
                whole.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const QString at = QStringLiteral(" at %1").arg(width);
            report(QStringLiteral("keystroke redraw p50") + at, percentile(keys, 0.5), "ms", "<= 2", percentile(keys, 0.5) <= 2);
            report(QStringLiteral("widgets made while typing") + at, made, "", "0", made == 0);
            report(QStringLiteral("page move p50") + at, percentile(moves, 0.5), "ms", "<= 8", percentile(moves, 0.5) <= 8);
            // Printed directly and not through report, since it has no aim and must not count as a
            // miss.
            qInfo("%-60s %10.3f ms", qPrintable(QStringLiteral("whole desk repaint p50") + at), percentile(whole, 0.5));
            thread.dispose();
        }
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    // The environment is set before the QApplication and the fixture exist, so settings are looked
    // up in the temporary directory, which is removed when main returns.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    // Qt picks its platform plugin while the QApplication is constructed, so this has to come
    // earlier; a platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StateScope scope;
    // Installed before the bench object, whose fixture member is constructed with it.
    StateScope::install(&scope);
    BenchDeskChat bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    // A missed aim does not fail a test slot, so qExec alone would report success; either kind of
    // failure gives 1.
    return failed != 0 || gMisses != 0 ? 1 : 0;
}
#include "bench_desk_chat.moc"
