// The small types of answer lines: the kind a figure's text reads as, the kind colours, the kinds
// shown by value and formula lines, the enum texts and the text form of every line record.
#include <QtTest>

#include "shell/cards/intent_answer.h"
#include "line_metatypes.h"
#include "test_registry.h"

using namespace quandrel;


namespace {

// Fills in only the required texts and leaves the optional ones unset, so the row reads in its
// shortest form. The venue is the only part that varies.
BuyVenueRow textRow(const QString& venue) {
    BuyVenueRow r;
    r.venue = venue;
    r.limit = QStringLiteral("1 228 ₽");
    r.pay = QStringLiteral("1 240 ₽");
    return r;
}

// Names the venues V1, V2 and so on. No item name and no ordinary venues are set, so the text
// begins directly with the summary of dearer venues; zero gives an empty list and no such summary.
BuyLine buyWithDearer(int dearer) {
    BuyLine b;
    for (int i = 0; i < dearer; ++i) b.dearer.append(textRow(QStringLiteral("V%1").arg(i + 1)));
    b.sellableFrom = QStringLiteral("24.12");
    return b;
}

}  // namespace

// Compares exact strings throughout, including dashes, separators and the three-space indent, so
// any change to the wording of a line has to be made here too.
class TstLineTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A sign decides before anything else, once outer spaces and a leading ≈ or ~ are passed over:
    // "+5 ₽" is profit and not money, and "≈ −3%" is loss and not percent. The minus may be a true
    // minus, a hyphen or an en dash.
    void figureKinds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FigureKind>("kind");
        QTest::newRow("sign beats currency") << "+5 ₽" << FigureKind::profit;
        QTest::newRow("approx minus percent") << "≈ −3%" << FigureKind::loss;
        QTest::newRow("hyphen minus") << "-3 ₽" << FigureKind::loss;
        QTest::newRow("en dash") << "– 3" << FigureKind::loss;
        QTest::newRow("tilde plus") << "~+7%" << FigureKind::profit;
        QTest::newRow("roubles word") << "5 руб" << FigureKind::money;
        QTest::newRow("dollars") << "100 $" << FigureKind::money;
        QTest::newRow("capital Руб") << "Руб 5" << FigureKind::plain;
        QTest::newRow("percent dot") << "12.5%" << FigureKind::percent;
        QTest::newRow("percent approx comma") << "≈7,9%" << FigureKind::percent;
        // A percent sign counts only at the end of the text, so words after it make the figure
        // plain.
        QTest::newRow("text after percent") << "5% в год" << FigureKind::plain;
        QTest::newRow("day month") << "12.03" << FigureKind::date;
        QTest::newRow("full date") << "12.03.2025" << FigureKind::date;
        // One or two digits on each side of a dot read as day and month, so "1.5" is a date. Three
        // digits on either side, as in "123.45" and "1.234", or a comma, as in "1,5", make it
        // plain.
        QTest::newRow("one point five") << "1.5" << FigureKind::date;
        QTest::newRow("day and month name") << "3 мая" << FigureKind::date;
        QTest::newRow("comma decimal") << "1,5" << FigureKind::plain;
        QTest::newRow("three decimals") << "123.45" << FigureKind::plain;
        QTest::newRow("thousands dot") << "1.234" << FigureKind::plain;
        QTest::newRow("letters") << "abc" << FigureKind::plain;
        QTest::newRow("empty") << "" << FigureKind::plain;
        QTest::newRow("blank") << "   " << FigureKind::plain;
        // Without trimming, the first character would be a space and the plus would be missed,
        // leaving the rouble sign to decide.
        QTest::newRow("trimmed first") << "  +1 200 ₽ " << FigureKind::profit;
    }
    void figureKinds() {
        QFETCH(QString, text);
        QFETCH(FigureKind, kind);
        QCOMPARE(figureKindOf(text), kind);
    }

    // Covers two steps: which colour belongs to a kind, and which kind a line settles on when its
    // own is automatic.
    void kindColoursAndShownKinds() {
        QCOMPARE(kindColor(FigureKind::money), QRgb(0xFFF2E35C));
        QCOMPARE(kindColor(FigureKind::profit), QRgb(0xFF45E89A));
        QCOMPARE(kindColor(FigureKind::loss), QRgb(0xFFFF4F73));
        QCOMPARE(kindColor(FigureKind::date), QRgb(0xFFB7C6E6));
        // These three share the neutral colour, so a kind that was left automatic looks the same
        // as plain text.
        for (FigureKind k : {FigureKind::plain, FigureKind::percent, FigureKind::automatic})
            QCOMPARE(kindColor(k), QRgb(0xFFE8F0FA));
        // A fixed kind wins over what the value reads as.
        QCOMPARE((ValueLine{"Доля", "+5%", FigureKind::money, {}}.shownKind()), FigureKind::money);
        // An automatic kind is read from the value's text, so the plus makes this profit although
        // it is an amount in roubles.
        QCOMPARE((ValueLine{"Итого", "+1 200 ₽", FigureKind::automatic, {}}.shownKind()), FigureKind::profit);
        // For a formula the result is read, not the expression. With no result there is nothing to
        // read and the kind is plain, whereas "−5 ₽" in the next line gives loss.
        QCOMPARE((FormulaLine{"Сумма", "a + b", std::nullopt, FigureKind::automatic}.shownKind()), FigureKind::plain);
        QCOMPARE((FormulaLine{"Сумма", "a + b", QStringLiteral("−5 ₽"), FigureKind::automatic}.shownKind()), FigureKind::loss);
        QCOMPARE((FormulaLine{"Сумма", "a + b", QStringLiteral("−5 ₽"), FigureKind::date}.shownKind()), FigureKind::date);
    }

    // The text for automatic ends in "auto", a C++ keyword that cannot name an enumerator, so
    // these texts cannot simply be taken from the enumerator names.
    void enumTexts() {
        QCOMPARE(enumText(FigureKind::automatic), QStringLiteral("FigureKind.auto"));
        QCOMPARE(enumText(FigureKind::percent), QStringLiteral("FigureKind.percent"));
        QCOMPARE(enumText(NoteTone::alert), QStringLiteral("NoteTone.alert"));
        QCOMPARE(enumText(NoteTone::info), QStringLiteral("NoteTone.info"));
        QCOMPARE(enumText(AnswerBasis::knowledge), QStringLiteral("AnswerBasis.knowledge"));
        QCOMPARE(enumText(AnswerBasis::talk), QStringLiteral("AnswerBasis.talk"));
    }

    // Most rows come in pairs, with an optional part missing and present, to show that a missing
    // part takes its separator along: without a result the formula ends before " = ".
    void textForms_data() {
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("value") << AnswerLine(ValueLine{"Итого", "5 ₽", FigureKind::money, {}}) << "Итого — 5 ₽";
        QTest::newRow("term") << AnswerLine(TermLine{"Лок", "7 дней"}) << "Лок — 7 дней";
        QTest::newRow("bullet") << AnswerLine(BulletLine{"пункт"}) << "• пункт";
        QTest::newRow("formula no result") << AnswerLine(FormulaLine{"Прибыль", "a − b", std::nullopt, FigureKind::automatic})
                                           << "Прибыль: a − b";
        QTest::newRow("formula") << AnswerLine(FormulaLine{"Прибыль", "a − b", QStringLiteral("+5 ₽"), FigureKind::automatic})
                                 << "Прибыль: a − b = +5 ₽";
        // With no buying price the arrow disappears as well, and only the selling part follows the
        // name.
        DealRowLine sellOnly;
        sellOnly.name = QStringLiteral("AWP | Asiimov");
        sellOnly.sale = QStringLiteral("9 000 ₽");
        QTest::newRow("deal sell only") << AnswerLine(sellOnly) << "AWP | Asiimov — продать 9 000 ₽";
        DealRowLine nameOnly;
        nameOnly.name = QStringLiteral("AWP | Asiimov");
        QTest::newRow("deal name only") << AnswerLine(nameOnly) << "AWP | Asiimov";
        // Copied from the sell-only row, so the name and the selling price are already set. Chips
        // and figures share one indented line joined by " · ", with the chips first, and the
        // reason gets a line of its own.
        DealRowLine full = sellOnly;
        full.buy = QStringLiteral("8 000 ₽");
        full.profit = QStringLiteral("+5%");
        full.chips = {QStringLiteral("быстро"), QStringLiteral("FN")};
        full.figures = {{QStringLiteral("Продаж"), QStringLiteral("12")}};
        full.why = QStringLiteral("держится");
        QTest::newRow("deal full") << AnswerLine(full)
                                   << "AWP | Asiimov — купить 8 000 ₽ → продать 9 000 ₽ — +5%\n"
                                      "   быстро · FN · Продаж 12\n   держится";
        // Figures alone are enough for the second line, even when the first has nothing but the
        // name.
        DealRowLine rowsOnly = nameOnly;
        rowsOnly.figures = {{QStringLiteral("Продаж"), QStringLiteral("12")}};
        QTest::newRow("deal rows only") << AnswerLine(rowsOnly) << "AWP | Asiimov\n   Продаж 12";
        // The three unset values are the percentage in brackets, the money left over and the
        // leading label. The row below sets them all, which shows where each one goes.
        QTest::newRow("summary least")
            << AnswerLine(PlanSummaryLine{"4 920 ₽", "+612 ₽", std::nullopt, 4, std::nullopt, std::nullopt, "+780 ₽"})
            << "Потратите 4 920 ₽ (с комиссиями площадок) · прибыль по факту +612 ₽ · прогноз +780 ₽ · копий 4";
        QTest::newRow("summary full")
            << AnswerLine(PlanSummaryLine{"4 920 ₽", "+612 ₽", QStringLiteral("12%"), 4, QStringLiteral("80 ₽"),
                                          QStringLiteral("быстрые"), "+780 ₽"})
            << "быстрые. Потратите 4 920 ₽ (с комиссиями площадок) · прибыль по факту +612 ₽ (12%) · прогноз +780 ₽ · "
               "копий 4 · останется 80 ₽";
        // A detail without a value reads as its label alone, with no dash, as "Просто" shows.
        // Plain strings and bullets may be mixed with it in the same fold.
        FoldLine fold{QStringLiteral("Как это работает"),
                      std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{
                          DetailLine{"Цена", QStringLiteral("5 ₽")}, DetailLine{"Просто", std::nullopt},
                          QStringLiteral("строка"), BulletLine{"пункт"}})};
        QTest::newRow("fold") << AnswerLine(fold) << "Как это работает:\nЦена — 5 ₽\nПросто\nстрока\n• пункт";
        // A null list is valid and gives just the heading with its colon, without a line break
        // after it.
        QTest::newRow("empty fold") << AnswerLine(FoldLine{QStringLiteral("Как это работает"), nullptr})
                                    << "Как это работает:";
    }
    void textForms() {
        QFETCH(AnswerLine, line);
        QFETCH(QString, text);
        QCOMPARE(lineText(line), text);
    }

    // The rows add optional parts to one base text. The shelf price goes into the brackets with a
    // note beside the limit, while everything else is appended after " · ".
    void venueRowForms_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("least") << "" << "Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.)";
        QTest::newRow("shelf") << "shelf" << "Lis: предел 1 228 ₽ на витрине (к оплате 1 240 ₽ за шт., на витрине 1 300 ₽)";
        // Unless the count is marked exact it is a lower bound and reads "не меньше 10"; with the
        // mark it reads simply "10".
        QTest::newRow("lots bound") << "lots" << "Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.) · лотов в цене не меньше 10";
        QTest::newRow("lots exact") << "lots exact"
                                    << "Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.) · лотов в цене 10";
        QTest::newRow("up to limit, take, note")
            << "limit take pay note"
            << "Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.) · до предела не меньше 25 · взять 2 шт. по 1 228 ₽, "
               "к оплате 2 480 ₽ · дешевле вчера";
        QTest::newRow("take without pay") << "take" << "Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.) · взять 2 шт. по 1 228 ₽";
    }
    // The words in fields switch on the matching parts, so every row starts from the same venue,
    // limit and price to pay.
    void venueRowForms() {
        QFETCH(QString, fields);
        QFETCH(QString, text);
        const QStringList set = fields.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        LadderVenueRow r;
        r.venue = QStringLiteral("Lis");
        r.limit = QStringLiteral("1 228 ₽");
        r.pay = QStringLiteral("1 240 ₽");
        if (set.contains("shelf")) r.shown = QStringLiteral("1 300 ₽");
        if (set.contains("lots")) r.lots = 10;
        // Set in every row, with or without lots, so a row that does not mention "exact" has it
        // explicitly false.
        r.lotsExact = set.contains("exact");
        if (set.contains("limit")) r.upToLimit = 25;
        if (set.contains("take")) r.take = QStringLiteral("2 шт. по 1 228 ₽");
        if (set.contains("pay")) r.takePay = QStringLiteral("2 480 ₽");
        if (set.contains("note")) r.note = QStringLiteral("дешевле вчера");
        QCOMPARE(venueRowText(r), text);
    }

    // Covers the Russian plural forms: "площадка" for 1, "площадки" for 2 to 4 and "площадок" from
    // 5. The rows for 4 and 5 stand on either side of the change.
    void buyLineForms_data() {
        QTest::addColumn<int>("dearer");
        QTest::addColumn<QString>("word");
        QTest::newRow("one") << 1 << "ещё 1 площадка дороже: V1";
        QTest::newRow("two") << 2 << "ещё 2 площадки дороже: V1, V2";
        QTest::newRow("four") << 4 << "ещё 4 площадки дороже: V1, V2, V3, V4";
        QTest::newRow("five") << 5 << "ещё 5 площадок дороже: V1, V2, V3, V4, V5";
    }
    // With neither a name nor ordinary venues the dearer summary is the first line and the selling
    // date the last, so checking both ends of the split text is enough for these rows.
    void buyLineForms() {
        QFETCH(int, dearer);
        QFETCH(QString, word);
        const QStringList lines = lineText(buyWithDearer(dearer)).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("   ") + word);
        QCOMPARE(lines.last(), QStringLiteral("   можно с 24.12"));
    }

    // Fixes the order of the parts: heading with copies and outlay, venues, lots that are gone,
    // the selling line, and the note last. With no dearer venues their summary line is absent.
    void wholeBuyLine() {
        BuyLine b = buyWithDearer(0);
        b.name = QStringLiteral("AK-47 | Redline (FT)");
        b.copies = 3;
        b.outlay = QStringLiteral("3 684 ₽");
        b.venues = {textRow(QStringLiteral("Lis"))};
        b.gone = {QStringLiteral("1 лот исчез")};
        b.sale = QStringLiteral("1 520 ₽");
        b.profitEach = QStringLiteral("+153 ₽");
        b.profitTotal = QStringLiteral("+459 ₽");
        b.note = QStringLiteral("проверено");
        QCOMPARE(lineText(b), QStringLiteral("AK-47 | Redline (FT) × 3 — 3 684 ₽\n"
                                             "   Lis: предел 1 228 ₽ (к оплате 1 240 ₽ за шт.)\n"
                                             "   1 лот исчез\n"
                                             "   продать 1 520 ₽ · +153 ₽ с копии после вывода · +459 ₽ за 2 недели · можно с 24.12\n"
                                             "   проверено"));
        // A forecast rewords the total: "+459 ₽ за 2 недели" becomes "+459 ₽ по факту" so that the
        // two figures can stand side by side.
        b.forecast = QStringLiteral("+610 ₽");
        QVERIFY(lineText(b).contains(QStringLiteral("+459 ₽ по факту · прогноз +610 ₽ · можно с 24.12")));
        // Without a name the whole heading goes, including the copies and the outlay that are
        // still set, and the text starts with the first venue.
        b.name.reset();
        QVERIFY(lineText(b).startsWith(QStringLiteral("   Lis: ")));
    }

    // Fills fields of different types before the call, so that one forgotten while copying the
    // answer shows up as a difference.
    void withBasisKeepsEverySlotAndSharesLists() {
        IntentAnswer a;
        a.section = QStringLiteral("skins");
        a.glyph = QStringLiteral("skins");
        a.title = QStringLiteral("Скины");
        a.lines = {QStringLiteral("строка")};
        a.topic = QStringLiteral("skin");
        a.notUnderstood = true;
        const IntentAnswer b = withBasis(a, AnswerBasis::reasoned);
        QCOMPARE(b.basis, AnswerBasis::reasoned);
        QCOMPARE(b.section, a.section);
        QCOMPARE(b.topic, a.topic);
        QVERIFY(b.notUnderstood);
        // Equal addresses mean that both answers still share one list, as QList copies its
        // elements only on a change. constData() is used because it never detaches; data() on the
        // non-const answer could make a copy and spoil the check.
        QVERIFY(b.lines.constData() == a.lines.constData());
    }
};

QUANDREL_TEST(TstLineTexts);
#include "tst_line_texts.moc"
