// The skins board's rows and table: the lock countdown, the profit's text and tone, the sweep
// texts, the aggressive mark for operators and others, the busy switch, the venue figures'
// fall-back, and the table's columns by its width, its "—" cells and its empty text.
#include <QtTest>

#include "l10n/skins_board_texts.h"
#include "screens/skins/skin_rows.h"
#include "skins_board_support.h"
#include "theme/skins_board_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Starts from a complete row and overwrites it key by key, so a test names just the fields it is
// about. With nothing overwritten the row has no profit and no market figure, which the "none"
// case and marketFigure rely on. The result goes through fromJson, so parsing is tested along the
// way.
SkinBoardRow sbrRow(const Json& extra) {
    Json r = skinRowJson({"AK-47 | Redline (Field-Tested)"});
    for (const auto& [k, v] : extra.items()) r[k] = v;
    return SkinBoardRow::fromJson(r);
}

// Every text, tooltip and visibility of a view's labels and buttons, in a stable order.
QStringList sbrShownParts(const QWidget* root) {
    // Takes isHidden() and not isVisible(), since the first looks at the widget's own flag and
    // does not depend on whether its parents are on screen.
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>())
        out << QStringLiteral("%1|%2|%3|%4").arg(l->objectName(), l->text(), l->toolTip()).arg(l->isHidden());
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        out << QStringLiteral("%1|%2|%3|%4").arg(b->objectName(), b->text(), b->toolTip()).arg(b->isHidden());
    // The state badge is found by its name and stands in the list by the width it asks for, so two
    // badges of different width make the lists differ.
    for (const QWidget* w : root->findChildren<QWidget*>(QStringLiteral("skin-state")))
        out << QStringLiteral("state|%1").arg(w->sizeHint().width());
    // A reused panel may have made its children in another order than a new one. Sorting leaves
    // just the content to compare.
    out.sort();
    return out;
}

// Hidden labels are included, so finding a text here proves that it was set, not that the user
// sees it.
QStringList sbrLabelTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>()) out << l->text();
    return out;
}

}  // namespace

