// The talk cards of the model road and the one plain-text form of a card.
#include "shell/answers/talk/talk_answers.h"

#include "l10n/talk_card_texts.h"
#include "theme/app_theme.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = talk_card_texts;

QString upperFirst(const QString& text) {
    if (text.isEmpty()) return text;
    // A first character outside the basic plane is two units: upper-case it whole.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

// Joins the parts with a dash, then turns the dash before the bracket into a space: a label, a
// move and a change read as label, dash, move, "(change)". The later replacement saves handling
// each combination of missing parts.
QString gainText(const GainLine& gain) {
    QStringList parts{gain.label};
    if (gain.move) parts << *gain.move;
    if (gain.change) parts << u"("_s + *gain.change + u")"_s;
    QString out = parts.join(u8(tt::joinDash));
    const QString dashParen = u8(tt::joinDash) + u"("_s;
    if (const qsizetype at = out.indexOf(dashParen); at >= 0) out.replace(at, dashParen.size(), u" ("_s);
    return out.trimmed();
}

// Gives the text form of one line by its variant type; types not named here go to lineText. An
// empty result makes answerPlainText skip the line.
QString plainLineText(const AnswerLine& line) {
    if (const auto* gain = std::get_if<GainLine>(&line)) return gainText(*gain);
    if (const auto* chart = std::get_if<ChartLine>(&line)) return chart->caption.trimmed();
    if (const auto* pair = std::get_if<DetailLine>(&line)) {
        const QString text = pair->text.trimmed();
        return pair->detail ? text + u8(tt::joinDash) + *pair->detail : text;
    }
    if (const auto* text = std::get_if<QString>(&line)) return *text;
    return lineText(line);
}

IntentAnswer talkCard(const QString& title) {
    IntentAnswer a = figuresCard(u"guide"_s, tone::cyan, title);
    a.notUnderstood = false;
    return a;
}

}  // namespace

// Lengths are in UTF-16 units, as QString counts them. With n = 26 a text of 26 is returned
// unchanged, while one of 30 keeps 25 before the ellipsis, or fewer if the cut ends in blanks.
QString shortText(const QString& text, int n) {
    if (text.size() <= n) return text;
    QString cut = firstChars(text, n - 1);
    while (!cut.isEmpty() && cut.back().isSpace()) cut.chop(1);
    return cut + u"…"_s;
}

QString answerPlainText(const IntentAnswer& answer, const std::optional<QString>& note) {
    QString out = answer.title.trimmed();
    for (const AnswerLine& line : answer.lines) {
        const QString text = plainLineText(line);
        // Skipping empty lines keeps a blank line as the mark of the note that follows the card.
        if (text.isEmpty()) continue;
        out += u"\n"_s + text;
    }
    if (note && !note->trimmed().isEmpty()) out += u"\n\n"_s + note->trimmed();
    // With an empty title the text would otherwise start with a line feed.
    return out.trimmed();
}

IntentAnswer guideCard(const QString& title, const QString& passage) {
    IntentAnswer a = talkCard(title.trimmed());
    a.lines.append(passage.trimmed());
    a.steps.append(openStep(u8(tt::openGuide), u"guide"_s, true));
    a.steps.append(askStep(u8(tt::whatCanYou), u8(tt::whatCanYouAsk)));
    return a;
}

IntentAnswer clarifyCard(const QString& question, const QStringList& candidates) {
    IntentAnswer a = talkCard(u8(tt::clarifyTitle));
    a.lines.append(u8(tt::clarifyBefore) + shortText(question.trimmed(), 48) + u8(tt::clarifyAfter));
    bool first = true;
    for (const QString& candidate : candidates) {
        // The label is trimmed and capitalised, but the question sent is the candidate exactly as
        // it came. Only the first candidate gets true as the last argument.
        a.steps.append(askStep(upperFirst(candidate.trimmed()), candidate, first));
        first = false;
    }
    return a;
}

QList<IntentStep> termSteps(const std::optional<std::vector<OracleTerm>>& terms) {
    QList<IntentStep> out;
    if (!terms) return out;
    for (const OracleTerm& t : *terms) {
        // Checked before appending, so a fifth term is never built; the terms keep their given
        // order.
        if (out.size() == 4) break;
        IntentAnswer card = talkCard(upperFirst(t.term));
        card.lines.append(t.says);
        IntentStep s;
        s.label = u8(tt::termBefore) + t.term + u8(tt::termAfter);
        // The explanation card is built in advance and travels with the step as a shared constant,
        // so copies of the step share one card.
        s.answer = std::make_shared<const IntentAnswer>(std::move(card));
        out.append(std::move(s));
    }
    return out;
}

}  // namespace quandrel
