// The footnotes block: its heading, one line per footnote with the figure lit, folded to the
// heading until tapped; and that what the server wrote is shown as characters.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/answer_footnotes.h"
#include "test_registry.h"

using namespace quandrel;

// Checks the block at three stages: JSON without a list of notes, the styled spans built from
// notes, and the widget that folds them. The span test compares the joined text first and then
// single flattened pieces by index, so a piece added near the front shifts the later checks. Only
// the widget test needs a ScopeFixture.
class TstAnswerFootnotes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spansHoldHeadingAndLines() {
        const std::vector<Footnote> notes{{QStringLiteral("1 228 ₽"), QStringLiteral("цена Lis-skins")},
                                          {QStringLiteral("+12%"), QStringLiteral("<b>за месяц</b>")}};
        const Spans spans = footnoteSpans(notes, ChatScale{});
        QCOMPARE(plainOf(spans), QStringLiteral("Откуда числа\n1 228 ₽ — цена Lis-skins\n+12% — <b>за месяц</b>"));
        const QList<SpanPiece> pieces = flatten(spans);
        QCOMPARE(pieces.first().color, style::answerPalette.body);
        QCOMPARE(pieces.first().weight, 700);
        // Pieces 2 and 3 are the first note's figure and the text after it; piece 0 is the
        // heading.
        QCOMPARE(pieces.at(2).text, QStringLiteral("1 228 ₽"));
        QCOMPARE(pieces.at(2).color, style::answerPalette.money);
        QCOMPARE(pieces.at(3).color, style::answerPalette.muted);
        QCOMPARE(pieces.at(3).size, 12.5);
        // The same note with the scale flag set must come out one unit larger, 13.5 against 12.5.
        QCOMPARE(flatten(footnoteSpans(notes, ChatScale{true})).at(3).size, 13.5);
    }

    void foldedToTheHeading() {
        test::ScopeFixture f;
        const std::vector<Footnote> notes{{QStringLiteral("5 ₽"), QStringLiteral("комиссия")}};
        QWidget host;
        auto* view = new FootnotesLine(notes, ChatScale{}, &host);
        host.resize(500, 300);
        view->setGeometry(0, 0, 500, view->heightForWidth(500));
        FoldedSpan* fold = view->fold();
        QCOMPARE(fold->objectName(), QStringLiteral("answer-footnotes"));
        QVERIFY(fold->hasControl());
        // The shown text depends on the width asked for, so both states are read at the view's own
        // 500 px.
        QCOMPARE(fold->textView()->shownText(500), QStringLiteral("Откуда числа…"));
        fold->toggle();
        QCOMPARE(fold->textView()->shownText(500), QStringLiteral("Откуда числа\n5 ₽ — комиссия"));
        QCOMPARE(fold->controlText(), QStringLiteral("Свернуть"));
    }

    void noListGivesNothingToShow() {
        // An object lacking the list, a bare string and a default-built value must each parse to
        // an empty result and not fail.
        QVERIFY(parseFootnotes(Json::object({{"figure", "5 ₽"}}), QStringLiteral("5 ₽")).empty());
        QVERIFY(parseFootnotes(Json("5 ₽"), QStringLiteral("5 ₽")).empty());
        QVERIFY(parseFootnotes(Json(), QStringLiteral("5 ₽")).empty());
    }
};

QUANDREL_TEST(TstAnswerFootnotes);
#include "tst_answer_footnotes.moc"
