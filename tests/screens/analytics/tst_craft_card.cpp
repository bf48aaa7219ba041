// The card of one craft candidate: the margin's colour and text, the purchase-price hint, the
// priced-outcomes warning and its rounding, the output chips with the "+n" chip, the English
// line under the name, and the prepare button held while busy.
#include <QtTest>

#include "report_test_support.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A candidate with every amount present, so each test changes just the field it is about. The
// figures agree with each other: 49.14 minus 27.08 is the margin of 22.06, and 49.14 minus 26.0 is
// the profit of 23.14. It has no outputs until a test adds them.
CraftCandidate ccCandidate() {
    CraftCandidate c;
    c.marketHashName = QStringLiteral("P250 | Asiimov (Field-Tested)");
    c.collectionName = QStringLiteral("The Phoenix Collection");
    c.inputRarityName = u8("Засекреченное");
    c.outputRarityName = u8("Тайное");
    c.accountId = QStringLiteral("a1");
    c.accountLabel = u8("Основной");
    c.ownedCopies = 22;
    c.costUsd = 57.2;
    c.pricedOutputProbability = 1.0;
    c.expectedRevenueUsd = 54.45;
    c.expectedNetRevenueUsd = 49.14;
    c.inputsNetValueUsd = 27.08;
    c.expectedMarginUsd = 22.06;
    c.costBasisUsd = 26.0;
    c.profitUsd = 23.14;
    return c;
}

// Outputs with equal chances and rising prices. For n = 9 each has a chance of 1/9, and the prices
// run from 2.0 for Out 1 to 10.0 for Out 9. For n = 0 the loop never runs, so nothing is divided
// by zero.
std::vector<CraftPossibleOutput> ccOutputs(int n) {
    std::vector<CraftPossibleOutput> out;
    for (int i = 0; i < n; ++i)
        out.push_back({QStringLiteral("Out %1").arg(i + 1), 1.0 / n, 2.0 + i});
    return out;
}

// Reads the text colour from the label's palette, so a colour set by other means would not be seen
// here.
QColor ccInk(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
// A tone is passed through the current theme before comparing, because the label holds the colour
// as shown and not the raw constant.
QColor ccShown(QRgb tone) { return AppTheme::current().shown(tone); }

}  // namespace

