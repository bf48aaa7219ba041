/*
 * Checks how a long chat message is reduced to the questions in it. The text is looked at in
 * layers: whether it counts as long or folds in the thread, how it splits into error, list and
 * sentence units, whether a line is an error or asks something, and which asks come out at the
 * end. Qt Test runs the private slots, and a slot with a _data twin runs once per row. The class
 * has no fields, so a slot takes nothing from the one before it. The last pair feeds huge and
 * malformed text and checks that the bounds on the result still hold.
 */
#include <QtTest>

#include "shell/router/long_message.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {
QString lt(const char* s) { return QString::fromUtf8(s); }
}  // namespace

class LongMessageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two separate limits: a message is long from 241 characters, and it folds from 281 characters
    // or when it has many lines.
    void longAndFolded() {
        QVERIFY(!isLongMessage(QString(240, u'x')));
        // 243 characters as typed, but the blanks around the text do not count, which leaves 240.
        QVERIFY(!isLongMessage(u"  "_s + QString(240, u'x') + u"\n"_s));
        QVERIFY(isLongMessage(QString(241, u'x')));
        // Three lines of 69 with their breaks and one of 70 make 3 * 70 + 70 = 280, the largest
        // size that stays open at four lines.
        const QString fourLines = QString(69, u'x') + u'\n' + QString(69, u'x') + u'\n' + QString(69, u'x') + u'\n' +
                                  QString(70, u'x');
        QCOMPARE(fourLines.size(), 280);
        QVERIFY(!foldsInThread(fourLines));
        QVERIFY(foldsInThread(fourLines + u'x'));
        // Only 11 characters, so the six lines alone cause the fold.
        QVERIFY(foldsInThread(u"a\nb\nc\nd\ne\nf"_s));
    }

    void asks_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("asks");
        QTest::newRow("greeting and two questions")
            << lt("Привет! У меня несколько вопросов.\nСколько идёт вывод?\nПочему бот не продаёт нож?")
            << QStringList{lt("Сколько идёт вывод?"), lt("Почему бот не продаёт нож?")};
        // The two differ in case and in a doubled blank, so duplicates are compared without regard
        // to either. The first spelling is the one kept.
        QTest::newRow("the same question twice") << lt("Что в локе?\nчто  в локе?")
                                                 << QStringList{lt("Что в локе?")};
        // The second ask is cut free of its opener and has no question mark. It comes back without
        // one: nothing is added to the text.
        QTest::newRow("openers dropped") << lt("Во-первых, сколько стоит нож? И ещё: когда придут деньги")
                                         << QStringList{lt("сколько стоит нож?"), lt("когда придут деньги")};
        QTest::newRow("no question, the telling line")
            << lt("бот выставил нож за 5000 и он висит\nспасибо") << QStringList{lt("бот выставил нож за 5000 и он висит")};
        QTest::newRow("sentences in one line")
            << lt("Бот стоит. Почему он не продаёт? И сколько ждать") << QStringList{lt("Почему он не продаёт?"), lt("сколько ждать")};
        // Even an empty message gives one ask, an empty string, so a caller can take the first
        // element without checking the list.
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }
    void asks() {
        QFETCH(QString, message);
        QFETCH(QStringList, asks);
        QCOMPARE(findAsks(message), asks);
    }

    void sixQuestionsAtMost() {
        QStringList lines;
        // The number makes each line different. Without it the seven would merge as duplicates and
        // the limit would not be reached.
        for (int i = 1; i <= 7; ++i) lines.append(u"Сколько стоит нож номер "_s + QString::number(i) + u'?');
        const QStringList asks = findAsks(lines.join(u'\n'));
        QCOMPARE(asks.size(), 6);
        QCOMPARE(asks.first(), lines.first());
        QCOMPARE(asks.last(), lines.at(5));
    }

    void longQuestionsShareTheRoom() {
        QStringList lines;
        // Each line has 7 + 36 * 6 + 2 = 225 characters, so it would fit alone under the 240 of a
        // single ask. With six of them, each is cut to at most 148, the ellipsis included.
        for (int i = 0; i < 6; ++i) lines.append(u"Почему "_s + u"долго "_s.repeated(36) + QString::number(i) + u'?');
        const QStringList asks = findAsks(lines.join(u'\n'));
        QCOMPARE(asks.size(), 6);
        for (const QString& a : asks) {
            QVERIFY2(a.size() <= 148, qPrintable(a));
            QVERIFY(a.endsWith(u'…'));
        }
    }

    void longSentences() {
        // Only the asking clause at its end is kept.
        const QString clause = lt("почему бот не продаёт?");
        // 6 + 96 * 6 + 7 + 22 = 611 characters without a sentence end before the clause, so the
        // comma is what separates the question from the story.
        const QString story = lt("Скажи ") + lt("слово ").repeated(96) + lt("слово, ") + clause;
        QVERIFY(story.size() > 600);
        QCOMPARE(findAsks(story), QStringList{clause});
        // No asking clause: the last 239 characters, from a whole word.
        const QString plain = lt("Подскажи ") + lt("абв ").repeated(150) + lt("где");
        const QStringList asks = findAsks(plain);
        QCOMPARE(asks.size(), 1);
        QVERIFY(asks.first().size() <= 239);
        QVERIFY(plain.endsWith(asks.first()));
        QVERIFY(asks.first().startsWith(lt("абв ")));
    }

    void pastedTraceGivesItsFirstErrorLine() {
        // 28 + 25 * 14 = 378 characters, too long for one ask. An error line keeps its head and
        // loses its tail, the reverse of a long sentence, because the head names the error.
        const QString first = lt("Error: connect ECONNREFUSED ") + lt("127.0.0.1:443 ").repeated(25);
        const QString trace = first + lt("\n    at Socket.emit (events.js:1:1)\n    at net.js (net.js:9:2)");
        const QStringList asks = findAsks(trace);
        QCOMPARE(asks.size(), 1);
        QVERIFY(asks.first().size() <= 240);
        QVERIFY(asks.first().endsWith(u'…'));
        QVERIFY(asks.first().startsWith(lt("Error: connect ECONNREFUSED 127.0.0.1:443")));
    }

    void units_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("units");  // "e:" error, "l:" list, "s:" sentence
        QTest::newRow("three short lines are a list") << lt("Нож\nПерчатки\nАгент")
                                                      << QStringList{lt("l:Нож"), lt("l:Перчатки"), lt("l:Агент")};
        // The carriage return of a Windows line break must not stay at the end of the first unit.
        QTest::newRow("two are not") << lt("Нож\r\nПерчатки") << QStringList{lt("s:Нож"), lt("s:Перчатки")};
        // The leading dash alone marks a list item, but a question mark in the middle turns the
        // line into sentences. In the next row the mark is at the end and the item stays whole.
        QTest::newRow("item with a question inside")
            << lt("— сколько стоит? и когда продастся") << QStringList{lt("s:сколько стоит?"), lt("s:и когда продастся")};
        QTest::newRow("item ending with a question") << lt("— сколько стоит?") << QStringList{lt("l:сколько стоит?")};
        QTest::newRow("abbreviation т.е.") << lt("т.е. так") << QStringList{lt("s:т.е. так")};
        // A capital after the stop would normally begin a sentence; the abbreviation prevents the
        // split.
        QTest::newRow("abbreviation руб.") << lt("Цена 5 руб. Дальше") << QStringList{lt("s:Цена 5 руб. Дальше")};
        QTest::newRow("marks and brackets") << lt("Правда?!) Да.") << QStringList{lt("s:Правда?!)"), lt("s:Да.")};
        QTest::newRow("error line") << lt("Error: 429 Too Many Requests\nпочему?")
                                    << QStringList{lt("e:Error: 429 Too Many Requests"), lt("s:почему?")};
    }
    void units() {
        QFETCH(QString, message);
        QFETCH(QStringList, units);
        QStringList got;
        // The error flag is read before the list flag, so a unit with both would show as "e:".
        for (const MessageUnit& u : messageUnits(message)) got.append((u.error ? u"e:"_s : u.list ? u"l:"_s : u"s:"_s) + u.text);
        QCOMPARE(got, units);
    }

    void errorLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("error");
        QTest::newRow("status words") << lt("Error: 429 Too Many Requests") << true;
        // The same prefix as the row above, but the user is asking about the error, so the line
        // must not be set aside as pasted output.
        QTest::newRow("asks about it") << lt("Error: почему 429?") << false;
        QTest::newRow("http") << lt("GET /items/board HTTP/1.1 503 Service Unavailable") << true;
        QTest::newRow("json") << lt("{\"error\": \"bad key\"}") << true;
        QTest::newRow("frame") << lt("at Object.run (x.js:1:2)") << true;
        QTest::newRow("log level") << lt("[WARN] slow answer") << true;
        QTest::newRow("clock") << lt("12:30:01 listing done") << true;
        QTest::newRow("russian prefix") << lt("Ошибка: нет ключа") << true;
        QTest::newRow("expired token") << lt("Session has expired") << true;
        QTest::newRow("code in brackets") << lt("не вышло (code: 401)") << true;
        QTest::newRow("plain") << lt("бот ничего не продал") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void errorLines() {
        QFETCH(QString, line);
        QFETCH(bool, error);
        QCOMPARE(isErrorLine(line), error);
    }

    void asking_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        QTest::newRow("mark") << lt("нож?") << true;
        QTest::newRow("after openers") << lt("и ещё сколько стоит нож") << true;
        // With the hyphen the question word means "for some reason" and asks nothing, so a match
        // on the first letters is not enough.
        QTest::newRow("почему-то") << lt("почему-то не продаёт") << false;
        QTest::newRow("как with a comma") << lt("как дела, бро") << false;
        QTest::newRow("как") << lt("как вывести деньги") << true;
        QTest::newRow("asks for advice") << lt("посоветуйте нож до 5000") << true;
        QTest::newRow("english") << lt("tell me about fees") << true;
        QTest::newRow("ukrainian") << lt("скільки коштує нож") << true;
        QTest::newRow("short") << lt("ок") << false;
        QTest::newRow("telling") << lt("бот продал нож") << false;
    }
    void asking() {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(isAsk(text), asks);
    }

    // Inputs that make a pattern backtrack or recurse deeply: up to about 100000 characters, long
    // runs of stops and abbreviations, and JSON opened 20000 times and never closed.
    void badInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("log") << lt("12:00:01 [info] GET /items/board 200 ok\n").repeated(2500);
        QTest::newRow("one long line") << QString(100000, u'x');
        QTest::newRow("many short lines") << u"a\n"_s.repeated(50000);
        QTest::newRow("abbreviations") << lt("т. ").repeated(30000);
        QTest::newRow("stops") << lt("a. ").repeated(30000);
        QTest::newRow("json") << (u"{\"a\":"_s.repeated(20000) + u'1');
        QTest::newRow("questions") << lt("почему? ").repeated(10000);
        // Pattern metacharacters, a doubled carriage return, a high surrogate without its partner
        // and a null character in one text.
        QTest::newRow("odd") << (lt("((( [a- \\ $^ *+? \r\r\n") + QChar(0xDBFF) + QChar(0));
    }
    void badInput() {
        QFETCH(QString, text);
        const QStringList asks = findAsks(text);
        // The bounds hold for every row: one to six asks, none above 240 characters, and no
        // pattern reported as failed.
        QVERIFY(!asks.isEmpty() && asks.size() <= 6);
        for (const QString& a : asks) QVERIFY(a.size() <= 240);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(LongMessageTest);
#include "tst_long_message.moc"
