// Footprint benchmark: the bundle started offscreen (unless QT_QPA_PLATFORM says otherwise) with
// a fresh HOME, its resident memory (VmRSS) and peak (VmHWM) once the sign-in screen has settled
// and once the demo home has, after twenty answers and five windows on the demo desk, after fifty
// windows opened from the launcher and closed, and after the demo was left and entered ten times,
// beside a bare Qt window's; and, in a program of its own, the demo left and entered ten times
// right after its first entry; in the last run, one window opened and closed a thousand times in a
// row, read after its first hundred and at its end; then the CPU seconds the bundle uses while it
// sits idle on the demo home.
// Linux only: the figures come from /proc.
// Arguments: the number of runs for the memory medians (default 3) and the idle seconds
// (default 30, measured in the last run); "--until walk" (or "windows", "visits") ends each run
// after that step and leaves the later ones out, for a quick look while working on one of them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultRuns = 3;
constexpr int kDefaultIdleSeconds = 30;
// The longest quiet between two lines of the program: the windows step keeps quiet for a few
// minutes on a loaded machine, and the churn, which takes longer, says how far it has come.
constexpr int kWaitMs = 300000;
// The churn: read once the first windows have made what stays, then at the end.
constexpr int kChurnFirst = 100;
constexpr int kChurnAll = 1000;
// The aims: fifty windows closed keep at most this much over the five open before them, and the
// walk's figure stays within this many bare windows.
constexpr double kWindowsAimPercent = 5.0;
constexpr double kWalkAimTimes = 3.0;
// The sign-in stays within this many bare windows.
constexpr double kSignInAimTimes = 2.0;

struct Memory {
    double rssMiB = 0;
    double hwmMiB = 0;
    // The resident part that is the process's own (heap, pictures, stacks), without the pages of
    // its code and fonts, which the first use of a screen maps in and the system may take back.
    double anonMiB = 0;
};

// One program under the benchmark's guidance (see BenchCommands in the runner).
class Subject final {
public:
    Subject(const QString& program, const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUANDREL_BENCH_FOOTPRINT", "1");
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_CACHE_HOME", home + "/.cache");
        env.remove("QUANDREL_SELFTEST_REPORT");
        env.remove("QUANDREL_BENCH_FIRST_FRAME");
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(program, {});
        _name = program;
    }

    ~Subject() {
        if (_process.state() == QProcess::NotRunning) return;
        _process.closeWriteChannel();
        if (!_process.waitForFinished(10000)) _process.kill();
    }

    // Waits for "footprint at=<screen>"; a command-line tool, so plain blocking waits are fine.
    [[nodiscard]] bool waitFor(const QString& screen, int times = 1) {
        const QByteArray line = "footprint at=" + screen.toUtf8() + '\n';
        while (_output.count(line) < times) {
            if (_process.state() == QProcess::NotRunning || !_process.waitForReadyRead(kWaitMs)) {
                std::fprintf(stderr, "%s never reached %s\n", qPrintable(_name), qPrintable(screen));
                return false;
            }
            _output += _process.readAllStandardOutput();
            echoProgress();
        }
        return true;
    }

    // The first line of the program's output that starts with `prefix`.
    [[nodiscard]] QString line(const char* prefix) const {
        for (const QByteArray& l : _output.split('\n'))
            if (l.startsWith(prefix)) return QString::fromUtf8(l);
        return {};
    }

    // "churn <n>" asked as a part of a churn of `all` windows, after `before` of them.
    void churn(int count, int before, int all) {
        _churnsBefore = before;
        _churnsAll = all;
        send(QByteArray("churn " + QByteArray::number(count)).constData());
    }

    void send(const char* command) {
        _process.write(command);
        _process.write("\n");
        _process.waitForBytesWritten();
    }

    [[nodiscard]] Memory memory() const {
        Memory memory;
        QFile status(QStringLiteral("/proc/%1/status").arg(_process.processId()));
        if (!status.open(QIODevice::ReadOnly)) return memory;
        static const QRegularExpression field(QStringLiteral("^(VmRSS|VmHWM|RssAnon):\\s+(\\d+) kB"),
                                              QRegularExpression::MultilineOption);
        for (auto it = field.globalMatch(QString::fromLatin1(status.readAll())); it.hasNext();) {
            const auto match = it.next();
            const double mib = match.captured(2).toDouble() / 1024.0;
            const QString name = match.captured(1);
            (name == QLatin1String("VmRSS") ? memory.rssMiB : name == QLatin1String("VmHWM") ? memory.hwmMiB : memory.anonMiB) = mib;
        }
        return memory;
    }

