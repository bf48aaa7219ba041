#include "shell/conversation/answer_steps.h"

#include "shell/conversation/oracle_thread.h"

namespace quandrel {

QCoro::Task<> AnswerSteps::step(std::shared_ptr<OracleEntry>, IntentStep) { co_return; }

PlanRunner AnswerSteps::runnerFor(const std::shared_ptr<OracleEntry>&) { return {}; }

QCoro::Task<int> AnswerSteps::openPages(QList<ActionPage>) { co_return 0; }

void AnswerSteps::progress(const std::shared_ptr<OracleEntry>&, const QString&, const QList<QString>&) {}

void AnswerSteps::openPage(const QString&, const QString&) {}

void AnswerSteps::complete(const QString& text) { _host.edit(text); }

void AnswerSteps::forget(const QString&) {}

QCoro::Task<bool> AnswerSteps::wipe() { co_return false; }

}  // namespace quandrel
