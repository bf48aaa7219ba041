#pragma once
// The benchmarks' side channel into a running program: one command per line on standard input.
// An end of input counts as "quit", so a program never outlives the benchmark that started it.
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace quandrel {

class BenchCommands final : public QObject {
    Q_OBJECT

public:
    explicit BenchCommands(QObject* parent = nullptr);

    // Prints "footprint at=<name>" for the benchmark, which then takes its readings.
    static void announce(const QString& name);

Q_SIGNALS:
    void command(const QString& line);

private:
    void readAvailable();

    QSocketNotifier* _notifier = nullptr;
    QByteArray _pending;
};

}  // namespace quandrel
