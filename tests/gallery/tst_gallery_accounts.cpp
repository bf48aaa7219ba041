// Builds the classic accounts screens over the demo's answers (served by the fake server) in the
// light and dark looks, at 1280 (the list with the detail beside it) and 420 px, and saves each as a
// PNG under the build folder (gallery/accounts-*), for people to look at: the dashboard and the foot
// of its list, one account's detail with its header open, the health issues and the self-check's result.
#include <QtTest>
#include <QApplication>
#include <QScrollBar>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/dashboard_screen.h"
#include "screens/accounts/dashboard_summary.h"
#include "screens/accounts/health_issues_screen.h"
#include "state/accounts_controller.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "test_registry.h"

using namespace quandrel;

namespace accountsGalleryTest {

QWidget* visibleNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace accountsGalleryTest

using namespace accountsGalleryTest;

class GalleryAccountsTest final : public QObject {
    Q_OBJECT

    struct Stage {
        test::ObjectGalleryScope gallery;
        Navigator navigator;
        Stage(const QString& look, const QString& language, int width)
            : gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC)) {
            AppLocalizations::setCurrentLanguage(language);
            gallery.serveEveryDemoGet();
            navigator.resize(width, 1000);
            AppTheme::current().applyTo(&navigator);
            OverlayHost::set(&navigator);
            navigator.push(new QWidget, QStringLiteral("Home"));
        }
        ~Stage() {
            OverlayHost::set(nullptr);
            AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        }
        [[nodiscard]] AppContext context() { return gallery.scope.context(&navigator); }
        bool save(const QString& name, const QString& look, const QString& language, int width) {
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            const QImage shot = navigator.grab().toImage();
            return test::hasContent(shot) &&
                   test::savePng(shot, test::galleryDir() + QStringLiteral("/accounts-%1-%2-%3-%4.png").arg(name, look, language).arg(width));
        }
    };

    static void rows() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* look : {"light", "dark"})
            for (const char* language : {"ru", "en"})
                for (int width : {1280, 420})
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(look, language).arg(width)))
                        << QString(look) << QString(language) << width;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void dashboard_data() { rows(); }
    void dashboard() {
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        Stage stage(look, language, width);
        auto* screen = new DashboardScreen(stage.context());
        stage.navigator.push(screen, QStringLiteral("DashboardScreen"));
        stage.navigator.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().size(), 5, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(screen->pillTexts().size(), 6, 10000);
        // The cases account's Steam session and the new account's key first.
        QCOMPARE(screen->rows()[0]->input().account.id, QString("acc-7f3a-cases"));
        QCOMPARE(screen->rows()[1]->input().account.id, QString("acc-7f3a-new"));
        QCOMPARE(screen->isWide(), width >= DashboardScreen::kWideFrom);
        if (screen->isWide()) QTRY_VERIFY_WITH_TIMEOUT(screen->detail() && screen->detail()->stats(), 10000);
        QVERIFY(stage.save(QStringLiteral("dashboard"), look, language, width));
    }

    // The foot of the list, scrolled to: the pills, the trend cards and the live feed.
    void dashboardEnd_data() { rows(); }
    void dashboardEnd() {
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        Stage stage(look, language, width);
        auto* screen = new DashboardScreen(stage.context());
        stage.navigator.push(screen, QStringLiteral("DashboardScreen"));
        stage.navigator.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen->pillTexts().size(), 6, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<PortfolioTrendCard*>() && screen->findChild<MarketTrendsCard*>(), 10000);
        QScrollBar* bar = screen->scroll()->verticalScrollBar();
        // Rows made on the way down measure themselves: the end moves until they all have. Each
        // step makes a screen of rows, slow under the sanitizers on a loaded machine. The step
        // moves the view, so it is taken once a turn (a QTRY would take it again after it held,
        // and fail when the end moved on).
        const auto atTheEnd = [bar] {
            const int end = bar->maximum();
            bar->setValue(end);
            QCoreApplication::processEvents();
            return end > 0 && bar->maximum() == end && bar->value() == end;
        };
        QVERIFY(QTest::qWaitFor(atTheEnd, 60000));
        QVERIFY(stage.save(QStringLiteral("dashboard-end"), look, language, width));
    }

    void detail_data() { rows(); }
    void detail() {
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        Stage stage(look, language, width);
        QVERIFY(test::settle(stage.gallery.scope.scope->get<AccountsHolder>().controller().load()).ok());
        auto* screen = new AccountDetailScreen(stage.context(), QStringLiteral("acc-7f3a-usd"), false, 4);
        stage.navigator.push(screen, QStringLiteral("AccountDetailScreen"));
        stage.navigator.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->stats().has_value(), 10000);
        if (!screen->header()->expanded()) screen->header()->toggle();
        QVERIFY(stage.save(QStringLiteral("detail"), look, language, width));
    }

    void healthIssues_data() { rows(); }
    void healthIssues() {
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        Stage stage(look, language, width);
        auto* screen = new HealthIssuesScreen(stage.context());
        stage.navigator.push(screen, QStringLiteral("HealthIssuesScreen"));
        stage.navigator.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen->cards().size(), 4, 10000);
        QVERIFY(stage.save(QStringLiteral("health-issues"), look, language, width));
    }

    void selfCheck_data() { rows(); }
    void selfCheck() {
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        Stage stage(look, language, width);
        const Json health = test::demoAnswers().at("GET /accounts/health");
        stage.gallery.server().answerJson("POST", "/accounts/self-check",
                                          Json{{"pass", false}, {"checkedAt", "2026-12-15T12:00:00Z"}, {"healthScore", 72},
                                               {"accountsChecked", 5}, {"checks", health["issues"]}});
        auto* screen = new DashboardScreen(stage.context());
        stage.navigator.push(screen, QStringLiteral("DashboardScreen"));
        stage.navigator.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().size(), 5, 10000);
        auto checking = test::start(screen->runSelfCheck());
        QTRY_VERIFY_WITH_TIMEOUT(visibleNamed(QStringLiteral("self-check-result")), 10000);
        QVERIFY(stage.save(QStringLiteral("self-check"), look, language, width));
        static_cast<QAbstractButton*>(visibleNamed(QStringLiteral("self-check-result-close")))->click();
        QTRY_VERIFY(checking->done);
    }
};

QUANDREL_TEST(GalleryAccountsTest);
#include "tst_gallery_accounts.moc"
