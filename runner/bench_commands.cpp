/*
 * Turns standard input into command signals, one for each non-blank line, as the event loop
 * reports the descriptor readable.
 */
#include "bench_commands.h"

#include <QSocketNotifier>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quandrel {

BenchCommands::BenchCommands(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
    _notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &BenchCommands::readAvailable);
#endif
}

void BenchCommands::announce(const QString& name) {
    std::printf("footprint at=%s\n", qPrintable(name));
    // Stdout to a pipe is normally block-buffered, so without the flush the reader could wait for
    // this line.
    std::fflush(stdout);
}

void BenchCommands::readAvailable() {
#ifdef Q_OS_UNIX
    char buffer[256];
    const auto got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        // At end of input the descriptor stays readable, and an enabled notifier would fire again
        // and again.
        _notifier->setEnabled(false);
        Q_EMIT command(QStringLiteral("quit"));
        return;
    }
    _pending.append(buffer, got);
    // One read may bring several lines or part of one: "a\nb" emits "a" and keeps "b" until its
    // newline arrives.
    for (qsizetype end = _pending.indexOf('\n'); end >= 0; end = _pending.indexOf('\n')) {
        const QString line = QString::fromUtf8(_pending.left(end)).trimmed();
        _pending.remove(0, end + 1);
        if (!line.isEmpty()) Q_EMIT command(line);
    }
#endif
}

}  // namespace quandrel
