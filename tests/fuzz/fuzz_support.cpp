#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "platform/app_paths.h"

namespace quandrel::fuzz {

QByteArray assetBytes(const QString& relative) {
    QFile file(AppPaths::asset(relative));
    if (!file.open(QIODevice::ReadOnly)) broken("assetBytes", "cannot read " + file.fileName().toStdString());
    return file.readAll();
}

void broken(const std::string& entry, const std::string& what) {
    std::fprintf(stderr, "==fuzz== %s: %s\n", entry.c_str(), what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace quandrel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // A home of its own before Qt looks for one: preferences and caches land there.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quandrel-fuzz-XXXXXX"));
    if (!home.isValid()) quandrel::fuzz::broken("start", "no temporary home");
    const QByteArray path = QFile::encodeName(home.path());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(name, path);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets the program name alone: the fuzzer's own flags are not for it.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static QCoreApplication app(qtArgc, qtArgv);
    QCoreApplication::setOrganizationName(QStringLiteral("quandrel-fuzz"));
    // Anything that opened a connection by mistake would meet a proxy that is not there.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 9));
    quandrel::AppPaths::setDataDir(QStringLiteral(QUANDREL_SOURCE_DIR));
    return 0;
}
