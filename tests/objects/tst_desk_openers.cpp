// The Steam, account and setup objects where objects open: each as a new entry of the
// conversation with its title, sign, accent, id and line text, its panel handed the account (the
// Steam one is the real object; the others still stand in).
#include <QtTest>

#include "async_test.h"
#include "objects/accounts/account_openers.h"
#include "objects/settings/settings_openers.h"
#include "objects/steam/steam_account_object.h"
#include "objects/steam/steam_openers.h"
#include "scope_fixture.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "panel_stand_ins.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QList<ObjectPanelAsk>& openerAsks() {
    static QList<ObjectPanelAsk> list;
    return list;
}

QWidget* askedPanel(const ObjectPanelAsk& ask) {
    openerAsks().append(ask);
    return new QWidget;
}

QCoro::Task<> opened(const QString& which, QWidget* inside) {
    const QString id = QStringLiteral("a7"), label = QStringLiteral("Main 2");
    if (which == QLatin1String("steam")) return showSteamObject(inside, id, label);
    if (which == QLatin1String("account")) return showAccountObject(inside, id, label);
    return showSetupObject(inside);
}

}  // namespace

class TstDeskOpeners final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    // Stand-ins that record what the openers hand these kinds.
    const test::PanelStandIns _panels = test::standInPanels({"account", "setup"}, askedPanel);

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        openerAsks().clear();
    }
    void cleanup() { _scope.reset(); }

    void opensAsAnEntry_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lineTitle");
        QTest::addColumn<bool>("handsTheAccount");
        QTest::newRow("steam") << "steam" << QString::fromUtf8("Steam · Main 2") << "steam-account"
                               << QString::fromUtf8("Steam аккаунта «Main 2»") << true;
        QTest::newRow("account") << "account" << QString::fromUtf8("Аккаунт «Main 2»") << "account"
                                 << QString::fromUtf8("Аккаунт «Main 2»") << true;
        QTest::newRow("setup") << "setup" << QString::fromUtf8("Подключение по шагам") << "setup"
                               << QString::fromUtf8("Подключение: Steam, маркет, Guard, ключ lis-skins") << false;
    }
    void opensAsAnEntry() {
        QFETCH(QString, which);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QString, lineTitle);
        QFETCH(bool, handsTheAccount);
        std::optional<ShownObject> shown;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        QVERIFY(test::settle(opened(which, inside)).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, title);
        QCOMPARE(shown->section, QStringLiteral("accounts"));
        QCOMPARE(shown->accent, QColor::fromRgba(0xFF2EE6F0));
        QCOMPARE(shown->line.id, kind);
        QCOMPARE(shown->line.title, lineTitle);
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(scope->panel());
        if (which == QLatin1String("steam")) {
            const auto* steam = scope->panel()->findChild<SteamAccountObject*>();
            if (!steam) steam = qobject_cast<SteamAccountObject*>(scope->panel());
            QVERIFY(steam);
            QCOMPARE(steam->accountId(), QStringLiteral("a7"));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        QCOMPARE(openerAsks().size(), 1);
        QCOMPARE(openerAsks()[0].kind, kind);
        const auto* account = openerAsks()[0].recordAs<AccountPanelArgs>();
        QCOMPARE(account != nullptr, handsTheAccount);
        if (account) QCOMPARE(*account, (AccountPanelArgs{QStringLiteral("a7"), QStringLiteral("Main 2")}));
    }
};

QUANDREL_TEST(TstDeskOpeners);
#include "tst_desk_openers.moc"
