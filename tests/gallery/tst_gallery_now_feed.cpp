// The desk's now feed and day strip over the demo's figures, in the light and dark looks at 1280
// and 420 px: at 1280 the day strip with its trace over the centred and the wide-side feed and a
// feed that lists every item, at 420 the compact strip over the phone-form feed. Saved as PNGs
// under gallery/.
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "shell/desktop/desk/day_strip.h"
#include "shell/desktop/desk/now_feed.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Draws the day strip and the now feed from one live store that has been filled from the demo
// client and stopped at a fixed time. The helpers give it two accounts and actions that do
// nothing; desk() then sets the clock, hands over the accounts and refreshes, and only after that
// builds the widgets, so they start with data. The width decides the rest: a wide frame compares
// three feed setups side by side, a narrow one shows the compact pair.
MarketAccount galleryAccount(const char* id, const char* label, bool running) {
    MarketAccount a;
    a.id = QString::fromLatin1(id);
    a.label = QString::fromUtf8(label);
    a.currency = QStringLiteral("RUB");
    a.running = running;
    return a;
}

// The feed gets real callables that do nothing, so neither of them is an empty function, which
// would throw if called.
NowFeedActions galleryActions() {
    NowFeedActions a;
    a.open = [](const QString&) {};
    a.ask = [](const QString&) {};
    return a;
}

}  // namespace

class GalleryNowFeedTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void desk_data() {
        test::galleryRows({});
    }
    void desk() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        auto client = test::demoClient(QStringLiteral("https://demo.invalid"));
        ShellLive live(client, [client] { return client; });
        // The demo's sales are of the morning of 15 December, Moscow time.
        const QDateTime clock(QDate(2026, 12, 15), QTime(10, 30), QTimeZone(10800));
        // Set before the refresh, so whatever the store reads from its clock while loading already
        // sees the fixed time.
        live.now = [clock] { return clock; };
        live.setAccounts({galleryAccount("acc-7f3a-main", "Основной RUB", true),
                          galleryAccount("acc-7f3a-cases", "Склад кейсов", false)},
                         4);
        // Runs the refresh to its end and stops the row if it failed; otherwise an empty feed
        // could be saved as a good picture.
        QVERIFY(test::settle(live.refresh()).ok());
        QCoreApplication::processEvents();

        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // Declared after the fixture and the store, so it is destroyed before them together with
        // the strip and feeds that were given references to both.
        QWidget frame;
        theme.applyTo(&frame);
        frame.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&frame);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(20);
        // 1280 gives the full strip with 72 as its last value, 420 the compact one with 40.
        const bool wide = width >= 700;
        column->addWidget(new DayStrip(live, {}, !wide, wide ? 72 : 40));
        if (wide) {
            auto* row = new QHBoxLayout;
            row->setSpacing(28);
            // Starts from the wide-side setup and changes only the two limits, so the third feed
            // differs from the second in nothing else. It is moved into its feed below and must
            // not be used after that.
            NowFeedSetup every = NowFeedSetup::wideSide(galleryActions(), QStringLiteral("u1"));
            every.maxItems = 20;
            every.maxDeals = 1;
            // Equal stretch shares the row evenly where minimum widths allow: 1280 less 40 of
            // margins and 56 of spacing leaves 1184, about 394 for each feed. Top alignment keeps
            // each feed at its own height, so their lengths can be compared.
            row->addWidget(new NowFeed(f.context(), live, NowFeedSetup::centredColumn(galleryActions(), QStringLiteral("u1"))), 1, Qt::AlignTop);
            row->addWidget(new NowFeed(f.context(), live, NowFeedSetup::wideSide(galleryActions(), QStringLiteral("u1"))), 1, Qt::AlignTop);
            row->addWidget(new NowFeed(f.context(), live, std::move(every)), 1, Qt::AlignTop);
            column->addLayout(row);
        } else {
            column->addWidget(new NowFeed(f.context(), live, NowFeedSetup::compactColumn(galleryActions(), QStringLiteral("u1"))));
        }
        // Takes up the spare height, so the strip and feeds stay at the top instead of being
        // pulled apart.
        column->addStretch();
        frame.resize(width, wide ? 1260 : 1280);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::settleForShot(&frame, 900);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/now-feed-%1-%2.png").arg(look).arg(width);
        // Written before the content check, so a blank result can still be looked at.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        live.dispose();
    }
};

QUANDREL_TEST(GalleryNowFeedTest);
#include "tst_gallery_now_feed.moc"
