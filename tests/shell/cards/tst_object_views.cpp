// The view makers of the settings, account, setup, team and report objects: each line's kind and
// text, the title, sign and accent of its scope, and that a panel stands in while no object has
// registered the kind.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/cards/steam_view.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString v8(const char* text) { return QString::fromUtf8(text); }

using MakeView = std::function<InlineViewLine(const AppContext&)>;

}  // namespace

// Qt Test stores column values through the metatype system, so the function type has to be
// declared to it. The macro specialises a Qt template and therefore stands at global scope, after
// the unnamed namespace has closed.
Q_DECLARE_METATYPE(MakeView)

class TstObjectViews final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    // The kind is expected of both the line and its scope. The title, glyph and colour belong to
    // the scope, and the text to the line; the two wordings may differ, as with "Соавторы" against
    // "Соавторы ваших аккаунтов".
    void views_data() {
        QTest::addColumn<MakeView>("make");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("text");
        // The values are laid out as 0xAARRGGBB with full alpha: cyan is red 2E, green E6, blue
        // F0.
        const QRgb cyan = 0xFF2EE6F0, yellow = 0xFFF2E35C, red = 0xFFFF4F73, green = 0xFF45E89A, grey = 0xFFA3B0C2,
                   violet = 0xFF9D7BFF;
        // The values must be streamed in the order of the addColumn calls. Kind, title, glyph and
        // text are all QString columns, so Qt's type check would not notice two of them swapped.
        const auto row = [](const char* name, MakeView make, const char* kind, const char* title, const char* glyph,
                            QRgb colour, const char* text) {
            QTest::newRow(name) << make << QString::fromLatin1(kind) << v8(title) << QString::fromLatin1(glyph)
                                << colour << v8(text);
        };
        // Defers the call, because Qt Test runs a data function before init() has made a scope for
        // its rows. The row keeps only the function pointer, captured by value, and the test body
        // supplies the context later.
        const auto plain = [](InlineViewLine (*f)(ShellLive*, const AppContext&)) {
            return MakeView([f](const AppContext& c) { return f(nullptr, c); });
        };
        // Does the same for makers that take an account, with the id "a1" and the label "Main"
        // fixed. Only the label shows in the expected texts, so an id used in its place would fail
        // the rows.
        const auto ofAccount = [](InlineViewLine (*f)(ShellLive*, const AppContext&, const QString&, const QString&)) {
            return MakeView([f](const AppContext& c) { return f(nullptr, c, QStringLiteral("a1"), QStringLiteral("Main")); });
        };
        row("blacklist", plain(blacklistView), "blacklist", "Чёрный список покупателей", "accounts", red,
            "Чёрный список покупателей");
        row("collaborators", plain(collaboratorsView), "collaborators", "Соавторы", "accounts", cyan,
            "Соавторы ваших аккаунтов");
        row("consolidation", plain(consolidationView), "consolidation", "Сбор денег на один аккаунт", "balances", yellow,
            "Сбор денег на один аккаунт");
        row("my results", plain(myResultsView), "my-results", "Мои результаты", "report", green, "Мои результаты");
        row("risk limit", plain(riskLimitView), "risk-limit", "Лимит риска", "settings", yellow, "Лимит риска");
        row("security", plain(securityView), "security", "Безопасность", "settings", cyan, "Безопасность входа");
        row("setup", plain(setupView), "setup", "Подключение по шагам", "accounts", cyan,
            "Подключение: Steam, маркет, Guard, ключ lis-skins");
        row("steam first", plain(steamFirstView), "steam-first", "Начать со Steam", "accounts", cyan,
            "Steam до аккаунта маркета");
        row("tax report", plain(taxReportView), "tax-report", "Налоговый отчёт", "report", green, "Налоговый отчёт");
        row("trade rounds", plain(tradeRoundsView), "trade-rounds", "Круги сделок", "analytics", cyan,
            "Круги сделок: прогноз против факта");
        row("activity", plain(activityView), "activity", "Журнал действий", "accounts", grey,
            "Кто что делал с вашими аккаунтами");
        // Here title and text are the same. The other account rows put the label after a dot in
        // the title and in quotes in the text.
        row("account", ofAccount(accountView), "account", "Аккаунт «Main»", "accounts", cyan, "Аккаунт «Main»");
        row("account log", ofAccount(accountLogView), "account-log", "Журнал · Main", "accounts", grey,
            "Журнал аккаунта «Main»");
        row("inventory", ofAccount(inventoryView), "inventory", "Инвентарь · Main", "skins", violet,
            "Инвентарь и предметы аккаунта «Main»");
        row("keys", ofAccount(keysView), "account-keys", "Ключи · Main", "accounts", cyan,
            "Ключи площадок аккаунта «Main»");
        row("pay password", ofAccount(payPasswordView), "pay-password", "Платёжный пароль · Main", "accounts", yellow,
            "Платёжный пароль аккаунта «Main»");
        // The kind is "steam-account", distinct from the kind "steam" that the trading section's
        // line carries.
        row("steam", ofAccount(steamView), "steam-account", "Steam · Main", "accounts", cyan, "Steam аккаунта «Main»");
        row("team board", plain(teamBoardView), "team-board", "Доска задач", "team", yellow, "Доска задач «Фарны»");
        row("team feed", plain(teamFeedView), "team-feed", "Лента «Фарны»", "team", yellow, "Лента «Фарны»");
        row("team people", plain(teamPeopleView), "team-people", "Люди «Фарны»", "team", yellow, "Люди «Фарны»");
        // The two makers from here on take a number, so neither wrapper fits. Different numbers, 4
        // and 12, appear in the expected titles.
        row("proposal", MakeView([](const AppContext& c) { return teamProposalView(nullptr, c, 4); }), "team-proposal",
            "Предложение №4", "team", yellow, "Предложение №4");
        row("task", MakeView([](const AppContext& c) { return teamTaskView(nullptr, c, 12); }), "team-task",
            "Задача №12", "team", yellow, "Задача №12");
    }
    // The line's id and text are checked before build(), the scope's properties after it, so a
    // failure shows which half is wrong.
    void views() {
        QFETCH(MakeView, make);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        QFETCH(QRgb, colour);
        QFETCH(QString, text);
        const InlineViewLine line = make(_scope->context());
        QCOMPARE(line.id, kind);
        QCOMPARE(line.title, text);
        // The test owns the built widget; it goes at the end of the body, before cleanup() drops
        // the scope.
        std::unique_ptr<QWidget> built(line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->kind(), kind);
        QCOMPARE(scope->title(), title);
        QCOMPARE(scope->glyph(), glyph);
        // fromRgba keeps the alpha byte, so the accent has to match in opacity as well as in
        // colour.
        QCOMPARE(scope->accent(), QColor::fromRgba(colour));
        QVERIFY(scope->panel());
    }
};

QUANDREL_TEST(TstObjectViews);
#include "tst_object_views.moc"
