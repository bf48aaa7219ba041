// The holdings cards as the conversation shows them, finished from the demo answers: the
// portfolio, the money held after sales, the skins on sale, the stock advice in two orders, the
// forecast and the profit change; light and dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "shell/answers/market/portfolio_cards.h"
#include "shell/answers/market/profit_cards.h"
#include "shell/answers/market/stock_advisor.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

QList<IntentAnswer> holdingsWaiting(ShellLive& live, const QString& which) {
    if (which == QLatin1String("money")) return {portfolioCard(live), settlementsCard(live)};
    if (which == QLatin1String("stock")) return {listedCard(live), advisorCard(QStringLiteral("что продать"), live, std::nullopt)};
    if (which == QLatin1String("stuck")) return {advisorCard(QStringLiteral("что не продается"), live, std::nullopt)};
    return {forecastCard(QStringLiteral("прогноз на месяц"), live), profitChangeCard(QStringLiteral("почему упала прибыль"), live)};
}
}  // namespace

class GalleryHoldingsCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        test::cardPageRows({"money", "stock", "stuck", "profit"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = test::demoClient(QStringLiteral("https://127.0.0.1:9"));
        ShellLive live(client, [client] { return client; });
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
        live.now = [now] { return now; };
        live.holdMinor = 1234500;

        OracleThread thread;
        for (const IntentAnswer& waiting : holdingsWaiting(live, which)) {
            auto done = test::settle(waiting.later());
            QVERIFY2(done.ok(), qPrintable(waiting.title));
            thread.append(OracleEntry::answer(*done.value));
        }
        test::saveCardPage(&live, thread, QStringLiteral("holdings-cards"), which, look, width);
    }
};

QUANDREL_TEST(GalleryHoldingsCardsTest);
#include "tst_gallery_holdings_cards.moc"
