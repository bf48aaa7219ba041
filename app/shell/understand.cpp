/*
 * Answers any request with the not-understood card, built from the text alone; the live shell, the
 * sections and the memory are taken but not read.
 */
#include "shell/understand.h"

#include "l10n/desk_texts.h"

namespace quandrel {

namespace {
constexpr QRgb kNotUnderstoodGrey = 0xFFA3B0C2;
}  // namespace

IntentAnswer notUnderstoodCard(const QString& raw) {
    namespace dt = desk_texts;
    IntentAnswer a;
    a.glyph = QStringLiteral("guide");
    a.accent = kNotUnderstoodGrey;
    // Only the outer blanks are cut from the request; its case and inner spacing are shown as
    // typed.
    a.title = tx(dt::notUnderstoodBefore) + raw.trimmed() + tx(dt::notUnderstoodAfter);
    a.lines.append(tx(dt::notUnderstoodLine));
    for (const char* ask : dt::exampleAsks) {
        IntentStep step;
        step.label = QString::fromUtf8(ask);
        // An example is asked with the very words it shows.
        step.ask = step.label;
        a.steps.append(step);
    }
    IntentStep more;
    more.label = tx(dt::whatCanYouDo);
    more.ask = tx(dt::whatCanYouDoAsk);
    a.steps.append(more);
    a.notUnderstood = true;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer understand(const QString& text, const ShellLive*, const QList<ShellApp>&, const Json&) {
    return notUnderstoodCard(text);
}

}  // namespace quandrel
