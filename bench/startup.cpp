// Start-up benchmark: process start to the first painted frame, for the bundle's runner (with
// the app inside) and for a bare Qt window, several runs each taken in turn, medians and their
// ratio; beside them the CPU time each process had used by then, and the runner's time to the
// first frame of the sign-in screen. Runs offscreen unless QT_QPA_PLATFORM says otherwise; each
// start gets a fresh HOME. The one optional argument is the number of runs (default 5).
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "process_clock.h"

namespace {

constexpr int kDefaultRuns = 5;
constexpr int kTimeoutMs = 60000;

struct Sample {
    double toFrameMs;    // from just before the start of the process, by the shared clock
    double sinceStartMs;  // the process's own figure from its start time
    double cpuMs;        // CPU time of the process at its first frame
    std::optional<double> signInMs;  // the process's own figure at the sign-in's first frame
};

std::optional<Sample> runOnce(const QString& program) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUANDREL_BENCH_FIRST_FRAME", "1");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    env.remove("QUANDREL_SELFTEST_REPORT");
    env.remove("QUANDREL_BENCH_FOOTPRINT");

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const std::int64_t spawned = quandrel::steadyNanoseconds();
    process.start(program, {});
    // A command-line tool with no window of its own: plain blocking waits are fine here.
    if (!process.waitForFinished(kTimeoutMs) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression frame(
        QStringLiteral("first-frame since-start-ms=([-0-9.]+) steady-ns=(\\d+) cpu-ms=([-0-9.]+)"));
    static const QRegularExpression signIn(QStringLiteral("sign-in-frame since-start-ms=([-0-9.]+)"));
    const auto match = frame.match(output);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "%s printed no first frame\n", qPrintable(program));
        return std::nullopt;
    }
    Sample sample{static_cast<double>(match.captured(2).toLongLong() - spawned) / 1e6, match.captured(1).toDouble(),
                  match.captured(3).toDouble(), std::nullopt};
    if (const auto later = signIn.match(output); later.hasMatch()) sample.signInMs = later.captured(1).toDouble();
    return sample;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : kDefaultRuns;
    const QString programs[] = {QStringLiteral(QUANDREL_RUNNER_PATH), QStringLiteral(QUANDREL_BARE_WINDOW_PATH)};
    const char* names[] = {"quandrel_app", "bare window"};
    std::vector<double> toFrame[2], sinceStart[2], cpu[2], signIn;

    for (const QString& program : programs) (void)runOnce(program);  // warm the file cache
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const auto sample = runOnce(programs[which]);
            if (!sample) return 1;
            toFrame[which].push_back(sample->toFrameMs);
            sinceStart[which].push_back(sample->sinceStartMs);
            cpu[which].push_back(sample->cpuMs);
            if (which == 0 && sample->signInMs) signIn.push_back(*sample->signInMs);
        }
    }

    double medians[2], cpuMedians[2];
    for (int which = 0; which < 2; ++which) {
        medians[which] = median(toFrame[which]);
        cpuMedians[which] = median(cpu[which]);
        std::printf("%-13s start to first frame: median %7.1f ms (own start-time figure %7.1f ms, CPU %6.1f ms) over %d runs\n",
                    names[which], medians[which], median(sinceStart[which]), cpuMedians[which], runs);
    }
    std::printf("ratio quandrel_app / bare window: %.2f (CPU %.2f)\n", medians[0] / medians[1],
                cpuMedians[0] / cpuMedians[1]);
    if (!signIn.empty())
        std::printf("quandrel_app start to the sign-in's first frame: median %7.1f ms (own start-time figure)\n",
                    median(signIn));
    return 0;
}
