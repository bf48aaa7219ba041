#include "screens/home/home_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/tied_to.h"
#include "screens/common/settings_screen.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/setup_wizard_screen.h"
#include "shell/chat/desk/section_list.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"
#include "shell/core/shell_app.h"
#include "state/auth_controller.h"
#include "theme/home_screen_style.h"
#include "theme/metrics.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {

namespace {

namespace ht = home_texts;

// "Подключить маркет" of the pending Steam set-up opens the setup wizard above the home.
QCoro::Task<> openSetupWizardAbove(AppContext context) {
    Navigator* navigator = context.navigator();
    if (!navigator) co_return;
    auto* page = new SetupWizardScreen(context);
    co_await navigator->pushForResult(page, QStringLiteral("SetupWizardScreen"));
}

PendingSteamSetupCard::OpenSetup setupWizardOpener(const AppContext& context) {
    // the coroutine keeps its own copy: the callback may go before the wizard closes
    return [context](QWidget*) { return openSetupWizardAbove(context); };
}

// The sections the home lists: the desktop's table for this user, without the home's own row.
QList<ShellApp> homeSections(const AppContext& context) {
    const auto& user = context.get<AuthController>().state().user;
    QList<ShellApp> apps = SectionList::openable(
        shellApps(l10n(), user && user->isOperator, user ? user->teamRole : std::nullopt));
    apps.removeIf([](const ShellApp& app) { return app.id == sectionId(SectionKey::overview); });
    return apps;
}

}  // namespace

HomeScreen::HomeScreen(const AppContext& context, bool embedded, QWidget* parent)
    : QWidget(parent), _ctx(context), _embedded(embedded) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* body = this;
    if (!_embedded) {
        // Under the title bar the blocks scroll as one column.
        outer->addWidget(titleBar());
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("home-scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        body = new QWidget;
        body->setAutoFillBackground(false);
        scroll->setWidget(body);
        outer->addWidget(scroll, 1);
        _column = new QVBoxLayout(body);
        _column->setContentsMargins(0, 0, 0, space::l);
        _column->setSpacing(0);
    } else {
        _column = outer;
    }
    // First the pending Steam set-up, then the lis-skins key reminder; each takes no room while
    // it has nothing to show.
    auto* setupCard = new PendingSteamSetupCard(context, setupWizardOpener(context), body);
    setupCard->setContentsMargins(space::l, space::m, space::l, 0);
    _column->addWidget(setupCard);
    auto* keyBanner = new LisSkinsKeyBanner(context);
    keyBanner->setContentsMargins(space::l, space::m, space::l, 0);
    _column->addWidget(keyBanner);
    if (_embedded) {
        _column->addWidget(new PlaceholderScreen(context, "home-placeholder", ht::homeTitle, this), 1);
        return;
    }
    rebuildSections();
    _column->addStretch(1);
    // An operator or a team member has other rows.
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] {
        QStringList shown;
        for (const ShellApp& app : homeSections(_ctx)) shown << app.id;
        if (shown != _sections->property("sectionIds").toStringList()) rebuildSections();
    });
}

QWidget* HomeScreen::titleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("home-title-bar"));
    const HomeScreenStyle& st = style::homeScreen;
    bar->setFixedHeight(st.barHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(space::l, 0, space::s, 0);
    row->addWidget(brandLine(bar, st.brandIcon, st.wordmark), 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* settings = new IconButton(QStringLiteral("settings"), ht::homeSettings, bar);
    settings->setObjectName(QStringLiteral("home-settings"));
    connect(settings, &IconButton::clicked, this, [this] {
        launch(open(new SettingsScreen(_ctx, true, false), QStringLiteral("SettingsScreen")));
    });
    row->addWidget(settings, 0, Qt::AlignVCenter);
    return bar;
}

void HomeScreen::rebuildSections() {
    const QList<ShellApp> apps = homeSections(_ctx);
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("home-sections"));
    QStringList ids;
    for (const ShellApp& app : apps) ids << app.id;
    block->setProperty("sectionIds", ids);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(space::l, space::lx, space::l, 0);
    column->setSpacing(space::sm);
    column->addWidget(new KitSectionHeader(tx(ht::homeSections), std::nullopt, {}, block));
    column->addWidget(SectionList::rows(apps, [this](const QString& id) { openSection(id); }, block));
    if (_sections) {
        delete _column->replaceWidget(_sections, block);
        // Later: the root view may still be telling the old rows of the language change.
        _sections->hide();
        _sections->deleteLater();
    } else {
        _column->addWidget(block);
    }
    _sections = block;
}

void HomeScreen::openSection(const QString& sectionId) {
    QWidget* page = buildSectionPage(sectionId, _ctx);
    if (!page) return;
    const QString route = page->objectName().isEmpty() ? sectionId : page->objectName();
    launch(open(page, route));
}

QCoro::Task<> HomeScreen::open(QWidget* page, QString route) {
    Navigator* navigator = _ctx.navigator();
    if (!navigator) {
        delete page;
        co_return;
    }
    (void)co_await tiedTo(this, navigator->pushForResult(page, std::move(route)));
}

void HomeScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && _sections) rebuildSections();
    QWidget::changeEvent(event);
}

// The desktop's overview window: the embedded form.
QUANDREL_SECTION_PAGE(overview, [](const AppContext& c) -> QWidget* { return new HomeScreen(c, true); });

}  // namespace quandrel
