// A copied secret is marked for clipboard managers and taken off the clipboard after its
// minute (a short one here) while it is still there; what the user copied since is left alone.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include "scope_fixture.h"
#include "state/secret_clipboard.h"
#include "test_registry.h"

using namespace quandrel;

class TstSecretClipboard final : public QObject {
    Q_OBJECT

    static QClipboard& board() { return *QGuiApplication::clipboard(); }

private Q_SLOTS:
    void init() { board().clear(); }
    void cleanup() {
        SecretClipboard::setClearAfterForTests(SecretClipboard::kClearAfterMs);
        board().clear();
    }

    void aCopiedSecretIsMarked() {
        test::ScopeFixture f;
        copySecret(QStringLiteral("RC-48213"));
        QCOMPARE(board().text(), QStringLiteral("RC-48213"));
        QVERIFY(SecretClipboard::markedSecret(board().mimeData()));
        QCOMPARE(board().mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        board().setText(QStringLiteral("plain"));
        QVERIFY(!SecretClipboard::markedSecret(board().mimeData()));
    }

    void theMinuteClearsOnlyTheSecret_data() {
        QTest::addColumn<QString>("since");  // what the user copied after the secret; empty: nothing
        QTest::newRow("still there") << QString();
        QTest::newRow("the user copied since") << QStringLiteral("my own note");
    }
    void theMinuteClearsOnlyTheSecret() {
        QFETCH(QString, since);
        test::ScopeFixture f;
        SecretClipboard::setClearAfterForTests(30);
        auto& clip = f.scope->get<SecretClipboard>();
        clip.copy(QStringLiteral("vz_full_key"));
        if (!since.isEmpty()) board().setText(since);
        QTRY_VERIFY(!clip.holdsSecret());
        QCOMPARE(board().text(), since);
    }

    // A second copy starts the minute afresh; sign-out clears at once.
    void aNewCopyRestartsAndSignOutClears() {
        test::ScopeFixture f;
        SecretClipboard::setClearAfterForTests(60'000);
        auto& clip = f.scope->get<SecretClipboard>();
        clip.copy(QStringLiteral("one"));
        clip.copy(QStringLiteral("two"));
        QCOMPARE(board().text(), QStringLiteral("two"));
        f.scope->get<LastFigures>().endSession();
        QVERIFY(!clip.holdsSecret());
        QCOMPARE(board().text(), QString());
    }
};

QUANDREL_TEST(TstSecretClipboard);
#include "tst_secret_clipboard.moc"
