/*
 * Checks how a setting text selects the look of the chat, and what the look decides: whether a
 * user starts in chat-only mode and whether the switch for that mode exists at all. The look is
 * state shared by the whole process, which tests override through setForTests, so it has to be set
 * before the mode or the switch is made. The user's own choice lives in the preferences, under a
 * key that ends in the user's id.
 */
#include <QVBoxLayout>
#include <QtTest>

#include "platform/preferences.h"
#include "scope_fixture.h"
#include "screens/common/chat_only_switch.h"
#include "shell/core/action_kind.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/setup_fix.h"
#include "test_registry.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;

class TstChatDesign final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this after each test and each data row. Without it a look set by one test would
    // still hold in the next, and the check of the delivered look would depend on the order of the
    // tests.
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    // Case and outer blanks do not matter, and a look answers to Russian and Latin names alike.
    // The looks travel as int, which needs no metatype of their own.
    void settingTextsReadAsLooks_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("look");
        QTest::newRow("empty") << "" << int(ChatDesign::desk);
        QTest::newRow("console, blanks and capitals") << "  CONSOLE \t" << int(ChatDesign::console);
        QTest::newRow("A") << "A" << int(ChatDesign::console);
        QTest::newRow("консоль") << "Консоль" << int(ChatDesign::console);
        QTest::newRow("B") << "B" << int(ChatDesign::stream);
        QTest::newRow("поток") << "поток" << int(ChatDesign::stream);
        QTest::newRow("stream") << "Stream" << int(ChatDesign::stream);
        QTest::newRow("Прежний") << "Прежний" << int(ChatDesign::current);
        QTest::newRow("classic") << "classic" << int(ChatDesign::current);
        QTest::newRow("old") << " old" << int(ChatDesign::current);
        QTest::newRow("current") << "current" << int(ChatDesign::current);
        QTest::newRow("desk") << "desk" << int(ChatDesign::desk);
        // Unlike A and B, the letter c names no look, so it falls back to the desk as an empty
        // text does.
        QTest::newRow("anything else") << "c" << int(ChatDesign::desk);
    }
    void settingTextsReadAsLooks() {
        QFETCH(QString, setting);
        QFETCH(int, look);
        QCOMPARE(int(ChatDesign::parse(setting)), look);
    }

    // The delivered build leaves the setting empty: the desk chat, so the look is redesigned and
    // the desktop starts in chat-only mode.
    void theDeliveredBuildIsTheDesk() {
        QCOMPARE(int(ChatDesign::parse()), int(ChatDesign::desk));
        QVERIFY(ChatLook::redesigned());
        ScopeFixture f;
        ChatOnlyMode& mode = f.scope->get<ChatOnlyMode>();
        mode.begin(QStringLiteral("u1"));
        QVERIFY(mode.on());
        // Starting in the mode by default must not write anything, or the default would later read
        // as a choice the user made.
        QVERIFY(!f.scope->get<Preferences>().contains("chat.only.u1"));
    }

    void theSwitchTakesNoSpaceOutsideTheFirstLook_data() {
        QTest::addColumn<int>("look");
        QTest::newRow("desk") << int(ChatDesign::desk);
        QTest::newRow("console") << int(ChatDesign::console);
        QTest::newRow("stream") << int(ChatDesign::stream);
    }
    void theSwitchTakesNoSpaceOutsideTheFirstLook() {
        QFETCH(int, look);
        ChatDesign::setForTests(ChatDesign::Look(look));
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* sw = new ChatOnlySwitch(holder<ChatOnlyMode>(), &host);
        column->addWidget(sw);
        host.show();
        QVERIFY(!sw->isVisible());
        QCOMPARE(sw->maximumSize(), QSize(0, 0));
        QVERIFY(!sw->findChild<SwitchRow*>());
    }

    void theSwitchStoresTheUsersChoice() {
        ScopeFixture f;
        // Has to come before the switch is built: in the other looks it makes no row, and there
        // would be nothing to click.
        ChatDesign::setForTests(ChatDesign::current);
        QVERIFY(!ChatLook::redesigned());
        f.scope->get<Preferences>().setString("chat.only.u1", "yes?");  // unreadable: off
        ChatOnlyMode& mode = f.scope->get<ChatOnlyMode>();
        mode.begin(QStringLiteral("u1"));
        QVERIFY(!mode.on());
        ChatOnlySwitch sw(mode);
        auto* row = sw.findChild<SwitchRow*>(QStringLiteral("chat-only-mode"));
        QVERIFY(row);
        QVERIFY(!row->isOn());
        sw.show();
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(mode.on());
        QVERIFY(f.scope->get<Preferences>().boolValue("chat.only.u1", false));
        // A change made directly on the mode has to reach the row as well, not only the other way
        // round.
        mode.set(false);
        QVERIFY(!row->isOn());
        mode.load(std::nullopt);
        QCOMPARE(ChatOnlyMode::keyFor(std::nullopt), QString("chat.only.-"));
    }

    // Pins the numbers themselves, so inserting or moving an entry ahead of one of these fails
    // here.
    void enumerationsKeepTheirOrder() {
        QCOMPARE(int(SetupFix::telegram), 4);
        QCOMPARE(int(SetupFix::payPassword), 3);
        QCOMPARE(int(ActionKind::withdraw), 4);
        QCOMPARE(int(ActionKind::onlyNow), 7);
    }
};

QUANDREL_TEST(TstChatDesign);
#include "tst_chat_design.moc"
