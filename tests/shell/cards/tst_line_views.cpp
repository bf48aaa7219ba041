// The line views: which view a text becomes by its shape, which view each line record gets, the
// compact forms, the figure row's widths and colours, and the line chooser of the chat looks.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/line_views.h"
#include "shell/cards/marked_text.h"
#include "shell/cards/plan_summary.h"
#include "shell/chat/kit/answer_lines.h"
#include "line_metatypes.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;


namespace {

// A null widget reads as "none", so the tables can expect "no view" as an ordinary value and a
// missing view shows up as a mismatch, not as a crash.
QString viewName(QWidget* w) { return w ? w->objectName() : QStringLiteral("none"); }

// The plain characters a view shows, its own text views joined in order.
QString shownTexts(QWidget* w) {
    QStringList out;
    // findChildren returns descendants without the widget itself, so a view that is itself a
    // SpanText has to be added here or its text would be missing from the result.
    if (auto* self = qobject_cast<SpanText*>(w)) out << self->text();
    for (SpanText* t : w->findChildren<SpanText*>()) out << t->text();
    return out.join(QLatin1Char('|'));
}

}  // namespace

// The slots come in pairs: Qt Test runs a slot once per row of the table built by the slot of the
// same name ending in _data. The views are built by plainLine, designedLine, foldedLine and
// answerLineOf, and the tests hold the parentless results in a unique_ptr, so they are freed
// before cleanup drops the fixture.
class TstLineViews final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every data row as well as every test, so no row sees
    // scope state left by the one before it.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void plainLineShapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("shown");
        // The text also begins like a step, so this row fixes the order: a line feed is looked at
        // before any marker. The shown text is left empty because the test stops before comparing
        // it for rich views.
        QTest::newRow("line feed wins") << "1. шаг\nвторая" << lineView::rich << "";
        // Two leading spaces decide before the number does. The view is then a sub line, and "1."
        // stays in the shown text, while the step rows below lose their number.
        QTest::newRow("sub even when a step") << "  1. шаг" << lineView::sub << "1. шаг";
        QTest::newRow("step dot") << "3. Открыть раздел" << lineView::step << "Открыть раздел";
        QTest::newRow("step bracket") << "12) текст" << lineView::step << "текст";
        // Beside "12)" above, this row sets the limit for a step number: two digits pass, three
        // make the text plain and keep its number.
        QTest::newRow("three digits") << "123) текст" << lineView::plain << "123) текст";
        QTest::newRow("em dash bullet") << "— пункт" << lineView::bullet << "пункт";
        QTest::newRow("hyphen bullet") << "- пункт" << lineView::bullet << "пункт";
        // A dash is a bullet mark when a space follows it. Glued to the word it stays part of the
        // text.
        QTest::newRow("dash glued") << "—пункт" << lineView::plain << "—пункт";
        QTest::newRow("heading") << "Итого:" << lineView::heading << "Итого";
        // A full stop inside the text keeps it from being a heading even though it is short and
        // ends with a colon.
        QTest::newRow("sentence before colon") << "Готово. Дальше:" << lineView::plain << "Готово. Дальше:";
        // The length limit counts the colon: 40 letters plus ":" are 41 characters and stay plain,
        // while the next row's 39 plus ":" make exactly 40 and become a heading, shown without its
        // colon.
        QTest::newRow("41 chars with colon") << QString(40, QChar(0x0430)) + ":" << lineView::plain
                                             << QString(40, QChar(0x0430)) + ":";
        QTest::newRow("40 chars with colon") << QString(39, QChar(0x0430)) + ":" << lineView::heading
                                             << QString(39, QChar(0x0430));
        QTest::newRow("label") << "Комиссия: 5%" << lineView::labelled << "Комиссия: 5%";
        // A label may not hold a digit, and the next row shows that one letter is too short for a
        // label. Both texts stay plain with all their characters.
        QTest::newRow("digit in label") << "Цена 2025: 100" << lineView::plain << "Цена 2025: 100";
        QTest::newRow("one-letter label") << "Ц: 100" << lineView::plain << "Ц: 100";
        // One space and a tab do not count as the two spaces of a sub line. They are trimmed off
        // like any other outer blanks.
        QTest::newRow("trimmed plain") << " \tтекст" << lineView::plain << "текст";
        QTest::newRow("plain trimmed") << "текст  " << lineView::plain << "текст";
        // Empty text still has to give a plain view; the test checks for a null pointer before it
        // reads the name.
        QTest::newRow("empty") << "" << lineView::plain << "";
    }
    void plainLineShapes() {
        QFETCH(QString, text);
        QFETCH(QString, view);
        QFETCH(QString, shown);
        std::unique_ptr<QWidget> w(plainLine(text, ChatScale{}));
        QVERIFY(w);
        QCOMPARE(w->objectName(), view);
        if (view == QLatin1String(lineView::rich)) return;
        QCOMPARE(shownTexts(w.get()), shown);
    }

    void designedLineRecords_data() {
        // QTest stores table cells by their metatype, so AnswerLine has to be known to QMetaType
        // for this column and for QFETCH to work.
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QString>("view");
        QTest::newRow("formula") << AnswerLine(FormulaLine{"a", "b", std::nullopt, FigureKind::automatic}) << lineView::formula;
        QTest::newRow("note") << AnswerLine(NoteLine{"n", NoteTone::alert}) << lineView::note;
        QTest::newRow("bullet") << AnswerLine(BulletLine{"b"}) << lineView::bullet;
        QTest::newRow("step") << AnswerLine(StepLine{2, "s"}) << lineView::step;
        QTest::newRow("term") << AnswerLine(TermLine{"t", "m"}) << lineView::term;
        QTest::newRow("deal") << AnswerLine(DealRowLine{}) << lineView::dealRow;
        QTest::newRow("value") << AnswerLine(ValueLine{"l", "v", FigureKind::automatic, {}}) << lineView::figureRow;
        QTest::newRow("lead") << AnswerLine(LeadLine{"l"}) << lineView::lead;
        QTest::newRow("heading") << AnswerLine(HeadingLine{"h"}) << lineView::heading;
        // From this row down designedLine returns null: strings, pairs, gains and charts are not
        // its to draw. answerLineOf gives such lines a view by other ways, as chooserPicksViews
        // checks.
        QTest::newRow("string") << AnswerLine(QStringLiteral("s")) << "none";
        QTest::newRow("pair") << AnswerLine(DetailLine{"s", std::nullopt}) << "none";
        QTest::newRow("gain") << AnswerLine(GainLine{"g", {}, {}, false}) << "none";
        QTest::newRow("chart") << AnswerLine(ChartLine{}) << "none";
    }
    void designedLineRecords() {
        QFETCH(AnswerLine, line);
        QFETCH(QString, view);
        std::unique_ptr<QWidget> w(designedLine(line, ChatScale{}));
        // This goes through viewName because a null result is a correct outcome for some rows.
        QCOMPARE(viewName(w.get()), view);
    }

    void valueColours_data() {
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QRgb>("colour");
        // The value holds both a plus and a rouble sign. The sign is weighed first, so the colour
        // is gain and not money.
        QTest::newRow("sign before currency") << AnswerLine(ValueLine{"Итого", "+1 200 ₽", FigureKind::automatic, {}})
                                              << style::answerPalette.gain;
        // A kind set on the record beats what the text suggests: "+5%" would be gain under
        // automatic, but here it must stay money.
        QTest::newRow("fixed money") << AnswerLine(ValueLine{"Доля", "+5%", FigureKind::money, {}}) << style::answerPalette.money;
        QTest::newRow("date") << AnswerLine(ValueLine{"Вышел", "12.03.2025", FigureKind::automatic, {}})
                              << style::answerPalette.date;
    }
    void valueColours() {
        QFETCH(AnswerLine, line);
        QFETCH(QRgb, colour);
        std::unique_ptr<QWidget> w(designedLine(line, ChatScale{}));
        auto* row = qobject_cast<FigureRow*>(w.get());
        QVERIFY(row);
        // The colour is checked twice, in the inputs handed to the row and in the first piece its
        // value view paints, so a colour lost between the two is noticed.
        QCOMPARE(row->inputs().valueColor, colour);
        QCOMPARE(row->valueView()->pieces().first().color, colour);
    }

    void foldedForms_data() {
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QString>("view");
        QTest::newRow("note folds") << AnswerLine(NoteLine{"n", NoteTone::tip}) << lineView::note;
        // Folding starts above 90 characters: 91 fold, and the next row's 90 give no folded view.
        QTest::newRow("91 chars") << AnswerLine(DetailLine{QString(91, QChar(0x0431)), std::nullopt}) << lineView::plain;
        QTest::newRow("90 chars") << AnswerLine(DetailLine{QString(90, QChar(0x0431)), std::nullopt}) << "none";
        // The raw text has 93 characters, but the count is taken after trimming, which leaves 90
        // and so no fold.
        QTest::newRow("90 chars after trimming")
            << AnswerLine(DetailLine{QString(90, QChar(0x0431)) + "   ", std::nullopt}) << "none";
        // Length alone is not enough. A line break, two leading spaces or a detail each stop the
        // fold, although the texts here and in the next two rows are over the limit.
        QTest::newRow("line break") << AnswerLine(DetailLine{QString(91, QChar(0x0431)) + "\nx", std::nullopt}) << "none";
        QTest::newRow("two spaces") << AnswerLine(DetailLine{"  " + QString(95, QChar(0x0431)), std::nullopt}) << "none";
        QTest::newRow("with detail") << AnswerLine(DetailLine{QString(95, QChar(0x0431)), QStringLiteral("5 ₽")}) << "none";
        // A bare string is not folded at any length; the same 95 characters would be folded in a
        // DetailLine without a detail.
        QTest::newRow("string") << AnswerLine(QString(95, QChar(0x0431))) << "none";
    }
    void foldedForms() {
        QFETCH(AnswerLine, line);
        QFETCH(QString, view);
        std::unique_ptr<QWidget> w(foldedLine(line, ChatScale{}));
        QCOMPARE(viewName(w.get()), view);
        // The FoldedSpan may be the returned view itself or sit somewhere inside it, and findChild
        // does not look at the root, so both places are tried.
        if (w) QVERIFY(w->findChild<FoldedSpan*>() || qobject_cast<FoldedSpan*>(w.get()));
    }

    void figureRowWidths() {
        FigureRow both({"Цена", QStringLiteral("1 000 000 000 000 000 ₽"), style::answerPalette.money,
                        QStringLiteral("+12,5%"), true, std::nullopt},
                       ChatScale{});
        // With a change beside it, the value may take at most 0.6 of what is left after 94: 0.6 ×
        // (500 − 94) = 243.6, cut to 243. The long figure is there to push against that cap.
        QVERIFY(both.valueWidthAt(500) <= int(0.6 * (500 - 94)));
        QVERIFY(both.changeWidthAt(500) >= 56 && both.changeWidthAt(500) <= 150);
        // The text says "+12,5%", yet the colour is loss: the true flag after the change text
        // outranks the sign in it. The last row passes false and gets gain.
        QCOMPARE(both.changeView()->pieces().first().color, style::answerPalette.loss);
        FigureRow valueOnly({"Цена", QString(80, QLatin1Char('9')) + " ₽", style::answerPalette.money, std::nullopt, false,
                             std::nullopt},
                            ChatScale{});
        // Without a change nothing is taken off first, so the 80 digits stop at 0.6 × 500 = 300.
        QCOMPARE(valueOnly.valueWidthAt(500), 300);
        FigureRow changeOnly({"Цена", std::nullopt, style::answerPalette.bright, QStringLiteral("+1%"), false, std::nullopt},
                             ChatScale{true});
        // A row without a value has no value view at all, so callers have to expect null from
        // valueView.
        QVERIFY(!changeOnly.valueView());
        QCOMPARE(changeOnly.changeWidthAt(500), 64);
        QCOMPARE(changeOnly.changeView()->pieces().first().color, style::answerPalette.gain);
    }

    void noteTones_data() {
        // The tone crosses the table as an int and is cast back in the test, so the enum needs no
        // metatype of its own.
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");
        QTest::newRow("info") << int(NoteTone::info) << "info";
        QTest::newRow("tip") << int(NoteTone::tip) << "lightbulb";
        QTest::newRow("warn") << int(NoteTone::warn) << "warning";
        QTest::newRow("good") << int(NoteTone::good) << "check_circle";
        QTest::newRow("alert") << int(NoteTone::alert) << "error";
    }
    void noteTones() {
        QFETCH(int, tone);
        QFETCH(QString, icon);
        std::unique_ptr<QWidget> w(designedLine(NoteLine{"Заметка", NoteTone(tone)}, ChatScale{}));
        // The icon is found by object name, so renaming it in the note view breaks this lookup.
        auto* view = w->findChild<IconView*>(QStringLiteral("answer-note-icon"));
        QVERIFY(view);
        QCOMPARE(view->iconName(), icon);
    }

    void formulaDrawsOperatorsAndResult() {
        std::unique_ptr<QWidget> w(designedLine(
            FormulaLine{"Прибыль", "1 520 ₽ × 0,95 − 1 240 ₽", QStringLiteral("+204 ₽"), FigureKind::automatic}, ChatScale{}));
        auto* text = w->findChild<SpanText*>(QStringLiteral("answer-formula-text"));
        QVERIFY(text);
        QStringList accents;
        // Operators must be pieces of their own for this to work. The accent pieces are collected
        // in reading order, with the spaces around each sign belonging to the piece, and " = " is
        // what joins the expression to its result.
        for (const SpanPiece& p : text->pieces())
            if (p.color == style::answerPalette.accent) accents << p.text;
        QCOMPARE(accents, (QStringList{" × ", " − ", " = "}));
        QCOMPARE(text->pieces().last().text, QStringLiteral("+204 ₽"));
        // The result was given as automatic, so its leading plus makes it gain although it also
        // ends in a rouble sign.
        QCOMPARE(text->pieces().last().color, style::answerPalette.gain);
    }

    void chooserPicksViews_data() {
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QString>("kind");
        // The kind is either a word the test maps to a class (chart, buy, summary, fold, figure)
        // or the object name expected of the view.
        QTest::newRow("chart") << AnswerLine(ChartLine{{1, 2}, "c", false, {}}) << "chart";
        QTest::newRow("buy") << AnswerLine(BuyLine{}) << "buy";
        QTest::newRow("summary") << AnswerLine(PlanSummaryLine{}) << "summary";
        // The fold has a null list of lines and must still give a view.
        QTest::newRow("fold") << AnswerLine(FoldLine{"f", nullptr}) << "fold";
        QTest::newRow("gain") << AnswerLine(GainLine{"g", QStringLiteral("1 → 2"), QStringLiteral("+1%"), false}) << "figure";
        // Without a detail the pair's text goes by its shape like a plain line, so "Итого:" turns
        // into a heading. With a detail, as in the next row, it becomes a figure row.
        QTest::newRow("pair without detail") << AnswerLine(DetailLine{"Итого:", std::nullopt}) << lineView::heading;
        QTest::newRow("pair") << AnswerLine(DetailLine{"Цена", QStringLiteral("5 ₽")}) << "figure";
        QTest::newRow("string") << AnswerLine(QStringLiteral("- пункт")) << lineView::bullet;
        QTest::newRow("record") << AnswerLine(TermLine{"t", "m"}) << lineView::term;
    }
    void chooserPicksViews() {
        QFETCH(AnswerLine, line);
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> w(answerLineOf(line, IntentAnswer{}, AnswerLineContext{}));
        QVERIFY(w);
        // QVERIFY expands to a single do/while statement, which is what lets this unbraced else
        // chain compile. A new kind word needs its own branch, or it is compared with the object
        // name.
        if (kind == QLatin1String("chart")) QVERIFY(qobject_cast<AnswerChart*>(w.get()));
        else if (kind == QLatin1String("buy")) QVERIFY(qobject_cast<BuyBlock*>(w.get()));
        else if (kind == QLatin1String("summary")) QVERIFY(qobject_cast<PlanSummary*>(w.get()));
        else if (kind == QLatin1String("fold")) QVERIFY(qobject_cast<AnswerFold*>(w.get()));
        else if (kind == QLatin1String("figure")) QVERIFY(qobject_cast<FigureRow*>(w.get()));
        else QCOMPARE(w->objectName(), kind);
    }

    void chooserColoursPairs_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRgb>("colour");
        // The plus is enough for gain here, with no currency or percent sign after the number.
        QTest::newRow("plus") << "+12 шт" << style::answerPalette.gain;
        QTest::newRow("rouble") << "1 200 ₽" << style::answerPalette.money;
        QTest::newRow("day and month") << "24.12" << style::answerPalette.date;
        // A number without sign, currency or date shape still gets a colour of its own, the bright
        // one.
        QTest::newRow("other") << "12" << style::answerPalette.bright;
    }
    void chooserColoursPairs() {
        QFETCH(QString, value);
        QFETCH(QRgb, colour);
        std::unique_ptr<QWidget> w(answerLineOf(DetailLine{"Метка", value}, IntentAnswer{}, AnswerLineContext{}));
        QCOMPARE(qobject_cast<FigureRow*>(w.get())->inputs().valueColor, colour);
    }

    void explainsFoldsFirstButNotInsideFolds() {
        const QString longText(95, QChar(0x0432));
        // The fields are the chat scale, whether the line is locked, the page opener (empty here)
        // and the flag that lets long texts fold.
        AnswerLineContext explain{ChatScale{true}, false, {}, true};
        std::unique_ptr<QWidget> w(answerLineOf(DetailLine{longText, std::nullopt}, IntentAnswer{}, explain));
        QVERIFY(qobject_cast<FoldedSpan*>(w.get()));
        // The inner line is the same long text that folded just above, so the only difference
        // under test is that it now sits inside a fold.
        FoldLine fold{"f", std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{DetailLine{longText, std::nullopt}})};
        std::unique_ptr<QWidget> f(answerLineOf(fold, IntentAnswer{}, explain));
        auto* view = qobject_cast<AnswerFold*>(f.get());
        QVERIFY(view);
        // The body is read after the fold has been opened. It must show the long text in a
        // SpanText but in no FoldedSpan, so a reader never has to open a fold within a fold.
        view->toggle();
        QVERIFY(view->body());
        QVERIFY(!view->body()->findChild<FoldedSpan*>());
        QVERIFY(view->body()->findChild<SpanText*>());

        IntentAnswer withBuy;
        withBuy.lines = {QStringLiteral("a"), BuyLine{}};
        // Two things must hold together: the answer has a buy line and the scale is
        // ChatScale{true}. The two checks after this one take away one of them each.
        QVERIFY(explainsAnswer(withBuy, ChatScale{true}));
        QVERIFY(!explainsAnswer(withBuy, ChatScale{false}));
        IntentAnswer plain;
        plain.lines = {QStringLiteral("a")};
        QVERIFY(!explainsAnswer(plain, ChatScale{true}));
    }

    void venueTapsOpenTitledPages() {
        BuyLine line;
        BuyVenueRow row;
        row.venue = QStringLiteral("Avan");
        row.url = QStringLiteral("https://avan.market/item/1");
        line.venues = {row};
        line.sellableFrom = QStringLiteral("24.12");
        IntentAnswer card;
        card.title = QStringLiteral("Закупка");
        card.lines = {line};
        QStringList opened;
        const OpenPage open = [&opened](const QString& url, const QString& title) { opened << url + " " + title; };
        // The locked block comes first and its click must add nothing. The list is compared after
        // both rounds, so a page opened while locked would show as a second entry.
        for (bool locked : {true, false}) {
            std::unique_ptr<QWidget> w(answerLineOf(line, card, AnswerLineContext{ChatScale{}, locked, open, false}));
            auto* block = qobject_cast<BuyBlock*>(w.get());
            QVERIFY(block && block->venueTable());
            auto* patch = qobject_cast<VenuePatch*>(block->venueTable()->rowButtons().first());
            // A locked patch is neither a button nor has a tooltip; an unlocked one has both.
            QCOMPARE(patch->isButton(), !locked);
            QCOMPARE(patch->toolTip().isEmpty(), locked);
            w->resize(600, 400);
            // No position is given, so the click goes to the centre of the patch.
            QTest::mouseClick(patch, Qt::LeftButton);
        }
        // The title is the venue, a colon and a name. The line has no name set yet, so the card's
        // title fills in; once line.name is set below, it takes that place.
        QCOMPARE(opened, QStringList{"https://avan.market/item/1 Avan: Закупка"});
        line.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
        openBuyVenue(row, line, card, open);
        QCOMPARE(opened.last(), QStringLiteral("https://avan.market/item/1 Avan: AK-47 | Redline (Field-Tested)"));
    }

    void badLinesStillGiveViews() {
        // The list goes through the edges: a null string, a huge one, bare bold marks, default
        // records, a step numbered 0, a chart of NaN points and a chart with one point but three
        // labels.
        const QList<AnswerLine> lines{QString(), QString(100000, QLatin1Char('x')), QStringLiteral("**"), DealRowLine{},
                                      StepLine{0, QString()}, NoteLine{}, DetailLine{}, FormulaLine{}, TermLine{},
                                      BuyLine{}, PlanSummaryLine{}, ChartLine{{qQNaN(), qQNaN()}, {}, false, {}},
                                      ChartLine{{1}, {}, true, {"a", "b", "c"}}};
        for (const AnswerLine& l : lines) {
            std::unique_ptr<QWidget> w(answerLineOf(l, IntentAnswer{}, AnswerLineContext{}));
            QVERIFY(w);
            w->resize(420, 100);
            // Wrapping views give their real height through heightForWidth. For the others the
            // size hint has to do.
            const int h = w->hasHeightForWidth() ? w->heightForWidth(420) : w->sizeHint().height();
            // The 100 000-character text would pass this bound if it were laid out whole. The
            // message takes 40 characters of the line, so a failure does not print all of it.
            QVERIFY2(h < 1200, qPrintable(lineText(l).left(40)));
        }
    }

private:
    std::unique_ptr<test::ScopeFixture> _scope;
};

// The class with Q_OBJECT is declared in this source file, so the moc output included below has to
// come after it.
QUANDREL_TEST(TstLineViews);
#include "tst_line_views.moc"
