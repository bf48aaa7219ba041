#pragma once
// The looks of answer lines (texts, headings, steps, notes, figure rows, buy blocks, plan
// summaries, folds and footnotes). They stand on the conversation's dark card in every look, so
// their tones are fixed; sizes that differ on a handheld chat come as pairs (handheld, other).
#include <QRgb>

#include "theme/app_theme.h"

namespace quandrel {

// A size that is larger on the handheld chat scale.
struct ScaledSize {
    qreal handheld = 0;
    qreal other = 0;
    [[nodiscard]] constexpr qreal at(bool onHandheld) const { return onHandheld ? handheld : other; }
};

struct AnswerPalette {
    QRgb bright = tone::lightText;
    QRgb body = tone::grey;
    QRgb muted = tone::muted;
    QRgb accent = tone::cyan;
    QRgb money = tone::yellow;
    QRgb gain = tone::green;
    QRgb loss = tone::red;
    QRgb date = 0xFFB7C6E6;
    QRgb tip = tone::violet;
    QRgb white = 0xFFFFFFFF;
};

// Type sizes of the chat, read through ChatScale.
struct ChatScaleSizes {
    ScaledSize body{14.5, 13};
    ScaledSize heading{14.5, 13.5};
    ScaledSize said{15, 14};
    ScaledSize stepDot{22, 20};
    ScaledSize figure{14, 12.5};
    ScaledSize buyName{15, 14.5};
    ScaledSize buyText{14, 13};
    ScaledSize buyFigure{16, 15};
    ScaledSize buyNote{13, 12};
    ScaledSize planFigure{18, 17};
    ScaledSize title{15.5, 15};
    ScaledSize label{12.5, 11.5};
    ScaledSize venueHead{12, 11};
    ScaledSize glyph{24, 28};  // the one size smaller on a handheld
    ScaledSize markIcon{19, 15};
    ScaledSize markPad{12, 6};
    ScaledSize pillPadV{12, 7};
    ScaledSize answerMargin{0, 36};
    ScaledSize questionMargin{40, 48};
    qreal handheldBelow = 600;  // a media width under this takes the handheld sizes
};

struct AnswerLineStyle {
    qreal bodyLineHeight = 1.4;
    int plainLines = 12;
    ScaledSize sub{13.5, 12.5};
    qreal subLineHeight = 1.35;
    int subLines = 6;
    int subIndent = 12;
    qreal headingLineHeight = 1.25;
    int headingLines = 3;
    int headingAbove = 10;
    int headingBelow = 3;
    ScaledSize lead{14.5, 13.5};
    ScaledSize stepNumber{12.5, 11.5};
    qreal stepFill = 0.14;
    int markGap = 8;          // between a step's dot or a bullet and its text
    qreal bulletDot = 6;
    qreal bulletOpacity = 0.9;
    qreal bulletDrop = 0.62;  // × the body size
    qreal boxRadius = 12;
    int boxPadH = 12;
    int boxPadV = 10;
    qreal termFill = 0.04;
    qreal termLineHeight = 1.3;
    qreal noteFill = 0.09;
    ScaledSize noteIcon{18, 16};
    ScaledSize noteText{13.5, 12.5};
    qreal noteLineHeight = 1.38;
    qreal formulaFill = 0.045;
    ScaledSize formulaLabel{13, 12};
    ScaledSize formulaText{14, 12.5};
    qreal resultGrow = 1.5;
    ScaledSize figureNote{12.5, 11.5};
    ScaledSize figureRoom{104, 94};   // taken off the width when a change is shown
    ScaledSize changeMin{64, 56};
    int figureGap = 10;
    qreal dealFill = 0.05;
    qreal dealRadius = 14;
    ScaledSize dealAmount{15, 13.5};
    ScaledSize chipText{12.5, 11.5};
    qreal chipFirstFill = 0.13;
    qreal chipFill = 0.07;
    int rowGap = 6;
};

// Marked text: figures, rich said lines, folded text.
struct MarkedTextStyle {
    qreal saidLineHeight = 1.4;
    int lineGap = 3;
    int blankGap = 8;
    int markColumn = 24;
    int nestedIndent = 14;
    qreal bulletDrop = 0.6;
    qreal quoteFill = 0.08;
    qreal quoteRadius = 10;
    int quotePad = 8;
    ScaledSize control{13.5, 12.5};
    qreal chevron = 18;
    int controlGap = 2;
};

struct BuyBlockStyle {
    int margin = 12;
    int wideFrom = 420;
    int tableMax = 640;
    int narrowScreen = 340;
    int limitWordFrom = 400;
    qreal panelFill = 0.05;
    qreal radius = 14;
    qreal venueRadius = 11;
    int rowGap = 4;
    int gridRowGap = 8;
    int inlineGap = 16;
    int inlineRunGap = 4;
    int gap = 8;
    ScaledSize header{12, 11};
    ScaledSize gone{13, 12};
    ScaledSize label{12.5, 11.5};
    ScaledSize inlineLabel{14, 13};
    ScaledSize inlineValue{16, 15};
    ScaledSize under{12, 11};
    ScaledSize rowPad{11, 7};
    qreal icon = 16;
    qreal toggleIcon = 18;
    int planWideFrom = 440;
    qreal planFill = 0.07;
    qreal foldIcon = 18;
    ScaledSize foldLabel{13.5, 12.5};
    int foldIndent = 4;
};

struct FootnotesStyle {
    ScaledSize text{13.5, 12.5};
    qreal lineHeight = 1.35;
    int above = 6;
};

namespace style {
inline constexpr AnswerPalette answerPalette{};
inline constexpr ChatScaleSizes chatScale{};
inline constexpr AnswerLineStyle answerLine{};
inline constexpr MarkedTextStyle markedText{};
inline constexpr BuyBlockStyle buyBlock{};
inline constexpr FootnotesStyle footnotes{};
}  // namespace style

}  // namespace quandrel
