// The settings pieces (risk limit, money collection, blacklist, collaborators, security, my
// results) and the setup steps where they open: the
// opener makes a new conversation entry with the piece's title, sign, accent, id and line text
// whose panel is the object itself, and in chat-only mode the short typed request builds the
// same object.
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/blacklist_object.h"
#include "objects/settings/collaborators_object.h"
#include "objects/settings/consolidation_object.h"
#include "objects/settings/risk_limit_object.h"
#include "objects/settings/settings_openers.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "shell/router/object_words.h"
#include "shell/router/understand.h"
#include "state/api_client_holder.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString spU8(const char* s) { return QString::fromUtf8(s); }

// Maps a table row's kind to its opener. The last return is unconditional: "collaborators" gets
// there, but so does a misspelt or new kind. A new piece therefore needs its own branch above it,
// or its row would open the collaborators object and be compared with the wrong title.
QCoro::Task<> openedPiece(const QString& kind, QWidget* inside) {
    if (kind == QLatin1String("risk-limit")) return showRiskLimitObject(inside);
    if (kind == QLatin1String("consolidation")) return showConsolidationObject(inside);
    if (kind == QLatin1String("blacklist")) return showBlacklistObject(inside);
    if (kind == QLatin1String("security")) return showSecurityObject(inside);
    if (kind == QLatin1String("my-results")) return showMyResultsObject(inside);
    if (kind == QLatin1String("setup")) return showSetupObject(inside);
    return showCollaboratorsObject(inside);
}

// The piece's own object inside a built line.
bool holdsPiece(const QWidget* built, const QString& kind) {
    // `qobject_cast` gives null both for a null widget and for one that is not an `ObjectScope`,
    // so either case ends as false below instead of being dereferenced.
    const auto* scope = qobject_cast<const ObjectScope*>(built);
    const QWidget* panel = scope ? scope->panel() : nullptr;
    if (!panel) return false;
    // The kind doubles as the prefix of the object name: "risk-limit" looks for
    // "risk-limit-object". The panel may carry that name itself or hold a descendant that does.
    const QString name = kind + QStringLiteral("-object");
    return panel->objectName() == name || panel->findChild<QWidget*>(name);
}

}  // namespace

