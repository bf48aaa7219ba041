#include "shell/conversation/request_pipeline.h"

namespace quandrel {

void RequestPipeline::ask(const QString&) {}
void RequestPipeline::askLong(const QString&) {}
QList<IntentAnswer> RequestPipeline::askCards(const QString&, ShellLive*, const QList<ShellApp>&, OracleMemory&,
                                              const OracleMemory&) {
    return {};
}
OracleEntryPtr RequestPipeline::answer(IntentAnswer, AnswerOptions) { return OracleEntry::pending(); }
void RequestPipeline::answered(const OracleEntryPtr&, const QString&) {}
void RequestPipeline::followUp(const OracleEntryPtr&, Again, std::optional<QString>) {}
void RequestPipeline::summarise(const OracleEntryPtr&, const QString&, const IntentAnswer&, const QString&,
                                const QString&) {}
bool RequestPipeline::lastWasModel() const { return false; }

}  // namespace quandrel
