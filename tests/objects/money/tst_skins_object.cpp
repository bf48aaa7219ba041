// The skins object: which rows each tab keeps under a search, the nine orders with their missing
// values, the tab counts, and the panel over the fake server: paging, the empty and failed
// bodies, the tab closing opened rows, the bulk line and a board of 5 000 rows.
#include <algorithm>
#include <QLabel>
#include <QtTest>

#include "objects/framework/hub_pieces.h"
#include "objects/framework/trade_cache.h"
#include "objects/money/skin_opened.h"
#include "objects/money/skins_object.h"
#include "screens/skins/skin_filter_sheet.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "skins_fixture.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::Reply;
using test::RowSpec;

namespace {

QString skU8(const char* text) { return QString::fromUtf8(text); }

// Keeps the order of the rows, so a comparison of the names checks the order as well as the
// choice.
QStringList namesOf(const QList<SkinBoardRow>& rows) {
    QStringList out;
    for (const SkinBoardRow& r : rows) out << r.marketHashName;
    return out;
}

// The board goes through JSON and fromJson(), so these tests use rows as the parser makes them,
// not structs filled in by hand.
SkinBoard boardOf(std::vector<Json> rows) { return SkinBoard::fromJson(test::boardJson(rows)); }

// Makes a row for the sorting tests. A rival or lis price is written only when one is given, so a
// missing price stays missing instead of becoming zero.
Json priced(const char* name, std::optional<qint64> our, std::optional<qint64> rival = std::nullopt,
            std::optional<qint64> lis = std::nullopt) {
    // The values after the name are listed copies, whether it is selling, held copies, locked
    // copies, the state and our price.
    Json o = test::skinRowJson(RowSpec{name, 1, true, 1, 0, "leading", our});
    if (rival) o["rivalPriceMinor"] = *rival;
    if (lis) o["lisPriceMinor"] = *lis;
    return o;
}

// Makes n rows that sell, with prices rising by one from 1000: row 0 costs 1000, row 14 costs
// 1014. No two prices or names are equal, so sorting has no ties and a row can be found by its
// number.
[[maybe_unused]] std::vector<Json> manyRows(int n) {
    std::vector<Json> rows;
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "Skin " + QByteArray::number(i) + " | Test (Field-Tested)";
        rows.push_back(test::skinRowJson(RowSpec{name.constData(), 1, true, 1, 0, "leading", 1000 + i}));
    }
    return rows;
}

}  // namespace

