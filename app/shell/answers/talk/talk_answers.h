#pragma once
// The conversation's own readers the router asks. Least forms: no repeated-send request, built-in
// fact or talk answer is read yet; the built-in facts' card and the language of a question are.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

#include "models/oracle_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// A question to send again on a schedule ("каждый день в 9 присылай продажи").
struct SendSchedule final {
    QString question;
};

// A built-in fact the assistant knows: its text lines, or lines ready to show in their place, and
// the sections it links to as (label, section id).
struct Fact final {
    QString title;
    QStringList lines;
    std::optional<QList<AnswerLine>> ready;
    QList<QPair<QString, QString>> links;
};

// A fact's text lines as answer lines: "term — meaning" a term line, a line that asks the user to
// ask a tip, any other a plain line.
[[nodiscard]] QList<AnswerLine> knowledgeLines(const QStringList& lines);
// "uk", "en", or none for Russian.
[[nodiscard]] std::optional<QString> questionLanguage(const QString& text);

[[nodiscard]] std::optional<Fact> factFor(const QString& heard);
[[nodiscard]] IntentAnswer factCard(const Fact& fact);
[[nodiscard]] std::optional<IntentAnswer> talkIntent(const QString& heard, const QString& raw, ShellLive* live,
                                                     const QList<ShellApp>& sections);
// Why the bot stopped; until the conversation reads the reasons, the accounts card.
[[nodiscard]] IntentAnswer whyStoppedCard(const LiveFigures& live);

// A text longer than n characters as its first n - 1, trailing blanks removed, and "…".
[[nodiscard]] QString shortText(const QString& text, int n = 26);
// The one plain-text form of a card (the model's history, the server's copy, feedback, copying):
// the title, then each line's text; a note that is not blank after a blank line.
[[nodiscard]] QString answerPlainText(const IntentAnswer& answer, const std::optional<QString>& note = std::nullopt);
// The card of a guide passage the server found for a how-to question.
[[nodiscard]] IntentAnswer guideCard(const QString& title, const QString& passage);
// Asks which of the candidate wordings of a question was meant; one button per candidate.
[[nodiscard]] IntentAnswer clarifyCard(const QString& question, const QStringList& candidates);
// The buttons (at most four) that explain the terms of a model reply; none without terms.
[[nodiscard]] QList<IntentStep> termSteps(const std::optional<std::vector<OracleTerm>>& terms);
// The explanation card when a request asks about a current warning. Least form: none.
[[nodiscard]] std::optional<IntentAnswer> alertFirst(const QString& text, ShellLive* live);
// The card on what happened since the user's last visit. Least form: none.
[[nodiscard]] QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive* live, std::optional<QString> userId);

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

}  // namespace quandrel
