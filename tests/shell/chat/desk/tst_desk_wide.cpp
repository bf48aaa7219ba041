// The desk's computer layout parts: labels, the column's edge, the pane stage and its gutters,
// focus by click, the drop edges, the layout menu and the "more" menu's items and choices.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWidgetAction>
#include <QtTest>

#include "../../conversation/conversation_fixture.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/desk/desk_wide.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "test_registry.h"
#include "theme/icons.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

namespace {

// The question text matters beyond the label: for these entries DeskPanes::paneKeyOf gives it back
// as the key, so the tests below find widgets by names such as "view:вопрос 1". Two entries with
// the same question would give widgets of the same name.
OracleEntryPtr askedAnswer(const QString& question) {
    auto entry = OracleEntry::said(QStringLiteral("ответ на ") + question);
    entry->setQuestion(question);
    return entry;
}

// Answers come oldest first and are numbered from 1, so in someAnswers(3) index 2 is "вопрос 3".
// An arrangement filled from this list by choose() runs the other way: pane 0 shows the newest
// answer, and with three panes pane 2 shows "вопрос 1".
QList<OracleEntryPtr> someAnswers(int n) {
    QList<OracleEntryPtr> list;
    for (int i = 0; i < n; ++i) list.append(askedAnswer(QStringLiteral("вопрос %1").arg(i + 1)));
    return list;
}

// A stage over its own arrangement, counting the views it asked for and the changes it made.
struct StageFixture {
    // The stage keeps a pointer to this arrangement, so it is declared before `stage`: members are
    // destroyed in reverse order and the stage goes first.
    DeskPanes panes;
    QList<OracleEntryPtr> answers;
    int views = 0;
    int changes = 0;
    // Holds one flag for every view made and, where the recompact hook is set, one for every kept
    // view told of a new width, in the order of the calls.
    QList<bool> compact;
    // Its hooks capture `this`, so a fixture has to stay where it was constructed; the tests keep
    // it as a local variable.
    std::unique_ptr<PaneStage> stage;

    // With `controls`, each page holds a scroll area and two buttons, "first:" and "last:" with
    // its answer's key; the answers named in `bare` get pages with nothing to focus.
    StageFixture(PaneLayout layout, int n, QSize size, bool recompact = false, bool controls = false,
                 QStringList bare = {})
        : answers(someAnswers(n)) {
        // Picks the answers for the panes, the newest first; a null third argument names no answer
        // to prefer.
        panes.choose(layout, answers, nullptr);
        panes.layout = layout;  // a grid may hold three panes after one was closed elsewhere
        PaneStageHooks hooks;
        // `bare` is captured by copy because the hook is called for as long as the stage lives,
        // well after the constructor's argument is gone.
        hooks.view = [this, controls, bare](const OracleEntryPtr& entry, bool isCompact) {
            ++views;
            compact.append(isCompact);
            auto* view = new QWidget;
            const QString key = DeskPanes::paneKeyOf(*entry);
            view->setObjectName(QStringLiteral("view:") + key);
            if (controls && !bare.contains(key)) {
                auto* column = new QVBoxLayout(view);
                // A scroll area accepts the keyboard focus by default in Qt and stands first on
                // the page, so a search for the first focusable widget would stop here unless it
                // passes scroll areas by. paneFocus and paneTabOrder rely on that.
                column->addWidget(new QScrollArea(view));
                for (const QString& name : {QStringLiteral("first:"), QStringLiteral("last:")}) {
                    auto* button = new QPushButton(name, view);
                    button->setObjectName(name + key);
                    column->addWidget(button);
                }
            }
            return view;
        };
        if (recompact)
            hooks.recompact = [this](QWidget*, bool isCompact) { compact.append(isCompact); };
        // The stage reports here after it has altered the arrangement, and the sync lays the panes
        // out again from it. The hook goes through the `stage` member, which is still empty while
        // PaneStage is being constructed, so it may be called only after that.
        hooks.changed = [this] {
            ++changes;
            stage->sync();
        };
        stage = std::make_unique<PaneStage>(&panes, hooks);
        stage->resize(size);
        stage->show();
        // Lets the show and layout events run, so a test can read geometry as soon as the fixture
        // exists.
        QCoreApplication::processEvents();
    }
    // Searches the whole tree under the stage and gives nullptr when the name is missing, so
    // callers check the result first.
    [[nodiscard]] QWidget* child(const QString& name) const { return stage->findChild<QWidget*>(name); }
};

// Presses in the middle of the widget, moves the whole distance in one event and releases there.
// One call therefore makes one drag update, which the counts of changes in the gutter and edge
// tests depend on.
void dragBy(QWidget* widget, QPoint distance) {
    const QPoint from = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // The move is built by hand so that it carries the left button as held; button() itself is
    // NoButton, as it is for any Qt move event. The global position is worked out before the event
    // is sent, while the widget still stands at its old place.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + distance), widget->mapToGlobal(QPointF(from + distance)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from + distance);
}

}  // namespace

