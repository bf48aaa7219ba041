#pragma once
// The note put on answers about purchases while a venue key they rest on is missing, the card
// that says the same before a question goes to the model, and the briefing's setup line.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "models/setup_gaps.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// Whether the answer (by its topic, else by the request's words) is about purchases.
[[nodiscard]] bool standsOnPurchases(const IntentAnswer& answer, const QString& text);
// "Сначала обязательно: добавьте ключ lis-skins у «Main» и «Spare». Без него …", warn tone.
[[nodiscard]] NoteLine purchaseKeyLine(const std::vector<SetupGap>& gaps);
// "ключ lis-skins у «Main» и «Spare», ключ waxpeer": the keys of the gaps, by venue.
[[nodiscard]] QString _keysWords(const std::vector<SetupGap>& gaps);
// One "Добавить ключ …" button per venue, the first primary.
[[nodiscard]] QList<IntentStep> purchaseKeySteps(const std::vector<SetupGap>& gaps, ShellLive* live);
// The note as a card of its own, for a purchase question that goes to the model; none when no
// key is missing or the question is not about purchases.
[[nodiscard]] std::optional<IntentAnswer> purchaseKeyCard(ShellLive* live, const QString& text);
// The briefing's "Не настроено: n — …" row over the open gaps that are not optional.
[[nodiscard]] std::optional<InlineViewLine> setupBriefingLine(const ShellLive& live);

// A copy of the answer with its lines, steps or builder replaced where given; the rebuild
// callback is not carried over.
[[nodiscard]] IntentAnswer _copy(const IntentAnswer& answer, std::optional<QList<AnswerLine>> lines = std::nullopt,
                                 std::optional<QList<IntentStep>> steps = std::nullopt,
                                 std::optional<std::function<QCoro::Task<IntentAnswer>()>> later = std::nullopt);

}  // namespace quandrel
