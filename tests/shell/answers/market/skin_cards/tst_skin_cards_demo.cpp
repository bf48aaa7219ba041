// The skin cards in demo mode: the demo refuses the POSTs, so venue links are absent and the
// Lis-skins price is the skins board's for the skin, and every figure must be the named skin's own.
#include <QtTest>

#include "demo_answers.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/answers/market/why_price.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Builds the skin price card and the why-price card over a demo client and compares their text
// with fixed figures. A test fills a SkinMatch, passes it with the live object to the card
// function, lets finishedCard settle the result and reads it through linesOf. The server, scope,
// client and live object are new for each test, because init builds them and cleanup takes them
// down in the opposite order.
class TstSkinCardsDemo final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    std::unique_ptr<ScopeFixture> _scope;
    std::shared_ptr<ApiClient> _client;
    std::unique_ptr<ShellLive> _live;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _rest.fresh();
        _scope = std::make_unique<ScopeFixture>();
        _client = demoClient(_rest.server->baseUrl());
        auto current = _client;
        _live = std::make_unique<ShellLive>(_client, [current] { return current; });
    }
    void cleanup() {
        // The live object goes first: its lambda holds a second reference to the client, so
        // resetting _client while _live still stood would not release it.
        _live.reset();
        _client.reset();
        _scope.reset();
        _rest.done();
    }

    void skinPrice_data() {
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QString>("steam");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("lis");
        // The figures reach rub() in minor units and the lines are matched whole. The two rows
        // differ in all three prices, so a card that took another skin's figure would fail.
        QTest::newRow("Asiimov") << "Asiimov" << "AWP" << QString("Steam — " + rub(1188400))
                                 << QString("Маркет: самая дешёвая не наша — " + rub(947000))
                                 << QString("lis-skins — " + rub(798450));
        QTest::newRow("Redline") << "Redline" << "AK-47" << QString("Steam — " + rub(289100))
                                 << QString("Маркет: самая дешёвая не наша — " + rub(230390))
                                 << QString("lis-skins — " + rub(194250));
    }
    void skinPrice() {
        QFETCH(QString, finish);
        QFETCH(QString, weapon);
        QFETCH(QString, steam);
        QFETCH(QString, market);
        QFETCH(QString, lis);
        SkinMatch skin;
        skin.weapon = weapon;
        skin.finish = finish;
        skin.wear = QStringLiteral("Field-Tested");
        const IntentAnswer a = finishedCard(skinCard(skin, *_live));
        const QStringList lines = linesOf(a);
        QVERIFY2(lines.contains(steam), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(market));
        // the venue's own price is refused in the demo: the board's figure for the skin, once
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^lis-skins — "))), QStringList{lis});
        // Exactly one holding line must appear. Its count is left open, because the filter matches
        // just the opening words.
        QVERIFY(lines.filter("У вас — ").size() == 1);
        for (const IntentStep& s : a.steps) QVERIFY(!s.url);
    }

    void whyPriceReasons() {
        SkinMatch skin;
        skin.weapon = QStringLiteral("Desert Eagle");
        skin.finish = QStringLiteral("Printstream");
        skin.wear = QStringLiteral("Field-Tested");
        const QStringList lines = linesOf(finishedCard(whyPriceCard(skin, *_live)));
        QVERIFY2(lines.contains("Почему не продаётся: Конкурент продаёт на 62 ₽ дешевле, и покупатели берут его копию первой"),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains("Что бот делал с ценой"));
        // The heading checked above must be there, while no line may carry this other wording.
        QVERIFY(lines.filter("Решения бота").isEmpty());
    }
};

QUANDREL_TEST(TstSkinCardsDemo);
#include "tst_skin_cards_demo.moc"
