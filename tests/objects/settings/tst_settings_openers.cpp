// The setup-steps object where objects open: as a new entry of the conversation, with its title, sign,
// accent, id and line text, and the least panel handed nothing.
#include <QtTest>

#include "async_test.h"
#include "objects/settings/settings_openers.h"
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

// The list is a function-local static, so it exists from the first call on, whoever makes it, and
// lives on across test functions.
QList<ObjectPanelAsk>& setupAsks() {
    static QList<ObjectPanelAsk> list;
    return list;
}

// Stands in for the real setup panel: it records what was asked and returns a bare widget, so only
// the opening is tested.
QWidget* setupPanel(const ObjectPanelAsk& ask) {
    setupAsks().append(ask);
    return new QWidget;
}

// Initializing this constant registers the builder as a side effect, so no test has to call it.
const bool kSetupPanel = ObjectPanels::add(QStringLiteral("setup"), setupPanel);

}  // namespace

class TstSettingsOpeners final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        // Asks from an earlier test would otherwise still be counted in the size check of one.
        setupAsks().clear();
    }
    void cleanup() { _scope.reset(); }

    void opensAsAnEntry() {
        std::optional<ShownObject> shown;
        InlineServices services;
        // The callback writes through a reference, so `shown` is declared before the services and
        // outlives them.
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        QVERIFY(test::settle(showSetupObject(inside)).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, QString::fromUtf8("Подключение по шагам"));
        QCOMPARE(shown->section, QStringLiteral("accounts"));
        QCOMPARE(shown->accent, QColor::fromRgba(0xFF2EE6F0));
        QCOMPARE(shown->line.id, QStringLiteral("setup"));
        QCOMPARE(shown->line.title, QString::fromUtf8("Подключение: Steam, маркет, Guard, ключ lis-skins"));
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(scope->panel());
        // Opening the entry and building its line must together ask for the panel exactly once.
        QCOMPARE(setupAsks().size(), 1);
        QCOMPARE(setupAsks()[0].kind, QStringLiteral("setup"));
    }
};

QUANDREL_TEST(TstSettingsOpeners);
#include "tst_settings_openers.moc"
