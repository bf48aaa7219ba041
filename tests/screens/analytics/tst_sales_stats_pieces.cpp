// The sales screen's pieces: which period the control shows chosen and what a choice asks, one
// currency's totals card, the explainer kept through a reload, the table head's columns, and the
// buyer chip (what it shows, one ask per buyer shared by the screen's chips, silent failures).
#include <QMenu>
#include <limits>
#include <QtTest>

#include "platform/paced_animation.h"
#include "report_screens_support.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/sales_stats_screen.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "widgets/kit/money_lines.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Tests use these same strings to register canned answers and to count the requests that came in,
// so a changed address has to be changed only here.
const QString kPiecesStats = QStringLiteral("/accounts/sales/stats");
const QString kPiecesHistory = QStringLiteral("/accounts/sales/history");
// Ends in a slash because the tests append the buyer's id directly: "111" gives
// /accounts/buyer-history/111.
const QString kBuyerPath = QStringLiteral("/accounts/buyer-history/");

// The money lines of a card as "label|amount", in their order.
QStringList piecesLines(const QWidget* card) {
    // findChildren walks the object tree, so the order is that of the child lists and not of the
    // positions on the screen.
    QStringList out;
    for (const MoneyLine* l : card->findChildren<MoneyLine*>()) out << l->config().label + QLatin1Char('|') + l->amountText();
    return out;
}

// Gives the first line with exactly this label. A nullptr means that the card has no such line;
// heldAndBatchLines and oddTotals rely on that, and a caller that reads config() needs a line that
// is there.
const MoneyLine* piecesLine(const QWidget* card, const QString& label) {
    for (const MoneyLine* l : card->findChildren<MoneyLine*>())
        if (l->config().label == label) return l;
    return nullptr;
}

// Builds the kinds of sale the chips tell apart. With a buyer and no record the chip has to ask
// for the history; with a record it has what it needs; with a null buyer the sale stays as
// saleJson made it.
Json piecesSale(int i, const char* buyer, std::optional<Json> record = std::nullopt) {
    Json s = quandrel::test::saleJson(i);
    if (buyer) s["buyerSteamId64"] = buyer;
    if (record) s["buyer"] = *record;
    return s;
}

// isVisibleTo(root) leaves out chips hidden inside the screen, whether or not the window itself is
// exposed. A visible chip without a mark adds an empty string, so callers count a given mark and
// not the length of the list.
QStringList piecesMarks(const QWidget* root) {
    QStringList out;
    for (const BuyerRiskChip* c : root->findChildren<BuyerRiskChip*>())
        if (c->isVisibleTo(root)) out << c->shownMark();
    return out;
}
}  // namespace

// QObject stands first among the bases because moc requires it. QtTest runs a slot once for each
// row of the table that its _data twin fills. A failed QCOMPARE or QVERIFY returns from the slot
// at once, so cleanup that must happen belongs in cleanup() or in an object's destructor.
class TstSalesStatsPieces final : public QObject, ReportScreens {
    Q_OBJECT

    std::unique_ptr<SalesStatsScreen> open(int width) {
        // Answers have to be registered before this call, since the screen starts its first load
        // with no further request from the test. The caller owns the screen and waits for
        // loading() to turn false.
        auto s = std::make_unique<SalesStatsScreen>(_f->context());
        s->resize(width, 800);
        s->show();
        return s;
    }
    int buyerAsks(const QString& id) const { return int(asked(kBuyerPath + id).size()); }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    // QtTest calls init and cleanup around each data row, not once per slot. The exact request
    // counts below rely on every row starting without the requests of the row before.
    void init() { reportStart(); }
    void cleanup() { reportStop(); }

