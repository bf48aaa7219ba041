// The venue client answers: which requests ask about a slow market or the user's venues, the
// two cards over the fake server (nothing fetched before the builder runs; a failure, a wrong
// shape or a gone store still gives a card) and the demo's answers typed to the assistant.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/account/intent_client.h"
#include "shell/answers/answer_fixture.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Checks two answer cards that are built in two stages: a waiting card that carries only a title,
// glyph, accent and a `later` builder, and the finished card that the builder returns. The tests
// first match typed requests to a card, then queue a reply on the fake server, run the builder
// through settled() and compare the texts. Bad replies are fed in to pin the fallback wording. The
// last test takes the same path from understand() with the demo client instead of the fixture's
// server.
const QString kRetries = QStringLiteral(
    "Бот сам повторяет запросы: цены и выставление могут запаздывать на минуты, деньги и копии в безопасности.");
const QString kNoStop = QStringLiteral("Останавливать бота не нужно — когда маркет оживёт, бот догонит сам.");

// The first line of the slow-market card whenever the reply held no usable line. Joined on each
// call, so kMarketHost is read while the test table is filled and not during static
// initialisation.
QString hostLine() {
    return QStringLiteral("Иногда ") + kMarketHost +
           QStringLiteral(" отвечает медленно или отказывает: «слишком часто», ошибки, обрывы.");
}

}  // namespace

