#include "platform/update_platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace quandrel {
namespace {

#ifdef Q_OS_WIN
// CREATE_NO_WINDOW of the process creation flags; spelt out so that no system header joins
// the batched sources.
constexpr unsigned long kCreateNoWindow = 0x08000000UL;

class WindowsUpdatePlatform final : public UpdatePlatform {
public:
    [[nodiscard]] bool canReplaceItself() const override { return true; }

    [[nodiscard]] QString powerShell() const override {
        const QString root = qEnvironmentVariable("SystemRoot");
        const QString path = root + QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
        if (!root.isEmpty() && QFileInfo(path).isFile()) return path;
        return UpdatePlatform::powerShell();
    }

    bool startHidden(const QString& program, const QStringList& arguments) override {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // No console flashes up for the script; its own window style keeps it hidden after.
        process.setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments* args) { args->flags |= kCreateNoWindow; });
        return process.startDetached();
    }

    void endApp(int exitCode) override { QCoreApplication::exit(exitCode); }
};
#endif

// The program here is not one the update replaces: nothing is started, nothing ends.
class FixedProgramPlatform final : public UpdatePlatform {
public:
    [[nodiscard]] bool canReplaceItself() const override { return false; }
    bool startHidden(const QString&, const QStringList&) override { return false; }
    void endApp(int) override {}
};

}  // namespace

qint64 UpdatePlatform::processId() const { return QCoreApplication::applicationPid(); }

std::shared_ptr<UpdatePlatform> UpdatePlatform::system() {
#ifdef Q_OS_WIN
    return std::make_shared<WindowsUpdatePlatform>();
#else
    return std::make_shared<FixedProgramPlatform>();
#endif
}

}  // namespace quandrel