    // User and system time of the process so far.
    [[nodiscard]] double cpuSeconds() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(_process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray text = stat.readAll();
        // Fields after the name, which may hold spaces: state is field 3, utime 14, stime 15.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) return 0;
        return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    // The churn's progress lines ("footprint churn at <n> of <m> windows"), passed on as they come
    // and counted over the whole churn: its full run takes many minutes.
    void echoProgress() {
        static const QRegularExpression progress(QStringLiteral("^footprint churn at (\\d+) of \\d+ windows$"));
        for (qsizetype end = _output.indexOf('\n', _echoed); end >= 0; end = _output.indexOf('\n', _echoed)) {
            const QString line = QString::fromUtf8(_output.mid(_echoed, end - _echoed));
            _echoed = end + 1;
            if (const auto match = progress.match(line); match.hasMatch())
                std::fprintf(stderr, "  churn: %d of %d windows\n", _churnsBefore + match.captured(1).toInt(), _churnsAll);
        }
    }

    QProcess _process;
    QString _name;
    QByteArray _output;
    qsizetype _echoed = 0;
    int _churnsBefore = 0;
    int _churnsAll = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

struct Figures {
    std::vector<double> rss, hwm, anon;
    void add(const Memory& m) {
        rss.push_back(m.rssMiB);
        hwm.push_back(m.hwmMiB);
        anon.push_back(m.anonMiB);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // The last step run: 1 the walk, 2 the windows, 3 the visits, 4 all (the churn and the
    // program of ten visits alone too).
    int until = 4;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--until")); at > 0 && at + 1 < arguments.size()) {
        const QStringList steps{QStringLiteral("walk"), QStringLiteral("windows"), QStringLiteral("visits")};
        const qsizetype step = steps.indexOf(arguments[at + 1]);
        if (step < 0) {
            std::fprintf(stderr, "--until takes walk, windows or visits\n");
            return 2;
        }
        until = int(step) + 1;
        arguments.remove(at, 2);
    }
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : kDefaultRuns;
    const int idleSeconds = arguments.size() > 2 ? std::max(0, arguments[2].toInt()) : kDefaultIdleSeconds;
    Figures bare, signIn, demoHome, walked, windowed, visited, onlyEntered, onlyVisited;
    std::optional<double> idleCpu;
    std::optional<Memory> churnFirst, churnAll;
    double churnSeconds = 0;
    QString walk, walkHeap, windows, visits;

    for (int run = 0; run < runs; ++run) {
        {
            QTemporaryDir home;
            Subject window(QStringLiteral(QUANDREL_BARE_WINDOW_PATH), home.path());
            if (!window.waitFor(QStringLiteral("BareWindow"))) return 1;
            bare.add(window.memory());
            window.send("quit");
        }
        QTemporaryDir home;
        Subject app(QStringLiteral(QUANDREL_RUNNER_PATH), home.path());
        if (!app.waitFor(QStringLiteral("LoginScreen"))) return 1;
        signIn.add(app.memory());
        app.send("demo");
        if (!app.waitFor(QStringLiteral("DemoFrame"))) return 1;
        demoHome.add(app.memory());
        if (run == runs - 1 && idleSeconds > 0) {
            const double before = app.cpuSeconds();
            QThread::sleep(idleSeconds);
            idleCpu = app.cpuSeconds() - before;
        }
        app.send("walk");
        if (!app.waitFor(QStringLiteral("Walked"))) return 1;
        walked.add(app.memory());
        walk = app.line("footprint walk:");
        if (const QString heap = app.line("footprint heap:"); !heap.isEmpty()) walkHeap = heap;
        if (until < 2) {
            app.send("quit");
            continue;
        }
        app.send("windows");
        if (!app.waitFor(QStringLiteral("Windowed"))) return 1;
        windowed.add(app.memory());
        windows = app.line("footprint windows:");
        if (until < 3) {
            app.send("quit");
            continue;
        }
        app.send("visits");
        if (!app.waitFor(QStringLiteral("Visited"))) return 1;
        visited.add(app.memory());
        visits = app.line("footprint visits:");
        if (until < 4) {
            app.send("quit");
            continue;
        }
        if (run == runs - 1) {
            QElapsedTimer churning;
            churning.start();
            app.churn(kChurnFirst, 0, kChurnAll);
            if (!app.waitFor(QStringLiteral("Churned"))) return 1;
            churnFirst = app.memory();
            app.churn(kChurnAll - kChurnFirst, kChurnFirst, kChurnAll);
            // The announcement of the first part is in the output already: wait for a second one.
            if (!app.waitFor(QStringLiteral("Churned"), 2)) return 1;
            churnAll = app.memory();
            churnSeconds = churning.elapsed() / 1000.0;
        }
        app.send("quit");

        // The visits alone: what leaving and entering keeps, without the walk's and the windows'
        // first use of code and caches before them.
        QTemporaryDir onlyHome;
        Subject again(QStringLiteral(QUANDREL_RUNNER_PATH), onlyHome.path());
        if (!again.waitFor(QStringLiteral("LoginScreen"))) return 1;
        again.send("demo");
        if (!again.waitFor(QStringLiteral("DemoFrame"))) return 1;
        onlyEntered.add(again.memory());
        again.send("visits");
        if (!again.waitFor(QStringLiteral("Visited"))) return 1;
        onlyVisited.add(again.memory());
        again.send("quit");
    }

    const double bareRss = median(bare.rss), bareHwm = median(bare.hwm);
    std::printf("footprint, medians of %d runs       VmRSS                VmHWM\n", runs);
    std::printf("  %-32s %8.1f MiB           %8.1f MiB\n", "bare window", bareRss, bareHwm);
    const auto row = [&](const char* name, const Figures& f) {
        const double rss = median(f.rss), hwm = median(f.hwm);
        std::printf("  %-32s %8.1f MiB (%.2f x)  %8.1f MiB (%.2f x)\n", name, rss, rss / bareRss, hwm, hwm / bareHwm);
    };
    row("quandrel_app on the sign-in", signIn);
    row("quandrel_app on the demo home", demoHome);
    row("after 20 answers and 5 windows", walked);
    if (!walk.isEmpty()) std::printf("  (%s)\n", qPrintable(walk));
    if (!walkHeap.isEmpty()) std::printf("  (%s)\n", qPrintable(walkHeap));
    const double signInTimes = median(signIn.rss) / bareRss;
    const auto entryAims = [&] {
        std::printf("  aims: the sign-in %.2f x a bare window (aim at most %.2f x: %s); the demo home %.2f x, "
                    "the process's own %.1f MiB\n",
                    signInTimes, kSignInAimTimes, signInTimes <= kSignInAimTimes ? "met" : "missed",
                    median(demoHome.rss) / bareRss, median(demoHome.anon));
    };
    const auto walkAim = [&] {
        entryAims();
        std::printf("  aim: 20 answers and 5 windows %.2f x a bare window (aim at most %.2f x: %s); the process's own %.1f MiB\n",
                    median(walked.rss) / bareRss, kWalkAimTimes,
                    median(walked.rss) / bareRss <= kWalkAimTimes ? "met" : "missed", median(walked.anon));
    };
    if (until < 2) {
        walkAim();
        return 0;
    }
    row("after 50 windows, all closed", windowed);
    if (!windows.isEmpty()) std::printf("  (%s)\n", qPrintable(windows));
    const double windowsOver = 100.0 * (median(windowed.rss) - median(walked.rss)) / median(walked.rss);
    if (until < 3) {
        walkAim();
        std::printf("  aim: 50 windows closed %+.1f %% over the 5 open (aim at most %+.1f %%: %s)\n", windowsOver,
                    kWindowsAimPercent, windowsOver <= kWindowsAimPercent ? "met" : "missed");
        return 0;
    }
    row("after ten visits more", visited);
    if (!visits.isEmpty()) std::printf("  (%s)\n", qPrintable(visits));
    std::printf("  ten visits against the first entry: %+.1f %%\n",
                100.0 * (median(visited.rss) - median(demoHome.rss)) / median(demoHome.rss));
    // What of the growth is the process's own, and what the pages of code and fonts used first
    // on the walk, which the system shares and may take back.
    const double grown = median(visited.rss) - median(demoHome.rss);
    const double grownAnon = median(visited.anon) - median(demoHome.anon);
    std::printf("  of the %+.1f MiB: %+.1f MiB the process's own (RssAnon), %+.1f MiB pages of files (%+.1f %% and %+.1f %%)\n",
                grown, grownAnon, grown - grownAnon, 100.0 * grownAnon / median(demoHome.rss),
                100.0 * (grown - grownAnon) / median(demoHome.rss));
    const double onlyGrown = median(onlyVisited.rss) - median(onlyEntered.rss);
    std::printf("  ten visits right after a first entry: %+.1f %% (%+.1f MiB, %+.1f MiB the process's own)\n",
                100.0 * onlyGrown / median(onlyEntered.rss), onlyGrown,
                median(onlyVisited.anon) - median(onlyEntered.anon));
    entryAims();
    std::printf("  aims: 50 windows closed %+.1f %% over the 5 open (aim at most %+.1f %%: %s); "
                "20 answers and 5 windows %.2f x a bare window (aim at most %.2f x: %s)\n",
                windowsOver, kWindowsAimPercent, windowsOver <= kWindowsAimPercent ? "met" : "missed",
                median(walked.rss) / bareRss, kWalkAimTimes,
                median(walked.rss) / bareRss <= kWalkAimTimes ? "met" : "missed");
    if (churnFirst && churnAll)
        std::printf("  one window opened and closed %d times in a row (%.0f s): %.1f MiB after %d, %.1f MiB at the end "
                    "(%+.1f %%; the process's own %+.1f MiB)\n",
                    kChurnAll, churnSeconds, churnFirst->rssMiB, kChurnFirst, churnAll->rssMiB,
                    100.0 * (churnAll->rssMiB - churnFirst->rssMiB) / churnFirst->rssMiB,
                    churnAll->anonMiB - churnFirst->anonMiB);
    if (idleCpu)
        std::printf("idle on the demo home: %.2f CPU s over %d s (%.2f %%)\n", *idleCpu, idleSeconds,
                    100.0 * *idleCpu / idleSeconds);
    return 0;
}
