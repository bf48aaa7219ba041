// The skin answer cards as the conversation shows them: a skin's prices (with and without the
// Lis-skins price, as the demo gives it), the wears card, the watch card, why a price, two skins
// side by side and where a skin drops from; light and dark at 1280 and 420 px. Saved under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/market/origin_card.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/answers/market/skin_compare.h"
#include "shell/answers/market/why_price.h"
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

// A wear of nullopt stands for the skin as a whole, with no wear chosen. The wears, watch and
// origin samples use that form.
SkinMatch gallerySkin(const char* weapon, const char* finish, std::optional<QString> wear) {
    SkinMatch m;
    m.weapon = QString::fromUtf8(weapon);
    m.finish = QString::fromUtf8(finish);
    m.wear = std::move(wear);
    return m;
}

// Money is in minor units, so 593400 is 5 934,00 ₽. Percent and score are taken as given and not
// worked out from cost and sale, so changing one amount doesn't update the others.
BuyRecommendation galleryDeal(const char* name, qint64 cost, qint64 sale, double percent, double score) {
    BuyRecommendation r;
    r.marketHashName = QString::fromUtf8(name);
    r.currency = QStringLiteral("RUB");
    r.unitCostMinor = cost;
    r.expectedSaleMinor = sale;
    r.lisSkinsNetProfitPercent = percent;
    r.bestScore = score;
    r.salesPerWeek = 4.4;
    return r;
}

// Sets only the name, the state and three prices in minor units. Counts such as held and listed
// keep their defaults until the caller fills them in.
SkinBoardRow galleryRow(const char* name, SkinState state, qint64 ours, qint64 rival, qint64 floor) {
    SkinBoardRow r;
    r.marketHashName = QString::fromUtf8(name);
    r.state = state;
    r.ourPriceMinor = ours;
    r.rivalPriceMinor = rival;
    r.floorMinor = floor;
    return r;
}

