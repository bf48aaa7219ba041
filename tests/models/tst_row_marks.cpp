/*
 * Checks how marks for a board row are built from its JSON, put in a fixed order, limited for
 * display and worded in Russian. Most tests call the mark functions directly on hand-made values,
 * while walls() and boardMarks() start from JSON through boardRow. Results are mostly compared as
 * lists of ids, so a change in the order of marks fails a test as surely as a missing mark.
 */
#include <QtTest>

#include "test_registry.h"
#include "test_values.h"
#include "models/row_marks.h"
#include "utils/server_hosts.h"

using namespace quandrel;

namespace {
RowMark m(const char* id, bool onRow = true) {
    RowMark r;
    r.id = QString::fromLatin1(id);
    r.onRow = onRow;
    return r;
}
using quandrel::test::ids;
SkinBoardRow boardRow(const char* json) { return SkinBoardRow::fromJson(Json::parse(json)); }
}  // namespace

class RowMarksTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordering_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("sorted");
        const QStringList order{"a", "b", "c"};
        QTest::newRow("listed") << QStringList{"c", "a", "b"} << QStringList{"a", "b", "c"};
        // Ids outside the given order go to the end and keep the order in which they came: x was
        // before y and stays so.
        QTest::newRow("unknown last, stable") << QStringList{"x", "c", "y", "a"} << QStringList{"a", "c", "x", "y"};
        QTest::newRow("equal ids keep order") << QStringList{"b", "a", "b"} << QStringList{"a", "b", "b"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void ordering() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, sorted);
        QList<RowMark> marks;
        for (qsizetype i = 0; i < input.size(); ++i) {
            auto x = m(qPrintable(input.at(i)));
            // The label records the input position, so a mark can be traced after sorting.
            x.label = QString::number(i);
            marks << x;
        }
        const auto out = orderMarks(marks, {"a", "b", "c"});
        QCOMPARE(ids(out), sorted);
        // In this row x starts at position 0 and lands third, behind a and c, so the label there
        // must still be "0".
        if (input == QStringList{"x", "c", "y", "a"}) QCOMPARE(out.at(2).label, QStringLiteral("0"));
    }

    void onRowChoice() {
        // At most two marks go on the row, the first two in list order.
        QCOMPARE(ids(marksOnRow({m("a"), m("b"), m("c")})), (QStringList{"a", "b"}));
        // Marks with onRow off are passed over before the two places are filled: a and c drop out,
        // which leaves room for d.
        QCOMPARE(ids(marksOnRow({m("a", false), m("b"), m("c", false), m("d")})), (QStringList{"b", "d"}));
        QVERIFY(marksOnRow({m("a", false)}).isEmpty());
    }

    void texts_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        // Rounded to one decimal, 9.96 becomes 10,0 and is written without the decimal; 9.94 stays
        // below ten and keeps it. The functions under test run while this table is built, and
        // texts() just compares the results.
        QTest::newRow("fig 9.96") << figureText(9.96) << "10";
        QTest::newRow("fig 9.94") << figureText(9.94) << "9,9";
        QTest::newRow("fig 0.04") << figureText(0.04) << "0";
        QTest::newRow("fig 2.34") << figureText(2.34) << "2,3";
        QTest::newRow("fig 12.4") << figureText(12.4) << "12";
        // The unit is chosen before rounding: 59.6 is still under an hour, so it shows as 60
        // minutes and not as 1 hour.
        QTest::newRow("delivery 59.6") << deliveryText(59.6) << "~60 мин";
        QTest::newRow("delivery 90") << deliveryText(90) << "~1,5 ч";
        QTest::newRow("delivery 120") << deliveryText(120) << "~2 ч";
        QTest::newRow("sentence") << sentenceCase("ёлка") << "Ёлка";
        QTest::newRow("sentence empty") << sentenceCase("") << "";
        QTest::newRow("venue") << venueDisplayName("lis-skins") << "Lis-skins";
        QTest::newRow("venue other") << venueDisplayName("skinport") << "skinport";
    }
    void texts() {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }

    void casePresence() {
        // Has sites that were entered and one that was left; the entered ones win and z does not
        // appear in the label.
        CasePresence both{"есть в кейсах", std::nullopt, {"a", "b"}, {"x", "y"}, {"z"}};
        const auto marks = casePresenceMarks(both);
        QCOMPARE(ids(marks), (QStringList{"caseChange", "casePresence"}));
        QCOMPARE(marks.at(0).label, QStringLiteral("добавили в кейсы: x, y"));
        QCOMPARE(marks.at(0).icon, QStringLiteral("add_box"));
        // Beside a change mark the plain presence mark is kept out of the block and off the row.
        // The last check of this slot shows it back in the block when there is no change.
        QVERIFY(!marks.at(1).inBlock && !marks.at(1).onRow);
        QCOMPARE(marks.at(1).label, QStringLiteral("в кейсах 2 сайтов"));
        CasePresence left{"t", QStringLiteral("сдвиг"), {"a"}, {}, {"z"}};
        const auto l = casePresenceMarks(left);
        QCOMPARE(l.at(0).label, QStringLiteral("убрали из кейсов: z"));
        // The optional short text comes first, then the main text, each starting with a capital
        // and closed by a full stop, before the fixed note.
        QVERIFY(l.at(0).explanation.startsWith(QStringLiteral("Сдвиг. T. Только отметка")));
        QCOMPARE(l.at(1).label, QStringLiteral("в кейсах 1 сайта"));
        QVERIFY(casePresenceMarks(CasePresence{"t", std::nullopt, {}, {}, {}}).isEmpty());
        QVERIFY(casePresenceMarks(CasePresence{"t", std::nullopt, {"a"}, {}, {}}).at(0).inBlock);
    }

    void walls() {
        // No purchase rate is given, so the line has to say that it is unknown. atLeast adds the
        // plus in the short form and "не меньше" in the long one.
        const auto r = boardRow(R"j({"marketHashName":"x","wall":{"copies":12,"atLeast":true}})j");
        QCOMPARE(wallShort(*r.wall), QStringLiteral("стенка 12+ шт."));
        QVERIFY(wallLine(*r.wall).endsWith(QStringLiteral("; скорость покупок рынка неизвестна.")));
        QVERIFY(wallLine(*r.wall).startsWith(QStringLiteral("Стенка: под нашим порогом не меньше 12 коп.")));
        // Fewer than one day is worded as such and not rounded to 0, while the rate of 0.4 keeps
        // its decimal.
        const auto slow = boardRow(R"j({"marketHashName":"x","wall":{"copies":3,"days":0.4,"perDay":0.4}})j");
        QCOMPARE(wallShort(*slow.wall), QStringLiteral("стенка <1 дн."));
        QVERIFY(wallLine(*slow.wall).contains(QStringLiteral("рынок берёт ~0,4 шт. в день — до нашей цены меньше дня,")));
        // A refill whose text is empty produces no mark of its own, so the wall stands alone.
        const auto refill = boardRow(R"j({"marketHashName":"x","wall":{"copies":3,"refill":{"text":""}}})j");
        QCOMPARE(ids(boardRowMarks(refill)), QStringList{"wall"});
    }

    void boardMarks() {
        QVERIFY(boardRowMarks(boardRow(R"j({"marketHashName":"x"})j")).isEmpty());
        const auto cases = boardRow(
            R"j({"marketHashName":"x","casePresence":{"text":"t","sites":["a"],"enteredSites":["b"]}})j");
        QCOMPARE(ids(boardRowMarks(cases)), (QStringList{"caseChange", "casePresence"}));
        const auto many = boardRow(R"j({"marketHashName":"x","fx":{"verdict":"fx","text":"курс выше"},
            "demand":{"regime":"drought","text":"тихо"},"whale":{"text":"крупный"},
            "cyclePhase":{"phase":"low","short":"дно","text":"цикл"},"sweepEcho":{"daysToEcho":0,"text":"эхо"},
            "orderSupport":{"short":"ордер","text":"поддержка","covers":true},"wall":{"copies":2,"refill":{"text":"льют"}}})j");
        const auto marks = boardRowMarks(many);
        // The order is that of the marks, not of the JSON, where fx comes first. The checks by
        // index below rely on it.
        QCOMPARE(ids(marks), (QStringList{"whale", "sweepEcho", "wall", "refill", "orderSupport", "cyclePhase",
                                          "demand", "fx"}));
        // With daysToEcho at 0 the label carries no number of days.
        QCOMPARE(marks.at(1).label, QStringLiteral("эхо выкупа"));
        QCOMPARE(marks.at(4).color, QColor::fromRgba(mark_tone::green));
        QCOMPARE(marks.at(6).explanation, QStringLiteral("Радар спроса: тихо. Только отметка: бот цену из-за неё не меняет"));
        QCOMPARE(marks.at(0).toString(), QStringLiteral("RowMark(whale: крупный продавец)"));
    }
};

QUANDREL_TEST(RowMarksTest);
#include "tst_row_marks.moc"
