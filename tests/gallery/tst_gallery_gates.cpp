// Renders the Steam sign-in, its dialog, the Steam Guard code card, the codes sheet and the
// pending Steam set-up card with loopback answers in the light and dark looks, wide and narrow,
// as PNGs under the build folder (gates-gallery/) for people to look at.
#include <QtTest>
#include <QVBoxLayout>

#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/gates/guard_code_card.h"
#include "widgets/gates/guard_codes_sheet.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Fills the fields that all accounts share from one JSON text and then sets the three that differ.
// The role is "owner" unless given, so only the fourth account below is a viewer.
Json galleryAccount(const char* id, const char* label, const char* role = "owner") {
    Json a = parseJson(QByteArray(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z","running":true,"steamGuardEnabled":true})"));
    a["id"] = id;
    a["label"] = label;
    a["role"] = role;
    return a;
}

// Sets every answer the views need in one place, so render() can call it once for any row.
// Failures are among them on purpose: the views wait for error states as well as for codes.
void answerAll(FakeServer& s) {
    s.answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
    // The trade link is refused with 409 and a message, which gives the code-card view a link
    // error to wait for and show.
    s.answerJson("GET", "/steam-setup/trade-link", Json{{"message", "Сессия Steam истекла — войдите заново"}}, 409);
    s.answerJson("GET", "/steam-setup",
                 Json{{"stage", "guard_ready"}, {"accountName", "alexey_cases"},
                      {"tradeHoldUntil", QDateTime::currentDateTimeUtc().addDays(4).toString(Qt::ISODate).toStdString()}});
    // Both ways of confirming are offered, and the sign-in-code view relies on this answer to
    // reach the code stage.
    s.answerJson("POST", "/accounts/acc-1/steam-guard/web-login/password",
                 Json{{"token", "t1"}, {"acceptsDeviceConfirmation", true}, {"acceptsEmailCode", true}, {"emailHint", "al***@mail.ru"}});
    // The status stays "pending" on every request, so the sign-in is not reported as complete
    // while its picture is taken.
    s.answerJson("GET", "/accounts/acc-1/steam-guard/web-login/status", Json{{"status", "pending"}});
    // The four accounts cover a plain name, a second one, a very long label that must fit at 420
    // px, and a viewer's account.
    s.answerJson("GET", "/accounts",
                 Json{{"accounts", Json::array({galleryAccount("acc-1", "Основной RUB"), galleryAccount("acc-2", "Долларовый"),
                                                galleryAccount("acc-3", "Склад кейсов с очень длинным названием аккаунта"),
                                                galleryAccount("acc-4", "Аккаунт Дениса", "viewer")})}});
    // The three codes differ in state: one with 21 seconds left, one with 4, and one that fails
    // with 500, so the sheet shows all of these at once.
    s.answerJson("GET", "/accounts/acc-1/steam-guard/code", Json{{"code", "R4T8M"}, {"expiresInSeconds", 21}});
    s.answerJson("GET", "/accounts/acc-2/steam-guard/code", Json{{"code", "M9QX4"}, {"expiresInSeconds", 4}});
    s.answerJson("GET", "/accounts/acc-3/steam-guard/code", Json{{"message", "Steam Guard не отвечает"}}, 500);
}

}  // namespace