    void periodFace_data() {
        QTest::addColumn<int>("days");
        // Holds the days of the chosen segment, not its position. The whole history is segment 0,
        // so "none" needs a value outside the day counts.
        QTest::addColumn<int>("segment");  // -1: none selected
        QTest::addColumn<QString>("moreFace");
        QTest::addColumn<int>("moreWidth");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("segmentHeight");
        QTest::newRow("one day") << 1 << 1 << QString() << 38 << QString() << 800 << 34;
        QTest::newRow("the whole history") << 0 << 0 << QString() << 38 << QString() << 800 << 34;
        // 90 and 365 days have no segment of their own, so the "more" button carries the label and
        // grows from 38 to 66. For 14 days, which neither the segments nor the menu offer, it
        // stays bare and nothing is ticked.
        QTest::newRow("90 days") << 90 << -1 << u("90 дней") << 66 << u("90 дней") << 800 << 34;
        QTest::newRow("a year") << 365 << -1 << u("Год") << 66 << u("Год") << 800 << 34;
        QTest::newRow("a period of no choice") << 14 << -1 << QString() << 38 << QString() << 800 << 34;
        QTest::newRow("one day on a touch screen") << 1 << 1 << QString() << 44 << QString() << 420 << 44;
        // The touch form raises the segments from 34 to 44 and the bare button's width from 38 to
        // 44, but a labelled button stays at 66.
        QTest::newRow("90 days on a touch screen") << 90 << -1 << u("90 дней") << 66 << u("90 дней") << 420 << 44;
    }
    void periodFace() {
        QFETCH(int, days);
        QFETCH(int, segment);
        QFETCH(QString, moreFace);
        QFETCH(int, moreWidth);
        QFETCH(QString, checked);
        QFETCH(int, window);
        QFETCH(int, segmentHeight);
        PeriodControl control(days, {}, false);
        control.resize(window, 60);
        control.show();
        // Read after resize and show, because the control's form follows its width. The seven-day
        // button stands in for the segments: 34 high at a window of 800, 44 at 420.
        QCOMPARE(control.findChild<QAbstractButton*>(QStringLiteral("period-7"))->height(), segmentHeight);
        QCOMPARE(control.selectedSegment(), segment < 0 ? std::nullopt : std::optional<int>(segment));
        auto* more = control.findChild<QAbstractButton*>(QStringLiteral("period-more"));
        QVERIFY(more);
        QCOMPARE(more->text(), moreFace);
        QCOMPARE(more->width(), moreWidth);
        QCOMPARE(more->toolTip(), u("Другой период"));
        for (const char* key : {"period-1", "period-7", "period-30", "period-0"})
            QVERIFY2(control.findChild<QAbstractButton*>(QString::fromLatin1(key)), key);
        // openMore has to return while the menu is still open. A menu run with exec() would hold
        // the test here until someone closed it.
        control.openMore();
        QMenu* menu = control.moreMenu();
        QVERIFY(menu);
        QStringList labels, ticked;
        for (QAction* a : menu->actions()) {
            labels << a->text();
            if (a->isChecked()) ticked << a->text();
        }
        QCOMPARE(labels, (QStringList{u("90 дней"), u("Год")}));
        // Comparing whole lists also catches a second tick, or a tick on a period that is not in
        // the menu.
        QCOMPARE(ticked, checked.isEmpty() ? QStringList() : QStringList{checked});
        menu->close();
    }

