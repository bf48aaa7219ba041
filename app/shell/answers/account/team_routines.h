#pragma once
// What every team workspace card shares: the overview fetch with its failure card, the
// workspace button, Russian plural forms, a proposal's state word and the short text of its
// checks.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

#include "models/team_overview.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/team_target.h"

namespace quandrel {

class ShellLive;

using TeamBuild = std::function<IntentAnswer(const TeamOverview&)>;

// One fetch of the overview, then the build on it; any failure of either gives `_failed`.
[[nodiscard]] QCoro::Task<IntentAnswer> _with(QPointer<ShellLive> live, TeamBuild build);
[[nodiscard]] IntentAnswer _failed(const std::exception_ptr& failure);
// A button that opens the team section at the target.
[[nodiscard]] IntentStep _open(const QString& label, TeamTarget target, bool primary = false);
// "21 день": the number, a blank and the Russian plural form that fits it.
[[nodiscard]] QString _n(qint64 n, const QString& one, const QString& few, const QString& many);
[[nodiscard]] QString _state(const Proposal& proposal);
// "все 4 пройдены", "не пройдены: секреты, демо" or "3 из 4 пройдены".
[[nodiscard]] QString checksSaid(const TeamChecks& checks);

// The common form of a workspace card: glyph, yellow accent, topic and basis.
[[nodiscard]] IntentAnswer teamCardShell(const QString& title);
// The short name of each required check, in the fixed order of the required contexts.
[[nodiscard]] const QStringList& teamCheckNames();
// "№12 Title".
[[nodiscard]] QString teamNumbered(qint64 number, const QString& title);

}  // namespace quandrel
