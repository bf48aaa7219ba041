// The skins board: which rows a tab, the search, the quick filter and the order keep; the pill
// counts; the heads' three taps; and the screen against the loopback server: its states, the
// newest load winning, the selling switch, bulk and aggressive sale with their dialogs and
// notices, refusals that reload nothing and unknown outcomes that reload.
#include <QLineEdit>
#include <QtTest>

#include "demo_answers.h"
#include "platform/launcher.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skin_filter_sheet.h"
#include "screens/skins/skin_rows.h"
#include "screens/skins/skins_screen.h"
#include "skins_board_support.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The fields are filled by position: query, tab, quick filter. The defaults give the selling tab
// with no quick filter, so a rule test passes just the part it varies.
SkinsView sbtView(const QString& query, SkinsTab tab = SkinsTab::selling, SkinsQuick quick = SkinsQuick::all) {
    return {query, tab, quick};
}

// `ours` is in minor units, and nullopt makes a row without a price of ours. A null `state` names
// no state for the row.
Json sbtPriced(const char* name, std::optional<qint64> ours, const char* state = nullptr) {
    SkinRowSpec s{name};
    s.ours = ours;
    s.state = state;
    return skinRowJson(s);
}

// Every text the board shows or tips, of what is shown: labels, buttons, fields, pills, titles and what painted
// pieces give their readers.
QStringList sbtShownTexts(const QWidget* root) {
    QStringList out;
    // Empty texts are dropped, so the list holds real words and reads well when a failed check
    // prints it.
    const auto add = [&out](const QString& t) {
        if (!t.isEmpty()) out << t;
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if `root` did, so texts in hidden panels
        // do not count even though their widgets exist.
        if (!w->isVisibleTo(root)) continue;
        add(w->toolTip());
        add(w->accessibleName());
        if (const auto* l = qobject_cast<const QLabel*>(w)) add(l->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) add(b->text());
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) add(e->placeholderText());
        if (const auto* p = qobject_cast<const CountPill*>(w)) add(p->text());
        if (const auto* t = qobject_cast<const SkinTitle*>(w)) add(t->text());
        if (const auto* e = qobject_cast<const EmptyState*>(w)) add(e->title());
    }
    return out;
}

}  // namespace

