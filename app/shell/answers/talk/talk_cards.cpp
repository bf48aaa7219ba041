#include "shell/answers/talk/talk_answers.h"

namespace quandrel {

QString answerPlainText(const IntentAnswer& answer, const std::optional<QString>&) { return answer.title.trimmed(); }

IntentAnswer guideCard(const QString& title, const QString&) {
    IntentAnswer a;
    a.title = title.trimmed();
    return a;
}

IntentAnswer clarifyCard(const QString&, const QStringList&) { return {}; }

QList<IntentStep> termSteps(const std::optional<std::vector<OracleTerm>>&) { return {}; }

std::optional<IntentAnswer> alertFirst(const QString&, ShellLive*) { return std::nullopt; }

QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive*, std::optional<QString>) { co_return std::nullopt; }

}  // namespace quandrel
