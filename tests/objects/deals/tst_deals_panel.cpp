// The deals panel over the fake server: the status line, the figures, the request chip, the
// paging lines, cards and table by width, the empty and failed bodies, the kind chips, the
// function menu by place and right, and the departed lines.
#include <QLabel>
#include <QtTest>

#include "deals_fixture.h"
#include "platform/launcher.h"
#include "objects/deals/deal_rows.h"
#include "objects/deals/deals_panel.h"
#include "objects/framework/hub_pieces.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/auth_controller.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;
using test::Reply;

namespace {

QString dpU8(const char* text) { return QString::fromUtf8(text); }

// Keeps the order of the menu, so comparing the ids checks the places of the entries as well.
QStringList dpFnIds(const QList<ObjectFn>& fns) {
    QStringList out;
    for (const ObjectFn& f : fns) out << f.id;
    return out;
}

// What is posted, then what that posts: a redraw queued by a late answer (the forecast, the
// scorecard) makes new rows, which show on a queued call of their own.
void dpSettle() {
    for (int pass = 0; pass < 2; ++pass) {
        // Deferred deletes are not sent along with other posted events outside the event loop, so
        // they are asked for by type. Without this, widgets already let go would still be found by
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleViews();
    }
}

// The label of an InlineMore found by key, or none.
std::optional<QString> dpMore(const QWidget* panel, const QString& key) {
    dpSettle();
    // A line that was replaced can still be in the tree, marked "gone" or hidden, so only one that
    // is neither counts.
    for (InlineMore* m : panel->findChildren<InlineMore*>(key))
        if (!m->property("gone").toBool() && m->isVisibleTo(panel)) return m->button()->text();
    return std::nullopt;
}

// What changes between two draws of the rows.
enum class RowChange { sameAnswer, oneFigure, oneGone, open, close, watch, venuesOpen, venuesClosed, narrower };

}  // namespace

// Each test puts an answer on the fake server, shows a panel, lets its load end and then looks for
// widgets by object name. A redraw after a change is normally queued; tests call renderNow, or
// settle the posted events, before they look. Names may be held for a moment by an old and a new
// widget at once, so the lookups below take visible ones.
class TstDealsPanel final : public QObject {
    Q_OBJECT
    test::DealsFixture _f;

