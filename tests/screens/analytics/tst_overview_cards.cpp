// The quiet-losses overview's cards built straight from records: the week's profit and its
// colour and cost mark, the shares that turn yellow past their bounds, the hold and frozen
// rows, the behaviour lines that come and go, the three skin rows (a tap opens the skin's
// history), English, and figures no server should send (NaN, 1e308, negative counts) that still
// give a card.
#include <QtTest>
#include <cmath>
#include <limits>

#include "report_screen_support.h"
#include "report_test_support.h"
#include "screens/analytics/overview_cards.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/skin_services.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Records the skins whose history the rows open.
class OcSheets final : public SkinServices {
public:
    // One entry per call, in order, so a test sees a double opening as well as a wrong name.
    QStringList dives;
    void showSkinDive(QWidget*, const QString& name, const std::optional<RecentSale>&) override { dives << name; }
};

// The colour is read from the palette's WindowText, the role QLabel paints its text with.
QColor ocColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
QColor ocShown(QRgb c) { return AppTheme::current().shown(c); }
QColor ocMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }

const QString kNan = QStringLiteral("nan");

double ocNumber(const QString& text) {
    if (text == kNan) return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

// A fresh record on each call, so a test may change the fields it is about and leave the rest at
// the demo figures, such as the 11 copies in the frozen title, which the tests check word for
// word.
Overview ocOverview() { return Overview::fromJson(demoAnswer("GET /accounts/overview")); }

}  // namespace

