// The chain's talk and bot-control cards as the conversation shows them (greeting, how are you,
// settings, how to stop, stopping one account, which account, stopping everything), light and
// dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/router/rule_chain.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

QStringList talkAsks(const QString& which) {
    if (which == QLatin1String("talk"))
        return {QStringLiteral("привет"), QStringLiteral("как дела"), QStringLiteral("спасибо")};
    if (which == QLatin1String("settings"))
        return {QStringLiteral("выключи уведомления"), QStringLiteral("как остановить бота"),
                QStringLiteral("сними с продажи")};
    return {QStringLiteral("останови Основной RUB"), QStringLiteral("останови аккаунт"), QStringLiteral("останови всё"),
            QStringLiteral("запусти")};
}
}  // namespace

class GalleryTalkCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        test::cardPageRows({"talk", "settings", "control"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        for (const char* id : {"Основной RUB", "Долларовый", "Склад кейсов"}) {
            MarketAccount a;
            a.id = QString::fromUtf8(id);
            a.label = a.id;
            a.running = a.id != QStringLiteral("Склад кейсов");
            live.accounts.push_back(a);
        }
        live.setIssues({Json{{"severity", "warning"}, {"message", "Ключ Lis-skins скоро истечёт"}, {"accountLabel", "Основной RUB"}}});
        live.daySold = 7;
        live.dayRevenueMinor = 1845000;
        live.dayProfitMinor = 213400;

        OracleThread thread;
        for (const QString& ask : talkAsks(which))
            thread.append(OracleEntry::answer(understand(ask, &live, {})));
        test::saveCardPage(&live, thread, QStringLiteral("talk-cards"), which, look, width);
    }
};

QUANDREL_TEST(GalleryTalkCardsTest);
#include "tst_gallery_talk_cards.moc"
