// Styled answer text: which parts of a text are lit as figures and in which colour, bold marks,
// the assistant's markup read line by line, folded text and its control, and that no text is
// ever read as Qt markup.
#include <QtTest>
#include <QAccessible>

#include "scope_fixture.h"
#include "shell/cards/intent_answer.h"
#include "shell/cards/marked_text.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// No-break and narrow no-break spaces look like plain ones in source, so the tables name them when
// they build grouped numbers.
const QChar kNb(0x00A0);
const QChar kNnb(0x202F);

// "plain|5%:bright" style dump: each piece's text, and for lit ones their colour name.
QString litDump(const Spans& spans) {
    QStringList out;
    // The dump reads kinds back from style alone: weight 800 marks a figure and its colour tells
    // the kind, weight 700 marks bold words, and other pieces get no suffix. "ROI-5%" thus dumps
    // as "ROI-|5%:bright". A change of these weights in the styles has to be made here too.
    for (const SpanPiece& p : flatten(spans)) {
        QString colour;
        if (p.weight == 800) {
            colour = p.color == kindColor(FigureKind::money)    ? QStringLiteral(":money")
                     : p.color == kindColor(FigureKind::profit) ? QStringLiteral(":gain")
                     : p.color == kindColor(FigureKind::loss)   ? QStringLiteral(":loss")
                     : p.color == kindColor(FigureKind::date)   ? QStringLiteral(":date")
                                                                : QStringLiteral(":bright");
        } else if (p.weight == 700) {
            colour = QStringLiteral(":bold");
        }
        out << p.text + colour;
    }
    return out.join(QLatin1Char('|'));
}

// Gives a child view a parent and a real width without showing a window. The host is a member and
// deletes the child when it goes, so the child must be made with new and not be deleted by the
// test.
struct SizedHost {
    QWidget host;
    explicit SizedHost(QWidget* child, int width = 400) {
        child->setParent(&host);
        host.resize(width, 200);
        // The height is asked for the same width the child is given, so its text is laid out for
        // the width the tests then query.
        child->setGeometry(0, 0, width, child->heightForWidth(width));
    }
};

}  // namespace

