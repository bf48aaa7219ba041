#pragma once
// The conversation's own readers the router asks. Least forms: no repeated-send request, built-in
// fact or talk answer is read yet; the built-in facts' card and the language of a question are.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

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

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

}  // namespace quandrel
