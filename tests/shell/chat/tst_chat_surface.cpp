// The conversation surface a look gets: where sections open, the view it hands the desk, and the
// desk's hooks reaching it.
#include <QPlainTextEdit>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/live/shell_live.h"
#include "shell/chat/chat_surface.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

class TstChatSurface final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void eachLookGetsItsSurface_data() {
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("opensWindows");
        QTest::newRow("current") << int(ChatDesign::current) << true;
        QTest::newRow("desk") << int(ChatDesign::desk) << false;
        QTest::newRow("console") << int(ChatDesign::console) << false;
        QTest::newRow("stream") << int(ChatDesign::stream) << false;
    }
    void eachLookGetsItsSurface() {
        QFETCH(int, look);
        QFETCH(bool, opensWindows);
        test::ScopeFixture f;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        OracleThread thread;
        QWidget desk;
        int signs = 0;
        ChatSurfaceSetup setup;
        setup.live = &live;
        setup.thread = &thread;
        setup.actions.signs = [&signs] { ++signs; };
        setup.parent = &desk;
        const std::unique_ptr<ChatSurface> surface = makeChatSurface(ChatDesign::Look(look), std::move(setup));
        QCOMPARE(surface->opensWindows(), opensWindows);
        // The view is the desk's child, and the ask field is inside it.
        auto* view = qobject_cast<OracleView*>(surface->view());
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), &desk);
        QVERIFY(surface->askField());
        QVERIFY(view->isAncestorOf(surface->askField()));
        // What the desk handed over is what the view calls.
        desk.resize(800, 600);
        view->resize(800, 600);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        // Enter asks through the conversation itself: the question is in the thread.
        auto* field = qobject_cast<QPlainTextEdit*>(surface->askField());
        QVERIFY(field);
        field->setPlainText(QStringLiteral("продажи"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(std::any_of(thread.entries().begin(), thread.entries().end(),
                                [](const OracleEntryPtr& e) { return e->asked() == QStringLiteral("продажи"); }));
        view->signsButton()->click();
        QCOMPARE(signs, 1);
        // The answer settles before the desk goes, so no paced card is left waiting.
        QTRY_VERIFY(!thread.thinking());
    }
};

QUANDREL_TEST(TstChatSurface);
#include "tst_chat_surface.moc"