// There is no shared init here. Tests that build views make their own ScopeFixture, declared ahead
// of the views so that it is destroyed after them, while those that only compute spans and styles
// go without.
class TstMarkedText final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figuresLit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dump");
        // A hyphen after a letter is a joiner and not a minus. It stays in the plain part, and the
        // percent is bright instead of loss.
        QTest::newRow("hyphen after a letter") << "ROI-5%" << "ROI-|5%:bright";
        QTest::newRow("minus at start") << "−5% за день" << "−5%:loss| за день";
        // The spaces between digit groups and before the currency belong to the figure, so the
        // whole amount is one lit piece. The next two rows ask the same with no-break spaces.
        QTest::newRow("plus space grouped") << "+1 200 ₽" << "+1 200 ₽:gain";
        QTest::newRow("plus nbsp grouped") << QString("+1") + kNb + "200 ₽" << QString("+1") + kNb + "200 ₽:gain";
        QTest::newRow("plus narrow grouped") << QString("+1") + kNnb + "200" + kNb + "₽"
                                             << QString("+1") + kNnb + "200" + kNb + "₽:gain";
        // Digits without a sign, a currency or a percent are not lit, even when grouped.
        QTest::newRow("bare number") << "1 200 шт" << "1 200 шт";
        QTest::newRow("dollar first") << "$15 за штуку" << "$15:money| за штуку";
        // The approximation sign and the space after it are lit along with the number.
        QTest::newRow("approx") << "прибыль ≈ 7,9%" << "прибыль |≈ 7,9%:bright";
        QTest::newRow("roubles word") << "цена 500 руб." << "цена |500 руб.:money";
        // After a digit the hyphen reads as a range, so just "3%" is lit and it is not a loss.
        QTest::newRow("digit then sign") << "2-3%" << "2-|3%:bright";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no figures") << "просто текст" << "просто текст";
    }
    void figuresLit() {
        QFETCH(QString, text);
        QFETCH(QString, dump);
        const Spans spans = litSpans(text, _words(ChatScale{}));
        // litSpans gives one span whatever the text holds, even an empty one. The split into lit
        // and plain pieces happens in flatten, which litDump calls.
        QCOMPARE(spans.size(), 1);
        QCOMPARE(litDump(spans), dump);
        // Lighting may change styles but not characters; special spaces must come back as they
        // went in.
        QCOMPARE(plainOf(spans), text);
    }

    void boldMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dump");
        // A figure inside bold marks keeps the weight and colour of its kind and does not turn
        // into bold words. The marks themselves are gone.
        QTest::newRow("bold figure keeps its kind") << "**+5%** за неделю" << "+5%:gain| за неделю";
        QTest::newRow("bold words") << "Купить **сейчас** или нет" << "Купить |сейчас:bold| или нет";
        QTest::newRow("unpaired") << "**не закрыто" << "**не закрыто";
        // Marks pair from the left: the first two make "a" bold, and the third has no partner and
        // stays in the text.
        QTest::newRow("three marks") << "**a** и **b" << "a:bold| и **b";
        // A pair must close on its own line, and in the next row a pair with nothing between is
        // not one. In both cases the asterisks stay visible.
        QTest::newRow("not across lines") << "**a\nb**" << "**a\nb**";
        QTest::newRow("empty mark") << "****" << "****";
    }
    void boldMarks() {
        QFETCH(QString, text);
        QFETCH(QString, dump);
        QCOMPARE(litDump(markedSpans(text, _words(ChatScale{}))), dump);
    }

    void boldPartIsBright() {
        const QList<SpanPiece> pieces = flatten(markedSpans(QStringLiteral("**сейчас**"), _words(ChatScale{})));
        QCOMPARE(pieces.size(), 1);
        // litDump reports ":bold" from the weight alone, so the colour of bold words is checked
        // here.
        QCOMPARE(pieces.first().color, style::answerPalette.bright);
        QCOMPARE(pieces.first().weight, 700);
    }

    void wordsStyleFollowsTheScale() {
        // The style fields are optionals and are read without a check, so _words has to fill in
        // size, line height and colour.
        QCOMPARE(*_words(ChatScale{true}).size, 14.5);
        QCOMPARE(*_words(ChatScale{false}).size, 13.0);
        QCOMPARE(*_words(ChatScale{false}).lineHeight, 1.4);
        QCOMPARE(*_words(ChatScale{false}).color, QRgb(0xFFC5D0DF));
        // A colour passed as the second argument replaces the default one checked just above.
        QCOMPARE(*_words(ChatScale{false}, 0xFF112233).color, QRgb(0xFF112233));
    }

    void richLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QList<int>>("indents");
        // The bracket is normalised: "2)" in the text gets the marker "2.".
        QTest::newRow("bracket number") << "2) Купить" << QStringList{"numbered"} << QStringList{"2."} << QList<int>{0};
        // Two leading spaces make a nested line, indented by 14. One space, as in the next row, is
        // not enough and gives 0.
        QTest::newRow("nested bullet") << "  - пункт" << QStringList{"bullet"} << QStringList{"•"} << QList<int>{14};
        QTest::newRow("one space bullet") << " - пункт" << QStringList{"bullet"} << QStringList{"•"} << QList<int>{0};
        // Lines without a marker still add an empty string, so the three lists stay in step, one
        // entry per line.
        QTest::newRow("heading") << "# Итог" << QStringList{"heading"} << QStringList{""} << QList<int>{0};
        QTest::newRow("label line") << "Что дальше:" << QStringList{"label"} << QStringList{""} << QList<int>{0};
        // As with headings in plainLine, a full stop before the last words makes this ordinary
        // text and not a label.
        QTest::newRow("not a label") << "Итак. Что дальше:" << QStringList{"text"} << QStringList{""} << QList<int>{0};
        QTest::newRow("quote") << "> цитата" << QStringList{"quote"} << QStringList{""} << QList<int>{0};
        // When no line has content, kinds still reports one "plain" entry while markers and
        // indents are empty, so here the lists differ in length.
        QTest::newRow("only blanks") << " \n  \n" << QStringList{"plain"} << QStringList{} << QList<int>{};
        QTest::newRow("empty") << "" << QStringList{"plain"} << QStringList{} << QList<int>{};
    }
    void richLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, markers);
        QFETCH(QList<int>, indents);
        test::ScopeFixture f;
        RichSaid said(text, 14, style::answerPalette.body);
        QCOMPARE(said.kinds(), kinds);
        QCOMPARE(said.markers(), markers);
        QCOMPARE(said.indents(), indents);
    }

    void richGaps() {
        test::ScopeFixture f;
        RichSaid said(QStringLiteral("\nпервая\nвторая\n\n  \nтретья"), 14, style::answerPalette.body);
        // The first line has no gap, even after a leading blank line. "вторая" follows directly
        // and gets 3. Two blank lines, one of them holding spaces, stand before "третья" and count
        // as one break of 8.
        QCOMPARE(said.gaps(), (QList<int>{0, 3, 8}));
        QCOMPARE(said.kinds().size(), 3);
    }

    // Narrower than the text's natural width, every line still gets the height its wrapped
    // lines need (a layout sized from the hint cut the lines below the first runs).
    void richWrapsAtItsWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString reply = QStringLiteral("Цена упала, потому что на маркете стало больше предложений.");
        // Mixes a label, a bullet and a quote, so that lines of different kinds are measured in
        // one view.
        const QString mixed = QStringLiteral("Итоги:\n- Цена упала, потому что на маркете стало больше предложений.\n> ") + reply;
        // Four widths by two texts give eight rows, named like "reply-200".
        for (int width : {200, 300, 400, 700})
            for (const auto& [name, text] : {std::pair{"reply", reply}, std::pair{"mixed", mixed}})
                QTest::addRow("%s-%d", name, width) << text << width;
    }
    void richWrapsAtItsWidth() {
        QFETCH(QString, text);
        QFETCH(int, width);
        test::ScopeFixture f;
        RichSaid said(text, 14, style::answerPalette.body);
        said.resize(width, said.heightForWidth(width));
        said.show();
        // The layout places its children once the window is shown, so their sizes are read after
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&said));
        for (SpanText* part : said.findChildren<SpanText*>()) {
            QVERIFY(part->width() > 0);
            // Each part is held to the height for its own width, which may be less than that of
            // the whole view.
            QCOMPARE(part->height(), part->heightForWidth(part->width()));
        }
    }

    // Rich-looking outside text stays characters: no tag becomes a link or an image.
    void markupIsNeverRead() {
        test::ScopeFixture f;
        const QString evil = QStringLiteral("<a href=\"https://evil\">жми</a> <img src=\"x\"> <b>жир</b>");
        SpanText text(litSpans(evil, _words(ChatScale{})), _words(ChatScale{}));
        QCOMPARE(text.text(), evil);
        // Asking for the laid-out text as well shows that the layout step does not read the tags
        // either.
        QCOMPARE(text.shownText(600), evil);
        RichSaid said(evil + QStringLiteral("\n- ") + evil, 14, style::answerPalette.body);
        const QList<SpanText*> parts = said.findChildren<SpanText*>();
        // One part per line: the first is plain text, the second a bullet. The bullet's marker
        // does not count as a SpanText.
        QCOMPARE(parts.size(), 2);
        for (SpanText* p : parts) QVERIFY(p->text().contains(QStringLiteral("<img src=")));
    }

    void lineLimitCutsWithEllipsis() {
        test::ScopeFixture f;
        const QString longText = QString(QStringLiteral("слово ")).repeated(400);
        SpanText text({{longText, {}, {}}}, _words(ChatScale{}), 3);
        QVERIFY(text.runsOver(300));
        QVERIFY(text.shownText(300).endsWith(QStringLiteral("…")));
        // lineCount is not capped by the limit of 3. It tells that the text needs more lines,
        // while heightForWidth and shownText keep to the limit.
        QCOMPARE(text.lineCount(300) > 3, true);
        const int three = text.heightForWidth(300);
        SpanText one({{QStringLiteral("слово"), {}, {}}}, _words(ChatScale{}), 3);
        // Three lines are measured against three times a single-line view, with a little room
        // either way, since line heights need not add up to the pixel.
        QVERIFY(three >= 3 * one.heightForWidth(300) - 2);
        QVERIFY(three <= 3 * one.heightForWidth(300) + 6);
    }

    // A 100 000-character text lays out only what its lines can hold.
    void hugeTextStaysBounded() {
        test::ScopeFixture f;
        // The text has no spaces, so there is no word boundary to wrap at and lines must break
        // inside the run.
        SpanText text({{QString(100000, QLatin1Char('x')), {}, {}}}, _words(ChatScale{}), 12);
        const int h = text.heightForWidth(400);
        QVERIFY(h > 0 && h < 400);
        // The shown text must be under 5 000 of the 100 000 characters, which holds only if the
        // text is cut to its 12 lines.
        QVERIFY(text.shownText(400).size() < 5000);
    }

    // Views of the same characters share their layouts: a view must still get the layout of its
    // own line limit, colour and width, never another view's.
    void sharedLayoutsKeepEachViewsOwn() {
        test::ScopeFixture f;
        const QString words = QString(QStringLiteral("слово ")).repeated(60).trimmed();
        SpanText whole({{words, {}, {}}}, _words(ChatScale{}));
        SpanText cut({{words, {}, {}}}, _words(ChatScale{}), 2);
        QCOMPARE(whole.shownText(300), words);
        QVERIFY(cut.shownText(300).endsWith(QStringLiteral("…")));
        // The whole view is asked again after the cut one. If the shared layout were found by
        // characters and width alone, the two-line form would come back here.
        QCOMPARE(whole.shownText(300), words);
        QVERIFY(cut.heightForWidth(300) < whole.heightForWidth(300));

        // Painted in its own colour though the same text at the same width was laid out before.
        const auto painted = [&](QRgb colour) {
            // Solid squares give pixels of the pure text colour. Thin letters could be all blended
            // edges and never match exactly.
            SpanText t({{QStringLiteral("■■■■"), {}, {}}}, _words(ChatScale{}, colour));
            t.resize(200, t.heightForWidth(200));
            QImage img(t.size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::black);
            t.render(&img);
            int hits = 0;
            // Counts the pixels that equal the colour at full opacity; one match is enough for the
            // checks below.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == (colour | 0xFF000000)) ++hits;
            return hits;
        };
        QVERIFY(painted(0xFFFF0000) > 0);
        // Same characters and width as the red run just before. A reused layout that still carried
        // red would leave no green pixel at all.
        QVERIFY(painted(0xFF00FF00) > 0);
    }

    // A view no longer seen lets its laid-out text go, and paints the same when seen again.
    void unseenViewsLetTheirTextGo() {
        test::ScopeFixture f;
        QWidget window;
        window.resize(320, 200);
        const SpanStyle base = _words(ChatScale{});
        auto* t = new SpanText(markedSpans(QStringLiteral("Прибыль **12 300 ₽** за неделю и ещё немного слов, "
                                                          "чтобы вышло больше двух строк на этой ширине"),
                                           base),
                               base, 2, &window);
        t->setGeometry(0, 0, 200, t->heightForWidth(200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Grabbing paints the view, so it must hold laid-out text afterwards. The image is kept
        // for the comparison at the end.
        const QImage before = t->grab().toImage();
        QVERIFY(t->holdsLaidText());
        // A sweep while the view is visible must leave its text alone. Only the sweep after hiding
        // may drop it.
        SpanText::sweepUnseen();
        QVERIFY(t->holdsLaidText());
        window.hide();
        SpanText::sweepUnseen();
        QVERIFY(!t->holdsLaidText());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This grab has to lay the text out again from the spans, and the result must match the
        // first picture pixel for pixel.
        QCOMPARE(t->grab().toImage(), before);
        QVERIFY(t->holdsLaidText());
    }

    // A card rebuilt in place finds its forms in the shared table; once the sweep has run, what
    // a closed window's views showed is no longer there, and what an open one shows still is.
    void formsOfGoneViewsLeaveTheTable() {
        test::ScopeFixture f;
        // Earlier tests may have left forms of views that are gone. Sweeping first gives a count
        // the later sums can be built on.
        SpanText::sweepUnseen();
        const int before = laidFormsKept();
        const SpanStyle base = _words(ChatScale{});
        // Puts six views with six different texts into a window. The tag keeps the texts of the
        // two windows apart, so they cannot share forms, while a repeated tag gives exactly the
        // same texts.
        const auto lines = [&](QWidget* window, const QString& tag) {
            for (int i = 0; i < 6; ++i) {
                auto* t = new SpanText(markedSpans(QStringLiteral("%1 строка %2: прибыль **%3 ₽**").arg(tag).arg(i).arg(i * 100), base),
                                       base, 0, window);
                // heightForWidth already lays the text out, so the forms enter the table even when
                // the window is never shown.
                t->setGeometry(0, 24 * i, 300, t->heightForWidth(300));
            }
        };
        QWidget open;
        open.resize(320, 200);
        lines(&open, QStringLiteral("открытое"));
        open.show();
        QVERIFY(QTest::qWaitForWindowExposed(&open));
        const int withOpen = laidFormsKept();
        QVERIFY(withOpen > before);
        {
            auto closed = std::make_unique<QWidget>();
            closed->resize(320, 200);
            lines(closed.get(), QStringLiteral("закрытое"));
            closed->show();
            QVERIFY(QTest::qWaitForWindowExposed(closed.get()));
            QVERIFY(laidFormsKept() > withOpen);
            // Destroying the window does not clear its forms from the table; that is left to the
            // sweep, and the rebuilt window relies on it.
            closed.reset();
            // Made again before the sweep: the same forms, nothing laid out anew.
            const int kept = laidFormsKept();
            QWidget again;
            lines(&again, QStringLiteral("закрытое"));
            // An unchanged count means that all six rebuilt views found their forms. The rebuilt
            // window goes at the end of this block, ahead of the sweep, so nothing keeps them
            // after that.
            QCOMPARE(laidFormsKept(), kept);
        }
        SpanText::sweepUnseen();
        // The open window's six, in the newest table and among the held.
        QCOMPARE(laidFormsKept(), before + 2 * 6);
        for (const SpanText* t : open.findChildren<SpanText*>()) QVERIFY(t->holdsLaidText());
    }

    // More widths than a view keeps, then back: the same lines and height as a view that only
    // ever saw that width.
    void widthsAskedInTurn() {
        test::ScopeFixture f;
        const QString words = QString(QStringLiteral("слово ")).repeated(40).trimmed();
        SpanText seen({{words, {}, {}}}, _words(ChatScale{}), 4);
        // Eight requests over six widths. 120 and 480 return at the end, after other widths have
        // come between.
        for (int w : {120, 200, 260, 320, 480, 640, 120, 480}) (void)seen.heightForWidth(w);
        for (int w : {120, 200, 260, 320, 480, 640}) {
            SpanText fresh({{words, {}, {}}}, _words(ChatScale{}), 4);
            // The fresh view has seen a single width, so it serves as the reference for line
            // count, height and shown text.
            QCOMPARE(seen.lineCount(w), fresh.lineCount(w));
            QCOMPARE(seen.heightForWidth(w), fresh.heightForWidth(w));
            QCOMPARE(seen.shownText(w), fresh.shownText(w));
        }
    }

    void foldedSpanControl_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("control");
        // Both rows use a limit of two lines at a width of 400: three words fit and need no
        // control, 200 do not.
        QTest::newRow("fits") << 3 << false;
        QTest::newRow("runs over") << 200 << true;
    }
    void foldedSpanControl() {
        QFETCH(int, words);
        QFETCH(bool, control);
        test::ScopeFixture f;
        const SpanStyle s = _words(ChatScale{});
        auto* fold = new FoldedSpan(litSpans(QString(QStringLiteral("слово ")).repeated(words).trimmed(), s), s, 2, ChatScale{});
        SizedHost host(fold);
        QCOMPARE(fold->hasControl(), control);
        if (!control) {
            // Without a control its text is empty, and there is nothing to open, so the rest of
            // the test is skipped.
            QCOMPARE(fold->controlText(), QString());
            return;
        }
        QCOMPARE(fold->controlText(), QStringLiteral("Ещё"));
        QCOMPARE(fold->accessibleName(), QStringLiteral("Показать полностью"));
        const int closed = fold->heightForWidth(400);
        // The click lands near the top left corner of the view and must open it. Closing further
        // down goes through toggle, so both ways are used.
        QTest::mouseClick(fold, Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(fold->isOpen());
        QCOMPARE(fold->controlText(), QStringLiteral("Свернуть"));
        // Closed, the accessible name says more than the short control text; open, the two are the
        // same.
        QCOMPARE(fold->accessibleName(), QStringLiteral("Свернуть"));
        QVERIFY(fold->heightForWidth(400) > closed);
        // Open text has no line limit, so no ellipsis may remain.
        QVERIFY(!fold->textView()->shownText(400).endsWith(QStringLiteral("…")));
        fold->toggle();
        QVERIFY(!fold->isOpen());
        QCOMPARE(fold->heightForWidth(400), closed);
    }

    // Opening shows the whole text, even one far longer than its folded lines could hold.
    void foldedLongTextOpensWhole() {
        test::ScopeFixture f;
        // 2 000 times three characters less the last space make 5 999, far more than the single
        // folded line can hold.
        const QString text = QString(QStringLiteral("ab ")).repeated(2000).trimmed();
        const SpanStyle s = _words(ChatScale{});
        auto* fold = new FoldedSpan({{text, {}, {}}}, s, 1, ChatScale{});
        SizedHost host(fold);
        fold->toggle();
        // Text cut to fit the folded line must not be reused once open: all 5 999 characters have
        // to come back.
        QCOMPARE(fold->textView()->shownText(400), text);
    }
};

QUANDREL_TEST(TstMarkedText);
#include "tst_marked_text.moc"
