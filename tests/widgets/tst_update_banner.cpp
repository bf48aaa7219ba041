/*
 * Runs the update banner against a real controller whose downloads come from a fake site. A test
 * first shapes the site, with a manifest, a platform flag or a file from an earlier run, then
 * calls controller(), builds the banner on it and launches a check. The results arrive through the
 * event loop, so the tests wait on the banner or the controller state before reading texts and
 * buttons. Scope and site are made afresh for each data row.
 */
#include <QtTest>
#include <QLabel>

#include "services/update_support.h"
#include "platform/launcher.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "services/http_transport.h"
#include "services/update/update_controller.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/update_banner.h"

using namespace quandrel;
using test::Reply;
using test::UpdateSite;

// Lets addColumn and QFETCH carry the enum as a test column. The macro has to stand outside any
// namespace and needs the fully qualified name.
Q_DECLARE_METATYPE(quandrel::UpdateBanner::Shows)

namespace {

// A repeatable pattern that does not depend on the run: bytes 0, 1 and 2 are 3, 10 and 17, and
// byte 36 wraps to 255 % 251 = 4. It repeats after 251 bytes, so within the sizes used here, 100
// and 200, no value occurs twice.
QByteArray installerBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + 3) % 251);
    return bytes;
}

}  // namespace