// QtTest runs the private slots as tests, calling a slot once for every row of its `_data` twin
// where there is one. The tests share process-wide state, such as the language, the column's width
// and the overlay host, so each must leave that state usable for the next.
class TstDeskWide final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and every data row. The expected texts are Russian, and columnEdge
    // leaves the shared column closed and 260 wide, so without the reset a later test would start
    // from that state instead of 340 and open.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        resetDeskColumnForTests();
    }

    // The label the pane heads and the column share.
    void labels_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("label");
        // A label holds at most 80 characters: 100 letters are cut to 79 plus the ellipsis, while
        // 80 letters fit and stay whole. The two strings stand on either side of that limit.
        const QString hundred = QString(100, QLatin1Char('a'));
        const QString eighty = QString(80, QLatin1Char('b'));
        // This row gives a card title as well, so it also shows that the question is preferred to
        // the title.
        QTest::newRow("question trimmed") << "  мои скины  " << false << "Портфель" << "" << "мои скины";
        QTest::newRow("pending") << "" << true << "" << "" << "Собираю ответ…";
        QTest::newRow("card title") << "" << false << "Портфель" << "" << "Портфель";
        QTest::newRow("100 characters cut") << "" << false << "" << hundred << QString(79, QLatin1Char('a')) + "…";
        QTest::newRow("80 characters whole") << "" << false << "" << eighty << eighty;
        // Runs of white space become one space and the ends are trimmed, so "\r\n" leaves a single
        // space between the words, not two.
        QTest::newRow("line breaks") << "" << false << "" << " две\nстроки\r\nтри " << "две строки три";
    }
    void labels() {
        QFETCH(QString, question);
        QFETCH(bool, pending);
        QFETCH(QString, card);
        QFETCH(QString, said);
        QFETCH(QString, label);
        OracleEntryPtr entry;
        // The card is looked at first, then the pending flag; a row with neither becomes a plain
        // said answer, whose words then supply the label.
        if (!card.isEmpty()) {
            IntentAnswer answer;
            answer.title = card;
            entry = OracleEntry::answer(answer);
        } else if (pending) {
            entry = OracleEntry::pending();
        } else {
            entry = OracleEntry::said(said);
        }
        // The question is set only when the row has one, so the other rows reach the later sources
        // of a label.
        if (!question.isEmpty()) entry->setQuestion(question);
        QCOMPARE(deskLabelOf(*entry), label);
    }

    // The layout menu's, the head's and the pane sign's icons are glyphs of the shipped font.
    void iconsInFont() {
        const QFontMetrics fm(iconFont(18));
        QStringList names{QStringLiteral("view_sidebar"), QStringLiteral("chevron_left"), QStringLiteral("notes"),
                          QStringLiteral("check_box"), QStringLiteral("check_box_outline_blank")};
        // Takes the icons from the list of layouts itself, so a layout added to kPaneLayouts is
        // checked here with no change to the test.
        for (PaneLayout layout : kPaneLayouts) names << paneLayoutIcon(layout);
        for (const QString& name : names) {
            // Comes before the font check because a failed QVERIFY2 leaves the function: for an
            // unknown name, at(0) on the glyph's text is then not reached.
            QVERIFY2(hasIcon(name), qPrintable(name));
            QVERIFY2(fm.inFont(iconGlyph(name).at(0)), qPrintable(name));
        }
    }

    void columnEdge() {
        int changes = 0;
        DeskColumnEdge edge([&changes] { ++changes; });
        edge.resize(24, 400);
        edge.show();
        QCOMPARE(edge.objectName(), QStringLiteral("desk-column-edge"));
        QCOMPARE(deskColumnWidth(), 340);
        // 340 + 300 = 640 is more than the column may have, so the width stops at 520.
        dragBy(&edge, {300, 0});
        QCOMPARE(deskColumnWidth(), 520);
        // 520 - 500 = 20 is held at the least width, 260. The second drag starts from the clamped
        // 520, not from the 640 the pointer asked for.
        dragBy(&edge, {-500, 0});
        QCOMPARE(deskColumnWidth(), 260);
        dragBy(&edge, {-10, 0});  // already at the least: no change reported
        QCOMPARE(changes, 2);
        QVERIFY(deskColumnOpen());
        // A simulated double click also sends presses and releases. Those must not count as drags:
        // the column closes and the count goes from 2 to 3, by one.
        QTest::mouseDClick(&edge, Qt::LeftButton);
        QVERIFY(!deskColumnOpen());
        QCOMPARE(changes, 3);
    }

    void columnViews() {
        // Declared first so that it is destroyed last. The mark and the lists become children of
        // the column but belong to the unique_ptrs here; they die first and leave their parent, so
        // nothing is deleted twice.
        QWidget window;
        window.resize(1280, 800);
        auto mark = std::unique_ptr<QWidget>(makeDeskMark(44, 0, false, false, [] {}));
        auto list = std::make_unique<QWidget>();
        auto* column = new DeskColumn(mark.get(), list.get(), &window);
        column->setGeometry(0, 0, deskColumnWidth(), 800);
        QCOMPARE(markAnchor(mark.get()), std::nullopt);  // not laid out yet
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list->parentWidget(), column);
        // The mark stands whole in its row (at least 44 high), a gap of 8 above the list: nothing
        // of it is squeezed or reaches down over the list's first row.
        const QRect markBox(mark->mapTo(column, QPoint(0, 0)), mark->size());
        QCOMPARE(mark->size(), mark->sizeHint());
        // With a mark 44 high or lower the row is 44 and the list starts at 52; a taller mark
        // pushes the list down by the same amount.
        const int row = std::max(44, mark->sizeHint().height());
        // QRect::bottom() is top + height - 1, so a mark that fills its row exactly, 0 to 43 in a
        // row of 44, still passes.
        QVERIFY(markBox.top() >= 0 && markBox.bottom() < row);
        QCOMPARE(list->y(), row + 8);
        const auto anchor = markAnchor(mark.get());
        QVERIFY(anchor);
        QCOMPARE(anchor->size(), mark->size());
        // A new list takes the old one's place; the old one is hidden and left to its owner, who
        // takes it elsewhere or deletes it.
        auto other = std::make_unique<QWidget>();
        column->setViews(mark.get(), other.get());
        QVERIFY(list->isHidden());
        QCOMPARE(other->parentWidget(), column);
        // The layout places the new list on a later event, so the position is waited for rather
        // than read at once.
        QTRY_COMPARE(other->y(), row + 8);
        // Null views are allowed and empty the column; the mark, until now kept through the change
        // of lists, is hidden too.
        column->setViews(nullptr, nullptr);
        QVERIFY(mark->isHidden());
        // A view another place took meanwhile stays shown there.
        QWidget elsewhere(&window);
        auto* taken = new QWidget(&elsewhere);
        column->setViews(nullptr, taken);
        // The view leaves the column without the column being told. Qt hides a widget when its
        // parent changes, so the show() that follows is needed for isHidden() below to tell
        // whether the column touched it.
        taken->setParent(&elsewhere);
        taken->show();
        column->setViews(nullptr, other.get());
        QCOMPARE(taken->parentWidget(), &elsewhere);
        QVERIFY(!taken->isHidden());
    }

    // Gutters are 16 wide and the rest is shared evenly: 1216 - 16 = 1200 gives two panes of 600,
    // 932 - 2 * 16 = 900 gives three of 300, and 1016 by 616 gives grid cells of 500 by 300.
    void stageGeometry_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("panes");
        QTest::addColumn<QStringList>("gutters");
        QTest::addColumn<int>("empty");
        QTest::newRow("two halves") << "two" << 2 << QSize(1216, 600)
                                    << QList<QRect>{{0, 0, 600, 600}, {616, 0, 600, 600}} << QStringList{"desk-gutter-0"}
                                    << 0;
        QTest::newRow("three thirds") << "three" << 3 << QSize(932, 500)
                                      << QList<QRect>{{0, 0, 300, 500}, {316, 0, 300, 500}, {632, 0, 300, 500}}
                                      << QStringList{"desk-gutter-0", "desk-gutter-1"} << 0;
        // Each row of the grid has its own column gutter, and the two share one name because they
        // stand for the same share; "desk-gutter-row" parts the rows. The lower row keeps its
        // gutter although its second cell is empty.
        QTest::newRow("grid of three") << "grid" << 3 << QSize(1016, 616)
                                       << QList<QRect>{{0, 0, 500, 300}, {516, 0, 500, 300}, {0, 316, 500, 300}}
                                       << QStringList{"desk-gutter-0", "desk-gutter-0", "desk-gutter-row"} << 1;
    }
    void stageGeometry() {
        QFETCH(QString, layout);
        QFETCH(int, answers);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, panes);
        QFETCH(QStringList, gutters);
        QFETCH(int, empty);
        StageFixture f(paneLayoutNamed(layout).value(), answers, size);
        for (int i = 0; i < panes.size(); ++i) {
            QWidget* pane = f.stage->paneAt(i);
            QVERIFY(pane);
            QCOMPARE(pane->objectName(), QStringLiteral("desk-pane-%1").arg(i));
            QCOMPARE(pane->geometry(), panes.at(i));
        }
        QStringList names;
        for (PaneGutter* gutter : f.stage->gutters()) names << gutter->objectName();
        // Compares the order as well as the names: column gutters first, the row gutter last.
        QCOMPARE(names, gutters);
        QCOMPARE(f.stage->emptyCells(), empty);
        // One view is made per answer, and the grid's empty cell asks for none.
        QCOMPARE(f.views, answers);
        // A pane is compact below 600, not at 600: the halves of the first row are exactly 600
        // wide and get full views, while panes of 300 and 500 get compact ones.
        for (int i = 0; i < f.compact.size(); ++i) QCOMPARE(f.compact.at(i), panes.at(i).width() < 600);
    }

    void gutterDragMovesSharesAndStores() {
        StageFixture f(PaneLayout::two, 2, QSize(716, 400));  // the panes share 700
        QWidget* gutter = f.child(QStringLiteral("desk-gutter-0"));
        QVERIFY(gutter);
        // Each pane has 350 of the 700, so -60 asks for 290. A step that makes a pane too narrow
        // is dropped whole, not cut to the least width: the share stays at 0.5.
        dragBy(gutter, {-60, 0});  // would leave the left pane 290 wide
        QCOMPARE(f.panes.two[0], 0.5);
        QCOMPARE(f.changes, 1);  // every drag update stores, even one that moved nothing
        // 350 - 20 = 330 is allowed, and the other pane takes the difference: 700 - 330 = 370.
        dragBy(gutter, {-20, 0});
        // The share is 330 / 700, about 0.4714, which a double cannot hold exactly, so it is
        // turned back into pixels and compared with a tolerance.
        QVERIFY(qAbs(f.panes.two[0] * 700 - 330) < 1e-6);
        QCOMPARE(f.stage->paneAt(0)->width(), 330);
        QCOMPARE(f.stage->paneAt(1)->width(), 370);
        QCOMPARE(f.changes, 2);
    }

    void rowGutterDrag() {
        StageFixture f(PaneLayout::grid, 4, QSize(1016, 516));
        QWidget* row = f.child(QStringLiteral("desk-gutter-row"));
        QVERIFY(row);
        // The rows share 516 - 16 = 500, so the upper one starts at 250. Adding 100 makes 350, and
        // 350 / 500 = 0.7.
        dragBy(row, {0, 100});
        QCOMPARE(f.panes.gridRow, 0.7);
        QCOMPARE(f.stage->paneAt(0)->height(), 350);
        // 350 + 400 = 750 would be a share of 1.5. Unlike the column gutter in the test above, the
        // row gutter clamps: the share ends at 0.75.
        dragBy(row, {0, 400});
        QCOMPARE(f.panes.gridRow, 0.75);
    }

    void clickFocusesPane() {
        StageFixture f(PaneLayout::three, 3, QSize(1200, 500));
        QCOMPARE(f.panes.clampedFocus(), 0);
        // The oldest of the three answers is in the last pane. The click goes to the page inside
        // the pane, so the pane has to notice a press that lands on its descendant.
        QWidget* inside = f.stage->paneAt(2)->findChild<QWidget*>(QStringLiteral("view:вопрос 1"));
        QVERIFY(inside);
        QTest::mouseClick(inside, Qt::LeftButton);
        // The focus may move after the click has returned, hence the wait.
        QTRY_COMPARE(f.panes.focus, 2);
        QCOMPARE(f.changes, 1);
        QVERIFY(static_cast<PaneHead*>(f.stage->paneAt(2)->findChild<PaneHead*>())->focused());
        QTest::mouseClick(inside, Qt::LeftButton);  // already focused: nothing stored
        // Gives a change that would arrive late the chance to be counted before the count is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(f.changes, 1);
    }

    void paneViewKeptAcrossMoves() {
        // Two panes in 1400 are (1400 - 16) / 2 = 692 wide, so both views start as full ones. The
        // recompact hook is set here so that they can be switched without being made again.
        StageFixture f(PaneLayout::two, 2, QSize(1400, 500), true);
        const OracleEntryPtr first = f.panes.entries.at(0);
        QWidget* view = f.stage->paneOf(first.get())->findChild<QWidget*>(QStringLiteral("view:") + DeskPanes::paneKeyOf(*first));
        QVERIFY(view);
        const int made = f.views;
        // Puts the new answer at pane 0 and moves the former first pane to 1. The call changes the
        // arrangement alone, so the stage must be synced by hand afterwards.
        openBesideFrom(f.panes, f.answers, 0, askedAnswer(QStringLiteral("новый")), 0);
        f.stage->sync();
        QCOMPARE(f.stage->paneAt(1), f.stage->paneOf(first.get()));
        // Compares the widget itself, not its name: a view made again would have the same name but
        // would have lost its scroll position and whatever else it held.
        QVERIFY(f.stage->paneOf(first.get())->findChild<QWidget*>(QStringLiteral("view:") + DeskPanes::paneKeyOf(*first)) == view);
        QCOMPARE(f.views, made + 1);
        // Three in 1400 are narrower than 600: the kept views were told, not made again.
        QCOMPARE(f.compact.mid(made), (QList<bool>{true, true, true}));
    }

    void closePaneButton() {
        StageFixture f(PaneLayout::two, 2, QSize(1400, 500));
        auto* close = f.stage->paneAt(1)->findChild<QWidget*>(QStringLiteral("desk-pane-close"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // Closing one of two panes empties the arrangement: a single answer is shown by the plain
        // layout `one`, not by a lone pane.
        QTRY_COMPARE(f.panes.count(), 0);
        QCOMPARE(f.panes.layout, PaneLayout::one);
        QCOMPARE(f.changes, 2);  // the press moved the focus, the close closed
    }

    void paneHeadTitle() {
        IntentAnswer card;
        card.title = QStringLiteral("Продажи за 24 часа");
        auto entry = OracleEntry::answer(card);
        entry->setQuestion(QStringLiteral("продажи за сутки"));
        PaneHead head(entry, {});
        // The order differs from deskLabelOf, which the first row of labels_data shows preferring
        // the question: here the card's title wins, and the question serves for an answer without
        // a card.
        QCOMPARE(head.title(), QStringLiteral("Продажи за 24 часа"));
        // The head takes an empty set of hooks; it can be built and asked for its title without a
        // stage.
        PaneHead said(askedAnswer(QStringLiteral("мои скины")), {});
        QCOMPARE(said.title(), QStringLiteral("мои скины"));
        for (const char* key : {"desk-pane-more", "desk-pane-max", "desk-pane-close"})
            QVERIFY(head.findChild<QWidget*>(QLatin1String(key)));
    }

    // The head's sign: a card's neon section sign in its colour; an icon for a glyph the signs
    // lack; an hourglass while an answer without a card is pending, else text lines.
    void paneHeadSign_data() {
        // In each row just one of `neon` and `icon` is filled, and the empty one says that the
        // sign must not be of that type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("neon");
        QTest::addColumn<QString>("icon");
        QTest::newRow("card with a section sign") << "skins" << "skins" << "";
        QTest::newRow("card with another glyph") << "warning" << "" << "warning";
        QTest::newRow("pending") << "pending" << "" << "hourglass_top";
        QTest::newRow("said words") << "said" << "" << "notes";
    }
    void paneHeadSign() {
        QFETCH(QString, kind);
        QFETCH(QString, neon);
        QFETCH(QString, icon);
        OracleEntryPtr entry;
        if (kind == QLatin1String("pending")) {
            entry = OracleEntry::pending();
        } else if (kind == QLatin1String("said")) {
            entry = OracleEntry::said(QStringLiteral("Готово"));
        } else {
            IntentAnswer card;
            card.title = QStringLiteral("Ваши скины");
            // For the card rows `kind` is itself the glyph's name, so "skins" and "warning" go
            // straight into the card.
            card.glyph = kind;
            card.accent = 0xFF45E89A;
            entry = OracleEntry::answer(card);
        }
        PaneHead head(entry, {});
        head.resize(400, 40);
        head.refresh();
        QWidget* sign = head.signView();
        QVERIFY(sign);
        QCOMPARE(sign->parentWidget()->objectName(), QStringLiteral("desk-pane-sign"));
        auto* glyph = qobject_cast<NeonGlyph*>(sign);
        auto* view = qobject_cast<IconView*>(sign);
        // The two casts tell which widget the head chose; with one column empty in every row,
        // exactly one of them has to succeed.
        QCOMPARE(glyph != nullptr, !neon.isEmpty());
        QCOMPARE(view != nullptr, !icon.isEmpty());
        if (glyph) {
            QCOMPARE(glyph->glyph(), neon);
            // The neon sign must have a shape to draw and stand still.
            QVERIFY(glyph->hasPath());
            QVERIFY(!glyph->isPulsing());
        }
        if (view) QCOMPARE(view->iconName(), icon);
        // A refresh keeps the sign it has rather than making another.
        head.refresh();
        // Compared by pointer, so a new sign that looks the same would fail.
        QCOMPARE(head.signView(), sign);
    }

    // A pane's focus goes to its page's first focusable view (a scroll area passed by), or stays
    // on the pane when the page has none; Tab runs through the panes in their order.
    void paneFocus_data() {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QStringList>("bare");
        QTest::addColumn<QString>("focused");
        // Pane 0 holds the newest of the three answers, so the focus lands on a button of "вопрос
        // 3".
        QTest::newRow("first pane") << 0 << QStringList{} << "first:вопрос 3";
        QTest::newRow("third pane") << 2 << QStringList{} << "first:вопрос 1";
        QTest::newRow("page with nothing to focus") << 1 << QStringList{"вопрос 2"} << "desk-pane-1";
    }
    void paneFocus() {
        QFETCH(int, pane);
        QFETCH(QStringList, bare);
        QFETCH(QString, focused);
        StageFixture f(PaneLayout::three, 3, QSize(1200, 600), false, true, bare);
        // Qt gives widgets the keyboard focus only in the active window, so without this and the
        // wait below focusWidget() could stay null.
        QApplication::setActiveWindow(f.stage.get());
        QVERIFY(QTest::qWaitForWindowActive(f.stage.get()));
        // The focus node is the pane's own widget, as its name shows. It must accept focus itself,
        // both to pass it on to the page and to keep it when the page has nothing to focus.
        QWidget* node = f.stage->focusNode(pane);
        QVERIFY(node);
        QCOMPARE(node->objectName(), QStringLiteral("desk-pane-%1").arg(pane));
        QVERIFY(node->focusPolicy() != Qt::NoFocus);
        node->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    void paneTabOrder() {
        StageFixture f(PaneLayout::two, 3, QSize(1200, 600), false, true);
        QApplication::setActiveWindow(f.stage.get());
        QVERIFY(QTest::qWaitForWindowActive(f.stage.get()));
        // The oldest answer opens as pane 1, made after the others, yet Tab starts there.
        f.panes.openBeside(f.answers.first(), nullptr, 0);
        f.stage->sync();
        QStringList order;
        f.stage->focusNode(0)->setFocus(Qt::OtherFocusReason);
        // Three panes with two buttons each make six stops. The name is noted before Tab is
        // pressed, so the list starts where the focus was set; a stop at a scroll area or at a
        // button of a pane's head would show up as an extra entry.
        for (int i = 0; i < 6; ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY(at);
            order << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"first:вопрос 1", "last:вопрос 1", "first:вопрос 3", "last:вопрос 3", "first:вопрос 2",
                                     "last:вопрос 2"}));
    }

    // When the arrangement's focus moves to another pane while the keyboard is in a pane, the
    // keyboard goes along; a press that moved it there already leaves it where it is.
    void paneFocusFollows() {
        StageFixture f(PaneLayout::two, 2, QSize(1200, 600), false, true);
        QApplication::setActiveWindow(f.stage.get());
        QVERIFY(QTest::qWaitForWindowActive(f.stage.get()));
        // "вопрос 2" is the newer answer and sits in pane 0, the pane that has the arrangement's
        // focus at the start.
        auto* last = f.stage->findChild<QWidget*>(QStringLiteral("last:вопрос 2"));
        QVERIFY(last);
        last->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), last);
        // Changes the arrangement directly, as code outside the stage would; the stage learns of
        // it in the sync, and the keyboard goes to the first button of pane 1.
        f.panes.focus = 1;
        f.stage->sync();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("first:вопрос 1"));
        f.stage->sync();  // nothing moved: the keyboard stays
        // This button is in pane 1, which already has the arrangement's focus. The sync must leave
        // the keyboard on it and not pull it back to the page's first button.
        auto* other = f.stage->findChild<QWidget*>(QStringLiteral("last:вопрос 1"));
        other->setFocus(Qt::OtherFocusReason);
        f.stage->sync();
        QCOMPARE(QApplication::focusWidget(), other);
    }

    void openBesideFromView_data() {
        QTest::addColumn<int>("panesBefore");
        QTest::addColumn<std::optional<int>>("at");
        QTest::addColumn<int>("landed");
        QTest::addColumn<int>("count");
        // With no panes the answer in view becomes a pane itself, so one drop makes two panes:
        // left puts the new answer at 0, right puts it at 1 after the one in view.
        QTest::newRow("left with one in view") << 0 << dropPosition(PaneDrop::left) << 0 << 2;
        QTest::newRow("right with one in view") << 0 << dropPosition(PaneDrop::right) << 1 << 2;
        // With two panes a bottom drop adds the answer at the end, index 2, while a left drop goes
        // in front of both.
        QTest::newRow("bottom with two") << 2 << dropPosition(PaneDrop::bottom) << 2 << 3;
        QTest::newRow("left with two") << 2 << dropPosition(PaneDrop::left) << 0 << 3;
    }
    void openBesideFromView() {
        QFETCH(int, panesBefore);
        QFETCH(std::optional<int>, at);
        QFETCH(int, landed);
        QFETCH(int, count);
        DeskPanes panes;
        const auto list = someAnswers(3);
        // `panesBefore` serves as a switch here: 0 leaves the arrangement empty, and 2 fills
        // layout `two` with two answers.
        if (panesBefore) panes.choose(PaneLayout::two, list, nullptr);
        const auto dropped = askedAnswer(QStringLiteral("новый"));
        // The 0 is the index in the list of the answer in view. It matters when there are no
        // panes, as that answer is then the one to stand beside the new one.
        openBesideFrom(panes, list, 0, dropped, at);
        QCOMPARE(panes.count(), count);
        QCOMPARE(panes.entries.at(landed), dropped);
        // The new pane takes the focus wherever it lands.
        QCOMPARE(panes.focus, landed);
        if (!panesBefore) QVERIFY(panes.holds(list.at(0).get()));  // the answer in view stays beside it
    }

    void aloneOnStageChoosesAnswer() {
        DeskPanes panes;
        const auto list = someAnswers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        // Gives the answer's index in the conversation, not its pane, and empties the arrangement
        // on the way.
        QCOMPARE(aloneOnStage(panes, list, list.at(1)), std::optional<int>(1));
        QCOMPARE(panes.count(), 0);
        panes.choose(PaneLayout::two, list, nullptr);
        // For the last answer of the list the result is nullopt instead of index 2, so callers
        // must not read an empty result as "not found".
        QCOMPARE(aloneOnStage(panes, list, list.at(2)), std::nullopt);
    }

    void shownLayout() {
        DeskPanes panes;
        const auto list = someAnswers(3);
        panes.choose(PaneLayout::three, list, nullptr);
        QCOMPARE(shownPaneLayout(panes, true), PaneLayout::three);
        // A window that isn't wide shows one answer, but the arrangement is only read: its three
        // panes are there again when the window grows.
        QCOMPARE(shownPaneLayout(panes, false), PaneLayout::one);
        // The signature joins the layout's name and the flag with a slash, so a change in either
        // gives a different text.
        QCOMPARE(PaneLayoutMenu::signature(PaneLayout::three, true), QStringLiteral("three/true"));
    }

    // The size isn't simply proportional: 144 is 0.24 of 600, but the same share would be 72 for
    // 300 and 480 for 2000, where 110 and 220 are expected.
    void heroMarkSizes() {
        QCOMPARE(heroMarkSize(300), 110.0);
        QCOMPARE(heroMarkSize(600), 144.0);
        QCOMPARE(heroMarkSize(2000), 220.0);
    }

    void dropEdges() {
        QList<QPair<OracleEntryPtr, PaneDrop>> drops;
        PaneDropEdges edges([&drops](const OracleEntryPtr& entry, PaneDrop edge) { drops.append({entry, edge}); });
        edges.resize(1000, 600);
        edges.show();
        // The sides are 112 wide and the bottom zone 88 high, with 8 between them: 112 + 8 = 120
        // is the bottom zone's left edge, 504 + 8 = 512 its top, and 120 + 760 + 8 = 888 the right
        // zone's left edge.
        QCOMPARE(edges.zoneRect(PaneDrop::left), QRect(0, 0, 112, 504));
        QCOMPARE(edges.zoneRect(PaneDrop::right), QRect(888, 0, 112, 504));
        QCOMPARE(edges.zoneRect(PaneDrop::bottom), QRect(120, 512, 760, 88));
        QCOMPARE(edges.zoneAt({500, 300}), std::nullopt);
        auto entry = askedAnswer(QStringLiteral("тащу"));
        // Takes over the mime data and deletes it after the last event, since the events only
        // point to it. Each call therefore needs a fresh object.
        auto drop = [&edges](QMimeData* mime, QPoint at) {
            // As a real drag: it enters the edges, moves over a zone and is dropped there.
            QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edges, &enter);
            QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edges, &move);
            QDropEvent event(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edges, &event);
            delete mime;
        };
        drop(deskAnswerMime(entry), {50, 50});
        drop(deskAnswerMime(entry), {500, 560});
        drop(deskAnswerMime(entry), {500, 300});  // between the zones: nothing
        // The answer is a temporary and is released at the end of this statement. The mime data
        // doesn't keep it alive, so the drop finds no answer and reports nothing, although (950,
        // 50) lies in the right zone.
        auto* gone = deskAnswerMime(askedAnswer(QStringLiteral("ушёл")));  // the answer left mid-drag
        drop(gone, {950, 50});
        // A row's drag names its answer by identity: matched among the answers present only.
        edges.setAnswers({entry});
        auto rowDrag = [](const OracleEntryPtr& e) {
            auto* mime = new QMimeData;
            // The entry's address travels as decimal text. It serves for comparison with the
            // answers given to setAnswers.
            mime->setData(kDeskRowMime, QByteArray::number(reinterpret_cast<quintptr>(e.get())));
            return mime;
        };
        drop(rowDrag(entry), {950, 50});
        // Still alive, unlike the answer that left mid-drag, yet refused: what counts for a row's
        // drag is being among the answers set above.
        const auto absent = askedAnswer(QStringLiteral("не в разговоре"));
        drop(rowDrag(absent), {950, 50});
        auto* foreign = new QMimeData;
        foreign->setText(QStringLiteral("текст"));
        drop(foreign, {950, 50});
        // Of the seven drops the first, the second and the fifth count. The others fell between
        // the zones, lost their answer, named one that isn't present or carried plain text.
        QCOMPARE(drops.size(), 3);
        QCOMPARE(drops.at(0).first, entry);
        QCOMPARE(drops.at(0).second, PaneDrop::left);
        QCOMPARE(drops.at(1).second, PaneDrop::bottom);
        QCOMPARE(drops.at(2).first, entry);
        QCOMPARE(drops.at(2).second, PaneDrop::right);
        for (PaneDrop edge : {PaneDrop::left, PaneDrop::right, PaneDrop::bottom})
            QVERIFY(edges.findChild<QWidget*>(QStringLiteral("desk-drop-") + paneDropName(edge)));
    }

    void layoutMenu() {
        QList<PaneLayout> chosen;
        QList<bool> beside;
        PaneLayoutMenu menu(PaneLayout::two, true, [&chosen](PaneLayout l) { chosen.append(l); },
                            [&beside](bool b) { beside.append(b); });
        QCOMPARE(menu.button()->objectName(), QStringLiteral("desk-layout"));
        QCOMPARE(menu.button()->toolTip(), QStringLiteral("Раскладка: один ответ или несколько рядом"));
        QStringList keys;
        // Separators have no object name, so "|" stands for them and keeps their place in the
        // compared order.
        for (QAction* action : menu.menu()->actions())
            keys << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        QCOMPARE(keys, (QStringList{"desk-layout-one", "desk-layout-two", "desk-layout-three", "desk-layout-grid", "|",
                                    "desk-layout-beside"}));
        for (QAction* action : menu.menu()->actions())
            if (auto* row = qobject_cast<QWidgetAction*>(action)) QCOMPARE(row->defaultWidget()->height(), 48);
        // trigger() works without the menu being open. Choosing a layout reports that layout; the
        // "beside" item was built as on, so it reports the opposite, false.
        menu.menu()->findChild<QAction*>(QStringLiteral("desk-layout-grid"))->trigger();
        menu.menu()->findChild<QAction*>(QStringLiteral("desk-layout-beside"))->trigger();
        QCOMPARE(chosen, QList<PaneLayout>{PaneLayout::grid});
        QCOMPARE(beside, QList<bool>{false});
    }

    void moreMenuItems_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scoped");
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<QStringList>("labels");
        // The steps are numbered from `firstKey`, so 2 gives Alt+2 and Alt+3. "Открыть рядом" is
        // listed because the scope has a handler for it.
        QTest::newRow("wide pane head") << 1400 << true << 2
                                        << QStringList{"Продать   ·   Alt+2", "Удалить план   ·   Alt+3",
                                                       "Открыть рядом   ·   Ctrl+клик", "Копировать",
                                                       "Убрать   ·   Ctrl+W"};
        // The same request in 500 has the same items but no key hints.
        QTest::newRow("narrow pane, handheld") << 500 << true << 2
                                               << QStringList{"Продать", "Удалить план", "Открыть рядом", "Копировать",
                                                              "Убрать"};
        QTest::newRow("no scope, card foot") << 1000 << false << 8
                                             << QStringList{"Продать   ·   Alt+8", "Удалить план   ·   Alt+9",
                                                            "Копировать", "Убрать   ·   Ctrl+W"};
        // Alt goes with a single digit: the first step gets 9, and the second, which would be 10,
        // is listed without a key.
        QTest::newRow("beyond the ninth") << 1000 << false << 9
                                          << QStringList{"Продать   ·   Alt+9", "Удалить план", "Копировать",
                                                         "Убрать   ·   Ctrl+W"};
    }
    void moreMenuItems() {
        QFETCH(int, width);
        QFETCH(bool, scoped);
        QFETCH(int, firstKey);
        QFETCH(QStringList, labels);
        QWidget window;
        window.resize(width, 600);
        auto* scope = new PaneScope(nullptr, &window);
        scope->resize(width, 600);
        // An empty handler is enough, as only its presence decides about the item; rows that
        // aren't scoped leave it unset.
        if (scoped) scope->setOpenBeside([](const OracleEntryPtr&) {});
        auto* pane = new QWidget(scope);
        pane->resize(width, 600);
        ChatScale::setMediaScope(pane);
        // The menu is asked for from this widget. The scope and the width come from the widgets
        // around it, which is why it sits in `pane` and `pane` in `scope`.
        auto* from = new QWidget(pane);
        ObjectMenuRequest request;
        request.entry = askedAnswer(QStringLiteral("план"));
        request.copyText = QStringLiteral("текст");
        request.remove = [] {};
        IntentStep sell;
        sell.label = QStringLiteral("Продать");
        IntentStep wipe;
        wipe.label = QStringLiteral("Удалить план");
        wipe.danger = true;
        request.extraSteps = {sell, wipe};
        request.firstKey = firstKey;
        QStringList got;
        const auto items = objectMenuItems(from, request);
        for (const ObjectMenuItem& item : items) got << item.label;
        QCOMPARE(got, labels);
        // Item 1 is the second extra step. Its `danger` flag is carried over to the item, and the
        // warning icon comes with it, since the step itself names no icon.
        QVERIFY(items.at(1).danger);
        QCOMPARE(items.at(1).icon, QStringLiteral("warning_amber"));
    }

    void moreMenuChoices() {
        test::ScopeFixture scope;
        OracleThread thread;
        auto host = test::TestConversationHost::make(nullptr, &thread);
        ChatParts parts(*host);
        QList<QString> ran;
        parts.step = [&ran](const OracleEntryPtr&, const IntentStep& step) { ran.append(step.label); };
        QWidget from;
        from.resize(800, 600);
        from.show();
        // The copy choice at the end shows a notice, which needs a widget to appear over.
        OverlayHost::set(&from);
        ObjectMenuRequest request;
        request.entry = askedAnswer(QStringLiteral("план"));
        int removed = 0;
        request.remove = [&removed] { ++removed; };
        IntentStep sell;
        sell.label = QStringLiteral("Продать");
        request.extraSteps = {sell};
        request.copyText = QStringLiteral("Портфель: 3 скина");
        // The number after "step:" is an index into extraSteps, so 0 runs "Продать" and 7, past
        // the end, is ignored.
        runObjectMenuChoice(&from, parts, request, QStringLiteral("step:0"));
        runObjectMenuChoice(&from, parts, request, QStringLiteral("step:7"));  // no such step
        // Stays set for the rest of the test: a locked request refuses its steps, while closing
        // and copying below still work.
        request.locked = true;
        runObjectMenuChoice(&from, parts, request, QStringLiteral("step:0"));
        QCOMPARE(ran, QList<QString>{QStringLiteral("Продать")});
        runObjectMenuChoice(&from, parts, request, QStringLiteral("close"));
        QCOMPARE(removed, 1);
        runObjectMenuChoice(&from, parts, request, QStringLiteral("beside"));  // no scope: nothing
        runObjectMenuChoice(&from, parts, request, QStringLiteral("copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Портфель: 3 скина"));
        QCOMPARE(Notices::currentText(), QStringLiteral("Скопировано"));
        // The notice and the overlay host outlive this function, and the host points to the local
        // `from`. Both are cleared so that a later test finds neither an old notice nor a dangling
        // pointer.
        Notices::hide();
        OverlayHost::set(nullptr);
    }

    // The pane head's "more" opens the sheet over the window; its "Открыть рядом" reaches the scope.
    void paneMoreSheet() {
        test::ScopeFixture scope;
        OracleThread thread;
        auto host = test::TestConversationHost::make(nullptr, &thread);
        QWidget window;
        window.resize(1400, 700);
        // The sheet is placed in this window and not in the stage, so its items are looked for
        // under `window` below.
        OverlayHost::set(&window);
        DeskPanes panes;
        const auto list = someAnswers(2);
        panes.choose(PaneLayout::two, list, nullptr);
        PaneStageHooks hooks;
        hooks.view = [](const OracleEntryPtr&, bool) { return new QWidget; };
        int removed = 0;
        hooks.remove = [&removed](const OracleEntryPtr&) { ++removed; };
        auto* stage = new PaneStage(&panes, hooks);
        stage->setParts(ChatParts(*host));
        QList<OracleEntryPtr> beside;
        auto* paneScope = new PaneScope(stage, &window);
        paneScope->setOpenBeside([&beside](const OracleEntryPtr& e) { beside.append(e); });
        paneScope->resize(1400, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The newest answer, the one in pane 0. It is kept before the click so that the answer
        // handed to the scope can be compared with it.
        const OracleEntryPtr first = panes.entries.at(0);
        QTest::mouseClick(stage->paneAt(0)->findChild<QWidget*>(QStringLiteral("desk-pane-more")), Qt::LeftButton);
        QWidget* item = nullptr;
        // The assignment is inside the retried expression, so every try searches again and `item`
        // holds the found widget once the check passes.
        QTRY_VERIFY((item = window.findChild<QWidget*>(QStringLiteral("desk-more-beside"))));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("desk-more-copy")));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("desk-more-close")));
        QTest::mouseClick(item, Qt::LeftButton);
        QTRY_COMPARE(beside.size(), 1);
        QCOMPARE(beside.at(0), first);
        // Opening beside must leave the answer in the conversation.
        QCOMPARE(removed, 0);
        // Done while `window` still exists, as the host keeps a plain pointer to it.
        OverlayHost::set(nullptr);
    }

    void stageShows_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("panes");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("showsPanes");
        QTest::addColumn<bool>("edges");
        QTest::addColumn<bool>("beside");
        QTest::newRow("1200, two panes") << true << 2 << false << true << false << true;
        QTest::newRow("1200, dragging") << true << 0 << true << false << true << true;
        // Two panes and a drag would bring up both panes and edges in a wide frame; `wide` being
        // false overrides both and also takes away the handler for opening beside.
        QTest::newRow("1000 keeps the pages, no edges, no beside") << false << 2 << true << false << false << false;
        QTest::newRow("1200, no panes") << true << 0 << false << false << false << true;
    }
    void stageShows() {
        QFETCH(bool, wide);
        QFETCH(int, panes);
        QFETCH(bool, dragging);
        QFETCH(bool, showsPanes);
        QFETCH(bool, edges);
        QFETCH(bool, beside);
        DeskPanes arrangement;
        const auto list = someAnswers(3);
        if (panes) arrangement.choose(PaneLayout::two, list, nullptr);
        PaneStageHooks hooks;
        hooks.view = [](const OracleEntryPtr&, bool) { return new QWidget; };
        DeskWideStage stage(&arrangement, hooks);
        // The size is the same for every row: what the stage shows follows `frame.wide`, not its
        // own width, so the numbers in the row names are mere labels.
        stage.resize(1100, 600);
        stage.show();
        auto pages = std::make_unique<QWidget>();
        pages->setObjectName(QStringLiteral("pages"));
        QList<PaneDrop> drops;
        DeskWideStage::Frame frame;
        frame.wide = wide;
        frame.dragging = dragging;
        frame.pages = pages.get();
        frame.openBeside = [](const OracleEntryPtr&) {};
        frame.drop = [&drops](const OracleEntryPtr&, PaneDrop edge) { drops.append(edge); };
        stage.draw(frame);
        // The second draw gets the same frame and must leave the same result, with nothing toggled
        // or added.
        stage.draw(frame);
        QCOMPARE(stage.showingPanes(), showsPanes);
        // Pages and panes take turns: one is shown when the other isn't. isVisibleTo asks about
        // hiding below the stage, whatever the state of the window itself.
        QCOMPARE(pages->isVisibleTo(&stage), !showsPanes);
        QCOMPARE(stage.dropEdges()->isVisibleTo(&stage), edges);
        // The frame always carries a handler here; the scope gets it only when the frame is wide.
        QCOMPARE(static_cast<bool>(stage.scope()->openBeside()), beside);
        if (edges) {
            QCOMPARE(stage.dropEdges()->geometry(), stage.rect());
            // Goes past the drag events, which dropEdges tests, straight to the report, to show
            // that the frame's `drop` is connected.
            stage.dropEdges()->dropOn(PaneDrop::right, list.at(0));
            QCOMPARE(drops, QList<PaneDrop>{PaneDrop::right});
        }
        // Drawing without pages must release the old ones with no parent, because their owner then
        // places or deletes them; a stage that kept them as a child would delete them with itself.
        frame.pages = nullptr;
        stage.draw(frame);
        QCOMPARE(pages->parentWidget(), nullptr);
    }

    void copyTexts() {
        // The streaming cursor is taken off and the ends trimmed, so an answer can be copied while
        // it is still being written.
        auto said = OracleEntry::said(QStringLiteral("  пишу ответ") + kStreamCursor);
        QCOMPARE(deskCopyText(*said), std::optional<QString>(QStringLiteral("пишу ответ")));
        QCOMPARE(deskCopyText(*OracleEntry::said(QStringLiteral("   "))), std::nullopt);
        IntentAnswer building;
        building.title = QStringLiteral("Портфель");
        // A card that still has `later` set is unfinished. It gives nothing to copy even though
        // its title is already there.
        building.later = []() -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
        QCOMPARE(deskCopyText(*OracleEntry::answer(building)), std::nullopt);
        IntentAnswer done;
        done.title = QStringLiteral("Портфель");
        QVERIFY(deskCopyText(*OracleEntry::answer(done)).value_or(QString()).contains(QStringLiteral("Портфель")));
    }

    void head_data() {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("columnShown");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("previousOn");
        QTest::addColumn<bool>("nextOn");
        // Before anything is asked the head has no toggle for the column, although `columnShown`
        // is true.
        QTest::newRow("nothing asked") << true << false << 0 << 0 << true << QStringList{"desk-status", "corner"} << false
                                       << false;
        // One answer leaves nothing to step through or lay side by side, so the arrows and the
        // layout menu are absent even in a wide window.
        QTest::newRow("asked, column shown, one answer")
            << false << true << 1 << 0 << true << QStringList{"desk-column", "desk-status", "corner"} << false << false;
        // Answer 0 of 3 is in view: there is nothing before it, so "previous" doesn't react, while
        // "next" does.
        QTest::newRow("column hidden: the head holds the mark")
            << false << false << 3 << 0 << true
            << QStringList{"desk-mark", "desk-column", "desk-status", "desk-previous", "desk-next", "menu", "corner"}
            << false << true;
        // The last answer, 2 of 3, turns the arrows round. The mark is missing because the shown
        // column holds it.
        QTest::newRow("1000 wide: no layout menu")
            << false << true << 3 << 2 << false
            << QStringList{"desk-column", "desk-status", "desk-previous", "desk-next", "corner"} << true << false;
    }
    void head() {
        QFETCH(bool, fresh);
        QFETCH(bool, columnShown);
        QFETCH(int, answers);
        QFETCH(int, current);
        QFETCH(bool, wide);
        QFETCH(QStringList, shown);
        QFETCH(bool, previousOn);
        QFETCH(bool, nextOn);
        test::ScopeFixture scope;
        OracleThread thread;
        auto host = test::TestConversationHost::make(nullptr, &thread);
        int toggles = 0;
        DeskHeadHooks hooks;
        hooks.toggleColumn = [&toggles] { ++toggles; };
        DeskWideHead head(hooks);
        head.resize(1200, 44);
        head.show();
        auto mark = std::unique_ptr<QWidget>(makeDeskMark(40, 0, false, false, [] {}));
        auto menu = std::make_unique<QWidget>();
        menu->setObjectName(QStringLiteral("menu"));
        auto corner = std::make_unique<QWidget>();
        corner->setObjectName(QStringLiteral("corner"));
        DeskHeadState state{fresh, columnShown, answers, current, wide};
        // Drawn twice, as on every keystroke: the second draw changes nothing.
        head.draw(ChatParts(*host), state, mark.get(), menu.get(), corner.get());
        // The list holds pointers in child order, so the comparison after the second draw fails if
        // a widget was made again, added, removed or moved.
        const QList<QWidget*> before = head.findChildren<QWidget*>();
        head.draw(ChatParts(*host), state, mark.get(), menu.get(), corner.get());
        QCOMPARE(head.findChildren<QWidget*>(), before);
        QStringList names;
        auto* row = head.layout();
        // Reads the row in layout order. Spacers have no widget, and hidden widgets are skipped,
        // so what remains is what a user sees from left to right.
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* w = row->itemAt(i)->widget(); w && !w->isHidden()) names << w->objectName();
        // Drops helper widgets without a name, which the expected lists don't mention.
        names.removeAll(QString());
        QCOMPARE(names, shown);
        // Rows without arrows skip this check; that they are absent is already covered by the
        // comparison of names.
        if (auto* previous = head.findChild<HeadMark*>(QStringLiteral("desk-previous"))) {
            QCOMPARE(previous->reacts(), previousOn);
            QCOMPARE(head.findChild<HeadMark*>(QStringLiteral("desk-next"))->reacts(), nextOn);
        }
        if (auto* toggle = head.findChild<HeadMark*>(QStringLiteral("desk-column"))) {
            QCOMPARE(toggle->options().tooltip, QStringLiteral("Скрыть разговор (Ctrl+B)"));
            toggle->tap();
            QCOMPARE(toggles, 1);
        }
        QCOMPARE(mark->accessibleName(), QStringLiteral("Шаблоны вопросов"));
        // A narrow window's head borrows the corner and the mark; the next wide draw takes them back.
        QWidget narrowHead;
        auto* narrowRow = new QHBoxLayout(&narrowHead);
        narrowRow->addWidget(corner.get());
        // The mark moves only in the row where the wide head shows it. In the others the head
        // wouldn't take it back, and it would stay in the narrow one.
        if (shown.contains(QStringLiteral("desk-mark"))) narrowRow->addWidget(mark.get());
        head.draw(ChatParts(*host), state, mark.get(), menu.get(), corner.get());
        QStringList again;
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* w = row->itemAt(i)->widget(); w && !w->isHidden()) again << w->objectName();
        again.removeAll(QString());
        QCOMPARE(again, shown);
        // Being shown in the row isn't enough: the corner must also have the head as its parent
        // again.
        QCOMPARE(corner->parentWidget(), &head);
        // The surface owns its views: the head gives them back before it goes.
        head.draw(ChatParts(*host), DeskHeadState{}, nullptr, nullptr, nullptr);
    }

    void statusLine() {
        test::ScopeFixture scope;
        // Declared before the host, which is given a pointer to it, so it outlives the host.
        OracleThread thread;
        thread.markRestored();
        auto host = test::TestConversationHost::make(nullptr, &thread);
        DeskStatus status;
        thread.append(OracleEntry::said(QStringLiteral("готово")));
        // The line is worked out anew at each draw; the test draws after every change because it
        // expects nothing to update by itself.
        status.draw(ChatParts(*host));
        QCOMPARE(status.text(), QString());
        auto streaming = OracleEntry::said(QStringLiteral("пишу") + kStreamCursor);
        thread.append(streaming);
        status.draw(ChatParts(*host));
        QCOMPARE(status.text(), QStringLiteral("Zirudorа собирает ответ…"));
        // The new text has no streaming cursor, which is what marks an answer as still being
        // written, so the same entry now counts as finished and the line is cleared.
        streaming->setSaid(QStringLiteral("написал"));
        status.draw(ChatParts(*host));
        QCOMPARE(status.text(), QString());
        // A pending answer has no text and no cursor, yet it shows the same line as a streaming
        // one.
        thread.append(OracleEntry::pending());
        status.draw(ChatParts(*host));
        QCOMPARE(status.text(), QStringLiteral("Zirudorа собирает ответ…"));
    }
};

// Registers the class with the test runner. Q_OBJECT is used in a .cpp here, so the .moc include
// that follows must stay, or the class won't link.
QUANDREL_TEST(TstDeskWide);
#include "tst_desk_wide.moc"
