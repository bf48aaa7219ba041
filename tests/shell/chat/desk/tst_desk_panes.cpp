// The pane arrangement: its stored form read key by key and written byte for byte, and what each
// operation does to the panes, the layout and the focus.
#include <QtTest>

#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/chat/desk/desk_panes.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The question doubles as the pane key, and `resolve` matches stored keys by it, so an answer made
// here can be found again after a load.
OracleEntryPtr answerTo(const QString& question) {
    auto entry = OracleEntry::said(QStringLiteral("ответ на ") + question);
    entry->setQuestion(question);
    return entry;
}

// Oldest first, as a thread grows: `answers(3)` ends with "вопрос 3". Panes are filled from the
// end of the list, so the last item here becomes the first pane.
QList<OracleEntryPtr> answers(int n) {
    QList<OracleEntryPtr> list;
    for (int i = 0; i < n; ++i) list.append(answerTo(QStringLiteral("вопрос %1").arg(i + 1)));
    return list;
}

// The exact text a fresh arrangement writes. Key order, the 16 digits of 1/3 and the missing
// spaces are all part of the comparison, so a change in the writer's formatting shows up here.
const QString kDefaults = QStringLiteral(
    R"({"layout":"one","two":[0.5,0.5],"three":[0.3333333333333333,0.3333333333333333,0.3333333333333333],)"
    R"("gridColumn":0.5,"gridRow":0.5,"beside":false,"focus":0,"questions":[]})");

}  // namespace