// Checks two routes to the same pieces against one table: calling the opener directly, and
// resolving typed words into a card. Both end by building the line's widget and looking inside it
// with `holdsPiece`, so a route that gives the right title but the wrong object still fails.
class TstSettingsPieceOpeners final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // Shared by both data-driven tests, each fetching just the columns it needs. `kind` has three
    // uses: it picks the opener, it is the expected line id, and it forms the object name.
    // Changing one therefore means changing all three.
    void pieces() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QString>("section");
        QTest::addColumn<uint>("accent");
        QTest::newRow("risk limit") << "risk-limit" << spU8("лимит риска") << spU8("Лимит риска") << spU8("Лимит риска")
                                    << "settings" << uint(0xFFF2E35C);
        QTest::newRow("consolidation") << "consolidation" << spU8("сбор денег на один аккаунт")
                                       << spU8("Сбор денег на один аккаунт") << spU8("Сбор денег на один аккаунт")
                                       << "balances" << uint(0xFFF2E35C);
        QTest::newRow("blacklist") << "blacklist" << spU8("чёрный список") << spU8("Чёрный список покупателей")
                                   << spU8("Чёрный список покупателей") << "accounts" << uint(0xFFFF4F73);
        // Title and line text differ here, as they do for security and setup, so an opener that
        // swapped the two would be caught by these rows.
        QTest::newRow("collaborators") << "collaborators" << spU8("соавторы") << spU8("Соавторы")
                                       << spU8("Соавторы ваших аккаунтов") << "accounts" << uint(0xFF2EE6F0);
        QTest::newRow("security") << "security" << spU8("безопасность") << spU8("Безопасность")
                                  << spU8("Безопасность входа") << "settings" << uint(0xFF2EE6F0);
        QTest::newRow("my results") << "my-results" << spU8("мои результаты") << spU8("Мои результаты")
                                    << spU8("Мои результаты") << "report" << uint(0xFF45E89A);
        QTest::newRow("setup") << "setup" << spU8("подключение по шагам") << spU8("Подключение по шагам")
                               << spU8("Подключение: Steam, маркет, Guard, ключ lis-skins") << "accounts"
                               << uint(0xFF2EE6F0);
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() {
        _f.up();
        // Whatever the panels ask is answered empty: here only where they open matters.
        _f.server().setFallback([](const test::RecordedRequest&) { return test::Reply::json(Json::object(), 404); });
    }
    void cleanup() { _f.down(); }

    // Qt Test runs the function with the `_data` suffix first and then calls the test once for
    // each row.
    void opensAsAnEntry_data() { pieces(); }
    void opensAsAnEntry() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, lineText);
        QFETCH(QString, section);
        QFETCH(uint, accent);
        // Stays empty unless the opener reaches `showObject`, which is why it is verified before
        // anything is read through it.
        std::optional<ShownObject> shown;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        // The opener is a coroutine. `settle` gives back its outcome, and the entry must have been
        // handed over by then.
        QVERIFY(test::settle(openedPiece(kind, inside)).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, title);
        QCOMPARE(shown->section, section);
        QCOMPARE(shown->accent, QColor::fromRgba(accent));
        QCOMPARE(shown->line.id, kind);
        QCOMPARE(shown->line.title, lineText);
        // The line carries a builder rather than a finished widget. The unique pointer takes what
        // it returns, so the widget is deleted when the row ends.
        std::unique_ptr<QWidget> built(shown->line.build());
        QVERIFY(holdsPiece(built.get(), kind));
    }

    void typedRequestOpensIt_data() { pieces(); }
    void typedRequestOpensIt() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        // The typed words and the expected titles in the table are Russian, so the language is
        // fixed before any words are matched.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        holder<ChatOnlyMode>().set(true);
        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        AppLocalizationsRu ru;
        const QList<ShellApp> offered = shellApps(ru, false, std::nullopt);
        const QString heard = heardOf(typed);
        // The piece words are tried first and the general object words only when they give no
        // card. The test accepts either source, so a piece may be recognized by one or the other,
        // but the card must then have the same title, id and object.
        std::optional<IntentAnswer> card = pieceWordsIntent(heard, &live, offered);
        if (!card) card = objectWordsIntent(heard, &live, offered);
        QVERIFY(card);
        QCOMPARE(card->title, title);
        QCOMPARE(card->lines.size(), 1);
        // `get_if` returns null when the line is another kind of variant, so a wrong kind fails
        // the check instead of throwing. The pointer refers into `card`, which has to stay alive
        // while `line` is used.
        const auto* line = std::get_if<InlineViewLine>(&card->lines[0]);
        QVERIFY(line);
        QCOMPARE(line->id, kind);
        std::unique_ptr<QWidget> built(line->build());
        QVERIFY(holdsPiece(built.get(), kind));
    }

    // The section list's «Настройки» and the typed word build the settings object itself.
    void settingsSectionOpensIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("Настройки") << spU8("Настройки");
        QTest::newRow("settings") << QStringLiteral("settings");
    }
    // Unlike the pieces, the settings object is looked up through `objectWordsIntent` alone, and
    // the Russian and the English word must both lead to it.
    void settingsSectionOpensIt() {
        QFETCH(QString, typed);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        holder<ChatOnlyMode>().set(true);
        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        AppLocalizationsRu ru;
        const QList<ShellApp> offered = shellApps(ru, false, std::nullopt);
        std::optional<IntentAnswer> card = objectWordsIntent(heardOf(typed), &live, offered);
        QVERIFY(card);
        // Just the first line is examined: the card may hold more, whereas a piece's card must
        // hold exactly one.
        QVERIFY(!card->lines.isEmpty());
        const auto* line = std::get_if<InlineViewLine>(&card->lines[0]);
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("settings"));
        std::unique_ptr<QWidget> built(line->build());
        // Looks for the object name "settings-object", built by the same kind-plus-suffix rule as
        // for the pieces.
        QVERIFY(holdsPiece(built.get(), QStringLiteral("settings")));
    }
};

QUANDREL_TEST(TstSettingsPieceOpeners);
#include "tst_settings_piece_openers.moc"
