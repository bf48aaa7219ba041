#include "shell/conversation/dislike_loop.h"

namespace quandrel {

const QList<DislikeReason>& dislikeReasons() {
    static const QList<DislikeReason> list;
    return list;
}

void DislikeLoop::thumb(const OracleEntryPtr&, bool) {}
void DislikeLoop::reason(const OracleEntryPtr&, const QString&) {}
OracleEntryPtr DislikeLoop::lastJudgeable() const { return {}; }
void DislikeLoop::used(const OracleEntryPtr&, const QString&) {}

std::optional<Correction> notWhatIAsked(const QString&) { return std::nullopt; }
const QRegularExpression& notThatPattern() {
    static const QRegularExpression re;
    return re;
}
QString lessonWords(const QString& text) { return text; }
std::optional<OracleLesson> lessonAmong(const std::vector<OracleLesson>&, const QString&) { return std::nullopt; }
QString LessonNumber::text() const { return {}; }
QList<LessonNumber> lessonNumbers(const QString&) { return {}; }
std::optional<QString> fillLesson(const QString&, const QString&) { return std::nullopt; }

}  // namespace quandrel
