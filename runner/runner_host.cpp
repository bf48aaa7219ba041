/*
 * Copies what the app needs out of the project description, so the host doesn't depend on that
 * object afterwards, and forwards the root view to the sink.
 */
#include "runner_host.h"

namespace quandrel {

QStringList argumentTexts(const std::vector<std::string>& arguments) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(arguments.size()));
    // Passing the size keeps any embedded null characters.
    for (const auto& argument : arguments)
        texts.push_back(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    return texts;
}

RunnerHost::RunnerHost(const EngineProject& project, std::function<void(QWidget*)> rootViewSink)
    : _arguments(argumentTexts(project.arguments)),
      _dataDir(project.dataDir),
      _fontsInstalled(project.fontsInstalled),
      _rootViewSink(std::move(rootViewSink)) {}

RunnerHost::~RunnerHost() = default;

void RunnerHost::setRootView(QWidget* root) {
    // Calling an empty std::function would throw.
    if (_rootViewSink) _rootViewSink(root);
}

}  // namespace quandrel
