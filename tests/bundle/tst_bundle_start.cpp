/*
 * Starts the bundled quandrel_app as a separate process and checks how it comes up, both complete
 * and without a working app library. Each run gets a throwaway home and an environment built for
 * it, and what the process leaves behind, its exit, its error output and a JSON self-test report,
 * is gathered into one Outcome that the tests then compare. The start tests read the window and
 * the received arguments from that report; the failure tests copy the executable into an empty
 * folder, so that its surroundings can be varied row by row.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "test_registry.h"

namespace {

// Bounds the whole run up to the program's exit, not just its launch.
constexpr int kStartTimeoutMs = 60000;
const QString kBundleDir = QStringLiteral(QUANDREL_BUNDLE_DIR);

// The defaults describe a failed run, so an Outcome left unfilled cannot pass for a clean exit.
struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray errors;
    bool reportWritten = false;
    QJsonObject report;
};

// A fresh home with no stored token and no reachable keyring, offscreen, reporting to a file.
QProcessEnvironment cleanEnvironment(const QString& home, const QString& reportPath) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    // Nothing creates this socket in the fresh home, so connecting to the session bus fails
    // instead of reaching the desktop's keyring.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-session-bus");
    env.insert("QUANDREL_SELFTEST_REPORT", reportPath);
    // The rest of the caller's environment is inherited, so this variable has to be taken out
    // explicitly.
    env.remove("QUANDREL_BENCH_FIRST_FRAME");
    return env;
}

}  // namespace

class TestBundleStart final : public QObject {
    Q_OBJECT

    // Starts the program and waits for it to end without blocking the event loop.
    void run(const QString& program, const QStringList& arguments, const QString& workingDir, Outcome& outcome) {
        // The folder is deleted when this method returns, so the report has to be read before
        // then.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString reportPath = home.filePath("report.json");

        QProcess process;
        process.setProcessEnvironment(cleanEnvironment(home.path(), reportPath));
        process.setWorkingDirectory(workingDir);
        // Both spies are attached before the start, since a failure to launch may be signalled
        // from within start().
        QSignalSpy finished(&process, &QProcess::finished);
        QSignalSpy failed(&process, &QProcess::errorOccurred);
        process.start(program, arguments);
        // A program that cannot be launched emits errorOccurred and never finished; waiting for
        // either ends the wait at once instead of after 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1 || !failed.isEmpty(), kStartTimeoutMs);
        QVERIFY2(finished.size() == 1, qPrintable(process.errorString()));

        outcome.exitCode = process.exitCode();
        outcome.exitStatus = process.exitStatus();
        outcome.errors = process.readAllStandardError();
        QFile report(reportPath);
        // A missing report is recorded, not failed here, because the failure tests expect none.
        // Unparsable JSON gives an empty object with reportWritten still true.
        outcome.reportWritten = report.open(QIODevice::ReadOnly);
        if (outcome.reportWritten) outcome.report = QJsonDocument::fromJson(report.readAll()).object();
    }

private Q_SLOTS:
    void opensOnTheSignInScreen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("received");

        QTest::newRow("no arguments") << QStringList{} << QStringList{};
        const QString cyrillic = QString::fromUtf8("Привет, мир");
        // Quotes, Cyrillic and the empty argument must arrive unchanged, while the 40000-character
        // one arrives cut to its first 32767.
        QTest::newRow("odd arguments")
            << QStringList{"--launcher=/opt/quandrel/quandrel_app", "say \"two words\"", cyrillic, "", QString(40000, 'x')}
            << QStringList{"--launcher=/opt/quandrel/quandrel_app", "say \"two words\"", cyrillic, "", QString(32767, 'x')};
    }
    void opensOnTheSignInScreen() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, received);

        Outcome outcome;
        run(kBundleDir + "/quandrel_app", arguments, QDir::tempPath(), outcome);
        // A failed check inside run() returns only from run(), so the caller has to stop by
        // itself.
        if (QTest::currentTestFailed()) return;

        QCOMPARE(outcome.exitStatus, QProcess::NormalExit);
        QVERIFY2(outcome.exitCode == 0, outcome.errors.constData());
        QVERIFY2(outcome.reportWritten, outcome.errors.constData());
        const QJsonObject& report = outcome.report;
        QCOMPARE(report.value("title").toString(), QStringLiteral("Vovuzuro"));
        QCOMPARE(report.value("visible").toBool(), true);
        // Offscreen screens are 96 DPI: the logical request unchanged.
        QCOMPARE(report.value("x").toInt(), 10);
        QCOMPARE(report.value("y").toInt(), 10);
        QCOMPARE(report.value("width").toInt(), 1280);
        QCOMPARE(report.value("height").toInt(), 720);
        QCOMPARE(report.value("currentScreen").toString(), QStringLiteral("LoginScreen"));
        QStringList got;
        for (const QJsonValue& value : report.value("arguments").toArray()) got.push_back(value.toString());
        QCOMPARE(got, received);
    }

    // The data folder is the one beside the executable: a copy of the runner elsewhere fails
    // with exit code 1 and shows nothing, even started from inside the real bundle.
    void failsWithoutItsApp_data() {
        QTest::addColumn<QString>("library");
        const QString fakes = QStringLiteral(QUANDREL_FAKE_APP_DIR);
        QTest::newRow("no data folder") << QString();
        // Shares the empty library path with the row above; the test tells the two apart by their
        // tags.
        QTest::newRow("not a library") << QString();
        QTest::newRow("no entry point") << fakes + "/libfake_app_without_entry.so";
        QTest::newRow("entry point fails") << fakes + "/libfake_app_failing.so";
    }
    void failsWithoutItsApp() {
        QFETCH(QString, library);
        QTemporaryDir bundle;
        QVERIFY(bundle.isValid());
        const QString program = bundle.filePath("quandrel_app");
        QVERIFY(QFile::copy(kBundleDir + "/quandrel_app", program));
        const QString placed = bundle.filePath("data/libapp.so");
        if (QTest::currentDataTag() != QByteArray("no data folder")) QVERIFY(QDir(bundle.path()).mkpath("data"));
        if (QTest::currentDataTag() == QByteArray("not a library")) {
            // The block's end closes the file, so its text is on disk before the program starts.
            QFile file(placed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a shared object");
        } else if (!library.isEmpty()) {
            QVERIFY(QFile::copy(library, placed));
        }

        Outcome outcome;
        run(program, {}, kBundleDir, outcome);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(outcome.exitStatus, QProcess::NormalExit);
        // The failing fake's entry point returns 3, yet the runner has to exit with 1.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(!outcome.reportWritten);
    }
};

QUANDREL_TEST(TestBundleStart);
#include "tst_bundle_start.moc"
