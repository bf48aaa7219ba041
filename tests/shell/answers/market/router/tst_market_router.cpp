// The market router: which rule answers a typed request, in the order the rules are tried, and
// the cards it makes itself.
#include <QtTest>

#include "shell/answers/market/market_router.h"
#include "shell/live/shell_live.h"
#include "shell/router/chain/chain_texts.h"
#include "shell/words/skin_catalog.h"
#include "test_registry.h"

using namespace quandrel;

// Lets MarketCard be a column of test data: QTest keeps each cell by its meta type, and QFETCH
// takes it back out as the same type. The macro has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(MarketCard)

namespace {

// Both constructor arguments are null, so the router gets a store whose only prepared part is the
// catalogue. The four names decide which words count as a skin below: "азимов" finds AWP | Asiimov
// and "редлайн" finds AK-47 | Redline. A new store is built per call, so no test sees another's
// changes.
std::unique_ptr<ShellLive> storeWithSkins() {
    auto live = std::make_unique<ShellLive>(nullptr, nullptr);
    live->catalog = std::make_shared<SkinCatalog>(
        QStringList{"AWP | Asiimov", "AK-47 | Redline", "M4A1-S | Decimator", "Desert Eagle | Printstream"});
    return live;
}

// Stands for a skin the chain has already resolved before the market rules run. The row that
// passes it names no skin in its text, so the match alone has to change the route.
SkinMatch someSkin() {
    SkinMatch m;
    m.weapon = QStringLiteral("AK-47");
    m.finish = QStringLiteral("Redline");
    return m;
}

}  // namespace

class MarketRouterTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pins a rule number together with its card. Rule 0 with no card means that no rule
    // took the text. Many rows differ from a neighbour by a word or two, so a changed pattern or a
    // changed order shows up as a different number.
    void ruleOrder_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<int>("rule");
        QTest::addColumn<MarketCard>("card");
        // The cells must be streamed in the order of the addColumn calls above: heard, matched,
        // rule, card. matched is the last parameter with a default because a single row sets it.
        const auto row = [](const char* name, const char* heard, int rule, MarketCard card, bool matched = false) {
            QTest::newRow(name) << QString::fromUtf8(heard) << matched << rule << card;
        };
        // Rule 1 with no card is not the same as rule 0: the rule claims the text, so later rules
        // are not tried, yet there is nothing to show. nothingComesBack checks the same text
        // through marketIntent.
        row("where it drops, no skin, no which-case: stops the router", "откуда выпадает", 1, MarketCard::none);
        row("which case without a skin", "из какого кейса", 1, MarketCard::whichSkin);
        row("which case with a skin", "из какого кейса азимов авп", 1, MarketCard::origin);
        row("where to get a skin", "где выбить редлайн", 1, MarketCard::origin);
        row("what drops from a case", "что выпадает из кейса гамма 2", 2, MarketCard::caseContents);
        row("what is in a collection", "что есть в коллекции мираж", 2, MarketCard::caseContents);
        // The text of "what drops from a case" with a price question added. Rule 2 must let it go,
        // and no later rule may pick it up by its price words.
        row("contents with a price trend go on", "что выпадает из кейса гамма 2 и растёт ли цена", 0, MarketCard::none);
        row("why the profit fell", "почему упала прибыль", 3, MarketCard::profitChange);
        row("profit fell sharply", "прибыль резко упала", 4, MarketCard::profitChange);
        row("this week against the last", "эта неделя против прошлой", 4, MarketCard::profitChange);
        row("few sales", "почему так мало продаж", 4, MarketCard::profitChange);
        row("week on week", "неделя к неделе", 4, MarketCard::profitChange);
        // One word between profit and the change is allowed ("резко" above gives rule 4), two are
        // not ("за месяц" gives 0).
        row("two words between profit and change", "прибыль за месяц упала", 0, MarketCard::none);
        row("forecast of the profit", "прогноз прибыли на месяц", 5, MarketCard::forecast);
        row("how much will I earn", "сколько я заработаю за месяц", 5, MarketCard::forecast);
        row("forecast of deals is not one", "прогноз по сделкам", 0, MarketCard::none);
        // This result rests on the catalogue knowing "азимов". In withoutACatalogueNoSkinIsNamed
        // the same text becomes the profit forecast of rule 5.
        row("forecast naming a skin passes on", "прогноз азимов", 0, MarketCard::none);
        row("comparison", "азимов или редлайн что лучше", 6, MarketCard::compare);
        row("price chart without a skin", "график цены", 7, MarketCard::whichHistory);
        row("history of a case", "как менялась цена кейса гамма 2", 7, MarketCard::caseHistory);
        row("history of a skin", "как менялась цена азимов авп", 7, MarketCard::skinHistory);
        // Starts with "почему" like the rows of rule 8, but speaks of a change in price. Rule 7
        // comes first and takes it as history.
        row("why the price fell is history", "почему цена азимов упала", 7, MarketCard::skinHistory);
        row("history words without a name or price words pass on", "как менялась погода", 0, MarketCard::none);
        row("why this price", "почему такая цена у азимов", 8, MarketCard::whyPrice);
        row("why this price without a skin passes on", "почему такая цена", 0, MarketCard::none);
        row("why the bot set it", "почему бот поставил такую цену на редлайн", 8, MarketCard::whyPrice);
        row("case price", "сколько стоит кейс гамма 2", 9, MarketCard::casePrice);
        // Price words lower the length a case name needs. "нюк" is enough here, while the next
        // row, with the same name and no price words, is turned down.
        row("case price, three letters with price words", "цена кейса нюк", 9, MarketCard::casePrice);
        row("case name of four letters without price words", "кейс нюк", 0, MarketCard::none);
        row("case name of five letters without price words", "кейс фальшион", 9, MarketCard::casePrice);
        // "гамма" is typed with five letters, but the doubled one counts once, which leaves four.
        // That is too short without price words, whereas "фальшион" above is long enough.
        row("doubled letters count once", "кейс гамма", 0, MarketCard::none);
        // Same text as the "case price" row. Only the resolved skin differs, and it turns rule 9
        // into no rule at all, so a skin the chain has found is not answered with a case card.
        row("a skin resolved by the chain", "сколько стоит кейс гамма 2", 0, MarketCard::none, true);
        row("cheap cases are a deal search", "дешёвые кейсы до 500", 0, MarketCard::none);
        row("a skin from a case", "сколько стоит скин из кейса гамма", 0, MarketCard::none);
        // Close to "почему так мало продаж", which goes to rule 4 as a profit change. No sales at
        // all is a check of the advisor, few sales is not.
        row("why nothing sells", "почему нет продаж", 10, MarketCard::advisorCheck);
        row("why I do not sell", "почему я не продаю", 10, MarketCard::advisorCheck);
        row("what to sell", "что продать", 11, MarketCard::advisor);
        row("sell or hold", "продать или держать", 11, MarketCard::advisor);
        row("what does not sell", "что не продаётся", 11, MarketCard::advisor);
        row("nothing fits", "привет как дела", 0, MarketCard::none);
        row("empty", "", 0, MarketCard::none);
    }
    void ruleOrder() {
        QFETCH(QString, heard);
        QFETCH(bool, matched);
        QFETCH(int, rule);
        QFETCH(MarketCard, card);
        auto live = storeWithSkins();
        const std::optional<SkinMatch> match = matched ? std::optional<SkinMatch>(someSkin()) : std::nullopt;
        // The expected route stands in its own parentheses because the preprocessor would
        // otherwise split the braces at their comma and hand QCOMPARE too many arguments.
        QCOMPARE(marketRoute(heard, heard, *live, match), (MarketRoute{rule, card}));
    }

    void theTypedFormIsReadToo() {
        // The clean-up may drop words; the typed text, folded, still holds the pattern.
        auto live = storeWithSkins();
        QCOMPARE(marketRoute(QStringLiteral("гамма 2"), QStringLiteral("Что выпадает из кейса Гамма 2?"), *live, std::nullopt),
                 (MarketRoute{2, MarketCard::caseContents}));
    }

    // The text fits two rules: "что лучше" the comparison, "продать или держать" the advisor. The
    // last argument names the rule already tried, and the search goes on after it, not at it:
    // passing 6 skips the comparison and reaches 11. The chain can thus go on when a comparison
    // yields no card.
    void afterTheComparisonTheLaterRulesAreTried() {
        auto live = storeWithSkins();
        const QString heard = QStringLiteral("что лучше продать азимов или держать");
        QCOMPARE(marketRoute(heard, heard, *live, std::nullopt), (MarketRoute{6, MarketCard::compare}));
        QCOMPARE(marketRoute(heard, heard, *live, std::nullopt, 6), (MarketRoute{11, MarketCard::advisor}));
    }

    // The catalogue is left unset here, unlike in storeWithSkins. Texts that do name a skin must
    // then be routed as if they did not: the question about a case falls back to whichSkin instead
    // of origin.
    void withoutACatalogueNoSkinIsNamed() {
        ShellLive live(nullptr, nullptr);
        const QString heard = QStringLiteral("из какого кейса азимов авп");
        QCOMPARE(marketRoute(heard, heard, live, std::nullopt), (MarketRoute{1, MarketCard::whichSkin}));
        const QString forecast = QStringLiteral("прогноз азимов");
        QCOMPARE(marketRoute(forecast, forecast, live, std::nullopt), (MarketRoute{5, MarketCard::forecast}));
    }

    // least is the number of letters a name must reach once filler, digits and doubled letters are
    // set aside. "гамма 2" therefore passes a bar of 3 and fails one of 5, and "кейс 2" fails even
    // at 1 because nothing but filler and a digit is left.
    void namesOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("least");
        QTest::addColumn<bool>("names");
        QTest::newRow("a russian case name") << QStringLiteral("сколько стоит кейс гамма 2") << 3 << true;
        QTest::newRow("its sound key is short") << QStringLiteral("сколько стоит кейс гамма 2") << 5 << false;
        QTest::newRow("digits do not count") << QStringLiteral("кейс 2") << 1 << false;
        QTest::newRow("filler only") << QStringLiteral("покажи все мои кейсы") << 3 << false;
        QTest::newRow("short name, low bar") << QStringLiteral("цена кейса нюк") << 3 << true;
        QTest::newRow("short name, high bar") << QStringLiteral("кейс нюк") << 5 << false;
        QTest::newRow("english name") << QStringLiteral("Recoil Case price") << 5 << true;
    }
    void namesOne() {
        QFETCH(QString, text);
        QFETCH(int, least);
        QFETCH(bool, names);
        // The qualified name is needed: inside the class a plain namesOne would find this test
        // slot, not the function under test.
        QCOMPARE(quandrel::namesOne(text, least), names);
    }

    // Cards the router can make at once, without a request: they ask back which skin is meant and
    // offer whole example questions as steps.
    void readyCards_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QStringList>("asks");
        QTest::newRow("which skin") << QStringLiteral("из какого кейса") << QStringLiteral("Про какой скин?") << "skins"
                                    << QStringList{"из какого кейса азимов авп", "что выпадает из Recoil Case"};
        QTest::newRow("which history") << QStringLiteral("график цены") << QStringLiteral("Историю какого скина показать?")
                                       << "analytics" << QStringList{"как менялась цена азимов авп фт за месяц"};
    }
    void readyCards() {
        QFETCH(QString, heard);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        QFETCH(QStringList, asks);
        auto live = storeWithSkins();
        const auto card = marketIntent(heard, heard, *live, std::nullopt);
        // A failed QVERIFY returns from the slot, so the card is not dereferenced below when
        // nothing came back.
        QVERIFY(card);
        QCOMPARE(card->title, title);
        QCOMPARE(card->glyph, glyph);
        QCOMPARE(card->basis, AnswerBasis::figures);
        QVERIFY(!card->later);
        QStringList got;
        // A step without a question adds an empty string instead of being skipped, so a stray step
        // breaks the list comparison.
        for (const IntentStep& s : card->steps) got << s.ask.value_or(QString());
        QCOMPARE(got, asks);
    }

    void theCardsAnswering_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("title");  // empty: nothing comes back
        QTest::addColumn<AnswerBasis>("basis");
        QTest::newRow("contents") << QStringLiteral("что в кейсе гамма 2") << QStringLiteral("Смотрю, что выпадает…")
                                  << AnswerBasis::figures;
        QTest::newRow("case price") << QStringLiteral("сколько стоит Recoil Case") << QStringLiteral("Смотрю цену кейса…")
                                    << AnswerBasis::figures;
        QTest::newRow("case history") << QStringLiteral("как менялась цена кейса гамма 2 за неделю")
                                      << QStringLiteral("Смотрю, как менялась цена кейса за неделю…") << AnswerBasis::figures;
        // No period is typed, and the title then speaks of a month. The row above names a week and
        // gets a week.
        QTest::newRow("case history, no period") << QStringLiteral("график цены кейса recoil")
                                                 << QStringLiteral("Смотрю, как менялась цена кейса за месяц…")
                                                 << AnswerBasis::figures;
        QTest::newRow("profit change is reasoned") << QStringLiteral("почему упала прибыль") << QString()
                                                   << AnswerBasis::reasoned;
        QTest::newRow("the advisor is reasoned") << QStringLiteral("что продать") << QString() << AnswerBasis::reasoned;
    }
    void theCardsAnswering() {
        QFETCH(QString, heard);
        QFETCH(QString, title);
        QFETCH(AnswerBasis, basis);
        auto live = storeWithSkins();
        const auto card = marketIntent(heard, heard, *live, std::nullopt);
        QVERIFY(card);
        // An empty title in a row only drops the checks of the title and of the later part. A card
        // must still come back, and its basis is compared for every row.
        if (!title.isEmpty()) {
            QCOMPARE(card->title, title);
            QVERIFY(card->later);
        }
        QCOMPARE(card->basis, basis);
    }

    // Three ways to end without a card: a rule that stops the router, a comparison that finds no
    // two skins to compare, and a text no rule takes.
    void nothingComesBack_data() {
        QTest::addColumn<QString>("heard");
        QTest::newRow("where it drops without a skin") << QStringLiteral("откуда выпадает");
        QTest::newRow("a comparison with no two skins") << QStringLiteral("что лучше");
        QTest::newRow("small talk") << QStringLiteral("как дела");
    }
    void nothingComesBack() {
        QFETCH(QString, heard);
        auto live = storeWithSkins();
        QVERIFY(!marketIntent(heard, heard, *live, std::nullopt));
    }

    void aLongPasteIsRead() {
        auto live = storeWithSkins();
        // After the words of rule 2 comes a single unbroken word of 5000 letters, the kind of
        // input on which a backtracking pattern can take very long.
        const QString paste = QStringLiteral("что выпадает из кейса ") + QString(5000, QLatin1Char('a'));
        // No clock is read: a rule that ran away on the paste is left to the test's own time-out.
        QCOMPARE(marketRoute(paste, paste, *live, std::nullopt).rule, 2);
    }
};

QUANDREL_TEST(MarketRouterTest);
#include "tst_market_router.moc"
