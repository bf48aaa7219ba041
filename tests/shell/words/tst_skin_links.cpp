#include <QtTest>

#include "shell/words/skin_links.h"
#include "test_registry.h"
#include "word_readings.h"

using namespace quandrel;

class SkinLinksTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rewrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* tag, const char* text, const char* result) {
            QTest::newRow(tag) << QString::fromUtf8(text) << QString::fromUtf8(result);
        };
        row("steam listing alone", "https://steamcommunity.com/market/listings/730/AK-47%20%7C%20Redline%20%28Field-Tested%29",
            "сколько стоит AK-47 | Redline (Field-Tested)");
        row("venue slug", "https://lis-skins.com/market/csgo/ak-47-redline-field-tested/", "сколько стоит ak 47 redline field tested");
        row("id before the slug", "https://cs.money/item/123-456-awp-asiimov/", "сколько стоит awp asiimov");
        row("filler segments after the name", "https://tradeit.gg/awp-asiimov/csgo/item/12345", "сколько стоит awp asiimov");
        row("query key first", "https://waxpeer.com/ru/item/ak-47?search=awp+asiimov", "сколько стоит awp asiimov");
        row("market page", "https://market.csgo.com/ru/Rifle/AK-47/AK-47%20%7C%20Redline%20%28Field-Tested%29",
            "сколько стоит AK-47 | Redline (Field-Tested)");
        row("www prefix", "https://www.skinport.com/item/awp-asiimov-field-tested", "сколько стоит awp asiimov field tested");
        row("words kept", "глянь https://csfloat.com/item/awp-asiimov сколько", "глянь awp asiimov сколько");
        row("unknown site", "https://example.com/awp-asiimov", "https://example.com/awp-asiimov");
        row("trailing guillemet", "«https://avan.market/item/awp-asiimov»", "«awp asiimov");
        row("trailing dot", "https://aim.market/item/awp-asiimov.", "сколько стоит awp asiimov");
        row("unmatched bracket", "https://steamcommunity.com/market/listings/730/Sticker%20%7C%20Team%20%28Holo%29)",
            "сколько стоит Sticker | Team (Holo)");
        row("no name of three", "https://lis-skins.com/ab", "https://lis-skins.com/ab");
        row("steam without 730", "https://steamcommunity.com/id/someone", "https://steamcommunity.com/id/someone");
        row("a trailing blank alone", "https://example.com/awp-asiimov ", "https://example.com/awp-asiimov");
        row("no link", "сколько стоит awp", "сколько стоит awp");
    }
    void rewrites() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(withSkinLinks(text), result);
    }

    void inspectLinksStay() {
        const QString text = QStringLiteral(
            "steam://rungame/730/76561202255233023/+csgo_econ_action_preview%20S1A2D3 и https://lis-skins.com/awp-asiimov");
        QVERIFY(hasInspectLink(text));
        QCOMPARE(withSkinLinks(text), text);
        QVERIFY(!hasInspectLink(QStringLiteral("https://lis-skins.com/awp-asiimov")));
    }

    void linkAlone() {
        QCOMPARE(skinOfLink(QStringLiteral("https://lis-skins.ru/market/csgo/awp-asiimov/")), std::optional<QString>(QStringLiteral("awp asiimov")));
        QVERIFY(!skinOfLink(QStringLiteral("not a link")));
        QVERIFY(!skinOfLink(QStringLiteral("https://waxpeer.com/")));
        QCOMPARE(skinOfLink(QStringLiteral("https://waxpeer.com/item?name=%E2%98%85%20Karambit")), std::optional<QString>(QStringLiteral("★ Karambit")));
        QCOMPARE(skinOfLink(QStringLiteral("https://waxpeer.com/item/awp%ZZasiimov")), std::optional<QString>(QStringLiteral("awp%ZZasiimov")));
    }

    void badInput() {
        (void)withSkinLinks(QStringLiteral("https://") + QString(100000, QLatin1Char('a')));
        (void)withSkinLinks(QStringLiteral("https://lis-skins.com/") + QChar(0xD800));
        (void)withSkinLinks(QStringLiteral("((( [a- \\ $^ *+? https://"));
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(SkinLinksTest);
#include "tst_skin_links.moc"
