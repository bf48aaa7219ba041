// The signed-in settings page of an operator, the sign-in protection page in set-up and the risk
// limit page, the service fee, the notification history, the audit log and the collaborators, with the demo's answers, in both looks at a wide and a narrow window (the settings
// page in English too), saved as PNGs under the build folder (gallery/) for people to look at.
#include <QtTest>
#include <QScrollArea>
#include <QVBoxLayout>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "screens/common/settings_screen.h"
#include "screens/settings/audit_log_screen.h"
#include "screens/settings/collaborators_screen.h"
#include "screens/settings/notification_history_screen.h"
#include "screens/settings/risk_limit_screen.h"
#include "screens/settings/security_screen.h"
#include "screens/settings/service_fee_screen.h"
#include "screens/settings/settings_telegram.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Lets work that is already queued finish before a grab. Deferred deletes are sent by name because
// processEvents() alone may leave them waiting, and widgets due to go would then still be in the
// picture. Handling an event can post others, hence three rounds. It does not wait for timers or
// for answers still on their way, so callers wait for their data first.
void galleryScreensSettle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
}  // namespace

class GallerySettingsScreensTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        KitStyle::install();
    }
    void init() {
        // Scope, server state and sign-in are rebuilt for each data row, so a page cannot show
        // what an earlier one loaded or changed.
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        // Each path serves twice: as the route on the fake server and, with "GET " in front, as
        // the key in the demo's answers. A page that asks for a further path needs it added here.
        for (const char* path : {"/settings/telegram", "/settings/webhook", "/settings/lis-skins", "/settings/csfloat",
                                 "/settings/api-key", "/settings/message-kinds", "/settings/risk-limit",
                                 "/accounts/portfolio/risk", "/auth/totp/recovery-codes", "/accounts/service-fee", "/accounts/notifications", "/accounts/activity", "/accounts/collaborators"})
            _rest.server->answerJson("GET", path, demoAnswers().at(std::string("GET ") + path));
        // Answers the set-up request of the sign-in protection page. The key stands both alone and
        // inside the uri, so the two are changed together.
        _rest.server->answerJson("POST", "/auth/totp/setup",
                                 Json{{"secret", "JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI"},
                                      {"uri", "otpauth://totp/Vovuzuro:demo?secret=JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI"}});
        // A copy of the demo's user with the operator flag raised, which leaves the shared demo
        // answers as they were.
        Json user = demoAnswers().at("GET /auth/me").at("user");
        user["isOperator"] = true;
        AuthState s;
        s.token = "tok-demo";
        s.user = AppUser::fromJson(user);
        // The signed-in state is put in place directly, without a sign-in request, and before any
        // screen is built.
        holder<AuthController>().setState(s);
    }
    void cleanup() {
        OverlayHost::set(nullptr);
        // The language is set for the whole process, so an English page would otherwise leave
        // English behind for whatever runs next.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.reset();
        _rest.done();
    }

    // The name picks both the screen and the language: the start of it chooses the branch in
    // pages(), and an ending of "-en" switches to English. It also becomes part of the file name.
    void pages_data() { galleryRows({{"settings", "settings-en", "security", "risk-limit", "service-fee", "service-fee-en", "notifications", "audit-log", "audit-log-en", "collaborators", "collaborators-en"}}); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        // Set before the screen is built, so texts made in its constructor are already in the
        // right language.
        AppLocalizations::setCurrentLanguage(page.endsWith("-en") ? QStringLiteral("en") : QStringLiteral("ru"));
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // The host is on the stack and owns the screen through its layout, so both are gone before
        // cleanup() resets the scope whose context the screen was given.
        QWidget host;
        theme.applyTo(&host);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* screen = nullptr;
        // Compared by its start so that "settings" and "settings-en" share one branch. The same
        // holds for the audit log, collaborators and service fee below.
        if (page.startsWith("settings")) {
            auto* s = new SettingsScreen(_f->context(), true, false);
            screen = s;
            // The grab covers just the host's own area, so this height decides how much of the
            // page gets into the picture. Each branch sets its own.
            host.resize(width, 4200);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_VERIFY(s->telegram()->linked());
            // The section may not exist yet when the wait begins, so it is looked up anew on each
            // try and tested before its form is asked for.
            QTRY_VERIFY(s->findChild<MessageKindsSection*>() && s->findChild<MessageKindsSection*>()->form());
        } else if (page == "security") {
            auto* s = new SecurityScreen(_f->context());
            screen = s;
            host.resize(width, 1400);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // The count of codes left is empty until its answer is in. Waiting for it first means
            // the replace button is pressed on a loaded page.
            QTRY_VERIFY(s->codesLeft().has_value());
            // The authenticator being replaced: the set-up layout with its key.
            s->findChild<KitButton*>("security-replace")->click();
            QTRY_VERIFY(s->settingUp());
        } else if (page == "notifications") {
            auto* s = new NotificationHistoryScreen(_f->context());
            screen = s;
            host.resize(width, 1400);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_COMPARE(s->shownState(), QStringLiteral("list"));
        } else if (page.startsWith("audit-log")) {
            auto* s = new AuditLogScreen(_f->context());
            screen = s;
            host.resize(width, 1200);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_COMPARE(s->shownState(), QStringLiteral("list"));
            // Rows are made separately from the switch to the list state, so reaching that state
            // is not enough: at least one row must exist before the grab.
            QTRY_VERIFY(s->rows()->madeCount() > 0);
        } else if (page.startsWith("collaborators")) {
            auto* s = new CollaboratorsScreen(_f->context());
            screen = s;
            host.resize(width, 900);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_COMPARE(s->shownState(), QStringLiteral("list"));
        } else if (page.startsWith("service-fee")) {
            auto* s = new ServiceFeeScreen(_f->context());
            screen = s;
            host.resize(width, 2000);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_VERIFY(s->statement());
        } else {
            // The last branch takes "risk-limit" and also any name that matches nothing above, so
            // a new page name without a branch of its own would be saved as a picture of this
            // screen.
            auto* s = new RiskLimitSettingsScreen(_f->context());
            screen = s;
            host.resize(width, 900);
            layout->addWidget(s);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTRY_VERIFY(!s->loading());
        }
        galleryScreensSettle();
        const QImage image = host.grab().toImage();
        // Page and look are filled in by one call and the width by the next. For page
        // "audit-log-en", look "light" and width 420 the file is
        // settings-screens-audit-log-en-light-420.png.
        const QString name = galleryDir() + QStringLiteral("/settings-screens-%1-%2-%3.png").arg(page, look).arg(width);
        QVERIFY(test::savePng(image, name));
        QVERIFY2(hasContent(image), qPrintable(name));
        Q_UNUSED(screen);
    }
};

QUANDREL_TEST(GallerySettingsScreensTest);
#include "tst_gallery_settings_screens.moc"