// The first tests call the matching, sorting and counting functions on a parsed board without a
// widget. The others drive a SkinsObject over the fake server and look its parts up by object
// name, so those names are part of what is tested.
class TstSkinsObject final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // Answers the board request, shows the object narrow and returns it after its first load, or
    // null after ten seconds. The answer stays set, so a test that needs another board for a
    // refresh has to replace it.
    std::unique_ptr<SkinsObject> shown(const Json& board, QString tab = QStringLiteral("all"), QString search = {}) {
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(board));
        auto o = std::make_unique<SkinsObject>(nullptr, tab, search);
        o->resize(420, 800);
        QSignalSpy loaded(o.get(), &SkinsObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }

    // The empty line of the body, when one is shown.
    static QString bodyText(const SkinsObject& o) {
        // The replaced body has to be gone before the search, or its line could be found in place
        // of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();  // a new body shows once its layout runs
        for (ClampedText* empty : o.findChildren<ClampedText*>(QStringLiteral("inline-empty")))
            if (empty->isVisibleTo(&o)) return empty->text();
        // An empty string means that no empty line is on show.
        return {};
    }

    // Returns null when no rows are left to add, which the paging test uses to end its loop. The
    // line may be remade, so it is looked up again after each step.
    static InlineMore* more(const SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return o.findChild<InlineMore*>(QStringLiteral("skins-more"));
    }

    static int drawnRows(const SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        // Rows are told by the prefix "skin-" with its hyphen; names such as "skins-more" or
        // "skins-head" do not match it.
        for (QWidget* w : o.findChildren<ObjectRow*>())
            if (w->objectName().startsWith(QStringLiteral("skin-"))) ++n;
        return n;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void matching_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        // Both words must be found, each in the name or as the wear. "ft" is the wear code of the
        // Redline, and for the Aftermath, which is Minimal Wear, it is found inside the name. The
        // Printstream has the wear but no "ak".
        QTest::newRow("ak and ft: name or wear") << skU8("all") << skU8("ak ft") << QStringList{"AK-47 | Redline (Field-Tested)", "AK-47 | Aftermath (Minimal Wear)"};
        // Spaces around the word and its case do not matter. Neither name contains "fn", so it
        // matches as the code of Factory New.
        QTest::newRow("wear code alone") << skU8("all") << skU8("  FN ") << QStringList{"AWP | Asiimov (Factory New)", "Glock-18 | Fade (Factory New)"};
        QTest::newRow("paused with free copies is in all") << skU8("all") << skU8("glock") << QStringList{"Glock-18 | Fade (Factory New)"};
        QTest::newRow("paused tab") << skU8("paused") << skU8("") << QStringList{"Glock-18 | Fade (Factory New)"};
        // This tab goes by locked copies alone: both skins have one, although the first has no
        // free copy and is left out of "all".
        QTest::newRow("locked ignores the base set") << skU8("locked") << skU8("") << QStringList{"USP-S | Kill Confirmed (Minimal Wear)", "Glock-18 | Fade (Factory New)"};
        QTest::newRow("attention") << skU8("attention") << skU8("") << QStringList{"AWP | Asiimov (Factory New)"};
        QTest::newRow("selling") << skU8("selling") << skU8("asiimov") << QStringList{"AWP | Asiimov (Factory New)"};
        QTest::newRow("no match") << skU8("all") << skU8("zzz") << QStringList{};
    }
    void matching() {
        QFETCH(QString, tab);
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        const SkinBoard board = boardOf({
            test::skinRowJson({"AK-47 | Redline (Field-Tested)", 2}),
            test::skinRowJson({"AK-47 | Aftermath (Minimal Wear)", 1}),
            test::skinRowJson({"M4A1-S | Printstream (Field-Tested)", 1}),
            test::skinRowJson({"AWP | Asiimov (Factory New)", 1, true, 1, 0, "stuck"}),
            // held 1, locked 1, nothing listed: only in "locked"
            test::skinRowJson({"USP-S | Kill Confirmed (Minimal Wear)", 0, false, 1, 1, "paused"}),
            // held 3, locked 1, nothing listed, selling off: two free copies keep it visible
            test::skinRowJson({"Glock-18 | Fade (Factory New)", 0, false, 3, 1, "paused"}),
        });
        // With an empty filter and a null last argument, the tab and the search alone decide. The
        // rows come back in the board's order.
        QCOMPARE(namesOf(skinsMatching(board, tab, search, SkinFilter::empty(), nullptr)), names);
    }

    void sorting_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("order");
        // C has no price of our own and takes its place by the rival's 200, between 300 and 100. D
        // has neither price and comes last.
        QTest::newRow("dear: missing price last") << skU8("dear") << QStringList{"B", "C", "A", "D"};
        // Turning the order round moves the priced rows only; D without a price stays at the end.
        QTest::newRow("cheap: missing price last too") << skU8("cheap") << QStringList{"A", "C", "B", "D"};
        // The rival's 200 comes before 50. A and D have no rival, so our price decides between
        // them: A has 100, D has none.
        QTest::newRow("rival: missing last, ties by price") << skU8("rival") << QStringList{"C", "B", "A", "D"};
    }
    void sorting() {
        QFETCH(QString, sort);
        QFETCH(QStringList, order);
        QList<SkinBoardRow> rows = boardOf({priced("A", 100, std::nullopt), priced("B", 300, 50),
                                            priced("C", std::nullopt, 200), priced("D", std::nullopt)})
                                       .rows;
        // Sorts the list in place, so the rows must be a copy of the board's and not the board
        // itself.
        skinsSort(rows, sort);
        QCOMPARE(namesOf(rows), order);
    }

    void lookAndName() {
        QList<SkinBoardRow> rows = boardOf({priced("Zeta | X (Field-Tested)", 100), priced("Alpha | X (Field-Tested)", 50),
                                            test::skinRowJson({"Mid | X (Field-Tested)", 1, true, 1, 0, "blocked", 10})})
                                       .rows;
        skinsSort(rows, QStringLiteral("look"));
        // The blocked skin comes first although its price of 10 is the lowest: the state goes
        // before the price. The other two share a state and stand dearest first, 100 before 50.
        QCOMPARE(namesOf(rows).first(), QStringLiteral("Mid | X (Field-Tested)"));
        QCOMPARE(namesOf(rows).at(1), QStringLiteral("Zeta | X (Field-Tested)"));
        skinsSort(rows, QStringLiteral("name"));
        QCOMPARE(namesOf(rows).first(), QStringLiteral("Alpha | X (Field-Tested)"));
    }

    // Counts for three skins: A with 3 listed, B with 3 held and 1 locked, C with both of its
    // copies locked. "all" and "locked" add up copies, "paused" counts skins.
    void tabCounts() {
        const SkinBoard board = boardOf({test::skinRowJson({"A | X (Field-Tested)", 3}),
                                         test::skinRowJson({"B | X (Field-Tested)", 0, false, 3, 1, "paused"}),
                                         test::skinRowJson({"C | X (Field-Tested)", 0, false, 2, 2, "paused"})});
        QCOMPARE(skinsTabCount(board, QStringLiteral("all"), {}, nullptr), qint64(5));  // 3 listed + 2 free
        // Only B counts, and as one skin although it has two free copies; C has nothing free.
        QCOMPARE(skinsTabCount(board, QStringLiteral("paused"), {}, nullptr), qint64(1));
        // 1 locked copy of B and 2 of C. The search matches no name and still changes nothing on
        // this tab.
        QCOMPARE(skinsTabCount(board, QStringLiteral("locked"), QStringLiteral("nothing"), nullptr), qint64(3));
        // Here the search does narrow the count: only the 3 listed copies of A are left.
        QCOMPARE(skinsTabCount(board, QStringLiteral("all"), QStringLiteral("A |"), nullptr), qint64(3));
    }

    // The rows' names from the top down, as laid out.
    static QStringList rowsInPlace(SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // One round may not be enough, since a layout that runs can ask for another one; three
        // rounds let the nested layouts settle before positions are read.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // The height comes first in the pair, so a plain sort puts the names in order from the top
        // down.
        QList<QPair<int, QString>> at;
        for (QWidget* w : o.findChildren<ObjectRow*>())
            if (w->objectName().startsWith(QStringLiteral("skin-"))) at.append({w->mapTo(&o, QPoint()).y(), w->objectName()});
        std::sort(at.begin(), at.end());
        QStringList names;
        // Cuts the five characters of "skin-" and leaves the market name.
        for (const auto& [y, name] : at) names << name.mid(5);
        return names;
    }

    void paging_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstMore");
        QTest::addColumn<QString>("secondMore");
        // Ten rows are drawn at first and a step adds up to 20. Of 43 rows 33 are left, so the
        // line offers 20; after that 30 are drawn and it offers the last 13.
        QTest::newRow("43 rows") << 43 << skU8("Ещё 20 из 43") << skU8("Ещё 13 из 43");
        // Fewer rows are left than a step holds, so the line names the 2 that remain and is gone
        // after them.
        QTest::newRow("12 rows") << 12 << skU8("Ещё 2 из 12") << QString();
        QTest::newRow("10 rows: no more line") << 10 << QString() << QString();
    }
    void paging() {
        QFETCH(int, rows);
        QFETCH(QString, firstMore);
        QFETCH(QString, secondMore);
        auto o = shown(test::boardJson(manyRows(rows)));
        QVERIFY(o);
        QCOMPARE(drawnRows(*o), 10);
        InlineMore* m = more(*o);
        // No line and an empty expected text are the same case here, which lets one comparison
        // serve all the data rows.
        QCOMPARE(m ? m->button()->text() : QString(), firstMore);
        if (m) {
            o->showMore();
            m = more(*o);
            QCOMPARE(m ? m->button()->text() : QString(), secondMore);
        }
        while (more(*o)) o->showMore();
        QCOMPARE(drawnRows(*o), rows);
        // Rows added page by page stand where a whole drawing puts them.
        QStringList expected;
        for (const SkinBoardRow& r : o->visible()) expected << r.marketHashName;
        QCOMPARE(rowsInPlace(*o), expected);
    }

    // A refresh keeps the parts whose figures stay: the figures and the tabs' counts are made anew
    // only when a count changed, the more line stays; more rows go under the drawn ones, which stay.
    void refreshKeepsParts_data() {
        QTest::addColumn<qint64>("nextListed");
        QTest::addColumn<bool>("figuresKept");
        QTest::newRow("the same board") << qint64(1) << true;
        QTest::newRow("a changed count") << qint64(2) << false;
    }
    void refreshKeepsParts() {
        QFETCH(qint64, nextListed);
        QFETCH(bool, figuresKept);
        auto o = shown(test::boardJson(manyRows(12)));
        QVERIFY(o);
        std::vector<Json> next = manyRows(12);
        // Only the listed copies of the last row change, from 1 to 2. The number of rows stays 12,
        // so the more line has no reason to change.
        next[11]["listed"] = nextListed;
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(test::boardJson(next)));
        QCOMPARE(drawnRows(*o), 10);
        const QStringList names{"object-figures", "skins-tab-all", "skins-more"};
        // The pointers turn null when a widget is deleted, so a new widget at the same address is
        // not taken for a kept one.
        QList<QPointer<QWidget>> before;
        for (const QString& name : names) {
            before << o->findChild<QWidget*>(name);
            QVERIFY2(before.last(), qPrintable(name));
        }
        QVERIFY(test::settle(o->load(true)).ok());
        // Proves that the new board was taken in, so that kept widgets cannot come from a refresh
        // that did nothing.
        QCOMPARE(o->board()->rows.last().listed, nextListed);
        QCOMPARE(drawnRows(*o), 10);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QWidget* now = o->findChild<QWidget*>(names[i]);
            QVERIFY2(now, qPrintable(names[i]));
            // The first two names, the figures and the tab, show counts and follow the data row;
            // the more line is the same widget in both rows.
            QVERIFY2((now == before[i].data()) == (i < 2 ? figuresKept : true), qPrintable(names[i]));
        }
        const QString first = QStringLiteral("skin-Skin 9 | Test (Field-Tested)");
        const QPointer<QWidget> row = o->findChild<QWidget*>(first);
        QVERIFY(row);
        // Two rows are left and must go in without drawing the first ten again, so the row
        // remembered above has to be the same widget afterwards.
        o->showMore();
        QCOMPARE(drawnRows(*o), 12);
        QCOMPARE(o->findChild<QWidget*>(first), row.data());
    }

    // Each row is made anew only when what it shows changed: its record, its opened state, the
    // table width or the time left to its unlock; the other rows keep their widgets.
    void rowsKeptByWhatTheyShow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("remade");
        QTest::newRow("the same board again") << QStringLiteral("same") << QList<int>{};
        QTest::newRow("one skin's price") << QStringLiteral("price") << QList<int>{1};
        QTest::newRow("a row opened") << QStringLiteral("open") << QList<int>{2};
        QTest::newRow("the unlock draws nearer") << QStringLiteral("clock") << QList<int>{0};
        QTest::newRow("the table width") << QStringLiteral("wide") << QList<int>{0, 1, 2};
    }
    // Three rows are drawn, one thing is changed, and each row's widget is compared with the one
    // before. Opening and widening act on the object directly; the other changes go through a
    // refresh, so the same data arrives again for the rows that must stay.
    void rowsKeptByWhatTheyShow() {
        QFETCH(QString, change);
        QFETCH(QList<int>, remade);
        std::vector<Json> rows = manyRows(3);
        // Row 0 alone has a locked copy and an unlock time, five hours ahead, so it is the one
        // whose text depends on the clock.
        rows[0]["held"] = 2;
        rows[0]["locked"] = 1;
        rows[0]["nextUnlockAt"] = test::kMoneyNow.addSecs(5 * 3600).toString(Qt::ISODate).toStdString();
        auto o = shown(test::boardJson(rows));
        QVERIFY(o);
        const auto rowName = [](int i) { return QStringLiteral("skin-Skin %1 | Test (Field-Tested)").arg(i); };
        QList<QPointer<QWidget>> before;
        for (int i = 0; i < 3; ++i) {
            before << o->findChild<QWidget*>(rowName(i));
            QVERIFY2(before.last(), qPrintable(rowName(i)));
        }
        if (change == QLatin1String("open")) {
            o->flip(QStringLiteral("Skin 2 | Test (Field-Tested)"));
            // The opened skin asks why it sells as it does; that ask ends before the scope does.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* opened = o->findChild<SkinOpened*>();
            QVERIFY(opened);
            QSignalSpy why(opened, &SkinOpened::whyArrived);
            QVERIFY(why.wait(10000));
        } else if (change == QLatin1String("wide")) {
            // 900 is wide enough for the table. The head shows that the switch has happened, and
            // as the layout of a row differs there, all three are made anew.
            o->resize(900, 800);
            QTRY_VERIFY(o->findChild<QWidget*>(QStringLiteral("skins-head")));
        } else {
            if (change == QLatin1String("price")) rows[1]["ourPriceMinor"] = 4321;
            // Moves the object's clock two hours on, which leaves three hours of the five until
            // the unlock. The board sent is the same, so row 0 is remade for the time alone.
            if (change == QLatin1String("clock")) setObjectClock([] { return test::kMoneyNow.addSecs(2 * 3600); });
            _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(test::boardJson(rows)));
            QVERIFY(test::settle(o->load(true)).ok());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 3; ++i) {
            QWidget* now = o->findChild<QWidget*>(rowName(i));
            QVERIFY2(now, qPrintable(rowName(i)));
            // A widget must be the same exactly when its number is not in the list, so a row
            // remade without need fails just like one left stale.
            QVERIFY2((now == before[i].data()) == !remade.contains(i), qPrintable(rowName(i)));
        }
    }

    // A tab closes every opened row and shows ten again; a sort keeps both.
    void tabClosesOpenedRows() {
        auto o = shown(test::boardJson(manyRows(30)));
        QVERIFY(o);
        // Ten rows and a step of 20 draw the whole board of 30, so the fall back to ten below can
        // be seen.
        o->showMore();
        o->flip(QStringLiteral("Skin 3 | Test (Field-Tested)"));
        QCOMPARE(o->opened().size(), 1);
        // The opened skin asks why it sells as it does; that ask ends before the scope does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* opened = o->findChild<SkinOpened*>();
        QVERIFY(opened);
        QSignalSpy why(opened, &SkinOpened::whyArrived);
        QVERIFY(why.wait(10000));
        // Opened rows are kept by name, not by place, so the new order leaves the opened one open.
        o->setSort(QStringLiteral("cheap"));
        QCOMPARE(o->opened().size(), 1);
        QCOMPARE(o->shown(), 30);
        o->pick(QStringLiteral("selling"));
        QVERIFY(o->opened().isEmpty());
        QCOMPARE(o->shown(), 10);
    }

    // The number is a mark for the board to build, not an HTTP status: shown() sends the board in
    // the same way for each of them. 200 stands for a board without rows.
    void bodies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("body");
        QTest::newRow("no rows at all") << 200 << skU8("all") << skU8("Пока нечего продавать");
        // A board that has rows, but none for this tab, gets other words than a board without
        // rows.
        QTest::newRow("nothing in the base set") << 201 << skU8("all") << skU8("Сейчас на продаже ничего нет.");
        QTest::newRow("nothing paused") << 202 << skU8("paused") << skU8("На паузе ничего нет.");
        QTest::newRow("nothing wants attention") << 202 << skU8("attention") << skU8("Ничего не требует внимания");
        QTest::newRow("nothing locked") << 202 << skU8("locked") << skU8("В трейд-локе ничего нет.");
    }
    void bodies() {
        QFETCH(int, status);
        QFETCH(QString, tab);
        QFETCH(QString, body);
        std::vector<Json> rows;
        // 201: a row with nothing listed and nothing free; 202: one that sells.
        if (status == 201) rows.push_back(test::skinRowJson({"A | X (Field-Tested)", 0, false, 1, 1, "paused"}));
        if (status == 202) rows.push_back(test::skinRowJson({"A | X (Field-Tested)", 1}));
        auto o = shown(test::boardJson(rows), tab);
        QVERIFY(o);
        // Only the beginning is compared, since the line may go on after the words given in the
        // data.
        QVERIFY2(bodyText(*o).startsWith(body), qPrintable(bodyText(*o)));
    }

    void failedLoad() {
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::empty(503));
        SkinsObject o(nullptr);
        o.resize(420, 800);
        QSignalSpy loaded(&o, &SkinsObject::loaded);
        o.show();
        // The signal comes after a failed load too, so it tells that the load has ended, not that
        // a board is there.
        QVERIFY(loaded.wait(10000));
        QVERIFY(!o.board());
        // Without a board the filter sheet stays shut and the chips carry no counts.
        QVERIFY(test::settle(o.openFilters()).ok());
        QVERIFY(!o.window()->findChild<SkinFilterSheet*>());
        auto* all = o.findChild<ObjectChip*>(QStringLiteral("skins-tab-all"));
        QVERIFY(all);
        QCOMPARE(all->text(), skU8("На продаже"));
    }

    void filterChip() {
        auto o = shown(test::boardJson(manyRows(15)));
        QVERIFY(o);
        // The chip is looked up again for each check, after deferred deletions, because a change
        // of the filter may make a new one.
        const auto chip = [&o] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return o->findChild<ObjectChip*>(QStringLiteral("skins-filters"));
        };
        QVERIFY(chip());
        QCOMPARE(chip()->text(), skU8("Фильтры"));
        // Goes past the first ten so that the filter's return to the first page can be seen in
        // shown().
        o->showMore();
        SkinFilter f = SkinFilter::empty();
        f.minPrice = 10.05;  // 1005 minor and up: five of the fifteen drop out
        o->setFilter(f);
        QCOMPARE(chip()->text(), skU8("Фильтры · 1"));
        QCOMPARE(o->shown(), 10);
        // The prices run from 1000 to 1014, so 1005 to 1014 pass the filter: ten rows.
        QCOMPARE(o->visible().size(), 10);
    }

    // A refresh's board that comes after a newer refresh's is dropped.
    void lateRefreshDropped() {
        auto o = shown(test::boardJson(manyRows(3)));
        QVERIFY(o);
        // Answers are given out in the order of the requests: the older refresh gets 5 rows and is
        // held, the newer one gets 7 at once. The number of rows then tells which board is in
        // place.
        _f.server().answerSequence("GET", QStringLiteral("/items/board"),
                                   {Reply::json(test::boardJson(manyRows(5))).held(QStringLiteral("older")),
                                    Reply::json(test::boardJson(manyRows(7)))});
        // Started without waiting for its end, since its answer is held; settling it here would
        // not return.
        launch(o->load(true));
        // Waits until the older request is at the server. Without this the newer one could arrive
        // first and take the held answer.
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("older")), 1);
        QVERIFY(test::settle(o->load(true)).ok());
        QCOMPARE(o->board()->rows.size(), 7);
        // Set up after the newer refresh has ended, so the signal awaited belongs to the late
        // answer.
        QSignalSpy loaded(o.get(), &SkinsObject::loaded);
        QCOMPARE(_f.server().release(QStringLiteral("older")), 1);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o->board()->rows.size(), 7);
        // The dropped answer must still end the loading state, or the object would go on as if a
        // load were running.
        QVERIFY(!o->loading());
    }

    // A board of 5 000 rows draws its first ten.
    void largeBoard() {
        auto o = shown(test::boardJson(manyRows(5000)));
        QVERIFY(o);
        // The number of row widgets follows the page and not the size of the board, which keeps a
        // large one quick to open.
        QCOMPARE(drawnRows(*o), 10);
        // The offer is still one step of 20, while the total names the whole board.
        QCOMPARE(more(*o)->button()->text(), skU8("Ещё 20 из 5000"));
    }

};

QUANDREL_TEST(TstSkinsObject);
#include "tst_skins_object.moc"
