// The insight, subscription, venue and setup cards and the opening briefing on the demo's
// answers, as the conversation shows them, light and dark at 1280 and 420 px. Saved as PNGs
// under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "demo_answers.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "async_test.h"
#include "shell/answers/market/briefing_card.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "shell/words/skin_catalog.h"
#include "test_registry.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

// What the conversation shows once a card's server read is in.
IntentAnswer shown(IntentAnswer card) {
    // A card without `later` is complete as it stands and needs no read.
    if (!card.later) return card;
    auto out = test::settle(card.later());
    // QVERIFY returns without a value, so it can't be used in a function that returns a card.
    // qFatal ends the program instead, and `out.value` is never read after a failed build.
    if (!out.ok()) qFatal("a card's builder failed");
    return *out.value;
}

// The last return is the fallback. "setup" reaches it, and so would a new page name without a
// branch of its own, which would then be pictured with the setup requests.
QList<const char*> asked(const QString& page) {
    if (page == QLatin1String("losses")) return {"где я теряю деньги", "причины убытков за квартал"};
    if (page == QLatin1String("capital")) return {"прибыль по аккаунтам за 3 месяца", "сколько денег заморожено"};
    if (page == QLatin1String("sale")) return {"что будет если продать всё за месяц", "сколько места в инвентаре если продам всё"};
    if (page == QLatin1String("subscriptions")) return {"скажи когда азимов авп фт упадёт до 3к", "мои подписки"};
    if (page == QLatin1String("venues")) return {"маркет тормозит", "мои площадки"};
    return {"какие ключи не настроены", "добавь ключ лис", "как подключить телеграм"};
}

}  // namespace

class GalleryInsightCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() { test::cardPageRows({"briefing", "losses", "capital", "sale", "subscriptions", "venues", "setup"}); }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = test::demoClient(QStringLiteral("https://demo.invalid"));
        auto current = client;
        ShellLive live(client, [current] { return current; });
        // The names the requests use, as the app's catalogue has them.
        live.catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        // Both refreshes are settled before a card is built, because the briefing and understand()
        // are handed `live` as it is at that moment. A failed read ends the row here, before a
        // picture is saved.
        QVERIFY(test::settle(live.refresh()).ok());
        QVERIFY(test::settle(live.refreshSetupGaps()).ok());
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        OracleThread thread;
        // The briefing answers no request, so its thread has a single entry. The other pages add a
        // request and its answer for each text: "losses" gives four entries, "setup" six.
        if (which == QLatin1String("briefing")) {
            thread.append(OracleEntry::answer(briefingCard(live)));
        } else {
            for (const char* text : asked(which)) {
                thread.append(OracleEntry::asked(QString::fromUtf8(text)));
                // The answer goes through shown(), so the thread holds the finished card and not
                // one still waiting for its read.
                thread.append(OracleEntry::answer(shown(understand(QString::fromUtf8(text), &live, sections))));
            }
        }
        test::saveCardPage(&live, thread, QStringLiteral("insight-cards"), which, look, width, 1800);
    }
};

QUANDREL_TEST(GalleryInsightCardsTest);
#include "tst_gallery_insight_cards.moc"