class TstOverviewCards final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

    // A card under a shown host, so labels report what a person would see.
    std::unique_ptr<QWidget> host(QWidget* card) {
        // The layout hands the card to the host, so the host owns it: labels found through the
        // returned pointer are valid only while that pointer lives, and the card must not be
        // deleted elsewhere.
        auto h = std::make_unique<QWidget>();
        auto* col = new QVBoxLayout(h.get());
        col->addWidget(card);
        h->resize(640, 400);
        h->show();
        return h;
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    // The language is set for the whole program, so inEnglish() would leave it changed for what
    // runs next. It goes back here and not at the end of that test, because a failed QCOMPARE
    // returns early, while cleanup() runs either way.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The profit's colour (0 is a gain) and its "~" with the cost note under it.
    void weekProfit_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<int>("sold");
        QTest::addColumn<int>("costed");
        QTest::addColumn<int>("estimated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gain");
        QTest::addColumn<QString>("note");
        // Only a figure above zero is expected with showSign; zero counts as a gain for the colour
        // but is written plain.
        QTest::newRow("zero, all costed") << qint64(0) << 5 << 5 << 0 << moneyText(0, "RUB") << true << QString();
        // The smallest loss there is: the colour must turn at -1, without rounding to whole
        // roubles first.
        QTest::newRow("one minor unit lost") << qint64(-1) << 5 << 5 << 0 << moneyText(-1, "RUB") << false << QString();
        // All 5 sales have a cost, but 1 cost is an estimate, which is enough for the "~" and the
        // note.
        QTest::newRow("one estimated cost") << qint64(214300) << 5 << 5 << 1 << "~" + moneyText(214300, "RUB", {.showSign = true})
                                            << true << u8("~ у 1 закупка по оценке");
        // 4 costs for 5 sales mark the figure too, with no estimate among them. costNote() returns
        // an optional, and the expected note is built from it, so this row does not repeat its
        // wording.
        QTest::newRow("fewer costed than sold") << qint64(100) << 5 << 4 << 0 << "~" + moneyText(100, "RUB", {.showSign = true})
                                                << true << u8("~ ") + *costNote(5, 4, 0);
    }
    void weekProfit() {
        QFETCH(qint64, profit);
        QFETCH(int, sold);
        QFETCH(int, costed);
        QFETCH(int, estimated);
        QFETCH(QString, text);
        QFETCH(bool, gain);
        QFETCH(QString, note);
        Overview o = ocOverview();
        o.profitPerWeekMinor = profit;
        o.weekSoldCount = sold;
        o.weekCostedCount = costed;
        o.weekEstimatedCostCount = estimated;
        auto h = host(overviewEarningCard(o));
        auto* figure = h->findChild<QLabel*>("overview-week-profit");
        QVERIFY(figure);
        QCOMPARE(figure->text(), text);
        QCOMPARE(ocColour(figure), ocShown(gain ? tone::green : tone::softError));
        QCOMPARE(shownLabel(h.get(), "overview-week-note"), note);
    }

    // The stock-out share: muted up to 0.3, yellow above; a share no percent can tell reads "—".
    void stockoutShare_data() {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("warn");
        QTest::newRow("0.3") << "0.3" << "30" << false;
        QTest::newRow("0.31") << "0.31" << "31" << true;
        // 0.125 is exact in binary, so this is a true half: 12.5 percent goes up to 13.
        QTest::newRow("0.125 rounds up") << "0.125" << "13" << false;
        // NaN compares false with any bound, so the line stays muted while the number becomes a
        // dash.
        QTest::newRow("NaN") << kNan << u8("—") << false;
        // 1e308 is a finite double and is over the bound, hence yellow; times 100 it passes the
        // largest double, about 1.8e308, and has no percent to print, hence the dash. The colour
        // and the number can therefore disagree.
        QTest::newRow("1e308") << "1e308" << u8("—") << true;
    }
    void stockoutShare() {
        QFETCH(QString, share);
        QFETCH(QString, number);
        QFETCH(bool, warn);
        Overview o = ocOverview();
        o.stockoutLossShare = ocNumber(share);
        auto h = host(overviewEarningCard(o));
        auto* line = h->findChild<QLabel*>("overview-stockout");
        QVERIFY(line);
        QCOMPARE(line->text(), u8("Теряем ") + number + u8("% заработка просто потому, что полки пустые."));
        QCOMPARE(ocColour(line), warn ? ocShown(tone::yellow) : ocMuted());
    }

    // Lines that only a figure brings: the pre-bot stock and the stock-out share.
    void earningOptionalLines() {
        Overview o = ocOverview();
        // The two lines have different marks of absence: 0 in the plain number takes away the
        // pre-bot line, an empty optional the stock-out line. The forecast checked below must
        // remain without either of them.
        o.legacyProfitPerWeekMinor = 0;
        o.stockoutLossShare.reset();
        auto h = host(overviewEarningCard(o));
        QVERIFY(!h->findChild<QLabel*>("overview-legacy"));
        QVERIFY(!h->findChild<QLabel*>("overview-stockout"));
        QCOMPARE(shownLabel(h.get(), "overview-forecast"),
                 u8("С того, что реально на складе: ") + moneyText(o.forecastProfitMinor, "RUB") + u8(" за следующую неделю."));
    }

    void holdRow_data() {
        QTest::addColumn<int>("covered");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("warn");
        QTest::newRow("4 of 4") << 4 << 4 << u8("по всем 4 аккаунтам") << false;
        QTest::newRow("3 of 4")
            << 3 << 4 << u8("посчитано по 3 из 4 аккаунтов — остальные ещё не опрашивались") << true;
        // No accounts at all counts as full cover, so 0 of 0 gets the "all" wording and no
        // warning.
        QTest::newRow("no accounts") << 0 << 0 << u8("по всем 0 аккаунтам") << false;
    }
    void holdRow() {
        QFETCH(int, covered);
        QFETCH(int, total);
        QFETCH(QString, note);
        QFETCH(bool, warn);
        Overview o = ocOverview();
        o.holdAccountsCovered = covered;
        o.holdAccountsTotal = total;
        auto h = host(overviewMoneyRow(o));
        auto* sub = h->findChild<QLabel*>("overview-hold-note");
        QVERIFY(sub);
        QCOMPARE(sub->text(), note);
        QCOMPARE(ocColour(sub), warn ? ocShown(tone::yellow) : ocMuted());
        QCOMPARE(shownLabel(h.get(), "overview-hold-value"), moneyText(o.inHoldMinor, "RUB"));
    }

    // The frozen card's subtitle needs the weekly cost.
    void frozenCard_data() {
        QTest::addColumn<bool>("withCost");
        QTest::newRow("with the weekly cost") << true;
        QTest::newRow("without it") << false;
    }
    void frozenCard() {
        QFETCH(bool, withCost);
        Overview o = ocOverview();
        if (!withCost) o.frozenWeeklyCostMinor.reset();
        auto h = host(overviewFrozenCard(o));
        QCOMPARE(shownLabel(h.get(), "overview-frozen-title"),
                 moneyText(o.frozenMinor, "RUB") + u8(" заморожено в 11 копиях, которые не продаются"));
        QCOMPARE(shownLabel(h.get(), "overview-frozen-note"),
                 withCost ? u8("При доходности работающего склада это ") + moneyText(61400, "RUB") + u8(" в неделю мимо кассы.")
                          : QString());
    }

    // Which behaviour lines show, and the colour of the ones that can warn.
    void behaviourLines_data() {
        QTest::addColumn<int>("bets");
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("blind");  // empty: none
        QTest::addColumn<int>("priced");
        QTest::addColumn<QStringList>("sources");
        // Both lists are compared in order: lines holds the object names as the labels are found
        // in the card, warned the yellow ones among them.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("warned");
        // With neither bets nor pending ones there is nothing to report, so the leadership line is
        // left out; decisions and schedule are there in each row.
        QTest::newRow("nothing to hold, quiet")
            << 0 << 0 << true << "" << 10 << QStringList{} << QStringList{"overview-decisions", "overview-schedule"}
            << QStringList{};
        // A pending count of 2 with 0 bets is enough to bring the leadership line, so either
        // number will do.
        QTest::newRow("pending only, loud hour")
            << 0 << 2 << false << "" << 10 << QStringList{}
            << QStringList{"overview-leadership", "overview-decisions", "overview-schedule"}
            << QStringList{"overview-schedule"};
        // A share of nothing says nothing: with 0 prices in the window even 0.9 brings no line.
        QTest::newRow("blind share with nothing priced")
            << 3 << 0 << true << "0.9" << 0 << QStringList{} << QStringList{"overview-leadership", "overview-decisions",
                                                                             "overview-schedule"}
            << QStringList{};
        QTest::newRow("blind share 0.5 is muted")
            << 0 << 0 << true << "0.5" << 40 << QStringList{} << QStringList{"overview-decisions", "overview-schedule",
                                                                              "overview-blind"}
            << QStringList{};
        // 0.51 is just over the bound of 0.5, so the blind line turns yellow; the sources line has
        // no bound and is yellow as soon as a source is silent.
        QTest::newRow("blind share 0.51 and silent sources")
            << 0 << 0 << true << "0.51" << 40 << QStringList{"steam", "csfloat"}
            << QStringList{"overview-decisions", "overview-schedule", "overview-blind", "overview-sources"}
            << QStringList{"overview-blind", "overview-sources"};
        QTest::newRow("blind share NaN")
            << 0 << 0 << true << kNan << 40 << QStringList{} << QStringList{"overview-decisions", "overview-schedule",
                                                                             "overview-blind"}
            << QStringList{};
    }
    void behaviourLines() {
        QFETCH(int, bets);
        QFETCH(int, pending);
        QFETCH(bool, quiet);
        QFETCH(QString, blind);
        QFETCH(int, priced);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, warned);
        Overview o = ocOverview();
        o.leadershipBets = bets;
        o.leadershipPending = pending;
        o.scheduleIsQuiet = quiet;
        // std::optional is spelled out so that both branches of the conditional have a common
        // type.
        o.blindPricingShare = blind.isEmpty() ? std::nullopt : std::optional(ocNumber(blind));
        o.pricedInWindow = priced;
        o.staleReferenceSources = sources;
        auto h = host(overviewBehaviourCard(o));
        QStringList shown, yellow;
        // findChildren() walks the card depth first, in the order of the children, so a line moved
        // to another place fails the comparison too. Labels without an "overview-" name are passed
        // over.
        for (QLabel* l : h->findChildren<QLabel*>())
            if (l->isVisibleTo(h.get()) && l->objectName().startsWith(QLatin1String("overview-"))) {
                shown << l->objectName();
                if (ocColour(l) == ocShown(tone::yellow)) yellow << l->objectName();
            }
        QCOMPARE(shown, lines);
        QCOMPARE(yellow, warned);
        QCOMPARE(shownLabel(h.get(), "overview-schedule"),
                 quiet ? u8("Суточные пересчёты идут в действительно тихий час.")
                       : u8("Суточные пересчёты идут не в самый тихий час — стоит перенести."));
        if (!sources.isEmpty())
            QCOMPARE(shownLabel(h.get(), "overview-sources"),
                     u8("Источники цен не отвечают: steam, csfloat. Сравнение с этими площадками сейчас не работает."));
        if (blind == QLatin1String("0.51"))
            QCOMPARE(shownLabel(h.get(), "overview-blind"), u8("Без реальных данных о продажах выставлено 51% цен (из 40)"));
    }

    void behaviourTexts() {
        // The demo record is used unchanged. Its counts 29, 46, 5, 38 and 6 all differ, so two
        // fields swapped in a sentence would change the text and be noticed.
        Overview o = ocOverview();
        auto h = host(overviewBehaviourCard(o));
        QCOMPARE(shownLabel(h.get(), "overview-leadership"), u8("Удержание дна: сработало 29 из 46, ждут оценки 5"));
        QCOMPARE(shownLabel(h.get(), "overview-decisions"), u8("Автокоррекций порога оценено 38, ждут 6"));
    }

    // The cross-venue gap: a plus and whole percent; a negative gap takes the minus sign.
    void crossMarketGap_data() {
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QString>("shown");
        // 6.9 percent goes to 7: the gap is rounded, not cut.
        QTest::newRow("0.069") << "0.069" << "+7%";
        QTest::newRow("zero") << "0" << "+0%";
        // -3.7 percent goes to 4 with U+2212 in front, the typographic minus, which does not
        // compare equal to a plain hyphen.
        QTest::newRow("negative") << "-0.037" << u8("\u22124%");
        // Here the dash stands alone with neither sign nor percent, unlike in the sentences of the
        // cards, where the percent sign stays.
        QTest::newRow("NaN") << kNan << u8("—");
        QTest::newRow("1e308") << "1e308" << u8("—");
    }
    void crossMarketGap() {
        QFETCH(QString, gap);
        QFETCH(QString, shown);
        CrossMarketRow r = CrossMarketRow::fromJson(Json{{"marketHashName", "AK-47 | Redline (Field-Tested)"}, {"copies", 6},
                                                         {"ourAsk", 233400}});
        // JSON has no NaN, so the gap is put into the record after parsing.
        r.gapToBest = ocNumber(gap);
        auto h = host(overviewCrossMarketRow(r, "RUB", {}));
        QCOMPARE(shownLabel(h.get(), "overview-cross-AK-47 | Redline (Field-Tested)-value"), shown);
        // Without a venue from the server the row names skinport.
        QCOMPARE(shownLabel(h.get(), "overview-cross-AK-47 | Redline (Field-Tested)-note"),
                 u8("мы просим ") + moneyText(233400, "RUB") + u8(" · дороже на skinport · у нас 6 шт."));
    }

    // The other two rows: their subtitles, and a value only when there is one.
    void skinRows() {
        PushedOutSkin pushed = PushedOutSkin::fromJson(
            Json{{"marketHashName", "AK-47 | Vulcan (Field-Tested)"}, {"ourStock", 6}, {"cheaperRivals", 4}, {"bookSize", 57}});
        auto h1 = host(overviewPushedOutRow(pushed, "RUB", {}));
        QCOMPARE(shownLabel(h1.get(), "overview-pushed-AK-47 | Vulcan (Field-Tested)-note"),
                 u8("дешевле нас 4 из 57 предложений, у нас 6 копий"));
        // The record came without a frozen sum, and then the label must not exist at all, which
        // differs from showing an empty one or 0.
        QVERIFY(!h1->findChild<QLabel*>("overview-pushed-AK-47 | Vulcan (Field-Tested)-value"));
        pushed.frozenMinor = 1188000;
        auto h2 = host(overviewPushedOutRow(pushed, "RUB", {}));
        auto* frozen = h2->findChild<QLabel*>("overview-pushed-AK-47 | Vulcan (Field-Tested)-value");
        QVERIFY(frozen);
        QCOMPARE(frozen->text(), moneyText(1188000, "RUB"));
        QCOMPARE(ocColour(frozen), ocShown(tone::yellow));

        SkinCompletion failing = SkinCompletion::fromJson(
            Json{{"marketHashName", "Kilowatt Case"}, {"sales", 38}, {"failed", 6}, {"failureRate", 0.158}, {"lostMinor", 12600}});
        auto h3 = host(overviewFailingRow(failing, "RUB", {}));
        // 0.158 is printed with one decimal and a comma, while the stock-out and blind shares are
        // whole percents.
        QCOMPARE(shownLabel(h3.get(), "overview-failing-Kilowatt Case-note"), u8("6 из 38 продаж не дошли (15,8%)"));
        auto* lost = h3->findChild<QLabel*>("overview-failing-Kilowatt Case-value");
        QCOMPARE(lost->text(), moneyText(12600, "RUB"));
        QCOMPARE(ocColour(lost), ocShown(tone::softError));
        failing.failureRate = std::numeric_limits<double>::quiet_NaN();
        auto h4 = host(overviewFailingRow(failing, "RUB", {}));
        // Only the percent is lost; 6 of 38 come from the counts and stay.
        QCOMPARE(shownLabel(h4.get(), "overview-failing-Kilowatt Case-note"), u8("6 из 38 продаж не дошли (—%)"));
    }

    // A tap on any of the three rows opens that skin's history through the screen's opener.
    void rowTapOpensSkin_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("pushed out") << 0;
        QTest::newRow("failing") << 1;
        QTest::newRow("cross-venue") << 2;
    }
    void rowTapOpensSkin() {
        QFETCH(int, kind);
        OcSheets sheets;
        // The rows open nothing by themselves: the tap goes through the services installed in the
        // world's scope. sheets is local while the world lives until cleanup(), so the slot is
        // emptied again at the end of the test.
        _world->fixture->scope->get<SkinServicesSlot>().install(&sheets);
        const QString name = QStringLiteral("AWP | Asiimov (Field-Tested)");
        const AppContext ctx = _world->context();
        QWidget* hostWidget = nullptr;
        // The tap has to exist before the row, and the host only after it, so hostWidget is
        // captured by reference and filled in before the click.
        const SkinTap tap = [ctx, &hostWidget](const QString& n) { skinServices(ctx).showSkinDive(hostWidget, n); };
        QWidget* row = nullptr;
        // Only the name is given, so the three fromJson() calls also have to cope with the other
        // fields missing.
        const Json base{{"marketHashName", name.toStdString()}};
        if (kind == 0) row = overviewPushedOutRow(PushedOutSkin::fromJson(base), "RUB", tap);
        else if (kind == 1) row = overviewFailingRow(SkinCompletion::fromJson(base), "RUB", tap);
        else row = overviewCrossMarketRow(CrossMarketRow::fromJson(base), "RUB", tap);
        auto h = host(row);
        hostWidget = h.get();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QCOMPARE(sheets.dives, QStringList{name});
        _world->fixture->scope->get<SkinServicesSlot>().install(nullptr);
    }

    // The skin's name and the sources come from the server: shown as written, never as markup.
    void serverTextsPlain() {
        // The name has both a tag and an entity. A QLabel left on its default format would guess
        // rich text from the tag and draw it bold, while text() would still return the source
        // string, so the format is checked as well as the text.
        const QString name = QStringLiteral("<b>Case</b> &amp;");
        SkinCompletion s;
        s.marketHashName = name;
        auto h = host(overviewFailingRow(s, "RUB", {}));
        auto* title = h->findChild<QLabel*>("overview-failing-" + name + "-title");
        QVERIFY(title);
        QCOMPARE(title->text(), name);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        Overview o = ocOverview();
        o.staleReferenceSources = QStringList{QStringLiteral("<i>steam</i>")};
        auto h2 = host(overviewBehaviourCard(o));
        QCOMPARE(h2->findChild<QLabel*>("overview-sources")->textFormat(), Qt::PlainText);
    }

    // Figures no server should send still give every card.
    void badFigures() {
        Overview o;
        // The lowest qint64 has no positive counterpart, so code that formats a loss by negating
        // it would overflow here.
        o.profitPerWeekMinor = std::numeric_limits<qint64>::min();
        o.weekSoldCount = -3;
        o.weekCostedCount = -5;
        o.weekEstimatedCostCount = -1;
        o.holdAccountsCovered = -2;
        o.holdAccountsTotal = -1;
        o.deadCopies = -4;
        o.leadershipBets = -1;
        o.leadershipPending = -1;
        o.stockoutLossShare = -std::numeric_limits<double>::infinity();
        o.blindPricingShare = 1e308;
        // Must be above 0, or the blind line would not be there for the check at the end.
        o.pricedInWindow = 5;
        // The braces build all four cards before the first is hosted; each host then deletes its
        // card at the end of its turn.
        for (QWidget* card : {overviewEarningCard(o), overviewMoneyRow(o), overviewFrozenCard(o), overviewBehaviourCard(o)}) {
            auto h = host(card);
            QVERIFY(card->sizeHint().isValid());
        }
        Overview shown = o;
        auto h = host(overviewBehaviourCard(shown));
        QCOMPARE(shownLabel(h.get(), "overview-blind"), u8("Без реальных данных о продажах выставлено —% цен (из 5)"));
    }

    void inEnglish() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        Overview o = ocOverview();
        auto h = host(overviewBehaviourCard(o));
        QCOMPARE(shownLabel(h.get(), "overview-leadership"), u8("Holding the bottom: 29 of 46 worked, 5 awaiting judgement"));
        QCOMPARE(shownLabel(h.get(), "overview-decisions"), u8("38 automatic floor changes judged, 6 pending"));
        QCOMPARE(shownLabel(h.get(), "overview-blind"), u8("8% of prices set with no real sales data (of 412)"));
        auto e = host(overviewEarningCard(o));
        QCOMPARE(shownLabel(e.get(), "overview-stockout"), u8("Losing 12% of the earnings simply to empty shelves."));
        // The cost note stays Russian.
        QCOMPARE(shownLabel(e.get(), "overview-week-note"), u8("~ ") + *costNote(17, 15, 2));
        PushedOutSkin p = PushedOutSkin::fromJson(Json{{"marketHashName", "X"}, {"ourStock", 6}, {"cheaperRivals", 4}, {"bookSize", 57}});
        auto r = host(overviewPushedOutRow(p, "RUB", {}));
        QCOMPARE(shownLabel(r.get(), "overview-pushed-X-note"), u8("4 of 57 offers are cheaper than us, we hold 6"));
        SkinCompletion f = SkinCompletion::fromJson(Json{{"marketHashName", "X"}, {"sales", 5}, {"failed", 1}, {"failureRate", 0.2}});
        auto r2 = host(overviewFailingRow(f, "RUB", {}));
        // The decimal comma stays in English: 0.2 gives 20,0.
        QCOMPARE(shownLabel(r2.get(), "overview-failing-X-note"), u8("1 of 5 sales never completed (20,0%)"));
        CrossMarketRow c = CrossMarketRow::fromJson(Json{{"marketHashName", "X"}, {"copies", 2}, {"ourAsk", 1000}, {"bestVenue", "lis-skins"}});
        auto r3 = host(overviewCrossMarketRow(c, "RUB", {}));
        QCOMPARE(shownLabel(r3.get(), "overview-cross-X-note"),
                 u8("we ask ") + moneyText(1000, "RUB") + u8(" · dearer on lis-skins · we hold 2"));
    }

    // The section title carries no padding of its own: the screen spaces it.
    void sectionTitleUnpadded() {
        QWidget* title = overviewSectionTitle(QStringLiteral("Тихие потери"));
        auto h = host(title);
        QCOMPARE(title->contentsMargins(), QMargins());
        QCOMPARE(title->accessibleName(), QStringLiteral("Тихие потери"));
    }
};

// A class with Q_OBJECT that is defined in a .cpp needs its moc output included after the
// definition, hence the include at the very end.
QUANDREL_TEST(TstOverviewCards);
#include "tst_overview_cards.moc"
