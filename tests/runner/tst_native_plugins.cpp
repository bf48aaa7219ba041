/*
 * Checks how the desktop plugins answer when what they need is absent or unfit: a secret store
 * behind a dead bus address, addresses that are no web pages, a browser library that is missing or
 * junk. Store operations are coroutines started by runOperation, which notes how they ended in an
 * Outcome; the test polls it while the event loop runs. The bus address has to be set before the
 * first store call. A StartLatch can hold such a call back, so its waiting and release are checked
 * here too.
 */
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "secure_storage_plugin.h"
#include "start_latch.h"
#include "test_registry.h"
#include "url_opener_plugin.h"
#include "web_view_plugin.h"

namespace {

// An upper bound only: the polling macros go on as soon as their condition holds.
constexpr int kStoreTimeoutMs = 30000;
const QString kSecret = QStringLiteral("s3cret-token-value");

// done is set last, so once it is true the other fields are final; with both error flags false the
// operation ended normally.
struct Outcome {
    bool done = false;
    bool storeError = false;
    bool otherError = false;
    QString message;
};

// The coroutine keeps references to the store and the outcome, so both must outlive it; operation
// is taken by value and lives in the coroutine's own frame. No exception leaves it, so a failure
// also ends with done set and the test does not wait for the timeout.
QCoro::Task<> runOperation(quandrel::SecureStore& store, QString operation, Outcome& outcome) {
    try {
        if (operation == "read") (void)co_await store.read(QStringLiteral("auth_token"));
        if (operation == "write") co_await store.write(QStringLiteral("auth_token"), kSecret);
        if (operation == "remove") co_await store.remove(QStringLiteral("auth_token"));
    } catch (const quandrel::SecureStoreError& error) {
        outcome.storeError = true;
        outcome.message = QString::fromStdString(error.what());
    } catch (...) {
        outcome.otherError = true;
    }
    outcome.done = true;
}

}  // namespace

class TestNativePlugins final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // No keyring is reachable, whatever the machine runs: a real store must not be touched.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quandrel-test-bus");
    }

    // A store that cannot be reached is an error, never "no token" and never a plain-text copy.
    void unreachableStoreFailsWithoutTheValue_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("write") << "write";
        QTest::newRow("read") << "read";
        QTest::newRow("remove") << "remove";
    }
    void unreachableStoreFailsWithoutTheValue() {
        QFETCH(QString, operation);
        quandrel::KeychainSecureStore store;
        Outcome outcome;
        auto task = runOperation(store, operation, outcome);
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, kStoreTimeoutMs);
        QVERIFY(!outcome.otherError);
        QVERIFY(outcome.storeError);
        // Counts for the write row, the one operation that is handed the secret.
        QVERIFY(!outcome.message.contains(kSecret));
    }

    // The window's first frame opens the latch; until then the system's store is not touched.
    void closedLatchHoldsTheStore_data() { unreachableStoreFailsWithoutTheValue_data(); }
    void closedLatchHoldsTheStore() {
        QFETCH(QString, operation);
        // Declared before the store that is given its address, so it is destroyed after it.
        quandrel::StartLatch firstFrame;
        quandrel::KeychainSecureStore store(&firstFrame);
        Outcome outcome;
        auto task = runOperation(store, operation, outcome);
        // The same call on a store without a latch, started after it, ends once it would have.
        quandrel::KeychainSecureStore unlatched;
        Outcome later;
        auto laterTask = runOperation(unlatched, operation, later);
        QTRY_VERIFY_WITH_TIMEOUT(later.done, kStoreTimeoutMs);
        // The unlatched call must fail at the store itself; only then does its end show that the
        // held call had time enough to fail as well.
        QVERIFY(later.storeError);
        QVERIFY(!outcome.done);
        firstFrame.open();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, kStoreTimeoutMs);
        QVERIFY(outcome.storeError);
    }

    void latchReleasesEveryWaiterOnce() {
        quandrel::StartLatch latch;
        int resumed = 0;
        // The latch and the counter come in as parameters because a coroutine lambda's captures
        // live in the lambda object, not in the coroutine's frame.
        const auto wait = [](quandrel::StartLatch& l, int& count) -> QCoro::Task<> {
            co_await l.opened();
            ++count;
        };
        auto first = wait(latch, resumed);
        auto second = wait(latch, resumed);
        QCOMPARE(resumed, 0);
        latch.open();
        // Opening again must not resume anyone twice: two waiters give 2, not 4.
        latch.open();
        QTRY_COMPARE(resumed, 2);
        // Once open, a wait returns at once.
        auto late = wait(latch, resumed);
        // Compared without running the event loop, so the late wait must have gone through inside
        // the call itself: 2 + 1 = 3.
        QCOMPARE(resumed, 3);
    }

    void urlOpenerRefusesAllButWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("program handler") << "steam://run/730";
        QTest::newRow("script") << "javascript:alert(1)";
        // The scheme is a web one here, so the missing host alone has to get the address refused.
        QTest::newRow("no host") << "https:///path";
        QTest::newRow("empty") << "";
    }
    void urlOpenerRefusesAllButWebAddresses() {
        QFETCH(QString, address);
        quandrel::DesktopUrlOpener opener;
        QCOMPARE(opener.open(QUrl(address)), false);
    }

    void webViewIsNotOffered() {
        quandrel::UnavailableWebView webView;
        QCOMPARE(webView.available(), false);
        // The temporary folder is an ordinary existing one, so the refusal does not come from a
        // bad path.
        QCOMPARE(webView.prepare(QDir::tempPath()), false);
        QVERIFY(webView.createPage(QStringLiteral("acc_1"), nullptr) == nullptr);
    }

    void missingEngineLeavesTheBrowserUnavailable() {
        // The library is looked for, never loaded, until a page asks; a missing one is no engine.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The new folder is empty, so this path names no file.
        quandrel::LoadedWebEngine engine(folder.filePath(quandrel::LoadedWebEngine::libraryName()));
        QCOMPARE(engine.available(), false);
        QCOMPARE(engine.prepare(folder.filePath(QStringLiteral("webview2"))), false);
        QVERIFY(engine.createPage(QString(), nullptr) == nullptr);
    }

    void unloadableEngineLeavesTheBrowserUnavailable() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(quandrel::LoadedWebEngine::libraryName());
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
        // Closed before the engine looks at it, so the bytes are written out and the file is no
        // longer held open.
        junk.close();
        quandrel::LoadedWebEngine engine(path);
        // The file's presence is enough for available(); that it is no library shows only in
        // prepare(), so a true here does not promise a page.
        QCOMPARE(engine.available(), true);
        QCOMPARE(engine.prepare(folder.filePath(QStringLiteral("webview2"))), false);
        QVERIFY(engine.createPage(QString(), nullptr) == nullptr);
    }
};

QUANDREL_TEST(TestNativePlugins);
#include "tst_native_plugins.moc"
