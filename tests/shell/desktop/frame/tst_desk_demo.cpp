// The desk in demo mode as the app shows it: the conversation over the backdrop with its
// greeting, at a wide and a phone size. The pictures land beside the bundle, in "desk".
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/core/chat_only_mode.h"

#include "demo_desk.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/launcher.h"
#include "platform/paced_animation.h"
#include "platform/sheets.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/core/shell_controller.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/shortcuts_help.h"
#include "state/session_holders.h"
#include "widgets/kit/scenery/shadow_text.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/blocker_gate.h"
#include "widgets/kit/kit_buttons.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The demo desk with its window active, so that the keyboard focus is real.
bool openActiveDemo(quandrel::test::DemoDesk& desk) {
    desk.open();
    if (QTest::currentTestFailed()) return false;
    desk.root->activateWindow();
    return QTest::qWaitForWindowActive(desk.root.get());
}

// Every card in the thread has a title or a line.
QString emptyCardIn(const quandrel::OracleThread& thread) {
    for (const quandrel::OracleEntryPtr& e : thread.entries()) {
        if (e->card() && e->card()->title.isEmpty() && e->card()->lines.isEmpty())
            return e->card()->section.value_or(QStringLiteral("(no section)"));
    }
    return {};
}

}  // namespace

using namespace quandrel;

