/*
 * Builds the block that tells where an answer's figures come from. footnoteSpans makes one styled
 * text, a heading followed by a line per footnote, and FootnotesLine shows it in a FoldedSpan
 * limited to one line.
 */
#include "shell/cards/answer_footnotes.h"

#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

Spans footnoteSpans(const std::vector<Footnote>& notes, ChatScale scale) {
    const AnswerPalette& c = style::answerPalette;
    SpanStyle base;
    base.color = c.muted;
    base.size = scale.pick(style::footnotes.text);
    base.lineHeight = style::footnotes.lineHeight;
    SpanStyle heading;
    heading.color = c.body;
    heading.weight = 700;
    SpanStyle figure;
    figure.color = c.money;
    figure.weight = 700;
    StyledSpan root{QString(), base, {{QString::fromUtf8(lineTexts::kWhereFrom), heading, {}}}};
    // Each note starts with its own line feed, so the heading stays alone on the first line, which
    // is the part left visible when folded. Empty styles take the muted base style of the root.
    for (const Footnote& n : notes) {
        root.children.append({QStringLiteral("\n"), {}, {}});
        root.children.append({n.figure, figure, {}});
        root.children.append({QString::fromUtf8(lineTexts::kDash) + n.line, {}, {}});
    }
    return {root};
}

FootnotesLine::FootnotesLine(const std::vector<Footnote>& notes, ChatScale scale, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("answer-footnotes"));
    auto* l = columnLayout(this, QMargins(0, style::footnotes.above, 0, 0));
    // Repeats the base style of footnoteSpans; change the two together, or the fold works with a
    // different size than its text.
    SpanStyle base;
    base.color = style::answerPalette.muted;
    base.size = scale.pick(style::footnotes.text);
    base.lineHeight = style::footnotes.lineHeight;
    _fold = new FoldedSpan(footnoteSpans(notes, scale), base, 1, scale);
    _fold->setObjectName(QStringLiteral("answer-footnotes"));
    l->addWidget(_fold);
}

}  // namespace quandrel
