// The performance page's cards built straight from records: the weekly figure's colour and
// mark, the window's Russian suffix in English too, the notes; a skin row's button or verdict
// chip, its pace, profit and buying advice; pricing power; the hour bars' room and opacity; a
// tap that opens the skin's history; and figures no server should send (NaN, 1e308, negative
// counts, 5,000 skins, 25 hours) that still give a card.
#include <QtTest>
#include <cmath>
#include <limits>

#include "report_screen_support.h"
#include "report_test_support.h"
#include "screens/analytics/performance_cards.h"
#include "screens/analytics/performance_screen.h"
#include "shell/core/page_registry.h"
#include "theme/health_screen_style.h"
#include "utils/money_text.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Keeps the names it is asked to show and opens nothing, so a test can compare exactly what a tap
// requested. The sale passed along is ignored. tapOpensSkin puts an object of this type in the
// world's services slot.
class PcSheets final : public SkinServices {
public:
    QStringList dives;
    void showSkinDive(QWidget*, const QString& name, const std::optional<RecentSale>&) override { dives << name; }
};

const QString kPcNan = QStringLiteral("nan");
double pcNumber(const QString& text) {
    if (text == kPcNan) return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

// Reads the palette role a QLabel paints its text with, so colours are compared without rendering
// anything.
QColor pcColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
// Tones are raw values; the expected side of a comparison goes through the current theme too, so
// the tests hold whatever that theme makes of a tone.
QColor pcShown(QRgb c) { return AppTheme::current().shown(c); }

// A skin with counts only: profit, margin, days of stock, market pace and the buying offer are
// left unset, so each test adds just the part it is about. The rows for pace rely on the 2.6 sales
// a week and the 6 in stock.
SkinPerformance pcSkin(const char* verdict = "hold") {
    SkinPerformance s;
    s.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    s.sales = 11;
    s.salesPerWeek = 2.6;
    s.listed = 6;
    s.verdict = QString::fromLatin1(verdict);
    return s;
}

// The ceiling that tests pass is 190000 while maxBuyPrice is 205000. The two must stay different,
// because the advice text shows which of them was used.
RestockSuggestion pcSuggestion(std::optional<qint64> ceiling) {
    RestockSuggestion r;
    r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    r.maxBuyPrice = 205000;
    r.lisCeilingMinor = ceiling;
    return r;
}

// buyNow: "none", "worth" or "loss".
std::optional<BuyNow> pcBuyNow(const QString& kind, std::optional<double> percent = 9.4,
                               std::optional<QString> venue = QStringLiteral("lis-skins")) {
    // "none" means that the server sent no offer at all, which the row treats differently from an
    // offer that is a loss. Of the other words only "worth" sets worthBuying; any further word
    // would act as a loss.
    if (kind == QLatin1String("none")) return std::nullopt;
    BuyNow b;
    b.saleMinor = 231700;
    b.bestVenue = venue;
    b.bestPercent = percent;
    // A third ceiling, unlike the suggestion's 190000 and 205000, so an advice line of 201500 can
    // only come from the offer.
    b.lisCeilingMinor = 201500;
    b.worthBuying = kind == QLatin1String("worth");
    return b;
}

}  // namespace