// The rule cases call the filter, sort and count functions on parsed boards with no widgets. The
// screen cases mostly begin with open(), change the server's answer, act, and wait for the
// `loaded` or `acted` signal before they check.
class TstSkinsBoard final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // Made anew for each test and released last in cleanup(), after the screen and the world, so
    // it is there for as long as the screen is.
    std::unique_ptr<SkinsClock> _clock;
    // Stays null in the rule cases, which show no screen, and turns null by itself if the screen
    // is deleted elsewhere.
    QPointer<SkinsScreen> _screen;

    // The answer goes in first because showing the screen starts the load. The width picks the
    // layout: the default 420 gives the row list, 1280 the table. It returns when the load is
    // over, and the caller checks which body came of it.
    void open(const Json& board, int width = 420) {
        _world->server->answerJson("GET", kSkinBoardPath, board);
        _screen = _world->show(new SkinsScreen(_world->context()), QStringLiteral("SkinsScreen"));
        _world->navigator->resize(width, 800);
        QTRY_VERIFY(!_screen->loading());
    }
    // The detail sheet this test's screen opened: an earlier test's sheet may not be gone yet.
    SkinDetailSheet* shownSheet() const {
        // Looks through the whole window and passes over hidden sheets. It gives null until one is
        // visible, so callers can poll it with QTRY_VERIFY.
        for (SkinDetailSheet* sheet : _screen->window()->findChildren<SkinDetailSheet*>())
            if (sheet->isVisible()) return sheet;
        return nullptr;
    }
    // The standard board. By default the undercut AWP comes first, then 2000, then 1500. Two rows
    // are Field-Tested, so the search "ft" keeps two and "ak ft" one.
    static Json threeRows() {
        return skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2000),
                              sbtPriced("AWP | Asiimov (Field-Tested)", 9000, "undercut"),
                              sbtPriced("M4A1-S | Decimator (Minimal Wear)", 1500)});
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() {
        _world = fundsWorld();
        _clock = std::make_unique<SkinsClock>();
    }
    void cleanup() {
        // The screen was built with the world's context, so it goes before the world. Deleting a
        // null pointer does nothing, which covers the cases that opened no screen.
        delete _screen;
        _world.reset();
        _clock.reset();
    }

    // ---- rules ----

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kept");
        // The rows are in board order. Matching does not sort, and comparing the lists checks the
        // order along with the names.
        const QStringList all{"Gift Box", "AK-47 | Redline (Field-Tested)", "AWP | Lifted (Factory New)",
                              "AK-47 | Slate (Minimal Wear)"};
        // Gift and Lifted hold the letters themselves, and Redline is kept through its wear. The
        // Minimal Wear Slate has neither and drops out.
        QTest::newRow("ft: the letters or Field-Tested")
            << "ft" << QStringList{"Gift Box", "AK-47 | Redline (Field-Tested)", "AWP | Lifted (Factory New)"};
        // Gift Box has "ft" but no "ak", and Slate has "ak" but no "ft", so each word alone would
        // keep more rows than the two together.
        QTest::newRow("two words keep rows with both") << "ak ft" << QStringList{"AK-47 | Redline (Field-Tested)"};
        // The blanks at the ends and between the words make no words of their own, and case is
        // ignored.
        QTest::newRow("blanks and case") << "  AK   mw " << QStringList{"AK-47 | Slate (Minimal Wear)"};
        QTest::newRow("a code matches only its own wear") << "fn" << QStringList{"AWP | Lifted (Factory New)"};
        QTest::newRow("empty keeps all") << "   " << all;
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, kept);
        // The board is a named local because the matching functions hand back pointers to rows,
        // not copies.
        const SkinBoard board = skinBoardOf({skinRowJson({"Gift Box"}), skinRowJson({"AK-47 | Redline (Field-Tested)"}),
                                             skinRowJson({"AWP | Lifted (Factory New)"}),
                                             skinRowJson({"AK-47 | Slate (Minimal Wear)"})});
        QCOMPARE(skinNames(skinsRowsMatching(board, sbtView(query), SkinFilter::empty(), nullptr)), kept);
    }

    void tabs_data() {
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("locked");
        QTest::addColumn<bool>("selling");
        QTest::addColumn<bool>("onSelling");
        QTest::addColumn<bool>("onLocked");
        // The five cases fit one rule: a row is on the selling tab when something is listed, or
        // when selling is off and copies are free. It is on the locked tab when `locked` is above
        // zero. The qint64 casts are needed because QTest wants the exact type of the column.
        QTest::newRow("selling on, nothing listed, none locked") << qint64(0) << qint64(3) << qint64(0) << true << false << false;
        QTest::newRow("selling on, nothing listed, locked") << qint64(0) << qint64(3) << qint64(3) << true << false << true;
        // 3 held less 1 locked leaves 2 free with selling off, so the row is on both tabs.
        QTest::newRow("selling off, 2 free") << qint64(0) << qint64(3) << qint64(1) << false << true << true;
        // 2 held less 2 locked leaves nothing free, so the switched-off row is on the locked tab
        // alone.
        QTest::newRow("selling off, all locked") << qint64(0) << qint64(2) << qint64(2) << false << false << true;
        QTest::newRow("listed") << qint64(1) << qint64(1) << qint64(0) << true << true << false;
    }
    void tabs() {
        QFETCH(qint64, listed);
        QFETCH(qint64, held);
        QFETCH(qint64, locked);
        QFETCH(bool, selling);
        QFETCH(bool, onSelling);
        QFETCH(bool, onLocked);
        SkinRowSpec s{"AK-47 | Redline (Field-Tested)", listed, held, locked, selling};
        const SkinBoard board = skinBoardOf({skinRowJson(s)});
        // The board has one row, so the size of the result is 1 or 0 and says by itself whether
        // the tab keeps it.
        QCOMPARE(skinsRowsMatching(board, sbtView({}), SkinFilter::empty(), nullptr).size(), onSelling ? 1 : 0);
        QCOMPARE(skinsRowsMatching(board, sbtView({}, SkinsTab::locked), SkinFilter::empty(), nullptr).size(), onLocked ? 1 : 0);
    }

    // Attention first, then dearest; cheapest first flips the price only; no price last both ways.
    void defaultOrder() {
        // "stuck" is the cheapest at 50 and still leads, because attention is compared before
        // price. The row without a price is placed in the middle so that its move to the end is
        // visible.
        const SkinBoard board = skinBoardOf({sbtPriced("a", 100), sbtPriced("none", std::nullopt), sbtPriced("b", 300),
                                             sbtPriced("stuck", 50, "stuck"), sbtPriced("c", 200)});
        QList<const SkinBoardRow*> rows = skinsRowsMatching(board, sbtView({}), SkinFilter::empty(), nullptr);
        skinsSortRows(rows, {}, false);
        QCOMPARE(skinNames(rows), (QStringList{"stuck", "b", "c", "a", "none"}));
        // The same list is sorted again, so the result must not depend on the order it had before.
        skinsSortRows(rows, {}, true);
        QCOMPARE(skinNames(rows), (QStringList{"stuck", "a", "c", "b", "none"}));
    }

    // A column's missing values go last either way; ties fall to the dearest shown price.
    void columnOrder() {
        // a and c tie on a rival price of 500, d has 100 and b has none.
        Json a = sbtPriced("a", 100);
        a["rivalPriceMinor"] = 500;
        Json b = sbtPriced("b", 300);
        Json c = sbtPriced("c", 200);
        c["rivalPriceMinor"] = 500;
        Json d = sbtPriced("d", 900);
        d["rivalPriceMinor"] = 100;
        const SkinBoard board = skinBoardOf({a, b, c, d});
        QList<const SkinBoardRow*> rows = skinsRowsMatching(board, sbtView({}), SkinFilter::empty(), nullptr);
        skinsSortRows(rows, {SkinSortCol::rival, false}, false);
        // Descending: the tie at 500 goes to c, whose own price of 200 beats 100, then d, then b
        // without a value.
        QCOMPARE(skinNames(rows), (QStringList{"c", "a", "d", "b"}));
        skinsSortRows(rows, {SkinSortCol::rival, true}, false);
        // Ascending turns the column round but not the tie: c still stands before a, and b is
        // still last.
        QCOMPARE(skinNames(rows), (QStringList{"d", "c", "a", "b"}));
    }

    void headTaps_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("firstAscending");
        // Columns travel as int and are cast back in the test. Name and wear start ascending, our
        // price and the selling count descending.
        QTest::newRow("name") << int(SkinSortCol::name) << true;
        QTest::newRow("wear") << int(SkinSortCol::wear) << true;
        QTest::newRow("ours") << int(SkinSortCol::ours) << false;
        QTest::newRow("selling") << int(SkinSortCol::selling) << false;
    }
    void headTaps() {
        QFETCH(int, column);
        QFETCH(bool, firstAscending);
        const auto col = SkinSortCol(column);
        // For `ours` the taps go: no sort, then descending, then ascending, then no sort again.
        // Each tap works from the sort it is given, so the function needs no memory of its own.
        const SkinSort first = skinSortAfterTap({}, col);
        QCOMPARE(first, (SkinSort{col, firstAscending}));
        const SkinSort second = skinSortAfterTap(first, col);
        QCOMPARE(second, (SkinSort{col, !firstAscending}));
        QCOMPARE(skinSortAfterTap(second, col), SkinSort{});
        // Another column starts over at its own first direction.
        QCOMPARE(skinSortAfterTap(second, SkinSortCol::held), (SkinSort{SkinSortCol::held, false}));
    }

    // The pills ignore the search and filters; attention and paused cover the selling tab only.
    void pillCounts() {
        // The fields after the name are listed, held, locked, selling and state.
        SkinRowSpec listed{"AK-47 | Redline (Field-Tested)", 3, 5, 2, true, "stuck"};
        SkinRowSpec paused{"AWP | Asiimov (Field-Tested)", 0, 4, 1, false, "paused"};
        // Nothing listed, selling on and both copies locked: the row is off the selling tab, so
        // its "blocked" does not count as attention, but its locked copies do count.
        SkinRowSpec hidden{"M4A4 | Howl (Field-Tested)", 0, 2, 2, true, "blocked"};
        Json nameless = skinRowJson({""});
        // A row without a name is left out of the counts; were it let in, its 9 would stand out in
        // the locked total.
        nameless["locked"] = 9;
        const SkinsPillCounts c = skinsPillCounts(skinBoardOf({skinRowJson(listed), skinRowJson(paused), skinRowJson(hidden), nameless}));
        // The second 3 can come from `paused` alone: it has nothing listed, but 4 held less 1
        // locked are free. The pill therefore counts more than what is listed at the moment.
        QCOMPARE(c.onSale, qint64(3 + 3));
        QCOMPARE(c.attention, qint64(1));
        QCOMPARE(c.paused, qint64(1));
        QCOMPARE(c.locked, qint64(2 + 1 + 2));
    }

    // ---- the screen ----

    // Seven cards until the first answer; then the list with its pills.
    void loadingThenList() {
        // A held answer stays on the server until released, so the loading state lasts long enough
        // to be looked at.
        _world->server->answer("GET", kSkinBoardPath, Reply::json(threeRows()).held(QStringLiteral("board")));
        _screen = _world->show(new SkinsScreen(_world->context()), QStringLiteral("SkinsScreen"));
        // Checked without waiting: the screen must be in its loading state from the moment it is
        // shown.
        QCOMPARE(_screen->body(), SkinsScreen::Body::loading);
        auto* skeleton = _screen->findChild<SkeletonCardList*>();
        QVERIFY(skeleton);
        QCOMPARE(skeleton->findChildren<ShimmerBox*>().size(), 7);
        // The release comes after the server has the request in hand, so it has something to let
        // go.
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("board")), 1);
        _world->server->release(QStringLiteral("board"));
        QTRY_COMPARE(_screen->body(), SkinsScreen::Body::list);
        QCOMPARE(skinNames(_screen->visibleRows()),
                 (QStringList{"AWP | Asiimov (Field-Tested)", "AK-47 | Redline (Field-Tested)",
                              "M4A1-S | Decimator (Minimal Wear)"}));
        QVERIFY(_screen->findChild<QWidget*>(QStringLiteral("skins-pill-on-sale")));
    }

    // A failed reload shows the failed view over the board it had; the next load brings it back.
    void failureOverABoard() {
        open(threeRows());
        // Takes the place of the board's good answer for the next load.
        _world->server->answerJson("GET", kSkinBoardPath, errorJson("boom", "Сервер устал"), 400);
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        QVERIFY(loaded.wait());
        QCOMPARE(_screen->body(), SkinsScreen::Body::failed);
        auto* failed = _screen->findChild<EmptyState*>(QStringLiteral("skins-failed"));
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisibleTo(_screen));
        QCOMPARE(failed->title(), QStringLiteral("Не удалось загрузить скины"));
        // The failed view covers the board but does not discard it.
        QVERIFY(_screen->board().has_value());
        // The good answer has to be in place before the click, because the view's button starts
        // the load straight away.
        _world->server->answerJson("GET", kSkinBoardPath, threeRows());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_COMPARE(_screen->body(), SkinsScreen::Body::list);
    }

    // No rows (or only nameless ones): the empty view naming the market, no filters, no sheet.
    void emptyBoard() {
        // The answer does hold one row, so this shows that emptiness is judged after nameless rows
        // are dropped.
        open(skinBoardJson({skinRowJson({""})}));
        QCOMPARE(_screen->body(), SkinsScreen::Body::empty);
        auto* empty = _screen->findChild<EmptyState*>(QStringLiteral("skins-empty"));
        QVERIFY(empty);
        QCOMPARE(empty->title(), QStringLiteral("Пока нечего продавать"));
        QVERIFY(!_screen->findChild<QWidget*>(QStringLiteral("skins-filters")));
    }

    // Rows named "" are no skins: the rest of the board shows without them. A row with no name
    // key at all is an answer the client cannot read: the failed view with Retry, the board shown
    // before kept, and the next readable answer brings the list back.
    void namelessRows_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("body");
        QTest::addColumn<QStringList>("shown");
        Json noKey = sbtPriced("AWP | Asiimov (Field-Tested)", 9000);
        // A missing key is not the same as an empty name: this row makes the whole answer
        // unreadable, while "" only removes its own row.
        noKey.erase("marketHashName");
        // The nameless row is undercut and dearest, so it would stand first if it were let
        // through.
        QTest::newRow("a nameless row among good ones")
            << skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2000), sbtPriced("", 9000, "undercut"),
                              sbtPriced("M4A1-S | Decimator (Minimal Wear)", 1500)})
            << int(SkinsScreen::Body::list)
            << QStringList{"AK-47 | Redline (Field-Tested)", "M4A1-S | Decimator (Minimal Wear)"};
        QTest::newRow("all rows nameless") << skinBoardJson({sbtPriced("", 9000), sbtPriced("", 10, "stuck")})
                                           << int(SkinsScreen::Body::empty) << QStringList{};
        // The first row is good, yet it is not shown: one unreadable row fails the answer as a
        // whole, not in part.
        QTest::newRow("a row without the name key")
            << skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2000), noKey}) << int(SkinsScreen::Body::failed)
            << QStringList{};
    }
    void namelessRows() {
        QFETCH(Json, answer);
        QFETCH(int, body);
        QFETCH(QStringList, shown);
        // Starts from a good board, so the failed case can show that its three rows outlive the
        // bad answer.
        open(threeRows());
        _world->server->answerJson("GET", kSkinBoardPath, answer);
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        QVERIFY(loaded.wait());
        QCOMPARE(int(_screen->body()), body);
        if (body == int(SkinsScreen::Body::list)) {
            QCOMPARE(skinNames(_screen->visibleRows()), shown);
            QTRY_COMPARE(_screen->rowList()->count(), int(shown.size()));
        }
        if (body == int(SkinsScreen::Body::empty))
            QTRY_VERIFY(_screen->findChild<EmptyState*>(QStringLiteral("skins-empty")));
        // What follows is about recovering from the failure, which the list and empty cases do not
        // need.
        if (body != int(SkinsScreen::Body::failed)) return;
        auto* failed = _screen->findChild<EmptyState*>(QStringLiteral("skins-failed"));
        QVERIFY(failed);
        QCOMPARE(failed->title(), QStringLiteral("Не удалось загрузить скины"));
        // The board still held is the first one with three rows, not the two of the answer that
        // could not be read.
        QCOMPARE(_screen->board()->rows.size(), 3);
        _world->server->answerJson("GET", kSkinBoardPath, threeRows());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_COMPARE(_screen->body(), SkinsScreen::Body::list);
        QCOMPARE(_screen->visibleRows().size(), 3);
    }

    // The pills and the header panel follow a reload and a narrower search, and stay as they are
    // through a sort.
    void pillsAndHeaderFollowTheBoard() {
        open(threeRows());
        // Both helpers look the widget up on every call instead of keeping a pointer, since it may
        // be replaced or absent, and give an empty string when it is not there. That lets
        // QTRY_COMPARE poll them.
        const auto pillText = [this] {
            auto* pill = _screen->findChild<CountPill*>(QStringLiteral("skins-pill-on-sale"));
            return pill ? pill->text() : QString();
        };
        const auto matching = [this] {
            auto* l = _screen->findChild<QLabel*>(QStringLiteral("skins-matching"));
            return l ? l->text() : QString();
        };
        QTRY_COMPARE(pillText(), QString::fromUtf8("На продаже · 3"));
        _screen->setQuery(QStringLiteral("ft"));
        QTRY_COMPARE(matching(), QString::fromUtf8("По фильтру скинов: 2"));
        _screen->setQuery(QStringLiteral("ak ft"));
        QTRY_COMPARE(matching(), QString::fromUtf8("По фильтру скинов: 1"));
        // A sort changes the order and not the number of rows, so the figure must stay at 1.
        _screen->sortBy(SkinSortCol::ours);
        QTRY_COMPARE(matching(), QString::fromUtf8("По фильтру скинов: 1"));
        // The new Slate is an AK and Field-Tested, so "ak ft" now keeps two rows. The pill ignores
        // the search and goes from 3 to 4.
        std::vector<Json> more{sbtPriced("AK-47 | Redline (Field-Tested)", 2000), sbtPriced("AK-47 | Slate (Field-Tested)", 900),
                               sbtPriced("AWP | Asiimov (Field-Tested)", 9000, "undercut"),
                               sbtPriced("M4A1-S | Decimator (Minimal Wear)", 1500)};
        _world->server->answerJson("GET", kSkinBoardPath, skinBoardJson(std::move(more)));
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        QVERIFY(loaded.wait());
        QTRY_COMPARE(matching(), QString::fromUtf8("По фильтру скинов: 2"));
        QTRY_COMPARE(pillText(), QString::fromUtf8("На продаже · 4"));
        // With the search cleared nothing narrows the board, so the whole filtering panel goes,
        // not just its number.
        _screen->setQuery(QString());
        QTRY_VERIFY(!_screen->findChild<QWidget*>(QStringLiteral("skins-filtering")));
    }

    // A reload whose row changed shows the new figures in the table's line; an unchanged row
    // keeps its line.
    void tableLinesFollowAReload() {
        open(threeRows(), 1280);
        QTRY_VERIFY(_screen->table());
        const QString changed = QStringLiteral("AK-47 | Redline (Field-Tested)");
        const QString same = QStringLiteral("AWP | Asiimov (Field-Tested)");
        // Lines are found by market name. A line that has not been made gives an empty list, which
        // the polling below treats as not ready yet.
        const auto texts = [this](const QString& key) {
            QStringList out;
            if (QWidget* line = _screen->table()->lines()->rowWidget(key))
                for (const QLabel* l : line->findChildren<QLabel*>()) out << l->text();
            return out;
        };
        QTRY_VERIFY(texts(changed).contains(priceText(2000, QStringLiteral("RUB"))));
        // The pointer itself is kept, to be compared after the reload: equal text would not show
        // whether the line had been rebuilt.
        QWidget* kept = _screen->table()->lines()->rowWidget(same);
        QVERIFY(kept);
        _world->server->answerJson("GET", kSkinBoardPath,
                                   skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2500),
                                                  sbtPriced("AWP | Asiimov (Field-Tested)", 9000, "undercut"),
                                                  sbtPriced("M4A1-S | Decimator (Minimal Wear)", 1500)}));
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        QVERIFY(loaded.wait());
        QTRY_VERIFY(texts(changed).contains(priceText(2500, QStringLiteral("RUB"))));
        // The old price must be gone, not just joined by the new one.
        QVERIFY(!texts(changed).contains(priceText(2000, QStringLiteral("RUB"))));
        QCOMPARE(_screen->table()->lines()->rowWidget(same), kept);
    }

    // Narrow, after a sort every row panel in view shows its own row (title, price, profit,
    // chips, note, switch) at its place, and its switch acts on that row, though most of the
    // panels showed other rows before the sort.
    void rowPanelsFollowASort() {
        std::vector<Json> rows;
        const char* const states[] = {"leading", "undercut", "stuck", "paused"};
        for (int i = 0; i < 40; ++i) {
            // 7 and 40 share no factor, so (i * 7) % 40 takes every value once. The prices are all
            // different and out of order, 1000, 1259, 1518 for the first three, so sorting moves
            // rows about and no tie blurs their places.
            Json r = sbtPriced("AK-47 | Redline (Field-Tested)", 1000 + 37 * ((i * 7) % 40), states[i % 4]);
            r["marketHashName"] = "Skin " + std::to_string(i) + (i % 2 ? " (Field-Tested)" : " (Minimal Wear)");
            r["listed"] = i % 3;
            r["locked"] = i % 5 == 0 ? 1 : 0;
            r["note"] = i % 3 == 0 ? "заметка " + std::to_string(i) : std::string();
            // Runs from -200 to 200 in steps of 100, so the profit text is tried with losses, zero
            // and gains.
            r["profitPerSaleMinor"] = (i % 5) * 100 - 200;
            rows.push_back(r);
        }
        open(skinBoardJson(std::move(rows)));
        LazyRows* list = _screen->rowList();
        QVERIFY(list);
        // Panels are made as rows come into view, so the list needs a moment before there is
        // anything to record.
        QTRY_VERIFY(list->madeCount() > 3);
        // Maps each panel to the row it showed before the sort, which is how a reused panel is
        // recognised later.
        QHash<QWidget*, QString> shownBefore;
        for (const SkinBoardRow& r : _screen->visibleRows())
            if (QWidget* w = list->rowWidget(r.marketHashName)) shownBefore.insert(w, r.marketHashName);
        _screen->sortBy(SkinSortCol::ours);
        const QList<SkinBoardRow> shown = _screen->visibleRows();
        QTRY_VERIFY(list->rowWidget(shown.front().marketHashName));
        SkinRow* another = nullptr;
        int inView = 0;
        // `place` is the row's position after the sort. Rows out of view have no panel and are
        // skipped.
        for (int place = 0; place < shown.size(); ++place) {
            const SkinBoardRow& r = shown[place];
            auto* panel = qobject_cast<SkinRow*>(list->rowWidget(r.marketHashName));
            if (!panel) continue;
            ++inView;
            // A panel not seen before falls back to its present name and so does not pass for a
            // reused one. `another` ends up as a panel that really changed rows.
            if (shownBefore.value(panel, r.marketHashName) != r.marketHashName) another = panel;
            QCOMPARE(panel->marketName(), r.marketHashName);
            // The right content at the wrong height would still be wrong, so the panel's position
            // is checked against its new place.
            QCOMPARE(panel->y(), list->rowTop(place));
            QCOMPARE(panel->findChild<SkinTitle*>()->marketName(), r.marketHashName);
            QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("skin-price"))->text(),
                     r.ourPriceMinor ? moneyText(*r.ourPriceMinor, QStringLiteral("RUB")) : QStringLiteral("—"));
            QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("skin-profit"))->text(),
                     skinProfitLook(r, QStringLiteral("RUB")).text);
            auto* note = panel->findChild<QLabel*>(QStringLiteral("skin-note"));
            // The note and lock labels are hidden when not needed, not removed, so what they
            // showed for an earlier row must not stay visible.
            QCOMPARE(!note->isHidden(), !r.note.isEmpty());
            QCOMPARE(note->text(), r.note);
            auto* locked = panel->findChild<QLabel*>(QStringLiteral("skin-locked"));
            QCOMPARE(!locked->isHidden(), r.locked > 0);
            if (r.locked > 0) QCOMPARE(locked->text(), skinLockedText(r, skinsNow()));
            // Exactly one chip: a reused panel must replace the state of its earlier row, not add
            // to it.
            QCOMPARE(panel->findChildren<QWidget*>(QStringLiteral("skin-state")).size(), 1);
            QCOMPARE(static_cast<KitSwitch*>(panel->sellSwitch()->toggle())->shownOn(), r.selling);
        }
        // Guards the loop itself: had it skipped nearly every row, its checks would have passed
        // without testing anything.
        QVERIFY(inView > 3);
        QVERIFY(another);
        // The reused panel's switch asks for its new row.
        _world->server->answerJson("POST", kSkinSellingPath, Json{{"unlisted", 1}, {"failed", 0}});
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        const QString name = another->marketName();
        another->sellSwitch()->toggle()->click();
        QVERIFY(acted.wait());
        // The name sent must be that of the row now shown; a switch still tied to the earlier row
        // would act on another skin.
        QCOMPARE(lastBody(*_world->server, "POST", kSkinSellingPath).value("marketHashName", std::string()),
                 name.toStdString());
    }

    // Before a first board the filter sheet stays shut.
    void sheetWaitsForABoard() {
        // The connection is closed without an answer, so the screen never gets a first board.
        _world->server->answer("GET", kSkinBoardPath, Reply::hangUp());
        _screen = _world->show(new SkinsScreen(_world->context()), QStringLiteral("SkinsScreen"));
        launch(_screen->openFilters());
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
        // Looks among all widgets of the application, because a sheet that was created but is not
        // modal would escape the check above.
        bool sheet = false;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<SkinFilterSheet*>(w)) sheet = true;
        QVERIFY(!sheet);
    }

    // Two loads overlap: the older answer arriving last does not bring back the old board.
    void newestLoadWins() {
        open(threeRows());
        _world->server->answer("GET", kSkinBoardPath, Reply::json(threeRows()).held(QStringLiteral("old")));
        launch(_screen->load());
        // The first request must have reached the server before the answer changes, or it could be
        // given the newer board and the two loads would not differ.
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("old")), 1);
        _world->server->answerJson("GET", kSkinBoardPath, skinBoardJson({sbtPriced("AK-47 | Slate (Field-Tested)", 10)}));
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        QVERIFY(loaded.wait());
        // One row marks the newer board, three the old one.
        QCOMPARE(_screen->board()->rows.size(), 1);
        _world->server->release(QStringLiteral("old"));
        // The overtaken load still reports that it ended, so the second signal tells when the old
        // answer has been dealt with and the board can be checked again.
        QTRY_COMPARE(loaded.size(), 2);
        QCOMPARE(_screen->board()->rows.size(), 1);
    }

    // A board handed over while a load runs is newer than that load: the load's late failure
    // neither puts the error in its place nor takes its rows away.
    void boardShownBeforeALateFailureStays() {
        open(threeRows());
        _world->server->answer("GET", kSkinBoardPath,
                               Reply::json(errorJson("boom", "Сервер устал"), 500).held(QStringLiteral("late")));
        QSignalSpy loaded(_screen.data(), &SkinsScreen::loaded);
        launch(_screen->load());
        // The load must be under way before the board is handed over, otherwise it would be the
        // newer of the two.
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("late")), 1);
        _screen->showBoard(SkinBoard::fromJson(skinBoardJson({sbtPriced("AK-47 | Slate (Field-Tested)", 10)})));
        QCOMPARE(_screen->body(), SkinsScreen::Body::list);
        _world->server->release(QStringLiteral("late"));
        // Waits for the failed load to end; before that, the checks below would say nothing about
        // its effect.
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(_screen->body(), SkinsScreen::Body::list);
        QCOMPARE(skinNames(_screen->visibleRows()), QStringList{QStringLiteral("AK-47 | Slate (Field-Tested)")});
    }

    // The switch: busy while the request runs, the server's counts in the notice, then reloaded.
    void switchOff() {
        open(threeRows());
        const SkinBoardRow row = _screen->visibleRows().front();
        // Holding the answer keeps the request in flight while the busy state is checked.
        _world->server->answer("POST", kSkinSellingPath,
                               Reply::json(Json{{"unlisted", 2}, {"failed", 1}}).held(QStringLiteral("sell")));
        const int loadsBefore = _world->server->count("GET", kSkinBoardPath);
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->toggle(row, false));
        // Checked right after launch with no waiting: the name is marked busy before the request
        // is answered, which is what stops a second tap.
        QVERIFY(_screen->busyNames().contains(row.marketHashName));
        QTRY_VERIFY(_screen->findChild<QWidget*>(QStringLiteral("skin-selling-busy")));
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("sell")), 1);
        _world->server->release(QStringLiteral("sell"));
        QVERIFY(acted.wait());
        const Json body = lastBody(*_world->server, "POST", kSkinSellingPath);
        QCOMPARE(body.value("marketHashName", std::string()), row.marketHashName.toStdString());
        // The fallback is the opposite of the expected value, so a body without the key fails here
        // instead of passing by chance.
        QCOMPARE(body.value("selling", true), false);
        // Both figures come from the answer, 2 taken down and 1 failed; nothing is counted on the
        // client.
        QCOMPARE(Notices::currentText(), QStringLiteral("Снято 2, не удалось снять 1 — попробуйте ещё раз."));
        QTRY_COMPARE(_world->server->count("GET", kSkinBoardPath), loadsBefore + 1);
        QVERIFY(_screen->busyNames().isEmpty());
    }

    void switchNotices_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("selling");
        QTest::addColumn<QString>("notice");
        QTest::newRow("on ru") << "ru" << true << "«AK-47 | Redline (Field-Tested)» снова продаётся — бот выставит копии сам.";
        QTest::newRow("on en") << "en" << true
                               << "\"AK-47 | Redline (Field-Tested)\" is selling again — the bot will list the copies itself.";
        // The 3 is the server's `unlisted`. The same answer is given when switching on, where the
        // notice has no number to show.
        QTest::newRow("off ru") << "ru" << false
                                << "Снято с продажи копий: 3. Скин остаётся у вас — играйте сколько нужно.";
        QTest::newRow("off en") << "en" << false << "Taken off sale: 3 copies. The skin stays yours — play as long as you like.";
    }
    void switchNotices() {
        QFETCH(QString, language);
        QFETCH(bool, selling);
        QFETCH(QString, notice);
        // Set before the screen is built, so everything in it is made in this language.
        AppLocalizations::setCurrentLanguage(language);
        open(skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2000)}));
        _world->server->answerJson("POST", kSkinSellingPath, Json{{"unlisted", 3}, {"failed", 0}});
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->toggle(_screen->visibleRows().front(), selling));
        QVERIFY(acted.wait());
        QCOMPARE(Notices::currentText(), notice);
        // The language is shared by the whole program, so it goes back to Russian, which the other
        // cases expect.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // A refusal is told and reloads nothing; no answer or a 5xx is told and reloads, as the
    // server may have switched.
    void switchFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("reloads");
        // A 403 is a clear no, so the board is still right. After a 502 or a lost connection the
        // outcome is unknown, and only a new load can tell.
        QTest::newRow("refused") << 403 << 0;
        QTest::newRow("server failure") << 502 << 1;
        // Status 0 is this table's own mark for a dropped connection, not something a server
        // sends.
        QTest::newRow("no answer") << 0 << 1;
    }
    void switchFailures() {
        QFETCH(int, status);
        QFETCH(int, reloads);
        open(threeRows());
        if (status == 0)
            _world->server->answer("POST", kSkinSellingPath, Reply::dropConnection());
        else
            _world->server->answerJson("POST", kSkinSellingPath,
                                       errorJson("demo_read_only", "Это демо на выдуманных данных: изменения не сохраняются."),
                                       status);
        const int loadsBefore = _world->server->count("GET", kSkinBoardPath);
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->toggle(_screen->visibleRows().front(), false));
        QVERIFY(acted.wait());
        // The exact words are known only for the refusal; the other cases just need to say
        // something.
        if (status == 403)
            QCOMPARE(Notices::currentText(), QStringLiteral("Это демо на выдуманных данных: изменения не сохраняются."));
        QVERIFY(!Notices::currentText().isEmpty());
        QTRY_COMPARE(_world->server->count("GET", kSkinBoardPath), loadsBefore + reloads);
        // The row must be freed after a failure too, or its switch would stay busy and the user
        // could not try again.
        QVERIFY(_screen->busyNames().isEmpty());
    }

    // A second tap while the first request runs sends nothing more.
    void noRepeatedSwitch() {
        open(threeRows());
        const SkinBoardRow row = _screen->visibleRows().front();
        // While this answer is held the first request is still running, so the second toggle meets
        // a busy row.
        _world->server->answer("POST", kSkinSellingPath, Reply::json(Json{{"unlisted", 1}}).held(QStringLiteral("once")));
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->toggle(row, false));
        launch(_screen->toggle(row, false));
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("once")), 1);
        _world->server->release(QStringLiteral("once"));
        QVERIFY(acted.wait());
        QTRY_COMPARE(_world->server->count("POST", kSkinSellingPath), 1);
    }

    // A cost saved in the sheet reloads the board behind it.
    void sheetReloadsTheBoard() {
        open(threeRows());
        // Both answers are needed up front: opening the sheet asks for the read, and saving the
        // price posts the cost.
        _world->server->answerJson("GET", kSkinWhyPath, Json{{"explanation", "ок"}});
        _world->server->answerJson("POST", kSkinCostPath, Json{{"updated", 1}});
        launch(_screen->openDetail(_screen->visibleRows().front(), QStringLiteral("RUB")));
        QTRY_VERIFY(shownSheet());
        // Counted with the sheet already open, so the one extra load can be put down to the save.
        const int loadsBefore = _world->server->count("GET", kSkinBoardPath);
        auto* sheet = shownSheet();
        QVERIFY(sheet);
        launch(sheet->editCost());
        QTRY_VERIFY(fundsShown(QStringLiteral("purchase-price-field")));
        qobject_cast<QLineEdit*>(fundsShown(QStringLiteral("purchase-price-field")))->setText(QStringLiteral("12"));
        tapShown(QStringLiteral("purchase-price-save"));
        QTRY_COMPARE(_world->server->count("GET", kSkinBoardPath), loadsBefore + 1);
        // 12 roubles are sent as 1200 minor units.
        QCOMPARE(lastBody(*_world->server, "POST", kSkinCostPath).value("purchasePrice", 0), 1200);
    }

    // Bulk acts on exactly the rows shown, the dialog naming their number.
    void bulkPause() {
        open(threeRows());
        // Of the three names just the AK-47 holds "ak", so one row is left, and the dialog, the
        // body and the notice must all agree on that one.
        _screen->setQuery(QStringLiteral("ak"));
        QCOMPARE(_screen->visibleRows().size(), 1);
        QVERIFY(_screen->findChild<QWidget*>(QStringLiteral("skins-filtering")));
        _world->server->answerJson("POST", kSkinBulkPath, Json{{"skins", 1}});
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->bulk(false));
        QTRY_VERIFY(fundsShown(QStringLiteral("skins-bulk-dialog")));
        bool named = false;
        // The question is the start of a longer text, hence startsWith and not an exact match.
        for (QLabel* l : fundsShown(QStringLiteral("skins-bulk-dialog"))->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Остановить продажу 1 скинов по фильтру?"))) named = true;
        QVERIFY(named);
        tapShown(QStringLiteral("skins-bulk-dialog-confirm"));
        QVERIFY(acted.wait());
        const Json body = lastBody(*_world->server, "POST", kSkinBulkPath);
        // The names are sent out in full instead of the search, so the server acts on the rows the
        // user saw.
        QCOMPARE(body["marketHashNames"], Json::array({"AK-47 | Redline (Field-Tested)"}));
        QCOMPARE(body.value("selling", true), false);
        QCOMPARE(Notices::currentText(), QStringLiteral("Остановлено скинов: 1. Копии снимаются с продажи."));
    }

    void bulkCancelled() {
        open(threeRows());
        _screen->pick(SkinsTab::selling, SkinsQuick::attention);
        launch(_screen->bulk(true));
        QTRY_VERIFY(fundsShown(QStringLiteral("skins-bulk-dialog")));
        tapShown(QStringLiteral("skins-bulk-dialog-cancel"));
        QTRY_VERIFY(!fundsShown(QStringLiteral("skins-bulk-dialog")));
        // Cancelling must end the action before anything is sent, not undo it afterwards.
        QCOMPARE(_world->server->count("POST", kSkinBulkPath), 0);
    }

    // Switching aggressive sale on asks «Продавать в 0?» first; off asks nothing.
    void aggressive() {
        Json on = sbtPriced("AWP | Asiimov (Field-Tested)", 9000);
        on["aggressive"] = true;
        open(skinBoardJson({sbtPriced("AK-47 | Redline (Field-Tested)", 2000), on}));
        _world->server->answerJson("POST", kSkinZeroPath, Json{{"skins", 1}});
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        // Kept as a local because the two references below point into it.
        const QList<SkinBoardRow> rows = _screen->visibleRows();
        // The rows are told apart by their flag, so the test does not lean on the sort order.
        const SkinBoardRow& aggressiveRow = rows[0].aggressive ? rows[0] : rows[1];
        const SkinBoardRow& plainRow = rows[0].aggressive ? rows[1] : rows[0];
        launch(_screen->toggleAggressive(aggressiveRow));
        QVERIFY(acted.wait());
        QVERIFY(!fundsShown(QStringLiteral("skins-zero-dialog")));
        // Falls back to true, so a body without the key cannot pass as switched off.
        QCOMPARE(lastBody(*_world->server, "POST", kSkinZeroPath).value("aggressive", true), false);
        QVERIFY(Notices::currentText().contains(QStringLiteral("агрессивная продажа выключена")));
        launch(_screen->toggleAggressive(plainRow));
        QTRY_VERIFY(fundsShown(QStringLiteral("skins-zero-dialog")));
        tapShown(QStringLiteral("skins-zero-dialog-confirm"));
        // The same spy waits for its second signal, this time from the confirmed switch.
        QVERIFY(acted.wait());
        const Json body = lastBody(*_world->server, "POST", kSkinZeroPath);
        QCOMPARE(body["marketHashNames"], Json::array({"AK-47 | Redline (Field-Tested)"}));
        QCOMPARE(body.value("aggressive", false), true);
        QCOMPARE(Notices::currentText(), QStringLiteral("«AK-47 | Redline (Field-Tested)»: агрессивная продажа включена — до безубытка."));
    }

    // In English a text given with an English twin shows it; one given only in Russian stays so.
    void textsFollowTheLanguage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // Turns the plain literals into QString, the type the columns hold. `shown` defaults to
        // true; a row that passes false asks for the text to be absent.
        const auto row = [](const char* name, const char* page, const char* language, const QString& text, bool shown = true) {
            QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(language) << text << shown;
        };
        // The rarity bar is the strip of chips, named in the language; no "Качество:" head.
        row("rarity chip en", "rows", "en", QStringLiteral("Consumer Grade"));
        row("rarity chip ru", "rows", "ru", QStringLiteral("Ширпотреб"));
        row("no quality head en", "rows", "en", QStringLiteral("Качество:"), false);
        row("no quality head ru", "rows", "ru", QStringLiteral("Качество:"), false);
        row("no any rarity en", "rows", "en", QStringLiteral("любое"), false);
        // Both copies belong to the first row of the test's board, which is made with 2 listed, 4
        // held and 2 locked.
        row("pill en", "rows", "en", QStringLiteral("Trade-locked · 2"));
        row("pill tip stays Russian", "rows", "en", QStringLiteral("Копии в семидневном трейд-локе Steam"));
        row("search en", "rows", "en", QStringLiteral("Search by name"));
        row("filters tip en", "rows", "en", QStringLiteral("Filters"));
        row("order tip en", "rows", "en", QStringLiteral("Most expensive first"));
        row("cold panel en", "rows", "en", QStringLiteral("The bot has just started — live listing data appears within a minute."));
        row("state badge en", "rows", "en", QStringLiteral("Undercut"));
        row("state badge ru", "rows", "ru", QStringLiteral("Перебили"));
        row("on sale en", "rows", "en", QStringLiteral("2 on sale"));
        row("locked en", "rows", "en", QStringLiteral("🔒 2 locked · unlocks soon"));
        row("lis tip en", "rows", "en", QStringLiteral("Open on lis-skins"));
        row("steam tip stays", "rows", "en", QStringLiteral("Открыть в Steam"));
        row("aggressive mark stays", "rows", "en", QStringLiteral("в 0"));
        row("matching en", "filtered", "en", QStringLiteral("Skins matching: 1"));
        row("pause all en", "filtered", "en", QStringLiteral("Pause all"));
        row("resume all en", "filtered", "en", QStringLiteral("Resume all"));
        row("table head stays", "table", "en", QStringLiteral("Наша цена"));
        row("no rarity head in the table en", "table", "en", QStringLiteral("Качество:"), false);
        row("empty en", "empty", "en", QStringLiteral("Nothing to sell yet"));
        row("failed en", "failed", "en", QStringLiteral("Could not load skins"));
        row("retry en", "failed", "en", QStringLiteral("Retry"));
        row("detail line en", "sheet", "en", QStringLiteral("Cheapest rival"));
        row("detail cost en", "sheet", "en", QStringLiteral("Cost"));
        row("bot's read en", "sheet", "en", QStringLiteral("The bot's read"));
        row("steam line stays", "sheet", "en", QStringLiteral("Цена в Steam"));
        row("history button stays", "sheet", "en", QStringLiteral("Закупки и продажи — вся история скина"));
        row("cost dialog en", "cost", "en", QStringLiteral("Purchase price per unit (RUB)"));
        row("cost save en", "cost", "en", QStringLiteral("Save"));
        row("filter sheet title en", "filters", "en", QStringLiteral("Filters"));
        row("filter section en", "filters", "en", QStringLiteral("Copies on sale"));
        row("filter any en", "filters", "en", QStringLiteral("Any"));
        row("filter state chip en", "filters", "en", QStringLiteral("Undercut"));
        row("filter rarity chip en", "filters", "en", QStringLiteral("Consumer Grade"));
        // Both rows of the board pass an untouched filter.
        row("filter show en", "filters", "en", QStringLiteral("Show: 2"));
        row("stattrak stays", "filters", "en", QStringLiteral("StatTrak™"));
        row("bulk dialog en", "bulk", "en", QStringLiteral("Resume all"));
        row("bulk cancel en", "bulk", "en", QStringLiteral("Cancel"));
        row("zero dialog stays", "zero", "en", QStringLiteral("Продавать в 0?"));
        row("zero yes stays", "zero", "en", QStringLiteral("Продавать в 0"));
    }
    void textsFollowTheLanguage() {
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        AppLocalizations::setCurrentLanguage(language);
        // This row is undercut and already on aggressive sale, so it stands first although the
        // other one costs 9000 against its 2000.
        SkinRowSpec aggressive{"AK-47 | Redline (Field-Tested)", 2, 4, 2};
        aggressive.state = "undercut";
        aggressive.ours = 2000;
        Json zero = skinRowJson(aggressive);
        zero["aggressive"] = true;
        Json board = skinBoardJson({zero, sbtPriced("AWP | Asiimov (Field-Tested)", 9000)}, true);
        if (page == QLatin1String("empty")) board = skinBoardJson({});
        // open() would set a good board as the answer, so this page is shown by hand after the
        // failure is in place.
        if (page == QLatin1String("failed")) {
            _world->server->answerJson("GET", kSkinBoardPath, errorJson("boom", "Сервер устал"), 400);
            _screen = _world->show(new SkinsScreen(_world->context()), QStringLiteral("SkinsScreen"));
            QTRY_VERIFY(!_screen->loading());
        } else {
            open(board, page == QLatin1String("table") ? 1280 : 420);
        }
        if (page == QLatin1String("empty") || page == QLatin1String("failed"))
            QTRY_VERIFY(_screen->findChild<EmptyState*>() && _screen->findChild<EmptyState*>()->isVisibleTo(_screen));
        if (page == QLatin1String("filtered")) {
            _screen->setQuery(QStringLiteral("redline"));
            // Existing is not enough: sbtShownTexts passes over hidden widgets, so the panel must
            // be visible before its texts are read.
            QTRY_VERIFY(_screen->findChild<QWidget*>(QStringLiteral("skins-filtering")) &&
                        _screen->findChild<QWidget*>(QStringLiteral("skins-filtering"))->isVisibleTo(_screen));
        }
        // The rows are made as they come into view.
        if (page == QLatin1String("rows")) QTRY_VERIFY(_screen->rowList() && _screen->rowList()->madeCount() >= 2);
        if (page == QLatin1String("table")) QTRY_VERIFY(_screen->table() && _screen->table()->lines()->madeCount() >= 2);
        QWidget* root = _screen;
        if (page == QLatin1String("sheet") || page == QLatin1String("cost")) {
            _world->server->answerJson("GET", kSkinWhyPath, Json{{"explanation", "ok"}});
            launch(_screen->openDetail(_screen->visibleRows().front(), QStringLiteral("RUB")));
            // The assignment inside the check is meant: it is repeated on every poll until a
            // visible sheet is found, and leaves `root` pointing at it.
            QTRY_VERIFY(root = shownSheet());
            QTRY_VERIFY(!qobject_cast<SkinDetailSheet*>(root)->diagnosing());
            // The read's parts are laid in as it lands and shown on the next turn of the loop.
            QTRY_VERIFY(root->findChild<QWidget*>(QStringLiteral("skin-detail-why")) &&
                        root->findChild<QWidget*>(QStringLiteral("skin-detail-why"))->isVisible());
            if (page == QLatin1String("cost")) {
                launch(qobject_cast<SkinDetailSheet*>(root)->editCost());
                QTRY_VERIFY(fundsShown(QStringLiteral("purchase-price-field")));
                // The field is only the way in; its window holds the title and buttons whose texts
                // are wanted.
                root = fundsShown(QStringLiteral("purchase-price-field"))->window();
            }
        }
        if (page == QLatin1String("filters")) {
            launch(_screen->openFilters());
            QTRY_VERIFY(fundsShown(QStringLiteral("skin-filter-show")));
            root = fundsShown(QStringLiteral("skin-filter-show"))->window();
        }
        if (page == QLatin1String("bulk") || page == QLatin1String("zero")) {
            // The last row is the plain AWP. It is not on aggressive sale, so switching it asks
            // first; the first row would be switched off with no dialog.
            if (page == QLatin1String("bulk")) launch(_screen->bulk(true));
            else launch(_screen->toggleAggressive(_screen->visibleRows().back()));
            const QString dialog = page == QLatin1String("bulk") ? QStringLiteral("skins-bulk-dialog") : QStringLiteral("skins-zero-dialog");
            QTRY_VERIFY(root = fundsShown(dialog));
        }
        // Collected while the page is still open, because closing it takes the texts away.
        const QStringList texts = sbtShownTexts(root);
        // What was opened is closed again the way the user would.
        const QMap<QString, QString> closer{{QStringLiteral("cost"), QStringLiteral("purchase-price-cancel")},
                                            {QStringLiteral("filters"), QStringLiteral("skin-filter-show")},
                                            {QStringLiteral("bulk"), QStringLiteral("skins-bulk-dialog-cancel")},
                                            {QStringLiteral("zero"), QStringLiteral("skins-zero-dialog-cancel")}};
        // Only pages that opened a dialog or the filter sheet have a closer; the others go with
        // the screen in cleanup().
        if (closer.contains(page)) {
            tapShown(closer.value(page));
            QTRY_VERIFY(!fundsShown(closer.value(page)));
        }
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        // Comes last because a failed check leaves the function at once, and the language has been
        // put back by then.
        QVERIFY2(texts.contains(text) == shown, qPrintable(texts.join(QStringLiteral(" | "))));
    }

    // The order button flips cheapest first and leaves a chosen column; a third head tap goes
    // back to the default order, which still follows it.
    void orderAndHeads() {
        open(threeRows());
        _screen->flipOrder();
        QVERIFY(_screen->cheapFirst());
        // Three taps on one head go descending, ascending and back to no chosen column. Cheapest
        // first was set before them and must still be in force.
        _screen->sortBy(SkinSortCol::ours);
        _screen->sortBy(SkinSortCol::ours);
        _screen->sortBy(SkinSortCol::ours);
        QCOMPARE(_screen->sort(), SkinSort{});
        // The undercut AWP leads even at 9000; the other two follow as 1500, then 2000.
        QCOMPARE(skinNames(_screen->visibleRows()),
                 (QStringList{"AWP | Asiimov (Field-Tested)", "M4A1-S | Decimator (Minimal Wear)",
                              "AK-47 | Redline (Field-Tested)"}));
    }

    // The wide layout is the table; the narrow one the row list.
    void layouts() {
        open(threeRows(), 1280);
        QTRY_VERIFY(_screen->table());
        QVERIFY(!_screen->rowList());
        // The same screen is made narrower while it is open. Only one of the two layouts exists at
        // a time: the accessor of the other gives null.
        _world->navigator->resize(600, 800);
        QTRY_VERIFY(_screen->rowList());
        QVERIFY(!_screen->table());
    }

    // The filter sheet counts with the search and tab now; a reset empties the skin filter only.
    void filterCountAndReset() {
        open(threeRows());
        _screen->setQuery(QStringLiteral("ft"));
        SkinFilter f = SkinFilter::empty();
        // Of the two rows "ft" keeps, just the AWP is undercut, so the count is 1. It is asked for
        // before the filter is set, which shows that counting needs no change to the screen.
        f.states = {SkinState::undercut};
        QCOMPARE(_screen->countMatching(f), qint64(1));
        _screen->setSkinFilter(f);
        QCOMPARE(_screen->visibleRows().size(), 1);
        QVERIFY(_screen->findChild<QWidget*>(QStringLiteral("skins-reset")));
        _screen->resetSkinFilter();
        QCOMPARE(_screen->skinFilter(), SkinFilter::empty());
        // The reset leaves the search alone, so two rows come back, not three.
        QCOMPARE(_screen->query(), QStringLiteral("ft"));
        QCOMPARE(_screen->visibleRows().size(), 2);
    }

    // In the demo the board reads the demo's answers and a switch is refused in place.
    void demo() {
        // Installed before the screen is shown, so even its first load is answered by the demo.
        DemoTransportSlot::install(DemoServer::fromJson(demoFile()));
        signInAs(QStringLiteral("demo-user"));
        _screen = _world->show(new SkinsScreen(_world->context()), QStringLiteral("SkinsScreen"));
        QTRY_COMPARE(_screen->body(), SkinsScreen::Body::list);
        QVERIFY(_screen->visibleRows().size() >= 5);
        QSignalSpy acted(_screen.data(), &SkinsScreen::acted);
        launch(_screen->toggle(_screen->visibleRows().front(), false));
        // The size is polled because wait() sees only signals sent after it starts, and a demo
        // answer may already be in by then.
        QTRY_COMPARE(acted.size(), 1);
        QVERIFY(Notices::currentText().startsWith(QStringLiteral("Это демо на выдуманных данных")));
        // The slot is static and not part of the world, so cleanup() would leave it installed for
        // later tests.
        DemoTransportSlot::clear();
    }

    // 3,000 rows, a quarter without a name: a screen, the nameless ones skipped.
    void manyRows() {
        std::vector<Json> rows;
        for (int i = 0; i < 3000; ++i)
            rows.push_back(i % 4 == 0 ? skinRowJson({""}) : sbtPriced("AK-47 | Redline (Field-Tested)", i));
        // Every remaining row gets a name of its own, as rows are looked up by name in the list
        // and 2250 equal names could not be told apart.
        for (int i = 0; i < 3000; ++i)
            if (i % 4 != 0) rows[size_t(i)]["marketHashName"] = "Skin " + std::to_string(i) + " (Field-Tested)";
        open(skinBoardJson(std::move(rows)));
        // Every fourth of the 3000 rows is nameless, 750 in all, which leaves 2250.
        QCOMPARE(_screen->visibleRows().size(), 2250);
        // The rows are all there, but panels are made just for those near the view; one for each
        // row would go far past this limit.
        QVERIFY(_screen->rowList()->madeCount() < 100);
    }
};

// As the class is declared in this .cpp, its moc output has to be included below it.
QUANDREL_TEST(TstSkinsBoard);
#include "tst_skins_board.moc"
