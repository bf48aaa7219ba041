/*
 * Checks the outdoor look from its colour arithmetic up to a click on the switch. The cases after
 * the arithmetic share the Preferences and OutdoorMode objects reached through holder, and Qt Test
 * runs slots in declaration order, so the state one leaves is where the next starts:
 * setBeforeLoadKeepsNewerChoice ends with the mode off, and the first click must therefore turn it
 * on.
 */
#include <QtTest>
#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/preferences.h"
#include "test_registry.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "theme/outdoor_mode.h"
#include "widgets/kit/outdoor_mode_switch.h"

using namespace quandrel;

class OutdoorModeTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matrix() {
        const auto m = OutdoorMode::outdoorMatrix();
        QCOMPARE(m[0], 1.4);
        // Contrast 1.4 pivots on 70, so a channel becomes 1.4 * v - 28: 70 stays put, 100 gives
        // 112 and 40 gives 28, while 0 and 255 come out as -28 and 329 and are clamped.
        QCOMPARE(m[4], (1 - 1.4) * 70);
        QCOMPARE(m[18], 1.0);
        QCOMPARE(m[19], 0.0);
        QCOMPARE(OutdoorMode::applyToChannel(70), 70);
        QCOMPARE(OutdoorMode::applyToChannel(0), 0);
        QCOMPARE(OutdoorMode::applyToChannel(255), 255);
        QCOMPARE(OutdoorMode::applyToChannel(100), 112);
        QCOMPARE(OutdoorMode::applyToChannel(40), 28);
        QCOMPARE(OutdoorMode::apply(QColor(100, 40, 70, 33)), QColor(112, 28, 70, 33));
    }

    // Runs first among the state-changing cases: set() before load() must win over the store.
    void setBeforeLoadKeepsNewerChoice() {
        holder<Preferences>().setBool(QStringLiteral("look.outdoor"), true);
        holder<OutdoorMode>().set(false);
        QCoro::waitFor(holder<OutdoorMode>().load());
        QVERIFY(!holder<OutdoorMode>().isOn());
        // The fallback is true, so only a stored false can pass.
        QCOMPARE(holder<Preferences>().boolValue(QStringLiteral("look.outdoor"), true), false);
    }

    void switchTogglesAndKeepsTheAppsState() {
        AppTheme::dark().applyTo(new QWidget);  // makes dark current
        auto* column = new QWidget;
        auto* field = new QLineEdit(column);
        (new QVBoxLayout(column))->addWidget(field);
        field->setText(QStringLiteral("typed"));
        OutdoorFilter filter(holder<OutdoorMode>(), column);
        OutdoorModeSwitch sw(holder<OutdoorMode>());
        // mouseClick without a position hits the widget's centre, so the switch needs a real size
        // first.
        sw.resize(500, sw.heightForWidth(500));
        QSignalSpy spy(&holder<OutdoorMode>(), &OutdoorMode::changed);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(holder<OutdoorMode>().isOn());
        QCOMPARE(spy.count(), 1);
        QVERIFY(holder<Preferences>().boolValue(QStringLiteral("look.outdoor"), false));
        // Same child and same typed text: turning the mode on must not rebuild the content.
        QCOMPARE(filter.child(), column);
        QCOMPARE(field->text(), QStringLiteral("typed"));
        // The palette follows the look: the dark surface got darker.
        QVERIFY(filter.palette().color(QPalette::Window).lightness() <=
                AppTheme::dark().scaffold.lightness());
        QCOMPARE(AppTheme::dark().shown(QColor(100, 100, 100)), QColor(112, 112, 112));
        QTest::keyClick(&sw, Qt::Key_Space);
        QVERIFY(!holder<OutdoorMode>().isOn());
        QCOMPARE(AppTheme::dark().shown(QColor(100, 100, 100)), QColor(100, 100, 100));
        QCOMPARE(sw.objectName(), QStringLiteral("outdoor-mode"));
    }
};

QUANDREL_TEST(OutdoorModeTest);
#include "tst_outdoor_mode.moc"