// The update banner as the self-update drives it: the download site is the fake server and the
// controller runs its own checks and installs, so every state the banner reads is one the
// controller really reaches.
class TstUpdateBanner final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<UpdateSite> _site;

    // The setup goes into its holder before the controller is requested. Tests therefore prepare
    // the site first and call this afterwards.
    AppUpdateController& controller() {
        _scope->scope->get<UpdateSetupHolder>().set(_site->setup());
        return _scope->scope->get<AppUpdateController>();
    }
    static IconButton* closeOf(const UpdateBanner& b) { return b.findChild<IconButton*>("update-banner-close"); }
    static KitButton* updateOf(const UpdateBanner& b) { return b.findChild<KitButton*>("update-banner-update"); }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _site = std::make_unique<UpdateSite>();
        SystemBrowser::setOpener([](const QUrl&) { return true; });
        QtHttpTransport::setTimeScaleForTests(1.0);
    }
    // The scope that hands out the controller goes before the site, because the controller's setup
    // came from that site.
    void cleanup() {
        SystemBrowser::setOpener({});
        _scope.reset();
        _site.reset();
    }

    void nothingToSayTakesNoSpace() {
        UpdateBanner banner(controller());
        QVERIFY(banner.isHidden());
        QCOMPARE(banner.shows(), UpdateBanner::Shows::nothing);
    }

    // What each state of the controller shows, and which control comes with it.
    void whatEachStateShows_data() {
        // "drive" picks how the site is prepared and "text" is the expected beginning of the
        // banner's text, which leaves room for the reason after a failed check. "endless" is read
        // for the progress rows alone; elsewhere its false has no meaning.
        QTest::addColumn<QString>("drive");
        QTest::addColumn<UpdateBanner::Shows>("shows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("endless");
        QTest::newRow("a check the user asked for failed")
            << "check-fails" << UpdateBanner::Shows::notice << "Не удалось проверить обновления: " << false;
        QTest::newRow("nothing newer, asked by the user")
            << "latest" << UpdateBanner::Shows::notice << "Установлена последняя версия 1.4.2+56" << false;
        QTest::newRow("a newer version waits")
            << "offer" << UpdateBanner::Shows::available << "Доступна версия 1.4.3+60 (у вас 1.4.2+56)" << false;
        QTest::newRow("download started, nothing arrived")
            << "stalled" << UpdateBanner::Shows::progress
            << "Скачивается версия 1.4.3+60. Приложение перезапустится само." << true;
        QTest::newRow("download half way")
            << "half" << UpdateBanner::Shows::progress
            << "Скачивается версия 1.4.3+60. Приложение перезапустится само." << false;
    }
    void whatEachStateShows() {
        QFETCH(QString, drive);
        QFETCH(UpdateBanner::Shows, shows);
        QFETCH(QString, text);
        QFETCH(bool, endless);
        const QByteArray installer = installerBytes(200);
        if (drive == "check-fails") {
            _site->server->answer("GET", kManifestPath, Reply::empty(404));
        } else if (drive == "latest") {
            // The same version as the installed one, so the check succeeds and finds nothing to
            // offer.
            _site->publish(QStringLiteral("1.4.2+56"), installer);
        } else {
            _site->publish(QStringLiteral("1.4.3+60"), installer, 200);
            // A build that cannot replace itself leaves the new version waiting as an offer; in
            // the two progress rows the same check goes on to download.
            if (drive == "offer") _site->platform->replaces = false;
            if (drive == "stalled") _site->server->answer("GET", kInstallerPath, Reply::hangUp());
            // Declares 200 bytes but sends the first 100, which holds the progress at 100 / 200 =
            // 0.5. It is set after publish() so that it is the last answer given for this path.
            if (drive == "half") _site->server->answer("GET", kInstallerPath, Reply::declaredLength(200, installer.left(100)));
        }
        auto& c = controller();
        UpdateBanner banner(c);
        banner.resize(900, 40);
        banner.show();
        // The two notice rows are outcomes of a check the user asked for; the offer and the
        // downloads are reached by a check with manual false.
        const bool manual = drive == "check-fails" || drive == "latest";
        launch(c.check(manual));
        QTRY_COMPARE(banner.shows(), shows);
        // The banner can show progress before the bytes have arrived, so this waits until the
        // value passes 0.4. An empty value counts as 0 and keeps the wait going.
        if (drive == "half") QTRY_VERIFY(banner.progressShown().value_or(0) > 0.4);
        QVERIFY2(banner.text().startsWith(text), qPrintable(banner.text()));
        QVERIFY(!banner.isHidden());
        // Each button belongs to one state: close to a notice, update to an offer. During progress
        // both must be hidden.
        QCOMPARE(!closeOf(banner)->isHidden(), shows == UpdateBanner::Shows::notice);
        QCOMPARE(!updateOf(banner)->isHidden(), shows == UpdateBanner::Shows::available);
        if (shows == UpdateBanner::Shows::progress) {
            // An empty optional stands for a bar with no known end, as when the server hangs up
            // before sending data.
            QCOMPARE(!banner.progressShown().has_value(), endless);
            if (!endless) QVERIFY(qAbs(*banner.progressShown() - 0.5) < 0.01);
        }
    }

    // The outcome notice of the previous run comes first; closing it shows what lies under it.
    void aNoticeComesBeforeWhatWaits() {
        // Opening a file for writing does not create its directory, so the state directory has to
        // exist first.
        QVERIFY(PlatformUpdate::makeStateDir());
        QFile f(_site->stateFile(QStringLiteral("update-pending.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        UpdateManifest m;
        // The pending file names the version now running, 1.4.2+56, which is why the notice
        // reports a finished update. It must be written and closed before controller() is called.
        m.version = QStringLiteral("1.4.2+56");
        m.build = 56;
        f.write(pendingFileJson(m, QStringLiteral("C:\\q\\update.log")));
        f.close();
        _site->platform->replaces = false;
        _site->publish(QStringLiteral("1.4.3+60"), installerBytes(100));
        auto& c = controller();
        UpdateBanner banner(c);
        QCOMPARE(banner.shows(), UpdateBanner::Shows::notice);
        QCOMPARE(banner.text(), QString("Приложение обновлено до версии 1.4.2+56"));
        launch(c.check(false));
        // Waits on the controller, not the banner: the banner is expected to stay on the notice
        // while the offer already exists underneath.
        QTRY_VERIFY(c.state().available);
        QCOMPARE(banner.shows(), UpdateBanner::Shows::notice);
        QTest::mouseClick(closeOf(banner), Qt::LeftButton);
        // Compared without waiting, so the change to the offer must happen within the click
        // itself.
        QCOMPARE(banner.shows(), UpdateBanner::Shows::available);
        QCOMPARE(banner.text(), QString("Доступна версия 1.4.3+60 (у вас 1.4.2+56)"));
    }

    // "Обновить" is the user's own check: here the build cannot replace itself, so its download
    // opens in the browser and the notice says so.
    void updateIsTheUsersCheck() {
        QList<QUrl> opened;
        SystemBrowser::setOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        _site->platform->replaces = false;
        _site->publish(QStringLiteral("1.4.3+60"), installerBytes(100));
        auto& c = controller();
        UpdateBanner banner(c);
        banner.show();
        launch(c.check(false));
        QTRY_COMPARE(banner.shows(), UpdateBanner::Shows::available);
        // Counted after the first check has led to an offer, so the one extra manifest request
        // below belongs to the click.
        const int fetches = _site->server->count("GET", kManifestPath);
        QTest::mouseClick(updateOf(banner), Qt::LeftButton);
        QTRY_COMPARE(banner.shows(), UpdateBanner::Shows::notice);
        QTRY_COMPARE(_site->server->count("GET", kManifestPath), fetches + 1);
        QCOMPARE(banner.text(), QString("Скачивание версии 1.4.3+60 открыто в браузере"));
        // One address over the whole test: the launched check opened nothing, and the click opened
        // the download once.
        QCOMPARE(opened.size(), 1);
    }
};

QUANDREL_TEST(TstUpdateBanner);
#include "tst_update_banner.moc"