// Text functions are tested with plain values, single widgets directly, and the table with rows
// pointing into a board built by the test. The time is passed in as kSkinsNow throughout, so no
// expected countdown depends on the clock of the machine.
class TstSkinBoardRows final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    // unlockIn leaves the language at English and does not set it back itself. This does, after
    // each data row and also after a failed check.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void unlockIn_data() {
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("en");
        // Hours are rounded up, so half an hour already reads as one hour and a countdown does not
        // promise too early a time.
        QTest::newRow("30 min") << qint64(30 * 60) << "через 1 ч" << "in 1 h";
        QTest::newRow("60 min") << qint64(60 * 60) << "через 1 ч" << "in 1 h";
        // One minute past the hour is enough for the next one: 61 / 60 is just over 1 and becomes
        // 2.
        QTest::newRow("61 min") << qint64(61 * 60) << "через 2 ч" << "in 2 h";
        // The unit is chosen by the time left before rounding. This is still under a day, so it
        // gives 24 hours and not 1 day.
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "через 24 ч" << "in 24 h";
        // Exactly 24 hours is the first value counted in days. Days are rounded up as well: 25
        // hours in the next row give 2.
        QTest::newRow("24 h") << qint64(24 * 3600) << "через 1 дн." << "in 1 d";
        QTest::newRow("25 h") << qint64(25 * 3600) << "через 2 дн." << "in 2 d";
        // Half a minute is too short for "1 h" and reads like a time already past. These rows do
        // not fix where between 30 seconds and 30 minutes the change comes.
        QTest::newRow("30 s") << qint64(30) << "скоро" << "soon";
        QTest::newRow("past") << qint64(-3600) << "скоро" << "soon";
    }
    void unlockIn() {
        QFETCH(qint64, secondsLeft);
        QFETCH(QString, ru);
        QFETCH(QString, en);
        QCOMPARE(skinUnlockIn(kSkinsNow.addSecs(secondsLeft), kSkinsNow), ru);
        // An unknown unlock time is not an error and reads the same as one that has passed.
        QCOMPARE(skinUnlockIn(std::nullopt, kSkinsNow), QStringLiteral("скоро"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The same call gives the other language straight after the switch, so the text is looked
        // up at each call and not kept.
        QCOMPARE(skinUnlockIn(kSkinsNow.addSecs(secondsLeft), kSkinsNow), en);
    }

    void lockedText() {
        // The expected 3 hours hold because hours are rounded up and kSkinsNow lies more than two
        // and at most three hours before 15:00 UTC. Moving that constant changes this text.
        const SkinBoardRow row = sbrRow(Json{{"locked", 2}, {"nextUnlockAt", "2026-12-15T15:00:00Z"}});
        QCOMPARE(skinLockedText(row, kSkinsNow), QStringLiteral("🔒 2 в локе · откроется через 3 ч"));
        // A time that cannot be parsed is treated as unknown: the count of locked copies stays and
        // the countdown falls back to "скоро".
        const SkinBoardRow unreadable = sbrRow(Json{{"locked", 1}, {"nextUnlockAt", "когда-нибудь"}});
        QCOMPARE(skinLockedText(unreadable, kSkinsNow), QStringLiteral("🔒 1 в локе · откроется скоро"));
    }

    void profit_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("tone");
        // The ends differ, so the range is shown and its upper end picks the tone: 2000 is above
        // zero, hence green, although the per-sale profit is negative. The expected texts have a
        // no-break space before the currency sign.
        QTest::newRow("range, the maximum decides")
            << R"({"profitMinMinor":-5000,"profitMaxMinor":2000,"profitPerSaleMinor":-100})" << "−50,00\u00A0₽ … +20,00\u00A0₽"
            << uint(skinsBoardStyle::kGreen);
        // The upper end itself is a loss here, -100, so the range turns red.
        QTest::newRow("range below zero") << R"({"profitMinMinor":-5000,"profitMaxMinor":-100})" << "−50,00\u00A0₽ … −1,00\u00A0₽"
                                          << uint(skinsBoardStyle::kRed);
        // A range with equal ends is dropped for the per-sale figure, and the tone follows that
        // figure too: -1500 gives red, although both ends are +2000.
        QTest::newRow("equal ends give the per-sale profit")
            << R"({"profitMinMinor":2000,"profitMaxMinor":2000,"profitPerSaleMinor":-1500})" << "−15,00\u00A0₽"
            << uint(skinsBoardStyle::kRed);
        // Zero counts as the good side: it has a plus sign and the green tone. It must also differ
        // from a missing profit, which gives the dash and grey in the next row.
        QTest::newRow("exactly zero") << R"({"profitPerSaleMinor":0})" << "+0\u00A0₽" << uint(skinsBoardStyle::kGreen);
        QTest::newRow("none") << R"({})" << "—" << uint(skinsBoardStyle::kGrey);
    }
    void profit() {
        QFETCH(QString, fields);
        QFETCH(QString, text);
        QFETCH(uint, tone);
        // The fields go through the JSON parser and fromJson, so a missing field is tested as the
        // server would leave it out.
        const SkinProfitLook look = skinProfitLook(sbrRow(Json::parse(fields.toStdString())), QStringLiteral("RUB"));
        QCOMPARE(look.text, text);
        QCOMPARE(uint(look.tone), tone);
    }

    void sweepTexts() {
        MarketSweep w;
        w.copies = 3;
        // Amounts are in hundredths: 120000 is 1 200 roubles and the profit of 18000 is 180. The
        // percentage of 15.2 is written as a whole number.
        w.costMinor = 120000;
        w.profitMinor = 18000;
        w.percent = 15.2;
        QCOMPARE(skinSweepLineText(w, QStringLiteral("RUB")), QStringLiteral("Выкуп: 3 шт. на 1\u202F200\u00A0₽ → +180\u00A0₽ (+15%)"));
        // daysWithout has not been set yet, and without it the sentence about waiting must be left
        // out entirely.
        QVERIFY(!skinSweepText(w, QStringLiteral("RUB")).contains(QStringLiteral("Без выкупа")));
        // A small number of days keeps one decimal, and 4.25 lies exactly between two of them, so
        // this also fixes that the half goes up, to 4,3.
        w.daysWithout = 4.25;
        QVERIFY(skinSweepText(w, QStringLiteral("RUB")).contains(QStringLiteral("Без выкупа рынок возьмёт их за ~4,3 дн. ")));
        // A larger number of days loses its decimals: 12.6 becomes 13.
        w.daysWithout = 12.6;
        const QString text = skinSweepText(w, QStringLiteral("RUB"));
        QVERIFY(text.startsWith(QStringLiteral("Выкуп на маркете: под нашей ценой 3 чужих шт. на 1\u202F200\u00A0₽. Перепродажа по нашей цене: +180\u00A0₽ (+15%)")));
        QVERIFY(text.contains(QStringLiteral("за ~13 дн. ")));
        // The closing sentence is the same whatever the figures, so it is checked from the end,
        // apart from the parts that vary.
        QVERIFY(text.endsWith(QStringLiteral("Купленное неделю в трейд-локе. Нажмите — откроется стакан.")));
    }

    void marketFigure() {
        // The rival's price is the figure whether or not we have a price: 400 is expected and not
        // our 500. With no rival price there is no figure at all.
        QCOMPARE(skinMarketFigure(sbrRow(Json{{"ourPriceMinor", 500}, {"rivalPriceMinor", 400}})), std::optional<qint64>(400));
        QCOMPARE(skinMarketFigure(sbrRow(Json{{"rivalPriceMinor", 400}})), std::optional<qint64>(400));
        QCOMPARE(skinMarketFigure(sbrRow(Json::object())), std::optional<qint64>());
    }

    // Without a handler: the plain "в 0" on an aggressive row, nothing on another; with one a
    // chip that runs it.
    void aggressiveMark() {
        const SkinBoardRow on = sbrRow(Json{{"aggressive", true}});
        const SkinBoardRow off = sbrRow(Json::object());
        // The mark is returned without a parent, so the test owns it and deletes it through the
        // unique_ptr.
        std::unique_ptr<QWidget> plain(skinAggressiveMark(on, {}));
        QVERIFY(qobject_cast<QLabel*>(plain.get()));
        QCOMPARE(qobject_cast<QLabel*>(plain.get())->text(), QStringLiteral("в 0"));
        // The result may be null, so a caller has to check it before placing it in a layout.
        QVERIFY(!skinAggressiveMark(off, {}));
        int taps = 0;
        // With a handler the chip appears even on a row that is not aggressive, because an
        // operator needs it there to turn the mode on.
        std::unique_ptr<QWidget> chip(skinAggressiveMark(off, [&taps] { ++taps; }));
        auto* button = chip->findChild<QAbstractButton*>(QStringLiteral("skin-zero-chip"));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Продавать агрессивно — в 0 (до безубытка)"));
        button->click();
        QCOMPARE(taps, 1);
    }

    void switchBusy() {
        bool asked = false;
        // The handler receives the wanted state and not the present one. The switch is on, so a
        // click must pass false, and asked becomes true for exactly that value.
        SkinSellSwitch idle(true, false, [&asked](bool v) { asked = !v; });
        QVERIFY(idle.toggle());
        QCOMPARE(idle.toggle()->toolTip(), QStringLiteral("Продаётся — выключить продажу этого скина"));
        idle.toggle()->click();
        QVERIFY(asked);
        SkinSellSwitch busy(true, true, {});
        // While busy there is no toggle at all, so a second request cannot be started before the
        // first has ended.
        QVERIFY(!busy.toggle());
        QVERIFY(busy.findChild<QWidget*>(QStringLiteral("skin-selling-busy")));
    }

    // A row without our price shows "—" and the market figure falls to the rival's.
    void rowPanel() {
        // Our own price is left out on purpose: the price label must then show the dash, while the
        // market figure is still there as a button.
        const SkinBoardRow row = sbrRow(Json{{"rivalPriceMinor", 123456}, {"listed", 2}, {"lisPriceMinor", 99900}});
        SkinRow view(_world->context(), row, QStringLiteral("RUB"), false, {}, kSkinsNow);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("skin-price"))->text(), QStringLiteral("—"));
        auto* market = view.findChild<QAbstractButton*>(QStringLiteral("skin-venue-market"));
        QVERIFY(market);
        QCOMPARE(market->toolTip(), QStringLiteral("Открыть на market.csgo.com"));
        QVERIFY(sbrLabelTexts(&view).contains(QStringLiteral("2 на продаже")));
    }

    // A row panel that showed one row and is given another shows what a panel made for the
    // other shows, whichever parts either has (note, lock, order, sweep, mark, prices, tint),
    // at the same height; a tap opens it.
    void rowPanelShowsAnotherRow_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("plainFirst");
        QTest::newRow("plain, then full") << false << true;
        QTest::newRow("full, then plain") << false << false;
        QTest::newRow("operator, plain, then full") << true << true;
        QTest::newRow("operator, full, then plain") << true << false;
    }
    void rowPanelShowsAnotherRow() {
        QFETCH(bool, isOperator);
        QFETCH(bool, plainFirst);
        // This row lacks nearly everything the full one has, so going from full to plain shows
        // leftovers that were not cleared, and going from plain to full shows parts that were not
        // made.
        const SkinBoardRow plain = sbrRow(Json{{"marketHashName", "M4A4 | Howl (Minimal Wear)"}, {"selling", false},
                                               {"state", "paused"}, {"listed", 0}});
        const SkinBoardRow full =
            sbrRow(Json{{"ourPriceMinor", 250000}, {"rivalPriceMinor", 240000}, {"lisPriceMinor", 99900},
                        {"steamPriceMinor", 310000}, {"listed", 3}, {"locked", 2}, {"aggressive", true},
                        {"state", "undercut"}, {"note", "конкурент на 1 ₽ ниже, ждём разблокировки порога"},
                        {"bestBuyOrder", Json{{"text", "лучший ордер 2 300 ₽"}}},
                        {"sweep", Json{{"copies", 3}, {"costMinor", 120000}, {"profitMinor", 18000}, {"percent", 15}}},
                        {"profitPerSaleMinor", 4200}, {"nextUnlockAt", "2026-12-15T15:00:00Z"}});
        const SkinBoardRow& first = plainFirst ? plain : full;
        const SkinBoardRow& second = plainFirst ? full : plain;
        int opened = 0;
        // Builds a separate set for each panel. The operator's set differs from the other by the
        // aggressive handler alone. The open handlers share one counter, which the last check
        // uses.
        const auto handlers = [&opened, isOperator] {
            SkinRowHandlers h;
            h.open = [&opened] { ++opened; };
            h.selling = [](bool) {};
            if (isOperator) h.aggressive = [] {};
            return h;
        };
        // Placed side by side in a parent, as the list places its rows.
        QWidget host;
        host.resize(900, 400);
        auto* reused = new SkinRow(_world->context(), first, QStringLiteral("RUB"), false, handlers(), kSkinsNow, &host);
        // Falls back to the size hint when the widget does not tie its height to its width, so
        // both panels are measured by the same rule at 420 px.
        const auto heightAt = [](QWidget* w) { return w->hasHeightForWidth() ? w->heightForWidth(420) : w->sizeHint().height(); };
        reused->setGeometry(0, 0, 420, heightAt(reused));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A true result means that the panel took over the other row in place. The caller has to
        // look at it, because the panel may also refuse.
        QVERIFY(reused->showRow(second, QStringLiteral("RUB"), false, handlers(), kSkinsNow));
        QCOMPARE(reused->marketName(), second.marketHashName);
        // With the flag after the currency changed to true the panel refuses. The refusal must
        // leave it as it was: the comparisons below still expect the second row.
        QVERIFY(!reused->showRow(first, QStringLiteral("RUB"), true, handlers(), kSkinsNow));
        auto* fresh = new SkinRow(_world->context(), second, QStringLiteral("RUB"), false, handlers(), kSkinsNow, &host);
        // A child added to a parent that is already on screen stays hidden until it is shown, and
        // the lists compared below include the hidden flag.
        fresh->show();
        // Polled, as the reused panel may need a pass of the event loop before its layout has
        // settled on the new content.
        QTRY_COMPARE(heightAt(reused), heightAt(fresh));
        reused->setGeometry(0, 0, 420, heightAt(fresh));
        fresh->setGeometry(440, 0, 420, heightAt(fresh));
        QCOMPARE(sbrShownParts(reused), sbrShownParts(fresh));
        // The panel's accent is a colour and appears in none of the texts, so it needs its own
        // comparison.
        QCOMPARE(reused->findChild<KitPanel*>()->accent(), fresh->findChild<KitPanel*>()->accent());
        QTest::mouseClick(reused->findChild<QLabel*>(QStringLiteral("skin-price")), Qt::LeftButton);
        // Exactly one: the tap goes through the label to the panel, and the handlers given with
        // the new row replace the earlier ones instead of being added to them.
        QCOMPARE(opened, 1);
    }

    void tableColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The two widths lie on either side of the step: the three extra columns come in at 1400
        // px and not one pixel sooner.
        QTest::newRow("1399") << 1399 << 10;
        QTest::newRow("1400") << 1400 << 13;
    }
    void tableColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        // First the rule by itself, then below the widget, which must arrive at the same number
        // from its own width.
        QCOMPARE(skinTableColumns(width).size(), columns);
        SkinTable table(_world->context(), nullptr, {});
        table.resize(width, 600);
        table.setRows({}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        table.show();
        // Polled, because a widget's resize event may arrive only when it is shown.
        QTRY_COMPARE(table.columnCount(), columns);
        QTRY_COMPARE(table.heads()->findChildren<QAbstractButton*>().size(), columns);
    }

    // Heads: the sort column cyan with its arrow, a tip with the sort hint; a tap sorts.
    void tableHeadsAndCells() {
        const SkinBoard board = skinBoardOf({skinRowJson({"AK-47 | Redline (Field-Tested)", 0, 2, 0})});
        QList<SkinSortCol> tapped;
        SkinTableHandlers h;
        h.sort = [&tapped](SkinSortCol c) { tapped << c; };
        SkinTable table(_world->context(), nullptr, std::move(h));
        table.resize(1280, 600);
        // The rows go in as pointers into board, which is declared before the table and so
        // outlives it. The sort is given as a column and a direction, and true is the upward arrow
        // expected below.
        table.setRows({&board.rows.front()}, QStringLiteral("RUB"), {SkinSortCol::floor, true}, {}, true, kSkinsNow);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // A head is found by its column's number in the enum, so the lookup does not depend on its
        // text or its place.
        auto* floorHead = table.heads()->findChild<QAbstractButton*>(QStringLiteral("skins-head-") +
                                                                       QString::number(int(SkinSortCol::floor)));
        QVERIFY(floorHead);
        QCOMPARE(floorHead->text(), QStringLiteral("Пол ↑"));
        QCOMPARE(floorHead->toolTip(), QStringLiteral("Ниже этой цены бот не продаёт. Нажмите, чтобы отсортировать"));
        auto* nameHead = table.heads()->findChild<QAbstractButton*>(QStringLiteral("skins-head-0"));
        // This column has no explanation of its own, so its tooltip is the sort hint alone, where
        // the floor's puts a sentence before it.
        QCOMPARE(nameHead->toolTip(), QStringLiteral("Нажмите, чтобы отсортировать"));
        floorHead->click();
        // The tap just reports the column; putting the rows in order and passing them back through
        // setRows is the caller's work.
        QCOMPARE(tapped, QList<SkinSortCol>{SkinSortCol::floor});
        // The operator's selling column is 104 px wide.
        auto* sellingHead = table.heads()->findChild<QAbstractButton*>(QStringLiteral("skins-head-") +
                                                                         QString::number(int(SkinSortCol::selling)));
        QCOMPARE(sellingHead->width(), 104);
        QTRY_VERIFY(table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)")));
        QWidget* line = table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)"));
        // The height of a line is fixed, even for a row with hardly any figures.
        QCOMPARE(line->height(), 58);
        // 0 listed, no floor, no prices: "—" cells.
        QVERIFY(sbrLabelTexts(line).count(QStringLiteral("—")) >= 4);
        // The same table now gets its rows for someone who is not an operator, and the existing
        // selling column has to shrink from 104 to 64 px.
        table.setRows({&board.rows.front()}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        QTRY_COMPARE(table.heads()->findChild<QAbstractButton*>(QStringLiteral("skins-head-") +
                                                                QString::number(int(SkinSortCol::selling)))
                         ->width(),
                     64);
    }

    void tableEmpty() {
        SkinTable table(_world->context(), nullptr, {});
        table.resize(1280, 600);
        table.setRows({}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        table.show();
        auto* none = table.findChild<QLabel*>(QStringLiteral("skins-none"));
        QVERIFY(none);
        QTRY_VERIFY(none->isVisible());
        QCOMPARE(none->text(), QStringLiteral("По фильтру ничего не найдено"));
        // The heads stay in place above the message, so an empty list does not take away the means
        // to sort.
        QVERIFY(table.heads()->isVisible());
    }

    // The busy set puts a spinner in the line's switch.
    void tableBusy() {
        const SkinBoard board = skinBoardOf({skinRowJson({"AK-47 | Redline (Field-Tested)"})});
        SkinTable table(_world->context(), nullptr, {});
        table.resize(1280, 600);
        // The busy set holds market names, the same keys by which the table finds its lines.
        table.setRows({&board.rows.front()}, QStringLiteral("RUB"), {}, {QStringLiteral("AK-47 | Redline (Field-Tested)")},
                      false, kSkinsNow);
        table.show();
        QTRY_VERIFY(table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)")));
        QVERIFY(table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)"))
                    ->findChild<QWidget*>(QStringLiteral("skin-selling-busy")));
        // Done: the line gets its switch back, and the spinner's line goes rather than wait as a spare.
        QPointer<QWidget> spinnerLine = table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)"));
        table.setRows({&board.rows.front()}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        QWidget* line = table.lines()->rowWidget(QStringLiteral("AK-47 | Redline (Field-Tested)"));
        // Compares widgets: the busy line is replaced by another and not changed in place. This is
        // checked directly after setRows, without waiting.
        QVERIFY(line && line != spinnerLine);
        QVERIFY(!line->findChild<QWidget*>(QStringLiteral("skin-selling-busy")));
        QVERIFY(line->findChild<QWidget*>(QStringLiteral("skin-selling-switch")));
        // Polled, since the old line may be deleted later in the event loop. The QPointer turns
        // null when that happens.
        QTRY_VERIFY(!spinnerLine);
    }

    // After a new order every line in view shows its own row (title, figures, lock tip, profit,
    // switch, aggressive mark, one state badge) at its place, and its taps act on that row,
    // although most of those lines showed other rows before.
    void tableLinesFollowANewOrder_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::newRow("operator") << true;
        QTest::newRow("user") << false;
    }
    void tableLinesFollowANewOrder() {
        QFETCH(bool, isOperator);
        // The rows cycle through these by i % 5 and through their other properties by 2, 3, 4, 6
        // and 7, so lines that swap places rarely agree in everything and a leftover value shows.
        const char* const states[] = {"leading", "undercut", "stuck", "paused", "blocked"};
        std::vector<Json> json;
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            names << QStringLiteral("AK-47 | Line %1 (Field-Tested)").arg(i);
            // Keeps the UTF-8 bytes alive while the row is built, because constData() points into
            // this array.
            const QByteArray name = names.last().toUtf8();
            Json r = skinRowJson({name.constData(), i % 3, 1 + i % 4, i % 4 == 0 ? 2 : 0, i % 3 != 0, states[i % 5],
                                  i % 6 == 0 ? std::nullopt : std::optional<qint64>(1000 + i * 10)});
            r["marketHashName"] = name.toStdString();
            r["aggressive"] = i % 5 == 0;
            r["note"] = i % 2 == 1 ? QStringLiteral("заметка %1").arg(i).toStdString() : std::string();
            // Runs from -300 to 300 in steps of 100, so losses, zero and gains all occur among the
            // rows.
            r["profitPerSaleMinor"] = (i % 7) * 100 - 300;
            r["nextUnlockAt"] = "2026-12-15T15:00:00Z";
            json.push_back(r);
        }
        const SkinBoard board = skinBoardOf(std::move(json));
        // Both lists point into board.rows, and board is const, so the pointers stay valid through
        // both calls of setRows.
        QList<const SkinBoardRow*> order, reversed;
        for (const SkinBoardRow& r : board.rows) order << &r;
        for (auto it = order.crbegin(); it != order.crend(); ++it) reversed << *it;
        QList<QString> opened;
        QList<QPair<QString, bool>> switched;
        SkinTableHandlers h;
        h.open = [&opened](const SkinBoardRow& r) { opened << r.marketHashName; };
        h.selling = [&switched](const SkinBoardRow& r, bool on) { switched << qMakePair(r.marketHashName, on); };
        h.aggressive = [&opened](const SkinBoardRow& r) { opened << QStringLiteral("zero:") + r.marketHashName; };
        SkinTable table(_world->context(), nullptr, std::move(h));
        table.resize(1280, 600);
        table.setRows(order, QStringLiteral("RUB"), {}, {}, isOperator, kSkinsNow);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTRY_VERIFY(table.lines()->rowWidget(names.first()));
        // Remembers which row each widget showed before the change; this is how the loop below
        // recognises a widget that has been reused.
        QHash<QWidget*, QString> shownBefore;
        for (const QString& n : std::as_const(names))
            if (QWidget* w = table.lines()->rowWidget(n)) shownBefore.insert(w, n);

        table.setRows(reversed, QStringLiteral("RUB"), {SkinSortCol::ours, false}, {}, isOperator, kSkinsNow);
        // The last name is at the top after the reversal, so its line has to appear in view. Once
        // it has, the new order is in place.
        QTRY_VERIFY(table.lines()->rowWidget(names.last()));
        QWidget* anotherRowsLine = nullptr;
        int inView = 0;
        for (int place = 0; place < reversed.size(); ++place) {
            const SkinBoardRow& r = *reversed[place];
            QWidget* line = table.lines()->rowWidget(r.marketHashName);
            // The list makes widgets near the view alone, so most of the 60 rows have none and are
            // skipped.
            if (!line) continue;
            ++inView;
            // A widget missing from the map gets the row's own name as the default and is not
            // counted. What remains is a widget that showed one row before and shows another now.
            if (shownBefore.value(line, r.marketHashName) != r.marketHashName) anotherRowsLine = line;
            // A reused line must also move: its position has to be that of its place in the new
            // order.
            QCOMPARE(line->y(), table.lines()->rowTop(place));
            QVERIFY(line->isVisible());
            auto* title = line->findChild<SkinTitle*>();
            QVERIFY(title);
            QCOMPARE(title->marketName(), r.marketHashName);
            QCOMPARE(title->text(), splitSkinName(r.marketHashName).first);
            // the title's measured size is its own name's, not the last row's
            QCOMPARE(title->sizeHint(), SkinTitle(_world->context(), r.marketHashName, textSize::medium, 1, false).sizeHint());
            const QStringList texts = sbrLabelTexts(line);
            QVERIFY(texts.contains(r.ourPriceMinor ? priceText(*r.ourPriceMinor, QStringLiteral("RUB")) : QStringLiteral("—")));
            QVERIFY(texts.contains(QString::number(r.held)));
            if (!r.note.isEmpty()) QVERIFY(texts.contains(r.note));
            // Compared even when the note is empty, so a note left over from the row shown before
            // is caught.
            QCOMPARE(line->findChild<QLabel*>(QStringLiteral("skin-note"))->text(), r.note);
            QCOMPARE(line->findChild<QLabel*>(QStringLiteral("skin-profit"))->text(),
                     skinProfitLook(r, QStringLiteral("RUB")).text);
            // A row with nothing locked must have its tooltip cleared, or the earlier row's
            // countdown would stay on it.
            QCOMPARE(line->findChild<QLabel*>(QStringLiteral("skin-locked"))->toolTip(),
                     r.locked ? skinLockedText(r, kSkinsNow) : QString());
            auto* sell = line->findChild<SkinSellSwitch*>();
            QVERIFY(sell && sell->toggle());
            QCOMPARE(static_cast<KitSwitch*>(sell->toggle())->shownOn(), r.selling);
            // Exactly one: a new badge added without removing the old one would make two.
            QCOMPARE(line->findChildren<QWidget*>(QStringLiteral("skin-state")).size(), 1);
            if (isOperator) {
                auto* chip = line->findChild<QAbstractButton*>(QStringLiteral("skin-zero-chip"));
                QVERIFY(chip);
                // For an operator the chip is on each line, so its tooltip is what tells whether
                // the row is aggressive.
                QCOMPARE(chip->toolTip(), QString::fromUtf8(r.aggressive ? skinsBoardTexts::kZeroOnTip
                                                                         : skinsBoardTexts::kZeroOffTip));
            } else {
                auto* zero = line->findChild<QWidget*>(QStringLiteral("skin-zero"));
                // For others the mark may be absent or merely hidden on a row that is not
                // aggressive; both count as not shown.
                QCOMPARE(zero && !zero->isHidden(), r.aggressive);
            }
        }
        // The loop skips rows without a widget, so without this it could pass having checked next
        // to nothing.
        QVERIFY(inView > 5);
        // Without a reused line the test would prove nothing about reuse, and the taps below need
        // one.
        QVERIFY(anotherRowsLine);
        // Taps on a line that showed another row act on the row it shows now.
        const QString now = anotherRowsLine->findChild<SkinTitle*>()->marketName();
        const SkinBoardRow* nowRow = *std::find_if(order.cbegin(), order.cend(),
                                                   [&now](const SkinBoardRow* r) { return r->marketHashName == now; });
        // The corner of the line, away from the switch and the chip, so the tap belongs to the
        // line itself.
        QTest::mouseClick(anotherRowsLine, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(opened, QList<QString>{now});
        anotherRowsLine->findChild<SkinSellSwitch*>()->toggle()->click();
        // One call, for the row shown now, with the opposite of its present state. The earlier
        // row's name here would mean that the handler still held the old row.
        QCOMPARE(switched, (QList<QPair<QString, bool>>{qMakePair(now, !nowRow->selling)}));
        if (isOperator) {
            anotherRowsLine->findChild<QAbstractButton*>(QStringLiteral("skin-zero-chip"))->click();
            QCOMPARE(opened.last(), QStringLiteral("zero:") + now);
        }
    }

    // A line kept through a narrower list keeps its view but takes the band of its new place.
    void tableBandsFollowThePlace() {
        const SkinBoard board = skinBoardOf({skinRowJson({"AK-47 | Redline (Field-Tested)"}),
                                             skinRowJson({"AWP | Asiimov (Field-Tested)"}),
                                             skinRowJson({"M4A4 | Howl (Field-Tested)"})});
        SkinTable table(_world->context(), nullptr, {});
        table.resize(1280, 600);
        table.setRows({&board.rows[0], &board.rows[1], &board.rows[2]}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QString second = QStringLiteral("AWP | Asiimov (Field-Tested)");
        QTRY_VERIFY(table.lines()->rowWidget(second));
        // Reads one pixel near the corner of the line, where its background shows and no text
        // does.
        const auto band = [&table](const QString& key) { return table.lines()->rowWidget(key)->grab().toImage().pixel(2, 2); };
        const QRgb even = band(QStringLiteral("AK-47 | Redline (Field-Tested)"));
        const QRgb odd = band(second);
        // If the two bands looked alike, the comparisons after the change would pass whatever the
        // table did.
        QVERIFY(even != odd);
        QWidget* kept = table.lines()->rowWidget(second);
        // Leaving out the first row moves the second from place 1 to 0 and the third from 2 to 1,
        // so each of them must change its band.
        table.setRows({&board.rows[1], &board.rows[2]}, QStringLiteral("RUB"), {}, {}, false, kSkinsNow);
        QTRY_COMPARE(table.lines()->rowWidget(second)->y(), 0);
        // It is the same widget as before, so the new band was applied to a living line and did
        // not come with a new one.
        QCOMPARE(table.lines()->rowWidget(second), kept);
        QCOMPARE(band(second), even);
        QCOMPARE(band(QStringLiteral("M4A4 | Howl (Field-Tested)")), odd);
    }

    // The title's lines are cut again when its width changes: two lines when narrow, one when
    // wide, and back again.
    void titleFollowsItsWidth() {
        SkinTitle title(_world->context(), QStringLiteral("StatTrak™ M4A1-S | Chantico's Fire (Minimal Wear)"), 14, 2, false);
        const int wide = title.heightForWidth(900);
        const int narrow = title.heightForWidth(90);
        QVERIFY(narrow > wide);
        // Measured again in the opposite order, so a cut remembered from the last width would be
        // found out.
        QCOMPARE(title.heightForWidth(900), wide);
        QCOMPARE(title.heightForWidth(90), narrow);
        SkinTitle single(_world->context(), QStringLiteral("AK-47 | Redline (Field-Tested)"), 14, 1, false);
        // A title limited to one line has the same height at any width, so it must not make its
        // layout ask for one, and its minimum height must equal the preferred one.
        QVERIFY(!single.hasHeightForWidth());
        QCOMPARE(single.minimumSizeHint().height(), single.sizeHint().height());
    }
};

// As in the other test, the .moc include stays after the class, because the Q_OBJECT class is
// declared in this .cpp file.
QUANDREL_TEST(TstSkinBoardRows);
#include "tst_skin_board_rows.moc"