    // The selection moves over 160 ms of the frame clock, eased: quick at first, settled at the end.
    void selectionMoves_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<int>("atMs");
        QTest::addColumn<bool>("between");  // the new segment partly selected, past half way
        QTest::newRow("a quarter in") << false << 40 << true;
        QTest::newRow("half way") << false << 80 << true;
        // 170 ms is 10 ms past the end of the move, so the new segment must have its full level by
        // then. With motion reduced the same is expected at 0 ms, with no tick of the clock at
        // all.
        QTest::newRow("at its end") << false << 170 << false;
        QTest::newRow("motion reduced") << true << 0 << false;
    }
    void selectionMoves() {
        QFETCH(bool, reduced);
        QFETCH(int, atMs);
        QFETCH(bool, between);
        const bool wasReduced = PacedAnimation::motionReduced();
        PacedAnimation::setMotionReduced(reduced);
        PacedTicker::manualClockForTests(1000.0);
        // The clock and the reduced-motion flag are shared by the whole process. A guard restores
        // them even when a check below returns early; otherwise later tests would run on a stopped
        // clock. It is declared before the control, so the control is destroyed first, still under
        // the manual clock.
        const auto restore = qScopeGuard([wasReduced] {
            PacedTicker::realClockForTests();
            PacedAnimation::setMotionReduced(wasReduced);
        });
        PeriodControl control(7, {}, false);
        control.resize(800, 60);
        control.show();
        // The control is built with its target, 7 days, already chosen. animateFrom only names the
        // segment that the selection comes from.
        control.animateFrom(1);
        // Time goes in steps of 1 ms, and posted events are delivered after each, so what one tick
        // queues is handled before the next tick.
        for (int ms = 0; ms < atMs; ++ms) {
            PacedTicker::advanceClockForTests(1);
            QCoreApplication::sendPostedEvents();
        }
        const qreal to = control.segmentLevel(7), from = control.segmentLevel(1);
        // The two levels share one whole: if the new segment stands at 0.6, the old one must stand
        // at 0.4, and 1 + 0.6 + 0.4 gives 2. A segment outside the move stays at 0.
        QVERIFY2(qFuzzyCompare(1 + to + from, 2.0), qPrintable(QStringLiteral("%1 %2").arg(to).arg(from)));
        QCOMPARE(control.segmentLevel(30), 0.0);
        if (between) {
            // A steady move would reach 40 / 160 = 0.25 after 40 ms and 0.5 after 80 ms. The level
            // must lie above that share, which proves the quick start, and below 1, which proves
            // that the move is still going on.
            QVERIFY2(to > double(atMs) / 160 && to < 1, qPrintable(QString::number(to)));
        } else {
            QCOMPARE(to, 1.0);
        }
    }

    void busyLine() {
        // The third argument is the busy flag; the two controls differ in nothing else that
        // matters here.
        PeriodControl idle(1, {}, false), busy(1, {}, true);
        QVERIFY(!idle.busy());
        QVERIFY(busy.busy());
        QCOMPARE(busy.findChild<QWidget*>(QStringLiteral("period-progress"))->height(), 2);
    }

    // What a tap on the control makes the screen ask; a tap on the period shown asks nothing.
    void choiceReloads_data() {
        QTest::addColumn<QString>("tap");  // a segment's key, or "more:" + the menu item's days
        QTest::addColumn<QString>("asked");  // the days sent; empty: no second load
        QTest::addColumn<int>("days");
        QTest::newRow("one day again") << u("period-1") << QString() << 1;
        QTest::newRow("a week") << u("period-7") << u("7") << 7;
        // The whole history is 0 inside the screen but travels as the word "all", while the other
        // periods are sent as plain numbers.
        QTest::newRow("everything") << u("period-0") << u("all") << 0;
        QTest::newRow("90 days from the menu") << u("more:90") << u("90") << 90;
        QTest::newRow("a year from the menu") << u("more:365") << u("365") << 365;
    }
    void choiceReloads() {
        QFETCH(QString, tap);
        QFETCH(QString, asked);
        QFETCH(int, days);
        server().answerJson("GET", kPiecesStats, statsWith(Json::array({currencyTotal("RUB", 3, 3, 0)})));
        server().answerJson("GET", kPiecesHistory, salesPage(0, 3, 3));
        auto s = open(420);
        QTRY_VERIFY(!s->loading());
        // this-> is needed because QFETCH has declared a local string named asked, which hides the
        // method.
        QCOMPARE(this->asked(kPiecesStats).size(), 1);
        auto* control = s->findChild<PeriodControl*>(QStringLiteral("period-control"));
        QVERIFY(control);
        // The spy is set up after the first load has ended, so it counts only redraws that the tap
        // causes.
        QSignalSpy redrawn(s.get(), &SalesStatsScreen::redrawn);
        if (tap.startsWith(QLatin1String("more:"))) {
            control->openMore();
            // "more:90" loses its first five characters and leaves 90, which is compared with the
            // days stored in the action's data. The menu's texts therefore play no part in the
            // choice.
            const int want = tap.mid(5).toInt();
            for (QAction* a : control->moreMenu()->actions())
                if (a->data().toInt() == want) a->trigger();
        } else {
            control->findChild<QAbstractButton*>(tap)->click();
        }
        if (asked.isEmpty()) {
            // The choice runs just after its tap; then nothing is loading, asked or redrawn.
            QCoreApplication::processEvents();
            // The second pass serves what the first one may have queued, so a wrongly started load
            // would show up in the checks below.
            QCoreApplication::processEvents();
            QVERIFY(!s->loading());
            QCOMPARE(redrawn.count(), 0);
            QCOMPARE(this->asked(kPiecesStats).size(), 1);
            QCOMPARE(s->days(), 1);
            return;
        }
        // The second request is awaited before loading(). The choice runs a little after the tap,
        // so loading() may still be false here and a wait on it alone could pass before anything
        // had begun.
        QTRY_COMPARE(this->asked(kPiecesStats).size(), 2);
        QTRY_VERIFY(!s->loading());
        QCOMPARE(this->asked(kPiecesStats).last()->queryValue("days"), std::optional<QString>(asked));
        // The list of sales must be asked for the same period as the totals, or the rows would not
        // match the figures above them.
        QCOMPARE(this->asked(kPiecesHistory).last()->queryValue("days"), std::optional<QString>(asked));
        QCOMPARE(s->days(), days);
        // Looked up again, since the reload redraws the screen and the pointer taken before the
        // tap may no longer be the control on show.
        control = s->findChild<PeriodControl*>(QStringLiteral("period-control"));
        QCOMPARE(control->days(), days);
        const bool further = days == 90 || days == 365;
        QCOMPARE(control->selectedSegment(), further ? std::nullopt : std::optional<int>(days));
        QCOMPARE(control->findChild<QAbstractButton*>(QStringLiteral("period-more"))->text(),
                 further ? tap == u("more:90") ? u("90 дней") : u("Год") : QString());
    }

    void totalsCard_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("costed");
        QTest::addColumn<qint64>("estimated");
        QTest::addColumn<qint64>("net");
        QTest::addColumn<QStringList>("lines");  // labels of the money lines, in order
        QTest::addColumn<QString>("netAmount");
        QTest::addColumn<QString>("noteEnd");    // the note's last sentence; empty: no such note
        // The lines of a card whose profit is known and holds no estimate. A loss and a zero keep
        // the same four; an estimated part adds one line right after the net profit.
        const QStringList full{u("Чистая прибыль"), u("Закупка проданного"), u("Прибыль до комиссий"),
                               u("Комиссия маркета за продажу")};
        const QString plus = moneyText(5000, "RUB", MoneyStyle{.showSign = true});
        // The total still carries a net of 5000, but with no purchase price known the card must
        // not show it. Only the fee line is left.
        QTest::newRow("nothing costed") << qint64(4) << qint64(0) << qint64(0) << qint64(5000)
                                        << QStringList{u("Комиссия маркета за продажу")} << QString() << QString();
        QTest::newRow("7 of 10 costed") << qint64(10) << qint64(7) << qint64(0) << qint64(5000) << full << plus
                                        << u("Посчитано по 7 из 10 продаж: у остальных закупка неизвестна.");
        QTest::newRow("2 estimated")
            << qint64(10) << qint64(10) << qint64(2) << qint64(5000)
            << QStringList{u("Чистая прибыль"), u("Из неё по оценке закупки"), u("Закупка проданного"),
                           u("Прибыль до комиссий"), u("Комиссия маркета за продажу")}
            << u("~") + plus << u("«~» — у 2 продаж закупка по оценке lis-skins.");
        QTest::newRow("a loss") << qint64(3) << qint64(3) << qint64(0) << qint64(-1200) << full
                                << moneyText(-1200, "RUB", MoneyStyle{.showSign = true}) << QString();
        QTest::newRow("zero") << qint64(3) << qint64(3) << qint64(0) << qint64(0) << full
                              << moneyText(0, "RUB", MoneyStyle{.showSign = true}) << QString();
    }
    void totalsCard() {
        QFETCH(qint64, count);
        QFETCH(qint64, costed);
        QFETCH(qint64, estimated);
        QFETCH(qint64, net);
        QFETCH(QStringList, lines);
        QFETCH(QString, netAmount);
        QFETCH(QString, noteEnd);
        Json j = currencyTotal("RUB", count, costed, estimated, net);
        // 70000 and 800 differ from each net in the table (5000, -1200 and 0), so a line that read
        // the wrong field would fail.
        j["totalOutlay"] = 70000;
        j["estimatedNetProfit"] = 800;
        const CurrencyTotal t = CurrencyTotal::fromJson(j);
        std::unique_ptr<QWidget> card(quandrel::totalCard(t));
        QStringList labels;
        // "label|amount" is cut at the bar and its first part kept. This check is about which
        // lines there are and in what order; the amounts follow below.
        for (const QString& l : piecesLines(card.get())) labels << l.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(labels, lines);
        const QStringList texts = shownTexts(card.get());
        QVERIFY(texts.contains(u("Сумма продаж после 5% комиссии маркета за продажу.")));
        QVERIFY(showsPart(card.get(), u("Пришло на маркет · ") + QString::number(count) + u(" продаж (RUB)")));
        // Without a costed sale there is no net line, so the test has to stop here: piecesLine
        // would return nullptr and the next lines read through it.
        if (costed == 0) {
            QVERIFY(!showsPart(card.get(), u("Чистая прибыль — после")));
            return;
        }
        const MoneyLine* netLine = piecesLine(card.get(), u("Чистая прибыль"));
        QCOMPARE(netLine->config().amount, netAmount);
        // Zero is treated as a gain: net < 0 is false for 0, which selects the second colour and
        // "trending_up". The expected colour goes through the theme's shown(), as the card's own
        // is expected to.
        QCOMPARE(*netLine->config().color, AppTheme::current().shown(QRgb(net < 0 ? 0xFFFF7591 : 0xFF45E89A)));
        QCOMPARE(*netLine->config().icon, net < 0 ? u("trending_down") : u("trending_up"));
        const QString mark = estimated > 0 ? u("~") : QString();
        // One estimated purchase makes the sum of purchases an estimate too, and with it the
        // profit before fees. Both then carry the "~", not just the net profit.
        QCOMPARE(piecesLine(card.get(), u("Закупка проданного"))->config().amount, mark + moneyText(70000, "RUB"));
        QCOMPARE(piecesLine(card.get(), u("Прибыль до комиссий"))->config().amount.startsWith(u("~")), estimated > 0);
        if (estimated > 0) {
            const MoneyLine* est = piecesLine(card.get(), u("Из неё по оценке закупки"));
            QCOMPARE(*est->config().extra, u("2 шт."));
            QCOMPARE(est->config().amount, u("~") + moneyText(800, "RUB", MoneyStyle{.showSign = true}));
        }
        // The loop checks only notes that it finds. Without this flag a card that had lost its
        // note would pass.
        bool noteSeen = false;
        for (const QString& text : texts)
            if (text.startsWith(u("Чистая прибыль — после"))) {
                noteSeen = true;
                if (!noteEnd.isEmpty()) QVERIFY2(text.endsWith(noteEnd), qPrintable(text));
                else QVERIFY2(text.endsWith(u("Процент — от закупки проданного.")), qPrintable(text));
            }
        QVERIFY(noteSeen);
    }

    void heldAndBatchLines() {
        // The last argument is the number of sales still on hold, which comes back as "2 шт." on
        // the held line. A sale fee of 0 must drop the fee line altogether, and batchCostCount 3
        // must appear in the note's brackets.
        Json j = currencyTotal("USD", 5, 5, 0, 5000, 2);
        j["batchCostCount"] = 3;
        j["totalSaleFee"] = 0;
        const CurrencyTotal t = CurrencyTotal::fromJson(j);
        std::unique_ptr<QWidget> card(quandrel::totalCard(t));
        QVERIFY(!piecesLine(card.get(), u("Комиссия маркета за продажу")));
        const MoneyLine* held = piecesLine(card.get(), u("Из них ещё в холде"));
        QVERIFY(held);
        QCOMPARE(*held->config().extra, u("2 шт."));
        QCOMPARE(*held->config().color, AppTheme::current().shown(QRgb(0xFFF2E35C)));
        QVERIFY(showsPart(card.get(), u("текущей партии (3 шт.)")));
        // A widget without a limit reports a maximum width of 16777215, so this fails if the card
        // loses its cap.
        QVERIFY(card->maximumWidth() <= 620);
    }

    // Odd figures still make a card: the known part of the profit is told in full, never wrapped.
    void oddTotals_data() {
        QTest::addColumn<Json>("total");
        // The known part is the net profit less its estimated share. The largest qint64 less the
        // smallest is 2^64 - 1, which does not fit; wrapped, it would become -1.
        Json extreme = currencyTotal("RUB", 3, 3, 1, std::numeric_limits<qint64>::max());
        extreme["estimatedNetProfit"] = std::numeric_limits<qint64>::min();
        QTest::newRow("extreme amounts") << extreme;
        QTest::newRow("negative counts") << currencyTotal("RUB", -4, -2, -1);
        QTest::newRow("more costed than sold") << currencyTotal("USD", 2, 9, 0);
    }
    void oddTotals() {
        QFETCH(Json, total);
        const CurrencyTotal t = CurrencyTotal::fromJson(total);
        std::unique_ptr<QWidget> card(quandrel::totalCard(t));
        QVERIFY(showsPart(card.get(), u("Пришло на маркет · ")));
        // Not every row has an estimated line, so its absence is accepted. Where it exists, a
        // minus sign (U+2212) in its tooltip would betray a wrapped figure.
        if (const MoneyLine* est = piecesLine(card.get(), u("Из неё по оценке закупки")))
            QVERIFY2(!est->config().tooltip->contains(QChar(0x2212)), qPrintable(*est->config().tooltip));
    }

    // The explainer starts open on a wide screen and closed on a narrow one; a reload keeps it as left.
    void howCountedKeepsItsState_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("startsOpen");
        QTest::newRow("wide") << 1280 << true;
        QTest::newRow("narrow") << 420 << false;
    }
    void howCountedKeepsItsState() {
        QFETCH(int, width);
        QFETCH(bool, startsOpen);
        server().answerJson("GET", kPiecesStats, statsWith(Json::array({currencyTotal("RUB", 3, 3, 0)})));
        server().answerJson("GET", kPiecesHistory, salesPage(0, 3, 3));
        auto s = open(width);
        QTRY_VERIFY(!s->loading());
        auto* how = s->findChild<HowCounted*>();
        QVERIFY(how);
        QCOMPARE(how->isOpen(), startsOpen);
        // isVisibleTo tells whether the content is hidden within the explainer itself, whatever
        // the state of the windows around it.
        QCOMPARE(how->content()->isVisibleTo(how), startsOpen);
        how->toggle()->click();
        QCOMPARE(how->isOpen(), !startsOpen);
        QCOMPARE(how->content()->isVisibleTo(how), !startsOpen);
        s->reload();
        // Waiting for the second request first makes sure that the reload has begun before its end
        // is awaited.
        QTRY_COMPARE(asked(kPiecesStats).size(), 2);
        QTRY_VERIFY(!s->loading());
        // The explainer is looked up again after the reload, so the state must have been kept by
        // the screen even if the widget is a new one.
        how = s->findChild<HowCounted*>();
        QCOMPARE(how->isOpen(), !startsOpen);
    }

    void howCountedFlagAfterwardsChangesNothing() {
        // The test never deletes the content and relies on HowCounted to take it over.
        auto* content = new QWidget;
        HowCounted how(false, content);
        how.show();
        QVERIFY(!how.isOpen());
        QVERIFY(!content->isVisible());
        QCOMPARE(how.toggle()->objectName(), u("sales-how"));
        QCOMPARE(how.toggle()->text(), u("Как посчитано"));
        how.flip();
        QVERIFY(how.isOpen());
        // isVisible, unlike isVisibleTo, also needs the parent to be on show, hence the show()
        // above. The wait allows for an opening that takes some time.
        QTRY_VERIFY(content->isVisible());
    }

    void tableHeadColumns_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("gap");  // room between "Закупка" and "Прибыль"
        QTest::newRow("wide") << true << 56;
        QTest::newRow("narrow") << false << 0;
    }
    void tableHeadColumns() {
        QFETCH(bool, wide);
        QFETCH(int, gap);
        // Declared before the head, whose callback holds a reference to it, so the list outlives
        // the callback.
        QList<SalesSort> picked;
        SaleTableHead head(SalesSort::when, true, [&](SalesSort c) { picked << c; }, wide);
        head.resize(900, 30);
        head.show();
        QCoreApplication::processEvents();
        const auto cell = [&](const char* key) { return head.findChild<QAbstractButton*>(QString::fromLatin1(key)); };
        QCOMPARE(cell("sort-sold")->width(), 112);
        QCOMPARE(cell("sort-cost")->width(), 112);
        QCOMPARE(cell("sort-profit")->width(), 116);
        QCOMPARE(cell("sort-when")->width(), 112);
        // The cost cell's x plus its width of 112 is its right edge. The distance from there to
        // the profit cell is the room that only the wide table leaves.
        QCOMPARE(cell("sort-profit")->x() - (cell("sort-cost")->x() + 112), gap);
        // The last column ends 64 short of the right edge: in a head 900 wide, its x has to be 900
        // - 64 - 112 = 724.
        QCOMPARE(900 - (cell("sort-when")->x() + 112), 64);
        QCOMPARE(cell("sort-name")->text(), u("Скин"));
        for (const char* key : {"sort-name", "sort-sold", "sort-cost", "sort-profit", "sort-when"}) cell(key)->click();
        QCOMPARE(picked, (QList<SalesSort>{SalesSort::name, SalesSort::sold, SalesSort::cost, SalesSort::profit,
                                           SalesSort::when}));
    }

    void chipShows_data() {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("one sale") << Json{{"salesCount", 1}, {"blacklisted", false}} << QString() << QString();
        QTest::newRow("no sales") << Json{{"salesCount", 0}, {"blacklisted", false}} << QString() << QString();
        // Two sales are the least that count as a repeat buyer; one sale and none both leave the
        // chip without a mark or a tooltip.
        QTest::newRow("two sales") << Json{{"salesCount", 2}, {"blacklisted", false}} << u("repeat")
                                   << u("Продаж этому покупателю: 2");
        QTest::newRow("blacklisted, no sales")
            << Json{{"salesCount", 0}, {"blacklisted", true}, {"blacklistReason", "Отменил три трейда подряд"}}
            << u("blacklisted") << u("Покупатель в чёрном списке: Отменил три трейда подряд");
        // The blacklist goes before the count: five sales alone would give "repeat". A missing
        // reason leaves the text ending after its colon and space.
        QTest::newRow("blacklisted without a reason") << Json{{"salesCount", 5}, {"blacklisted", true}} << u("blacklisted")
                                                      << u("Покупатель в чёрном списке: ");
        // Qt shows a tooltip as rich text when it looks like markup. The reason must arrive
        // escaped, so that <b>x</b> is read as typed and does not turn into a bold x.
        QTest::newRow("a reason that looks like markup")
            << Json{{"salesCount", 0}, {"blacklisted", true}, {"blacklistReason", "<b>x</b>"}} << u("blacklisted")
            << Qt::convertFromPlainText(u("Покупатель в чёрном списке: <b>x</b>"), Qt::WhiteSpaceNormal);
    }
    void chipShows() {
        QFETCH(Json, record);
        QFETCH(QString, mark);
        QFETCH(QString, tooltip);
        Json sale = piecesSale(1, "765", record);
        const RecentSale r = RecentSale::fromJson(sale);
        QVERIFY(r.buyer.has_value());
        BuyerHistoryBook book(_f->context());
        // The chip is declared after the book it points to and is therefore destroyed before it.
        BuyerRiskChip chip(&book, QStringLiteral("765"), r.buyer);
        QCOMPARE(chip.shownMark(), mark);
        QCOMPARE(chip.toolTip(), tooltip);
        // The sale brought the record: nothing is asked.
        QCOMPARE(book.asked(), 0);
    }

    // Every chip of one buyer shares one ask, also when the rows are made anew; a sale's own
    // record is never asked for; a failed ask stays silent and is not repeated.
    void chipsShareOneAskPerBuyer_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("lines") << 420;
        QTest::newRow("table") << 1280;
    }
    void chipsShareOneAskPerBuyer() {
        QFETCH(int, width);
        const Json repeat{{"salesCount", 4}, {"blacklisted", false}};
        server().answerJson("GET", kBuyerPath + "111", Json{{"steamId64", "111"}, {"salesCount", 3}, {"blacklisted", false}});
        server().answerJson("GET", kBuyerPath + "222", Json{{"steamId64", "222"}, {"salesCount", 0}, {"blacklisted", true}});
        server().answer("GET", kBuyerPath + "333", Reply::json(Json{{"message", "boom"}}, 500));
        // This request succeeds, but "many" is no sales count. It has to end like the failed one
        // for 333: no mark, no notice and no second ask.
        server().answerJson("GET", kBuyerPath + "666", Json{{"salesCount", "many"}});
        // Buyer 111 has three rows with three sales on record, and 444 brings a record with four,
        // which makes 4 "repeat" marks. 222 gives the one "blacklisted". 333 and 666 stay
        // unmarked, and the sale without a buyer asks nothing.
        Json sales = Json::array({piecesSale(0, "111"), piecesSale(1, "222"), piecesSale(2, "111"), piecesSale(3, "333"),
                                  piecesSale(4, "444", repeat), piecesSale(5, nullptr), piecesSale(6, "111"),
                                  piecesSale(7, "666")});
        server().answerJson("GET", kPiecesStats, statsWith(Json::array({currencyTotal("RUB", 8, 8, 0)})));
        server().answerJson("GET", kPiecesHistory, Json{{"total", 8}, {"sales", sales}});
        auto s = open(width);
        QTRY_VERIFY(!s->loading());
        QTRY_COMPARE(piecesMarks(s.get()).count(u("repeat")), 4);
        QTRY_COMPARE(piecesMarks(s.get()).count(u("blacklisted")), 1);
        QCOMPARE(buyerAsks("111"), 1);
        QCOMPARE(buyerAsks("222"), 1);
        // These two buyers get no mark to wait for, so the test waits for their requests instead.
        QTRY_COMPARE(buyerAsks("333"), 1);
        QTRY_COMPARE(buyerAsks("666"), 1);
        QCOMPARE(buyerAsks("444"), 0);
        // The book's own count must agree with the server's: one ask for each of 111, 222, 333 and
        // 666, and none for 444.
        QCOMPARE(s->buyers()->asked(), 4);
        // The rows are made anew in another order: the chips take what the screen has.
        s->sortBy(SalesSort::name);
        QCoreApplication::processEvents();
        QCOMPARE(piecesMarks(s.get()).count(u("repeat")), 4);
        QCOMPARE(piecesMarks(s.get()).count(u("blacklisted")), 1);
        s->sortBy(SalesSort::when);
        // Crossing between 420 and 1280 swaps lines for table or back, so the chips are built in
        // the other layout too.
        s->resize(width == 420 ? 1280 : 420, 800);
        QTRY_COMPARE(piecesMarks(s.get()).count(u("repeat")), 4);
        QCOMPARE(buyerAsks("111"), 1);
        QCOMPARE(buyerAsks("222"), 1);
        QCOMPARE(buyerAsks("333"), 1);
        QCOMPARE(buyerAsks("666"), 1);
        QVERIFY(Notices::currentText().isEmpty());
    }

    void aChipGoneBeforeTheAnswerIsHarmless() {
        server().answer("GET", kBuyerPath + "555", Reply::json(Json{{"steamId64", "555"}, {"salesCount", 2}}).held(QStringLiteral("late")));
        BuyerHistoryBook book(_f->context());
        auto chip = std::make_unique<BuyerRiskChip>(&book, QStringLiteral("555"), std::nullopt);
        // The chip is dropped only once the server holds its request, so the ask is truly under
        // way when its first chip disappears.
        QTRY_COMPARE(server().heldCount(QStringLiteral("late")), 1);
        chip.reset();
        BuyerRiskChip second(&book, QStringLiteral("555"), std::nullopt);
        // The spy must exist before the answer is released, or the signal could pass unseen. The
        // second chip joins the ask already under way, which the count of 1 below confirms.
        QSignalSpy changed(&second, &BuyerRiskChip::changed);
        server().release(QStringLiteral("late"));
        QVERIFY(changed.wait());
        QCOMPARE(second.shownMark(), u("repeat"));
        QCOMPARE(buyerAsks("555"), 1);
        // A chip made after the answer shows it at once.
        BuyerRiskChip third(&book, QStringLiteral("555"), std::nullopt);
        // No events are processed between making the chip and this check, so the mark has to come
        // from the book inside the constructor.
        QCOMPARE(third.shownMark(), u("repeat"));
        QCOMPARE(book.asked(), 1);
    }
};

QUANDREL_TEST(TstSalesStatsPieces);
#include "tst_sales_stats_pieces.moc"
