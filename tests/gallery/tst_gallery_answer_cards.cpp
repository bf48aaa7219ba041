// The router's own answer cards as the conversation shows them (total money, a journal line,
// a course lesson, sales, accounts, held money, help), light and dark at 1280 and 420 px.
// Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/market/journal_lines.h"
#include "shell/answers/market/router_cards.h"
#include "shell/answers/market/total_money.h"
#include "shell/answers/market/trading_course.h"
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

// Sums are in minor units, and the four rouble rows add up to their total: 4914350 + 1234500 +
// 2194500 + 15335185 = 23678535. The first two repeat the marketMinor and holdMinor that cards()
// puts in the live state, so change them together or the money page will work from two different
// sums.
Json galleryTotal() {
    Json rub = Json::object();
    rub["currency"] = "RUB";
    rub["totalMarketMinor"] = 23678535;
    rub["rows"] = Json::array({Json{{"label", "На балансах маркета"}, {"minor", 4914350}},
                               Json{{"label", "В удержании маркета — придёт по графику"}, {"minor", 1234500}},
                               Json{{"label", "Скины в трейд-локе, 6 шт"}, {"minor", 2194500}},
                               Json{{"label", "Скины на продаже и в инвентаре"}, {"minor", 15335185}}});
    Json usd = Json::object();
    usd["currency"] = "USD";
    usd["totalMarketMinor"] = 427470;
    usd["rows"] = Json::array({Json{{"label", "На балансе маркета"}, {"minor", 215430}}});
    return Json{{"currencies", Json::array({rub, usd})},
                {"how", "Скины оценены по самой низкой цене на маркете сейчас, после 5% комиссии маркета."}};
}

// The name is decoded as UTF-8 because a sample name starts with a star, which Latin-1 cannot
// hold. A negative profit stands for a loss.
RecentSale gallerySale(const char* name, qint64 price, qint64 profit, const QDateTime& at) {
    RecentSale s;
    s.marketHashName = QString::fromUtf8(name);
    s.price = price;
    s.netProfit = profit;
    s.confirmedAt = at;
    return s;
}

// Picks the cards by page name; a name without a branch of its own falls through to the help card.
// A page added to cards_data() but not here would therefore save another help picture instead of
// failing.
QList<IntentAnswer> galleryCards(ShellLive& live, const QString& which) {
    if (which == QLatin1String("money")) {
        QMap<QString, qint64> said{{QStringLiteral("tradeit"), 300000}};
        return {totalMoneyAnswer(galleryTotal(), live, said), holdCard(live)};
    }
    if (which == QLatin1String("journal")) {
        Json e = Json{{"kind", "trade_link"},
                      {"title", "Steam не принял ссылку для обмена"},
                      {"what", "Маркет не смог отправить предмет: ссылка для обмена в настройках аккаунта устарела."},
                      {"action", "person"},
                      {"todo", "Скопируйте новую ссылку в Steam и вставьте её в настройках аккаунта."}};
        // The second card gets no explanation, so the page shows the filled form and the fallback
        // together.
        return {journalLineCard(LineExplanation::fromJson(e)), journalLineCard(std::nullopt)};
    }
    if (which == QLatin1String("course")) return {courseCard(1), courseCard(9)};
    if (which == QLatin1String("sales")) {
        SalesQuestion q;
        // q holds a bare pointer to the caller's live state, which outlives it: q.card() runs
        // before this function returns.
        q.live = &live;
        q.days = 7;
        q.periodWords = QStringLiteral("за неделю");
        q.losses = true;
        SalesFigures f;
        f.count = 23;
        f.revenue = 4521000;
        f.profit = 612300;
        const QDateTime now = live.now();
        // Two of the three sales are losses, to go with q.losses, and they are out of date order
        // (one, three and two days ago). Their profits come to -12800 - 41500 + 61200 = 6900, so
        // they are not the source of f.profit, which is set by hand.
        f.recent = {gallerySale("AK-47 | Redline (Field-Tested)", 231400, -12800, now.addDays(-1)),
                    gallerySale("★ Karambit | Doppler (Factory New) Phase 2", 9120000, -41500, now.addDays(-3)),
                    gallerySale("AWP | Asiimov (Field-Tested)", 845000, 61200, now.addDays(-2))};
        return {q.card(f), accountsCard(live)};
    }
    return {helpCard({QStringLiteral("Я — zirudorа бота: вижу всё, что происходит в боте и на рынке CS2, и отвечаю на вопросы о нём.")})};
}
}  // namespace

class GalleryAnswerCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        test::cardPageRows({"money", "journal", "course", "sales", "help"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        // Made first so that it is destroyed last, after the live state and the thread built
        // below.
        test::ScopeFixture scope;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        live.accounts = {};
        for (const char* id : {"Основной RUB", "Долларовый", "Склад кейсов"}) {
            MarketAccount a;
            a.id = QString::fromUtf8(id);
            a.label = a.id;
            // One account of the three is stopped, so the accounts card has both states to draw.
            a.running = a.id != QStringLiteral("Склад кейсов");
            live.accounts.push_back(a);
        }
        // accountLabel repeats the label of the first account above, so the warning belongs to an
        // account on the list.
        live.setIssues({Json{{"severity", "warning"}, {"message", "Ключ Lis-skins скоро истечёт"}, {"accountLabel", "Основной RUB"}}});
        live.holdMinor = 1234500;
        live.marketMinor = 4914350;

        OracleThread thread;
        for (const IntentAnswer& card : galleryCards(live, which)) thread.append(OracleEntry::answer(card));
        test::saveCardPage(&live, thread, QStringLiteral("answer-cards"), which, look, width);
    }
};

QUANDREL_TEST(GalleryAnswerCardsTest);
#include "tst_gallery_answer_cards.moc"
