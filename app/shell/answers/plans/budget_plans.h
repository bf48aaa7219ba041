#pragma once
// The budget plan and set readers the router asks. Least forms: none reads anything yet.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A budget split over kinds of items ("половину на ножи, остальное на перчатки").
struct PlanMix final {
    QStringList parts;
};
// A set of skins asked for ("сет на awp и ak").
struct SetAsk final {
    QString text;
};
// A plan of several buying steps.
struct StepTask final {
    QString text;
};

[[nodiscard]] std::optional<PlanMix> planMixOf(const QString& text);
[[nodiscard]] std::optional<SetAsk> setAskOf(const QString& text);
[[nodiscard]] QStringList setWeaponMentions(const QString& lowered);
[[nodiscard]] std::optional<StepTask> taskPlanOf(const QString& text);
[[nodiscard]] std::optional<IntentAnswer> taskPlanCard(const StepTask& task, ShellLive* live);

}  // namespace quandrel
