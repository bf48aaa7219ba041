// Builds the funds screens over the demo's answers (served by the fake server) in the light and
// dark looks, at 1280 and 420 px: the balances with the imbalance hint (also in English), a
// transfer left unconfirmed, the sweep's selection, and the withdraw screen with a request on top;
// each saved as gallery/funds-<page>-<look>-<width>.png, for people to look at.
#include <QVBoxLayout>
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/withdraw_screen.h"
#include "state/preset_slots.h"
#include "test_registry.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Returns the first visible widget of that name, or null. Hidden namesakes are passed over, and
// since isVisible() also needs every parent to be shown, the waits below can use the result as a
// sign that a dialog is really up.
QWidget* galleryFundsShown(QWidget* root, const QString& name) {
    for (auto* w : root->findChildren<QWidget*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

class GalleryFundsTest final : public QObject {
    Q_OBJECT

    void shoot(const QString& page, const QString& look, int width) {
        // The language is chosen before any screen is built. Only a page name ending in "-en"
        // gives English, so "balances-en" does and "balances" stays Russian.
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        // The clock is pinned to noon UTC on one day, so dates in the pictures do not shift from
        // run to run.
        ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        QWidget host;
        host.resize(width, 900);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        // The host must be registered before a dialog is opened. It is a local of this method, so
        // the registration is taken back at the end.
        OverlayHost::set(&host);
        AppTheme::current().applyTo(&host);
        const AppContext context = gallery.scope.context();
        if (page == QLatin1String("withdraw")) {
            // The preset is filled before the screen is constructed, so the amount is already
            // there whenever the screen looks for it.
            gallery.scope.scope->get<WithdrawPreset>().set(WithdrawAmount{QStringLiteral("RUB"), 5000000});
            auto* screen = new WithdrawScreen(context);
            column->addWidget(screen);
            host.show();
            QVERIFY(QTest::qWaitFor([screen] { return screen->balances().has_value(); }, 10000));
        } else {
            auto* screen = new BalancesScreen(context);
            column->addWidget(screen);
            host.show();
            // Both conditions are needed: an answer has arrived and no load is still running. The
            // transfer branch then takes balances().front(), which needs at least one balance.
            QVERIFY(QTest::qWaitFor([screen] { return screen->answered() && !screen->loading(); }, 10000));
            if (page == QLatin1String("transfer")) {
                // The POST answer is set before the transfer button is pressed. Status "unknown"
                // with code 202 is what leads to the "transfer-unknown" widget awaited below.
                gallery.server().answerJson("POST", QStringLiteral("/accounts/transfer"), Json{{"status", "unknown"}}, 202);
                // The dialog's task is launched and not awaited here, so the test can go on to
                // fill in and press the dialog's own widgets.
                launch(screen->openTransferDialog(screen->balances().front()));
                QVERIFY(QTest::qWaitFor([&host] { return galleryFundsShown(&host, "transfer-amount"); }, 5000));
                qobject_cast<TextField*>(galleryFundsShown(&host, "transfer-amount"))->setText(QStringLiteral("1500"));
                QTest::mouseClick(qobject_cast<QAbstractButton*>(galleryFundsShown(&host, "transfer-action")), Qt::LeftButton);
                QVERIFY(QTest::qWaitFor([&host] { return galleryFundsShown(&host, "transfer-unknown"); }, 5000));
            } else if (page == QLatin1String("sweep")) {
                launch(screen->openSweepAllDialog());
                QVERIFY(QTest::qWaitFor([&host] { return galleryFundsShown(&host, "sweep-count"); }, 5000));
            }
        }
        // Handling one batch of events can post more, such as a layout request after a resize, so
        // three rounds are run before the picture is taken.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = host.grab().toImage();
        QVERIFY(hasContent(shot));
        // The page name goes in whole, so the English page does not overwrite the Russian one:
        // funds-balances-en-light-1280.png beside funds-balances-light-1280.png.
        QVERIFY(test::savePng(shot, galleryDir() + QStringLiteral("/funds-%1-%2-%3.png").arg(page, look).arg(width)));
        OverlayHost::set(nullptr);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs after every row, also when a check in shoot() has returned early, and puts back the
    // theme and language that the row changed for the whole process.
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // "balances" and "balances-en" match none of the page names tested in shoot(), so they show
    // the balances screen with no dialog over it.
    void pictures_data() { galleryRows({{"balances", "balances-en", "transfer", "sweep", "withdraw"}}); }
    void pictures() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(page, look, width);
    }
};

QUANDREL_TEST(GalleryFundsTest);
#include "tst_gallery_funds.moc"
