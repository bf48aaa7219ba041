// The schedule cards, the away card and the creator's misses and lessons cards as the
// conversation shows them, light and dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/talk/misses_lessons.h"
#include "shell/answers/talk/schedules.h"
#include "shell/answers/talk/since_visit.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

const QDateTime kAwayNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

OracleSchedules galleryList(bool some) {
    Json a{{"max", 5}, {"telegramLinked", some}, {"schedules", Json::array()}};
    if (some) {
        a["schedules"].push_back(Json{{"id", "s1"}, {"question", "продажи за сутки и лучшие сделки"}, {"when", "каждый день в 09:00"}});
        a["schedules"].push_back(Json{{"id", "s2"}, {"question", "что зависло на складе"}, {"when", "по понедельникам в 10:30"}});
    }
    return OracleSchedules::fromJson(a);
}

RecentSale awaySale(const char* name, qint64 price, qint64 profit, qint64 minutesAgo) {
    RecentSale s;
    s.marketHashName = QString::fromUtf8(name);
    s.price = price;
    s.netProfit = profit;
    s.currency = QStringLiteral("RUB");
    s.confirmedAt = kAwayNow.addSecs(-60 * minutesAgo);
    s.accountLabel = QStringLiteral("Основной RUB");
    return s;
}

SinceVisit awayMore() {
    return SinceVisit::fromJson(Json{
        {"landed", Json::array({Json{{"amountMinor", 1178000}, {"count", 2}, {"currency", "RUB"}}})},
        {"unlocked", 4},
        {"rises", Json::array({Json{{"name", "AWP | Asiimov (Field-Tested)"}, {"percent", 6.2}}})},
        {"falls", Json::array({Json{{"name", "AK-47 | Redline (Field-Tested)"}, {"percent", -3.1}}})},
        {"told", Json::array({"Склад кейсов ждёт нового входа в Steam."})}});
}

std::vector<OracleMiss> galleryMisses() {
    std::vector<OracleMiss> out(3);
    out[0].text = QStringLiteral("скока навара за неделю");
    out[0].count = 5;
    out[0].people = 3;
    out[0].guess = QStringLiteral("прибыль за неделю");
    out[1].text = QStringLiteral("чё по кейсам");
    out[1].count = 2;
    out[1].people = 2;
    out[2].text = QStringLiteral("покажи стенки на редлайн");
    return out;
}

}  // namespace

class GalleryTalkAwayTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() { test::cardPageRows({"schedules", "away", "misses", "lessons"}); }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        live.now = [] { return kAwayNow; };
        live.daySold = 7;
        live.dayRevenueMinor = 1845000;
        live.dayProfitMinor = 213400;

        OracleThread thread;
        if (which == QLatin1String("schedules")) {
            const auto asked = scheduleIn(QStringLiteral("присылай каждое утро в 9 продажи за сутки и лучшие сделки"));
            QVERIFY(asked);
            thread.append(OracleEntry::answer(scheduleCard(*asked, &live)));
            thread.append(OracleEntry::answer(schedulesAnswer(galleryList(true), &live)));
            thread.append(OracleEntry::answer(schedulesAnswer(galleryList(false), &live)));
        } else if (which == QLatin1String("away")) {
            const std::vector<RecentSale> recent{awaySale("AWP | Asiimov (Field-Tested)", 589000, 61200, 40),
                                                 awaySale("AK-47 | Redline (Field-Tested)", 172000, -8400, 95),
                                                 awaySale("USP-S | Kill Confirmed (Field-Tested)", 243000, 19800, 130)};
            const std::vector<Json> fresh{Json{{"type", "needs_relogin"}, {"severity", "error"}, {"accountId", "a3"},
                                               {"accountLabel", "Склад кейсов"}, {"message", "Войдите в Steam заново"}}};
            thread.append(OracleEntry::answer(
                awayCard(live, kAwayNow.addSecs(-3 * 3600), recent, fresh,
                         AwayMore{awayMore(), std::nullopt, std::chrono::seconds(86400)})));
            thread.append(OracleEntry::answer(awayCard(live, kAwayNow.addSecs(-2 * 3600), {}, {})));
        } else if (which == QLatin1String("misses")) {
            const std::vector<OracleProposal> proposals{
                OracleProposal::fromJson(Json{{"text", "скока навара"}, {"command", "прибыль за неделю"}, {"people", 3}}),
                OracleProposal::fromJson(Json{{"text", "где мои бабки"}, {"command", "баланс"}, {"people", 2}})};
            thread.append(OracleEntry::answer(missesAnswer(galleryMisses(), 4, &live, proposals)));
            thread.append(OracleEntry::answer(missesAnswer(galleryMisses(), 4)));
            thread.append(OracleEntry::answer(missesAnswer({}, 4)));
        } else {
            const Json dislikes{{"total", 5},
                                {"causes", {{"wrong_answer", "Неверный ответ"}, {"too_long", "Слишком длинно"}}},
                                {"byCause", {{"wrong_answer", 3}, {"too_long", 2}}},
                                {"top", Json::array({Json{{"about", "прогноз цены"}, {"count", 2}}})}};
            const Json learned{{"learned", Json::array({Json{{"id", "l-72"}, {"text", "скинь продажи"}, {"command", "продажи за сутки"},
                                                             {"everyone", true}, {"people", 23}},
                                                        Json{{"id", "l-71"}, {"text", "баланс везде"}, {"command", "сколько денег"},
                                                             {"people", 1}}})}};
            thread.append(OracleEntry::answer(
                learnedAnswer(OracleDislikes::fromJson(dislikes), OracleLearnedLesson::listFrom(learned), &live)));
            thread.append(OracleEntry::answer(teachCard(QStringLiteral("где бабки"), QStringLiteral("сколько денег"), &live, {})));
            thread.append(OracleEntry::answer(teachCard(QStringLiteral("где бабки"), QStringLiteral("абракадабра"), &live, {})));
        }
        test::saveCardPage(&live, thread, QStringLiteral("talk-away"), which, look, width, 1700);
    }
};

QUANDREL_TEST(GalleryTalkAwayTest);
#include "tst_gallery_talk_away.moc"
