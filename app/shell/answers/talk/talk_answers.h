#pragma once
// The conversation's own readers the router asks, and the cards of the model road.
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
#include "shell/answers/talk/alert_help.h"
#include "shell/answers/talk/intent_knowledge.h"
#include "shell/answers/talk/intent_talk.h"
#include "shell/answers/talk/schedules.h"
#include "shell/answers/talk/since_visit.h"

namespace quandrel {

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

}  // namespace quandrel