class TstGalleryGates final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        FakeServer::trustTestRoot();
        // The error reporter is replaced by one that does nothing, since some answers here fail by
        // design.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }

    void render_data() {
        test::galleryRows({.pages = {"sign-in", "sign-in-code", "sign-in-dialog", "code-card", "codes-sheet", "pending-setup"},
                           .pageColumn = "view"});
    }
    void render() {
        QFETCH(QString, view);
        QFETCH(QString, look);
        const bool dark = look == QLatin1String("dark");
        QFETCH(int, width);
        // The scope comes first because the holders used below live in it. The server address is
        // then set before anything loads, so the requests go to the fake server.
        ScopeFixture f;
        FakeServer server;
        holder<ServerUrlHolder>().set(server.baseUrl());
        answerAll(server);
        // The accounts are loaded and checked before any view is built, so a broken answer stops
        // the row here and not in a later wait.
        QVERIFY(settle(f.scope->get<AccountsHolder>().controller().load()).ok());
        const AppTheme& theme = dark ? AppTheme::dark() : AppTheme::light();
        QWidget frame;
        frame.setAutoFillBackground(true);
        theme.applyTo(&frame);
        OverlayHost::set(&frame);
        auto* column = new QVBoxLayout(&frame);
        column->setContentsMargins(24, 24, 24, 24);
        // Only the sign-in-code view raises this height, to 1100; the final resize applies
        // whichever value is left.
        int height = 760;
        if (view == QLatin1String("sign-in") || view == QLatin1String("sign-in-code")) {
            auto* login = new WebSteamLogin(f.context(), QStringLiteral("acc-1"), [] {}, false);
            column->addWidget(login);
            // The form is filled and sent like a user would do it. The frame has to be on screen
            // before the click, and the picture waits until the login has moved to the code stage.
            if (view == QLatin1String("sign-in-code")) {
                login->findChild<TextField*>("steam-login-name")->setText("alexey_trades");
                login->findChild<TextField*>("steam-login-password")->setText("secret");
                frame.resize(width, 1100);
                frame.show();
                QTest::mouseClick(login->findChild<KitButton*>("steam-login-next"), Qt::LeftButton);
                QTRY_COMPARE(login->stage(), WebSteamLogin::Stage::code);
                height = 1100;
            }
        } else if (view == QLatin1String("code-card")) {
            auto* card = new SteamGuardCodeCard(f.context());
            column->addWidget(card);
            frame.resize(width, height);
            frame.show();
            QTRY_VERIFY(card->code());
            // The click comes only after the code has arrived. The refused trade link then sets
            // linkError(), and without a click on that button this wait would run out.
            for (auto* b : card->findChildren<KitButton*>("steam-guard-get-link")) QTest::mouseClick(b, Qt::LeftButton);
            QTRY_VERIFY(card->linkError());
        } else if (view == QLatin1String("codes-sheet")) {
            auto* sheet = new GuardCodesSheet(f.context());
            column->addWidget(sheet);
            frame.resize(width, height);
            frame.show();
            // Waits for the end of the refresh and for the code of acc-2. The sheet is not asked
            // for acc-3's code, since that request is answered with an error.
            QTRY_VERIFY(!sheet->refreshing() && sheet->codeOf("acc-2"));
        } else if (view == QLatin1String("pending-setup")) {
            auto* card = new PendingSteamSetupCard(f.context(), {});
            column->addWidget(card);
            frame.resize(width, height);
            frame.show();
            // The status has to arrive first; the button is looked up after it and opens the code
            // card.
            QTRY_VERIFY(card->status());
            QTest::mouseClick(card->findChild<KitButton*>("pending-steam-guard-code"), Qt::LeftButton);
            QTRY_VERIFY(card->codeCardShown());
        } else if (view == QLatin1String("sign-in-dialog")) {
            frame.resize(width, height);
            frame.show();
            // The dialog opens over the frame and adds nothing to the column. Its task is launched
            // without waiting, because the dialog has to stay open for the picture.
            launch(openSteamSignIn(&frame, QStringLiteral("acc-1"), QStringLiteral("Основной RUB")));
            QTRY_VERIFY(frame.findChild<QWidget*>("steam-sign-in-dialog"));
        }
        // Pushes the view to the top of the frame, so a short card is not stretched over the full
        // height.
        column->addStretch(1);
        // For the plain sign-in view this is the first time the frame is sized and shown; the
        // other views did it earlier because their waits needed a visible frame.
        frame.resize(width, height);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::settleForShot(&frame, 250);
        const QImage img = frame.grab().toImage();
        // The look in the file name comes from the same flag that chose the theme, so the two
        // cannot disagree: sign-in-code-dark-420.png, for example.
        const QString file = galleryDir("gates-gallery") +
                             QStringLiteral("/%1-%2-%3.png").arg(view, dark ? "dark" : "light").arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // The frame is a local, so the overlay host must not keep pointing at it after the row.
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(TstGalleryGates);
#include "tst_gallery_gates.moc"
