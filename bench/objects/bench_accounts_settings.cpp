// The accounts and settings objects on the UI thread, over the fake server on loopback: the
// settings object opened (p50, aim ≤ 30 ms) and a fold opened (≤ 10 ms) at 1280 and 420 px, and
// the setup object hidden for 10 ticks sending no request. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "bench_frame.h"
#include "bench_settings_cases.h"
#include "objects/accounts/account_fixture.h"
#include "platform/paced_animation.h"

using namespace quandrel;

class BenchAccountsSettings final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

private Q_SLOTS:
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        _f.answerAccounts({test::accountJson("a1", "Main")});
        _f.loadAccounts();
        bench::serveSettingsCases(_f.server());
    }
    void cleanupTestCase() { _f.down(); }

    void settings() { bench::settingsOpenedAndFold(); }
    void setupHidden() { bench::setupHiddenTicks(_f.server()); }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAccountsSettings bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    return failed != 0 || bench::misses() != 0 ? 1 : 0;
}
#include "bench_accounts_settings.moc"
