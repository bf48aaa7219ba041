#pragma once
// The read-only views of a proposal: the status heading, the passport with its risk chip, the
// four required checks, the preview with its screenshots, the changed files and the acceptance
// line; and the check dots and state mark of the proposal cards.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/team_proposals.h"
#include "platform/app_context.h"

namespace quandrel {

// "пройдена", "не пройдена", "сбой", "идёт", "не начиналась".
[[nodiscard]] QString checkStateWord(const QString& state);
[[nodiscard]] QRgb checkStateColor(const QString& state);
// The risk badge's text and colour.
[[nodiscard]] QWidget* riskChip(const QString& risk);
[[nodiscard]] QRgb riskColor(const QString& risk);
// At most one badge: merged, closed, draft, approved, changes requested; none otherwise.
[[nodiscard]] QWidget* stateMark(const Proposal& proposal);
[[nodiscard]] QString flagIcon(const QString& key);
[[nodiscard]] QRgb flagColor(const QString& key);
// The acceptance line as shown: "Перенос: " and the stages; "" for the state "none".
[[nodiscard]] QString acceptLineText(const TeamAccept& accept);

[[nodiscard]] QWidget* proposalHead(const Proposal& proposal, const QDateTime& now = QDateTime::currentDateTime());
[[nodiscard]] QWidget* passportView(const Passport& passport);
[[nodiscard]] QWidget* checksView(const TeamChecks& checks);
class TeamShotCache;
// The screenshots' pictures come through `shots` (none: their places only).
[[nodiscard]] QWidget* previewView(const TeamPreview& preview, TeamShotCache* shots = nullptr);
// Rows opening each file's changes through `open`.
[[nodiscard]] QWidget* filesView(const std::vector<ChangedFile>& files, std::function<void(const ChangedFile&)> open);
// Nothing (null) for the state "none".
[[nodiscard]] QWidget* acceptLine(const TeamAccept& accept, bool compact);
[[nodiscard]] QWidget* checkDots(const TeamChecks& checks);

}  // namespace quandrel