class TstDeskDemo final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // The desk's motions run at a tenth of their length; the checks wait for them to end.
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() {
        OracleView::setTimeScaleForTests(1);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void demoDeskShowsTheConversation() {
        test::DemoDesk desk;
        desk.open();
        if (QTest::currentTestFailed()) return;
        QuandrelApp& root = *desk.root;
        DesktopShell* shell = desk.shell;
        {
            QTRY_VERIFY(shell->oracleView()->isVisible());
            // The demo's stored conversation comes back in front of the briefing: the week's
            // earnings recomputed as a card, the Telegram question with its stored answer.
            QTRY_COMPARE(shell->thread().entries().size(), 5);
            const QList<OracleEntryPtr>& entries = shell->thread().entries();
            QCOMPARE(entries[0]->asked(), std::optional<QString>("Сколько я заработал за неделю?"));
            QTRY_VERIFY(entries[1]->card().has_value() && !entries[1]->isPending());
            QVERIFY(std::holds_alternative<NoteLine>(entries[1]->card()->lines.last()));
            QCOMPARE(entries[2]->asked(), std::optional<QString>("Что лучше продать сейчас? · Telegram"));
            QVERIFY(entries[3]->saidText().has_value());
            QVERIFY(entries[4]->card().has_value());
            for (const QSize size : {QSize(1280, 720), QSize(420, 720)}) {
                root.resize(size);
                QTRY_COMPARE(root.size(), size);
                QVERIFY(desk.comesToRest());
                const QImage picture = root.grab().toImage();
                QVERIFY(test::hasContent(picture));
                test::savePng(picture, test::galleryDir("desk") + QStringLiteral("/desk-demo-%1.png").arg(size.width()));
            }
            // The section list and a section card, at the wide size.
            root.resize(1280, 720);
            QTRY_COMPARE(root.size(), QSize(1280, 720));
            shell->openSection(shell->allApps(), QStringLiteral("guide"));
            QVERIFY(desk.comesToRest());
            test::savePng(root.grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-card.png"));
            shell->signs();
            QVERIFY(desk.comesToRest());
            test::savePng(root.grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-list.png"));
        }
    }

    // With English chosen before the app starts, the desk says in English what has an English
    // form, and keeps in Russian what has none: the launcher's labels (a short label has one
    // form for both), the ask field, and the demo's own bar.
    void englishDeskShowsTheEnglishForms_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::newRow("skins label") << "launcher skins" << "Skins";
        QTest::newRow("settings label") << "launcher settings" << "Settings";
        QTest::newRow("messages label") << "launcher messages" << "Messages";
        QTest::newRow("balances short label") << "launcher balances" << "Балансы";
        QTest::newRow("fee short label") << "launcher fee" << "Комиссия";
        QTest::newRow("overview has no English title") << "launcher overview" << "Обзор";
        QTest::newRow("ask field") << "ask" << "Ask anything…";
        QTest::newRow("demo exit has one form") << "demo-exit" << "Выйти из демо";
    }
    void englishDeskShowsTheEnglishForms() {
        QFETCH(QString, what);
        QFETCH(QString, text);
        test::DemoDesk desk(true);
        desk.f.scope->get<Preferences>().setString("locale", "en");  // as the language switch leaves it
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QString shown;
        if (what.startsWith(QLatin1String("launcher "))) {
            shell->openLauncher();
            QTRY_VERIFY(shell->launcher()->isShownNow());
            const LauncherItem* item = shell->launcher()->item(what.section(QLatin1Char(' '), 1));
            QVERIFY(item);
            shown = item->label()->text();
        } else if (what == QLatin1String("ask")) {
            QTRY_VERIFY(shell->oracleView()->isVisible());
            for (const QPlainTextEdit* field : shell->findChildren<QPlainTextEdit*>())
                if (field->isVisible() && !field->placeholderText().isEmpty()) shown = field->placeholderText();
        } else {
            const auto* button = desk.root->findChild<QPushButton*>(what);
            QVERIFY(button);
            shown = button->text();
        }
        QCOMPARE(shown, text);
    }

    // The keyboard lands in the ask field on entering the desk and after the launcher or a sheet
    // closes; Escape closes the launcher from a button outside the desk too.
    void demoDeskKeepsTheFocusInTheAskField() {
        test::DemoDesk desk(true);
        QVERIFY(openActiveDemo(desk));
        DesktopShell* shell = desk.shell;
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible());
        QTRY_VERIFY(field->hasFocus());
        auto* exit = desk.root->findChild<QPushButton*>(QStringLiteral("demo-exit"));
        QVERIFY(exit);

        shell->signs();
        QTRY_VERIFY(shell->launcherWanted());
        exit->setFocus();
        QTRY_VERIFY(exit->hasFocus());
        QTest::keyClick(exit, Qt::Key_Escape);
        QTRY_VERIFY(!shell->launcherShown());
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(DemoMode::isOn());  // the key went nowhere near the demo's exit

        auto* sheet = new ModalSheet(new QLabel(QStringLiteral("Лист")));
        launch([](ModalSheet* s, QWidget* over) -> QCoro::Task<> { (void)co_await ModalSheet::present(s, over); }(
            sheet, desk.root.get()));
        QTRY_VERIFY(sheet->isVisible());
        exit->setFocus();
        sheet->finish();
        QTRY_VERIFY(field->hasFocus());
    }

    // Ctrl+K over a shown window brings the conversation with its ask field above it; a window
    // brought forward goes above the conversation again. Minimized windows keep the taskbar.
    void askOverAWindowShowsTheConversation() {
        test::DemoDesk desk(true);
        QVERIFY(openActiveDemo(desk));
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->oracleView()->isVisible());
        const std::optional<ShellApp> app = shellAppById(shell->allApps(), QStringLiteral("accounts"));
        QVERIFY(app);
        shell->signs();
        shell->openApp(*app);
        QTRY_COMPARE(shell->controller().shown().size(), qsizetype(1));
        const int id = shell->controller().shown().first()->id;
        QTRY_VERIFY(shell->windowHost(id) && shell->windowHost(id)->isVisible());
        QTRY_VERIFY(!shell->oracleView()->isVisible());

        QTRY_VERIFY(!shell->launcherShown());
        QTRY_VERIFY(QApplication::focusWidget() && shell->windowHost(id)->isAncestorOf(QApplication::focusWidget()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(shell->oracleOpen());
        QTRY_VERIFY(shell->oracleView()->isVisible());
        QTRY_VERIFY(shell->askFocus()->hasFocus());
        const QObjectList layers = shell->deskArea()->children();
        QVERIFY(layers.indexOf(shell->oracleView()) > layers.indexOf(shell->windowHost(id)));
        QVERIFY(desk.comesToRest());
        test::savePng(desk.root->grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-ask-over-window.png"));
        const qsizetype before = shell->thread().entries().size();
        qobject_cast<QPlainTextEdit*>(shell->askFocus())->setPlainText(QStringLiteral("бот работает?"));
        QTest::keyClick(shell->askFocus(), Qt::Key_Return);
        QTRY_VERIFY(shell->thread().entries().size() >= before + 2);

        QCOMPARE(shell->taskbarSlot()->taskButtons().size(), qsizetype(1));
        QTest::mouseClick(shell->taskbarSlot()->taskButtons().first(), Qt::LeftButton);
        QTRY_VERIFY(!shell->oracleOpen());
        QVERIFY(!shell->controller().byId(id)->minimized);
        QTRY_VERIFY(shell->windowHost(id)->isVisible());

        shell->controller().minimizeAll();
        QTRY_VERIFY(shell->controller().shown().isEmpty());
        QTRY_VERIFY(shell->oracleView()->isVisible());
        QVERIFY(!shell->taskbarSlot()->isHidden());
        QVERIFY(desk.comesToRest());
        test::savePng(desk.root->grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-minimized.png"));

        // The settings window holds the app-look switches.
        shell->openSettings();
        QTRY_VERIFY(!shell->oracleOpen());
        QWidget* classic = nullptr;
        QTRY_VERIFY((classic = shell->deskArea()->findChild<QWidget*>(QStringLiteral("settings-classic"))) &&
                    classic->isVisible());
        QVERIFY(desk.comesToRest());
        test::savePng(desk.root->grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-settings.png"));
    }

    // The health banner's details push the desk up for a while: after they fold the windows have
    // their sizes back, and every window the taskbar marks shown stands on the desk.
    void windowsComeBackAfterTheBannerFolds_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("free");
        QTest::newRow("tiled, 1280") << QSize(1280, 720) << false;
        QTest::newRow("placed by hand, 1280") << QSize(1280, 720) << true;
        QTest::newRow("placed by hand, 900") << QSize(900, 720) << true;
    }
    void windowsComeBackAfterTheBannerFolds() {
        QFETCH(QSize, size);
        QFETCH(bool, free);
        test::DemoDesk desk(true);
        desk.open(size);
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->oracleView()->isVisible());
        for (const char* id : {"accounts", "balances", "analytics"}) {
            const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
            QVERIFY2(app, id);
            shell->signs();
            shell->openApp(*app);
        }
        QTRY_COMPARE(shell->controller().shown().size(), qsizetype(3));
        if (free) shell->controller().setLayout(QStringLiteral("free"));
        QVERIFY(desk.comesToRest());
        QHash<int, QRectF> before;
        for (ShellWindow* w : shell->controller().windows()) before.insert(w->id, w->rect);
        auto* banner = desk.root->findChild<BlockerBanner*>();
        QVERIFY(banner);
        QTRY_VERIFY(banner->isVisible());
        const int areaHeight = shell->deskArea()->height();
        banner->toggle()->click();
        QTRY_VERIFY(shell->deskArea()->height() < areaHeight);
        QVERIFY(desk.comesToRest());
        banner->toggle()->click();
        QTRY_COMPARE(shell->deskArea()->height(), areaHeight);
        QVERIFY(desk.comesToRest());
        for (ShellWindow* w : shell->controller().windows())
            QVERIFY2(w->rect == before.value(w->id), qPrintable(w->app.id));
        const QList<ShellWindow*> shown = shell->controller().shown();
        QCOMPARE(shown.size(), qsizetype(3));
        for (ShellWindow* w : shell->controller().windows())
            QVERIFY2(shell->windowHost(w->id)->isVisible() == shown.contains(w), qPrintable(w->app.id));
        for (TaskButton* b : shell->taskbarSlot()->taskButtons())
            QVERIFY2(b->isShownWindow() == shown.contains(b->window()), qPrintable(b->window()->app.id));
    }

    // A request that only names a section opens it as its button would; none leaves an empty card.
    void namedSectionsOpenTheirCards_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("portfolio") << "покажи портфель";
        QTest::newRow("analytics") << "открой аналитику";
        QTest::newRow("the model's question") << "какие тут риски";
    }
    void namedSectionsOpenTheirCards() {
        QFETCH(QString, text);
        OracleView::setTimeScaleForTests(0.1);  // the pause before an answer settles
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->oracleView()->isVisible());
        const qsizetype before = shell->thread().entries().size();
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field);
        field->setPlainText(text);
        QTest::keyClick(field, Qt::Key_Return);
        // A request that only names a section opens it and adds no question; others add one.
        QTRY_VERIFY(shell->thread().entries().size() >= before + 1);
        const OracleEntryPtr last = shell->thread().entries().last();
        QTRY_VERIFY_WITH_TIMEOUT(!last->isPending(), 8000);
        QVERIFY(last->card());
        QVERIFY2(emptyCardIn(shell->thread()).isEmpty(), qPrintable(emptyCardIn(shell->thread())));
        QVERIFY(desk.comesToRest());
        test::savePng(desk.root->grab().toImage(), test::galleryDir("desk") +
                                         QStringLiteral("/desk-demo-named-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    }

    // Under the desk design the help leaves out the section digits, which it does not answer.
    void helpShowsTheKeysTheDeskAnswers() {
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        shell->showHelp();
        ShortcutsHelp* help = nullptr;
        QTRY_VERIFY((help = shell->findChild<ShortcutsHelp*>()) && help->isVisible());
        QTRY_VERIFY(!help->rows().isEmpty());
        QCOMPARE(help->rows().size(), shellShortcuts(false).size());
        QVERIFY(help->rows().size() < shellShortcuts().size());
        QVERIFY(desk.comesToRest());
        test::savePng(desk.root->grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-demo-help.png"));
    }

    // Typed into the demo conversation, each request settles on its card; the pictures show them
    // in both looks.
    void demoDeskAnswersTypedRequests() {
        // The conversation's own pauses before an answer settles, at a tenth.
        OracleView::setTimeScaleForTests(0.1);
        test::DemoDesk desk;
        struct Typed {
            const char* text;
            const char* title;  // the start of the settled card's title
            const char* picture;
        };
        const Typed typed[] = {
            {"сколько у меня всего", "Всего денег", "money"},
            {"how much money do i have in total", "Всего денег", nullptr},
            {"курс урок 12", "Урок 9 из 9: Первый шаг", "course"},
            {"хочу красивые скины", "Красоту я не сужу", "beauty"},
            {"абракадабра", "Пока не понял «абракадабра»", "unknown"},
            {"HTTP 429 on GET /items/board", "", "journal"},
            {"привет", "Привет! Я — zirudorа бота", "hello"},
            {"продажи за неделю", "За неделю продано", "week"},
            {"ghjlf;b pf ytltk.", "За неделю продано", nullptr},
            {"продажи за неделю и за месяц", "За месяц продано", nullptr},
            {"продажи вчера", "Вчера продано", "yesterday"},
            {"best deals", "34 сделки", "deals"},
            {"ножи до 20к", "Ножи, до 20", "knives"},
            {"сколько стоит азимов авп фт", "AWP | Asiimov (Field-Tested)", "skin"},
            {"что растёт", "Что растёт", "movers"},
            {"самые продаваемые скины", "Самые прибыльные скины (30 дней)", "top"},
            {"что в кейсе гамма 2", "Gamma 2 Case: ", "case"},
            {"из какого кейса азимов", "AWP | Asiimov — из Operation Phoenix Weapon Case", "origin"},
            {"почему упала прибыль", "Прибыль упала на ", "profit"},
            {"прогноз прибыли на месяц", "Прогноз на месяц: ", "forecast"},
            {"как менялась цена азимов авп фт за месяц", "AWP | Asiimov (Field-Tested): ", "history"},
            {"почему такая цена азимов авп фт", "AWP | Asiimov (Field-Tested): ", "why-price"},
            {"что в стоке", "Портфель: ", "portfolio"},
            {"когда придут деньги", "Придёт ", "settlements"},
            {"что на продаже", "На продаже ", "listed"},
            {"почему нет продаж", "Продать ", "advisor"},
            {"сайты для торговли", "Сайты для торговли CS2", "sites"},
            {"сколько денег", "На маркете ", "balances"},
            {"сколько?", "На маркете ", nullptr},
            {"бот работает?", "Торгуют 3 из 5", "accounts"},
        };
        desk.open();
        if (QTest::currentTestFailed()) return;
        // The router's own cards: the desk starts in chat-only mode, whose cards have tests of their own.
        desk.f.scope->get<ChatOnlyMode>().set(false);
        QuandrelApp& root = *desk.root;
        DesktopShell* shell = desk.shell;
        {
            QTRY_VERIFY(shell->oracleView()->isVisible());
            for (const Typed& t : typed) {
                const qsizetype before = shell->thread().entries().size();
                auto* field = qobject_cast<QPlainTextEdit*>(shell->oracleView()->askField());
                QVERIFY(field);
                field->setPlainText(QString::fromUtf8(t.text));
                QTest::keyClick(field, Qt::Key_Return);
                QTRY_VERIFY(shell->thread().entries().size() >= before + 2);
                const OracleEntryPtr last = shell->thread().entries().last();
                QTRY_VERIFY_WITH_TIMEOUT(!last->isPending(), 8000);
                QVERIFY(last->card());
                QVERIFY2(last->card()->title.startsWith(QString::fromUtf8(t.title)), qPrintable(last->card()->title));
                if (!t.picture) continue;
                for (const bool dark : {true, false}) {
                    AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
                    QVERIFY(desk.comesToRest());
                    test::savePng(root.grab().toImage(), test::galleryDir("desk") +
                                               QStringLiteral("/typed-%1-%2.png")
                                                   .arg(QString::fromLatin1(t.picture), dark ? "dark" : "light"));
                }
                AppTheme::setCurrent(AppTheme::dark());
            }
        }
    }
};

QUANDREL_TEST(TstDeskDemo);
#include "tst_desk_demo.moc"
