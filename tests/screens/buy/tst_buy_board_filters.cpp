/*
 * Checks the buy board's filter controls against a real BuyBoardState fed by a fake server. Most
 * cases set the server's answer, build the controls in one arrangement, start the state, wait for
 * its result and then read chips, fields and labels by object name. Control runs both ways: clicks
 * and typing must reach the state's fields, and changes made on the state must show in the
 * widgets. Answers have to be in place before start() or reload(), since those calls fetch them.
 * The last two cases need no state and test a chip's size and painting alone.
 */
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "fake_server.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_state.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyFiltersTest {

// Gives null when the controls hold no such chip. sheetFocus() relies on that to tell which
// sections exist; the other callers use the result at once and so need the chip to be there.
BuyChip* filtersChip(QWidget* host, const QString& name) { return host->findChild<BuyChip*>(name); }

// The cap is fixed at 1000 and the free room follows from the count: 950 leaves 50. The nearly
// full mark is the caller's choice and isn't worked out from the count, whereas full is set from
// 1000 on.
Json filtersRoom(const char* label, int count, bool nearlyFull) {
    return {{"accountId", std::string("acc-") + label}, {"label", label}, {"count", count}, {"free", 1000 - count},
            {"cap", 1000}, {"nearlyFull", nearlyFull}, {"full", count >= 1000}, {"source", "steam"}};
}

// An answer with no recommendations, so that the rooms are the one thing in it that varies between
// cases.
Json filtersAnswerWithRooms(Json rooms) {
    return {{"recommendations", Json::array()}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0},
            {"inventoryRoom", std::move(rooms)}};
}

// The texts a line shows and its badges' tips ("400 из 1000 предметов — …" per account).
QStringList filtersTexts(QWidget* w) {
    QStringList out;
    // Hidden labels are collected too, because findChildren() doesn't look at visibility.
    for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    // Labels are skipped here as their text is already in the list. A tip is cut before "
    // предметов", so "400 из 1000 предметов — …" becomes "400 из 1000" and can be compared without
    // the rest of the sentence.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(c) && !c->toolTip().isEmpty()) out << c->toolTip().section(QStringLiteral(" предметов"), 0, 0);
    return out;
}

}  // namespace buyFiltersTest

using namespace buyFiltersTest;

