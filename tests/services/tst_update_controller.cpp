#include <QtTest>

#include "async_test.h"
#include "l10n/gateway_texts.h"
#include "l10n/update_texts.h"
#include "network_wait.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "services/http_transport.h"
#include "services/update/update_controller.h"
#include "task_wait.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "update_support.h"

using namespace quandrel;
using test::Reply;
using test::UpdateSite;

namespace {

QByteArray installerSample(int size, char seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 13 + seed) % 253);
    return bytes;
}

void writePendingOutcome(const UpdateSite& site, qint64 toBuild, const QString& toVersion) {
    QVERIFY(PlatformUpdate::makeStateDir());
    QFile f(site.stateFile(QStringLiteral("update-pending.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    UpdateManifest m;
    m.version = toVersion;
    m.build = toBuild;
    f.write(pendingFileJson(m, QStringLiteral("C:\\q\\update.log")));
}

QString updateNoticeRu(const AppUpdateState& state) { return state.notice ? state.notice->ru : QString(); }

}  // namespace

// The self-update's decisions over a run: what the last update's outcome says at start, what a
// check (automatic or the user's) leads to, and how a failed build is kept from installing
// itself again. The download site is the fake server; the hand-over is recorded.
class TstUpdateController : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<UpdateSite> _site;
    QList<QUrl> _opened;
    bool _browserOpens = true;

    AppUpdateController& controller(const UpdateSetup& setup) {
        _scope->scope->get<UpdateSetupHolder>().set(setup);
        return _scope->scope->get<AppUpdateController>();
    }
    AppUpdateController& controller() { return controller(_site->setup()); }
    [[nodiscard]] int installerFetches() const { return _site->server->count("GET", kInstallerPath); }
    [[nodiscard]] int manifestFetches() const { return _site->server->count("GET", kManifestPath); }
    [[nodiscard]] QString installerAddress() const { return _site->server->baseUrl() + kInstallerPath; }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _site = std::make_unique<UpdateSite>();
        _opened.clear();
        _browserOpens = true;
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _browserOpens;
        });
        QtHttpTransport::setTimeScaleForTests(1.0);
    }
    void cleanup() {
        SystemBrowser::setOpener({});
        _scope.reset();
        _site.reset();
    }

    void outcomeAtStart_data() {
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<qint64>("pendingBuild");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<std::optional<qint64>>("failed");
        QTest::newRow("no pending file") << "56" << qint64(-1) << "" << false << std::optional<qint64>();
        QTest::newRow("updated") << "56" << qint64(56) << "Приложение обновлено до версии 1.4.2+56" << false
                                 << std::optional<qint64>();
        QTest::newRow("target above the running build")
            << "56" << qint64(57) << "Обновление до 1.4.2+57 не установилось: журнал обновления: C:\\q\\update.log"
            << true << std::optional<qint64>(57);
        QTest::newRow("build number not whole")
            << "beta" << qint64(57) << "Обновление до 1.4.2+57 не установилось: журнал обновления: C:\\q\\update.log"
            << true << std::optional<qint64>(57);
    }
    void outcomeAtStart() {
        QFETCH(QString, buildNumber);
        QFETCH(qint64, pendingBuild);
        QFETCH(QString, notice);
        QFETCH(bool, isError);
        QFETCH(std::optional<qint64>, failed);
        if (pendingBuild >= 0) writePendingOutcome(*_site, pendingBuild, "1.4.2+" + QString::number(pendingBuild));
        UpdateSetup setup = _site->setup();
        setup.version->buildNumber = buildNumber;
        auto& c = controller(setup);
        QCOMPARE(c.state().currentVersion, std::optional<QString>("1.4.2+" + buildNumber));
        QCOMPARE(updateNoticeRu(c.state()), notice);
        QCOMPARE(c.state().noticeIsError, isError);
        QCOMPARE(c.failedBuild(), failed);
        QVERIFY(!QFile::exists(_site->stateFile(QStringLiteral("update-pending.json"))));
        // Without a whole build number nothing can be compared: checks do nothing.
        _site->publish(QStringLiteral("1.4.2+58"), installerSample(100, 1));
        QVERIFY(test::settle(c.check(true)).ok());
        QCOMPARE(manifestFetches(), buildNumber == "56" ? 1 : 0);
    }

    // The platform cannot tell the version: no notice, no checks, the pending file left alone.
    void versionUnknown() {
        writePendingOutcome(*_site, 57, QStringLiteral("1.4.2+57"));
        UpdateSetup setup = _site->setup();
        setup.version.reset();
        setup.firstCheck = std::chrono::milliseconds(1);
        setup.checkEvery = std::chrono::milliseconds(5);
        auto& c = controller(setup);
        QCOMPARE(c.state(), AppUpdateState{});
        QVERIFY(test::passTimersDueWithin(60));  // the first check and several ticks would have fallen due
        QVERIFY(test::settle(c.check(true)).ok());
        QCOMPARE(_site->server->requests().size(), size_t(0));
        QCOMPARE(c.state(), AppUpdateState{});
        QVERIFY(QFile::exists(_site->stateFile(QStringLiteral("update-pending.json"))));
    }

    void checkOutcomes_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<bool>("keepsOffer");
        QTest::newRow("nothing newer, manual") << "same" << true << "Установлена последняя версия 1.4.2+56" << false
                                               << false;
        QTest::newRow("nothing newer, automatic") << "same" << false << "" << false << false;
        QTest::newRow("site fails, manual") << "500" << true
                                            << "Не удалось проверить обновления: сервер обновлений ответил 500" << true
                                            << true;
        QTest::newRow("site fails, automatic") << "500" << false << "" << false << true;
        QTest::newRow("bad signature, manual")
            << "bad signature" << true
            << "Не удалось проверить обновления: подпись обновления не сходится — обновление не установлено" << true
            << true;
        QTest::newRow("no signature, manual")
            << "no signature" << true
            << "Не удалось проверить обновления: подпись обновления не опубликована — обновление не проверено" << true
            << true;
        QTest::newRow("no signature, automatic") << "no signature" << false << "" << false << true;
        QTest::newRow("site unreachable, manual")
            << "down" << true
            << "Не удалось проверить обновления: " + QString::fromUtf8(gatewayTexts::kNoConnection.ru) << true << true;
    }
    void checkOutcomes() {
        QFETCH(QString, site);
        QFETCH(bool, manual);
        QFETCH(QString, notice);
        QFETCH(bool, isError);
        QFETCH(bool, keepsOffer);
        // An earlier check offered build 57 (its install had failed at the last start).
        writePendingOutcome(*_site, 57, QStringLiteral("1.4.2+57"));
        _site->publish(QStringLiteral("1.4.2+57"), installerSample(100, 2));
        auto& c = controller();
        c.dismissNotice();
        QVERIFY(test::settle(c.check(false)).ok());
        QVERIFY(c.state().available);
        const AppUpdateState before = c.state();

        auto& server = *_site->server;
        if (site == "same") _site->publish(QStringLiteral("1.4.2+56"), installerSample(100, 3));
        if (site == "500") server.answer("GET", kManifestPath, Reply::empty(500));
        if (site == "bad signature") server.answer("GET", kManifestPath + ".sig", Reply::raw("AAAA\n"));
        if (site == "no signature") server.answer("GET", kManifestPath + ".sig", Reply::empty(404));
        if (site == "down") server.setDown(true);
        QVERIFY(test::settle(c.check(manual)).ok());
        QCOMPARE(updateNoticeRu(c.state()), notice);
        // An automatic check changes nothing but the offer; the user's check tells its outcome.
        if (manual) QCOMPARE(c.state().noticeIsError, isError);
        if (keepsOffer) QCOMPARE(c.state().available, before.available);
        else QVERIFY(!c.state().available);
        if (!manual) QCOMPARE(c.state(), keepsOffer ? before : before.copyWith({.clearAvailable = true}));
        QCOMPARE(installerFetches(), 0);
        QVERIFY(_opened.isEmpty());
    }

    // A newer build that never failed installs at once, with the download's progress shown.
    void automaticInstall() {
        const QByteArray installer = installerSample(400'000, 4);
        _site->publish(QStringLiteral("1.4.2+57"), installer);
        auto& c = controller();
        QList<std::optional<double>> progress;
        connect(&c, &Holder::changed, this, [&] { progress << c.state().progress; });
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(installerFetches(), 1);
        QCOMPARE(_site->platform->startCount, 1);
        QCOMPARE(_site->platform->endedWith, std::optional<int>(0));
        QVERIFY(progress.contains(std::optional<double>(0.0)));
        QVERIFY(progress.contains(std::optional<double>(1.0)));
        QCOMPARE(c.state().available->version, QStringLiteral("1.4.2+57"));
        QVERIFY(!c.state().notice);
        QVERIFY(QFile::exists(_site->stateFile(QStringLiteral("update-pending.json"))));
    }

    // A failed install marks its build: it is offered from then on, the user's action opens it in
    // the browser, and a newer build installs itself again.
    void failedBuildIsNotInstalledAgain() {
        const QByteArray installer = installerSample(10'000, 5);
        _site->publish(QStringLiteral("1.4.2+57"), installer);
        _site->server->answer("GET", kInstallerPath, Reply::raw(installerSample(10'000, 6)));
        auto& c = controller();
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(updateNoticeRu(c.state()), QStringLiteral("Не удалось обновиться до 1.4.2+57: файл повреждён при загрузке — "
                                                     "попробую позже. Нажмите «Обновить» ещё раз — версия откроется в "
                                                     "браузере"));
        QVERIFY(c.state().noticeIsError);
        QVERIFY(!c.state().progress);
        QCOMPARE(c.failedBuild(), std::optional<qint64>(57));
        QCOMPARE(c.state().available->build, 57);
        QCOMPARE(_site->platform->startCount, 0);

        c.dismissNotice();
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(installerFetches(), 1);
        QCOMPARE(c.state().available->build, 57);
        QVERIFY(!c.state().notice);

        QVERIFY(test::settle(c.check(true)).ok());
        QCOMPARE(installerFetches(), 1);
        QCOMPARE(_opened, QList<QUrl>{QUrl(installerAddress())});
        QCOMPARE(updateNoticeRu(c.state()), QStringLiteral("Скачивание версии 1.4.2+57 открыто в браузере"));
        QVERIFY(!c.state().noticeIsError);

        _site->publish(QStringLiteral("1.4.2+58"), installer);
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(installerFetches(), 2);
        QCOMPARE(_site->platform->startCount, 1);
    }

    // The outcome read at start marks the build too.
    void failedOutcomeAtStartOffersOnly() {
        writePendingOutcome(*_site, 57, QStringLiteral("1.4.2+57"));
        _site->publish(QStringLiteral("1.4.2+57"), installerSample(100, 7));
        auto& c = controller();
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(c.state().available->build, 57);
        QCOMPARE(installerFetches(), 0);
        QVERIFY(c.state().noticeIsError);  // the start's notice stays until closed
    }

    void browserDoesNotOpen() {
        writePendingOutcome(*_site, 57, QStringLiteral("1.4.2+57"));
        _site->publish(QStringLiteral("1.4.2+57"), installerSample(100, 8));
        _browserOpens = false;
        auto& c = controller();
        QVERIFY(test::settle(c.check(true)).ok());
        QCOMPARE(updateNoticeRu(c.state()), "Скачайте версию 1.4.2+57: " + installerAddress());
        QVERIFY(c.state().noticeIsError);
    }

    // Where the program cannot replace itself, a newer build is offered, and the user's update
    // action opens its download.
    void programThatCannotReplaceItself() {
        _site->publish(QStringLiteral("1.4.2+57"), installerSample(100, 9));
        _site->platform->replaces = false;
        auto& c = controller();
        QVERIFY(test::settle(c.check(false)).ok());
        QCOMPARE(c.state().available->build, 57);
        QVERIFY(!c.state().notice);
        QVERIFY(_opened.isEmpty());
        QVERIFY(test::settle(c.check(true)).ok());
        QCOMPARE(_opened, QList<QUrl>{QUrl(installerAddress())});
        QCOMPARE(updateNoticeRu(c.state()), QStringLiteral("Скачивание версии 1.4.2+57 открыто в браузере"));
        QVERIFY(test::settle(c.install()).ok());
        QCOMPARE(_opened.size(), 2);
        QCOMPARE(installerFetches(), 0);
        QCOMPARE(_site->platform->startCount, 0);
    }

    // While an install runs, no check and no second install starts.
    void installKeepsChecksOut() {
        const QByteArray installer = installerSample(1000, 10);
        _site->publish(QStringLiteral("1.4.2+57"), installer);
        _site->server->answer("GET", kInstallerPath, Reply::raw(installer, 200, "application/octet-stream").after(300));
        auto& c = controller();
        const auto running = test::start(c.check(false));
        QTRY_VERIFY(c.installing());
        QCOMPARE(c.state().progress, std::optional<double>(0.0));
        QVERIFY(test::settle(c.check(true)).ok());
        QVERIFY(test::settle(c.install()).ok());
        QCOMPARE(manifestFetches(), 1);
        QTRY_VERIFY(running->done);
        QCOMPARE(installerFetches(), 1);
        QCOMPARE(_site->platform->startCount, 1);
        QVERIFY(!c.installing());
    }

    void dismissShowsTheOfferAgain() {
        writePendingOutcome(*_site, 57, QStringLiteral("1.4.2+57"));
        _site->publish(QStringLiteral("1.4.2+57"), installerSample(100, 11));
        auto& c = controller();
        QVERIFY(test::settle(c.check(false)).ok());
        QVERIFY(c.state().notice && c.state().available);
        c.dismissNotice();
        QVERIFY(!c.state().notice);
        QVERIFY(c.state().noticeIsError);
        QCOMPARE(c.state().available->version, QStringLiteral("1.4.2+57"));
    }

    // The first check after the short delay, then one on every tick until disposed.
    void timedChecks() {
        _site->publish(QStringLiteral("1.4.2+56"), installerSample(100, 12));
        UpdateSetup setup = _site->setup();
        setup.firstCheck = std::chrono::milliseconds(30);
        setup.checkEvery = std::chrono::milliseconds(150);
        auto& c = controller(setup);
        QCOMPARE(manifestFetches(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(manifestFetches() >= 3, 5000);
        // Automatic checks finding nothing newer say nothing.
        QVERIFY(!c.state().notice);
        c.dispose();
        // A fetch already on its way still arrives; then two more ticks start nothing.
        QVERIFY(test::passRequestsUnderWay());
        const int seen = manifestFetches();
        QVERIFY(test::passTimersDueWithin(2 * 150));
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(manifestFetches(), seen);
    }

    void copyWithClearsWin() {
        UpdateManifest m;
        m.version = QStringLiteral("1.4.2+57");
        AppUpdateState s;
        s = s.copyWith({.available = m, .notice = UpdateText::plain("x"), .noticeIsError = true, .progress = 0.5});
        QVERIFY(s.available && s.notice && s.progress && s.noticeIsError);
        const AppUpdateState cleared = s.copyWith({.available = m,
                                                   .clearAvailable = true,
                                                   .clearNotice = true,
                                                   .clearProgress = true,
                                                   .notice = UpdateText::plain("y"),
                                                   .progress = 1.0});
        QVERIFY(!cleared.available && !cleared.notice && !cleared.progress);
        QVERIFY(cleared.noticeIsError);
        QCOMPARE(s.copyWith({}), s);
    }
};

QUANDREL_TEST(TstUpdateController);
#include "tst_update_controller.moc"
