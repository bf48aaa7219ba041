#pragma once
// What kind of question a typed request is, and where it is best answered: by the rule card,
// by the server's model, or handed on to the model because the rules did not understand it.
#include <QList>
#include <QString>

#include "shell/cards/intent_answer.h"
#include "shell/words/question_text.h"

namespace quandrel {

// Compared by identity only; the order is the declared one.
enum class QuestionKind { command, lookup, situation, advice, explain, opinion, chat };

enum class OracleRoute { card, model, deep };

[[nodiscard]] QString toString(QuestionKind kind);

struct QuestionRead final {
    QuestionKind kind = QuestionKind::command;
    bool definition = false;  // asks what a term means (only with explain and lookup)
    bool followUp = false;    // a short message leaning on the previous turn
    bool strong = false;      // a short message plainly referring back or asking for more
    bool open = false;        // a real question of four words or more, not a lookup
    bool subject = false;     // names one of the service's own subjects

    // "QuestionRead(QuestionKind.lookup, followUp)"; `subject` is not shown.
    [[nodiscard]] QString toString() const;
    bool operator==(const QuestionRead&) const = default;
};

[[nodiscard]] QuestionRead readQuestion(const QString& text);
[[nodiscard]] OracleRoute routeQuestion(const QuestionRead& read, const IntentAnswer& rule, bool afterModel = false,
                                        bool addsDetail = false);
// The answer of a message's list that speaks for it; the list is never empty.
[[nodiscard]] const IntentAnswer& ruleOf(const QList<IntentAnswer>& answers);
// The text phrased as a continuation for the model.
[[nodiscard]] QString asFollowUp(const QString& text);
// At most three navigation buttons to show under a model answer.
[[nodiscard]] QList<IntentStep> relatedSteps(const IntentAnswer& rule);
[[nodiscard]] bool soundsIronic(const QString& text);

}  // namespace quandrel
