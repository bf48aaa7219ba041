#include "test_registry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>

#include "platform/app_paths.h"
#include "platform/state_scope.h"

namespace quandrel::test {
namespace {
std::map<QString, TestFactory>& registry() {
    static std::map<QString, TestFactory> tests;
    return tests;
}
}  // namespace

bool registerTest(const char* sourceFile, TestFactory factory) {
    registry()[QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName()] = std::move(factory);
    return true;
}
}  // namespace quandrel::test

namespace {
// What a test leaves in flight (a queued coroutine resumption, a deferred delete, a request whose
// server just closed) gets a moment to finish, so the leak checker sees only real leaks.
void settleLeftovers() {
    QDeadlineTimer until(150);
    while (!until.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
}  // namespace

int main(int argc, char** argv) {
    // Every test gets its own HOME so preferences and stores never leak between tests.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "UTC");

    QApplication app(argc, argv);
    app.setOrganizationName("quandrel-tests");
    app.setApplicationName("quandrel");
    quandrel::AppPaths::setDataDir(QString::fromUtf8(QUANDREL_TEST_DATA_DIR));
    // The program's own scope, as main makes one; a test's fixture installs a fresh one over it.
    quandrel::StateScope scope;
    quandrel::StateScope::install(&scope);

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith('-')) only = args.takeAt(1);

    int failed = 0;
    bool ran = false;
    for (auto& [name, factory] : quandrel::test::registry()) {
        if (!only.isEmpty() && name != only) continue;
        ran = true;
        auto object = factory();
        failed += QTest::qExec(object.get(), args);
        object.reset();
        settleLeftovers();
    }
    if (!ran) {
        std::fprintf(stderr, "no test named %s\n", qPrintable(only));
        return 2;
    }
    return failed;
}
