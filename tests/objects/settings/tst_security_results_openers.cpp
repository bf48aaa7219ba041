// The security and results objects are reached: their openers show the object as a new entry
// with its title, sign, accent and id, and the typed requests «безопасность» and «мои
// результаты» in chat-only mode give a line that builds the real panel.
#include <QtTest>

#include "../accounts/account_fixture.h"
#include "l10n/app_localizations.h"
#include "objects/framework/session_reads.h"
#include "objects/settings/my_results_object.h"
#include "objects/settings/security_object.h"
#include "objects/settings/settings_openers.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "shell/router/object_words.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The opener's task is handed back without being awaited, so the caller has to settle it while
// `inside` and its host are still alive. "security" is the only name matched; any other value
// opens the results object, so a third row in reached_data would need its own branch here and in
// builtAs.
QCoro::Task<> openedPiece(const QString& which, QWidget* inside) {
    if (which == QLatin1String("security")) return showSecurityObject(inside);
    return showMyResultsObject(inside);
}

// Accepts a widget in two steps: it must be an ObjectScope holding a panel, and then the panel
// itself or one of its descendants must be of the expected class. A null widget gives false,
// because qobject_cast passes null through.
bool builtAs(const QString& kind, QWidget* built) {
    auto* scope = qobject_cast<ObjectScope*>(built);
    if (!scope || !scope->panel()) return false;
    QWidget* panel = scope->panel();
    if (kind == QLatin1String("security"))
        return qobject_cast<SecurityObject*>(panel) || panel->findChild<SecurityObject*>();
    return qobject_cast<MyResultsObject*>(panel) || panel->findChild<MyResultsObject*>();
}

}  // namespace

class TstSecurityResultsOpeners final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;
    AppLocalizationsRu _ru;

private Q_SLOTS:
    // The expected titles are Russian literals, so the language is set before the panels come up.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.up();
    }
    void cleanup() { _f.down(); }

    // `which` both selects the opener and is the expected line id. The object's title and its
    // line's title are separate columns because they can differ: "Безопасность" against
    // "Безопасность входа". The accent is read as alpha, red, green, blue, so 0xFF2EE6F0 is an
    // opaque colour with red 2E.
    void reached_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lineTitle");
        QTest::addColumn<QString>("section");
        QTest::addColumn<uint>("accent");
        QTest::newRow("security") << "security" << QString::fromUtf8("безопасность")
                                  << QString::fromUtf8("Безопасность") << QString::fromUtf8("Безопасность входа")
                                  << "settings" << 0xFF2EE6F0u;
        QTest::newRow("my results") << "my-results" << QString::fromUtf8("мои результаты")
                                    << QString::fromUtf8("Мои результаты") << QString::fromUtf8("Мои результаты")
                                    << "report" << 0xFF45E89Au;
    }
    void reached() {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, lineTitle);
        QFETCH(QString, section);
        QFETCH(uint, accent);
        std::optional<ShownObject> shown;
        InlineServices services;
        // `shown` stays empty until the host call runs, so checking it later proves that the
        // opener went through this host.
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        // The opener receives nothing but `inside`, so the host has to be attached to that widget
        // before the opener runs.
        InlineHost host(services, inside);
        QVERIFY(test::settle(openedPiece(which, inside)).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, title);
        QCOMPARE(shown->section, section);
        QCOMPARE(shown->accent, QColor::fromRgba(accent));
        QCOMPARE(shown->line.id, which);
        QCOMPARE(shown->line.title, lineTitle);
        // The test owns what build() returns and deletes it at the end of the scope.
        std::unique_ptr<QWidget> opened(shown->line.build());
        QVERIFY(builtAs(which, opened.get()));

        // The typed request in chat-only mode gives the same kind, built as the real panel.
        holder<ChatOnlyMode>().set(true);
        const std::shared_ptr<ApiClient> api = objectClient();
        ShellLive live(api, [api] { return api; });
        const std::optional<IntentAnswer> card =
            pieceWordsIntent(heardOf(typed), &live, shellApps(_ru, false, std::nullopt));
        QVERIFY(card);
        QCOMPARE(card->lines.size(), 1);
        // get_if gives null when the line is of another kind, so the id is read only after the
        // check below.
        const auto* line = std::get_if<InlineViewLine>(&card->lines[0]);
        QVERIFY(line);
        QCOMPARE(line->id, which);
        std::unique_ptr<QWidget> built(line->build());
        QVERIFY(builtAs(which, built.get()));
    }
};

QUANDREL_TEST(TstSecurityResultsOpeners);
#include "tst_security_results_openers.moc"
