// One account's object where objects open: as a new entry of the conversation, with its title, sign,
// accent, id and line text, and the least panel handed the account.
#include <QtTest>

#include "async_test.h"
#include "objects/accounts/account_openers.h"
#include "scope_fixture.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The list is built on the first call, so it does not depend on the order of static
// initialisation. It outlives each test object, which is why init() has to empty it.
QList<ObjectPanelAsk>& accountAsks() {
    static QList<ObjectPanelAsk> list;
    return list;
}

// Copies the ask so that the test can read its kind and record after the build. The plain widget
// has no parent and belongs to the caller.
QWidget* accountPanel(const ObjectPanelAsk& ask) {
    accountAsks().append(ask);
    return new QWidget;
}

// Runs during static initialisation, so the kind "account" has its builder before a test starts.
const bool kAccountPanel = ObjectPanels::add(QStringLiteral("account"), accountPanel);

}  // namespace

class TstAccountOpeners final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        accountAsks().clear();
    }
    void cleanup() { _scope.reset(); }

    void opensAsAnEntry() {
        std::optional<ShownObject> shown;
        InlineServices services;
        // The callback writes through a reference, so shown is declared ahead of the services and
        // the host and outlives both.
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        QVERIFY(test::settle(showAccountObject(inside, QStringLiteral("a7"), QStringLiteral("Main 2"))).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, QString::fromUtf8("Аккаунт «Main 2»"));
        QCOMPARE(shown->section, QStringLiteral("accounts"));
        QCOMPARE(shown->accent, QColor::fromRgba(0xFF2EE6F0));
        QCOMPARE(shown->line.id, QStringLiteral("account"));
        QCOMPARE(shown->line.title, QString::fromUtf8("Аккаунт «Main 2»"));
        // The entry carries a builder, not a finished widget. The unique_ptr takes the scope it
        // returns.
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(scope->panel());
        QCOMPARE(accountAsks().size(), 1);
        QCOMPARE(accountAsks()[0].kind, QStringLiteral("account"));
        const auto* account = accountAsks()[0].recordAs<AccountPanelArgs>();
        // Checked first because the comparison below dereferences the record.
        QVERIFY(account);
        QCOMPARE(*account, (AccountPanelArgs{QStringLiteral("a7"), QStringLiteral("Main 2")}));
    }
};

QUANDREL_TEST(TstAccountOpeners);
#include "tst_account_openers.moc"
