#pragma once
// The help card, and the readers of how much a request means to spend on skins. Budgets are
// whole kopecks; the readers know roubles only.
#include <QString>
#include <QStringList>
#include <optional>

#include "l10n/answer_texts.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

// What the assistant can do: the lead lines, four bullets, a tip and ten example questions.
[[nodiscard]] IntentAnswer helpCard(const QStringList& leads, const QString& title = QString::fromUtf8(answerTexts::kHelpTitle));
// A sum the user says lies idle (or has and asks what to do with), in kopecks.
[[nodiscard]] std::optional<qint64> idleMoneyBudget(const QString& text);
// A budget named after buying, spending or investing words, or otherwise named as one.
[[nodiscard]] std::optional<qint64> budgetIn(const QString& text);
// The half of budgetIn that needs no verb.
[[nodiscard]] std::optional<qint64> budgetWithoutVerb(const QString& text);

}  // namespace quandrel