// The class has no members: each test builds its own `DeskPanes`, so their order doesn't matter. A
// slot ending in `_data` fills the rows that QtTest then feeds one by one to the slot of the same
// name.
class TstDeskPanes final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsWhenNothingStored() {
        test::ScopeFixture fixture;
        const DeskPanes panes = DeskPanes::load(fixture.scope->get<Preferences>(), QStringLiteral("u1"));
        QCOMPARE(panes.layout, PaneLayout::one);
        QCOMPARE(panes.two[0], 0.5);
        QCOMPARE(panes.three[2], 1.0 / 3);
        QCOMPARE(panes.gridColumn, 0.5);
        QCOMPARE(panes.gridRow, 0.5);
        QVERIFY(!panes.beside);
        QCOMPARE(panes.focus, 0);
        QVERIFY(panes.entries.isEmpty());
        // The user passed to `load` stays with the arrangement, and `save` takes no user of its
        // own.
        QCOMPARE(panes.user, std::optional<QString>(QStringLiteral("u1")));
        QCOMPARE(panes.storedText(), kDefaults);
    }

    void keys() {
        QCOMPARE(DeskPanes::key(QStringLiteral("42")), QStringLiteral("desk.panes.42"));
        // Without a user the key ends in "-", so an arrangement made before anyone is known still
        // has a place.
        QCOMPARE(DeskPanes::key(std::nullopt), QStringLiteral("desk.panes.-"));
    }

    // Each row gives a stored text and then every field expected from it. Fields the text leaves
    // out, or gives in a form that can't be used, are expected at their defaults.
    void reading_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<double>>("two");
        QTest::addColumn<QList<double>>("three");
        QTest::addColumn<double>("gridColumn");
        QTest::addColumn<double>("gridRow");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("questions");
        const QList<double> half{0.5, 0.5};
        const QList<double> thirds{1.0 / 3, 1.0 / 3, 1.0 / 3};
        // Shares are divided by their sum: 1 and 3 add up to 4, which gives 0.25 and 0.75.
        QTest::newRow("two normalised") << R"({"layout":"two","two":[1,3]})" << "two" << QList<double>{0.25, 0.75}
                                        << thirds << 0.5 << 0.5 << false << 0 << QStringList{};
        // A sum of zero can't be divided by, so the pair is passed over.
        QTest::newRow("zero sum keeps defaults") << R"({"two":[0,0]})" << "one" << half << thirds << 0.5 << 0.5
                                                 << false << 0 << QStringList{};
        // A wrong number of shares spoils just its own array: `two` keeps its halves, while
        // `three` is still read as 1/4, 1/4 and 2/4.
        QTest::newRow("three numbers under two") << R"({"two":[1,1,1],"three":[1,1,2]})" << "one" << half
                                                 << QList<double>{0.25, 0.25, 0.5} << 0.5 << 0.5 << false << 0
                                                 << QStringList{};
        // The sum of 2 would divide well, but a pane with a share of 0 would have no width, so the
        // whole pair is refused.
        QTest::newRow("share of zero keeps defaults") << R"({"two":[0,2]})" << "one" << half << thirds << 0.5 << 0.5
                                                      << false << 0 << QStringList{};
        // Stored grid shares are held within 0.2 to 0.8, so 0.95 becomes 0.8 and 0.1 becomes 0.2.
        QTest::newRow("clamped grid") << R"({"gridColumn":0.95,"gridRow":0.1})" << "one" << half << thirds << 0.8
                                      << 0.2 << false << 0 << QStringList{};
        // The fraction is cut, not rounded: 2.9 gives 2. The text "true" doesn't count as a
        // boolean, yet it doesn't keep the focus from being read.
        QTest::newRow("focus cut toward zero, beside as text")
            << R"({"focus":2.9,"beside":"true"})" << "one" << half << thirds << 0.5 << 0.5 << false << 2
            << QStringList{};
        // -1.5 is cut to -1 and stays negative. Reading doesn't fit the focus to the panes,
        // because none exist yet; `focused` clamps it when it is used.
        QTest::newRow("negative focus kept") << R"({"focus":-1.5,"beside":true})" << "one" << half << thirds << 0.5
                                             << 0.5 << true << -1 << QStringList{};
        // Converting a double beyond the range of int is undefined in C++, so the value has to be
        // clamped before the cast.
        QTest::newRow("huge focus clamped") << R"({"focus":1e300})" << "one" << half << thirds << 0.5 << 0.5 << false
                                            << INT_MAX << QStringList{};
        // A text where a number belongs ends the reading at that point. The layout and both share
        // arrays are already taken, while `gridRow`, `beside`, `focus` and `questions` stay at
        // their defaults although their stored values are good.
        QTest::newRow("text gridColumn stops the reading")
            << R"({"layout":"three","two":[1,3],"three":[1,1,2],"gridColumn":"wide","gridRow":0.7,"beside":true,"focus":1,"questions":["a"]})"
            << "three" << QList<double>{0.25, 0.75} << QList<double>{0.25, 0.25, 0.5} << 0.5 << 0.5 << false << 0
            << QStringList{};
        // Unlike an array of the wrong length, one holding a text ends the whole reading: the
        // layout before it is kept, and `beside` after it is never reached.
        QTest::newRow("text in a share array stops the reading")
            << R"({"layout":"grid","two":[1,"x"],"beside":true})" << "grid" << half << thirds << 0.5 << 0.5 << false
            << 0 << QStringList{};
        // Items of other types are skipped one by one, so "b" is still found after the number and
        // the null.
        QTest::newRow("questions: only texts") << R"({"questions":["a",1,null,"b",["c"]]})" << "one" << half << thirds
                                               << 0.5 << 0.5 << false << 0 << QStringList{"a", "b"};
        // A bad `questions` value leaves the list empty and takes nothing away from `beside`.
        QTest::newRow("questions not an array") << R"({"beside":true,"questions":"a"})" << "one" << half << thirds
                                                << 0.5 << 0.5 << true << 0 << QStringList{};
        QTest::newRow("unknown layout") << R"({"layout":"four"})" << "one" << half << thirds << 0.5 << 0.5 << false
                                        << 0 << QStringList{};
        QTest::newRow("not json") << "{layout" << "one" << half << thirds << 0.5 << 0.5 << false << 0 << QStringList{};
        QTest::newRow("not an object") << R"([1,2])" << "one" << half << thirds << 0.5 << 0.5 << false << 0
                                       << QStringList{};
        // Each number fits a double, but their sum of 2e308 overflows to infinity, and dividing by
        // that would make both shares 0. The defaults stand instead.
        QTest::newRow("huge share") << R"({"two":[1e308,1e308]})" << "one" << half << thirds << 0.5 << 0.5 << false
                                    << 0 << QStringList{};
    }
    // Reading leaves `entries` empty in every row: the keys wait in `questions` until `resolve` is
    // given a thread to match them against.
    void reading() {
        QFETCH(QString, stored);
        QFETCH(QString, layout);
        QFETCH(QList<double>, two);
        QFETCH(QList<double>, three);
        QFETCH(double, gridColumn);
        QFETCH(double, gridRow);
        QFETCH(bool, beside);
        QFETCH(int, focus);
        QFETCH(QStringList, questions);
        const DeskPanes panes = DeskPanes::read(stored, std::nullopt);
        QCOMPARE(paneLayoutName(panes.layout), layout);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE((QList<double>{panes.two[0], panes.two[1]}), two);
        QCOMPARE((QList<double>{panes.three[0], panes.three[1], panes.three[2]}), three);
        QCOMPARE(panes.gridColumn, gridColumn);
        QCOMPARE(panes.gridRow, gridRow);
        QCOMPARE(panes.beside, beside);
        QCOMPARE(panes.focus, focus);
        QCOMPARE(panes.questions, questions);
        QVERIFY(panes.entries.isEmpty());
    }

    // Sets each field by hand after `choose`, so the text is checked against values that differ
    // from the defaults wherever that matters. `gridRow` is left alone and is written as 0.5.
    void writtenByteForByte() {
        DeskPanes panes;
        const auto list = answers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        panes.three = {0.25, 0.25, 0.5};
        // Whole shares must be written with their decimal point, as 1.0 and 0.0, while the focus
        // is written as a plain 2.
        panes.two = {1.0, 0.0};
        panes.gridColumn = 0.8;
        panes.beside = true;
        panes.focus = 2;
        // This key must not reach the text: with panes standing, the written questions come from
        // the entries, newest first.
        panes.questions = {QStringLiteral("не записывается")};
        QCOMPARE(panes.storedText(),
                 QStringLiteral(R"({"layout":"three","two":[1.0,0.0],"three":[0.25,0.25,0.5],"gridColumn":0.8,)"
                                R"("gridRow":0.5,"beside":true,"focus":2,"questions":["вопрос 3","вопрос 2","вопрос 1"]})"));
    }

    // The key is the question if there is one, otherwise the card's title. A plain said answer
    // without a question has an empty key, which `resolve` can't match.
    void paneKeys() {
        IntentAnswer card;
        card.title = QStringLiteral("Портфель");
        auto withCard = OracleEntry::answer(card);
        QCOMPARE(DeskPanes::paneKeyOf(*withCard), QStringLiteral("Портфель"));
        withCard->setQuestion(QStringLiteral("мои скины"));
        QCOMPARE(DeskPanes::paneKeyOf(*withCard), QStringLiteral("мои скины"));
        QCOMPARE(DeskPanes::paneKeyOf(*OracleEntry::said(QStringLiteral("привет"))), QString());
    }

    void savedAndLoadedPerUser() {
        test::ScopeFixture fixture;
        auto& prefs = fixture.scope->get<Preferences>();
        DeskPanes early;  // no user yet: changes go under "-"
        early.beside = true;
        early.save(prefs);
        QVERIFY(prefs.string(QStringLiteral("desk.panes.-"))->contains(QStringLiteral(R"("beside":true)")));
        DeskPanes mine = DeskPanes::load(prefs, QStringLiteral("u7"));
        // The change saved under "-" doesn't leak into a named user's arrangement.
        QVERIFY(!mine.beside);
        const auto list = answers(2);
        mine.choose(PaneLayout::two, list, nullptr);
        // The gutter moves 100 of 1000, which adds 0.1 to the first half and gives the 0.6 read
        // back below.
        mine.dragGutter(0, 100, 1000);
        mine.save(prefs);
        const DeskPanes back = DeskPanes::load(prefs, QStringLiteral("u7"));
        QCOMPARE(back.layout, PaneLayout::two);
        QCOMPARE(back.two[0], 0.6);
        // What comes back are keys, not answers: the panes themselves return once `resolve` has
        // been called with the thread.
        QCOMPARE(back.questions, (QStringList{QStringLiteral("вопрос 2"), QStringLiteral("вопрос 1")}));
        QVERIFY(back.entries.isEmpty());
    }

    // Of the four stored keys, B and C find their answers, the empty one is dropped and A goes on
    // waiting in `questions`. The layout follows the two panes that stand, not the stored "three".
    // A key still waiting isn't written, so saving at this point forgets A.
    void resolveMatchesStoredKeys() {
        DeskPanes panes = DeskPanes::read(QStringLiteral(R"({"layout":"three","questions":["A","","B","C"]})"), std::nullopt);
        const QList<OracleEntryPtr> thread{answerTo(QStringLiteral("B")), answerTo(QStringLiteral("C"))};
        panes.resolve(thread);
        QCOMPARE(panes.entries, thread);
        QCOMPARE(panes.layout, PaneLayout::two);
        QCOMPARE(panes.questions, QStringList{QStringLiteral("A")});
        QVERIFY(!panes.storedText().contains(QStringLiteral(R"("A")")));
        QVERIFY(panes.storedText().endsWith(QStringLiteral(R"("questions":["B","C"]})")));
    }

    // An empty thread may simply not have arrived yet, so the keys are kept for a later call.
    void resolveNothingWithoutAnswers() {
        DeskPanes panes = DeskPanes::read(QStringLiteral(R"({"questions":["A"]})"), std::nullopt);
        panes.resolve({});
        QCOMPARE(panes.questions, QStringList{QStringLiteral("A")});
    }

    // One matched answer stands as a single pane until the next `resolve`, which clears it because
    // an arrangement needs at least two. The same thread is passed twice on purpose: the second
    // call is what removes the pane.
    void resolveSingleMatchStandsOneBuild() {
        DeskPanes panes = DeskPanes::read(QStringLiteral(R"({"layout":"two","questions":["A","B"]})"), std::nullopt);
        const QList<OracleEntryPtr> thread{answerTo(QStringLiteral("A"))};
        panes.resolve(thread);
        QCOMPARE(panes.count(), 1);
        QCOMPARE(panes.layout, PaneLayout::one);
        QCOMPARE(panes.questions, QStringList{QStringLiteral("B")});
        panes.resolve(thread);
        QCOMPARE(panes.count(), 0);
        QVERIFY(!panes.storedText().contains(QStringLiteral(R"("A")")));
    }

    // Two equal keys must take two different answers. The first X takes `thread[2]`, the newest,
    // and the second takes `thread[0]`; an answer already standing isn't used twice.
    void resolveSameQuestionNewestFirst() {
        DeskPanes panes = DeskPanes::read(QStringLiteral(R"({"questions":["X","X"]})"), std::nullopt);
        const QList<OracleEntryPtr> thread{answerTo(QStringLiteral("X")), answerTo(QStringLiteral("Y")),
                                           answerTo(QStringLiteral("X"))};
        panes.resolve(thread);
        QCOMPARE(panes.entries, (QList<OracleEntryPtr>{thread[2], thread[0]}));
        QVERIFY(panes.questions.isEmpty());
    }

    // Panes stand newest first, so removing the middle answer takes away pane 1. The focus was on
    // pane 2, the oldest answer, and has to come down to 1 to stay within the two panes left.
    void resolveDropsGoneAnswers() {
        DeskPanes panes;
        auto list = answers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        panes.focus = 2;
        list.removeAt(1);
        panes.resolve(list);
        QCOMPARE(panes.count(), 2);
        QCOMPARE(panes.layout, PaneLayout::two);
        QCOMPARE(panes.focus, 1);
    }

    // The grid holds the four newest of five answers, so "вопрос 1" has an answer but no place.
    // Its key is dropped rather than left waiting for a pane to come free.
    void resolveKeysBeyondFourDropped() {
        DeskPanes panes;
        auto list = answers(5);
        panes.choose(PaneLayout::grid, list, nullptr);
        panes.questions = {QStringLiteral("вопрос 1")};
        panes.resolve(list);
        QCOMPARE(panes.count(), 4);
        QVERIFY(panes.questions.isEmpty());
    }

    // With four panes standing, a new answer replaces the last one, unless the last is focused;
    // then the third gives way, so what the user is looking at stays. The focus moves to the
    // newcomer either way.
    void openBesideFullReplacesThirdWhenFourthFocused() {
        DeskPanes panes;
        const auto list = answers(5);
        panes.choose(PaneLayout::grid, list.mid(0, 4), nullptr);
        panes.focus = 3;
        panes.openBeside(list[4]);
        QCOMPARE(panes.entries.at(2), list[4]);
        QCOMPARE(panes.focus, 2);
        QCOMPARE(panes.layout, PaneLayout::grid);
        panes.focus = 0;
        const auto other = answerTo(QStringLiteral("ещё"));
        panes.openBeside(other);
        QCOMPARE(panes.entries.at(3), other);
        QCOMPARE(panes.focus, 3);
    }

    // With no panes and no current answer to stand next to, the answer makes a lone pane under
    // layout `one`, and the next `resolve` clears it.
    void openBesideAlone() {
        DeskPanes panes;
        const auto list = answers(1);
        panes.openBeside(list[0]);
        QCOMPARE(panes.count(), 1);
        QCOMPARE(panes.layout, PaneLayout::one);
        panes.resolve(list);
        QCOMPARE(panes.count(), 0);
    }

    // A `panesBefore` of 0 means a single answer in view without panes. An empty `at` puts the new
    // pane at the right end, and positions outside the row are clamped: 9 with two panes gives 2,
    // -4 gives 0.
    void openBesideAt_data() {
        QTest::addColumn<int>("panesBefore");
        QTest::addColumn<std::optional<int>>("at");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("layout");
        QTest::newRow("left edge from one answer") << 0 << std::optional<int>(0) << 0 << "two";
        QTest::newRow("right edge from one answer") << 0 << std::optional<int>() << 1 << "two";
        QTest::newRow("left edge with two") << 2 << std::optional<int>(0) << 0 << "three";
        QTest::newRow("right edge with two") << 2 << std::optional<int>() << 2 << "three";
        QTest::newRow("far position clamped") << 2 << std::optional<int>(9) << 2 << "three";
        QTest::newRow("negative position clamped") << 3 << std::optional<int>(-4) << 0 << "grid";
    }
    void openBesideAt() {
        QFETCH(int, panesBefore);
        QFETCH(std::optional<int>, at);
        QFETCH(int, position);
        QFETCH(QString, layout);
        DeskPanes panes;
        const auto list = answers(panesBefore == 0 ? 1 : panesBefore);
        // `value()` throws on a layout name that isn't known, so a typo fails the test instead of
        // choosing a wrong layout.
        if (panesBefore > 0) panes.choose(paneLayoutNamed(panesBefore == 2 ? "two" : "three").value(), list, nullptr);
        const auto dropped = answerTo(QStringLiteral("новый"));
        // Without panes, the answer in view is passed along and becomes a pane itself. That is why
        // the count below starts from at least 1: 0 panes before gives 2 after.
        panes.openBeside(dropped, panesBefore == 0 ? list[0] : nullptr, at);
        QCOMPARE(panes.entries.at(position), dropped);
        QCOMPARE(panes.focus, position);
        QCOMPARE(paneLayoutName(panes.layout), layout);
        QCOMPARE(panes.count(), std::max(panesBefore, 1) + 1);
    }

    // An answer that already has a pane isn't opened twice; the focus goes to where it stands.
    void openBesideStandingOnlyFocuses() {
        DeskPanes panes;
        const auto list = answers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        panes.openBeside(panes.entries.at(1));
        QCOMPARE(panes.count(), 3);
        QCOMPARE(panes.focus, 1);
    }

    // Four panes are asked for and three answers exist, so the layout drops to the one that fits
    // the real count.
    void chooseFewerAnswersThanCount() {
        DeskPanes panes;
        const auto list = answers(3);
        panes.choose(PaneLayout::grid, list, nullptr);
        QCOMPARE(panes.count(), 3);
        QCOMPARE(panes.layout, PaneLayout::three);
        QCOMPARE(panes.entries.first(), list[2]);
    }

    // The current answer comes first even though it is the oldest here; the remaining place goes
    // to the newest, `list[3]`.
    void chooseCurrentFirst() {
        DeskPanes panes;
        const auto list = answers(4);
        panes.choose(PaneLayout::two, list, list[0]);
        QCOMPARE(panes.entries, (QList<OracleEntryPtr>{list[0], list[3]}));
    }

    // Going from four panes to two would normally cut off the fourth, but it holds the focus. It
    // takes the second place instead, and the focus index moves from 3 to 1 with it.
    void chooseTwoFromFourKeepsFocused() {
        DeskPanes panes;
        const auto list = answers(4);
        panes.choose(PaneLayout::grid, list, nullptr);
        const auto first = panes.entries.at(0);
        const auto fourth = panes.entries.at(3);
        panes.focus = 3;
        panes.choose(PaneLayout::two, list, nullptr);
        QCOMPARE(panes.entries, (QList<OracleEntryPtr>{first, fourth}));
        QCOMPARE(panes.focus, 1);
        QCOMPARE(panes.focused(), fourth);
    }

    // A single view has no panes at all, so choosing `one` empties the entries. Choosing `two`
    // with one answer ends the same way, since there is nothing to stand beside it.
    void chooseOneAndSingleAnswer() {
        DeskPanes panes;
        const auto list = answers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        panes.choose(PaneLayout::one, list, nullptr);
        QCOMPARE(panes.count(), 0);
        QCOMPARE(panes.layout, PaneLayout::one);
        panes.choose(PaneLayout::two, answers(1), nullptr);
        QCOMPARE(panes.count(), 0);
        QCOMPARE(panes.layout, PaneLayout::one);
    }

    void closePane_data() {
        QTest::addColumn<int>("panesBefore");
        QTest::addColumn<int>("focusBefore");
        QTest::addColumn<int>("closed");
        QTest::addColumn<int>("panesAfter");
        QTest::addColumn<int>("focusAfter");
        // Closing one of two leaves a single answer, which is no arrangement, so both panes go and
        // the count falls to 0, not 1.
        QTest::newRow("the other of two") << 2 << 0 << 1 << 0 << 0;
        // Panes after the closed one shift left, so the focus drops from 2 to 1 to stay on the
        // same answer.
        QTest::newRow("before the focus") << 3 << 2 << 0 << 2 << 1;
        QTest::newRow("after the focus") << 4 << 1 << 3 << 3 << 1;
        // The focused pane itself goes, and with nothing to its right the focus falls back to the
        // new last one.
        QTest::newRow("the focused last one") << 3 << 2 << 2 << 2 << 1;
        // Three panes end at index 2, so closing 3 or -1 changes nothing.
        QTest::newRow("index out of range") << 3 << 1 << 3 << 3 << 1;
        QTest::newRow("negative index") << 3 << 1 << -1 << 3 << 1;
        // A focus of 9 is brought back into range as well: three panes remain, so it ends at 2.
        QTest::newRow("focus out of range") << 4 << 9 << 0 << 3 << 2;
    }
    void closePane() {
        QFETCH(int, panesBefore);
        QFETCH(int, focusBefore);
        QFETCH(int, closed);
        QFETCH(int, panesAfter);
        QFETCH(int, focusAfter);
        DeskPanes panes;
        const auto list = answers(panesBefore);
        // `kPaneLayouts` is ordered by pane count, so index count - 1 gives the layout for that
        // count; the expected layout below is found the same way.
        panes.choose(kPaneLayouts[panesBefore - 1], list, nullptr);
        panes.focus = focusBefore;
        panes.closePane(closed);
        QCOMPARE(panes.count(), panesAfter);
        QCOMPARE(panes.focus, focusAfter);
        QCOMPARE(panes.layout, panesAfter < 2 ? PaneLayout::one : kPaneLayouts[panesAfter - 1]);
        for (const auto& entry : panes.entries) QVERIFY(list.contains(entry));
    }

    // Follows a new answer through the three ways it can land: ignored without panes, put in place
    // of the focused pane, and opened as a pane of its own once `beside` is on.
    void showInFocusedAndLand() {
        DeskPanes panes;
        const auto list = answers(3);
        const auto fresh = answerTo(QStringLiteral("новый"));
        panes.land(fresh);  // no panes: nothing happens
        QCOMPARE(panes.count(), 0);
        panes.choose(PaneLayout::two, list, nullptr);
        panes.focus = 1;
        panes.land(fresh);
        QCOMPARE(panes.entries.at(1), fresh);
        QCOMPARE(panes.count(), 2);
        // The answer already stands in pane 0, so the focus goes there instead of the answer being
        // shown twice.
        panes.showInFocused(panes.entries.at(0));
        QCOMPARE(panes.focus, 0);
        panes.beside = true;
        const auto another = answerTo(QStringLiteral("ещё"));
        panes.land(another);
        QCOMPARE(panes.count(), 3);
        QCOMPARE(panes.entries.last(), another);
        QCOMPARE(panes.focus, 2);
        QCOMPARE(panes.layout, PaneLayout::three);
    }

    void dragGutter_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<double>>("shares");
        // Half of 700 is 350, and 60 less leaves 290, under the 320 a pane needs. The drag is
        // refused as a whole, not cut short at the limit.
        QTest::newRow("would leave 290") << "two" << 0 << -60.0 << 700.0 << QList<double>{0.5, 0.5};
        QTest::newRow("330 and 370") << "two" << 0 << -20.0 << 700.0 << QList<double>{330.0 / 700, 370.0 / 700};
        // The limit itself is allowed: 350 - 30 is exactly 320.
        QTest::newRow("exactly 320") << "two" << 0 << 30.0 << 700.0 << QList<double>{380.0 / 700, 320.0 / 700};
        QTest::newRow("three, second gutter") << "three" << 1 << 0.0 << 1200.0
                                              << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3};
        // Two panes have one gutter, at index 0, so index 1 moves nothing.
        QTest::newRow("gutter beyond the panes") << "two" << 1 << 10.0 << 700.0 << QList<double>{0.5, 0.5};
        // Two columns of 320 need 640, so at 639 no position would be valid and the share stays.
        QTest::newRow("grid too narrow") << "grid" << 0 << 50.0 << 639.0 << QList<double>{0.5, 0.5};
        // Unlike the row layouts, the grid stops at the limit: 0.5 + 0.9 is cut to 1 - 320/1000 =
        // 0.68.
        QTest::newRow("grid clamped") << "grid" << 0 << 900.0 << 1000.0 << QList<double>{0.68, 0.32};
        // A width of 0 must be caught before the distance is divided by it.
        QTest::newRow("zero width") << "two" << 0 << 10.0 << 0.0 << QList<double>{0.5, 0.5};
    }
    void dragGutter() {
        QFETCH(QString, layout);
        QFETCH(int, index);
        QFETCH(double, distance);
        QFETCH(double, width);
        QFETCH(QList<double>, shares);
        DeskPanes panes;
        const PaneLayout chosen = paneLayoutNamed(layout).value();
        // Giving exactly as many answers as the layout has panes keeps `choose` from falling back
        // to a smaller layout.
        panes.choose(chosen, answers(paneCount(chosen)), nullptr);
        panes.dragGutter(index, distance, width);
        const QList<double> got = panes.shares();
        QCOMPARE(got.size(), shares.size());
        // Shares are compared with a tolerance, because adding and dividing doubles doesn't give
        // exactly the fractions written in the rows.
        for (int i = 0; i < got.size(); ++i) QVERIFY2(qAbs(got[i] - shares[i]) < 1e-9, qPrintable(QString::number(got[i])));
    }

    // Reading allows 0.2 to 0.8 but dragging 0.25 to 0.75, so a stored 0.2 jumps to 0.25 on the
    // smallest drag: 0.2 + 1/500 = 0.202 is still under the limit. From there 100 of 500 adds 0.2
    // and gives 0.45. A height of 0 leaves the share alone.
    void dragRowClamped() {
        DeskPanes panes = DeskPanes::read(QStringLiteral(R"({"gridRow":0.1})"), std::nullopt);
        QCOMPARE(panes.gridRow, 0.2);
        panes.dragRow(1, 500);
        QCOMPARE(panes.gridRow, 0.25);
        panes.dragRow(100, 500);
        QCOMPARE(panes.gridRow, 0.45);
        panes.dragRow(5000, 500);
        QCOMPARE(panes.gridRow, 0.75);
        panes.dragRow(10, 0);
        QCOMPARE(panes.gridRow, 0.75);
    }

    // The `focus` field may hold a number outside the panes, as after a load, so `focused` clamps
    // it to the first or last pane. With no panes it returns a null pointer, which callers have to
    // check.
    void focusedClamped() {
        DeskPanes panes;
        QVERIFY(!panes.focused());
        const auto list = answers(2);
        panes.choose(PaneLayout::two, list, nullptr);
        panes.focus = -3;
        QCOMPARE(panes.focused(), panes.entries.at(0));
        panes.focus = 7;
        QCOMPARE(panes.focused(), panes.entries.at(1));
    }
};

QUANDREL_TEST(TstDeskPanes);
#include "tst_desk_panes.moc"