// Returns the cards for one page in the order they appear in the thread. Each named page returns
// from its own block; "origin" has none and is what remains at the end.
QList<IntentAnswer> galleryCards(ShellLive& live, const QString& which) {
    const SkinMatch asiimov = gallerySkin("AWP", "Asiimov", QStringLiteral("Field-Tested"));
    if (which == QLatin1String("price")) {
        SkinFacts full;
        full.lisPriceMinor = 593400;
        full.steamPriceMinor = 883200;
        full.bestDeal = galleryDeal("AWP | Asiimov (Field-Tested)", 593400, 650000, 8.46, 11.6);
        // Our price of 696900 lies just under the rival's 703800 and above the floor of 674794,
        // which fits the leading state. The counts agree as well: 2 held are 1 listed and 1
        // locked.
        SkinBoardRow row = galleryRow("AWP | Asiimov (Field-Tested)", SkinState::leading, 696900, 703800, 674794);
        row.held = 2;
        row.listed = 1;
        row.locked = 1;
        full.boardRow = row;
        full.links = {{QStringLiteral("market"), QStringLiteral("https://market.csgo.com/item/awp-asiimov-ft")},
                      {QStringLiteral("lis"), QStringLiteral("https://lis-skins.com/ru/market/csgo/awp-asiimov-field-tested/")}};
        // As the demo gives it: no Lis-skins price and no venue links.
        SkinFacts demo = full;
        // The copy keeps the best deal and the board row, so this card differs from the full one
        // only by the missing price and links.
        demo.lisPriceMinor.reset();
        demo.links.clear();
        // Left entirely at its defaults, to show the card for a skin about which nothing is known.
        SkinFacts none;
        return {skinFactsCard(asiimov, full, live), skinFactsCard(asiimov, demo, live),
                skinFactsCard(gallerySkin("AK-47", "Redline", QStringLiteral("Well-Worn")), none, live)};
    }
    if (which == QLatin1String("wears")) {
        const SkinMatch bare = gallerySkin("AWP", "Asiimov", std::nullopt);
        const QList<std::pair<QString, std::optional<qint64>>> prices{
            {QStringLiteral("AWP | Asiimov (Field-Tested)"), 593400},
            {QStringLiteral("AWP | Asiimov (Well-Worn)"), 512000},
            {QStringLiteral("AWP | Asiimov (Battle-Scarred)"), 455500}};
        // The second wears card gets an empty price list, and the two watch cards differ in
        // whether the skin has a wear.
        return {skinWearsCard(bare, prices, live), skinWearsCard(bare, {}, live), watchCard(asiimov, live, 7.5),
                watchCard(bare, live, 10)};
    }
    if (which == QLatin1String("why")) {
        // The amounts match the text below: the floor 23675 is the 236 ₽ it names, and 26260 -
        // 23675 = 2585 is the remaining 26 ₽ after rounding. Change them together.
        SkinBoardRow stuck = galleryRow("AK-47 | Slate (Field-Tested)", SkinState::stuck, 26260, 26520, 23675);
        stuck.costMinor = 21139;
        stuck.profitPerSaleMinor = 3808;
        stuck.listed = 4;
        stuck.held = 7;
        stuck.locked = 3;
        stuck.soldMonth = 6;
        stuck.daysListed = 21;
        stuck.note = QStringLiteral("нет продаж 9 дней по нашей цене");
        WhyNotSelling why;
        why.explanation = QStringLiteral("Перед нашей ценой лежит стенка из 38 копий по той же цене");
        why.alsoTrue = {QStringLiteral("Бот уже снижает цену понемногу: до порога 236 ₽ осталось 26 ₽")};
        why.suggestion = QStringLiteral("Можно включить быструю продажу — бот опустится до безубытка");
        // The newest decision comes first.
        const QStringList decisions{QStringLiteral("15.12 06:00 — 9 дней без продаж по нашей цене: шаг вниз до 262 ₽."),
                                    QStringLiteral("12.12 06:00 — шаг вниз до 264 ₽.")};
        // Our price is only 145 minor units, or 1,45 ₽, above the floor. This row is passed with
        // neither a reason nor decisions, so the answer has to stand on the row alone.
        SkinBoardRow floor = galleryRow("Glock-18 | Vogue (Field-Tested)", SkinState::leading, 41000, 41820, 40855);
        floor.listed = 4;
        floor.soldMonth = 3;
        floor.aggressive = true;
        return {whyPriceAnswer(stuck, live, QStringLiteral("RUB"), why, decisions),
                whyPriceAnswer(floor, live, QStringLiteral("RUB"), std::nullopt, std::nullopt)};
    }
    if (which == QLatin1String("compare")) {
        // This side has a price and a deal but no board row, while the other side has all three,
        // so the columns of the comparison are filled unevenly.
        SkinFacts a;
        a.lisPriceMinor = 593400;
        a.bestDeal = galleryDeal("AWP | Asiimov (Field-Tested)", 593400, 650000, 8.46, 12.3);
        SkinFacts b;
        b.lisPriceMinor = 124700;
        b.bestDeal = galleryDeal("AK-47 | Redline (Field-Tested)", 124700, 146450, 12.9, 12.6);
        SkinBoardRow row = galleryRow("AK-47 | Redline (Field-Tested)", SkinState::leading, 146450, 147900, 133207);
        row.held = 3;
        b.boardRow = row;
        // The second comparison sets two wears of the same skin side by side, with empty facts for
        // one of them and the flag turned off.
        return {compareAnswer(asiimov, gallerySkin("AK-47", "Redline", QStringLiteral("Field-Tested")), a, b, true, live),
                compareAnswer(asiimov, gallerySkin("AWP", "Asiimov", QStringLiteral("Battle-Scarred")), a, {}, false, live)};
    }
    // Reached for "origin", and also for any name that has no block above, so a new page must
    // return before this point.
    SkinOrigin one;
    one.cases = {QStringLiteral("Operation Phoenix Weapon Case")};
    one.collections = {QStringLiteral("The Phoenix Collection")};
    one.statTrak = true;
    one.floatMin = 0.18;
    one.floatMax = 1.0;
    // Wears are bit flags joined with |, here three of them. The other sample sets its five lowest
    // bits with the plain number 31.
    one.wears = wearFieldTested | wearWellWorn | wearBattleScarred;
    SkinReleases releases;
    // The key must be the same text as in the collections of the sample above, or the date has
    // nothing to attach to.
    releases.collectionDates.insert(QStringLiteral("The Phoenix Collection"),
                                    QDateTime(QDate(2014, 2, 20), QTime(0, 0), QTimeZone::utc()));
    SkinOrigin many;
    // Runs from "Chroma 1 Case" to "Chroma 8 Case"; with the souvenir package added below that
    // makes nine entries, enough to show how the card handles a long list.
    for (int i = 1; i <= 8; ++i) many.cases << QStringLiteral("Chroma %1 Case").arg(i);
    many.cases << QStringLiteral("Souvenir Package One");
    many.collections = {QStringLiteral("The Chroma Collection")};
    many.wears = 31;
    const SkinRarities rarities{{QStringLiteral("Karambit | Fade"), QStringLiteral("co")}};
    // A fixed moment instead of the system clock, so nothing in these cards that depends on
    // today's date changes between runs.
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
    // The origins are passed as pointers to locals, so they are valid only during these calls. The
    // null pointer in the last card stands for a skin with no origin on record.
    return {originAnswer(gallerySkin("AWP", "Asiimov", std::nullopt), &one, {}, releases, true, now),
            originAnswer(gallerySkin("Karambit", "Fade", std::nullopt), &many, rarities, {}, false, now),
            originAnswer(gallerySkin("AWP", "Nothing", std::nullopt), nullptr, {}, {}, false, now)};
}
}  // namespace

class GallerySkinCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        test::cardPageRows({"price", "wears", "why", "compare", "origin"});
    }
    // Objects are built in order of need and destroyed in reverse: the live shell goes before the
    // client and the scope it was made under, and the thread goes first of all.
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // The client points at a loopback port that this test doesn't serve, so the cards must
        // draw from the sample data they are given.
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        // The callback captures the client by copy and hands back the same one each time, so every
        // request for a client shares this instance.
        ShellLive live(client, [client] { return client; });

        OracleThread thread;
        // Each card becomes its own entry, so the page shows them one under another, as in a
        // conversation.
        for (const IntentAnswer& card : galleryCards(live, which)) thread.append(OracleEntry::answer(card));
        test::saveCardPage(&live, thread, QStringLiteral("skin-cards"), which, look, width, 1800);
    }
};

QUANDREL_TEST(GallerySkinCardsTest);
#include "tst_gallery_skin_cards.moc"
