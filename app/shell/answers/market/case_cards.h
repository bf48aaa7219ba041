#pragma once
// What a case or collection holds, what it costs and how its price went.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/history_records.h"
#include "models/quality_data.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "shell/cards/intent_answer.h"
#include "shell/live/live_records.h"

namespace quandrel {

class ShellLive;

// texts: the forms of the ask the case finder tries, in order.
[[nodiscard]] IntentAnswer caseCard(const QStringList& texts, ShellLive& live);
[[nodiscard]] IntentAnswer casePriceCard(const QStringList& texts, ShellLive& live);
[[nodiscard]] IntentAnswer caseHistoryCard(const QStringList& texts, const QString& heard, ShellLive& live);

// The finished cards, once the figures are in.
[[nodiscard]] IntentAnswer caseContentsAnswer(const QString& name, const SkinOriginMap& origins,
                                              const SkinRarities& rarities, const SkinReleases& releases,
                                              const QDateTime& now);
[[nodiscard]] IntentAnswer casePriceAnswer(const QString& name, const SkinFacts& facts, const ShellLive& live);
[[nodiscard]] IntentAnswer caseHistoryAnswer(const QString& name, int days, const QString& words,
                                             const PriceHistory& history, const ShellLive& live);

}  // namespace quandrel
