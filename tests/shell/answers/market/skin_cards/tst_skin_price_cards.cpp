// The skin price card over the fake server: which market price it shows, what the user holds,
// the steps the venue links give, the wears card, and the watch card with its threshold.
#include <QtTest>

#include "shell/answers/market/skin_cards.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Drives the skin price card, the wears card and the watch card against a fake server whose
// answers each test sets. skinCard returns a waiting card at once, and finishedCard settles it
// into the one with figures; a skin without a wear leads to the list of wears instead. watchCard
// needs no settling, and its first step sends the watch request when run. Text is compared through
// linesOf and stepsOf, which flatten lines and steps into strings, so flags such as falling or url
// are read from the card itself.
const char* kAsiimovFt = "AWP | Asiimov (Field-Tested)";
// Passing std::nullopt for the wear is what selects the wears card, or the wear question in
// watchCard.
SkinMatch asiimov(std::optional<QString> wear = QStringLiteral("Field-Tested")) {
    return skinOf("AWP", "Asiimov", std::move(wear));
}
}  // namespace

// init makes every price route fail before each test, so a figure on a card can come only from an
// answer that the test itself has set.
class TstSkinPriceCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Every part of the facts fails unless a test answers it.
    void allFail() {
        // A test overrides one of these by answering the same method and path again. The watchlist
        // route is not among them, so the watch tests set it themselves.
        for (const char* path : {"/items/external-prices", "/items/venue-links"})
            _f.server().answerJson("POST", path, Json{{"error", "x"}}, 500);
        for (const char* path : {"/items/steam-market-price", "/items/buy-recommendations", "/items/board"})
            _f.server().answerJson("GET", path, Json{{"error", "x"}}, 500);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        allFail();
    }
    void cleanup() { _f.done(); }

    void waitingCards_data() {
        QTest::addColumn<bool>("withWear");
        QTest::addColumn<QString>("title");
        QTest::newRow("with a wear") << true << "AWP | Asiimov (Field-Tested) — собираю цены…";
        QTest::newRow("without") << false << "AWP | Asiimov — смотрю цены по износам…";
    }
    void waitingCards() {
        QFETCH(bool, withWear);
        QFETCH(QString, title);
        const SkinMatch skin = withWear ? asiimov() : asiimov(std::nullopt);
        // The card is looked at before it is settled: it has a title and a pending part, but no
        // lines or steps yet. Topic and subject are already filled at this point, and the finished
        // card has dropped the topic again.
        const IntentAnswer a = skinCard(skin, *_f.live);
        QCOMPARE(a.title, title);
        QVERIFY(a.lines.isEmpty() && a.steps.isEmpty() && a.later);
        QCOMPARE(a.topic, std::optional<QString>(QStringLiteral("skin")));
        QCOMPARE(a.subject, std::optional<SkinMatch>(skin));
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
    }

    // The board's rival price wins over the deal's expected sale price.
    void marketPriceSource_data() {
        // Both rows get the same deal with a sale price of 650000. The first also has a rival at
        // 703800, which must be shown instead; without it the deal's price appears under a
        // different wording, so the reader can tell the two sources apart.
        QTest::addColumn<bool>("rival");
        QTest::addColumn<QString>("line");
        QTest::newRow("board rival") << true << QString("Маркет: самая дешёвая не наша — " + rub(703800));
        QTest::newRow("deal sale") << false << QString("Маркет: продаётся по — " + rub(650000));
    }
    void marketPriceSource() {
        QFETCH(bool, rival);
        QFETCH(QString, line);
        Json row = boardRow(kAsiimovFt);
        // The key is left out altogether in the second case, so the fallback is tested on a row
        // that exists but has no rival price.
        if (rival) row["rivalPriceMinor"] = 703800;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({dealOf(kAsiimovFt, 8.46, 593400, 650000, 11.6)}));
        const IntentAnswer a = finishedCard(skinCard(asiimov(), *_f.live));
        const QStringList lines = linesOf(a);
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        // The deal line keeps the deal's own pair, 593400 and 650000, even when the market line
        // above shows the rival's 703800.
        QVERIFY(lines.contains(QString("Арбитраж: купить → продать — " + rub(593400) + " → " + rub(650000) + " " +
                                       ShellLive::pct(8.46))));
        // The zero asks pct for no decimals, so the two-week estimate is rounded, while the deal's
        // 8.46 goes through the default format.
        QVERIFY(lines.contains(QString("Ожидаемо за 2 недели — ≈" + ShellLive::pct(11.6, 0))));
        QCOMPARE(a.title, QString(kAsiimovFt));
        QCOMPARE(a.topic, std::nullopt);
        QVERIFY(stepsOf(a).contains("В арбитраж>buying"));
    }

    void arbitrageFalls_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("falling");
        // The direction follows the sign of the percent: -3.2 must be marked as falling and 4.0
        // must not.
        QTest::newRow("a loss") << -3.2 << true;
        QTest::newRow("a profit") << 4.0 << false;
    }
    void arbitrageFalls() {
        QFETCH(double, percent);
        QFETCH(bool, falling);
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({dealOf(kAsiimovFt, percent, 593400, 650000)}));
        const IntentAnswer a = finishedCard(skinCard(asiimov(), *_f.live));
        // The falling flag is not part of the flattened text, so the line is found by its type.
        // The pointer refers into a.lines and is valid as long as the card is.
        const GainLine* gain = nullptr;
        for (const AnswerLine& l : a.lines)
            if (const auto* g = std::get_if<GainLine>(&l)) gain = g;
        QVERIFY(gain);
        QCOMPARE(gain->falling, falling);
        QCOMPARE(gain->change, std::optional<QString>(ShellLive::pct(percent)));
    }

    void holdings_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("locked");
        QTest::addColumn<QString>("line");
        // The count is 2 although held is 0, so listed copies count even when none is held. In the
        // next row 3 held and 1 listed still give 3, not 4, so the two numbers are not added up.
        QTest::newRow("listed only") << 0 << 2 << 0 << QString("У вас — 2 шт · на продаже 2 по " + rub(696900));
        QTest::newRow("held, locked, listed") << 3 << 1 << 1
                                              << QString("У вас — 3 шт · 1 в локе · на продаже 1 по " + rub(696900));
        QTest::newRow("held, nothing listed") << 2 << 0 << 0 << QString("У вас — 2 шт");
        // An empty text means that no holding line may appear, even though the board does have a
        // row for the skin.
        QTest::newRow("nothing") << 0 << 0 << 0 << QString();
    }
    void holdings() {
        QFETCH(int, held);
        QFETCH(int, listed);
        QFETCH(int, locked);
        QFETCH(QString, line);
        Json row = boardRow(kAsiimovFt);
        row["held"] = held;
        row["listed"] = listed;
        row["locked"] = locked;
        // Our price is set in every row, but the line quotes it only when something is listed: 2
        // held with 0 listed reads just "2 шт".
        row["ourPriceMinor"] = 696900;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        const QStringList lines = linesOf(finishedCard(skinCard(asiimov(), *_f.live)));
        if (line.isEmpty()) {
            QVERIFY(lines.filter("У вас").isEmpty());
        } else {
            QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        }
    }

    void nothingAnswers() {
        const IntentAnswer a = finishedCard(skinCard(asiimov(), *_f.live));
        // Failed requests do not fail the card. It still settles, says that there are no prices,
        // and keeps the two steps that need no price or venue link.
        QCOMPARE(linesOf(a), QStringList{"Цен по нему сейчас нет нигде — проверьте износ или название."});
        QCOMPARE(stepsOf(a), (QStringList{"График продаж", "Следить?следи за AWP Asiimov FT"}));
        // The chart step carries the full market name with the wear, not the short form used in
        // requests.
        QCOMPARE(a.steps.first().chart, std::optional<QString>(kAsiimovFt));
    }

    void pricesInOrder() {
        _f.server().answerJson("POST", "/items/external-prices", outsidePrices({{kAsiimovFt, 593400}}));
        // This route answers in whole roubles, unlike the others: 8832.0 must come out as 883200
        // minor units, so a lost factor of 100 would show here.
        _f.server().answerJson("GET", "/items/steam-market-price", steamPrice(kAsiimovFt, 8832.0));
        Json row = boardRow(kAsiimovFt);
        row["rivalPriceMinor"] = 703800;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        const QStringList lines = linesOf(finishedCard(skinCard(asiimov(), *_f.live)));
        // The whole list is compared, so the order counts, and any extra line, such as one for a
        // deal that was never answered, would fail the test.
        QCOMPARE(lines, (QStringList{"lis-skins — " + rub(593400), "Маркет: самая дешёвая не наша — " + rub(703800),
                                     "Steam — " + rub(883200)}));
    }

    // Wrong answers: a negative price is no price, a deal with no number for its percent still reads.
    void badFigures() {
        _f.server().answerJson("POST", "/items/external-prices", outsidePrices({{kAsiimovFt, -5}}));
        Json row = boardRow(kAsiimovFt);
        // The negative rival price must be passed over as if absent, which lets the deal's 650000
        // take its place below.
        row["rivalPriceMinor"] = -100;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        // The deal has both prices but no percent. Its line is kept and the percent reads as zero,
        // so one missing number does not remove the rest.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({dealOf(kAsiimovFt, std::nullopt, 593400, 650000)}));
        const QStringList lines = linesOf(finishedCard(skinCard(asiimov(), *_f.live)));
        QVERIFY(lines.filter("lis-skins").isEmpty());
        QVERIFY2(lines.contains(QString("Маркет: продаётся по — " + rub(650000))), qPrintable(lines.join('\n')));
        QCOMPARE(lines.filter("Арбитраж: купить → продать"),
                 QStringList{"Арбитраж: купить → продать — " + rub(593400) + " → " + rub(650000) + " " + ShellLive::pct(0)});
    }

    // Only web pages become steps; the market step is the primary one.
    void venueLinkSteps_data() {
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("lis");
        QTest::addColumn<QStringList>("steps");
        // Both http and https pass.
        QTest::newRow("web pages") << "https://market.example/item/1" << "http://lis.example/a"
                                   << QStringList{"График продаж", "*Маркет", "lis-skins", "Следить?следи за AWP Asiimov FT"};
        QTest::newRow("a script address") << "javascript:alert(1)" << "file:///etc/passwd"
                                          << QStringList{"График продаж", "Следить?следи за AWP Asiimov FT"};
        // Neither value is a full web address: the first has a scheme without a host, the second a
        // host and path without a scheme.
        QTest::newRow("no host") << "https://" << "lis-skins.com/a"
                                 << QStringList{"График продаж", "Следить?следи за AWP Asiimov FT"};
    }
    void venueLinkSteps() {
        QFETCH(QString, market);
        QFETCH(QString, lis);
        QFETCH(QStringList, steps);
        // The byte arrays are named so that the pointers taken from them below stay valid while
        // the answer is being built.
        const QByteArray m = market.toUtf8();
        const QByteArray l = lis.toUtf8();
        _f.server().answerJson("POST", "/items/venue-links", venueLinksOf(kAsiimovFt, {{"market", m.constData()}, {"lis", l.constData()}}));
        const IntentAnswer a = finishedCard(skinCard(asiimov(), *_f.live));
        QCOMPARE(stepsOf(a), steps);
        // Steps such as the chart and the watch request have no url, so only those that have one
        // are checked.
        for (const IntentStep& s : a.steps)
            if (s.url) QVERIFY(s.url->startsWith(QStringLiteral("http")));
    }

    void wearsCard() {
        // Well-Worn is answered without a price and must get neither a line nor a step; the two
        // priced wears get both.
        _f.server().answerJson("POST", "/items/external-prices",
                               outsidePrices({{"AWP | Asiimov (Field-Tested)", 593400},
                                              {"AWP | Asiimov (Battle-Scarred)", 420000},
                                              {"AWP | Asiimov (Well-Worn)", std::nullopt}}));
        const IntentAnswer a = finishedCard(skinCard(asiimov(std::nullopt), *_f.live));
        QCOMPARE(a.title, QStringLiteral("AWP | Asiimov"));
        QCOMPARE(linesOf(a), (QStringList{"Цена на lis-skins по износам. Нажмите износ — покажу всё по нему:",
                                          "FT · Field-Tested — " + rub(593400), "BS · Battle-Scarred — " + rub(420000)}));
        QCOMPARE(stepsOf(a), (QStringList{"*FT?AWP Asiimov FT", "BS?AWP Asiimov BS"}));
        QCOMPARE(a.topic, std::nullopt);
    }

    // The Asiimov comes from 0.18 up: never offered Factory New or Minimal Wear.
    void wearsCardWithoutPrices() {
        const IntentAnswer a = finishedCard(skinCard(asiimov(std::nullopt), *_f.live));
        QCOMPARE(linesOf(a), QStringList{"Цен lis-skins по нему сейчас нет — назовите износ, посмотрю остальное."});
        // With no price at all nothing is filtered by price: WW is offered here, though wearsCard
        // leaves it out. No step is primary.
        QCOMPARE(stepsOf(a), (QStringList{"FT?AWP Asiimov FT", "WW?AWP Asiimov WW", "BS?AWP Asiimov BS"}));
    }

    // Only the wears within the skin's float range as the shipped skin data gives it.
    void wearsOffered_data() {
        QTest::addColumn<QByteArray>("weapon");
        QTest::addColumn<QByteArray>("finish");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("no factory new") << QByteArray("AK-47") << QByteArray("Redline")
                                        << QStringList{"MW", "FT", "WW", "BS"};
        QTest::newRow("every wear") << QByteArray("AK-47") << QByteArray("Slate")
                                    << QStringList{"FN", "MW", "FT", "WW", "BS"};
        // The star is part of the weapon name, so the lookup has to find the knife's range with it
        // in place.
        QTest::newRow("a knife under its star") << QByteArray("★ Karambit") << QByteArray("Fade")
                                                << QStringList{"FN", "MW"};
        // With no range known, nothing can be ruled out, and all five wears are offered.
        QTest::newRow("not in the data") << QByteArray("AK-47") << QByteArray("Nothing Such")
                                         << QStringList{"FN", "MW", "FT", "WW", "BS"};
    }
    void wearsOffered() {
        QFETCH(QByteArray, weapon);
        QFETCH(QByteArray, finish);
        QFETCH(QStringList, codes);
        const IntentAnswer a =
            finishedCard(skinCard(skinOf(weapon.constData(), finish.constData(), std::nullopt), *_f.live));
        QStringList labels;
        // The price route fails in this test, so the steps are the full set of offered wears and
        // not only the priced ones.
        for (const IntentStep& s : a.steps) labels << s.label;
        QCOMPARE(labels, codes);
        // nothing is asked of the venue for a wear the skin never comes in
        for (const auto& r : _f.server().requests())
            if (r.path == QLatin1String("/items/external-prices") && !codes.contains(QStringLiteral("FN")))
                QVERIFY(!QString::fromUtf8(r.body).contains(QStringLiteral("Factory New")));
    }

    void askForFlags_data() {
        QTest::addColumn<bool>("statTrak");
        QTest::addColumn<bool>("souvenir");
        QTest::addColumn<QString>("ask");
        QTest::newRow("plain") << false << false << "AWP Asiimov MW";
        QTest::newRow("StatTrak") << true << false << "stattrak AWP Asiimov MW";
        QTest::newRow("souvenir") << false << true << "souvenir AWP Asiimov MW";
    }
    void askForFlags() {
        QFETCH(bool, statTrak);
        QFETCH(bool, souvenir);
        QFETCH(QString, ask);
        // The skin itself is Field-Tested, yet the request must say MW: the wear passed to askFor
        // wins over the one in the match.
        SkinMatch m = asiimov();
        m.statTrak = statTrak;
        m.souvenir = souvenir;
        QCOMPARE(askFor(m, QStringLiteral("Minimal Wear")), ask);
    }

    void watchThreshold_data() {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QString>("text");
        // The threshold is written without needless decimals, so 10.0 gives "10". A fraction keeps
        // its point, and NaN becomes 0, so the text never shows a broken number.
        QTest::newRow("whole") << 10.0 << "10";
        QTest::newRow("fraction") << 7.5 << "7.5";
        QTest::newRow("not a number") << qQNaN() << "0";
    }
    void watchThreshold() {
        QFETCH(double, threshold);
        QFETCH(QString, text);
        const IntentAnswer a = watchCard(asiimov(), *_f.live, threshold);
        QCOMPARE(a.title, QStringLiteral("Следить за AWP | Asiimov (Field-Tested)?"));
        QCOMPARE(linesOf(a), QStringList{"Напишу в Telegram один раз, когда покупка и продажа на маркете дадут от " + text +
                                         "% чистыми; упадёт ниже — снова при следующем выходе на порог."});
        QCOMPARE(stepsOf(a), (QStringList{"*Следить от " + text + "%", "Отмена!dismiss"}));
    }

    void watchRuns() {
        _f.server().answerJson("PUT", "/items/watchlist", Json{{"ok", true}});
        const IntentAnswer a = watchCard(asiimov(), *_f.live, 7.5);
        // Running the first step is what sends the request; settle waits for its result.
        auto out = settle(a.steps.first().run());
        QVERIFY(out.ok());
        QCOMPARE(*out.value, QStringLiteral("Слежу за AWP | Asiimov (Field-Tested) от 7.5%. Он отмечен звездой в «Арбитраже»."));
        const RecordedRequest& sent = _f.server().last();
        QCOMPARE(sent.method, QByteArray("PUT"));
        // The second argument is the value used when the key is absent, so a missing field fails
        // the comparison here.
        QCOMPARE(sent.json().value("marketHashName", ""), std::string(kAsiimovFt));
        // The number must be sent as 7.5 itself, not as the text shown on the card.
        QCOMPARE(sent.json().value("minPercent", 0.0), 7.5);
    }

    void watchFails() {
        _f.server().answerJson("PUT", "/items/watchlist", Json{{"error", "down"}}, 503);
        const IntentAnswer a = watchCard(asiimov(), *_f.live, 10);
        auto out = settle(a.steps.first().run());
        // Both parts matter: the task must have come to an end, and it must have ended in failure,
        // so a task that hangs does not pass as a refusal.
        QVERIFY(out.done && !out.ok());
    }

    void watchWithoutWear() {
        const IntentAnswer a = watchCard(asiimov(std::nullopt), *_f.live, 10);
        QCOMPARE(a.title, QStringLiteral("За каким износом «AWP | Asiimov» следить?"));
        QVERIFY(a.lines.isEmpty());
        // Each step repeats the watch request with a wear added, so choosing one leads back to
        // watchCard with a full name. No wear is preferred, so none has the star.
        QCOMPARE(stepsOf(a), (QStringList{"FN?следи за AWP Asiimov FN", "MW?следи за AWP Asiimov MW",
                                          "FT?следи за AWP Asiimov FT", "WW?следи за AWP Asiimov WW",
                                          "BS?следи за AWP Asiimov BS"}));
    }
};

QUANDREL_TEST(TstSkinPriceCards);
#include "tst_skin_price_cards.moc"
