/*
 * Feeds small JSON texts to the readers of the oracle's answers and compares the records that come
 * out: footnotes, a chat poll, an action, learned lessons and dislikes. Qt Test runs the private
 * slots as tests, and a slot ending in _data fills the table whose rows the slot of the same name
 * then fetches one by one. Much odd input is expected to shrink to an absent, empty or zero field
 * or to a skipped entry, while some wrong kinds must raise JsonReadError. The tests share no
 * state, so their order does not matter.
 */
#include <QtTest>

#include "models/oracle_records.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;

namespace {

Json note(const QString& figure, const QString& line) {
    return Json{{"figure", figure.toStdString()}, {"line", line.toStdString()}};
}

// Keeps the order of the notes, so a comparison with a list checks which entries survive and in
// what sequence. The line of each note is left out and needs its own check.
QStringList figuresOf(const std::vector<Footnote>& notes) {
    QStringList out;
    for (const Footnote& f : notes) out << f.figure;
    return out;
}

// The two no-break spaces look like a plain blank in an editor, so they are named here rather than
// typed into the texts.
const QChar kNarrowNbsp(0x202F);
const QChar kNbsp(0x00A0);

}  // namespace

class TstOracleRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void footnotesTakeOnlyFiguresOfTheAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("figures");
        // Reads "1 200 ₽" on screen but holds no plain space: U+202F parts the thousands and
        // U+00A0 stands before the sign.
        const QString sum = QStringLiteral("1") + kNarrowNbsp + QStringLiteral("200") + kNbsp + QStringLiteral("₽");
        QTest::newRow("not a list") << "12 %" << QByteArray(R"({"figure":"12 %","line":"x"})") << QStringList();
        QTest::newRow("null") << "12 %" << QByteArray("null") << QStringList();
        // The four entries fail or pass one at a time: 1 is no object, the second has no line, the
        // third has a number as figure, and the last is complete. One bad entry must not cost the
        // good ones.
        QTest::newRow("bad entries skipped")
            << "12 % и 7 шт."
            << QByteArray(R"([1,{"figure":"12 %"},{"figure":5,"line":"x"},{"figure":"7 шт.","line":"склад"}])")
            << QStringList{"7 шт."};
        // The entry has two plain spaces before the sign and the answer has no-break ones. They
        // match only if both are brought to single plain spaces first, and the figure kept is that
        // plain form.
        QTest::newRow("blanks collapsed on both sides")
            << QString("Итого ") + sum + " за неделю"
            << QByteArray(R"([{"figure":"1 200  ₽","line":"  сумма\n продаж "}])") << QStringList{"1 200 ₽"};
        // The figure is in the answer but for its first letter, so a search that ignores case
        // would wrongly keep it.
        QTest::newRow("letter case differs") << "Рост 12 %" << QByteArray(R"([{"figure":"рост 12 %","line":"x"}])")
                                             << QStringList();
        QTest::newRow("not in the answer") << "Рост 12 %" << QByteArray(R"([{"figure":"13 %","line":"x"}])")
                                           << QStringList();
        // Duplicates are judged after the blanks are collapsed: "12  %" becomes "12 %", which is
        // already taken.
        QTest::newRow("same figure twice") << "12 %"
                                           << QByteArray(R"([{"figure":"12 %","line":"a"},{"figure":"12  %","line":"b"}])")
                                           << QStringList{"12 %"};
        // Both halves must have text left after trimming: the first entry loses its figure, the
        // second its line.
        QTest::newRow("empty after trimming") << "12 %" << QByteArray(R"([{"figure":"  ","line":"a"},{"figure":"12 %","line":" "}])")
                                              << QStringList();
    }
    void footnotesTakeOnlyFiguresOfTheAnswer() {
        QFETCH(QString, answer);
        QFETCH(QByteArray, value);
        QFETCH(QStringList, figures);
        QCOMPARE(figuresOf(parseFootnotes(jsonOf(value), answer)), figures);
    }

    void footnoteLimits() {
        // Lengths on either side of the limit: 40 characters pass and 41 do not. Both figures
        // stand in the answer, so length is the sole reason to drop one.
        const QString figure40(40, QChar('7'));
        const QString figure41(41, QChar('8'));
        const QString answer = figure40 + " и " + figure41;
        // Lines are treated differently from figures: one that is too long is cut, not dropped.
        // 301 characters become 299 and an ellipsis, 300 in all, while a line of exactly 300 stays
        // whole.
        Json value = Json::array({note(figure41, "long"), note(figure40, QString(301, QChar('a'))),
                                  note("и", QString(300, QChar('b')))});
        const auto notes = parseFootnotes(value, answer);
        QCOMPARE(figuresOf(notes), QStringList({figure40, "и"}));
        QCOMPARE(notes.at(0).line, QString(299, QChar('a')) + QChar(0x2026));
        QCOMPARE(notes.at(1).line, QString(300, QChar('b')));

        Json ten = Json::array();
        QString many;
        // The figures "0 ₽" to "9 ₽" differ and all stand in the text, so neither the duplicate
        // rule nor the search removes any. What brings ten down to eight is the cap alone.
        for (int i = 0; i < 10; ++i) {
            many += QStringLiteral("%1 ₽ ").arg(i);
            ten.push_back(note(QStringLiteral("%1 ₽").arg(i), "line"));
        }
        QCOMPARE(parseFootnotes(ten, many).size(), size_t(8));
    }

    void chatPollReadsItsFootnotesAgainstItsText() {
        // The poll's own text serves as the answer that its footnotes are checked against, so "500
        // ₽" has to occur in both places of this JSON.
        const auto poll = OracleChatPoll::fromJson(
            jsonOf(R"({"text":"Прибыль 500 ₽","done":true,"footnotes":[{"figure":"500 ₽","line":"за неделю"}]})"));
        QVERIFY(poll.done);
        QCOMPARE(poll.footnotes, std::vector<Footnote>({{"500 ₽", "за неделю"}}));
        // Null text reads as empty and null error as none. The flag needs a real boolean: the
        // string "true" leaves done false without raising an error.
        const auto empty = OracleChatPoll::fromJson(jsonOf(R"({"text":null,"done":"true","error":null})"));
        QVERIFY(empty.text.isEmpty() && !empty.done && !empty.error && empty.footnotes.empty());
        // Null is allowed for these two keys, but a value of another kind is refused, unlike the
        // lenient done flag above.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleChatPoll::fromJson(jsonOf(R"({"text":5})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleChatPoll::fromJson(jsonOf(R"({"error":false})")));
    }

    void actionReadsTheIntent_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("hasAction");
        // For action and account "-" stands for an absent value. The rows without an action hold
        // "" there, which is never compared.
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("amount");  // -1: none
        QTest::addColumn<QString>("account");
        QTest::newRow("no intent") << QByteArray("{}") << false << "" << -1.0 << "";
        QTest::newRow("intent null") << QByteArray(R"({"intent":null})") << false << "" << -1.0 << "";
        QTest::newRow("intent a text") << QByteArray(R"({"intent":"transfer"})") << false << "" << -1.0 << "";
        // An empty object still counts as an action, one with no name and no arguments. No action
        // at all comes from a missing, null or non-object intent.
        QTest::newRow("empty intent") << QByteArray(R"({"intent":{}})") << true << "-" << -1.0 << "-";
        QTest::newRow("transfer") << QByteArray(R"({"intent":{"action":"transfer","args":{"amount":5000,"account":"acc2"}}})")
                                  << true << "transfer" << 5000.0 << "acc2";
        QTest::newRow("args not an object") << QByteArray(R"({"intent":{"action":"start","args":["acc2"]}})") << true
                                            << "start" << -1.0 << "-";
        // A number is not turned into a name, nor the text "5000" into an amount. Each such field
        // is absent on its own and the action itself survives.
        QTest::newRow("arguments of other kinds")
            << QByteArray(R"({"intent":{"action":7,"args":{"amount":"5000","account":2}}})") << true << "-" << -1.0
            << "-";
    }
    void actionReadsTheIntent() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, hasAction);
        const auto read = OracleAction::fromAnswer(jsonOf(answer));
        QCOMPARE(read.has_value(), hasAction);
        // Rows without an action end here, since the accessors below need a value in the optional.
        if (!read) return;
        QFETCH(QString, action);
        QFETCH(double, amount);
        QFETCH(QString, account);
        QCOMPARE(read->action().value_or("-"), action);
        QCOMPARE(read->amount().value_or(-1), amount);
        QCOMPARE(read->account().value_or("-"), account);
    }

    void learnedLessons() {
        // A missing list means no lessons, but a list key holding something else is an error.
        QVERIFY(OracleLearnedLesson::listFrom(Json::object()).empty());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleLearnedLesson::listFrom(jsonOf(R"({"learned":"x"})")));
        // The leading 1 is skipped, which leaves two lessons. The first has a numeric id that is
        // kept as the text "7", and 2.9 people are cut to 2, not rounded to 3. Its retired date is
        // what makes it inactive. The second has no such date and is active, its numeric text
        // reads as empty, and "true" as a string does not set everyone.
        const auto lessons = OracleLearnedLesson::listFrom(jsonOf(R"({"learned":[1,
            {"id":7,"text":"сколько бабла","command":"сколько денег","retired":"2026-01-01","everyone":true,"people":2.9},
            {"id":"k2","text":5,"everyone":"true"}]})"));
        QCOMPARE(lessons.size(), size_t(2));
        const auto& first = lessons.at(0);
        QCOMPARE(first.id(), QString("7"));
        QCOMPARE(first.text(), QString("сколько бабла"));
        QCOMPARE(first.command(), QString("сколько денег"));
        QVERIFY(!first.active());
        QVERIFY(first.everyone());
        QCOMPARE(first.people(), std::optional<qint64>(2));
        const auto& second = lessons.at(1);
        QCOMPARE(second.id(), QString("k2"));
        QVERIFY(second.text().isEmpty() && second.command().isEmpty());
        QVERIFY(second.active() && !second.everyone() && !second.people());
    }

    void dislikes() {
        const auto empty = OracleDislikes::fromJson(Json::object());
        QCOMPARE(empty.total(), 0);
        QVERIFY(empty.byCause().empty() && empty.top().empty());

        // A cause whose count is no number stays in the list with 0, so byCause has three entries.
        // In top, the bare string is dropped, but the object without about is kept with an empty
        // one.
        const auto d = OracleDislikes::fromJson(jsonOf(R"({"total":4.0,
            "causes":{"wrong":"Не о том","stale":null},
            "byCause":{"wrong":3,"stale":1,"odd":"two"},
            "top":[{"about":"баланс","count":2},"skip",{"count":1}]})"));
        QCOMPARE(d.total(), 4);
        QCOMPARE(d.byCause().size(), size_t(3));
        // Sorted keys would put "odd" first, so this fails if the JSON type or the reader loses
        // the order of the text.
        QCOMPARE(d.byCause().at(0).id, QString("wrong"));  // the server's order
        QCOMPARE(d.byCause().at(0).count, 3);
        QCOMPARE(d.byCause().at(2).count, 0);  // not a number
        QCOMPARE(d.labelOf("wrong"), QString("Не о том"));
        QCOMPARE(d.labelOf("stale"), QString("stale"));  // no label: the id
        QCOMPARE(d.top().size(), size_t(2));
        QCOMPARE(d.top().at(0).about, QString("баланс"));
        QCOMPARE(d.top().at(0).count, std::optional<qint64>(2));
        QVERIFY(d.top().at(1).about.isEmpty());

        // Here each key has the wrong kind. The reader must give zero and empty lists instead of
        // throwing.
        const auto odd = OracleDislikes::fromJson(jsonOf(R"({"total":"4","causes":[],"byCause":5,"top":{}})"));
        QCOMPARE(odd.total(), 0);
        QVERIFY(odd.byCause().empty() && odd.top().empty());
    }
};

// The moc include below has to come after the class, because the code moc generates for a Q_OBJECT
// class in a .cpp file needs its full definition.
QUANDREL_TEST(TstOracleRecords);
#include "tst_oracle_records.moc"
