#pragma once
// The router's entry: a typed message to answer cards. `understandAll` cleans the message, lets an
// open plan take it as an edit, splits it into asks when it holds several and answers each with
// `understand`; `understand` answers one ask through the rule chain, reading short follow-ups
// against the conversation memory and writing that memory.
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "shell/cards/intent_answer.h"
#include "shell/router/oracle_memory.h"
#include "shell/core/shell_app.h"

#include "utils/patterns.h"

namespace quandrel {

class ShellLive;

inline constexpr int kReadLimit = kRequestReadLimit;

// One card per ask, in order, never none; a single card marked not understood when no rule answered.
[[nodiscard]] QList<IntentAnswer> understandAll(const QString& text, ShellLive* live, const QList<ShellApp>& sections,
                                                OracleMemory& memory);
// One ask to one card. Without a memory nothing is written and no follow-up is read.
[[nodiscard]] IntentAnswer understand(const QString& text, ShellLive* live, const QList<ShellApp>& sections,
                                      OracleMemory* memory = nullptr);

// The text every reader of the router sees: lower case, trimmed, "е" for "ё", look-alikes,
// the assistant's name, foreign words, spoken sums, slang and typos mended.
[[nodiscard]] QString heardOf(const QString& text);
// The chain over the heard text, retried in the other keyboard layout when not understood;
// the answer and the text that was read.
[[nodiscard]] QPair<IntentAnswer, QString> plainRead(const QString& heard, const QString& cleaned, ShellLive* live,
                                                     const QList<ShellApp>& sections);

// The memory has a topic and the text only adds a detail to the ask before.
[[nodiscard]] bool addsDetail(const OracleMemory& memory, const QString& text);
// The answer's plan becomes the memory's, unless it already is.
void focusPlanOf(OracleMemory& memory, const IntentAnswer* answer);
// The answer's plan becomes the memory's, linked to the plan it follows when it is a new one.
void keepPlan(OracleMemory& memory, const IntentAnswer& answer, const QString& text);

// Kinds of detail a part of a message holds: 0 period, 1 price bound, 2 percent, 3 sort words,
// 4 item kinds, 5 venues.
[[nodiscard]] QSet<int> detailKinds(const QString& text);
[[nodiscard]] QString detailWords(const QString& text, int kind);

}  // namespace quandrel