    // Gives back a panel that has loaded and drawn, or null when no load ended within ten seconds,
    // so callers check the pointer first. The default width of 1280 draws the table; pass less
    // than 720 for cards.
    std::unique_ptr<DealsPanel> shown(const Json& answer, DealsObject d = {}, int width = 1280) {
        _f.server().answerJson("GET", test::kDealsPath, answer);
        auto p = std::make_unique<DealsPanel>(std::move(d));
        p->resize(width, 900);
        // Made before show, because showing the panel starts the load and the signal could
        // otherwise be missed.
        QSignalSpy ended(&p->state(), &DealsObjectState::loadEnded);
        p->show();
        // The load may have ended within show already. Then the signal will not come again, and a
        // bare wait would run into its time limit.
        if (ended.count() == 0 && !ended.wait(10000)) return nullptr;
        p->renderNow();
        return p;
    }
    // Settles first, then takes the first visible widget of that name. Call it again after a
    // redraw, as an earlier pointer may belong to a part that has been replaced.
    static QWidget* child(const QWidget* p, const QString& name) {
        dpSettle();
        for (QWidget* w : p->findChildren<QWidget*>(name))
            if (w->isVisibleTo(p)) return w;
        return nullptr;
    }
    static int drawnRows(const QWidget* p) {
        dpSettle();
        int n = 0;
        // The name is tested with its hyphen: "deal-" is the start of a row's name, while the
        // panel's other parts begin with "deals-" and do not match.
        for (ObjectRow* r : p->findChildren<ObjectRow*>())
            if (r->objectName().startsWith(QStringLiteral("deal-")) && r->isVisibleTo(p)) ++n;
        return n;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void statusLine() {
        _f.server().answerJson("GET", QStringLiteral("/items/forecast-score"),
                               Json{{"scored", 6}, {"forecastNetMinor", 1000}, {"realisedNetMinor", 920}});
        Json a = test::dealsAnswer({test::dealJson("A", 10)}, 37);
        a["totalCandidates"] = 412;
        a["hiddenSpiked"] = 4;
        // 185 seconds are 3 minutes and 5 seconds, which the line gives as 3 whole minutes.
        a["pricesUpdatedAt"] = Json{{"market", fromQString(test::kMoneyNow.addSecs(-185).toString(Qt::ISODate))}};
        auto p = shown(a);
        QVERIFY(p);
        // The forecast comes by a request of its own and may arrive after the list, so the line is
        // read once it is there: 920 of 1000 is the 92% in it.
        QTRY_VERIFY(p->state().forecast.has_value());
        QCOMPARE(dealsStatus(p->state(), test::kMoneyNow),
                 dpU8("37 из 412 · цены 3 мин назад · прогноз 92% · скрыто со всплеском 4"));
        // A failed refresh leads the line with the failure.
        _f.server().answerJson("GET", test::kDealsPath, Json{{"message", "down"}}, 503);
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { launch(p->state().load(true)); }));
        QVERIFY(dealsStatus(p->state(), test::kMoneyNow)->startsWith(dpU8("не обновилось: ")));
        // The failed load leaves the earlier answer in place: its figures still follow the failure
        // in the same line.
        QVERIFY(dealsStatus(p->state(), test::kMoneyNow)->endsWith(dpU8(" · скрыто со всплеском 4")));
        // Shown spiked deals are not counted as hidden.
        p->state().excludeSpiked = false;
        QVERIFY(!dealsStatus(p->state(), test::kMoneyNow)->contains(dpU8("скрыто")));
    }

    void noStatusBeforeAnAnswer() {
        DealsObject d;
        // A first page handed over with the object: one deal and a count of 40 that is only a
        // lower bound, hence "≥ 40" below.
        d.initial = DealsFirstPage{{BuyRecommendation::fromJson(test::dealJson("A", 7))}, 40, true};
        DealsObjectState s(d);
        // The page handed over is enough for the figures but not for the status, which waits for
        // an answer to the panel's own load.
        QCOMPARE(dealsStatus(s, test::kMoneyNow), std::nullopt);
        const QList<ObjFigure> f = dealsFigures(s);
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].value, dpU8("≥ 40"));
        QCOMPARE(f[1].label, dpU8("Лучшая сделка"));
    }

    void bestDealUnderTheLocalOrder() {
        auto p = shown(test::dealsAnswer({test::dealJson("Dear", 30, 900'00), test::dealJson("Cheap", -4, 10'00)}));
        QVERIFY(p);
        // The order has to be in force before the figures are read, so the test waits for the load
        // that the choice starts.
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { p->state().chooseOrder(QStringLiteral("cheap")); }));
        const QList<ObjFigure> f = dealsFigures(p->state());
        QCOMPARE(f.last().label, dpU8("Лучшая сделка"));
        // The figure follows the first deal of the chosen order and not the highest percent: the
        // cheapest one, at −4%, stands before the one at 30%, and its loss gives the danger tone.
        QVERIFY(f.last().value.contains(dpU8("4")));
        QCOMPARE(f.last().color, objtone::danger);
    }

    void askWords_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("words");
        // The names and the collection are given as well, so this row shows that the label wins
        // over both.
        QTest::newRow("summary first") << dpU8("ножи до 5000") << 3 << dpU8("C") << dpU8("ножи до 5000");
        QTest::newRow("collection") << QString() << 0 << dpU8("The Huntsman Collection") << dpU8("The Huntsman Collection");
        QTest::newRow("nothing") << QString() << 0 << QString() << QString();
        QTest::newRow("1") << QString() << 1 << QString() << dpU8("1 скин из ответа");
        QTest::newRow("3") << QString() << 3 << QString() << dpU8("3 скина из ответа");
        // Russian picks the noun's form by the last digit, except from 11 to 14: 11 and 12 take
        // "скинов", although 21 takes "скин" and 24 takes "скина".
        QTest::newRow("11") << QString() << 11 << QString() << dpU8("11 скинов из ответа");
        QTest::newRow("12") << QString() << 12 << QString() << dpU8("12 скинов из ответа");
        QTest::newRow("21") << QString() << 21 << QString() << dpU8("21 скин из ответа");
        QTest::newRow("24") << QString() << 24 << QString() << dpU8("24 скина из ответа");
    }
    void askWords() {
        QFETCH(QString, label);
        QFETCH(int, names);
        QFETCH(QString, collection);
        QFETCH(QString, words);
        DealQuery q = DealsObject::defaultQuery();
        q.label = label;
        for (int i = 0; i < names; ++i) q.names << QStringLiteral("N%1").arg(i);
        // Left unset when the column is empty, so that the case with no collection differs from
        // one with an empty name.
        if (!collection.isEmpty()) q.container = collection;
        QCOMPARE(dealsAskWords(q), words);
    }

    void askChipDrops() {
        DealsObject d;
        // The answer holds A, which was asked for, and D, which was not. Once the request is
        // dropped, both must stand in the rows.
        d.query.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        auto p = shown(test::dealsAnswer({test::dealJson("A", 1), test::dealJson("D", 1)}), d);
        QVERIFY(p);
        auto* text = qobject_cast<QLabel*>(child(p.get(), QStringLiteral("deals-ask-text")));
        QVERIFY(text);
        QCOMPARE(text->text(), dpU8("По запросу: 3 скина из ответа"));
        auto* drop = child(p.get(), QStringLiteral("deals-ask-drop"));
        QCOMPARE(drop->toolTip(), dpU8("Убрать"));
        // The click is made inside nextLoad, so that the load it starts is the one waited for.
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { QTest::mouseClick(drop, Qt::LeftButton); }));
        p->renderNow();
        QVERIFY(!child(p.get(), QStringLiteral("deals-ask")));
        QCOMPARE(p->state().rows->size(), 2);
    }

    // A refresh keeps the parts whose figures stay: the figures are made anew only when one changed,
    // the chips and the more line stay; more rows go under the drawn ones, which stay.
    void refreshKeepsParts_data() {
        QTest::addColumn<double>("nextBest");
        QTest::addColumn<bool>("figuresKept");
        QTest::newRow("the same answer") << 40.0 << true;
        QTest::newRow("a changed best") << 45.0 << false;
    }
    void refreshKeepsParts() {
        QFETCH(double, nextBest);
        QFETCH(bool, figuresKept);
        auto p = shown(test::dealsAnswer(test::manyDeals(12)));
        QVERIFY(p);
        // Twelve deals came, and eight are drawn at first; the other four stay behind the more
        // line until showMore.
        QCOMPARE(drawnRows(p.get()), 8);
        std::vector<Json> next = test::manyDeals(12);
        // In the first data row this writes 40, which leaves the answer as it was, so manyDeals
        // has to go on giving 40 to its first deal; 45 changes the best deal.
        next[0]["lisSkinsNetProfitPercent"] = nextBest;
        _f.server().answerJson("GET", test::kDealsPath, test::dealsAnswer(next));
        const QStringList names{"object-figures", "deals-order", "deals-more"};
        // A QPointer turns null when its widget is deleted, so a part made anew at the same
        // address does not pass for the old one.
        QList<QPointer<QWidget>> before;
        for (const QString& name : names) {
            before << child(p.get(), name);
            QVERIFY2(before.last(), qPrintable(name));
        }
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { launch(p->state().load(true)); }));
        for (qsizetype i = 0; i < names.size(); ++i) {
            QWidget* now = child(p.get(), names[i]);
            QVERIFY2(now, qPrintable(names[i]));
            // Index 0 is the figures, the one part that depends on the data row; the order chip
            // and the more line must be kept in both.
            QVERIFY2((now == before[i].data()) == (i == 0 ? figuresKept : true), qPrintable(names[i]));
        }
        const QString first = QStringLiteral("deal-Deal 0 | Test (Field-Tested)");
        const QPointer<ObjectRow> row = p->findChild<ObjectRow*>(first);
        QVERIFY(row);
        p->showMore();
        QCOMPARE(drawnRows(p.get()), 12);
        // The four new rows went in below, and the first row is still the same widget, not an
        // equal one.
        QCOMPARE(p->findChild<ObjectRow*>(first), row.data());
    }

    // Each row is kept while its deal and what it reads of the state stay the same: a new answer
    // or a change of the state remakes only the rows it touches. Row 2 is open throughout.
    void rowsKept_data() {
        // The change goes as an int, which needs no meta type of its own, and is turned back for
        // the switch.
        QTest::addColumn<int>("change");
        QTest::addColumn<QList<int>>("remade");
        QTest::newRow("the same answer again") << int(RowChange::sameAnswer) << QList<int>{};
        QTest::newRow("one deal's figure changed") << int(RowChange::oneFigure) << QList<int>{3};
        // The rows under the one that went move up, kept; the new last row is made.
        QTest::newRow("one deal left the answer") << int(RowChange::oneGone) << QList<int>{};
        QTest::newRow("a row opened") << int(RowChange::open) << QList<int>{4};
        QTest::newRow("the open row closed") << int(RowChange::close) << QList<int>{2};
        QTest::newRow("a row watched") << int(RowChange::watch) << QList<int>{6};
        QTest::newRow("more venues under the open row") << int(RowChange::venuesOpen) << QList<int>{2};
        // Row 5 is closed and shows no venues, so its entry in venuesExpanded changes nothing that
        // is drawn.
        QTest::newRow("more venues under a closed row") << int(RowChange::venuesClosed) << QList<int>{};
        // Cards and table lines are different widgets, so a change of form is the one case where
        // no row can be kept.
        QTest::newRow("narrower: cards") << int(RowChange::narrower) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }
    void rowsKept() {
        QFETCH(int, change);
        QFETCH(QList<int>, remade);
        const auto nameOf = [](int i) { return QStringLiteral("Deal %1 | Test (Field-Tested)").arg(i); };
        auto p = shown(test::dealsAnswer(test::manyDeals(12)));
        QVERIFY(p);
        QVERIFY(p->tableMode());
        // Opened and drawn before the pointers are noted: opening remakes the row, so an earlier
        // pointer would be to a widget already gone.
        p->state().toggleOpen(nameOf(2));
        p->renderNow();
        QCOMPARE(drawnRows(p.get()), 8);
        QMap<QString, QPointer<ObjectRow>> before;
        for (int i = 0; i < 8; ++i) {
            before.insert(nameOf(i), p->findChild<ObjectRow*>(QStringLiteral("deal-") + nameOf(i)));
            QVERIFY(before.value(nameOf(i)));
        }
        const auto answer = [&](const std::vector<Json>& deals) {
            _f.server().answerJson("GET", test::kDealsPath, test::dealsAnswer(deals));
            return test::DealsFixture::nextLoad(p->state(), [&] { launch(p->state().load(true)); });
        };
        std::vector<Json> deals = test::manyDeals(12);
        QStringList shownNames;
        for (int i = 0; i < 8; ++i) shownNames << nameOf(i);
        switch (RowChange(change)) {
        case RowChange::sameAnswer: QVERIFY(answer(deals)); break;
        case RowChange::oneFigure:
            deals[3]["lisSkinsNetProfitPercent"] = 12.5;
            QVERIFY(answer(deals));
            break;
        case RowChange::oneGone:
            // Deal 1 goes, so Deal 8 moves into the last of the eight places. The two lines on
            // shownNames make the same change to the expected list.
            deals.erase(deals.begin() + 1);
            QVERIFY(answer(deals));
            shownNames.removeAt(1);
            shownNames << nameOf(8);
            break;
        case RowChange::open: p->state().toggleOpen(nameOf(4)); break;
        case RowChange::close: p->state().toggleOpen(nameOf(2)); break;
        case RowChange::watch:
            p->state().watchEdits.insert(nameOf(6), 20.0);
            // The set was written to directly, which tells nobody; touch lets the panel know.
            // toggleOpen needs no such call after it.
            p->state().touch();
            break;
        case RowChange::venuesOpen:
        case RowChange::venuesClosed:
            p->state().venuesExpanded.insert(nameOf(change == int(RowChange::venuesOpen) ? 2 : 5));
            p->state().touch();
            break;
        // 600 is under the 720 from which the table is drawn, so the panel turns to cards.
        case RowChange::narrower: p->resize(600, 900); break;
        }
        dpSettle();
        p->renderNow();
        QCOMPARE(drawnRows(p.get()), 8);
        for (qsizetype i = 0; i < shownNames.size(); ++i) {
            const QString& name = shownNames[i];
            ObjectRow* now = p->findChild<ObjectRow*>(QStringLiteral("deal-") + name);
            QVERIFY2(now, qPrintable(name));
            // A row let go is deleted: its pointer is cleared, so a new row at its address reads as made.
            const bool kept = before.value(name) && now == before.value(name).data();
            // The number in the name is the deal's index: the second word of "Deal 8 \| Test" is
            // 8.
            const int at = name.section(QLatin1Char(' '), 1, 1).toInt();
            // Exactly one of the two must hold: the row was kept, or it is listed as remade or was
            // not drawn before. Deal 8 after a removal is not in before, so it must not count as
            // kept; Deal 3 with an unchanged figure must.
            QVERIFY2(kept != (remade.contains(at) || !before.contains(name)), qPrintable(name));
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!shownNames.contains(it.key())) QVERIFY2(it.value().isNull(), qPrintable(it.key()));
        QStringList order;
        QLayout* list = child(p.get(), QStringLiteral("deals-list"))->layout();
        // The rows are read from the layout, because findChildren gives the order of making and
        // not the order on screen. The cast skips the table head, and mid(5) cuts off "deal-".
        for (int i = 0; i < list->count(); ++i)
            if (auto* row = qobject_cast<ObjectRow*>(list->itemAt(i)->widget())) order << row->objectName().mid(5);
        QCOMPARE(order, shownNames);
    }

    void moreLine() {
        auto p = shown(test::dealsAnswer(test::manyDeals(45)));
        QVERIFY(p);
        QTRY_COMPARE(drawnRows(p.get()), 8);
        // Rows are added in steps of 20. With 8 of 45 drawn, 37 are left and the line offers 20;
        // with 28 drawn, 17 are left and it offers those; at 45 it goes away.
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-more")), dpU8("Ещё 20 из 45"));
        // Noted before the first tap, so the check at the end shows that drawing more rows uses
        // the answer already held.
        const auto asks = _f.listAsks().size();
        QTest::mouseClick(p->findChild<InlineMore*>(QStringLiteral("deals-more"))->button(), Qt::LeftButton);
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-more")), dpU8("Ещё 17 из 45"));
        QCOMPARE(drawnRows(p.get()), 28);
        p->showMore();
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-more")), std::nullopt);
        QCOMPARE(drawnRows(p.get()), 45);
        // The rows added in place are those a full draw gives, in the list's order.
        const auto inOrder = [&] {
            QStringList names;
            QLayout* list = child(p.get(), QStringLiteral("deals-list"))->layout();
            for (int i = 0; i < list->count(); ++i)
                if (QWidget* w = list->itemAt(i)->widget()) names << w->objectName();
            return names;
        };
        const QStringList added = inOrder();
        // A full draw right after the rows were added in place: both ways of getting to 45 rows
        // must end in the same list.
        p->renderNow();
        QCOMPARE(added, inOrder());
        QCOMPARE(added.size(), 46);  // the head of the table and 45 rows
        QCOMPARE(_f.listAsks().size(), asks);  // no request
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-page")), std::nullopt);  // no matched: no paging
    }

    void pagingLine() {
        DealsObject d;
        d.first = 30;
        auto p = shown(test::dealsAnswer(test::manyDeals(150), 412), d);
        QVERIFY(p);
        while (p->state().shown < 150) p->state().showMore();
        p->renderNow();
        // All 150 rows held are drawn by now, so what can still be had lies on the server, and the
        // paging line takes the place of the more line.
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-page")), dpU8("Показать ещё (показано 150 из 412)"));
        _f.server().answerJson("GET", test::kDealsPath, test::dealsAnswer(test::manyDeals(300), 412));
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { p->state().askMore(); }));
        // A larger page is asked for from the start again, 300 in place of 150, rather than just
        // the part that follows.
        QCOMPARE(_f.listAsks().back().queryValue("limit"), QString("300"));
        QCOMPARE(p->state().shown, 150);  // kept
        p->renderNow();
        // The panel goes on with 150 rows drawn out of the 300 now held, so the more line comes
        // back with its step of 20.
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-more")), dpU8("Ещё 20 из 300"));
        // Set close to the top, so that the next ask has to stop at 500.
        p->state().limit = 450;
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { p->state().askMore(); }));
        QCOMPARE(_f.listAsks().back().queryValue("limit"), QString("500"));
        while (p->state().shown < 300) p->state().showMore();
        p->renderNow();
        QCOMPARE(dpMore(p.get(), QStringLiteral("deals-page")), std::nullopt);  // at 500 no more
    }

    void pagingBusy() {
        DealsObject d;
        d.first = 30;
        auto p = shown(test::dealsAnswer(test::manyDeals(30), 412), d);
        QVERIFY(p);
        // The server holds this answer until release, which keeps the load running while the line
        // is looked at.
        _f.server().answer("GET", test::kDealsPath, Reply::json(test::dealsAnswer(test::manyDeals(180), 412)).held("page"));
        p->state().askMore();
        p->renderNow();
        // Removes the line that was replaced, so that the search below by name finds the one just
        // drawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = p->findChild<InlineMore*>(QStringLiteral("deals-page"));
        QVERIFY(page);
        QVERIFY(page->busy());
        QSignalSpy ended(&p->state(), &DealsObjectState::loadEnded);
        // Waits until the request has come to the server; before that there would be no held
        // answer to release.
        QTRY_COMPARE(_f.server().heldCount("page"), 1);
        _f.server().release("page");
        QVERIFY(ended.wait(10000));
        QCOMPARE(p->state().rows->size(), 180);
    }

    void tableByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // The two widths on either side of the limit: 719 is still cards, 720 is the table.
        QTest::newRow("719") << 719 << false;
        QTest::newRow("720") << 720 << true;
    }
    void tableByWidth() {
        QFETCH(int, width);
        QFETCH(bool, table);
        auto p = shown(test::dealsAnswer(test::manyDeals(10)), {}, width);
        QVERIFY(p);
        QCOMPARE(p->tableMode(), table);
        QCOMPARE(child(p.get(), QStringLiteral("deals-table-head")) != nullptr, table);
        // Widening turns cards into lines without a load; the open row stays open.
        p->state().toggleOpen(QStringLiteral("Deal 2 | Test (Field-Tested)"));
        const auto asks = _f.listAsks().size();
        // Goes to the other side of the limit in both data rows: the table shrinks to 600 and the
        // cards widen to 900. The form must follow from the resize itself, with no renderNow.
        p->resize(table ? 600 : 900, 900);
        QCOMPARE(p->tableMode(), !table);
        QCOMPARE(child(p.get(), QStringLiteral("deals-table-head")) != nullptr, !table);
        QCOMPARE(_f.listAsks().size(), asks);
        QVERIFY(p->state().openRows.contains(QStringLiteral("Deal 2 | Test (Field-Tested)")));
    }

    void bodies_data() {
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<qint64>("swept");
        QTest::addColumn<QString>("text");
        // Nothing has been swept here either, yet the text is about the filters: being narrowed is
        // looked at before the state of the sweep.
        QTest::newRow("narrowed, matched 12") << true << qint64(0)
                                              << dpU8("По этим фильтрам сделок нет (без фильтров — 12). Снимите фильтр или выберите другую цену.");
        QTest::newRow("still sweeping") << false << qint64(400)
                                        << dpU8("Бот ещё просматривает рынок: проверено 400 из 1000 скинов. Список наполнится сам.");
        // Half is enough: 500 of 1000 already gives the plain empty text, while 400 still speaks
        // of the sweep.
        QTest::newRow("half swept") << false << qint64(500) << dpU8("Сейчас выгодных сделок нет — бот проверяет рынок каждую минуту.");
    }
    void bodies() {
        QFETCH(bool, narrowed);
        QFETCH(qint64, swept);
        QFETCH(QString, text);
        Json a = test::dealsAnswer({}, 12);
        a["candidatesSwept"] = swept;
        a["totalCraftDatasetSize"] = 1000;
        DealsObject d;
        if (narrowed) d.query.maxPrice = 500;
        auto p = shown(a, d);
        QVERIFY(p);
        auto* empty = qobject_cast<ClampedText*>(child(p.get(), QStringLiteral("inline-empty")));
        QVERIFY(empty);
        QCOMPARE(empty->text(), text);
        // The button to clear the filters appears only when there is a filter to clear.
        QCOMPARE(child(p.get(), QStringLiteral("deals-clear")) != nullptr, narrowed);
    }

    void failedFirstLoad() {
        // The first request fails and the second succeeds, so the tap on the retry button has an
        // answer waiting.
        _f.server().answerSequence("GET", test::kDealsPath,
                                   {Reply::json(Json{{"message", "down"}}, 503), Reply::json(test::dealsAnswer({test::dealJson("A", 1)}))});
        auto p = std::make_unique<DealsPanel>(DealsObject{});
        p->resize(420, 800);
        QSignalSpy ended(&p->state(), &DealsObjectState::loadEnded);
        p->show();
        QVERIFY(p->findChild<QWidget*>(QStringLiteral("deals-loading")));  // drawn at once on show
        QVERIFY(ended.wait(10000));
        p->renderNow();
        QWidget* error = child(p.get(), QStringLiteral("deals-error"));
        QVERIFY(error);
        const QStringList texts = test::shownTexts(error);
        QVERIFY2(texts.join(QLatin1Char('|')).contains(dpU8("Сделки не загрузились")), qPrintable(texts.join(QLatin1Char('|'))));
        // Takes the first button inside the error part, so the retry has to stay first if another
        // is ever added there.
        auto* retry = error->findChild<QAbstractButton*>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(p->state().rows.has_value());
        p->renderNow();
        QCOMPARE(drawnRows(p.get()), 1);
    }

    void pumpChip_data() {
        QTest::addColumn<bool>("pumpShown");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("chip");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("forecast shows it") << true << false << true;
        QTest::newRow("already chosen") << false << true << true;
    }
    void pumpChip() {
        QFETCH(bool, pumpShown);
        QFETCH(bool, chosen);
        QFETCH(bool, chip);
        if (pumpShown) {
            _f.server().answerJson("GET", QStringLiteral("/items/forecast-score"), Json{{"byKind", Json{{"pumpShown", true}}}});
        }
        DealsObject d;
        if (chosen) d.kinds = QStringList{QStringLiteral("pump")};
        auto p = shown(test::dealsAnswer({}), d);
        QVERIFY(p);
        // Waits for the forecast in all three rows. In the first one the chip must be absent
        // because the forecast does not show it, and not because the forecast has not arrived.
        QTRY_VERIFY(p->state().forecast.has_value());
        p->renderNow();
        QCOMPARE(child(p.get(), QStringLiteral("deals-kind-pump")) != nullptr, chip);
        // The chip for swaps does not depend on the forecast, so the row of kinds must be there in
        // each case.
        QVERIFY(child(p.get(), QStringLiteral("deals-kind-swap")));
    }

    void kindChipsAndFilters() {
        auto p = shown(test::dealsAnswer({}));
        QVERIFY(p);
        auto* sweep = qobject_cast<ObjectChip*>(child(p.get(), QStringLiteral("deals-kind-sweep")));
        QVERIFY(sweep && sweep->selected());
        QVERIFY(!dpFnIds(p->functions()).contains(QStringLiteral("clear")));
        QVERIFY(!qobject_cast<ObjectChip*>(child(p.get(), QStringLiteral("deals-filters")))->selected());
        // Other kinds do not narrow.
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] { QTest::mouseClick(sweep, Qt::LeftButton); }));
        p->renderNow();
        // Looked up again, as the chips may have been redrawn after the load and the earlier
        // pointer may be stale.
        QVERIFY(!qobject_cast<ObjectChip*>(child(p.get(), QStringLiteral("deals-kind-sweep")))->selected());
        QVERIFY(!p->state().narrowed());
        // A filter marks the chip and brings the menu entry, together.
        QVERIFY(test::DealsFixture::nextLoad(p->state(), [&] {
            QTest::mouseClick(child(p.get(), QStringLiteral("deals-watched")), Qt::LeftButton);
        }));
        p->renderNow();
        QVERIFY(p->state().onlyWatched);
        QVERIFY(qobject_cast<ObjectChip*>(child(p.get(), QStringLiteral("deals-filters")))->selected());
        QVERIFY(dpFnIds(p->functions()).contains(QStringLiteral("clear")));
        // The filter goes to the server as part of the request and is not just applied to the rows
        // held.
        QCOMPARE(_f.listAsks().back().queryValue("onlyWatched"), QString("1"));
    }

    void chipLabels() {
        // The labels need the state alone, so there is no panel and no load here.
        DealsObjectState s(DealsObject{});
        QCOMPARE(dealsOrderLabel(s), dpU8("Лучшее"));
        s.sorts = {QStringLiteral("percent"), QStringLiteral("weekly")};
        QCOMPARE(dealsOrderLabel(s), dpU8("По проценту + В неделю"));
        // Both orders above are still set, and the request's own order takes the label over from
        // them.
        s.askOrder = QStringLiteral("popular");
        QCOMPARE(dealsOrderLabel(s), dpU8("Ходовые"));
        QCOMPARE(dealsVenueLabel(s), dpU8("Все площадки"));
        s.venues = {QStringLiteral("waxpeer"), QStringLiteral("lis-skins")};
        QCOMPARE(dealsVenueLabel(s), dpU8("Waxpeer, Lis-skins"));
        QCOMPARE(dealsPriceLabel(s), dpU8("Цена"));
        s.maxPrice = 1e300;  // beyond 64 bits of kopecks
        // A bound too large to be counted gives a dash after "до", where a cast to 64 bits would
        // have no defined result.
        QCOMPARE(dealsPriceLabel(s), dpU8("до —"));
        s.maxPrice = 5000;
        // Start and end are checked separately, which leaves the blank between the thousands open.
        QVERIFY(dealsPriceLabel(s).startsWith(dpU8("до 5")));
        QVERIFY(dealsPriceLabel(s).endsWith(dpU8("₽")));
    }

    void menuByPlaceAndRight() {
        auto p = shown(test::dealsAnswer({}));
        QVERIFY(p);
        QCOMPARE(dpFnIds(p->functions()), (QStringList{"filters", "venues", "refresh", "window"}));
        AuthState a = StateScope::current().get<AuthController>().state();
        // The signed-in user comes from the fixture. Only the right is changed, and the menu must
        // show it on the next call without a reload.
        a.user->isOperator = true;
        StateScope::current().get<AuthController>().setState(a);
        QCOMPARE(dpFnIds(p->functions()), (QStringList{"filters", "venues", "refresh", "shadow", "window"}));
        // Under a host that can ask, the two asks come in; without its ask they stay out.
        InlineServices with;
        QStringList asked;
        with.ask = HostCall<const QString&>::of([&asked](const QString& t) { asked << t; });
        InlineHost host(with);
        p->setParent(&host);
        // Same panel and same rights as above; the two new entries come from the parent alone, so
        // the menu is worked out from the panel's place on each call.
        QCOMPARE(dpFnIds(p->functions()), (QStringList{"filters", "venues", "refresh", "steam", "plan", "shadow", "window"}));
        for (const ObjectFn& f : p->functions())
            if (f.id == QLatin1String("plan")) f.action();
        QCOMPARE(asked, QStringList{dpU8("что купить на 10000")});
        // A host by itself is not enough: with no ask in its services, the entries that need it
        // must go again.
        InlineHost without(InlineServices{});
        p->setParent(&without);
        QVERIFY(!dpFnIds(p->functions()).contains(QStringLiteral("steam")));
        // Both hosts are destroyed before p, and a QWidget deletes its children. The panel has to
        // leave its parent first, or the host and the unique_ptr would each delete it.
        p->setParent(nullptr);
    }

    void departedLines() {
        Json a = test::dealsAnswer({});
        a["departed"] = Json::array({Json{{"marketHashName", "Gone A"}, {"text", "цена выросла"}, {"pressedAt", "2026-12-19T10:00:00Z"},
                                          {"costMinorThen", 1000'00}, {"percentThen", 12.4}},
                                     Json{{"marketHashName", "Gone B"}, {"text", "продано"}, {"pressedAt", "2026-12-19T10:00:00Z"},
                                          {"url", "https://lis-skins.com/x"}},
                                     Json{{"marketHashName", "Gone C"}, {"text", "продано"}, {"pressedAt", "2026-12-19T10:00:00Z"},
                                          {"url", "https://waxpeer.com/x"}, {"venue", "waxpeer"}}});
        auto p = shown(a);
        QVERIFY(p);
        QWidget* first = child(p.get(), QStringLiteral("deals-departed-Gone A"));
        QVERIFY(first);
        auto* text = first->findChild<QLabel*>(QStringLiteral("deals-departed-text"));
        QVERIFY(text->text().contains(dpU8("ушла из списка (вы открывали её, было ")));
        QVERIFY(text->text().endsWith(dpU8("): цена выросла.")));
        // No url came for this one, so its line has the words but no button.
        QVERIFY(!first->findChild<VenueButton*>());
        auto* second = child(p.get(), QStringLiteral("deals-departed-Gone B"))->findChild<VenueButton*>();
        QVERIFY(second);
        // With a url but no venue the button gets the general words; the venue is not worked out
        // from the url. The third line names its venue and gets a label of its own.
        QCOMPARE(second->inputs().venueLabel, dpU8("Открыть"));
        QCOMPARE(second->inputs().tip, dpU8("Открыть площадку"));
        auto* third = child(p.get(), QStringLiteral("deals-departed-Gone C"))->findChild<VenueButton*>();
        QVERIFY(third && third->inputs().venueLabel != dpU8("Открыть"));
    }

    void kindNotes() {
        Json a = test::dealsAnswer({});
        a["swapTakes"] = Json::array();
        // Seven names, two more than the note lists: it ends with S4.
        for (int i = 0; i < 7; ++i) a["swapTakes"].push_back(Json{{"marketHashName", "S" + std::to_string(i)}});
        // Only the first inventory is marked as nearly full. The second has neither the mark nor a
        // cap, and the expected note is about "main" alone.
        a["inventoryRoom"] = Json::array({Json{{"label", "main"}, {"count", 950}, {"cap", 1000}, {"nearlyFull", true}},
                                         Json{{"label", "spare"}, {"count", 10}}});
        DealsObject d;
        d.kinds = QStringList{QStringLiteral("swap")};
        auto p = shown(a, d);
        QVERIFY(p);
        QStringList notes = test::shownTexts(p.get());
        QVERIFY(notes.contains(dpU8("Обмен через Tradeit: что брать за отдаваемый скин — S0, S1, S2, S3, S4.")));
        QVERIFY(notes.contains(dpU8("Инвентарь почти полон: main — 950 из 1000")));
        // The flip note shows with or without an answer.
        DealsObject flip;
        flip.kinds = QStringList{QStringLiteral("flip")};
        // The connection ends without an answer, so the note has to come from the chosen kind and
        // not from loaded data.
        _f.server().answer("GET", test::kDealsPath, Reply::hangUp());
        DealsPanel q(flip);
        q.resize(420, 800);
        q.show();
        // Drawn without waiting for the load to end, unlike in shown: the note must be there from
        // the first draw.
        q.renderNow();
        QVERIFY(test::shownTexts(&q).join(QLatin1Char('\n')).contains(dpU8("«Выкуп на маркете»: самые дешёвые лоты")));
    }
};

QUANDREL_TEST(TstDealsPanel);

#include "tst_deals_panel.moc"
