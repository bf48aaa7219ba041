// The openers: the section objects' kind, title, glyph, accent and line text row by row, the
// trading lines, a panel behind every key of both tables, and the analytics hub's tiles.
#include <QtTest>

#include "objects/overview/analytics_object.h"
#include "scope_fixture.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "state/preset_slots.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString opU8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class TstOpeners final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    // The accent is held as a plain uint and turned into a QRgb at the comparison. The text column
    // is the line's title, while the title column is the scope's.
    void deskRows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<uint>("accent");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* key, const char* kind, const char* title, const char* glyph, uint accent,
                            const char* text) {
            QTest::newRow(key) << QString::fromUtf8(key) << QString::fromUtf8(kind) << opU8(title)
                               << QString::fromUtf8(glyph) << accent << opU8(text);
        };
        // The text is empty because this line lists the accounts loaded, and this suite loads none
        // into its fresh scope.
        row("accounts", "accounts", "Аккаунты", "accounts", 0xFF2EE6F0, "");
        row("balances", "money", "Балансы", "balances", 0xFFF2E35C, "Балансы аккаунтов");
        // The row matches "balances" in every value, since no sum is passed to the lookup.
        row("withdraw", "money", "Балансы", "balances", 0xFFF2E35C, "Балансы аккаунтов");
        row("deposits", "deposits", "Пополнения и курс", "fee", 0xFFF2E35C, "Пополнения площадок и курс");
        row("fee", "fee", "Комиссия сервиса", "fee", 0xFFF2E35C, "Комиссия сервиса");
        row("health", "health", "Внимание", "health", 0xFFFF4F73, "Что требует внимания");
        row("settings", "settings", "Настройки", "settings", 0xFFA3B0C2, "Настройки");
        row("notifications", "notifications", "Уведомления", "messages", 0xFF2EE6F0, "Уведомления за 30 дней");
        row("messages", "messages", "Сообщения", "messages", 0xFF9D7BFF, "Сообщения");
        row("support", "support", "Поддержка", "messages", 0xFF9D7BFF, "Поддержка");
        row("guide", "guide", "Инструкция", "guide", 0xFFB7C6E6, "Инструкция и курс");
        row("vpn", "vpn", "VPN", "vpn", 0xFF5B8CFF, "Zodorov");
        row("team", "team", "«Rivud»", "team", 0xFFF2E35C, "«Rivud»");
        row("admin", "admin", "Пользователи", "admin", 0xFF9D7BFF, "Пользователи");
        row("markets", "markets", "Маркеты", "markets", 0xFFFF3DA8, "Сайты площадок");
    }
    void deskRows() {
        QFETCH(QString, key);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        QFETCH(uint, accent);
        QFETCH(QString, text);
        const std::optional<InlineViewLine> line = deskObjectFor(key, nullptr, _scope->context());
        // Stops the row here when the key gives no line, before the optional is read.
        QVERIFY(line);
        QCOMPARE(line->id, kind);
        QCOMPARE(line->title, text);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        // The key goes into the message, so a missing scope or panel names the section it belongs
        // to.
        QVERIFY2(scope && scope->panel(), qPrintable(key));
        QCOMPARE(scope->title(), title);
        QCOMPARE(scope->glyph(), glyph);
        // rgba() includes the alpha byte, which is why the table spells its colours with a leading
        // FF.
        QCOMPARE(scope->accent().rgba(), QRgb(accent));
        QVERIFY(!scope->fullScreen());
    }

    // The title depends on the sum and not on the key: "withdraw" without one keeps "Балансы",
    // while "balances" with one becomes "Вывод".
    void withdrawTitleFollowsThePreset_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("preset");
        QTest::addColumn<QString>("title");
        QTest::newRow("withdraw without a sum") << "withdraw" << false << opU8("Балансы");
        QTest::newRow("balances with a sum") << "balances" << true << opU8("Вывод");
    }
    void withdrawTitleFollowsThePreset() {
        QFETCH(QString, key);
        QFETCH(bool, preset);
        QFETCH(QString, title);
        const std::optional<WithdrawAmount> sum =
            preset ? std::optional<WithdrawAmount>(WithdrawAmount{QStringLiteral("RUB"), 500000}) : std::nullopt;
        // The line is a temporary that is gone at the end of this statement, so the built widget
        // must stand without it when its title is read next.
        std::unique_ptr<QWidget> built(deskObjectFor(key, nullptr, _scope->context(), sum)->build());
        QCOMPARE(qobject_cast<ObjectScope*>(built.get())->title(), title);
    }

    // Every trading key has a panel: an object, its section's page, or a placeholder.
    void tradingPanels_data() {
        QTest::addColumn<QString>("key");
        // The keys are written out by hand, not read from the table, so a key added there is
        // covered only once it is added here too.
        for (const char* k : {"buying", "steam", "sales", "analytics", "performance", "report", "summary", "business",
                              "skins", "portfolio", "overview", "selling-health", "crafts"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void tradingPanels() {
        QFETCH(QString, key);
        const std::optional<InlineViewLine> line = tradingViewFor(key, nullptr, _scope->context());
        QVERIFY(line);
        std::unique_ptr<QWidget> built(line->build());
        // Any widget will do: neither its type nor what it shows is checked.
        QVERIFY(built);
    }

    // Kinds are not keys: "deals" is the kind that "buying" gives, yet it finds nothing itself.
    // Matching is also case-sensitive, so "Balances" fails where "balances" succeeds.
    void noLineForOtherKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("deals") << "deals";
        QTest::newRow("account-log") << "account-log";
        QTest::newRow("case differs") << "Balances";
    }
    void noLineForOtherKeys() {
        QFETCH(QString, key);
        QVERIFY(!deskObjectFor(key, nullptr, _scope->context()));
        QVERIFY(!tradingViewFor(key, nullptr, _scope->context()));
    }

    // The kind alone does not tell what is shown: this line's id is "sales", the same as the sales
    // section's, so the test looks for the hub inside the built widget.
    void analyticsLineShowsTheHub() {
        const std::optional<InlineViewLine> line = tradingViewFor(QStringLiteral("analytics"), nullptr, _scope->context());
        QCOMPARE(line->id, QStringLiteral("sales"));
        std::unique_ptr<QWidget> built(line->build());
        QVERIFY(built->findChild<AnalyticsObject*>());
    }

    // One row leaves the ask service unset, and the other sets it and records what it is given.
    void analyticsTiles_data() {
        QTest::addColumn<bool>("asks");
        QTest::newRow("no ask service") << false;
        QTest::newRow("asks the assistant") << true;
    }
    void analyticsTiles() {
        QFETCH(bool, asks);
        // Declared before the services and the host, so the list that the callback writes to by
        // reference outlives them both.
        QStringList asked;
        InlineServices services;
        if (asks) services.ask = HostCall<const QString&>::of([&asked](const QString& t) { asked << t; });
        auto* hub = new AnalyticsObject(nullptr);
        InlineHost host(services, hub);
        host.show();
        // A widget passed to deleteLater stays a child until its DeferredDelete event is handled.
        // Sending those events now keeps tiles due for removal out of the count below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pattern is anchored at the start, so just the widgets whose name begins with the
        // tile prefix are counted.
        QCOMPARE(hub->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^analytics-tile-"))).size(), 7);
        QWidget* crafts = hub->findChild<QWidget*>(QStringLiteral("analytics-tile-crafts"));
        QVERIFY(crafts);
        QTest::mouseClick(crafts, Qt::LeftButton);
        // With the service set, one click asks exactly once, with the word "крафты" and not the
        // tile's key "crafts". Without it the click must do nothing, and the list stays empty.
        QCOMPARE(asked, asks ? QStringList{opU8("крафты")} : QStringList{});
    }
};

QUANDREL_TEST(TstOpeners);
#include "tst_openers.moc"