// Qt Test calls init() and cleanup() around each data row, so every row gets a fresh _f with its
// own server record and store. The request counts below rely on that.
class TstVenueClient final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Runs the builder of a waiting card to its end and returns the finished card. It stops with
    // qFatal because QVERIFY expands to a plain `return;`, which does not compile in a function
    // that returns a value.
    IntentAnswer settled(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("a venue card without a builder");
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("a venue card builder failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The expected titles and lines are Russian literals, so the language has to be set before
        // any card is made.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    // ---- which requests ----

    void asks_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("card");
        // The request doubles as the row name, so a failure prints the phrase that was misread.
        // fromUtf8 is needed because the phrases are Cyrillic char literals.
        const auto row = [](const char* heard, const char* card) { QTest::newRow(heard) << QString::fromUtf8(heard) << QString::fromUtf8(card); };
        row("маркет тормозит", "slow");
        // One word between the market and the verb is still understood; the row with two words
        // between them, "очень сильно", expects no answer.
        row("маркет сегодня тормозит", "slow");
        row("маркет не отвечает", "slow");
        row("маркета лагает с утра", "slow");
        // The market may also be named in Latin letters, with a dot or with a space.
        row("market.csgo виснет", "slow");
        row("market csgo глючит", "slow");
        row("маркет очень сильно тормозит", "none");
        // The market alone, with no complaint, is not a question about its speed.
        row("маркет", "none");
        row("мои площадки", "venues");
        // No word for a venue is needed here: asking where buying pays best is enough.
        row("где мне выгоднее покупать", "venues");
        row("где лучше всего закупать", "venues");
        row("на какой площадке я заработал больше", "venues");
        row("мои результаты по площадкам", "venues");
        // Both subjects are named, the venues first, and the slow market still wins. The result
        // therefore depends on the order of the checks, not on the order of the words.
        row("мои площадки, а то маркет тормозит", "slow");
        row("площадка", "none");
    }
    void asks() {
        QFETCH(QString, heard);
        QFETCH(QString, card);
        const std::optional<IntentAnswer> a = clientIntent(heard, _f.live.get());
        // The waiting title tells which card came back. An unknown title is passed on as it is, so
        // the failed comparison shows it.
        const QString got = !a ? QStringLiteral("none")
                            : a->title == QStringLiteral("Смотрю, как отвечает маркет…") ? QStringLiteral("slow")
                            : a->title == QStringLiteral("Смотрю ваши площадки…")       ? QStringLiteral("venues")
                                                                                          : a->title;
        QCOMPARE(got, card);
        // The separate predicate has to agree with clientIntent in both directions: true for the
        // "slow" rows and false for the venue rows and the unanswered ones.
        QCOMPARE(asksMarketSlow(heard), card == QStringLiteral("slow"));
        // nothing is asked of the server before a builder runs
        QVERIFY(_f.server().requests().empty());
    }

    // The phrase is one that asks() expects to be understood, so the missing store alone is what
    // leaves it unanswered.
    void noStoreNoAnswer() { QVERIFY(!clientIntent(QStringLiteral("маркет тормозит"), nullptr)); }

    void waitingCards() {
        const IntentAnswer slow = marketSlowCard(*_f.live);
        QCOMPARE(slow.glyph, QStringLiteral("health"));
        QCOMPARE(slow.accent, QRgb(0xFFF2E35C));
        // A waiting card shows no lines or steps that the reply could later contradict; the
        // builder is all it adds to its title.
        QVERIFY(slow.lines.isEmpty() && slow.steps.isEmpty() && slow.later);
        const IntentAnswer venues = myVenuesCard(*_f.live);
        QCOMPARE(venues.glyph, QStringLiteral("markets"));
        QCOMPARE(venues.accent, QRgb(0xFF2EE6F0));
        QVERIFY(venues.lines.isEmpty() && venues.steps.isEmpty() && venues.later);
    }

    // ---- the market-slow card ----

    void marketSlow_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        // Three titles are possible: a non-empty text in "line" gives "сейчас тормозит", a map
        // without one gives "как обычно", and a failed or misshapen reply gives "иногда тормозит",
        // which claims nothing about today.
        QTest::newRow("a line") << QByteArray(R"({"slow": true, "line": "Маркет отвечает по 4 с"})") << 200
                                << "Маркет сейчас тормозит" << "Маркет отвечает по 4 с";
        QTest::newRow("no line") << QByteArray(R"({"slow": false})") << 200 << "Сегодня маркет отвечает как обычно"
                                 << hostLine();
        QTest::newRow("an empty line") << QByteArray(R"({"line": ""})") << 200 << "Сегодня маркет отвечает как обычно"
                                       << hostLine();
        // A number in "line" counts as no line: it is neither printed nor treated as a failed
        // reply.
        QTest::newRow("a line that is no text") << QByteArray(R"({"line": 5})") << 200
                                                << "Сегодня маркет отвечает как обычно" << hostLine();
        // The tags are expected back unchanged, so the card passes the server's text on without
        // stripping or escaping it. The row has no "slow" field either, so the line is enough to
        // choose the title.
        QTest::newRow("a line with markup") << QByteArray(R"({"line": "<b>медленно</b>"})") << 200
                                            << "Маркет сейчас тормозит" << "<b>медленно</b>";
        // Valid JSON of the wrong kind is handled like a failure, not like a map with no line.
        QTest::newRow("not a map") << QByteArray("[1, 2]") << 200 << "Маркет иногда тормозит" << hostLine();
        QTest::newRow("not json") << QByteArray("<html>") << 200 << "Маркет иногда тормозит" << hostLine();
        QTest::newRow("server error") << QByteArray(R"({"error": "internal"})") << 500 << "Маркет иногда тормозит"
                                      << hostLine();
        QTest::newRow("not offered") << QByteArray(R"({"error": "not_found"})") << 404 << "Маркет иногда тормозит"
                                     << hostLine();
    }
    void marketSlow() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, first);
        // The reply has to be in place before settled(), because the builder is what sends the
        // request.
        _f.server().answer("GET", "/accounts/market-slow", Reply::raw(body, status, "application/json"));
        const IntentAnswer card = settled(marketSlowCard(*_f.live));
        QCOMPARE(card.title, title);
        // Only the first line depends on the reply; the two reassurances close the card in every
        // row, failures included.
        QCOMPARE(linesOf(card), (QStringList{first, kRetries, kNoStop}));
        // The waiting card's accent survives only when the market is reported slow now; the other
        // two titles switch to the second accent.
        QCOMPARE(card.accent, QRgb(title == QStringLiteral("Маркет сейчас тормозит") ? 0xFFF2E35C : 0xFF2EE6F0));
        QCOMPARE(card.glyph, QStringLiteral("health"));
        QVERIFY(card.steps.isEmpty());
        // A finished card must not carry another builder, or it would still count as waiting.
        QVERIFY(!card.later);
        QCOMPARE(card.basis, AnswerBasis::figures);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/market-slow"), 1);
    }

    // ---- the my-venues card ----

    void venueLines_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("in the server's order")
            << QByteArray(R"({"venues": [{"text": "Lis-skins: +14 %"}, {"text": "Waxpeer: +3 %"}]})")
            << QStringList{"Lis-skins: +14 %", "Waxpeer: +3 %"};
        // Of seven entries the first three are not objects, the next three have an empty, numeric
        // or absent text, and only the last gives a line. One bad entry does not cost the user the
        // good ones.
        QTest::newRow("wrong entries skipped")
            << QByteArray(R"({"venues": [1, null, "x", {"text": ""}, {"text": 7}, {"venue": "avan"}, {"text": "Avan: +2 %"}]})")
            << QStringList{"Avan: +2 %"};
        QTest::newRow("no text anywhere") << QByteArray(R"({"venues": [{"venue": "a"}, {"text": ""}]})") << QStringList{};
        // An object in place of the list gives no lines, even though it has a "text" of its own.
        QTest::newRow("venues not a list") << QByteArray(R"({"venues": {"text": "x"}})") << QStringList{};
        QTest::newRow("no venues") << QByteArray(R"({})") << QStringList{};
    }
    void venueLines() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, lines);
        // The parser is called directly, with no server or builder in between.
        QCOMPARE(myVenueLines(parseJson(body)), lines);
    }

    void myVenues() {
        _f.server().answerJson("GET", "/accounts/my-venues",
                               Json{{"venues", Json::array({Json{{"text", "Lis-skins: +14 %"}}, Json{{"text", "Aim: +9 %"}}})},
                                    {"how", "Только копии с ценой покупки"}});
        const IntentAnswer card = settled(myVenuesCard(*_f.live));
        QCOMPARE(card.title, QStringLiteral("Ваши площадки за 60 дней"));
        QCOMPARE(linesOf(card), (QStringList{"Lis-skins: +14 %", "Aim: +9 %", "Только копии с ценой покупки"}));
        QVERIFY(std::holds_alternative<DetailLine>(card.lines.at(0)));
        // The "how" text follows the venue lines as an info note. With two venues it lands at
        // index 2.
        const auto* note = std::get_if<NoteLine>(&card.lines.at(2));
        QVERIFY(note);
        QCOMPARE(note->tone, NoteTone::info);
        // The step to buying appears only when there is something to compare; the empty card below
        // keeps just the markets step.
        QCOMPARE(stepsOf(card), (QStringList{"*Маркеты>markets", "Арбитраж>buying"}));
        QCOMPARE(card.glyph, QStringLiteral("markets"));
        QCOMPARE(card.accent, QRgb(0xFF2EE6F0));
    }

    // A "how" that is not text drops the note alone and leaves the venue line in place.
    void myVenuesWithoutHow() {
        _f.server().answerJson("GET", "/accounts/my-venues",
                               Json{{"venues", Json::array({Json{{"text", "Lis-skins: +14 %"}}})}, {"how", 12}});
        const IntentAnswer card = settled(myVenuesCard(*_f.live));
        QCOMPARE(linesOf(card), QStringList{"Lis-skins: +14 %"});
    }

    void nothingToCompare_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Here the reply is sound but no venue has a text, so its "how" is dropped as well. Unlike
        // the slow-market card, this one words an empty result and a failure alike.
        QTest::newRow("no texts") << QByteArray(R"({"venues": [{"venue": "lis-skins"}], "how": "x"})") << 200;
        QTest::newRow("server error") << QByteArray(R"({"error": "internal"})") << 500;
        QTest::newRow("not json") << QByteArray("oops") << 200;
    }
    void nothingToCompare() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        _f.server().answer("GET", "/accounts/my-venues", Reply::raw(body, status, "application/json"));
        const IntentAnswer card = settled(myVenuesCard(*_f.live));
        QCOMPARE(card.title, QStringLiteral("Пока нечего сравнивать"));
        QCOMPARE(linesOf(card), QStringList{QStringLiteral(
                                    "Нужны ваши копии с измеренной ценой покупки, купленные от недели до 60 дней назад.")});
        QCOMPARE(stepsOf(card), QStringList{"*Маркеты>markets"});
    }

    // A store closed before the builder runs gives the fallback card, and nothing is sent.
    void storeGone() {
        const IntentAnswer slow = marketSlowCard(*_f.live);
        const IntentAnswer venues = myVenuesCard(*_f.live);
        // Both builders were made while the store was alive and run after it is gone, so they must
        // check for it when they run and not rely on the reference passed to the card functions.
        _f.live.reset();
        QCOMPARE(settled(slow).title, QStringLiteral("Маркет иногда тормозит"));
        QCOMPARE(settled(venues).title, QStringLiteral("Пока нечего сравнивать"));
        QVERIFY(_f.server().requests().empty());
    }

    // ---- the demo, typed to the assistant ----

    void demo() {
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        auto current = client;
        ShellLive live(client, [current] { return current; });
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        // Goes through understand() and not clientIntent(), so the title check also fails if some
        // other answer takes the phrase first.
        const IntentAnswer slow = understand(QStringLiteral("маркет тормозит"), &live, sections);
        QCOMPARE(slow.title, QStringLiteral("Смотрю, как отвечает маркет…"));
        const IntentAnswer slowCard = settled(slow);
        QCOMPARE(slowCard.title, QStringLiteral("Маркет сейчас тормозит"));
        // The expected line is read from the demo data, so rewording it there does not break this
        // test. at() throws if the entry is removed.
        const QString line = QString::fromStdString(demoAnswers().at("GET /accounts/market-slow").at("line").get<std::string>());
        // value(0) gives an empty string for a card without lines, so the comparison fails instead
        // of reading out of range.
        QCOMPARE(linesOf(slowCard).value(0), line);

        const IntentAnswer venues = understand(QStringLiteral("мои площадки"), &live, sections);
        QCOMPARE(venues.title, QStringLiteral("Смотрю ваши площадки…"));
        const IntentAnswer venuesCard = settled(venues);
        QCOMPARE(venuesCard.title, QStringLiteral("Ваши площадки за 60 дней"));
        const QStringList lines = linesOf(venuesCard);
        QCOMPARE(lines.size(), 4);  // three venues and how they are counted
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("Lis-skins: ")), qPrintable(lines.join(u'\n')));
        QVERIFY(std::holds_alternative<NoteLine>(venuesCard.lines.at(3)));
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include that follows is needed to compile its
// meta-object code, through which Qt Test finds the slots.
QUANDREL_TEST(TstVenueClient);
#include "tst_venue_client.moc"
