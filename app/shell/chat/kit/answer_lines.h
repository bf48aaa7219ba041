#pragma once
// The one choice every chat look makes for each line of an answer card: which view draws it,
// and how a pressed venue row of a buy line opens its page.
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

// Opens an outside page (address, title).
using OpenPage = std::function<void(const QString& url, const QString& title)>;

struct AnswerLineContext {
    ChatScale scale;
    bool stepsLocked = false;
    OpenPage openPage;
    // The compact form: folded notes and long texts first.
    bool explains = false;
};

// The view of one line of the answer.
[[nodiscard]] QWidget* answerLineOf(const AnswerLine& line, const IntentAnswer& answer, const AnswerLineContext& context);

// Opens the row's page titled venue + ": " + the line's skin (the answer's title without one).
void openBuyVenue(const BuyVenueRow& row, const BuyLine& line, const IntentAnswer& answer, const OpenPage& openPage);

// Whether an answer is drawn in the compact form at a scale: on a handheld, when it holds a buy
// or plan summary line.
[[nodiscard]] bool explainsAnswer(const IntentAnswer& answer, ChatScale scale);

// The answer as a device shows it: on a handheld (narrow and outside a computer pane), a copy
// without the steps that only make sense on a computer and without its rebuild callback; else
// the answer itself.
[[nodiscard]] IntentAnswer answerForDevice(const QWidget* context, const IntentAnswer& answer);
[[nodiscard]] IntentAnswer answerForDevice(ChatScale scale, const IntentAnswer& answer);

// The words shown while an answer is awaited: none for the first 3 s, then "Думаю…", and for a
// model question from 10 s "Собираю факты…".
[[nodiscard]] std::optional<QString> thinkingLine(std::chrono::milliseconds waited, bool modelQuestion);

}  // namespace quandrel