// Every test gets its own state, made in init() and dropped in cleanup(). The controls are locals
// of a test, or children of a local host, so they are gone before the state they were built on.
class TstBuyBoardFilters final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<BuyBoardState> _state;

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    // Leaves the state built but not started: a test can still replace an answer or look at the
    // controls before any result, and calls start() itself when it needs one.
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        // The intervals are set by a static call, before the state is made. They would outlive the
        // test, so cleanup() takes them back with nullopt.
        BuyBoardState::setIntervalsForTests(BuyBoardState::Intervals{60'000, 20, 20});
        // The 3 hidden here is the count chipsFollowTheState() expects in the spiked chip's label.
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", Json::array()}, {"hiddenSpiked", 3}, {"candidatesSwept", 0},
                             {"totalCraftDatasetSize", 0},
                             {"venueGrandTotal", {{"venue", "all"}, {"skins", 1}, {"copies", 1}, {"outlayMinor", 1}, {"profitMinor", 120000}, {"depthRead", 0}}}});
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
        _state = std::make_unique<BuyBoardState>(_f->context(), [] { return true; });
    }
    void cleanup() {
        // The state was made from the fixture's context, so it goes before the scope is closed.
        _state.reset();
        BuyBoardState::setIntervalsForTests(std::nullopt);
        closeServerScope();
    }

    // The chips follow the state and change it: a sort tap, the heading for several sorts, the
    // spiked toggle's hidden count, the pump chip only once the forecast offers it.
    void chipsFollowTheState() {
        BuyBoardControls column(*_state, BuyBoardControls::Arrangement::column);
        _state->start();
        // The answer arrives through the event loop; until then there is no hidden count to show
        // in the label.
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyChip* spiked = filtersChip(&column, "arbitrage-spiked");
        QCOMPARE(spiked->text(), QString("Скрыть убыточные при откате цены · скрыто 3"));
        // The filter is on by default, so this click turns it off. The label drops its count, and
        // the departure from the default is what counts as one active filter.
        QTest::mouseClick(spiked, Qt::LeftButton);
        QVERIFY(!_state->fields().excludeSpiked);
        QCOMPARE(spiked->text(), QString("Скрыть убыточные при откате цены"));
        QCOMPARE(_state->fields().activeFilters(), 1);
        // Two sort taps leave the second chip chosen and take the choice from the default "best".
        // The kind chip isn't chosen either.
        QTest::mouseClick(filtersChip(&column, "arbitrage-sort-percent"), Qt::LeftButton);
        QTest::mouseClick(filtersChip(&column, "arbitrage-sort-weekly"), Qt::LeftButton);
        QVERIFY(filtersChip(&column, "arbitrage-sort-weekly")->chosen());
        QVERIFY(!filtersChip(&column, "arbitrage-sort-best")->chosen());
        QVERIFY(!filtersChip(&column, "arbitrage-kind-arbitrage")->chosen());
        // The column is never shown, so isVisible() would be false for every chip. isHidden()
        // tells whether this chip itself was hidden.
        QVERIFY(filtersChip(&column, "arbitrage-kind-pump")->isHidden());
        // The forecast is put straight into the fields, without the server. The chip is checked on
        // the next statement, so it has to follow within the change() call.
        _state->change([](BuyBoardFields& f) {
            ForecastScore score;
            score.pumpShown = true;
            f.forecast = score;
        });
        QVERIFY(!filtersChip(&column, "arbitrage-kind-pump")->isHidden());
    }

    // The forecast's line is green from 85 % of the forecast realised, yellow below, and keeps
    // its tone through a switch of look.
    void scoreLineTakesItsTone_data() {
        QTest::addColumn<int>("realised");
        QTest::addColumn<QRgb>("tone");
        QTest::newRow("90 %") << 90 << buyBoardStyle::kGreen;
        QTest::newRow("50 %") << 50 << buyBoardStyle::kYellow;
    }
    void scoreLineTakesItsTone() {
        QFETCH(int, realised);
        QFETCH(QRgb, tone);
        QWidget host;
        // The look is applied to the host before the controls are made as its child, so they are
        // coloured from it from the start.
        AppTheme::dark().applyTo(&host);
        auto* column = new BuyBoardControls(*_state, BuyBoardControls::Arrangement::column, nullptr, &host);
        _state->change([realised](BuyBoardFields& f) {
            ForecastScore score;
            score.scored = 5;
            // With a forecast of 100 the realised sum equals the percentage: 90 of 100 reads
            // "вышло 90%".
            score.forecastNetMinor = 100;
            score.realisedNetMinor = realised;
            f.forecast = score;
        });
        QLabel* line = nullptr;
        // The line is found by its percentage text. If none matches, the failure message prints
        // the texts that were there.
        for (QLabel* l : column->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("вышло %1%").arg(realised))) line = l;
        QVERIFY2(line, qPrintable(filtersTexts(column).join(u'|')));
        // Reads the palette anew on each call, so the same label can be asked before and after the
        // switch. The expected colour is the tone as the look in force shows it, not the raw
        // constant.
        const auto ink = [line] { return line->palette().color(QPalette::WindowText).rgba(); };
        QCOMPARE(ink(), AppTheme::dark().shown(tone).rgba());
        AppTheme::light().applyTo(&host);
        // Polled, because the new colour may arrive on a later pass of the event loop.
        QTRY_COMPARE(ink(), AppTheme::light().shown(tone).rgba());
        AppTheme::dark().applyTo(&host);
    }

    // A number typed filters at once; a preset writes the fields; the search box sends after its pause.
    void fieldsWriteAndFollow() {
        BuyBoardControls row(*_state, BuyBoardControls::Arrangement::column);
        auto* price = row.findChild<QLineEdit*>("arbitrage-min-price");
        // The comma is taken as the decimal sign, giving 1.5 in the state. The field must keep
        // "1,5" as typed: writing the parsed number back would disturb the user's typing.
        QTest::keyClicks(price, "1,5");
        QCOMPARE(_state->fields().minPrice, std::optional<double>(1.5));
        QCOMPARE(price->text(), QString("1,5"));
        _state->clearFilters();
        QCOMPARE(price->text(), QString());
        // Unlike the price, the search text is waited for, since it reaches the state only after
        // the box's pause.
        QTest::keyClicks(row.searchBox(), "ak");
        QTRY_COMPARE(_state->fields().search, QString("ak"));
    }

    // The venue pill lists chosen venues in its own order, whatever the order of choosing; with
    // none, all venues with the answer's total profit.
    void venuePill() {
        BuyBoardControls folded(*_state, BuyBoardControls::Arrangement::folded);
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyChip* pill = filtersChip(&folded, "arbitrage-venue");
        QVERIFY(pill->text().startsWith(QStringLiteral("Все площадки")));
        // Chosen as avan, waxpeer, lis-skins, yet listed as Waxpeer, Lis-skins, Avan.
        _state->setVenues({"avan", "waxpeer", "lis-skins"});
        QCOMPARE(pill->text(), QString("Waxpeer, Lis-skins, Avan"));
        QCOMPARE(filtersChip(&folded, "arbitrage-order")->text(), QString("Лучшее"));
        // The first tap replaces the default "Лучшее"; the second adds to it, and the pill joins
        // both names with a plus in the order they were tapped.
        _state->tapSort("percent", true);
        _state->tapSort("fastest", true);
        QCOMPARE(filtersChip(&folded, "arbitrage-order")->text(), QString("процент прибыли + быстрее продаётся"));
    }

    // The sheet opened on the order shows only the sorts and kinds under «Порядок»; on the venues
    // only the venue cards; with no focus everything, with the list's freshness and the matched
    // count.
    void sheetFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("sorts");
        QTest::addColumn<bool>("venues");
        QTest::addColumn<bool>("rest");
        QTest::newRow("none") << QString() << true << true << true;
        QTest::newRow("order") << "order" << true << false << false;
        QTest::newRow("venue") << "venue" << false << true << false;
    }
    void sheetFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, sorts);
        QFETCH(bool, venues);
        QFETCH(bool, rest);
        // Here the answer comes before the controls are built, so the sheet has to fill itself
        // from the fields it finds and can't wait for a change to arrive.
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyBoardControls sheet(*_state, BuyBoardControls::Arrangement::sheet, nullptr, nullptr, focus);
        // Sections outside the focus must be absent, not merely hidden: the checks compare
        // pointers with null.
        QCOMPARE(filtersChip(&sheet, "arbitrage-sort-percent") != nullptr, sorts);
        QCOMPARE(filtersChip(&sheet, "arbitrage-kind-sweep") != nullptr, sorts);
        QCOMPARE(sheet.findChild<QWidget*>("arbitrage-venue-cards") != nullptr, venues);
        QCOMPARE(filtersChip(&sheet, "arbitrage-spiked") != nullptr, rest);
        QCOMPARE(sheet.findChild<QLineEdit*>("arbitrage-min-price") != nullptr, rest);
        QCOMPARE(sheet.findChild<QWidget*>("arbitrage-clear") != nullptr, rest);
        QVERIFY(!sheet.searchBox());
        // The sheet names this section «Порядок», and the other heading, «Сначала показывать»,
        // must not appear beside it.
        if (sorts) {
            QStringList texts;
            for (QLabel* l : sheet.findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains(QStringLiteral("Порядок")));
            QVERIFY(!texts.contains(QStringLiteral("Сначала показывать")));
        }
        auto* facts = sheet.findChild<QLabel*>("arbitrage-sheet-facts");
        QCOMPARE(facts != nullptr, rest);
        if (facts) QVERIFY(facts->text().startsWith(QStringLiteral("Цены обновлены: маркет ")));
    }

    // The folded header's pills stand in one line that any pointer drags sideways; a drag
    // presses no pill, a tap still does.
    void pillStripDrags() {
        BuyBoardControls folded(*_state, BuyBoardControls::Arrangement::folded);
        // At 320 wide the pills don't fit in one line. The widget has to be shown and laid out
        // before the scroll bar gets a range, hence the waits below.
        folded.resize(320, 200);
        folded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&folded));
        auto* strip = folded.findChild<QScrollArea*>("arbitrage-pill-strip");
        QVERIFY(strip);
        QScrollBar* bar = strip->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QSignalSpy asked(&folded, &BuyBoardControls::sheetAsked);
        BuyChip* order = filtersChip(&folded, "arbitrage-order");
        const QPoint at = order->rect().center();
        QTest::mousePress(order, Qt::LeftButton, {}, at);
        // Built by hand so that the left button is reported as held: a move has no button of its
        // own, and the pressed ones are given separately. The strip's travel is 60 px to the left.
        QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(60, 0)), order->mapToGlobal(QPointF(at - QPoint(60, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(order, &move);
        QTest::mouseRelease(order, Qt::LeftButton, {}, at - QPoint(60, 0));
        // The strip scrolls by the drag's length but stops at its end: with a maximum of 40 the
        // value would be 40. The release must not count as a tap.
        QCOMPARE(bar->value(), std::min(60, bar->maximum()));
        QCOMPARE(asked.count(), 0);
        // Scrolls back to the start before the tap. The signal carries "order", the same word
        // sheetFocus() passes as the sheet's focus.
        bar->setValue(0);
        QTest::mouseClick(order, Qt::LeftButton, {}, at);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.front().front().toString(), QStringLiteral("order"));
    }

    // The inventories' room line: in the filter row right under the venue cards, in the column
    // after the clearing and before the forecast line, in the sheet with the list's facts; the
    // folded header shows it only while some inventory is nearly full. Nothing shows before an
    // answer, nor for an answer without rooms.
    void roomLine_data() {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<bool>("nearlyFull");
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<bool>("shown");
        // The arrangements travel through the table as int and are cast back in roomLine().
        const int row = int(BuyBoardControls::Arrangement::row);
        const int folded = int(BuyBoardControls::Arrangement::folded);
        const int column = int(BuyBoardControls::Arrangement::column);
        const int sheet = int(BuyBoardControls::Arrangement::sheet);
        QTest::newRow("row") << row << false << true << true;
        QTest::newRow("row, no rooms") << row << false << false << false;
        QTest::newRow("folded, room enough") << folded << false << true << false;
        QTest::newRow("folded, nearly full") << folded << true << true << true;
        QTest::newRow("column") << column << false << true << true;
        QTest::newRow("sheet") << sheet << false << true << true;
    }
    void roomLine() {
        QFETCH(int, arrangement);
        QFETCH(bool, nearlyFull);
        QFETCH(bool, rooms);
        QFETCH(bool, shown);
        // The second account is never nearly full, so in the folded header one nearly full
        // inventory has to be enough to show both.
        const Json list = rooms ? Json::array({filtersRoom("Основной", nearlyFull ? 950 : 400, nearlyFull),
                                               filtersRoom("Запасной", 120, false)})
                                : Json::array();
        _server->answerJson("GET", "/items/buy-recommendations", filtersAnswerWithRooms(list));
        BuyBoardControls controls(*_state, BuyBoardControls::Arrangement(arrangement));
        // The holder exists from construction, hidden and without a line; the line inside it is
        // looked up separately once the answer is in.
        auto* room = controls.findChild<QWidget*>("arbitrage-room");
        QVERIFY(room);
        QVERIFY(room->isHidden());
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        QCOMPARE(!room->isHidden(), shown);
        QCOMPARE(room->findChild<QWidget*>("arbitrage-room-line") != nullptr, shown);
        if (shown) {
            const QStringList texts = filtersTexts(room);
            QVERIFY2(texts.contains(QStringLiteral("%1 из 1000").arg(nearlyFull ? 950 : 400)), qPrintable(texts.join(" | ")));
            QVERIFY(texts.contains(QStringLiteral("120 из 1000")));
        }
        // The position is read from the layout's index, so the order is checked without showing
        // the window: cards at index 2 would put the room at 3.
        auto* box = static_cast<QBoxLayout*>(controls.layout());
        if (arrangement == int(BuyBoardControls::Arrangement::row))
            QCOMPARE(box->indexOf(room), box->indexOf(controls.findChild<QWidget*>("arbitrage-venue-cards")) + 1);
        if (arrangement == int(BuyBoardControls::Arrangement::column))
            QCOMPARE(box->indexOf(room), box->indexOf(controls.findChild<QWidget*>("arbitrage-clear")) + 1);
    }

    // A reload keeps the line while the rooms stay the same and shows the new figures once they
    // change; in the folded header it goes when no inventory is nearly full any more.
    void roomLineFollowsReloads_data() {
        QTest::addColumn<int>("arrangement");
        QTest::newRow("row") << int(BuyBoardControls::Arrangement::row);
        QTest::newRow("folded") << int(BuyBoardControls::Arrangement::folded);
    }
    void roomLineFollowsReloads() {
        QFETCH(int, arrangement);
        const bool folded = arrangement == int(BuyBoardControls::Arrangement::folded);
        // Starts nearly full so that the folded header shows the line as well.
        _server->answerJson("GET", "/items/buy-recommendations",
                            filtersAnswerWithRooms(Json::array({filtersRoom("Основной", 950, true)})));
        BuyBoardControls controls(*_state, BuyBoardControls::Arrangement(arrangement));
        auto* room = controls.findChild<QWidget*>("arbitrage-room");
        _state->start();
        QTRY_VERIFY(room->findChild<QWidget*>("arbitrage-room-line"));
        // A QPointer turns null when its widget is deleted, which tells a kept line from one built
        // again.
        QPointer<QWidget> first = room->findChild<QWidget*>("arbitrage-room-line");
        // Waits for a different result object rather than different contents, so it also works
        // when the server repeats the same answer.
        const auto reloadAndWait = [&] {
            const auto before = _state->fields().result;
            _state->reload();
            QTRY_VERIFY(_state->fields().result != before);
        };
        // Same rooms, so the very same widget must still be there.
        reloadAndWait();
        QCOMPARE(room->findChild<QWidget*>("arbitrage-room-line"), first.data());
        _server->answerJson("GET", "/items/buy-recommendations",
                            filtersAnswerWithRooms(Json::array({filtersRoom("Основной", 990, true)})));
        reloadAndWait();
        // Polled, because the old line may be deleted only once the event loop runs.
        QTRY_VERIFY(!first);
        QVERIFY(filtersTexts(room).contains(QStringLiteral("990 из 1000")));
        _server->answerJson("GET", "/items/buy-recommendations",
                            filtersAnswerWithRooms(Json::array({filtersRoom("Основной", 500, false)})));
        reloadAndWait();
        // At 500 no inventory is nearly full: the folded header hides its holder, while the row
        // stays and shows the new count.
        QCOMPARE(room->isHidden(), folded);
        if (!folded) QTRY_VERIFY(filtersTexts(room).contains(QStringLiteral("500 из 1000")));
    }

    // A chip measures itself again when its label or its chosen weight changes.
    void chipSizeFollowsItsLabel() {
        BuyChip chip(0xFF2EE6F0, "star", "Все площадки");
        const int narrow = chip.sizeHint().width();
        // Asked twice with nothing changed, the width must stay the same.
        QCOMPARE(chip.sizeHint().width(), narrow);
        chip.setLabel("Все площадки · +22 028 ₽");
        QVERIFY(chip.sizeHint().width() > narrow);
        const int plain = chip.sizeHint().width();
        chip.setChosen(true);
        // The chosen weight may come out no wider in some fonts, so equal is accepted.
        QVERIFY(chip.sizeHint().width() >= plain);
        chip.setLabel("Все");
        // The chip is still chosen here, and yet the short label must bring it below its first
        // width.
        QVERIFY(chip.sizeHint().width() < narrow);
    }

    // A chip paints its kept picture anew after a change of label, choice, width or look: as a
    // chip made with the change paints it.
    void chipPaintsItsNewLabel_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("label") << 0;
        QTest::newRow("chosen") << 1;
        QTest::newRow("narrower, cut") << 2;
        QTest::newRow("the other look") << 3;
    }
    void chipPaintsItsNewLabel() {
        QFETCH(int, change);
        // Draws the chip at a given width on a black ground. The fill matters: a new QImage holds
        // uninitialised pixels, which would make two equal pictures differ.
        const auto shot = [](BuyChip& chip, int width) {
            chip.resize(width, chip.sizeHint().height());
            QImage image(chip.size(), QImage::Format_ARGB32);
            image.fill(Qt::black);
            chip.render(&image);
            return image;
        };
        BuyChip chip(0xFF2EE6F0, "star", "Скрыть убыточные при отмене");
        const int width = chip.sizeHint().width();
        // This first painting gives the chip a picture to keep; the test is whether it lets go of
        // it. The fresh chip isn't painted until the change is made.
        const QImage before = shot(chip, width);
        BuyChip fresh(0xFF2EE6F0, "star", "Скрыть убыточные при отмене");
        int now = width;
        if (change == 0) {
            chip.setLabel("Скрыть убыточные · скрыто 3");
            fresh.setLabel(chip.text());
        } else if (change == 1) {
            chip.setChosen(true);
            fresh.setChosen(true);
        } else if (change == 2) {
            // Nothing is set on the chip itself; both are painted at half the width, where the
            // label no longer fits.
            now = width / 2;
        }
        const bool dark = AppTheme::current().isDark;
        if (change == 3) AppTheme::setCurrent(dark ? AppTheme::light() : AppTheme::dark());
        const QImage after = shot(chip, now);
        const QImage made = shot(fresh, now);
        // The look is shared by the whole process, so it is put back before the comparisons: a
        // failing one returns at once and would leave the other look to later tests.
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        QVERIFY(after != before);
        QCOMPARE(after, made);
    }
};

QUANDREL_TEST(TstBuyBoardFilters);
#include "tst_buy_board_filters.moc"
