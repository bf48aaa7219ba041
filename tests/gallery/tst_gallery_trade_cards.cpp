// The chain's deal, money, balance and account cards and a closed sales window as the
// conversation shows them, light and dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/market/deal_search.h"
#include "shell/answers/market/router_cards.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/router/understand.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Goes through BuyRecommendation::fromJson, so the row is read by the model's own parser. Cost and
// sale are whole minor units, and percent is given apart from them rather than worked out: the
// first deal goes from 198000 to 247500, 25% more, yet is handed 14.2.
BuyRecommendation galleryDeal(const char* name, qint64 cost, qint64 sale, double percent, std::optional<double> score) {
    Json r = Json::object();
    r["marketHashName"] = name;
    r["salesPerWeek"] = 4.0;
    r["salesSampleCount"] = 10;
    r["risingDemand"] = false;
    r["marketPriceUsd"] = 1.0;
    r["lisSkinsNetProfitPercent"] = percent;
    r["unitCostMinor"] = cost;
    r["expectedSaleMinor"] = sale;
    // A deal with no score gets no "best" key at all, rather than a null one. The Glock-18 row
    // below takes this path.
    if (score) r["best"] = Json{{"kind", "arbitrage"}, {"score", *score}};
    return BuyRecommendation::fromJson(r);
}

// Amounts are whole minor units, and a negative profit stands for a sale at a loss.
RecentSale gallerySale(const char* name, qint64 price, qint64 profit, const QDateTime& at) {
    RecentSale s;
    s.marketHashName = QString::fromUtf8(name);
    s.price = price;
    s.netProfit = profit;
    s.confirmedAt = at;
    return s;
}

// Makes the cards of one page. "money" and "accounts" put typed questions through understand()
// against live, while "deals" and the sales window build their cards from figures written here. A
// name that matches none of the three tests falls through to the sales window, so a new page needs
// its own branch above that code.
QList<IntentAnswer> tradeGalleryCards(ShellLive& live, const QString& which) {
    const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
    // Holds live and sections by reference, so it must not outlive this call.
    const auto ask = [&](const char* text) { return understand(QString::fromUtf8(text), &live, sections); };
    if (which == QLatin1String("deals")) {
        const DealAsk best = readDealAsk(QStringLiteral("лучшие сделки"), QStringLiteral("лучшие сделки"));
        DealsPage page;
        // The rows differ on purpose in what the card has to cope with: a name with a star and a
        // long tail, a negative score, and a deal with no score.
        page.rows = {galleryDeal("AK-47 | Redline (Field-Tested)", 198000, 247500, 14.2, 18.6),
                     galleryDeal("AWP | Asiimov (Field-Tested)", 821000, 947000, 9.8, 12.1),
                     galleryDeal("★ Karambit | Doppler (Factory New) Phase 2", 8450000, 9120000, 3.1, -2.4),
                     galleryDeal("Glock-18 | Water Elemental (Field-Tested)", 41200, 52900, 21.7, std::nullopt),
                     galleryDeal("M4A1-S | Hyper Beast (Field-Tested)", 126000, 151000, 12.5, 9.4),
                     galleryDeal("Kilowatt Case", 4400, 5150, 11.0, 8.0)};
        // The count is larger than the six rows listed, so the card is drawn for a result of which
        // it holds only a part.
        page.count = 21;
        // The second ask is paired with an empty DealsPage, which gives the picture of a search
        // that found nothing.
        const DealAsk red = readDealAsk(QStringLiteral("красные ножи до 20к"), QStringLiteral("красные ножи до 20к"));
        return {dealsCardOf(best, best.query, page, ShellLive::qualityNow(), QStringLiteral("RUB")),
                dealsCardOf(red, red.query, DealsPage{}, ShellLive::qualityNow(), QStringLiteral("RUB"))};
    }
    if (which == QLatin1String("money")) return {ask("сколько денег"), ask("сколько денег на Основной RUB")};
    if (which == QLatin1String("accounts")) return {ask("Основной RUB"), ask("Долларовый")};
    SalesQuestion q;
    q.live = &live;
    q.days = 1;
    q.exact = true;
    q.windowWords = QStringLiteral("вчера");
    q.periodWords = QStringLiteral("за сутки");
    const QDateTime now = live.now();
    // The totals are not summed by this code and must be kept in step with the two sales in
    // f.recent: 947000 + 231000 = 1178000 for revenue, and 64300 - 8700 = 55600 for profit.
    SalesFigures f;
    f.count = 2;
    f.revenue = 1178000;
    f.profit = 55600;
    f.currency = QStringLiteral("RUB");
    // The window runs from 48 to 24 hours before now. The sales at 30 and 40 hours back both fall
    // inside it, and moving either bound means checking them again.
    f.from = now.addDays(-2);
    f.to = now.addDays(-1);
    f.recent = {gallerySale("AWP | Asiimov (Field-Tested)", 947000, 64300, now.addSecs(-30 * 3600)),
                gallerySale("AK-47 | Redline (Field-Tested)", 231000, -8700, now.addSecs(-40 * 3600))};
    return {q.card(f)};
}
}  // namespace

// Fills a ShellLive by hand with accounts, an issue and balances, asks for one page's cards and
// saves the thread that holds them. No step waits for an answer from the network.
class GalleryTradeCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        // The rows must carry columns named which, look and width, since cards() fetches them by
        // those names.
        test::cardPageRows({"deals", "money", "accounts", "window"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // The client points at the local machine only because ShellLive needs one; the data for
        // the cards is set directly below.
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        std::vector<MarketAccount> accounts;
        for (const char* id : {"Основной RUB", "Долларовый", "Склад кейсов"}) {
            MarketAccount a;
            // The id is the same text as the label. The issue and the balances below refer to
            // accounts by this id, so a renamed account has to be changed there and in the
            // questions too.
            a.id = QString::fromUtf8(id);
            a.label = a.id;
            // False for the first account alone, which is thus the stopped one and, by the next
            // line, the one without Steam Guard.
            a.running = a.id != QStringLiteral("Основной RUB");
            a.steamGuardEnabled = a.id != QStringLiteral("Основной RUB");
            accounts.push_back(a);
        }
        live.setAccounts(accounts, 0);
        live.setIssues({Json{{"severity", "warning"}, {"message", "Ключ Lis-skins скоро истечёт"},
                            {"accountId", "Основной RUB"}, {"accountLabel", "Основной RUB"}}});
        std::vector<AccountBalance> balances;
        // A braced list needs one element type, so each tuple must stay two C strings and two
        // ints; a qint64 amount in one row would not compile.
        for (const auto& [id, currency, money, hold] :
             {std::tuple{"Основной RUB", "RUB", 4914350, 1234500}, std::tuple{"Склад кейсов", "RUB", 382000, 0},
              std::tuple{"Долларовый", "USD", 215430, 0}})
            balances.push_back(AccountBalance::fromJson(Json{{"accountId", id}, {"label", id}, {"money", money},
                                                             {"hold", hold}, {"currency", currency},
                                                             {"hasPayPassword", true}}));
        live.takeBalances(std::move(balances));

        OracleThread thread;
        // The cards are made only now, after live has its accounts, issues and balances, because
        // the questions are answered from it.
        for (const IntentAnswer& card : tradeGalleryCards(live, which)) thread.append(OracleEntry::answer(card));
        test::saveCardPage(&live, thread, QStringLiteral("trade-cards"), which, look, width);
    }
};

QUANDREL_TEST(GalleryTradeCardsTest);
#include "tst_gallery_trade_cards.moc"
