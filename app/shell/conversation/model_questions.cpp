#include "shell/conversation/model_questions.h"

namespace quandrel {

QCoro::Task<> ModelQuestions::deep(QString, DeepOptions) { co_return; }
void ModelQuestions::deepInstead(const OracleEntryPtr&, const QString&, const std::optional<IntentAnswer>&,
                                 const QString&) {}
QCoro::Task<> ModelQuestions::act(QString) { co_return; }
Json ModelQuestions::exchanges(const OracleEntryPtr&) const { return Json::array(); }
const QRegularExpression& ModelQuestions::howTo() {
    static const QRegularExpression rx;
    return rx;
}

}  // namespace quandrel
