// quandrel_app: prepares the process, opens the main window with the app inside it and runs
// the event loop until that window closes.
#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine_project.h"
#include "host_window.h"
#include "native_platform.h"
#include "runner_host.h"
#include "startup_probes.h"

namespace {
const QString kWindowTitle = QStringLiteral("Vovuzuro");
constexpr QPoint kWindowOrigin(10, 10);
constexpr QSize kWindowSize(1280, 720);
}  // namespace

int main(int argc, char* argv[]) {
    using namespace quandrel;
    NativePlatform& platform = nativePlatform();
    platform.attachConsole();
    platform.initialiseCom();
    // PCRE2's JIT keeps about 15 MiB of machine code for the rule chain's patterns once they are
    // compiled, and compiling them takes seconds of CPU; the interpreter reads typed requests
    // within their aims. Set in the environment, the choice is the user's.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
#if defined(__GLIBC__)
    // Window, card and backdrop images come and go by the megabyte. Left to itself glibc raises
    // its mmap threshold after the first such image is freed and keeps the later ones in a heap
    // it seldom gives back; a fixed threshold returns each large buffer as it goes.
    if (!qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each thread that allocates (Qt's, D-Bus's, the keychain's, the render thread) would get an
    // arena of its own, a few dozen KB resident apiece for a handful of small blocks; the UI
    // thread does nearly all the allocating, so two arenas lose nothing to contention.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
#endif

    QApplication application(argc, argv);
    // The window decides when the run ends, not the last window the app happens to close.
    QApplication::setQuitOnLastWindowClosed(false);

    // The data folder beside the executable, never the working directory.
    EngineProject project = EngineProject::fromDataDir(QCoreApplication::applicationDirPath() + "/data");
    project.arguments = commandLineArguments();
    // Qt reads its font list on first use, which comes later: it then finds the shipped fonts only.
    project.fontsInstalled = platform.useOnlyFontsIn(project.assetsDir + QStringLiteral("/fonts"), project.fontCacheDir);

    auto window = std::make_unique<HostWindow>(project);
    installStartupProbes(window.get(), argumentTexts(project.arguments));
    window->setQuitWhenClosed(true);
    if (!window->openWindow(kWindowTitle, kWindowOrigin, kWindowSize)) return 1;

    QApplication::exec();

    window.reset();
    platform.uninitialiseCom();
    return 0;
}