// Builds the card directly from a candidate, without a page or a server answer, and reads its
// labels by object name.
class TstCraftCard final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    std::unique_ptr<CraftCandidateCard> _card;
    // How many times the card has run the action it was given.
    int _prepared = 0;

    // Replaces the card of the same test, so pointers into an earlier one no longer hold. The
    // returned pointer stays owned by the fixture. The card is sized but not shown; a test that
    // clicks has to show it first.
    CraftCandidateCard* make(const CraftCandidate& c, bool busy = false) {
        _card = std::make_unique<CraftCandidateCard>(_world->context(), c, &CraftAdvisorTab::usd, busy,
                                                     [this] { ++_prepared; });
        _card->resize(640, _card->sizeHint().height());
        return _card.get();
    }
    // Gives null when the card has no such label, which is how the tests tell that a hint or a
    // warning was left out.
    QLabel* label(const char* name) { return _card->findChild<QLabel*>(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() {
        _world = fundsWorld();
        _prepared = 0;
    }
    // The card goes before the world whose context it was built with. The language is put back
    // because whereLine switches it to English, while the other tests expect Russian texts.
    void cleanup() {
        _card.reset();
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The margin against selling: red below 0, cyan from 0, muted without a figure.
    void margin_data() {
        // The column is optional so that a missing figure stays apart from a figure of 0: the
        // first is muted, the second cyan.
        QTest::addColumn<std::optional<double>>("margin");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("tone");
        QTest::newRow("a cent lost") << std::optional<double>(-0.01) << u8("Крафт против продажи: $-0.01") << tone::red;
        QTest::newRow("even") << std::optional<double>(0.0) << u8("Крафт против продажи: $0.00") << tone::cyan;
        QTest::newRow("absent") << std::optional<double>() << u8("Крафт против продажи: нет данных о цене") << tone::muted;
    }
    void margin() {
        QFETCH(std::optional<double>, margin);
        QFETCH(QString, text);
        QFETCH(QRgb, tone);
        CraftCandidate c = ccCandidate();
        c.expectedMarginUsd = margin;
        make(c);
        QCOMPARE(label("craft-versus")->text(), text);
        QCOMPARE(ccInk(label("craft-versus")), ccShown(tone));
    }

    // Against what was paid: no figure asks for a purchase price; a figure of 0 does not.
    void purchaseHint_data() {
        QTest::addColumn<std::optional<double>>("profit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hint");
        QTest::newRow("absent") << std::optional<double>() << u8("К оплаченному: нет данных о цене") << true;
        QTest::newRow("zero") << std::optional<double>(0.0) << u8("К оплаченному: $0.00") << false;
    }
    void purchaseHint() {
        QFETCH(std::optional<double>, profit);
        QFETCH(QString, text);
        QFETCH(bool, hint);
        CraftCandidate c = ccCandidate();
        c.profitUsd = profit;
        make(c);
        QCOMPARE(label("craft-against-paid")->text(), text);
        // The hint depends on the figure being absent, not on its value: a profit of 0 is known
        // and asks for nothing.
        QCOMPARE(label("craft-set-price") != nullptr, hint);
        if (hint) QCOMPARE(label("craft-set-price")->text(), u8("Укажите цену покупки этого скина, чтобы увидеть реальную прибыль"));
    }

    void pricedWarning_data() {
        QTest::addColumn<double>("priced");
        QTest::addColumn<int>("percent");  // -1: no warning
        // The percent is rounded only for the text. 99.85 reads as 100, yet the warning stays,
        // because it is decided on the probability itself. Together with the next row this puts
        // the limit above 0.9985 and no higher than 0.999.
        QTest::newRow("0.9985 rounds up to 100") << 0.9985 << 100;
        QTest::newRow("0.999") << 0.999 << -1;
        QTest::newRow("full") << 1.0 << -1;
        QTest::newRow("0.42") << 0.42 << 42;
        // Zero is a real percent here and the warning must show it, which is why the absent case
        // is marked by -1.
        QTest::newRow("nothing priced") << 0.0 << 0;
    }
    void pricedWarning() {
        QFETCH(double, priced);
        QFETCH(int, percent);
        CraftCandidate c = ccCandidate();
        c.pricedOutputProbability = priced;
        make(c);
        QLabel* warning = label("craft-priced-warning");
        QCOMPARE(warning != nullptr, percent >= 0);
        // Rows that expect no warning end here; there is no label to read.
        if (!warning) return;
        QCOMPARE(warning->text(), u8("Известны цены только для ") + QString::number(percent) +
                                      u8("% вероятных исходов — ожидаемая выручка занижена, часть вероятности не учтена"));
        QCOMPARE(ccInk(warning), ccShown(tone::yellow));
    }

    // The first six outputs in order, then "+n" for the rest.
    void chips_data() {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("chips");
        QTest::addColumn<QString>("last");
        // Six outputs and one chip for the rest make 7, and 9 minus 6 leaves +3.
        QTest::newRow("nine") << 9 << 7 << "+3";
        // Exactly at the limit nothing is left over, so no chip for the rest may appear.
        QTest::newRow("six") << 6 << 6 << "Out 6";
        QTest::newRow("one") << 1 << 1 << "Out 1";
        QTest::newRow("none") << 0 << 0 << "";
    }
    void chips() {
        QFETCH(int, outputs);
        QFETCH(int, chips);
        QFETCH(QString, last);
        CraftCandidate c = ccCandidate();
        c.possibleOutputs = ccOutputs(outputs);
        make(c);
        const QStringList texts = _card->chipTexts();
        QCOMPARE(texts.size(), chips);
        // Counts the chip widgets as well as the texts, so the list of texts can't differ in
        // length from what is laid out. The container must exist even when there are no outputs.
        QCOMPARE(_card->findChild<QWidget*>("craft-chips")->findChildren<KitChip*>().size(), chips);
        // first() and last() may not be called on an empty list.
        if (chips == 0) return;
        // Only the start is compared, because an output's chip goes on with its chance and its
        // price.
        QVERIFY2(texts.last().startsWith(last), qPrintable(texts.last()));
        QVERIFY(texts.first().startsWith(QStringLiteral("Out 1 · ")));
    }

    // A chance of 12.5 % with a comma; an output without a price says so.
    void chipText() {
        CraftCandidate c = ccCandidate();
        // 0.125 becomes 12,5% with one decimal and a comma, while the price in the second chip
        // keeps its point and has no grouping: $1234.50.
        c.possibleOutputs = {{QStringLiteral("AWP | Asiimov (Field-Tested)"), 0.125, std::nullopt},
                             {QStringLiteral("M4A1-S | Hot Rod (Factory New)"), 0.875, 1234.5}};
        make(c);
        QCOMPARE(_card->chipTexts(), (QStringList{u8("AWP | Asiimov (Field-Tested) · 12,5% · нет данных о цене"),
                                                  u8("M4A1-S | Hot Rod (Factory New) · 87,5% · $1234.50")}));
    }

    void whereLine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("ru") << "ru"
                            << u8("22 шт. на «Основной» · The Phoenix Collection · Засекреченное → Тайное");
        QTest::newRow("en") << "en"
                            << u8("22 pcs on \"Основной\" · The Phoenix Collection · Засекреченное → Тайное");
    }
    void whereLine() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Set before the card is built, so that its texts are made in this language. The account
        // label and the rarity names are data and stay as given; only the words and the quotation
        // marks around them change.
        AppLocalizations::setCurrentLanguage(language);
        make(ccCandidate());
        QCOMPARE(label("craft-where")->text(), text);
    }

    // Absent amounts read "no price data" everywhere the card shows one.
    void absentAmounts() {
        CraftCandidate c = ccCandidate();
        // Clears the five amounts checked below. The margin and the profit keep their figures, as
        // margin and purchaseHint cover their absence.
        c.expectedNetRevenueUsd.reset();
        c.inputsNetValueUsd.reset();
        c.costBasisUsd.reset();
        c.expectedRevenueUsd.reset();
        c.costUsd.reset();
        make(c);
        QCOMPARE(label("craft-receive")->text(), u8("Получите на руки: нет данных о цене"));
        QCOMPARE(label("craft-if-sold")->text(), u8("Если продать входные: нет данных о цене"));
        QCOMPARE(label("craft-cost-basis")->text(), u8("Затраты по цене покупки (оценка): нет данных о цене"));
        QCOMPARE(label("craft-output-worth")->text(), u8("Выход стоит на рынке: нет данных о цене"));
        QCOMPARE(label("craft-inputs")->text(), u8("Входные по рынку: нет данных о цене"));
    }

    // Busy: no press reaches the action; otherwise one press runs it once.
    void prepareButton_data() {
        QTest::addColumn<bool>("busy");
        QTest::newRow("busy") << true;
        QTest::newRow("idle") << false;
    }
    void prepareButton() {
        QFETCH(bool, busy);
        make(ccCandidate(), busy);
        // The click needs a visible card, and make() leaves it hidden.
        _card->show();
        KitButton* button = _card->prepareButton();
        // The name ends in the same key by which the advisor's tests find the button.
        QCOMPARE(button->objectName(), QStringLiteral("craft-prepare-a1|P250 | Asiimov (Field-Tested)|The Phoenix Collection"));
        QCOMPARE(button->isEnabled(), !busy);
        QCOMPARE(button->isBusy(), busy);
        QTest::mouseClick(button, Qt::LeftButton);
        // A click on a disabled button is dropped, so the busy row must leave the count at 0.
        QCOMPARE(_prepared, busy ? 0 : 1);
    }
};

QUANDREL_TEST(TstCraftCard);
#include "tst_craft_card.moc"
