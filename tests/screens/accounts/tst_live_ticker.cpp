/*
 * Drives the live ticker widget and its row helpers and checks what ends up on screen. The widget
 * tests build a fixture, take the controller from its scope and hand it to a view, so events
 * pushed into the controller come out as rows in the view's model. The remaining tests call the
 * static row helpers directly for glyphs, local time and line clamping, with no view at all. The
 * time test changes the time zone of the whole process and clears it again at its end.
 */
#include <QtTest>
#include <QListView>
#include <ctime>

#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/clamped_text.h"
#include "screens/accounts/live_ticker.h"

using namespace quandrel;

// QtTest runs the private slots as tests, apart from initTestCase and the _data slots. Q_OBJECT in
// a .cpp file needs the .moc include at the end.
class LiveTickerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void emptyFeedIsQuietWithTitleAndDot() {
        test::ScopeFixture f;
        // Set before the view is built, because the texts compared below are Russian.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        LiveTicker view(f.scope->get<LiveTickerController>());
        view.resize(420, 280);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.showsQuiet());
        QStringList texts;
        for (auto* t : view.findChildren<ClampedText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Живая лента")));
        QVERIFY(texts.contains(
            QStringLiteral("Пока тихо — здесь появятся события в реальном времени по всем аккаунтам.")));
        QVERIFY(view.dot()->isPulsing());
        const qreal first = view.dot()->opacity();
        // The dot is polled rather than read once: QTRY_VERIFY keeps the event loop turning so the
        // animation can advance. A move in either direction counts, for example from 1.0 to 0.94.
        QTRY_VERIFY(std::abs(view.dot()->opacity() - first) > 0.05);
        QVERIFY(view.dot()->opacity() >= 0.35 && view.dot()->opacity() <= 1.0);
        view.hide();
        QVERIFY(!view.dot()->isPulsing());  // released with the dot
    }

    void eventsReplaceTheQuietText() {
        test::ScopeFixture f;
        auto& ticker = f.scope->get<LiveTickerController>();
        // Declared after the fixture, so it is destroyed first, while the controller it refers to
        // still exists.
        LiveTicker view(ticker);
        view.resize(420, 280);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ticker.handleEvent(Json::parse(R"j({"type":"log","message":"Buy failed: error 502 from venue"})j"));
        ticker.handleEvent(Json::parse(R"j({"type":"soldItems","items":[1,2]})j"));
        QVERIFY(!view.showsQuiet());
        QCOMPARE(view.model()->rowCount(), 2);
        // The soldItems event was fed second yet sits at row 0: the newest event goes on top and
        // the log line moves to row 1.
        QCOMPARE(view.model()->at(0).entry.type, QStringLiteral("soldItems"));
        // A log line saying "error" with no stored level is drawn in red.
        const auto& logLine = view.model()->at(1).entry;
        QVERIFY(!logLine.storedLevel);
        QCOMPARE(logLine.level(), LogLevel::error);
        QCOMPARE(ticker_row::severityColor(logLine.level()), AppTheme::current().shown(tone::red));
        QCOMPARE(ticker_row::severityColor(LogLevel::info),
                 AppTheme::current().role(AppTheme::current().onSurfaceVariant));
        QVERIFY(view.list()->visualRect(view.model()->index(0)).height() > 20);
    }

    void glyphs_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("price") << "priceChange" << "trending_down";
        QTest::newRow("status") << "status" << "power_settings_new";
        QTest::newRow("sold") << "soldItems" << "sell";
        QTest::newRow("log") << "log" << "circle";
        // A type without a glyph of its own falls back to the circle that log lines use.
        QTest::newRow("other") << "healthAlert" << "circle";
    }
    void glyphs() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(ticker_row::glyphFor(type), icon);
    }

    void timeIsLocalToTheSecond() {
        qputenv("TZ", "Europe/Moscow");
        // The C library picks up a changed TZ through tzset, so the call follows both the set and
        // the unset.
        tzset();
        // 20:59:57 UTC is three seconds before midnight in Moscow.
        const QDateTime utc(QDate(2026, 5, 1), QTime(20, 59, 57), Qt::UTC);
        QCOMPARE(ticker_row::timeText(utc), QStringLiteral("23:59:57"));
        // A QDateTime built without a time spec is already local, so 9:05:07 comes back unshifted,
        // with the hour padded to two digits.
        QCOMPARE(ticker_row::timeText(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 7))), QStringLiteral("09:05:07"));
        qunsetenv("TZ");
        tzset();
    }

    void longMessagesStopAtTwoLines() {
        // The run of 300 letters has no place to break between words and is far wider than 300
        // pixels, so the text needs more room than two lines give and the cut must show as an
        // ellipsis.
        const QString longText = QString(40, QLatin1Char('w')) + QStringLiteral(" ") + QString(300, QLatin1Char('x'));
        const auto lines = TickerRowDelegate::messageLines(longText, 300);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(TickerRowDelegate::messageLines(QStringLiteral("Бот запущен"), 300).size(), 1);
    }
};

QUANDREL_TEST(LiveTickerTest);
#include "tst_live_ticker.moc"
