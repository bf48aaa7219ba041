// The compact answer objects: a figure's tail chip, when a strip stands side by side or stacks,
// a buy line's figures, venue chips and dearer venues, a deal row's prices, the folded note and
// an answer's lead figure.
#include <QLabel>
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/kit/compact_objects.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// Builds one venue row with pay equal to limit. A row has a take or a copy count only when the
// test passes one, and exact matters only beside lots.
BuyVenueRow venue(const QString& name, const QString& limit, std::optional<QString> take = std::nullopt,
                  std::optional<int> lots = std::nullopt, bool exact = true) {
    BuyVenueRow r;
    r.venue = name;
    r.limit = limit;
    r.pay = limit;
    r.take = std::move(take);
    r.lots = lots;
    r.lotsExact = exact;
    return r;
}

// The complete buy line that tests copy and then cut down or extend. Its sums agree: 3 copies at 1
// 200 make the outlay of 3 600, and 3 times 180 makes the total profit of 540. It has two venues,
// no dearer ones and no forecast.
BuyLine buyLine() {
    BuyLine b;
    b.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
    b.copies = 3;
    b.outlay = QStringLiteral("3 600 ₽");
    b.venues = {LadderVenueRow{venue(QStringLiteral("AVAN"), QStringLiteral("1 200 ₽"))},
                LadderVenueRow{venue(QStringLiteral("Lis"), QStringLiteral("1 230 ₽"))}};
    b.sale = QStringLiteral("≈ 1 500 ₽");
    b.profitEach = QStringLiteral("+180 ₽");
    b.profitTotal = QStringLiteral("+540 ₽");
    b.sellableFrom = QStringLiteral("12.05");
    return b;
}

}  // namespace

Q_DECLARE_METATYPE(FigureParts)

