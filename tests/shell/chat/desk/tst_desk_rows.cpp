// The desk's answer summaries: the figures a card shows, the one figure of a row, the label, the
// order of steps, and the turn row's and chip's gestures.
#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include "scope_fixture.h"
#include "shell/chat/desk/desk_rows.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The same string goes into label and ask, so a test can recognise a step by its label alone.
IntentStep namedStep(const QString& label, bool primary = false) {
    IntentStep step;
    step.label = label;
    step.ask = label;
    step.primary = primary;
    return step;
}

// Only the percent varies. The three amounts are fixed, and planFigures and rowFigure compare them
// as literal strings, so a change here has to be made there too.
PlanSummaryLine planLine(std::optional<QString> percent) {
    PlanSummaryLine plan;
    plan.spend = QStringLiteral("19 640 ₽");
    plan.profit = QStringLiteral("+2 180 ₽");
    plan.profitPercent = std::move(percent);
    plan.forecast = QStringLiteral("+2 900 ₽");
    return plan;
}

// Each optional is handed over as given, so a row of the table can leave out the name, the total
// or the outlay by itself. sellableFrom is set on each such line.
BuyLine buyLine(std::optional<QString> name, std::optional<QString> total, std::optional<QString> outlay) {
    BuyLine b;
    b.name = std::move(name);
    b.profitTotal = std::move(total);
    b.outlay = std::move(outlay);
    b.sellableFrom = QStringLiteral("24.05");
    return b;
}

// The texts count from 1 while the ribbon's indices count from 0: ribbonAnswers(8) ends with
// answer number 8, which sits at index 7.
QList<OracleEntryPtr> ribbonAnswers(int n) {
    QList<OracleEntryPtr> answers;
    for (int i = 0; i < n; ++i) answers << OracleEntry::said(QStringLiteral("ответ номер %1 о продажах").arg(i + 1));
    return answers;
}

