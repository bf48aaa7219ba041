// The deals filters sheet: the draft's chip rules and how it is handed back, the number fields,
// the venue cards and the forecast note.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "deal_pieces_fixture.h"
#include "objects/deals/deal_controls.h"
#include "objects/deals/deals_filters.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_places.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

// For the Russian texts, which are compared as characters and must be read as UTF-8.
QString dfU8(const char* text) { return QString::fromUtf8(text); }

// Works on a copy of the draft, so the taps leave the caller's draft alone. The taps run in the
// order given, which matters: whether a tap adds, removes or does nothing depends on what is
// chosen by then.
QStringList dfTaps(DealsDraft draft, const QStringList& taps, bool kinds) {
    for (const QString& t : taps) kinds ? draft.tapKind(t) : draft.tapSort(t);
    return kinds ? draft.kinds : draft.sorts;
}

}  // namespace

// Tests set the fixture's state first, take the draft from it with DealsDraft::of, and then build
// the body over the draft. The order counts, because the draft holds values of its own: what is
// written to the state later does not reach it, and what is typed into the draft stays out of the
// state until apply.
class TstDealsFilters final : public QObject {
    Q_OBJECT
    test::DealPieces _f;

    // The draft is passed by reference because the fields and chips write into it and the tests
    // read it back. venuesOnly leaves out the number fields and keeps the venue cards.
    QWidget* body(DealsDraft& draft, bool venuesOnly = false) {
        QWidget* b = dealsFiltersBody(*_f.state, draft, venuesOnly);
        // The page owns the body from here on, so tests do not delete it. setParent hides a
        // widget, which is why show comes after it.
        b->setParent(_f.page);
        b->show();
        test::settleViews();
        return b;
    }
    // Looks the card up on each call. Tests ask again after a tap instead of keeping the pointer,
    // as the cards may have been made anew.
    static QWidget* card(QWidget* b, const char* venue) {
        return test::shownChild<QWidget>(b, QStringLiteral("deals-venue-card-") + QLatin1String(venue));
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void sortTaps_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("sorts");
        QTest::newRow("percent leaves best") << QStringList{"percent"} << QStringList{"percent"};
        QTest::newRow("combined") << QStringList{"percent", "per_copy"} << QStringList{"percent", "per_copy"};
        // A second tap would normally take the order out, but it is the last one chosen, and the
        // list may not become empty.
        QTest::newRow("the last stays") << QStringList{"percent", "percent"} << QStringList{"percent"};
        QTest::newRow("one taken out") << QStringList{"percent", "per_copy", "per_copy"} << QStringList{"percent"};
        // "best" does not combine: it replaces whatever was chosen, just as tapping another order
        // removes it.
        QTest::newRow("best alone") << QStringList{"percent", "weekly", "best"} << QStringList{"best"};
    }
    void sortTaps() {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, sorts);
        QCOMPARE(dfTaps(DealsDraft::of(*_f.state), taps, false), sorts);
    }

    void kindTaps() {
        DealsDraft draft = DealsDraft::of(*_f.state);
        draft.kinds = {QStringLiteral("arbitrage")};
        // The same rule as for the orders: the last kind cannot be tapped away.
        draft.tapKind(QStringLiteral("arbitrage"));
        QCOMPARE(draft.kinds, QStringList{"arbitrage"});
        draft.tapSort(QStringLiteral("percent"));
        // A tap that changes the kinds also puts the order back to "best", so the "percent" chosen
        // one line above is lost.
        draft.tapKind(QStringLiteral("cycle"));
        QCOMPARE(draft.sorts, QStringList{"best"});
        QCOMPARE(draft.kinds, (QStringList{"arbitrage", "cycle"}));
        draft.tapKind(QStringLiteral("arbitrage"));
        QCOMPARE(draft.kinds, QStringList{"cycle"});
    }

    void apply() {
        // An order that came with the request takes precedence over the chosen ones in the order's
        // label, so apply has to clear it; otherwise it would hide the draft's order.
        _f.state->askOrder = QStringLiteral("cheap");
        _f.state->kinds = {QStringLiteral("swap")};
        DealsDraft draft;
        // The two empty lists are handled differently: no orders turns into "best", while no kinds
        // leaves the state's own "swap" as it was.
        draft.sorts.clear();
        draft.kinds.clear();
        draft.venues = {QStringLiteral("waxpeer")};
        draft.maxPrice = 1500.5;
        draft.excludeSpiked = false;
        draft.onlyWatched = true;
        draft.apply(*_f.state);
        QCOMPARE(_f.state->sorts, QStringList{"best"});
        QVERIFY(!_f.state->askOrder);
        QCOMPARE(_f.state->kinds, QStringList{"swap"});
        QCOMPARE(_f.state->venues, QStringList{"waxpeer"});
        QCOMPARE(_f.state->maxPrice, std::optional<double>(1500.5));
        QVERIFY(!_f.state->excludeSpiked);
        QVERIFY(_f.state->onlyWatched);
    }

    void numbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read");  // NaN: no bound
        QTest::newRow("blank and comma") << dfU8("1 500,5") << 1500.5;
        QTest::newRow("no-break blank") << dfU8("1\u00a0500") << 1500.0;
        QTest::newRow("letters") << "abc" << qQNaN();
        QTest::newRow("empty") << "" << qQNaN();
        // Qt's number parsing accepts "inf" and "nan" as doubles, so being parsed is not enough: a
        // bound must be finite too.
        QTest::newRow("inf") << "inf" << qQNaN();
        QTest::newRow("nan") << "nan" << qQNaN();
        QTest::newRow("beyond a double") << "1e400" << qQNaN();
        // Twenty nines have no exact double; the nearest one is 1e20. Large but finite input is
        // kept, not refused.
        QTest::newRow("huge as typed") << "99999999999999999999" << 1e20;
    }
    void numbers() {
        QFETCH(QString, typed);
        QFETCH(double, read);
        const auto value = dealNumberOf(typed);
        // Presence is compared first, because NaN in the column means that no value is expected;
        // the figure is read only when there is one.
        QCOMPARE(value.has_value(), !qIsNaN(read));
        if (value) QCOMPARE(*value, read);
    }

    void boundText_data() {
        QTest::addColumn<double>("bound");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1500.0 << "1500";
        QTest::newRow("decimal") << 12.5 << "12.5";
        // The shortest text that reads back as the same double, not the long expansion of 0.1. It
        // has a point, though a comma may be typed.
        QTest::newRow("short form") << 0.1 << "0.1";
    }
    void boundText() {
        QFETCH(double, bound);
        QFETCH(QString, text);
        QCOMPARE(dealsBoundText(bound), text);
        // No bound gives an empty text, so the field stays blank instead of showing a zero.
        QCOMPARE(dealsBoundText(std::nullopt), QString());
    }

    // Typing changes only the draft; "Сбросить" refills every field and chip with the reset values.
    void fieldsAndReset() {
        _f.state->minPrice = 1500;
        DealsDraft draft = DealsDraft::of(*_f.state);
        draft.sorts = {QStringLiteral("percent")};
        QWidget* b = body(draft);
        auto* from = test::shownChild<QLineEdit>(b, QStringLiteral("deals-filters-min-price"));
        QVERIFY(from);
        QCOMPARE(from->text(), QStringLiteral("1500"));
        // Selected so that the typing replaces "1500"; otherwise the keys would be added to it.
        from->selectAll();
        QTest::keyClicks(from, dfU8("2 000,5"));
        QCOMPARE(draft.minPrice, std::optional<double>(2000.5));
        QCOMPARE(_f.state->minPrice, std::optional<double>(1500));
        auto* reset = test::shownChild<ObjButton>(b, QStringLiteral("deals-filters-reset"));
        reset->click();
        // Reads the same field widget as before the click, so the reset must refill the fields in
        // place and not replace them.
        QCOMPARE(from->text(), QString());
        QCOMPARE(draft.sorts, QStringList{"best"});
        QCOMPARE(draft.kinds, (QStringList{"arbitrage", "sweep", "cycle"}));
        QVERIFY(draft.excludeSpiked);
        // The chip is looked up inside the wait, since it may be redrawn some time after the
        // click.
        QTRY_VERIFY(test::shownChild<ObjectChip>(b, QStringLiteral("deals-filters-sort-best")) &&
                    test::shownChild<ObjectChip>(b, QStringLiteral("deals-filters-sort-best"))->selected());
    }

    void noResultCards() {
        DealsDraft draft = DealsDraft::of(*_f.state);
        QWidget* b = body(draft, true);
        QVERIFY(!test::shownChild<QLineEdit>(b, QStringLiteral("deals-filters-min-price")));
        for (const char* v : {"waxpeer", "lis-skins", "aim-market", "tradeit", "avan"})
            QVERIFY2(test::showsText(card(b, v), dfU8("выгодных скинов сейчас нет")), v);
        // The whole list of texts is compared, so the card for all venues may carry its name and
        // no note.
        QCOMPARE(test::shownTexts(card(b, "all")), QStringList{dfU8("Все площадки")});
    }

    void cardsOrderedByProfit() {
        BuyRecommendationsResult result;
        // A loss sorts below a venue without a total (which counts as −1).
        result.venueTotals = {VenueTotal{QStringLiteral("tradeit"), 4, 9, 90000, 5000, 4},
                              VenueTotal{QStringLiteral("avan"), 2, 3, 30000, 12000, 1},
                              VenueTotal{QStringLiteral("lis-skins"), 5, 5, 50000, -200, 5}};
        _f.state->result = result;
        // By the profit of the totals: avan 12000, tradeit 5000, then waxpeer and aim-market
        // without totals at −1 each, then lis-skins at −200. The two that tie keep their usual
        // order.
        QCOMPARE(dealsVenueOrder(*_f.state),
                 (QStringList{"avan", "tradeit", "waxpeer", "aim-market", "lis-skins"}));
        DealsDraft draft = DealsDraft::of(*_f.state);
        QWidget* b = body(draft, true);
        QVERIFY(test::showsText(card(b, "avan"), dfU8("2 скин. · 3 шт. до +5%")));
        // Avan knows the depth of one skin out of two and says so; tradeit knows all four, and the
        // line is left out.
        QVERIFY(test::showsText(card(b, "avan"), dfU8("глубина известна у 1 из 2")));
        QVERIFY(!test::showsPart(card(b, "tradeit"), dfU8("глубина")));
        // A tap on a venue narrows to it; a tap on all venues widens again.
        QTest::mouseClick(card(b, "avan"), Qt::LeftButton);
        QCOMPARE(draft.venues, QStringList{"avan"});
        QTRY_VERIFY(card(b, "avan"));
        QTest::mouseClick(card(b, "all"), Qt::LeftButton);
        // An empty list means all venues, so widening clears it instead of listing each one.
        QVERIFY(draft.venues.isEmpty());
    }

    void scorecardLine_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("perThousand");
        QTest::addColumn<QString>("line");  // empty: none
        QTest::newRow("gain") << true << 12.5 << dfU8("копии бота: +12,5 на 1 000 · не продано 25%");
        // The minus is the typographic sign and not a hyphen, and one decimal is kept even for a
        // whole number: −3.0 reads "−3,0".
        QTest::newRow("loss") << true << -3.0 << dfU8("копии бота: −3,0 на 1 000 · не продано 25%");
        // The figures are there, but the record itself says not to show them, and that decides.
        QTest::newRow("not shown") << false << 12.5 << QString();
    }
    void scorecardLine() {
        QFETCH(bool, shown);
        QFETCH(double, perThousand);
        QFETCH(QString, line);
        VenueScorecard card;
        card.enabled = true;
        VenueRecord record;
        record.venue = QStringLiteral("waxpeer");
        record.perThousand = perThousand;
        record.unsoldAfter14Share = 0.25;
        record.shown = shown;
        card.venues << record;
        _f.state->scorecard = card;
        DealsDraft draft = DealsDraft::of(*_f.state);
        QWidget* b = body(draft, true);
        // The class name is needed because the local scorecard is called card too and hides the
        // method.
        QWidget* waxpeer = TstDealsFilters::card(b, "waxpeer");
        QCOMPARE(test::showsPart(waxpeer, dfU8("копии бота")), !line.isEmpty());
        if (!line.isEmpty()) QVERIFY2(test::showsText(waxpeer, line), qPrintable(test::shownTexts(waxpeer).join(u'|')));
    }

    void scoreNote_data() {
        QTest::addColumn<qint64>("scored");
        QTest::addColumn<qint64>("realised");
        QTest::addColumn<QRgb>("colour");  // 0: no note
        // 8400 of 10000 is 84% and still a warning; 8500 is 85% and the first to be positive. With
        // four deals scored instead of five there is no note, however good the share.
        QTest::newRow("84 yellow") << qint64(5) << qint64(8400) << objtone::warning;
        QTest::newRow("85 green") << qint64(5) << qint64(8500) << objtone::positive;
        QTest::newRow("four scored") << qint64(4) << qint64(8500) << QRgb(0);
    }
    void scoreNote() {
        QFETCH(qint64, scored);
        QFETCH(qint64, realised);
        QFETCH(QRgb, colour);
        ForecastScore score;
        score.scored = scored;
        score.forecastNetMinor = 10000;
        score.realisedNetMinor = realised;
        score.factor = 0.9;
        score.forecastDays = 6.4;
        score.realisedDays = 8.6;
        _f.state->forecast = score;
        DealsDraft draft = DealsDraft::of(*_f.state);
        QWidget* b = body(draft);
        auto* note = test::shownChild<QLabel>(b, QStringLiteral("deals-filters-score"));
        QCOMPARE(note != nullptr, colour != 0);
        if (!note) return;
        // The theme may show a tone differently, so the expected colour goes through shown as
        // well. The mask drops the alpha and compares red, green and blue alone.
        QCOMPARE(note->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF,
                 AppTheme::current().shown(colour).rgb() & 0xFFFFFF);
        QVERIFY(note->text().startsWith(dfU8("Прогноз против факта ")));
        // Days are rounded to whole ones: 6.4 becomes 6 and 8.6 becomes 9.
        QVERIFY(note->text().contains(dfU8(" Продажа: обещали за 6 дн., вышло 9 дн.")));
        QVERIFY(note->text().endsWith(dfU8(" Цифры в списке уже занижены на эту поправку.")));
    }

    // "Показать" hands the draft to the object; closing the sheet leaves the object as it was.
    void sheetApplyOrClose_data() {
        QTest::addColumn<bool>("show");
        QTest::newRow("show") << true;
        QTest::newRow("close") << false;
    }
    void sheetApplyOrClose() {
        QFETCH(bool, show);
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"recommendations", Json::array()}});
        // Both values differ from those of a reset, so it shows afterwards whether the draft was
        // handed over.
        _f.state->sorts = {QStringLiteral("percent")};
        _f.state->onlyWatched = true;
        showDealsFilters(*_f.state, _f.page, true);
        ObjButton* reset = nullptr;
        // The sheet appears some time after the call, so the search is repeated until the button
        // is found, and the pointer is kept for the steps below.
        QTRY_VERIFY((reset = test::DealPieces::anywhere<ObjButton>(QStringLiteral("deals-filters-reset"))));
        reset->click();
        if (show) {
            test::DealPieces::anywhere<ObjButton>(QStringLiteral("deals-filters-apply"))->click();
            QTRY_COMPARE(_f.state->sorts, QStringList{"best"});
            QVERIFY(!_f.state->onlyWatched);
        } else {
            // Closed with an empty result after the reset was clicked: the draft has changed by
            // now, and none of it may reach the state.
            finishObjectSheet(reset, QVariant());
            // Waits for the sheet to go first, so that a draft handed over while closing would be
            // caught by the two checks below.
            QTRY_VERIFY(!test::DealPieces::anywhere<ObjButton>(QStringLiteral("deals-filters-reset")));
            QCOMPARE(_f.state->sorts, QStringList{"percent"});
            QVERIFY(_f.state->onlyWatched);
        }
    }
};

QUANDREL_TEST(TstDealsFilters);
#include "tst_deals_filters.moc"
