// The talk cards about the bot itself as the conversation shows them: next steps (several to do,
// all set), warnings explained (several, one, one the user lacks, none) and stop reasons (some
// stopped, one to start, all running, no accounts), light and dark at 1280 and 420 px. Saved under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "l10n/app_localizations.h"
#include "shell/chat/current/oracle_view.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

MarketAccount helpAccount(const char* id, const char* label, bool running) {
    MarketAccount a;
    a.id = QString::fromUtf8(id);
    a.label = QString::fromUtf8(label);
    a.running = running;
    a.steamGuardEnabled = true;
    a.hasSteamSession = true;
    a.hasPayPassword = true;
    a.lisSkinsConfigured = true;
    a.lisSkinsWorking = true;
    a.marketKeyWorking = true;
    return a;
}

Json helpIssue(const char* type, const char* severity, const char* account, const char* label, const char* message) {
    return Json{{"type", type}, {"severity", severity}, {"accountId", account}, {"accountLabel", label}, {"message", message}};
}

// The demo's story: two accounts trade, one waits for a Steam sign-in, a new one has a rejected key.
void troubledStore(ShellLive& live) {
    MarketAccount cases = helpAccount("acc-cases", "Склад кейсов", false);
    cases.steamSessionNeedsRelogin = true;
    cases.payPasswordCheckStatus = QStringLiteral("failed");
    MarketAccount fresh = helpAccount("acc-new", "Новый, без Steam", false);
    fresh.marketKeyWorking = false;
    fresh.hasPayPassword = false;
    fresh.steamGuardEnabled = false;
    fresh.hasSteamSession = false;
    live.accounts = {helpAccount("acc-main", "Основной RUB", true), helpAccount("acc-usd", "Долларовый", true), cases, fresh};
    live.setIssues({helpIssue("needs_relogin", "error", "acc-cases", "Склад кейсов",
                              "Steam просит войти заново: бот не может передавать предметы со «Склада кейсов»."),
                    helpIssue("api_key_revoked", "error", "acc-new", "Новый, без Steam",
                              "Маркет не принимает ключ API аккаунта «Новый, без Steam» — замените ключ в настройках."),
                    helpIssue("stale_listing", "warning", "acc-main", "Основной RUB",
                              "AWP | Asiimov (Field-Tested) висит на витрине 8 дней без продажи — другие копии уходят дешевле."),
                    helpIssue("inventory_nearly_full", "warning", "acc-cases", "Склад кейсов",
                              "Инвентарь «Склада кейсов» заполнен на 93% — новые покупки скоро некуда будет принять.")});
}

// The page as card_pages.h draws it, but with the user's sections and hooks, so the buttons that
// open a section or start a bot show.
void saveHelpPage(ShellLive* live, OracleThread& thread, const QString& which, const QString& look, int width) {
    const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
    OracleView::Actions actions;
    actions.openSection = [](const QString&) {};
    actions.command = [](StepAction) -> QCoro::Task<> { co_return; };
    OracleView view(live, shellApps(l10n(), false, std::nullopt), &thread, std::nullopt, std::move(actions));
    theme.applyTo(&view);
    view.resize(width, 2200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    test::settleForShot(&view, 100);
    const QImage img = view.grab().toImage();
    const QString file = test::galleryDir() + QStringLiteral("/talk-help-%1-%2-%3.png").arg(which, look).arg(width);
    QVERIFY(test::savePng(img, file));
    QVERIFY2(test::hasContent(img), qPrintable(file));
}

}  // namespace

class GalleryTalkHelpTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() { test::cardPageRows({"next", "alerts", "stop"}); }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        troubledStore(live);
        ShellLive calm(client, [client] { return client; });
        calm.accounts = {helpAccount("acc-main", "Основной RUB", true), helpAccount("acc-usd", "Долларовый", true)};
        ShellLive empty(client, [client] { return client; });
        // one account stopped by hand, which the start button starts alone
        ShellLive paused(client, [client] { return client; });
        paused.accounts = {helpAccount("acc-main", "Основной RUB", true), helpAccount("acc-usd", "Долларовый", false)};

        OracleThread thread;
        const auto show = [&thread](const IntentAnswer& card) { thread.append(OracleEntry::answer(card)); };
        if (which == QLatin1String("next")) {
            show(nextStepCard(live));
            show(nextStepCard(paused));
            show(nextStepCard(calm));
            show(nextStepCard(empty));
        } else if (which == QLatin1String("alerts")) {
            show(explainAlertCard(live.issues));
            show(explainAlertCard({live.issues.at(2)}));
            show(explainAlertCard({Json{{"type", "no_steam_guard"}}}, true));
            show(explainAlertCard({}));
        } else {
            show(whyStoppedCard(live));
            show(whyStoppedCard(paused));
            show(whyStoppedCard(calm));
            show(whyStoppedCard(empty));
        }
        saveHelpPage(&live, thread, which, look, width);
    }
};

QUANDREL_TEST(GalleryTalkHelpTest);
#include "tst_gallery_talk_help.moc"
