// Journal lines pasted into the assistant: which texts are journal lines, what the server is
// asked, and the card its explanation makes.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/market/journal_lines.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Texts take one path here: journalLineIntent gives no value for an ordinary text, or a waiting
// card whose `later` builder is run by settle() against the fake server. The card table skips the
// server and hands a parsed explanation straight to journalLineCard. Qt Test runs a slot once for
// each row its `_data` twin adds, with init() and cleanup() around every row, so a server reply
// has to be set inside the test that needs it.
class TstJournalLines final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // The rows mark the edges of recognition: 429 and 502 count while 200 in the same sentence
    // shape does not, letter case is ignored, the space before "ms" is optional, and a mark is
    // found in the middle of a longer question.
    void isJournalLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("journal");
        QTest::newRow("rate limit") << "HTTP 429 on GET /items/board" << true;
        QTest::newRow("any case") << "http 502 on post /accounts/a1/start" << true;
        QTest::newRow("success status") << "HTTP 200 on GET /" << false;
        QTest::newRow("timeout joined") << "timeout of 15000ms exceeded" << true;
        QTest::newRow("timeout spaced") << "timeout of 15000 ms exceeded" << true;
        QTest::newRow("inside a question") << "что значит keepalive ping failed у меня в логе?" << true;
        QTest::newRow("Russian mark") << "Steam: неверная ссылка для обмена" << true;
        QTest::newRow("plain question") << "почему бот не продаёт" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isJournalLine() {
        QFETCH(QString, text);
        QFETCH(bool, journal);
        // The qualifier is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(quandrel::isJournalLine(text), journal);
        // The recogniser and the intent must agree on every row, so an intent exists exactly where
        // the text counts as a journal line.
        QCOMPARE(journalLineIntent(text, *_f.live).has_value(), journal);
    }

    // The whole pasted text goes to the server, and its explanation becomes the card.
    void explainsWholeText() {
        // Words before the log line, a time stamp and a tail after it are all in the text, so the
        // comparison with the query below fails if any part is cut off.
        const QString text = QStringLiteral("Что это? [12:01] HTTP 429 on GET /items/board, retry in 30s");
        Json explanation = Json::object();
        explanation["kind"] = "rate_limit";
        explanation["title"] = "Маркет попросил реже спрашивать";
        explanation["what"] = "Бот слишком часто спрашивал доску цен.";
        explanation["action"] = "wait";
        _f.server().answerJson("GET", "/oracle/explain-line", Json{{"explanation", explanation}});
        const auto waiting = journalLineIntent(text, *_f.live);
        QVERIFY(waiting);
        QCOMPARE(waiting->title, QStringLiteral("Разбираю строку журнала…"));
        // The waiting card has a title alone; lines and steps come with the settled one.
        QVERIFY(waiting->lines.isEmpty() && waiting->steps.isEmpty());
        QCOMPARE(waiting->basis, AnswerBasis::reasoned);
        auto out = settle(waiting->later());
        QVERIFY(out.ok());
        QCOMPARE(_f.server().last().queryValue("text"), std::optional<QString>(text));
        QCOMPARE(out.value->title, QStringLiteral("Маркет попросил реже спрашивать"));
        QCOMPARE(linesOf(*out.value),
                 (QStringList{"Бот слишком часто спрашивал доску цен.", "Делать ничего не нужно: бот повторит сам"}));
    }

    // A failed request and a good reply with a null explanation must end in the same card. In both
    // cases out.ok() holds, so the failure reaches the user as a card and not as an error.
    void serverHasNoAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("failed") << 500 << QByteArray("{}");
        QTest::newRow("no explanation") << 200 << QByteArray("{\"explanation\":null}");
    }
    void serverHasNoAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _f.server().answer("GET", "/oracle/explain-line", Reply::raw(body, status, "application/json"));
        // The text must stay one that journalLineIntent recognises, because the optional is
        // dereferenced at once.
        auto out = settle(journalLineIntent("bad_item", *_f.live)->later());
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Эту строку журнала я пока не знаю"));
        QCOMPARE(linesOf(*out.value), QStringList{"Опишите своими словами, что не так, — разберусь."});
        QVERIFY(out.value->steps.isEmpty());
        QCOMPARE(out.value->accent, QRgb(0xFF2EE6F0));
    }

    // The action picks the second line and the accent: "person" gives yellow, "none" and "wait"
    // give cyan. The kind picks the steps, so "trade_link" and "steam_session" share the accounts
    // step although their actions differ, and "price" has none.
    void card_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("todo");
        QTest::addColumn<QString>("actionLine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QRgb>("accent");
        const QRgb cyan = 0xFF2EE6F0;
        const QRgb yellow = 0xFFF2E35C;
        QTest::newRow("bot's decision") << "price" << "none" << "" << "Делать ничего не нужно: это решение бота"
                                        << QStringList{} << cyan;
        QTest::newRow("trade link, the user acts")
            << "trade_link" << "person" << "Обновите ссылку в настройках." << "Нужно ваше действие"
            << QStringList{"*Аккаунты>accounts"} << yellow;
        QTest::newRow("steam session waits") << "steam_session" << "wait" << "" << "Делать ничего не нужно: бот повторит сам"
                                             << QStringList{"*Аккаунты>accounts"} << cyan;
        QTest::newRow("hand confirmation")
            << "hand_confirmation" << "person" << "" << "Нужно ваше действие"
            << QStringList{"Подтверждения?как подтвердить продажу в steam"} << yellow;
    }
    void card() {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(QString, todo);
        QFETCH(QString, actionLine);
        QFETCH(QStringList, steps);
        QFETCH(QRgb, accent);
        Json e = Json::object();
        e["kind"] = kind.toStdString();
        e["title"] = "Заголовок";
        e["what"] = "Что случилось.";
        e["action"] = action.toStdString();
        if (!todo.isEmpty()) e["todo"] = todo.toStdString();
        const IntentAnswer a = journalLineCard(LineExplanation::fromJson(e));
        QStringList lines{"Что случилось.", actionLine};
        if (!todo.isEmpty()) lines << todo;
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(stepsOf(a), steps);
        QCOMPARE(a.accent, accent);
        QCOMPARE(a.glyph, QStringLiteral("guide"));
        QCOMPARE(a.basis, AnswerBasis::reasoned);
    }
};

QUANDREL_TEST(TstJournalLines);
#include "tst_journal_lines.moc"
