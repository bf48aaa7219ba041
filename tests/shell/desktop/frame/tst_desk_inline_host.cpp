// The services the desktop hands the panels in its conversation: a panel finds them above the
// conversation, asks through it, shows objects in it and opens sections as the look says.
#include <QtTest>

#include "async_test.h"
#include "desk_fixture.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/shell_controller.h"
#include "objects/overview/health_object.h"
#include "test_registry.h"

using namespace quandrel;

class TstDeskInlineHost final : public QObject {
    Q_OBJECT
    test::DeskFixture _d;

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { _d.end(); }

    // A section opened from a panel: a window in the current look, a card in the conversation
    // in the desk's.
    void openSectionFollowsTheLook_data() {
        QTest::addColumn<bool>("desk");
        QTest::newRow("current look") << false;
        QTest::newRow("desk look") << true;
    }
    void openSectionFollowsTheLook() {
        QFETCH(bool, desk);
        _d.begin(desk ? std::optional<ChatDesign::Look>(ChatDesign::desk) : std::optional<ChatDesign::Look>(ChatDesign::current));
        _d.prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* shell = _d.open();
        QVERIFY(shell);
        InlineHost* host = nullptr;
        QTRY_VERIFY((host = InlineHost::of(shell->oracleView())));
        QVERIFY(host->services().openSection && host->services().ask && host->services().showObject);
        QVERIFY(host->live() != nullptr);
        const qsizetype before = shell->thread().entries().size();
        host->services().openSection(QStringLiteral("accounts"));
        if (desk) {
            QTRY_VERIFY(shell->thread().entries().size() > before);
            const OracleEntryPtr last = shell->thread().entries().last();
            QVERIFY(last->card());
            QCOMPARE(last->card()->title, QStringLiteral("Аккаунты"));
            QVERIFY(shell->controller().shown().isEmpty());
        } else {
            QTRY_VERIFY(!shell->controller().shown().isEmpty());
            QCOMPARE(shell->controller().shown().first()->app.id, QStringLiteral("accounts"));
        }
    }

    void showObjectAppendsItsCard() {
        _d.begin(ChatDesign::desk);
        DesktopShell* shell = _d.open();
        InlineHost* host = nullptr;
        QTRY_VERIFY((host = InlineHost::of(shell->oracleView())));
        ShownObject shown;
        shown.title = QStringLiteral("Steam · Аккаунт a");
        shown.section = QStringLiteral("steam");
        shown.accent = QColor::fromRgba(0xFF2EE6F0);
        shown.line = InlineViewLine{QStringLiteral("steam"), QStringLiteral("Steam"), {}};
        const qsizetype before = shell->thread().entries().size();
        host->services().showObject(shown);
        QCOMPARE(shell->thread().entries().size(), before + 1);
        const OracleEntryPtr last = shell->thread().entries().last();
        QVERIFY(last->card());
        QCOMPARE(last->card()->title, shown.title);
        QCOMPARE(last->card()->lines.size(), 1);
        QVERIFY(last->card()->steps.isEmpty());
    }

    // A panel in a section window reads the desk's own store, so the health list shows what the
    // desk has; it gets none of the conversation's asks.
    void windowPanelsReadTheDesksStore() {
        _d.begin(ChatDesign::current);
        _d.prefs().setBool(DesktopShell::kTaughtKey, true);
        _d.server->answerJson("GET", "/accounts/health", Json::parse(R"({"issues":[{"type":"needs_relogin",
            "severity":"error","accountId":"b","accountLabel":"Аккаунт b","message":"Steam просит войти заново"}]})"));
        DesktopShell* shell = _d.open();
        QTRY_COMPARE(shell->fleetWords(), QStringLiteral("РАБОТАЮТ 1 ИЗ 2"));
        // The report window shows its own screen; a panel standing in a window reads the desk's
        // store and gets none of the conversation's asks.
        shell->openSection(shell->allApps(), QStringLiteral("report"));
        QTRY_VERIFY(!shell->controller().shown().isEmpty());
        // The health list built without a store, standing in that window, takes the same store.
        QWidget* window = shell->windowHost(shell->controller().shown().first()->id);
        QVERIFY(window);
        auto* health = new HealthObject(nullptr, window);
        health->show();
        QTRY_COMPARE(health->shown().size(), 1);
        QCOMPARE(health->shown().first().key(), QStringLiteral("needs_relogin|b|-"));
        InlineHost* host = InlineHost::of(health);
        QVERIFY(host && host->live() == shell->live());
        QVERIFY(!host->services().ask && !host->services().openSection);
    }
};

QUANDREL_TEST(TstDeskInlineHost);
#include "tst_desk_inline_host.moc"