// Each test builds one widget from records, puts it in a host window and reads labels, colours or
// geometry back through object names. The world lends the rows their context; only pageOfManySkins
// loads a whole page through its server.
class TstPerformanceCards final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

    // Adding the card to the layout makes the host its parent, so the returned pointer owns both.
    // Callers keep it in a local until the last check: dropping it would destroy the card under
    // their raw pointer. Showing the host gives the card a laid-out size, which the tap and the
    // histogram's height depend on.
    std::unique_ptr<QWidget> host(QWidget* card, int width = 640) {
        auto h = std::make_unique<QWidget>();
        auto* col = new QVBoxLayout(h.get());
        col->addWidget(card);
        h->resize(width, 600);
        h->show();
        return h;
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    // Runs after every data row, also after one that failed and returned early from its test. That
    // is why the language is put back here: it is global, and a row that switched to English would
    // otherwise change the texts the following rows expect.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The weekly figure: a gain at exactly 0, a loss below, "~" when costs are estimated.
    void summaryFigure_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gain");
        // The boundary pair: 0 still counts as a gain and is green, while a single minor unit
        // below it is red.
        QTest::newRow("exactly 0") << qint64(0) << false << moneyText(0, "RUB", {.showSign = true}) << true;
        QTest::newRow("one minor unit lost") << qint64(-1) << false << moneyText(-1, "RUB") << false;
        QTest::newRow("estimated") << qint64(214300) << true << "~" + moneyText(214300, "RUB", {.showSign = true}) << true;
    }
    void summaryFigure() {
        QFETCH(qint64, total);
        QFETCH(bool, estimated);
        QFETCH(QString, text);
        QFETCH(bool, gain);
        PerformanceSummary sum;
        // The total goes into the summary and into the one skin, so the two agree. The estimate
        // flag exists on the skin only, which means the card has to look through its skins to
        // decide on the "~" and on the note that explains it.
        sum.totalProfitPerWeek = total;
        SkinPerformance s = pcSkin();
        s.profitPerWeek = total;
        s.costEstimated = estimated;
        auto* card = new SummaryCard(sum, 30, {s});
        auto h = host(card);
        QCOMPARE(card->figure()->text(), text);
        QCOMPARE(card->figureColour(), pcShown(gain ? tone::green : tone::red));
        // The live glow stays off.
        QVERIFY(!card->figure()->haloShown());
        QCOMPARE(labelTexts(card, "perf-note").isEmpty(), !estimated);
        if (estimated) QCOMPARE(labelTexts(card, "perf-note"), QStringList{u8("~ у части скинов закупка по оценке.")});
    }

    // The caption's window suffix is Russian in both languages; the notes are yellow.
    void summaryCaption_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ru 30") << "ru" << 30 << u8("прибыль в среднем за неделю (окно 30 дней)");
        // Only the words before the bracket are translated. The 30 and 7 day rows show that the
        // number in the suffix follows the window given to the card.
        QTest::newRow("en 30") << "en" << 30 << u8("profit, weekly average (окно 30 дней)");
        QTest::newRow("en 7") << "en" << 7 << u8("profit, weekly average (окно 7 дней)");
    }
    void summaryCaption() {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, caption);
        AppLocalizations::setCurrentLanguage(language);
        PerformanceSummary sum;
        sum.skinsEarning = 6;
        sum.buyMore = 2;
        sum.skinsDead = 1;
        // Two rouble skins and one dollar skin: the note must name the 3010 in dollars alone,
        // because roubles are already the currency of the main figure. A rouble amount in the note
        // would break the exact comparison below.
        SkinPerformance rub = pcSkin(), usd = pcSkin();
        rub.profitPerWeek = 67300;
        usd.currency = QStringLiteral("USD");
        usd.profitPerWeek = 3010;
        auto* card = new SummaryCard(sum, days, {rub, rub, usd});
        auto h = host(card);
        QCOMPARE(shownLabel(card, "perf-total-caption"), caption);
        auto* note = card->findChild<QLabel*>("perf-note");
        QVERIFY(note);
        QCOMPARE(note->text(), u8("Ещё в $: ") + moneyText(3010, "USD", {.showSign = true}) + u8(" в неделю."));
        QCOMPARE(pcColour(note), pcShown(tone::yellow));
        QStringList stats;
        // Each stat is made of several labels. Joining their texts with a space, in the order they
        // are found, checks the number and its word together, for example "6" and "earning".
        for (const char* key : {"perf-stat-earning", "perf-stat-restock", "perf-stat-dead"}) {
            QWidget* stat = card->findChild<QWidget*>(QString::fromLatin1(key));
            QVERIFY(stat);
            QStringList parts;
            for (QLabel* l : stat->findChildren<QLabel*>()) parts << l->text();
            stats << parts.join(QLatin1Char(' '));
        }
        const QStringList expected = language == QLatin1String("ru")
                                         ? QStringList{u8("6 зарабатывают"), u8("2 докупить"), u8("1 не продаются")}
                                         : QStringList{u8("6 earning"), u8("2 restock"), u8("1 not selling")};
        QCOMPARE(stats, expected);
    }

    // The restock button, or the verdict chip with its label and colour.
    void buttonOrChip_data() {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("suggestion");
        QTest::addColumn<QString>("buyNow");
        QTest::addColumn<QString>("chip");  // empty: the button
        QTest::addColumn<uint>("colour");
        QTest::newRow("buy_more without anything") << "buy_more" << false << "none" << QString() << 0u;
        // The verdict "buy_more" outranks the offer: even a known loss leaves the button in place.
        QTest::newRow("buy_more, buying is a loss") << "buy_more" << true << "loss" << QString() << 0u;
        QTest::newRow("stop without suggestion") << "stop" << false << "none" << u8("Не брать") << uint(tone::red);
        // Under any other verdict a suggestion is needed, and then a missing offer counts as
        // permission. Only an offer known to be a loss, as two rows below, turns the button back
        // into a chip.
        QTest::newRow("hold with suggestion, no offer") << "hold" << true << "none" << QString() << 0u;
        QTest::newRow("hold with suggestion, worth buying") << "hold" << true << "worth" << QString() << 0u;
        QTest::newRow("hold with suggestion, a loss") << "hold" << true << "loss" << u8("Держать") << uint(tone::muted);
        // An offer worth taking does not bring the button by itself: without a suggestion the row
        // keeps its verdict chip.
        QTest::newRow("reduce") << "reduce" << false << "worth" << u8("Сократить") << uint(tone::yellow);
        QTest::newRow("unknown verdict") << "later" << false << "none" << u8("Держать") << uint(tone::muted);
        QTest::newRow("empty verdict") << "" << false << "none" << u8("Держать") << uint(tone::muted);
    }
    void buttonOrChip() {
        QFETCH(QString, verdict);
        QFETCH(bool, suggestion);
        QFETCH(QString, buyNow);
        QFETCH(QString, chip);
        QFETCH(uint, colour);
        SkinPerformance s = pcSkin();
        s.verdict = verdict;
        s.buyNow = pcBuyNow(buyNow);
        auto* row = new PerformanceSkinRow(_world->context(), s,
                                           suggestion ? std::optional(pcSuggestion(std::nullopt)) : std::nullopt);
        auto h = host(row);
        auto* button = row->findChild<SkinBuyButton*>("perf-restock");
        auto* verdictChip = row->findChild<VerdictChip*>("perf-verdict");
        // The two widgets exclude each other. An empty chip column means the button must exist and
        // the chip must not, and a filled one means the reverse, so a row that showed both or
        // neither would fail here.
        QCOMPARE(button != nullptr, chip.isEmpty());
        QCOMPARE(verdictChip != nullptr, !chip.isEmpty());
        if (button) QCOMPARE(button->chip()->inputs().label, u8("Докупить"));
        if (verdictChip) {
            QCOMPARE(verdictChip->text(), chip);
            QCOMPARE(verdictChip->colour(), QRgb(colour));
            // colour() gives the raw tone, while the ink is derived from it with 0.15 and then
            // mapped by the theme. Both are checked, since a right tone does not prove a right
            // ink.
            QCOMPARE(verdictChip->inkColour(), pcShown(AppColors::ink(QColor::fromRgba(colour), 0.15).rgba()));
        }
    }

    void verdictsInEnglish_data() {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("label");
        QTest::newRow("buy_more") << "buy_more" << "Restock";
        QTest::newRow("stop") << "stop" << "Stop";
        QTest::newRow("reduce") << "reduce" << "Reduce";
        QTest::newRow("hold") << "hold" << "Hold";
        // Verdicts are matched with their case: anything not spelled exactly as known gets the
        // look of "hold" and is not rejected.
        QTest::newRow("BUY_MORE is not buy_more") << "BUY_MORE" << "Hold";
    }
    void verdictsInEnglish() {
        QFETCH(QString, verdict);
        QFETCH(QString, label);
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(tx(verdictLook(verdict).label), label);
    }

    // The advice line: Russian in both languages, green unless buying now is a loss.
    void advice_data() {
        QTest::addColumn<QString>("buyNow");
        QTest::addColumn<bool>("suggestion");
        QTest::addColumn<bool>("ceiling");
        QTest::addColumn<QString>("percent");  // empty: none from the server
        QTest::addColumn<QString>("venue");    // empty: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warn");
        const QString ceil = moneyText(201500, "RUB");
        // The suggestion's own ceiling of 190000 wins over its maxBuyPrice. The next row leaves
        // the ceiling out and must fall back to 205000.
        QTest::newRow("suggestion with its ceiling") << "none" << true << true << "" << ""
                                                     << u8("На lis-skins брать до ") + moneyText(190000, "RUB") << false;
        QTest::newRow("suggestion without a ceiling") << "none" << true << false << "" << ""
                                                      << u8("На lis-skins брать до ") + moneyText(205000, "RUB") << false;
        // The venue is written with a capital, and 9.4 is rounded to a whole, signed percent, +9%.
        QTest::newRow("worth buying") << "worth" << false << false << "9.4" << "lis-skins"
                                      << u8("Сейчас выгодно: Lis-skins +9% · на lis-skins брать до ") + ceil << false;
        // A suggestion is present as well, yet the price shown is 201500: once there is an offer,
        // its ceiling replaces the suggestion's. A missing percent drops out of the text together
        // with its sign.
        QTest::newRow("worth buying, no percent") << "worth" << true << false << "" << "tradeit"
                                                  << u8("Сейчас выгодно: Tradeit · на lis-skins брать до ") + ceil << false;
        QTest::newRow("worth buying, nothing named") << "worth" << false << false << "" << ""
                                                     << u8("Сейчас выгодно · на lis-skins брать до ") + ceil << false;
        // NaN is not the same as a missing percent: the venue is followed by a dash, with neither
        // plus nor percent sign. The 1e308 of the next row is finite but gets the same dash.
        QTest::newRow("worth buying, NaN percent") << "worth" << false << false << kPcNan << "waxpeer"
                                                   << u8("Сейчас выгодно: Waxpeer — · на lis-skins брать до ") + ceil << false;
        QTest::newRow("worth buying, 1e308 percent") << "worth" << false << false << "1e308" << "avan"
                                                     << u8("Сейчас выгодно: Avan — · на lis-skins брать до ") + ceil << false;
        // Percent and venue are given here and must not appear. A loss names the expected sale of
        // 231700 and the offer's ceiling of 201500, and ignores the suggestion.
        QTest::newRow("a loss") << "loss" << true << true << "9.4" << "lis-skins"
                                << u8("Сейчас покупать невыгодно: продаётся ~") + moneyText(231700, "RUB") +
                                       u8(", на lis-skins окупается только до ") + ceil
                                << true;
        QTest::newRow("neither") << "none" << false << false << "" << "" << QString() << false;
    }
    void advice() {
        QFETCH(QString, buyNow);
        QFETCH(bool, suggestion);
        QFETCH(bool, ceiling);
        QFETCH(QString, percent);
        QFETCH(QString, venue);
        QFETCH(QString, text);
        QFETCH(bool, warn);
        // All rows run in English while the expected texts are Russian, so a translated advice
        // line would fail.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        SkinPerformance s = pcSkin();
        s.buyNow = pcBuyNow(buyNow, percent.isEmpty() ? std::nullopt : std::optional(pcNumber(percent)),
                            venue.isEmpty() ? std::nullopt : std::optional(venue));
        std::optional<RestockSuggestion> r;
        if (suggestion) r = pcSuggestion(ceiling ? std::optional<qint64>(190000) : std::nullopt);
        auto* row = new PerformanceSkinRow(_world->context(), s, r);
        auto h = host(row);
        auto* line = row->findChild<QLabel*>("perf-advice");
        // With neither suggestion nor offer the label must not exist at all; an empty label would
        // fail here. The return below then ends that row, as there is nothing to read.
        QCOMPARE(line != nullptr, !text.isEmpty());
        if (!line) return;
        QCOMPARE(line->text(), text);
        QCOMPARE(pcColour(line), pcShown(warn ? tone::yellow : tone::green));
    }

    void pace_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("perWeek");
        QTest::addColumn<QString>("days");    // empty: none
        QTest::addColumn<QString>("market");  // empty: none
        QTest::addColumn<QString>("text");
        // Absent days of stock read as "never", which differs from a NaN in the last row, where a
        // dash stands in. An absent market pace removes its whole part, separator included.
        QTest::newRow("no days") << "ru" << "2.6" << "" << "" << u8("2,6 прод./нед · на складе 6 · разойдётся за никогда дн.");
        QTest::newRow("12.6 days") << "ru" << "2.6" << "12.6" << "41"
                                   << u8("2,6 прод./нед · на складе 6 · разойдётся за 13 дн. · рынок ~41/нед");
        // The decimal comma stays in English too, and a market pace of 6.5 is rounded up to 7. In
        // the next row 7.26 gives 7,3 and 21.4 gives 21.
        QTest::newRow("english, never") << "en" << "0.5" << "" << "6.5"
                                        << u8("0,5 sales/wk · 6 in stock · clears in never d · market ~7/wk");
        QTest::newRow("english, days") << "en" << "7.26" << "21.4" << ""
                                       << u8("7,3 sales/wk · 6 in stock · clears in 21 d");
        QTest::newRow("NaN and 1e308") << "ru" << kPcNan << "1e308" << kPcNan
                                       << u8("— прод./нед · на складе 6 · разойдётся за — дн. · рынок ~—/нед");
    }
    void pace() {
        QFETCH(QString, language);
        QFETCH(QString, perWeek);
        QFETCH(QString, days);
        QFETCH(QString, market);
        QFETCH(QString, text);
        AppLocalizations::setCurrentLanguage(language);
        SkinPerformance s = pcSkin();
        s.salesPerWeek = pcNumber(perWeek);
        if (!days.isEmpty()) s.daysOfStock = pcNumber(days);
        if (!market.isEmpty()) s.marketSalesPerWeek = pcNumber(market);
        QCOMPARE(PerformanceSkinRow::paceText(s), text);
    }

    // The profit line: its parts and its colour; nothing without either part.
    void profitLine_data() {
        QTest::addColumn<QString>("profit");  // empty: none
        QTest::addColumn<QString>("margin");  // empty: none
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loss");
        QTest::newRow("neither") << "" << "" << false << QString() << false;
        QTest::newRow("margin alone") << "" << "13.6" << false << "13,6%" << false;
        // The minus is the character U+2212, not a hyphen. A negative margin alone leaves the line
        // cyan, because red depends on the profit.
        QTest::newRow("negative margin alone") << "" << "-7.2" << false << u8("\u22127,2%") << false;
        QTest::newRow("both") << "67300" << "13.6" << false << moneyText(67300, "RUB") + u8(" в неделю · 13,6%") << false;
        QTest::newRow("estimated loss") << "-8700" << "" << true << "~" + moneyText(-8700, "RUB") + u8(" в неделю") << true;
        // A profit of 0 is present, so it is written out and is not a loss. Were it treated as
        // absent, only the margin's dash would remain.
        QTest::newRow("NaN margin") << "0" << kPcNan << false << moneyText(0, "RUB") + u8(" в неделю · —") << false;
    }
    void profitLine() {
        QFETCH(QString, profit);
        QFETCH(QString, margin);
        QFETCH(bool, estimated);
        QFETCH(QString, text);
        QFETCH(bool, loss);
        SkinPerformance s = pcSkin();
        if (!profit.isEmpty()) s.profitPerWeek = profit.toLongLong();
        if (!margin.isEmpty()) s.netMarginPct = pcNumber(margin);
        s.costEstimated = estimated;
        auto* row = new PerformanceSkinRow(_world->context(), s, std::nullopt);
        auto h = host(row);
        auto* line = row->findChild<QLabel*>("perf-profit");
        QCOMPARE(line != nullptr, !text.isEmpty());
        if (!line) return;
        QCOMPARE(line->text(), text);
        QCOMPARE(pcColour(line), pcShown(loss ? tone::red : tone::cyan));
    }

    // The premium turns accent above 0.5; the share is a whole percent.
    void pricingPower_data() {
        QTest::addColumn<QString>("premium");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("accent");
        // The limit is strict: exactly 0.5 stays muted and 0.51 turns accent. The share arrives as
        // a fraction, so 0.56 reads as 56%.
        QTest::newRow("0.5 is muted") << "0.5" << "0.56" << "+0,50%" << u8("9 сделок · выше рынка ушло 56%") << false;
        QTest::newRow("0.51 is accent") << "0.51" << "0.33" << "+0,51%" << u8("9 сделок · выше рынка ушло 33%") << true;
        QTest::newRow("negative") << "-0.4" << "0" << u8("\u22120,40%") << u8("9 сделок · выше рынка ушло 0%") << false;
        // The two dashes differ: a premium that cannot be shown loses its percent sign, while the
        // share's dash keeps it, as the sign belongs to the sentence around it.
        QTest::newRow("NaN and 1e308") << kPcNan << "1e308" << u8("—") << u8("9 сделок · выше рынка ушло —%") << false;
    }
    void pricingPower() {
        QFETCH(QString, premium);
        QFETCH(QString, share);
        QFETCH(QString, value);
        QFETCH(QString, note);
        QFETCH(bool, accent);
        PricingPower p;
        p.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
        p.matchedSales = 9;
        p.medianPremiumPct = pcNumber(premium);
        p.aboveMarketShare = pcNumber(share);
        auto* row = new PricingPowerRow(_world->context(), p);
        auto h = host(row);
        auto* v = row->findChild<QLabel*>("perf-power-value");
        QVERIFY(v);
        QCOMPARE(v->text(), value);
        QCOMPARE(pcColour(v), pcShown(accent ? tone::cyan : tone::muted));
        QCOMPARE(shownLabel(row, "perf-power-note"), note);
    }

    void pricingPowerInEnglish() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        PricingPower p;
        p.matchedSales = 3;
        p.aboveMarketShare = 0.333;
        QCOMPARE(PricingPowerRow::subtitleText(p), u8("3 sales · 33% went above market"));
    }

    // Nothing and no room without a count above 0; otherwise one row per entry.
    void hourHistogram_data() {
        QTest::addColumn<QList<qint64>>("hours");
        QTest::addColumn<bool>("drawn");
        QList<qint64> zeros(24, 0);
        QList<qint64> negatives(24, -3);
        QList<qint64> twentyFive(25, 1);
        // The largest count sits in the 25th entry, past the hours of a day, so both the scale and
        // the number of rows have to come from the list's real length.
        twentyFive[24] = 5;
        QList<qint64> mixed(24, -2);
        // One positive count among negatives is enough to draw, and then all 24 entries get a row,
        // the negative ones too.
        mixed[3] = 4;
        QTest::newRow("empty") << QList<qint64>{} << false;
        QTest::newRow("24 zeros") << zeros << false;
        QTest::newRow("negatives") << negatives << false;
        QTest::newRow("25 hours") << twentyFive << true;
        QTest::newRow("negatives and one sale") << mixed << true;
    }
    void hourHistogram() {
        QFETCH(QList<qint64>, hours);
        QFETCH(bool, drawn);
        auto* histogram = new HourHistogram(std::vector<qint64>(hours.begin(), hours.end()));
        auto h = host(histogram);
        QCOMPARE(histogram->drawsBars(), drawn);
        // Asks whether the histogram is hidden relative to its host. The height check below adds
        // that it leaves no gap in the layout.
        QCOMPARE(histogram->isVisibleTo(h.get()), drawn);
        if (!drawn) {
            QCOMPARE(histogram->height(), 0);
            return;
        }
        QWidget* bars = histogram->findChild<QWidget*>("perf-hour-bars");
        QVERIFY(bars);
        QCOMPARE(bars->height(), int(hours.size()) * style::healthScreen.hourRowHeight);
        // Grabbing makes the widget paint, so the drawing code really runs over the negative
        // counts and the 25th entry.
        QVERIFY(!histogram->grab().isNull());
    }

    // The busiest hour fills the room between the two 34 px columns at opacity 0.8.
    void hourBars_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("opacity");
        // The room is 400 minus the two columns of 34, so 332. Half the maximum gives 166, and the
        // opacity runs from 0.25 to 0.8 in proportion: 0.25 + 0.55 × 0.5 = 0.525.
        QTest::newRow("busiest") << qint64(8) << qint64(8) << 332.0 << 0.8;
        QTest::newRow("half") << qint64(4) << qint64(8) << 166.0 << 0.525;
        QTest::newRow("none") << qint64(0) << qint64(8) << 0.0 << 0.25;
        // A count below 0 is treated as 0. Without that the bar would get a negative width and an
        // opacity under 0.25.
        QTest::newRow("negative") << qint64(-5) << qint64(8) << 0.0 << 0.25;
        // The ratio here is 1, but multiplying such a count by the width in whole numbers would
        // overflow before any division.
        QTest::newRow("huge counts") << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max() << 332.0 << 0.8;
    }
    void hourBars() {
        QFETCH(qint64, count);
        QFETCH(qint64, max);
        QFETCH(double, width);
        QFETCH(double, opacity);
        // 400 is the width of the drawing area and 28 the top of the row; the bar starts 3 px
        // below that top.
        const QRectF bar = HourHistogram::barRect(count, max, 400, 28);
        QCOMPARE(bar.left(), 34.0);
        QCOMPARE(bar.width(), width);
        QCOMPARE(bar.height(), 8.0);
        QCOMPARE(bar.top(), 28 + 3.0);
        // qFuzzyCompare is relative and unfit for comparing with 0, which is no problem here as
        // the lowest expected opacity is 0.25.
        QVERIFY(qFuzzyCompare(HourHistogram::barOpacity(count, max), opacity));
    }

    // A tap anywhere on a skin row or a pricing-power row opens that skin's history.
    void tapOpensSkin_data() {
        QTest::addColumn<bool>("power");
        QTest::newRow("skin row") << false;
        QTest::newRow("pricing power") << true;
    }
    void tapOpensSkin() {
        QFETCH(bool, power);
        PcSheets sheets;
        // The slot takes the address of the local recorder, so it has to be filled before the
        // click and is emptied again at the end of the test, while the recorder still exists.
        _world->fixture->scope->get<SkinServicesSlot>().install(&sheets);
        QWidget* row = nullptr;
        if (power) {
            PricingPower p;
            p.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
            row = new PricingPowerRow(_world->context(), p);
        } else {
            // "stop" without a suggestion gives a chip and no restock button, so the row holds no
            // button that could take the click for itself.
            row = new PerformanceSkinRow(_world->context(), pcSkin("stop"), std::nullopt);
        }
        auto h = host(row);
        auto* panel = row->findChild<KitPanel*>();
        QVERIFY(panel);
        // The click lands 4 px above the panel's lower edge, to show that the panel as a whole
        // reacts and not just a label in it.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, panel->height() - 4));
        QCOMPARE(sheets.dives, QStringList{QStringLiteral("AK-47 | Redline (Field-Tested)")});
        _world->fixture->scope->get<SkinServicesSlot>().install(nullptr);
    }

    // The skin's name comes from the server: shown as written.
    void serverTextsPlain() {
        PricingPower p;
        // A QLabel left to guess its format would take this name for rich text and show a bold
        // word without the tags.
        p.marketHashName = QStringLiteral("<b>Case</b>");
        auto* row = new PricingPowerRow(_world->context(), p);
        auto h = host(row);
        bool found = false;
        for (QLabel* l : row->findChildren<QLabel*>())
            if (l->text() == p.marketHashName) {
                found = true;
                QCOMPARE(l->textFormat(), Qt::PlainText);
            }
        // Without this check the loop would pass when no label carries the name.
        QVERIFY(found);
    }

    // A report of 5,000 skins, every one earning and every one stopped, lists the first 15 of
    // each; a hour list of 25 and unknown verdicts still give the page.
    void pageOfManySkins() {
        Json skins = Json::array();
        // Every profit is above 0, so all 5,000 are earners; the odd ones also have the verdict
        // "stop" and belong to the second list too. A skin such as "Skin 1" may therefore have two
        // rows.
        for (int i = 0; i < 5000; ++i)
            skins.push_back(Json{{"marketHashName", "Skin " + std::to_string(i)}, {"profitPerWeek", 100 + i},
                                 {"sales", 2}, {"verdict", i % 2 ? "stop" : "maybe"}});
        Json hours = Json::array();
        // The counts run from -3 to 21, which puts negatives, a zero and a 25th hour into one
        // list.
        for (int h = 0; h < 25; ++h) hours.push_back(h - 3);
        // skinsDead has to be above 0 for the "not selling" section to appear; the copies of -1
        // are then printed in its heading as they came.
        _world->server->answerJson("GET", "/accounts/performance",
                                   Json{{"skins", skins}, {"salesByHour", hours},
                                        {"summary", Json{{"skinsDead", 2500}, {"deadCopies", -1}}}});
        _world->server->answerJson("GET", "/accounts/restock", Json{{"suggestions", Json::array()}});
        _world->server->answerJson("GET", "/accounts/elasticity", Json::object());
        _world->server->answerJson("GET", "/accounts/capital", Json::object());
        _world->server->answerJson("GET", "/accounts/decisions", Json::object());
        QPointer<PerformanceScreen> screen =
            qobject_cast<PerformanceScreen*>(buildSectionPage(QStringLiteral("performance"), _world->context()));
        QVERIFY(screen);
        _world->show(screen.data(), QStringLiteral("PerformanceScreen"));
        QTRY_VERIFY(!screen->loading());
        QVERIFY(!screen->errorText());
        const QList<PerformanceSkinRow*> rows = screen->findChildren<PerformanceSkinRow*>();
        // Two lists, each cut at 15 rows.
        QCOMPARE(rows.size(), 30);
        int stopped = 0;
        for (PerformanceSkinRow* r : rows)
            if (auto* chip = r->findChild<VerdictChip*>(); chip && chip->text() == u8("Не брать")) ++stopped;
        // The earners' half of the stopped ones plus the 15 of the "not selling" list.
        QCOMPARE(stopped, 7 + 15);
        QVERIFY(readsText(screen, u8("Не продаются (-1 копий)")));
        auto* hoursView = screen->findChild<HourHistogram*>();
        QVERIFY(hoursView && hoursView->drawsBars());
        // The page was built on the world's context, so it is deleted before cleanup drops the
        // world.
        delete screen.data();
    }

    // 5,000 skins in two currencies and negative counts still give a summary, at 420 px too.
    void manySkinsAndBadCounts() {
        PerformanceSummary sum;
        sum.skinsEarning = -1;
        sum.skinsDead = -2;
        sum.buyMore = -3;
        sum.totalProfitPerWeek = std::numeric_limits<qint64>::max();
        std::vector<SkinPerformance> skins;
        for (int i = 0; i < 5000; ++i) {
            SkinPerformance s = pcSkin();
            s.currency = i % 3 ? QStringLiteral("RUB") : QStringLiteral("USD");
            // Two such profits still fit in a qint64, a third goes past its maximum, so any plain
            // sum over one currency would overflow. Every seventh skin has no profit at all.
            if (i % 7) s.profitPerWeek = std::numeric_limits<qint64>::max() / 2;
            s.costEstimated = i % 11 == 0;
            s.listed = -i;
            skins.push_back(s);
        }
        auto* card = new SummaryCard(sum, 90, skins);
        auto h = host(card, 420);
        // Only the presence of a figure is checked, not its value.
        QVERIFY(!card->figure()->text().isEmpty());
        QCOMPARE(shownLabel(card, "perf-total-caption"), u8("прибыль в среднем за неделю (окно 90 дней)"));
        // The last skin has -4999 in stock. The row must show the same text that paceText builds,
        // negative count included, in the narrow host as well.
        auto* row = new PerformanceSkinRow(_world->context(), skins.back(), std::nullopt);
        auto h2 = host(row, 420);
        QVERIFY(readsText(row, PerformanceSkinRow::paceText(skins.back())));
    }
};

QUANDREL_TEST(TstPerformanceCards);
#include "tst_performance_cards.moc"
