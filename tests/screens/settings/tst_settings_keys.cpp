/*
 * Drives the operator's part of the settings screen against a fake server: the venue keys and the
 * API key that is generated, shown once and revoked. Server answers are scripted before the screen
 * opens, because opening it already reads the API key status. Widgets are found by object name and
 * outgoing data is checked in what the server recorded, with the QTRY_ macros waiting wherever an
 * answer must come back first. Notices and the clipboard outlive a test's world, so they are
 * cleared by hand.
 */
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>

#include "screens/settings/settings_keys.h"
#include "settings_test_world.h"
#include "test_registry.h"
#include "state/secret_clipboard.h"

using namespace quandrel;
using test::button;
using test::field;

namespace {
// A missing label and a hidden one both give an empty string, so comparing with a non-empty text
// proves visibility as well. isVisibleTo(root) asks about hiding below root, not whether the
// window itself is on screen.
QString keysLabel(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l && l->isVisibleTo(root) ? l->text() : QString();
}
}  // namespace

class TstSettingsKeys final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    // Signing in as an operator comes first, since the blocks under test stay hidden for anyone
    // else.
    SettingsScreen* openAsOperator() {
        _w->signIn(true);
        return _w->openSettings();
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    // The notice is read through a static call, so one left by a refused request would still be
    // there for the next test.
    void cleanup() {
        Notices::hide();
        _w.reset();
    }

    // Only an operator sees the key blocks, the collaborators and the developer API.
    void operatorsOnly() {
        _w->signIn(false);
        SettingsScreen* s = _w->openSettings();
        // The blocks are built for a non-operator too and merely hidden: the result of findChild
        // is used without a null check.
        for (const char* name : {"settings-lis-skins", "settings-csfloat", "settings-api-key", "settings-collaborators"})
            QVERIFY2(!s->findChild<QWidget*>(name)->isVisibleTo(s), name);
        Json u = test::userJson("u1");
        u["isOperator"] = true;
        // The signed-in state is copied and just its user replaced, so the rest of the session
        // stays. The same open screen must then show the blocks at once, as no wait follows
        // setState.
        AuthState op = _w->auth().state();
        op.user = AppUser::fromJson(u);
        _w->auth().setState(op);
        for (const char* name : {"settings-lis-skins", "settings-csfloat", "settings-api-key", "settings-collaborators"})
            QVERIFY2(s->findChild<QWidget*>(name)->isVisibleTo(s), name);
    }

    // A key goes out trimmed; a refusal shows the server's text, or the block's own when the
    // server gives none, and keeps the typed key; a taken key turns the block to its set form.
    void venueKey_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lis-skins, server's text") << "lis-skins" << "/settings/lis-skins"
                                                  << QByteArray(R"({"error":"bad_key","message":"Ключ не от того профиля"})")
                                                  << "Ключ не от того профиля";
        QTest::newRow("lis-skins, no text") << "lis-skins" << "/settings/lis-skins" << QByteArray(R"({})")
                                            << "Не удалось проверить ключ lis-skins";
        QTest::newRow("csfloat, no text") << "csfloat" << "/settings/csfloat" << QByteArray(R"({})")
                                          << "Не удалось проверить ключ CSFloat";
    }
    void venueKey() {
        QFETCH(QString, venue);
        QFETCH(QString, path);
        QFETCH(QByteArray, refusal);
        QFETCH(QString, shown);
        // The first POST is refused with 400 and the second accepted, so one test walks through
        // both outcomes in order.
        _w->server->answerSequence("POST", path,
                                   {test::Reply::raw(refusal, 400, "application/json"), test::Reply::json(Json::object())});
        SettingsScreen* s = openAsOperator();
        auto* block = s->findChild<SettingsVenueKeyBlock*>("settings-" + venue);
        // Object names are built from the venue, such as csfloat-key and csfloat-save. This one is
        // kept in a variable because its constData() is used in several statements; the
        // temporaries elsewhere live just to the end of theirs.
        const QByteArray keyName = (venue + "-key").toLatin1();
        test::type(block, keyName.constData(), QStringLiteral("  k-123  "));
        test::click(button(block, (venue + "-save").toLatin1().constData()));
        QTRY_COMPARE(keysLabel(block, (venue + "-error").toLatin1().constData()), shown);
        QCOMPARE(field(block, keyName.constData())->text(), QString("  k-123  "));
        QCOMPARE(test::lastBody(*_w->server, "POST", path)["apiKey"], Json("k-123"));
        // Pressed again without retyping: the key kept in the field is sent once more and meets
        // the accepting answer.
        test::click(button(block, (venue + "-save").toLatin1().constData()));
        QTRY_VERIFY(block->isSet());
        QCOMPARE(field(block, keyName.constData())->text(), QString());
        QVERIFY(button(block, (venue + "-remove").toLatin1().constData())->isVisibleTo(block));
    }

    // Generating while a key is active shows the new key once and the new prefix after it;
    // revoking hides «Отозвать ключ».
    void generateAndRevoke() {
        // The first answer serves the opening read, the second the read after generating. The POST
        // reply carries the full key and no keyPrefix.
        _w->server->answerSequence("GET", "/settings/api-key",
                                   {test::Reply::json(Json{{"configured", true}, {"keyPrefix", "vz_old"}}),
                                    test::Reply::json(Json{{"configured", true}, {"keyPrefix", "vz_new"}})});
        _w->server->answerJson("POST", "/settings/api-key", Json{{"apiKey", "vz_new_full_secret"}});
        _w->server->answerJson("DELETE", "/settings/api-key", Json::object());
        SettingsScreen* s = openAsOperator();
        auto* block = s->apiKey();
        QTRY_COMPARE(block->findChild<StatusLine*>("api-key-status")->text(), QString("Активен ключ, начинающийся на vz_old"));
        test::click(button(block, "api-key-generate"));
        QTRY_VERIFY(_w->over("api-key-created"));
        // Compared without waiting: by the time the dialog is up, the status must already show the
        // new prefix and the block must no longer be busy.
        QCOMPARE(block->findChild<StatusLine*>("api-key-status")->text(), QString("Активен ключ, начинающийся на vz_new"));
        QVERIFY(_w->over<QLabel>("api-key-created-text")->text().endsWith("\n\nvz_new_full_secret"));
        QVERIFY(!block->busy());
        // Copying also closes the dialog, so its disappearance is the signal that the clipboard
        // can be read.
        test::click(_w->over<KitButton>("api-key-created-copy"));
        QTRY_VERIFY(!_w->over("api-key-created"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("vz_new_full_secret"));
        QVERIFY(SecretClipboard::markedSecret(QGuiApplication::clipboard()->mimeData()));
        // The system clipboard is shared, so the key is not left in it for later tests.
        QGuiApplication::clipboard()->clear();

        test::click(button(block, "api-key-revoke"));
        QTRY_VERIFY(!block->isSet());
        QCOMPARE(block->findChild<StatusLine*>("api-key-status")->text(), QString("Ключ не создан"));
        QVERIFY(!button(block, "api-key-revoke")->isVisibleTo(block));
    }

    // The server replaces the old key when it answers: the new one shows even when the page
    // closed while it was asked for.
    void newKeyOutlivesThePage() {
        // The reply is held until release("key"), which gives the test time to destroy the page in
        // between.
        _w->server->answer("POST", "/settings/api-key", test::Reply::json(Json{{"apiKey", "vz_late"}}).held("key"));
        SettingsScreen* s = openAsOperator();
        QTRY_COMPARE(_w->count("GET", "/settings/api-key"), 1);
        test::click(button(s->apiKey(), "api-key-generate"));
        // The request must have reached the server before the page goes, or there would be no new
        // key to show.
        QTRY_COMPARE(_w->count("POST", "/settings/api-key"), 1);
        _w->navigator->pop();
        // With the screen deleted, the dialog can't depend on the page or its blocks, so it is
        // looked for over the window.
        delete s;
        _w->server->release("key");
        QTRY_VERIFY(_w->over("api-key-created"));
        QVERIFY(_w->over<QLabel>("api-key-created-text")->text().endsWith("vz_late"));
        test::click(_w->over<KitButton>("api-key-created-cancel"));
        QTRY_VERIFY(!_w->over("api-key-created"));
    }

    // A status without a prefix; a refused generation says why in a notice and shows no key;
    // the usage note names the address as the field holds it.
    void statusAndUsage() {
        // Without keyPrefix the block still counts as set, and the status line ends right after
        // its fixed words, trailing space included.
        _w->server->answerJson("GET", "/settings/api-key", Json{{"configured", true}});
        _w->server->answerJson("POST", "/settings/api-key", test::errorJson("limit", "Слишком часто"), 429);
        SettingsScreen* s = openAsOperator();
        auto* block = s->apiKey();
        QTRY_VERIFY(block->isSet());
        QCOMPARE(block->findChild<StatusLine*>("api-key-status")->text(), QString("Активен ключ, начинающийся на "));
        // Nothing is saved here: the note follows the text being typed, with the spaces trimmed
        // and /api/v1 appended.
        test::type(s, "settings-server-url", QStringLiteral(" https://api.example.test "));
        QVERIFY(keysLabel(block, "api-key-usage").startsWith("Базовый адрес: https://api.example.test/api/v1\n"));
        test::click(button(block, "api-key-generate"));
        QTRY_VERIFY(!block->busy());
        QTRY_COMPARE(Notices::currentText(), QString("Слишком часто"));
        QVERIFY(!_w->over("api-key-created"));
    }
};

// The .moc include after this line is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class has no generated meta-object code.
QUANDREL_TEST(TstSettingsKeys);
#include "tst_settings_keys.moc"
