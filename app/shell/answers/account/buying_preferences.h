#pragma once
// The buying preferences the user asks the assistant to remember, show or forget.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/live/live_records.h"

namespace quandrel {

class ShellLive;

// raw: the text as typed.
[[nodiscard]] bool asksPreferences(const QString& raw);
// The waiting card whose builder sends the text to the server.
[[nodiscard]] IntentAnswer preferencesCard(const QString& raw, ShellLive& live);

// The text without "без (моих) предпочтений", blanks made single.
[[nodiscard]] QString withoutPreferenceWords(const QString& text);
// Whether the text says to go without the remembered preferences («без предпочтений»).
[[nodiscard]] bool turnsPreferencesOff(const QString& text);
// The plan request with the remembered budget and kinds added; none when nothing is added.
[[nodiscard]] std::optional<QString> preferredPlanWords(const QString& request,
                                                        const std::optional<DorudodPreferences>& prefs);
// A copy that begins with the lead line and ends with the step, also once its builders ran.
[[nodiscard]] IntentAnswer withLead(IntentAnswer answer, AnswerLine lead, IntentStep step);

}  // namespace quandrel