class TstCompactObjects final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init and cleanup around every test function and every data row, so each row gets
    // a fresh fixture. Widgets in the tests are locals, so they are gone before cleanup drops the
    // fixture.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    // ---- figure parts ----

    void figureParts_data() {
        // The text after the last separator becomes the tail only if it has a digit and is at most
        // 9 characters long. "123456789" is split off, while "1234567890" leaves the label whole.
        // A refused tail keeps its separator in the caption, even when nothing follows it.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tail");  // empty: none
        QTest::newRow("percent tail") << QStringLiteral("После вывода · −5%") << QStringLiteral("После вывода") << QStringLiteral("−5%");
        QTest::newRow("last separator") << QStringLiteral("А · б · 12%") << QStringLiteral("А · б") << QStringLiteral("12%");
        QTest::newRow("tail of 9") << QStringLiteral("Итог · 123456789") << QStringLiteral("Итог") << QStringLiteral("123456789");
        QTest::newRow("tail of 10 stays") << QStringLiteral("Итог · 1234567890") << QStringLiteral("Итог · 1234567890") << QString();
        QTest::newRow("tail without digit stays") << QStringLiteral("Прибыль · за неделю") << QStringLiteral("Прибыль · за неделю")
                                                  << QString();
        QTest::newRow("no separator") << QStringLiteral("Прибыль 5%") << QStringLiteral("Прибыль 5%") << QString();
        QTest::newRow("empty tail") << QStringLiteral("Прибыль · ") << QStringLiteral("Прибыль · ") << QString();
    }
    void figureParts() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, tail);
        const FigureParts parts = FigureParts::of(HeadlineFigure{0xFF45E89A, label, QStringLiteral("+1 200 ₽")});
        QCOMPARE(parts.caption, caption);
        // An absent tail and an empty one compare equal here, which lets the table use an empty
        // string for none.
        QCOMPARE(parts.tail.value_or(QString()), tail);
        QCOMPARE(parts.value, QStringLiteral("+1 200 ₽"));
        QCOMPARE(parts.color, QRgb(0xFF45E89A));
    }

    // ---- strip ----

    void sideBySide_data() {
        // Figures get equal shares with a gap of 24 between them, so the widest need counts for
        // all. Needs of 130, 80 and 60 take 3 * 130 + 2 * 24 = 438, which fits 460 but not 400,
        // although their plain sum with gaps, 318, would fit 400.
        QTest::addColumn<QList<qreal>>("needs");
        QTest::addColumn<qreal>("nominal");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("side");
        QTest::newRow("three at 400 stack") << QList<qreal>{130, 80, 60} << 100.0 << 400.0 << false;
        QTest::newRow("three at 460 stand") << QList<qreal>{130, 80, 60} << 100.0 << 460.0 << true;
        QTest::newRow("one always stands") << QList<qreal>{900} << 150.0 << 100.0 << true;
        // Small needs are raised to a floor taken from the nominal width, 90 for 150. Two figures
        // then take 2 * 90 + 24 = 204 and three take 3 * 90 + 48 = 318; one pixel less stacks
        // them.
        QTest::newRow("nominal 150: two need 90 each, 204 holds them") << QList<qreal>{20, 20} << 150.0 << 204.0 << true;
        QTest::newRow("nominal 150: two in 203 stack") << QList<qreal>{20, 20} << 150.0 << 203.0 << false;
        QTest::newRow("nominal 150: three in 317 stack") << QList<qreal>{20, 20, 20} << 150.0 << 317.0 << false;
        QTest::newRow("nominal 150: three in 318 stand") << QList<qreal>{20, 20, 20} << 150.0 << 318.0 << true;
    }
    void sideBySide() {
        QFETCH(QList<qreal>, needs);
        QFETCH(qreal, nominal);
        QFETCH(qreal, width);
        QFETCH(bool, side);
        QCOMPARE(FigureStrip::sideBySide(needs, nominal, width), side);
    }

    void stripFollowsItsWidth() {
        const QList<HeadlineFigure> figures{{0xFFF2E35C, QStringLiteral("Потратите"), QStringLiteral("12 000 ₽")},
                                            {0xFF45E89A, QStringLiteral("Прибыль · +15%"), QStringLiteral("+1 800 ₽")},
                                            {0xFFE8F0FA, QStringLiteral("Копий"), QStringLiteral("7")}};
        // The middle label has a tail and the others have none, so its need can be compared with
        // that of a plain figure.
        FigureStrip strip(figures, 34, 180);
        QCOMPARE(strip.parts().at(1).tail, QStringLiteral("+15%"));
        const QList<qreal> needs = strip.needs();
        QCOMPARE(needs.size(), 3);
        // The tail adds its chip and 22.
        QVERIFY(needs[1] > needs[2] + 22);
        // The strip is shown before it is narrowed because Qt holds back the resize event of a
        // hidden widget until it is shown. Once visible, the strip reacts to resize(300) at once
        // and stacked() can be read on the next line.
        strip.resize(1000, 100);
        strip.show();
        QVERIFY(!strip.stacked());
        strip.resize(300, 100);
        QVERIFY(strip.stacked());
        // stackedAt() answers for the width it is given, whatever the strip's present width: at
        // 300 it still says that 1000 would stand side by side.
        QVERIFY(strip.stackedAt(300));
        QVERIFY(!strip.stackedAt(1000));
        // Stacked, the tail shows as a chip under the caption.
        QTRY_VERIFY(!strip.findChildren<FigureChip*>().isEmpty());
    }

    // Figures are set in the tabular face; a value told in words ("урок 1 из 9") in the text face,
    // side by side and stacked alike.
    void stripValueFace_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("words");
        QTest::newRow("money") << QStringLiteral("12 000 ₽") << false;
        QTest::newRow("percent") << QStringLiteral("+4%") << false;
        QTest::newRow("count") << QStringLiteral("21") << false;
        QTest::newRow("lesson") << QStringLiteral("урок 1 из 9") << true;
        QTest::newRow("pieces") << QStringLiteral("5 шт.") << true;
        QTest::newRow("english") << QStringLiteral("lesson 1 of 9") << true;
    }
    void stripValueFace() {
        QFETCH(QString, value);
        QFETCH(bool, words);
        const QString tabular = AppTheme::figureFont(20, 700).family();
        // Guards the test itself: if both faces had the same family, the comparison at the end
        // could not tell them apart.
        QVERIFY(AppTheme::textFont(20, 700).family() != tabular);
        // The first figure is a plain count that stays the same in every row; only the second
        // carries the value under test.
        FigureStrip strip({{0xFFF2E35C, QStringLiteral("Шагов"), QStringLiteral("21")},
                           {0xFF5B8CFF, QStringLiteral("Курс"), value}},
                          34, 150);
        // The same strip is taken through both arrangements, side by side at 1000 and stacked at
        // 200, so the face must also survive the change of layout.
        for (const int width : {1000, 200}) {
            strip.resize(width, 100);
            strip.show();
            const FigureValue* shown = nullptr;
            QTRY_VERIFY([&] {
                // QTRY_VERIFY may run this lambda many times while the layout settles. Clearing
                // the pointer on each run keeps a view found in an earlier pass from being taken
                // for the current one.
                shown = nullptr;
                // findChildren also returns hidden widgets, so the value text alone is not enough;
                // isVisibleTo picks the view that belongs to the arrangement now in use.
                for (const FigureValue* v : strip.findChildren<FigureValue*>())
                    if (v->parts().value == value && v->isVisibleTo(&strip)) shown = v;
                return shown != nullptr;
            }());
            // The face must differ from the tabular one exactly when the value is told in words,
            // so one comparison covers both kinds of row.
            QCOMPARE(shown->valueFont().family() != tabular, words);
        }
    }

    // Shares narrower than a caption's word would break it: the figures stack instead, even
    // when their values would fit.
    void stripStacksRatherThanBreakAWord() {
        FigureStrip strip({{0xFFF2E35C, QStringLiteral("Предметов"), QStringLiteral("7")},
                           {0xFF45E89A, QStringLiteral("Выручка"), QStringLiteral("9")}},
                          34, 60);
        // Wide enough to stand side by side, so that the caption is built and can be found and
        // measured below.
        strip.resize(1000, 100);
        strip.show();
        QVERIFY(!strip.stacked());
        SpanText* caption = nullptr;
        for (SpanText* t : strip.findChildren<SpanText*>())
            if (t->text() == QStringLiteral("Предметов")) caption = t;
        QVERIFY(caption);
        // The word is measured with the size and weight the caption really uses, so the widths
        // below follow the font instead of being fixed pixels.
        const SpanPiece& piece = caption->pieces().first();
        const qreal word = textAdvance(AppTheme::textFont(piece.size, piece.weight), QStringLiteral("Предметов"));
        // Two equal shares and the gap of 24 need 2 * word + 24. Taking 4 off leaves each share
        // about 2 too narrow for the longer caption, so the strip stacks; adding 8 leaves each
        // about 4 to spare. The margins also absorb the rounding of int().
        QVERIFY(strip.stackedAt(int(2 * word) + 24 - 4));
        QVERIFY(!strip.stackedAt(int(2 * word) + 24 + 8));
    }

    // ---- compact buy ----

    void buyFigures_data() {
        // A forecast changes two things: the total's label turns from two weeks into by fact, and
        // a forecast figure follows it. A missing sale text drops only its own figure; the order
        // of the rest stays.
        QTest::addColumn<bool>("forecast");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no forecast: two weeks") << false << true
                                                << QStringList{"продать", "с копии", "за 2 нед.", "продажа с"};
        QTest::newRow("forecast: by fact") << true << true
                                           << QStringList{"продать", "с копии", "по факту", "прогноз", "продажа с"};
        QTest::newRow("no sale text") << false << false << QStringList{"с копии", "за 2 нед.", "продажа с"};
    }
    void buyFigures() {
        QFETCH(bool, forecast);
        QFETCH(bool, sale);
        QFETCH(QStringList, labels);
        BuyLine line = buyLine();
        if (forecast) line.forecast = QStringLiteral("+700 ₽");
        if (!sale) line.sale.reset();
        // The static label list and the texts of a built widget are both checked, so the two
        // cannot drift apart in number. Each text is its label, a space and the value.
        QCOMPARE(CompactBuy::figureLabels(line), labels);
        CompactBuy buy(line);
        QCOMPARE(buy.figureTexts().size(), labels.size());
        QCOMPARE(buy.figureTexts().last(), QStringLiteral("продажа с 12.05"));
        if (forecast) QVERIFY(buy.figureTexts().contains(QStringLiteral("по факту +540 ₽")));
        else QVERIFY(buy.figureTexts().contains(QStringLiteral("за 2 нед. +540 ₽")));
    }

    void dearerVenues() {
        BuyLine line = buyLine();
        line.dearer = {LadderVenueRow{venue(QStringLiteral("Market"), QStringLiteral("1 300 ₽"))},
                       LadderVenueRow{venue(QStringLiteral("Dmarket"), QStringLiteral("1 320 ₽"))},
                       LadderVenueRow{venue(QStringLiteral("Buff"), QStringLiteral("1 350 ₽"))}};
        CompactBuy buy(line);
        // Only the two ordinary venues are chips at first; the three dearer ones are folded into
        // one further chip that tells their number and is not counted in chips().
        QCOMPARE(buy.chips().size(), 2);
        QVERIFY(buy.moreChip());
        QCOMPARE(buy.moreChip()->tooltip(), QStringLiteral("Площадки дороже"));
        const QString more = buy.moreChip()->findChild<SpanText*>()->text();
        QCOMPARE(more, QStringLiteral("ещё 3 дороже"));
        buy.moreChip()->tap();
        // After the tap the list holds 2 + 3 = 5 chips and the folding chip is gone. The count is
        // polled, so the test also holds if the chips are rebuilt a little after tap() returns.
        QTRY_COMPARE(buy.chips().size(), 5);
        QVERIFY(buy.dearerShown());
        QVERIFY(!buy.moreChip());
        QCOMPARE(buy.chips().at(0)->shell()->highlight(), true);
        // Ordinary venues come first, so indexes 2 to 4 are the dearer ones. Index 3 is the second
        // of them and must not be highlighted, unlike the first chip of the list.
        QCOMPARE(buy.chips().at(3)->shell()->highlight(), false);
    }

    void noRowsNoChips() {
        BuyLine line = buyLine();
        line.venues.clear();
        // Dearer venues alone bring up nothing: without ordinary rows there are neither chips nor
        // a folding chip, even though one dearer venue is present.
        line.dearer = {LadderVenueRow{venue(QStringLiteral("Market"), QStringLiteral("1 300 ₽"))}};
        CompactBuy buy(line);
        QVERIFY(buy.chips().isEmpty());
        QVERIFY(!buy.moreChip());
    }

    void venueChip_data() {
        // A take replaces the whole price part, including the word before the limit. A copy count
        // comes last, with a sign for "at least" when it is not exact: 5 inexact copies read "≥ 5
        // шт", 2 exact ones "2 шт".
        QTest::addColumn<BuyVenueRow>("row");
        QTest::addColumn<bool>("tappable");
        QTest::addColumn<QString>("text");
        QTest::newRow("price") << venue(QStringLiteral("AVAN"), QStringLiteral("1 200 ₽")) << true
                               << QStringLiteral("AVAN  до 1 200 ₽");
        QTest::newRow("take instead of price") << venue(QStringLiteral("AVAN"), QStringLiteral("1 200 ₽"), QStringLiteral("1 150 ₽"))
                                               << true << QStringLiteral("AVAN  1 150 ₽");
        QTest::newRow("lower bound of copies") << venue(QStringLiteral("Lis"), QStringLiteral("900 ₽"), std::nullopt, 5, false)
                                               << false << QStringLiteral("Lis  до 900 ₽  ≥ 5 шт");
        QTest::newRow("exact copies") << venue(QStringLiteral("Lis"), QStringLiteral("900 ₽"), std::nullopt, 2, true) << false
                                      << QStringLiteral("Lis  до 900 ₽  2 шт");
    }
    void venueChip() {
        QFETCH(BuyVenueRow, row);
        QFETCH(bool, tappable);
        QFETCH(QString, text);
        int opened = 0;
        // An empty std::function stands for a chip that cannot be tapped. The arrow, the label
        // colour and the tooltip all follow from whether a callback was given, not from the row.
        std::function<void()> tap;
        if (tappable) tap = [&opened] { ++opened; };
        VenueChip chip(row, false, tap);
        QCOMPARE(chip.text(), text);
        QCOMPARE(chip.hasArrow(), tappable);
        QCOMPARE(chip.labelColor(), tappable ? QRgb(0xFF2EE6F0) : QRgb(0xFFE8F0FA));
        QCOMPARE(chip.shell()->tooltip(), tappable ? QStringLiteral("Открыть ") + row.venue : QString());
        // The tap is sent to both kinds of chip: with a callback it counts one opening, without
        // one it must do nothing rather than call the empty function.
        chip.shell()->tap();
        QCOMPARE(opened, tappable ? 1 : 0);
    }

    void openCallbackGetsItsRow() {
        QStringList opened;
        CompactBuy buy(buyLine(), [&opened](const BuyVenueRow& row) { opened << row.venue; });
        QCOMPARE(buy.chips().size(), 2);
        // The second chip is tapped, not the first, so a callback bound to the wrong row would
        // report AVAN instead of Lis.
        buy.chips().at(1)->shell()->tap();
        QCOMPARE(opened, QStringList{QStringLiteral("Lis")});
        // Without an open callback the line still builds its chips, but none of them has an arrow.
        CompactBuy closed(buyLine());
        for (VenueChip* c : closed.chips()) QVERIFY(!c->hasArrow());
    }

    // ---- compact deal ----

    void deal_data() {
        // The arrow joins two prices and appears only when both are there. A single price stands
        // alone with its own word, and with neither the text is empty.
        QTest::addColumn<std::optional<QString>>("buy");
        QTest::addColumn<std::optional<QString>>("sale");
        QTest::addColumn<QString>("price");
        QTest::newRow("both") << std::optional<QString>(QStringLiteral("1 200 ₽")) << std::optional<QString>(QStringLiteral("1 500 ₽"))
                              << QStringLiteral("купить 1 200 ₽  →  продать 1 500 ₽");
        QTest::newRow("buy only: no arrow") << std::optional<QString>(QStringLiteral("1 200 ₽")) << std::optional<QString>()
                                            << QStringLiteral("купить 1 200 ₽");
        QTest::newRow("sale only") << std::optional<QString>() << std::optional<QString>(QStringLiteral("1 500 ₽"))
                                   << QStringLiteral("продать 1 500 ₽");
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << QString();
    }
    void deal() {
        QFETCH(std::optional<QString>, buy);
        QFETCH(std::optional<QString>, sale);
        QFETCH(QString, price);
        DealRowLine line;
        line.name = QStringLiteral("AWP | Asiimov (Field-Tested)");
        line.buy = buy;
        line.sale = sale;
        line.profit = QStringLiteral("−4%");
        // Marks the deal as falling, which goes with the red expected for the percent chip at the
        // end; the chip's text is the profit string as given.
        line.falling = true;
        line.chips = {QStringLiteral("3 продажи в день")};
        line.figures = {{QStringLiteral("в холде"), QStringLiteral("7 дн.")}};
        CompactDeal deal(line);
        QCOMPARE(deal.priceText(), price);
        // Chips come first, then each figure as its label and value, all joined by one separator.
        // The facts and the percent chip do not depend on the prices, so they are checked the same
        // way in every row.
        QCOMPARE(deal.factsText(), QStringLiteral("3 продажи в день  ·  в холде 7 дн."));
        QVERIFY(deal.percentChip());
        QCOMPARE(deal.percentChip()->text(), QStringLiteral("−4%"));
        QCOMPARE(deal.percentChip()->color(), QColor::fromRgba(0xFFFF4F73));
    }

    // ---- folded words ----

    void foldedWords() {
        const SpanStyle style = SpanStyle{}.withSize(13).withLineHeight(1.3).withColor(0xFFA3B0C2);
        // A note short enough to be shown whole gets no control, and a click must neither open it
        // nor change its height.
        FoldedSpan shortNote(litSpans(QStringLiteral("Коротко."), style), style, 2, compactFoldControl(style));
        shortNote.resize(300, shortNote.heightForWidth(300));
        shortNote.show();
        QVERIFY(!shortNote.hasControl());
        const int before = shortNote.height();
        QTest::mouseClick(&shortNote, Qt::LeftButton);
        QVERIFY(!shortNote.isOpen());
        QCOMPARE(shortNote.heightForWidth(300), before);

        const QString longText = QStringLiteral(
            "Цена держится третью неделю, продаж по две-три в день, и у маркета почти нет лотов дешевле вашего предела, "
            "так что ставка сработает быстро; продавать лучше после холда, когда средняя подрастёт на пару процентов.");
        FoldedSpan note(litSpans(longText, style), style, 2, compactFoldControl(style));
        // The height is asked for the same width the note is given, since it depends on how the
        // text wraps at that width.
        note.resize(240, note.heightForWidth(240));
        note.show();
        QVERIFY(note.hasControl());
        QCOMPARE(note.controlText(), QStringLiteral("ещё"));
        QVERIFY(note.textView()->shownText(240).endsWith(u'…'));
        const int folded = note.heightForWidth(240);
        // The click lands 2 pixels below the top edge and near the right one, and must open the
        // note.
        QTest::mouseClick(&note, Qt::LeftButton, {}, QPoint(230, 2));
        QVERIFY(note.isOpen());
        QCOMPARE(note.controlText(), QStringLiteral("свернуть"));
        QVERIFY(note.heightForWidth(240) > folded);
        // Open, the view shows the text in full, with no ellipsis in place of its end; folded, the
        // shown text had to end with one.
        QCOMPARE(note.textView()->shownText(240), longText);
        // Closing goes through toggle() instead of a click, so the call from code is covered as
        // well.
        note.toggle();
        QVERIFY(!note.isOpen());
    }

    // ---- lead figure ----

    void leadObject_data() {
        // The first line that is a named buy or a deal gives the lead, and later lines are not
        // looked at even if they have a better figure. The figure is a buy's total profit or,
        // without it, its outlay; for a deal it is the percent.
        QTest::addColumn<QList<AnswerLine>>("lines");
        QTest::addColumn<QString>("figure");  // "-" for no lead object
        QTest::addColumn<QString>("name");
        BuyLine named = buyLine();
        BuyLine noProfit = buyLine();
        noProfit.profitTotal.reset();
        BuyLine nameless = buyLine();
        nameless.name.reset();
        DealRowLine deal;
        deal.name = QStringLiteral("AWP | Asiimov");
        deal.profit = QStringLiteral("+12%");
        DealRowLine noPercent;
        noPercent.name = QStringLiteral("M4A1-S | Printstream");
        // The text line is skipped and the buy wins over the deal after it, giving +540 and not
        // +12%. Reading *named.name is fine here because buyLine() sets the name and only the
        // nameless copy clears it.
        QTest::newRow("named buy: total profit") << QList<AnswerLine>{AnswerLine(QStringLiteral("t")), named, deal}
                                                 << QStringLiteral("+540 ₽") << *named.name;
        QTest::newRow("buy without profit: outlay") << QList<AnswerLine>{noProfit} << QStringLiteral("3 600 ₽") << *named.name;
        QTest::newRow("nameless buy passed over") << QList<AnswerLine>{nameless, deal} << QStringLiteral("+12%")
                                                  << QStringLiteral("AWP | Asiimov");
        // A deal without a percent still leads, with its name and no figure; the search does not
        // go on to the next deal, which has one.
        QTest::newRow("deal without percent: no figure") << QList<AnswerLine>{noPercent, deal} << QString()
                                                         << QStringLiteral("M4A1-S | Printstream");
        QTest::newRow("neither kind") << QList<AnswerLine>{AnswerLine(QStringLiteral("t")),
                                                           ValueLine{QStringLiteral("a"), QStringLiteral("1 ₽")}}
                                      << QStringLiteral("-") << QString();
    }
    void leadObject() {
        QFETCH(QList<AnswerLine>, lines);
        QFETCH(QString, figure);
        QFETCH(QString, name);
        IntentAnswer answer;
        answer.lines = lines;
        const auto lead = leadObjectOf(answer);
        // No lead at all needs its own mark, because an empty figure already means a lead that has
        // a name but no figure. The return keeps the checks below from reading an empty result.
        if (figure == u"-") {
            QVERIFY(!lead);
            return;
        }
        QVERIFY(lead);
        QCOMPARE(lead->figure.value_or(QString()), figure);
        QCOMPARE(lead->name, name);
        QCOMPARE(lead->color, QRgb(0xFFE8F0FA));
    }

private:
    // Held as a pointer so that the fixture can be made and destroyed around each row, not once
    // for the whole test object.
    std::unique_ptr<test::ScopeFixture> _scope;
};

// The moc include has to follow the class: Q_OBJECT is used in a .cpp file here, so the generated
// code must be compiled in this same unit, where the class is already defined.
QUANDREL_TEST(TstCompactObjects);
#include "tst_compact_objects.moc"
