#pragma once
// Cards are made in Russian; a card asked for in English or Ukrainian is re-worded by a fixed
// table of whole texts and four title patterns. Everything the table does not know stays as written.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

// The card itself for any language but "en" and "uk"; else a copy whose title, labelled lines
// and button labels are re-worded. Plain text lines are never re-worded.
[[nodiscard]] IntentAnswer inLanguage(const IntentAnswer& card, const std::optional<QString>& lang);
// The English wording for "en", the Ukrainian one for any other code; the text unchanged (not
// trimmed) when neither the table nor a title pattern knows it.
[[nodiscard]] QString cardWords(const QString& text, const QString& lang);
// A button with its label re-worded; when the label changed, the card it shows is re-worded too.
[[nodiscard]] IntentStep stepInLanguage(const IntentStep& step, const QString& lang);

}  // namespace quandrel
