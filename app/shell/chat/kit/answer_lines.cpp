/*
 * Turns one line of an answer card into the widget that draws it, and trims a card's steps for
 * handhelds. answerLineOf tries the line types in a fixed order and hands whatever no earlier
 * branch took to plain text; a fold line calls it again for its inner lines. The compact form
 * applies only when the caller sets it in the context, which explainsAnswer can decide beforehand.
 * The remaining functions keep no state and work from their arguments alone.
 */
#include "shell/chat/kit/answer_lines.h"

#include <algorithm>

#include "l10n/answer_step_texts.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/line_views.h"
#include "shell/cards/plan_summary.h"
#include "utils/strings.h"

namespace quandrel {

QWidget* answerLineOf(const AnswerLine& line, const IntentAnswer& answer, const AnswerLineContext& context) {
    const ChatScale scale = context.scale;
    // Comes before the type checks because a folded form replaces the usual view of the same line;
    // a null result means the line has none and goes on to the branches below.
    if (context.explains)
        if (QWidget* folded = foldedLine(line, scale)) return folded;
    // An inline view without a builder gives null, so callers must be ready for a line that yields
    // no widget.
    if (const auto* view = std::get_if<InlineViewLine>(&line)) return view->build ? view->build() : nullptr;
    if (const auto* chart = std::get_if<ChartLine>(&line)) return new AnswerChart(*chart);
    if (const auto* buy = std::get_if<BuyLine>(&line)) {
        VenueTap tap;
        // With steps locked the tap stays empty and the block gets no handler. Otherwise the
        // lambda owns copies of the line, the answer and the callback, because it runs on a later
        // press, when the references passed in here may be gone.
        if (!context.stepsLocked) {
            tap = [line = *buy, answer, open = context.openPage](const BuyVenueRow& row) {
                openBuyVenue(row, line, answer, open);
            };
        }
        return new BuyBlock(*buy, scale, std::move(tap));
    }
    if (const auto* plan = std::get_if<PlanSummaryLine>(&line)) return new PlanSummary(*plan, scale);
    if (const auto* fold = std::get_if<FoldLine>(&line)) {
        // Inner lines keep the lock and the page opener, but lose the compact form, so what is
        // inside the fold is built in its usual view.
        AnswerLineContext inner = context;
        inner.explains = false;
        return new AnswerFold(*fold, scale, [answer, inner](const AnswerLine& l) { return answerLineOf(l, answer, inner); });
    }
    if (const auto* gain = std::get_if<GainLine>(&line)) {
        // The change is drawn as the row's change, coloured by the falling flag.
        return new FigureRow({gain->label, gain->move, style::answerPalette.bright, gain->change, gain->falling, std::nullopt},
                             scale);
    }
    if (const auto* pair = std::get_if<DetailLine>(&line)) {
        // Without a detail there is no value to set beside the text, so the line is drawn as plain
        // text.
        if (!pair->detail) return plainLine(pair->text, scale);
        return new FigureRow({pair->text, pair->detail, kindColor(figureKindOf(*pair->detail)), std::nullopt, false,
                              std::nullopt},
                             scale);
    }
    if (const auto* text = std::get_if<QString>(&line)) return plainLine(*text, scale);
    if (QWidget* designed = designedLine(line, scale)) return designed;
    return plainLine(lineText(line), scale);
}

void openBuyVenue(const BuyVenueRow& row, const BuyLine& line, const IntentAnswer& answer, const OpenPage& openPage) {
    // A row without an address, or a context without an opener, makes the press do nothing.
    if (!openPage || !row.url) return;
    openPage(*row.url, row.venue + QStringLiteral(": ") + line.name.value_or(answer.title));
}

bool explainsAnswer(const IntentAnswer& answer, ChatScale scale) {
    if (!scale.handheld) return false;
    // Looks at top-level lines only; a buy line held inside a fold line does not count.
    return std::any_of(answer.lines.begin(), answer.lines.end(), [](const AnswerLine& l) {
        return std::holds_alternative<BuyLine>(l) || std::holds_alternative<PlanSummaryLine>(l);
    });
}

}  // namespace quandrel

namespace quandrel {

IntentAnswer answerForDevice(ChatScale scale, const IntentAnswer& answer) {
    const bool anyComputerOnly =
        std::any_of(answer.steps.begin(), answer.steps.end(), [](const IntentStep& s) { return s.desktopOnly; });
    // The untouched answer is returned unless both conditions hold, so the field-by-field copy
    // below is made only when a step really has to go. A field added to IntentAnswer must be
    // copied below too if handhelds are to keep it.
    if (!anyComputerOnly || !scale.handheld) return answer;
    IntentAnswer shown;
    shown.section = answer.section;
    shown.glyph = answer.glyph;
    shown.accent = answer.accent;
    shown.title = answer.title;
    shown.lines = answer.lines;
    shown.later = answer.later;
    shown.notUnderstood = answer.notUnderstood;
    shown.topic = answer.topic;
    shown.subject = answer.subject;
    shown.basis = answer.basis;
    shown.plan = answer.plan;
    shown.setupMark = answer.setupMark;
    for (const IntentStep& s : answer.steps)
        if (!s.desktopOnly) shown.steps.append(s);
    return shown;
}

IntentAnswer answerForDevice(const QWidget* context, const IntentAnswer& answer) {
    // Narrow and outside a computer pane: a computer pane keeps its steps even when narrow.
    return answerForDevice(ChatScale{ChatScale::handheldAt(context)}, answer);
}

std::optional<QString> thinkingLine(std::chrono::milliseconds waited, bool modelQuestion) {
    using namespace std::chrono_literals;
    // The longer wait is tested first, since 12 s also passes the 3 s test: at 12 s a model
    // question gets the facts words, any other question still the thinking words.
    if (waited >= 10s && modelQuestion) return u8(answer_step_texts::gatheringFacts);
    if (waited >= 3s) return u8(answer_step_texts::thinking);
    return std::nullopt;
}

}  // namespace quandrel
