#include "quandrel_app.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "auth_gate.h"
#include "l10n/app_localizations.h"
#include "navigation/screen_trail.h"
#include "platform/app_lifecycle.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "platform/state_scope.h"
#include "screens/common/venue_browser_screen.h"
#include "services/update/update_controller.h"
#include "state/session_holders.h"
#include "state/venue_session.h"
#include "theme/app_theme.h"
#include "theme/outdoor_mode.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/update_banner.h"

namespace quandrel {
namespace {
void sendLanguageChange(QWidget* root) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(root, &change);
    // A widget may rebuild its parts as it takes the new language: those it drops are skipped.
    const auto found = root->findChildren<QWidget*>();
    const QList<QPointer<QWidget>> children(found.cbegin(), found.cend());
    for (const QPointer<QWidget>& w : children) {
        if (!w) continue;
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}
}  // namespace

QuandrelApp::QuandrelApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QuandrelApp"));
    setWindowTitle(QStringLiteral("Vovuzuro"));
    auto* outer = flushColumn(this);

    auto* frame = new QWidget;
    auto* column = flushColumn(frame, 0);
    // The update banner stands here from the first frame, so its controller starts with it.
    (void)holder<AppUpdateController>();
    column->addWidget(new UpdateBanner(holder<AppUpdateController>()));
    column->addWidget(new VenueResumeBar(holder<VenueSession>(), [](const VenueSession& kept) -> QWidget* {
        return new VenueBrowserScreen(AppContext(StateScope::current(), Navigator::root()),
                                      VenueBrowserPage::resumingFrom(kept));
    }));
    _navigator = new Navigator;
    column->addWidget(_navigator, 1);
    outer->addWidget(new OutdoorFilter(holder<OutdoorMode>(), frame));

    Navigator::setRoot(_navigator);
    holder<ScreenTrailObserver>().reset();
    _navigator->addObserver(&holder<ScreenTrailObserver>());
    OverlayHost::set(this);

    // Listening before the gate starts: it restores the stored look and language at once, and
    // a change made before the listener would leave the interface in the defaults.
    auto& scope = StateScope::current();
    connect(&scope.get<ThemeModeHolder>(), &Holder::changed, this, &QuandrelApp::applyTheme);
    connect(&scope.get<LocaleHolder>(), &Holder::changed, this, [this] {
        applyLanguage();
        sendLanguageChange(this);
    });
    applyLanguage();
    applyTheme();
    _gate = new AuthGate(AppContext(StateScope::current(), _navigator));
    _navigator->push(_gate, QStringLiteral("AuthGate"));

    // The window's content names the screen it shows (the bundle's self-test reads it).
    const auto nameScreen = [this] { setProperty("currentScreen", AuthGate::screenName(_gate->screen())); };
    connect(_gate, &AuthGate::screenChanged, this, nameScreen);
    nameScreen();

}

QuandrelApp::~QuandrelApp() {
    _navigator->removeObserver(&holder<ScreenTrailObserver>());
    if (OverlayHost::get() == this) OverlayHost::set(nullptr);
}

void QuandrelApp::showEvent(QShowEvent* event) {
    // The window is known only once shown; its minimised state tells the app it is hidden.
    AppLifecycle::instance().watchWindow(window());
    QWidget::showEvent(event);
}

void QuandrelApp::applyTheme() {
    const AppTheme& theme = AppTheme::forMode(holder<ThemeModeHolder>().get());
    // The restore at start sets the mode it read, most often the one shown: nothing to fade.
    if (&theme == _appliedTheme && &theme == &AppTheme::current()) return;
    _appliedTheme = &theme;
    if (isVisible() && width() > 0 && height() > 0) {
        // The change is shown as a 200 ms cross-fade from a picture of the old look.
        auto* veil = new QLabel(this);
        veil->setPixmap(grab());
        veil->setGeometry(rect());
        veil->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* opacity = new QGraphicsOpacityEffect(veil);
        veil->setGraphicsEffect(opacity);
        veil->show();
        veil->raise();
        auto* fade = new QPropertyAnimation(opacity, "opacity", veil);
        fade->setDuration(kThemeChangeMs);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        connect(fade, &QPropertyAnimation::finished, veil, &QObject::deleteLater);
        fade->start();
    }
    theme.applyTo(this);
}

void QuandrelApp::applyLanguage() { AppLocalizations::setCurrentLanguage(holder<LocaleHolder>().get()); }

}  // namespace quandrel
