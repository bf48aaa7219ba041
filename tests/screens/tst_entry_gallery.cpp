// Renders every entry screen in the light and dark looks, wide and narrow, as PNGs under the
// build folder (entry-gallery/) for people to look at; checks none comes out blank.
#include <QtTest>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextEdit>

#include "auth_gate.h"
#include "demo_answers.h"
#include "entry_test_support.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "platform/state_scope.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "screens/accounts/pending_confirmations_screen.h"
#include "screens/entry/forgot_password_screen.h"
#include "screens/home/guide_screen.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shell.h"
#include "screens/entry/pending/pending_dialogs.h"
#include "widgets/action_confirm_dialog.h"
#include "screens/common/settings_screen.h"
#include "screens/entry/setup_wizard_screen.h"
#include "screens/entry/signup_screen.h"
#include "screens/entry/steam_first_screen.h"
#include "state/accounts_controller.h"
#include "screens/entry/terms_screen.h"
#include "gallery_support.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;

namespace {
// Each row of render_data() is one picture: a page or dialog, a look and a window size. For each
// row render() builds a new scope, fake server and app root, waits for the sign-in, and then
// brings the wanted page into a state worth seeing, by setting the auth state, registering replies
// or pressing its buttons. Most pages are pushed on the root's navigator, while the dialogs are
// launched over the root and left open. Once events and the theme fade have settled, the root is
// grabbed, saved as a PNG and checked for enough distinct colours.
QString entryGalleryDir() { return quandrel::test::galleryDir("entry-gallery"); }

// Distinct colours in a sparse sample: a blank or one-colour picture has very few.
int colourCount(const QImage& image) {
    QSet<QRgb> seen;
    // Every seventh pixel each way is enough: a 1280 by 720 image gives 183 columns by 103 rows,
    // or 18849 samples instead of 921600.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// The demo's own answers to the GETs named, served by the test's server.
void serveDemoAnswers(test::FakeServer& server, std::initializer_list<const char*> paths) {
    // The demo's table is keyed by method and path together, as in "GET /accounts"; at() throws on
    // a path it lacks, so a mistyped one can't pass as an empty reply.
    for (const char* path : paths) server.answerJson("GET", path, test::demoAnswers().at(std::string("GET ") + path));
}
}  // namespace

class TstEntryGallery final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    // The current language is set by a static call and outlives a row, so without this an English
    // row would carry over into the next one.
    void cleanup() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void render_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each name makes four rows, two looks by two widths: 23 names give 92 pictures, and the
        // two English ones below add 8, for 100 in all.
        for (const char* s : {"login", "login-code", "register-taken", "reset", "reset-totp", "terms", "settings",
                              "pay-password-dialog", "delete-account-dialog", "display-name-dialog",
                              "action-confirm-dialog", "guide", "confirmations",
                              "steam-first-none", "steam-first-signed-in", "steam-first-guard-ready",
                              "home-classic", "home-embedded",
                              "wizard-0", "wizard-1", "wizard-2", "wizard-3", "wizard-4"}) {
            for (bool dark : {false, true}) {
                QTest::addRow("%s-%s-wide", s, dark ? "dark" : "light") << QString(s) << dark << 1280 << 720;
                QTest::addRow("%s-%s-narrow", s, dark ? "dark" : "light") << QString(s) << dark << 420 << 760;
            }
        }
        // The sign-in and the settings with the English interface.
        for (const char* s : {"login-en", "settings-en"})
            for (bool dark : {false, true}) {
                QTest::addRow("%s-%s-wide", s, dark ? "dark" : "light") << QString(s) << dark << 1280 << 720;
                QTest::addRow("%s-%s-narrow", s, dark ? "dark" : "light") << QString(s) << dark << 420 << 760;
            }
    }
    void render() {
        QFETCH(QString, screen);
        QFETCH(bool, dark);
        QFETCH(int, width);
        QFETCH(int, height);
        // Keeps the full name for the file. "settings-en" is cut to "settings" below so that it
        // takes the same branch, and under the cut name its picture would overwrite the Russian
        // one.
        const QString pictured = screen;
        const bool english = screen.endsWith(QLatin1String("-en"));
        if (english) screen.chop(3);
        Demo::resetForTests();
        // The order of these locals matters: they are destroyed in reverse, so the root goes
        // first, then the server, then the scope.
        test::ScopeFixture f;
        if (english) holder<Preferences>().setString("locale", "en");  // as the language switch leaves it
        test::FakeServer server;
        holder<Preferences>().setString("server_url", server.baseUrl());
        // The stored choice and the live holder are both set before the root is built, so it
        // starts with the two in agreement.
        holder<Preferences>().setString("theme_mode", dark ? "dark" : "light");
        f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
        QuandrelApp root;
        root.resize(width, height);
        root.show();
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        auto& auth = f.scope->get<AuthController>();
        Navigator* nav = root.navigator();
        QWidget* shown = root.gate()->currentPage();

        if (screen == "login-code") {
            // Set straight on the controller, so the code step and its error can be pictured
            // together without a sign-in going through the server.
            AuthState s;
            s.challenge = "ch";
            s.challengeMethod = "email";
            s.challengeHint = "Код ушёл на a***n@example.test";
            s.error = "Код неверный или устарел";
            s.errorStatus = 400;
            auth.setState(s);
        } else if (screen == "login") {
            // No password is typed and no login reply is registered: the picture shows the form
            // after an unfinished attempt.
            test::type(shown, "login-email", "anna@example");
            test::click(button(shown, "login-submit"));
        } else if (screen == "register-taken") {
            nav->push(shown = new SignupScreen(f.context(nav)), "SignupScreen");
            test::type(shown, "register-email", "anna@example.test");
            AuthState s;
            s.error = "Этот email уже зарегистрирован — вернитесь назад и войдите. Забыли пароль? Там же есть "
                      "«Забыли пароль?»";
            s.errorStatus = 409;
            auth.setState(s);
        } else if (screen == "reset" || screen == "reset-totp") {
            nav->push(shown = new ForgotPasswordScreen(f.context(nav), "anna@example.test"), "ForgotPasswordScreen");
            if (screen == "reset-totp") {
                // The same button serves both steps. The first press asks for the code, for which
                // an empty object is answer enough; the second sends the new password, and the
                // totp_required refusal makes the screen ask for the authenticator too.
                server.answerJson("POST", "/auth/forgot-password", Json::object());
                server.answerJson("POST", "/auth/reset-password",
                                  test::errorJson("totp_required", "Нужен код из приложения-аутентификатора"), 400);
                test::click(button(shown, "reset-submit"));
                auto* reset = qobject_cast<ForgotPasswordScreen*>(shown);
                // The code and password belong to the second step, so typing waits until the
                // screen has reached it.
                QTRY_VERIFY(reset->codeSent());
                test::type(shown, "reset-code", "482913");
                test::type(shown, "reset-password", "new-password");
                test::click(button(shown, "reset-submit"));
                QTRY_VERIFY(reset->authenticatorRequired());
            }
        } else if (screen == "terms") {
            QFile file(QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + "/assets/demo/demo.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            const Json demo = Json::parse(file.readAll().toStdString());
            // Registered before the push, so that the reply is ready when the screen asks for it;
            // the wait below keeps an empty panel out of the picture.
            server.answerJson("GET", "/auth/terms", demo["answers"]["GET /auth/terms"]);
            nav->push(shown = new TermsScreen(f.context(nav)), "TermsScreen");
            auto* terms = qobject_cast<TermsScreen*>(shown);
            QTRY_VERIFY(!terms->textPanel()->toPlainText().isEmpty());
        } else if (screen == "settings") {
            nav->push(shown = new SettingsScreen(f.context(nav), false, true), "SettingsScreen");
        } else if (screen == "pay-password-dialog") {
            // launch() doesn't wait for the dialog's answer, so the dialog is still open when the
            // root is grabbed. The window is passed as a parameter, not captured: parameters are
            // copied into the coroutine's frame, while captures would die with the temporary
            // lambda at the end of this statement.
            launch([](QWidget* over) -> QCoro::Task<> { (void)co_await askPayPassword(over); }(&root));
        } else if (screen == "delete-account-dialog") {
            launch([](QWidget* over) -> QCoro::Task<> { (void)co_await confirmAccountDeletion(over); }(&root));
        } else if (screen == "display-name-dialog") {
            auto* sheet = new ModalSheet(new DisplayNameDialog(f.context(nav)));
            sheet->setDismissible(false);
            launch([](ModalSheet* s, QWidget* over) -> QCoro::Task<> {
                (void)co_await ModalSheet::present(s, over);
            }(sheet, &root));
        } else if (screen == "action-confirm-dialog") {
            ActionConfirmAsk ask;
            ask.action = "transfer";
            ask.message = "Подтвердите перевод 1 200 ₽ на аккаунт Main";
            ask.sentTo = "a***n@example.test";
            ActionConfirm::Resend resend = []() -> QCoro::Task<ResendOutcome> { co_return ResendOutcome::sent; };
            // The request and the resend callback are taken by value, because both locals end with
            // this branch while the dialog is still open.
            launch([](ActionConfirmAsk a, ActionConfirm::Resend r, QWidget* over) -> QCoro::Task<> {
                (void)co_await showActionConfirmDialog(std::move(a), std::move(r), over);
            }(ask, std::move(resend), &root));
        } else if (screen == "guide") {
            auto* section = guideSection(f.context(nav));
            nav->push(shown = section, "GuideScreen");
            // The section creates its content later; a grab before that would picture the
            // placeholder.
            QTRY_VERIFY(qobject_cast<GuideScreen*>(section->content()));
        } else if (screen == "confirmations") {
            // The account id in the path must match the one given to the screen, or its request
            // finds no reply. The wait below expects two entries, so it depends on the demo's data
            // too.
            serveDemoAnswers(server, {"/accounts/acc-7f3a-main/steam-guard/confirmations"});
            auto* list = new PendingConfirmationsScreen(f.context(nav), "acc-7f3a-main");
            nav->push(shown = list, "PendingConfirmationsScreen");
            QTRY_VERIFY(list->confirmations() && list->confirmations()->size() == 2);
        } else if (screen.startsWith("steam-first-")) {
            // "steam-first-" is 12 characters long, so "steam-first-guard-ready" leaves
            // "guard-ready", which becomes the server's stage "guard_ready".
            const QString stage = screen.mid(12).replace('-', '_');
            server.answerJson("GET", "/steam-setup",
                              Json{{"stage", stage.toStdString()}, {"tradeHoldUntil", "2026-12-22T10:40:00Z"}});
            server.answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
            auto* steam = new SteamFirstScreen(f.context(nav));
            nav->push(shown = steam, "SteamFirstScreen");
            QTRY_COMPARE(steam->stage(), stage);
        } else if (screen == "home-classic" || screen == "home-embedded") {
            serveDemoAnswers(server, {"/accounts", "/accounts/overview", "/items/board", "/accounts/health"});
            auto* home = new HomeScreen(f.context(nav), screen == "home-embedded");
            nav->push(shown = home, "HomeScreen");
            // The health and the board become known separately, so both are awaited; otherwise the
            // picture could catch the home half filled.
            QTRY_VERIFY(home->healthKnown() && home->board().has_value());
        } else if (screen.startsWith("wizard-")) {
            serveDemoAnswers(server, {"/accounts", "/accounts/onboarding", "/steam-setup"});
            // "wizard-" is 7 characters long, so "wizard-3" gives step 3.
            const int step = screen.mid(7).toInt();
            // From step 2 on, the accounts are loaded into the shared holder before the wizard is
            // built; steps 0 and 1 open without that load.
            if (step >= 2) {
                launch(f.scope->get<AccountsHolder>().controller().load());
                QTRY_VERIFY(!f.scope->get<AccountsHolder>().state().accounts.empty());
            }
            nav->push(shown = new SetupWizardScreen(f.context(nav), step), "SetupWizardScreen");
            // This shows only that the request has reached the server; the event passes below give
            // its reply time to be drawn.
            QTRY_VERIFY(server.count("GET", "/accounts/onboarding") >= 1);
        }
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        test::settleForShot(&root, QuandrelApp::kThemeChangeMs + 50);  // any theme fade at rest
        // The root is grabbed, not the page in shown, because the dialogs lie over the root and
        // shown still points at the sign-in for them.
        const QImage image = root.grab().toImage();
        const QString name = QStringLiteral("%1-%2-%3x%4.png").arg(pictured, dark ? "dark" : "light").arg(width).arg(height);
        // Saved before the colour check, so a picture that fails it is still on disk to look at. A
        // name reads like "login-en-dark-420x760.png".
        QVERIFY(test::savePng(image, entryGalleryDir() + "/" + name));
        QVERIFY2(colourCount(image) > 12, qPrintable(name));
    }
};

QUANDREL_TEST(TstEntryGallery);
#include "tst_entry_gallery.moc"