// Moves the pointer over a view with the left button held, as a drag does.
void dragAcross(QWidget* view, QPoint from, QPoint to) {
    // The view moves with the strip: the pointer's screen positions are taken before it does.
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. From (20,
        // 20) to (140, 24) the moves go to (50, 21), (80, 22), (110, 23) and (140, 24).
        const QPointF at = from + (to - from) * i / steps;
        // The event is built by hand so that its screen position is the start origin plus the
        // step, wherever the view has scrolled to by then. As usual for a move in Qt, no button
        // caused it and the held one is listed separately.
        QMouseEvent move(QEvent::MouseMove, at, at + origin, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
    }
    // The gesture has to end here, because ribbonDrag clicks the same chip right after it.
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

}  // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot
// named without that ending, which then runs once per row, so each test builds its own widgets and
// counters.
class TstDeskRows final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A plan summary anywhere among the lines gives the three plan figures and marks its line.
    void planFigures_data() {
        QTest::addColumn<bool>("percent");
        // The index the plan line takes in card.lines, and so also the one index expected in the
        // shown set.
        QTest::addColumn<int>("at");
        QTest::newRow("with return, first") << true << 0;
        QTest::newRow("without return, after a line") << false << 1;
    }
    void planFigures() {
        QFETCH(bool, percent);
        QFETCH(int, at);
        IntentAnswer card;
        // This puts one plain line in front, which moves the plan to index 1. Only 0 and 1 work as
        // values of the column, since a larger one would still leave the plan at 1.
        if (at > 0) card.lines << AnswerLine(QStringLiteral("Подобрал 14 копий"));
        // The optional type is spelled out because a bare QString and std::nullopt have no common
        // type for the conditional.
        card.lines << planLine(percent ? std::optional<QString>(QStringLiteral("11%")) : std::nullopt);
        const AnswerFigures f = deskFiguresOf(card);
        // QCOMPARE leaves the test on a mismatch, so the indexing below is reached only with three
        // figures present.
        QCOMPARE(f.figures.size(), 3);
        QCOMPARE(f.figures[0], (DeskFigure{0xFFF2E35C, QStringLiteral("Потратите"), QStringLiteral("19 640 ₽")}));
        // The percent joins the label and not the amount. Without it the label has no trailing
        // separator either.
        QCOMPARE(f.figures[1].label, percent ? QStringLiteral("Прибыль по факту · 11%") : QStringLiteral("Прибыль по факту"));
        QCOMPARE(f.figures[1].color, QRgb(0xFF45E89A));
        QCOMPARE(f.figures[2], (DeskFigure{0xFF45E89A, QStringLiteral("Прогноз"), QStringLiteral("+2 900 ₽")}));
        // The set names the card lines that the figures were taken from. The plain line in front
        // stays out of it, so the second row expects {1} and not {0, 1}.
        QCOMPARE(f.shown, QSet<int>{at});
    }

    // The row's one figure: a plan's actual profit, a headline's second figure, a named buy
    // line's total profit (or outlay), nothing for words.
    void rowFigure_data() {
        QTest::addColumn<QString>("kind");
        // An empty value stands for "no figure expected".
        QTest::addColumn<QString>("value");
        QTest::newRow("plan") << "plan" << "+2 180 ₽";
        // This line carries both a total and an outlay, so the row shows that the total wins. The
        // next one drops the total and gets the outlay instead.
        QTest::newRow("buy with total") << "buy-total" << "+640 ₽";
        QTest::newRow("buy with outlay only") << "buy-outlay" << "5 200 ₽";
        // The line has a total but no name. The missing name alone is enough to leave the row
        // without a figure.
        QTest::newRow("unnamed buy line") << "buy-unnamed" << "";
        QTest::newRow("said words") << "said" << "";
    }
    void rowFigure() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        IntentAnswer card;
        card.title = QStringLiteral("Ответ");
        if (kind == QLatin1String("plan")) card.lines << planLine(std::nullopt);
        if (kind == QLatin1String("buy-total"))
            card.lines << buyLine(QStringLiteral("AK-47 | Slate (Field-Tested)"), QStringLiteral("+640 ₽"), QStringLiteral("5 200 ₽"));
        if (kind == QLatin1String("buy-outlay"))
            card.lines << buyLine(QStringLiteral("AK-47 | Slate (Field-Tested)"), std::nullopt, QStringLiteral("5 200 ₽"));
        if (kind == QLatin1String("buy-unnamed")) card.lines << buyLine(std::nullopt, QStringLiteral("+640 ₽"), std::nullopt);
        // For "said" the card is left unused and the entry holds words only.
        const OracleEntryPtr entry =
            kind == QLatin1String("said") ? OracleEntry::said(QStringLiteral("Просто слова")) : OracleEntry::answer(card);
        const std::optional<RowFigure> figure = rowFigureOf(*entry);
        // This checks both directions: a missing figure fails where a value is expected, and a
        // surplus one fails where it is not. The guard below then keeps an empty optional from
        // being read.
        QCOMPARE(figure.has_value(), !value.isEmpty());
        if (figure) {
            QCOMPARE(figure->value, value);
            // The colour is the same for all the figures in the table, the outlay included.
            QCOMPARE(figure->color, QRgb(0xFF45E89A));
        }
    }

    void orderOfSteps_data() {
        // Item i of this list is the primary mark of the step labelled i + 1.
        QTest::addColumn<QList<bool>>("primary");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("none") << QList<bool>{} << QStringList{};
        QTest::newRow("no primary") << QList<bool>{false, false, false} << QStringList{"1", "2", "3"};
        // The primary step moves to the front and the others keep their order behind it.
        QTest::newRow("third primary") << QList<bool>{false, false, true} << QStringList{"3", "1", "2"};
        // Only the first primary step is moved. Step 3 is marked too, yet it stays behind step 1.
        QTest::newRow("two primary: the first") << QList<bool>{false, true, true} << QStringList{"2", "1", "3"};
    }
    void orderOfSteps() {
        QFETCH(QList<bool>, primary);
        QFETCH(QStringList, order);
        IntentAnswer card;
        for (int i = 0; i < primary.size(); ++i) card.steps << namedStep(QString::number(i + 1), primary[i]);
        QStringList got;
        for (const IntentStep& s : orderedSteps(card)) got << s.label;
        QCOMPARE(got, order);
    }

    void labels_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        // The entry is given this text with spaces around it, so the row also shows that the label
        // is trimmed.
        QTest::newRow("question") << "question" << "мой баланс";
        QTest::newRow("pending") << "pending" << "Собираю ответ…";
        QTest::newRow("title") << "title" << "Баланс";
        QTest::newRow("short said") << "said" << "Готово";
        // The input is 120 letters. The result keeps 79 of them and adds the ellipsis, 80
        // characters in all.
        QTest::newRow("long said") << "long" << (QString(79, QLatin1Char('a')) + QChar(0x2026));
        // Exactly 80 characters still fit, so nothing is cut and no ellipsis is added.
        QTest::newRow("said of 80") << "eighty" << QString(80, QLatin1Char('b'));
    }
    void labels() {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        OracleEntryPtr e;
        IntentAnswer card;
        // The question case uses this titled card as well, which shows that a question takes
        // precedence over the title.
        card.title = QStringLiteral("Баланс");
        if (kind == QLatin1String("question")) {
            e = OracleEntry::answer(card);
            e->setQuestion(QStringLiteral("  мой баланс "));
        } else if (kind == QLatin1String("pending")) {
            e = OracleEntry::pending();
        } else if (kind == QLatin1String("title")) {
            e = OracleEntry::answer(card);
        } else if (kind == QLatin1String("said")) {
            e = OracleEntry::said(QStringLiteral("Готово"));
        } else if (kind == QLatin1String("long")) {
            e = OracleEntry::said(QString(120, QLatin1Char('a')));
        } else {
            // This branch serves "eighty". A new kind in the table needs its own branch above, or
            // it would end up here.
            e = OracleEntry::said(QString(80, QLatin1Char('b')));
        }
        QCOMPARE(deskLabelOf(*e), label);
    }

    // Hovering swaps the figure for the close button; the close button, the middle button,
    // a click and a Ctrl+click each do their one thing.
    void rowGestures_data() {
        QTest::addColumn<QString>("gesture");
        // Says whether the row is given an onBeside callback at all. Without one a Ctrl+click
        // falls back to the plain tap.
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QString>("expected");
        QTest::newRow("click") << "click" << true << "tap";
        QTest::newRow("ctrl+click, wide") << "ctrl" << true << "beside";
        QTest::newRow("ctrl+click, narrow") << "ctrl" << false << "tap";
        QTest::newRow("middle") << "middle" << true << "close";
        QTest::newRow("close button") << "button" << true << "close";
    }
    void rowGestures() {
        QFETCH(QString, gesture);
        QFETCH(bool, beside);
        QFETCH(QString, expected);
        // The scope comes before the row so that it outlives it, since locals are destroyed in
        // reverse order. The same holds for the other tests that build widgets.
        test::ScopeFixture scope;
        IntentAnswer card;
        card.title = QStringLiteral("План");
        card.lines << planLine(std::nullopt);
        // The callbacks write their names here in the order they run. Comparing with a one-item
        // list at the end also catches a gesture that fires twice or sets off two actions.
        QStringList did;
        TurnRowSetup setup;
        setup.entry = OracleEntry::answer(card);
        setup.onTap = [&did] { did << QStringLiteral("tap"); };
        setup.onClose = [&did] { did << QStringLiteral("close"); };
        if (beside) setup.onBeside = [&did] { did << QStringLiteral("beside"); };
        DeskTurnRow row(setup);
        row.resize(320, 48);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto* figure = row.findChild<QWidget*>(QStringLiteral("desk-row-figure"));
        auto* close = row.findChild<QWidget*>(QStringLiteral("desk-row-close"));
        // Both widgets exist from the start and hovering only changes which is visible, so the
        // pointers stay good for all the checks below.
        QVERIFY(figure && close);
        // The pointer may rest over the new window: start from outside.
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &out);
        QVERIFY(!row.hovered());
        QVERIFY(figure->isVisible() && !close->isVisible());
        // The enter event is made by hand, so the result does not depend on where the real pointer
        // is. The row is its own window, hence the same point as local and window position.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), row.mapToGlobal(QPointF(10, 10)));
        QCoreApplication::sendEvent(&row, &enter);
        QVERIFY(row.hovered());
        QVERIFY(!figure->isVisible() && close->isVisible());
        if (gesture == QLatin1String("click")) QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(60, 20));
        if (gesture == QLatin1String("ctrl")) QTest::mouseClick(&row, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 20));
        // Only a press is sent, with no release, so the middle button has to close on the press.
        if (gesture == QLatin1String("middle")) QTest::mousePress(&row, Qt::MiddleButton, {}, QPoint(60, 20));
        // The click goes to the button itself. The expected list then holds "close" alone, which
        // shows that the row does not take it as a tap as well.
        if (gesture == QLatin1String("button")) QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(did, QStringList{expected});
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        QVERIFY(figure->isVisible() && !close->isVisible());
    }

    // A row in a pane shows the dot unless it is the current answer.
    void paneDot_data() {
        QTest::addColumn<bool>("inPane");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("dot");
        QTest::newRow("in a pane") << true << false << true;
        QTest::newRow("in a pane, current") << true << true << false;
        QTest::newRow("not in a pane") << false << false << false;
    }
    void paneDot() {
        QFETCH(bool, inPane);
        QFETCH(bool, current);
        QFETCH(bool, dot);
        test::ScopeFixture scope;
        TurnRowSetup setup;
        setup.entry = OracleEntry::said(QStringLiteral("Готово"));
        setup.inPane = inPane;
        setup.current = current;
        DeskTurnRow row(setup);
        // The dot is looked up by existence, not visibility, so the row need not be shown.
        QCOMPARE(row.findChild<QWidget*>(QStringLiteral("desk-row-in-pane")) != nullptr, dot);
        // Spoken words have no figure, and then the figure widget is not created at all.
        QVERIFY(!row.findChild<QWidget*>(QStringLiteral("desk-row-figure")));
    }

    // Only an upward flick faster than 300 px/s removes a chip.
    void chipFlick_data() {
        // Negative speeds point upwards.
        QTest::addColumn<qreal>("speed");
        QTest::addColumn<bool>("removed");
        QTest::newRow("fast up") << qreal(-900) << true;
        QTest::newRow("just over") << qreal(-301) << true;
        // The limit itself is excluded: -300 keeps the chip and -301 removes it.
        QTest::newRow("at the limit") << qreal(-300) << false;
        QTest::newRow("slow up") << qreal(-120) << false;
        QTest::newRow("fast down") << qreal(900) << false;
    }
    void chipFlick() {
        QFETCH(qreal, speed);
        QFETCH(bool, removed);
        test::ScopeFixture scope;
        int taps = 0;
        int removes = 0;
        DeskChip chip(OracleEntry::said(QStringLiteral("Готово")), false, [&taps] { ++taps; }, [&removes] { ++removes; });
        // The end of the swipe is called directly with a speed, so no pointer events or timing
        // come into it.
        chip.swipeEnded(speed);
        QCOMPARE(removes, removed ? 1 : 0);
        // A flick that is too slow, or goes down, must not turn into a tap.
        QCOMPARE(taps, 0);
    }

    // The ribbon holds one chip per answer in thread order (newest last, at the right); the
    // current one is marked and a tap picks its index.
    void ribbonChips() {
        test::ScopeFixture scope;
        QList<OracleEntryPtr> answers{OracleEntry::said(QStringLiteral("один")), OracleEntry::said(QStringLiteral("два")),
                                      OracleEntry::said(QStringLiteral("три"))};
        QList<int> picked;
        int whole = 0;
        DeskRibbon ribbon(answers, 1, [&picked](int i) { picked << i; }, [&whole] { ++whole; }, {});
        ribbon.resize(420, 48);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        QCOMPARE(ribbon.chips().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ribbon.chips()[i]->entry(), answers[i]);
            // The middle answer was passed as the current one, so a ribbon that marks the first or
            // the last chip fails here.
            QCOMPARE(ribbon.chips()[i]->current(), i == 1);
        }
        QVERIFY(ribbon.chips()[2]->x() > ribbon.chips()[0]->x());
        QTest::mouseClick(ribbon.chips()[2], Qt::LeftButton);
        QCOMPARE(picked, QList<int>{2});
        QCOMPARE(ribbon.listButton()->objectName(), QStringLiteral("chat-desk-list"));
    }

    // The strip starts at the newest chip; an edge fades only while more chips lie beyond it.
    void ribbonFade_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("all fit") << 2 << 700 << "start" << false << false;
        // "start" is not handled in the test body: the bar stays where the ribbon itself has put
        // it.
        QTest::newRow("newest in view") << 8 << 420 << "start" << true << false;
        QTest::newRow("oldest in view") << 8 << 420 << "oldest" << false << true;
        QTest::newRow("between") << 8 << 420 << "middle" << true << true;
    }
    void ribbonFade() {
        QFETCH(int, answers);
        QFETCH(int, width);
        QFETCH(QString, at);
        QFETCH(bool, left);
        QFETCH(bool, right);
        test::ScopeFixture scope;
        DeskRibbon ribbon(ribbonAnswers(answers), answers - 1, {}, {}, {});
        ribbon.resize(width, 48);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        QScrollBar* bar = ribbon.strip()->horizontalScrollBar();
        // The ribbon may scroll to its newest chip only once events run. Waiting for that keeps a
        // late scroll from undoing the setValue calls below.
        QTRY_COMPARE(bar->value(), bar->maximum());
        if (at == QLatin1String("oldest")) bar->setValue(0);
        if (at == QLatin1String("middle")) bar->setValue(bar->maximum() / 2);
        QCOMPARE(ribbon.fadesLeft(), left);
        QCOMPARE(ribbon.fadesRight(), right);
        // Grabbing renders the ribbon, so its painting runs in each of the four states. What the
        // picture holds is not compared.
        QVERIFY(!ribbon.grab().isNull());
    }

    // A mouse drag across a chip scrolls the strip; the chip neither picks its answer nor
    // offers the removal, however long the drag takes.
    void ribbonDrag() {
        test::ScopeFixture scope;
        QList<int> picked;
        int removed = 0;
        DeskRibbon ribbon(ribbonAnswers(8), 7, [&picked](int i) { picked << i; }, {},
                          [&removed](const OracleEntryPtr&) { ++removed; });
        ribbon.resize(420, 48);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        QScrollBar* bar = ribbon.strip()->horizontalScrollBar();
        QTRY_COMPARE(bar->value(), bar->maximum());
        const int before = bar->value();
        DeskChip* chip = ribbon.chips().last();
        dragAcross(chip, QPoint(20, 20), QPoint(140, 24));
        // The pointer goes from x 20 to x 140, so the bar drops by 120: the content follows the
        // pointer. The 4 pixels of vertical movement have no effect.
        QCOMPARE(bar->value(), before - 120);
        QVERIFY(picked.isEmpty());
        // A timer still running on the chip could act after the release. Checking that none is
        // active settles this at once, without waiting one out.
        for (const QTimer* t : chip->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) QVERIFY(!t->isActive());
        QCOMPARE(removed, 0);
        // The newest chip has been pulled partly out of view, so the right edge has to fade again.
        QVERIFY(ribbon.fadesRight());
        // A plain tap afterwards still picks.
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(20, 20));
        // The list holds this one pick only, so the drag added none.
        QCOMPARE(picked, QList<int>{7});
    }

    // A row's label shows at most two lines; a longer one ends its second line with "…", and the
    // row grows to hold two lines, never a clipped third.
    void rowLabelLines_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one line") << 2 << 1 << false;
        QTest::newRow("three lines' worth") << 30 << 2 << true;
    }
    void rowLabelLines() {
        QFETCH(int, words);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        test::ScopeFixture scope;
        QStringList text;
        for (int i = 0; i < words; ++i) text << QStringLiteral("скин");
        OracleEntryPtr entry = OracleEntry::said(QStringLiteral("Готово"));
        // The question becomes the label. With 30 words it has 149 characters, and the check below
        // expects it whole: the cut at 80 seen for spoken words does not apply to it.
        entry->setQuestion(text.join(QLatin1Char(' ')));
        TurnRowSetup setup;
        setup.entry = entry;
        DeskTurnRow row(setup);
        row.resize(300, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto* label = row.findChild<DeskRowLabel*>(QStringLiteral("desk-row-label"));
        QVERIFY(label);
        QCOMPARE(label->text(), text.join(QLatin1Char(' ')));  // the whole text is kept
        // The lines depend on the width, so the label is asked about the width that the layout
        // gave it once shown.
        const QStringList shown = label->shownLines(label->width());
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        // The height follows the lines shown and not the lines the text would need, so 30 words
        // still take two steps.
        QCOMPARE(label->heightForWidth(label->width()), lines * label->lineStep());
        // The comparison is "at least", as the row's layout may need more height than its label.
        QVERIFY(row.layout()->minimumHeightForWidth(300) >= lines * label->lineStep());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the full
// class definition.
QUANDREL_TEST(TstDeskRows);
#include "tst_desk_rows.moc"
