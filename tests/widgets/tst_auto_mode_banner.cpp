/*
 * Drives AutoModeBanner widgets with simulated clicks and keys and finds their parts by object
 * name. The banner reports a requested mode through its callback, which here appends the value to
 * _asked, so the tests compare requests and not a changed mode. The dialog that confirms leaving
 * is looked up under _host, the widget init registers with OverlayHost, and not under the banner.
 * The right to change the mode comes from the session in AuthController, so signIn runs before a
 * banner whose switch is to be clicked.
 */
#include <QtTest>
#include <QAbstractButton>
#include <QLabel>

#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

// The automatic mode banner: who gets the switch, and that leaving the automatic mode is
// confirmed first while returning to it is not.
class TstAutoModeBanner final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<QWidget> _host;
    // Modes requested through the callback, in order: false to leave the automatic mode, true to
    // return to it. Emptied in init, as the test object outlives a single test.
    QList<bool> _asked;

    void signIn(bool isOperator) {
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("u1@example.test");
        u.isOperator = isOperator;
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = u;
        holder<AuthController>().setState(s);
    }
    // With mayChange false the callback is passed empty, the read-only case. Otherwise it just
    // records: nothing feeds the value back, so the banner goes on showing the mode given in on.
    std::unique_ptr<AutoModeBanner> banner(bool on, bool busy = false, bool mayChange = true) {
        AutoModeBanner::Change change;
        if (mayChange) change = [this](bool value) { _asked << value; };
        // _host is passed as parent while the caller owns the banner. The caller's pointer goes at
        // the end of the test, before cleanup resets _host; a deleted child leaves its parent, so
        // it is not deleted twice.
        auto b = std::make_unique<AutoModeBanner>(_f->context(), on, busy, std::move(change), QStringLiteral("3 из 4 аккаунтов на автопилоте"), _host.get());
        b->resize(640, 200);
        b->show();
        return b;
    }
    // Null when no switch is drawn. Searched anew on each call, since a change of session or of
    // the busy state adds or removes the button.
    static QAbstractButton* switchOf(const AutoModeBanner& b) {
        return b.findChild<QAbstractButton*>("auto-mode-switch");
    }
    QWidget* leaveDialog() const { return _host->findChild<QWidget*>("auto-mode-leave"); }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _host = std::make_unique<QWidget>();
        _host->resize(800, 600);
        OverlayHost::set(_host.get());
        _host->show();
        _asked.clear();
    }
    void cleanup() {
        // Unregistered first: OverlayHost was given a raw pointer, which would dangle once _host
        // is reset.
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
    }

    // The switch is an operator's alone, in both modes; everyone else reads the lock line.
    void whoGetsTheSwitch_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("title");
        QTest::newRow("operator, automatic") << true << true << "Автоматический режим включён";
        QTest::newRow("operator, manual") << true << false << "Ручной режим";
        QTest::newRow("not an operator, automatic") << false << true << "Автоматический режим включён";
        QTest::newRow("not an operator, manual") << false << false << "Ручной режим";
    }
    void whoGetsTheSwitch() {
        QFETCH(bool, isOperator);
        QFETCH(bool, on);
        QFETCH(QString, title);
        signIn(isOperator);
        auto b = banner(on);
        QCOMPARE(b->findChild<QLabel*>("auto-mode-title")->text(), title);
        QCOMPARE(b->findChild<QLabel*>("auto-mode-note")->text(), QString("3 из 4 аккаунтов на автопилоте"));
        QCOMPARE(switchOf(*b) != nullptr, isOperator);
        QCOMPARE(b->findChild<QLabel*>("auto-mode-locked") != nullptr, !isOperator);
        if (isOperator) QCOMPARE(switchOf(*b)->accessibleName(), QString("Автоматический режим"));
        // The rule follows the session: signed out, nobody may leave.
        holder<AuthController>().setState(AuthState{});
        // The banner already on screen has to react to the sign-out. Rows without an operator pass
        // at once, the others wait for the switch to go.
        QTRY_VERIFY(!switchOf(*b));
        QVERIFY(b->findChild<QLabel*>("auto-mode-locked"));
    }

    // Leaving asks; only a confirmation calls the host, and the switch keeps drawing the mode it is given.
    void leavingAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<bool>>("calls");
        QTest::newRow("confirmed") << "confirm" << QList<bool>{false};
        QTest::newRow("cancelled") << "cancel" << QList<bool>{};
        QTest::newRow("dismissed with Escape") << "escape" << QList<bool>{};
    }
    void leavingAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(QList<bool>, calls);
        signIn(true);
        auto b = banner(true);
        QTest::mouseClick(switchOf(*b), Qt::LeftButton);
        QTRY_VERIFY(leaveDialog());
        // Checked before an answer is given; a callback sent too early would otherwise pass for a
        // confirmed one.
        QVERIFY(_asked.isEmpty());
        QWidget* dialog = leaveDialog();
        if (answer == QLatin1String("escape")) {
            // Escape goes to the sheet around the dialog, not to the dialog itself. If that
            // nesting changes, the cast gives null and the row stops here.
            auto* sheet = qobject_cast<ModalSheet*>(dialog->parentWidget());
            QVERIFY(sheet);
            QTest::keyClick(sheet, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog->findChild<KitButton*>("auto-mode-leave-" + answer), Qt::LeftButton);
        }
        QTRY_VERIFY(!leaveDialog());
        // Element by element: Qt 6.4 compares two empty lists of bools through a null buffer.
        QTRY_COMPARE(_asked.size(), calls.size());
        for (qsizetype i = 0; i < calls.size(); ++i) QCOMPARE(_asked.at(i), calls.at(i));
        // Still on, even in the confirmed row: the banner does not switch itself, it waits to be
        // given a mode.
        QVERIFY(b->isOn());
        QVERIFY(switchOf(*b) && switchOf(*b)->isEnabled());
    }

    void returningToAutomaticIsNotAsked() {
        signIn(true);
        auto b = banner(false);
        QTest::mouseClick(switchOf(*b), Qt::LeftButton);
        // Compared without waiting, so the callback has to run within the click.
        QCOMPARE(_asked, QList<bool>{true});
        // Delivers queued events first, so that a dialog posted for later would be found by the
        // next check.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!leaveDialog());
    }

    void busyOrUnchangeable() {
        signIn(true);
        auto busy = banner(true, true);
        QVERIFY(!switchOf(*busy));
        QVERIFY(busy->findChild<Spinner*>("auto-mode-busy"));
        busy->setBusy(false);
        QTRY_VERIFY(switchOf(*busy));
        // Without a change callback (an account shared read-only) the switch shows, disabled.
        auto readOnly = banner(true, false, false);
        QVERIFY(switchOf(*readOnly) && !switchOf(*readOnly)->isEnabled());
    }
};

QUANDREL_TEST(TstAutoModeBanner);
#include "tst_auto_mode_banner.moc"
