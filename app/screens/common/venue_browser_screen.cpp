/*
 * Shows a site in an embedded web page under an account's profile, with a bar for moving about,
 * changing profile and leaving. The constructor resumes the page kept by VenueSession, shows a
 * bare address in the demo, settles on the unavailable view, or queues start(), which picks the
 * profile and calls open(). Both open() and a resume pass the engine's page to adopt(), which
 * wires its callbacks. Address changes then refresh the bar and restart the timed price reads.
 * Minimising sets a flag by which the destructor hands the page back to VenueSession instead of
 * destroying it.
 */
#include "screens/common/venue_browser_screen.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/venue_browser_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "platform/web_views.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "services/demo_mode.h"
#include "services/phishing_check.h"
#include "services/rouble_prices.h"
#include "shell/cards/page_walk.h"
#include "shell/core/shell_controller.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/venue_profiles.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/guard_codes_sheet.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace vbt = venueBrowserTexts;

Q_LOGGING_CATEGORY(venueBrowserLog, "quandrel.venue.browser")

// What a log may say of an address: its scheme and host, never a path, query or fragment,
// where sign-on tokens and keys travel.
QByteArray loggedHost(const QUrl& url) { return (url.scheme() + QStringLiteral("://") + url.host()).toUtf8(); }

// Below this width the bar's last actions fold into one menu.
constexpr int kNarrowBar = 560;

// A kept page as the venue session holds it while minimised.
class KeptWebPage final : public QObject {
public:
    // Being a QObject lets the session own the page without knowing its type; a resuming screen
    // finds it by dynamic_cast and moves the page out. A null page stands for the demo, which
    // keeps an address and no engine.
    explicit KeptWebPage(std::unique_ptr<WebPage> web) : page(std::move(web)) {}
    std::unique_ptr<WebPage> page;
};

// Identifies one reading by page and amounts in order: page P showing 1250 and 990 gives
// "P|1250,990". readRate() compares it with the last one sent, so an unchanged page is not
// reported twice in a row.
QString observationKey(const VenueRateObservation& o) {
    QStringList minors;
    minors.reserve(static_cast<qsizetype>(o.shownMinors.size()));
    for (const qint64 m : o.shownMinors) minors << QString::number(m);
    return o.pageUrl + QLatin1Char('|') + minors.join(QLatin1Char(','));
}

// An address as it may leave the app: a one-time sign-on token in the fragment ("sso=…") stays
// inside, the rest of the fragment goes along.
QUrl withoutSignOn(const QUrl& url) {
    if (!url.hasFragment()) return url;
    QStringList kept;
    // "sso=abc&tab=2" becomes "tab=2", and "sso=abc" alone leaves no fragment. The pieces are
    // split and put back in encoded form, so an escaped "&" inside a value does not split it.
    for (const QString& piece : url.fragment(QUrl::FullyEncoded).split(QLatin1Char('&')))
        if (!piece.startsWith(QLatin1String("sso="))) kept << piece;
    QUrl out = url;
    if (kept.isEmpty()) out.setFragment(QString());
    else out.setFragment(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    if (kept.isEmpty()) out = out.adjusted(QUrl::RemoveFragment);
    return out;
}

}  // namespace

// Describes a screen that takes up the kept page. The resume flag makes the constructor claim it
// from the session, and profileFixed makes start() use the kept profile, not the last used one, if
// a new page has to be opened after all.
VenueBrowserPage VenueBrowserPage::resumingFrom(const VenueSession& kept) {
    VenueBrowserPage page;
    page.address = QUrl(kept.address().value_or(kLisSkinsAddress));
    page.title = kept.title();
    page.queue = kept.queue();
    page.resume = true;
    page.profile = kept.profile();
    page.profileFixed = true;
    return page;
}

VenueBrowserScreen::VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent)
    : QWidget(parent), _ctx(context), _page(std::move(page)) {
    setObjectName(QStringLiteral("VenueBrowserScreen"));
    // Each timer fires once per scheduling; scheduleRateRead() starts both again for a new
    // address.
    _firstRead.setSingleShot(true);
    _secondRead.setSingleShot(true);
    connect(&_firstRead, &QTimer::timeout, this, &VenueBrowserScreen::readRate);
    connect(&_secondRead, &QTimer::timeout, this, &VenueBrowserScreen::readRate);

    // Must come before buildBar(), which adds its widgets to this screen's layout through
    // layout().
    auto* column = flushColumn(this, 0);
    buildBar();

    auto* bodyHost = new QWidget(this);
    _body = new QStackedLayout(bodyHost);
    _progress = new QWidget(bodyHost);
    auto* progressBox = new QVBoxLayout(_progress);
    progressBox->addStretch(1);
    progressBox->addWidget(new Spinner(28, 3, _progress), 0, Qt::AlignCenter);
    progressBox->addStretch(1);
    _body->addWidget(_progress);
    auto* outside = new KitButton(ButtonKind::filled, vbt::kOpenOutside);
    outside->setObjectName(QStringLiteral("venue-unavailable-open"));
    // The first address, even if the page had moved on meanwhile.
    connect(outside, &QPushButton::clicked, this, [this] { SystemBrowser::open(withoutSignOn(_page.address)); });
    _unavailableView = new EmptyState(QStringLiteral("cloud_off"), QString(), tx(vbt::kUnavailable), outside, bodyHost);
    _unavailableView->setObjectName(QStringLiteral("venue-unavailable"));
    _body->addWidget(_unavailableView);
    _webHolder = new QWidget(bodyHost);
    auto* webBox = flushColumn(_webHolder);
    _body->addWidget(_webHolder);
    column->addWidget(bodyHost, 1);

    if (_page.queue) {
        // The purchase run's bar: each item it opens loads in this page.
        auto* bar = new BuyQueueBar(
            _ctx,
            tiedTo(this, [this](const QString&, const QUrl& item) {
                // The title goes first, as it changes wherever the item opens. The demo is tested
                // before the outside mode, in the same order as at the start.
                retitle(buyRunPageTitle(item));
                if (_offline) showOffline(item);
                else if (_page.outside) openVenueTab(_ctx, item);
                else if (_web) _web->load(item);
            }),
            this);
        column->addWidget(bar);
    }

    auto& session = _ctx.get<VenueSession>();
    if (_page.resume && session.holdsController()) {
        // The profile is taken over with the page, since an engine page belongs to the profile it
        // was created under and the menu has to tick that one.
        _profile = session.profile();
        if (session.address()) _address = QUrl(*session.address());
        _kept = session.takeOver();
        session.resumed();
        // adopt() installs this screen's own address callback, so the link that served the page
        // while it was kept is cut.
        QObject::disconnect(_kept.subscription);
        // The demo's wrapper has no page inside; _web then stays null and the demo branch below
        // rebuilds the address view.
        if (auto* held = dynamic_cast<KeptWebPage*>(_kept.controller.get()); held && held->page) {
            adopt(std::move(held->page));
            if (!_address) _address = _page.address;
            scheduleRateRead(_address);
        }
    } else if (session.holdsController()) {
        // A screen opened afresh does not take the kept page, so that page is dropped and no
        // second one lives on behind this screen.
        session.discard();
    }
    if (DemoMode::isOn() && !_web) {
        // The demo reaches no site; the engine is not started for a page that cannot load.
        _offline = true;
        showOffline(_page.address);
    } else if (_page.outside) {
        // No engine page is created in this mode: the flag selects the view whose button opens the
        // address in the system browser.
        _address = _page.address;
        _unavailable = true;
    } else if (!_web) {
        _address = _page.address;
        // Chosen and opened right after the start, not within it.
        QTimer::singleShot(0, this, &VenueBrowserScreen::start);
    }
    fillProfileMenu();
    connect(&session, &VenueSession::sessionEnded, this, &VenueBrowserScreen::closeForSessionEnd);
    // An account may have been renamed, added or removed, which alters both the menu and the label
    // on the chip.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] {
        fillProfileMenu();
        fitBar();
    });
    showBody();
    fitBar();
}

// Decides the page's fate. The flag set by minimise() moves it into the session; in the other
// cases it is destroyed here, before QWidget deletes the holder around its view.
VenueBrowserScreen::~VenueBrowserScreen() {
    _firstRead.stop();
    _secondRead.stop();
    ++_generation;
    if (_minimising && _offline) {
        // The demo's page is its address alone: kept as such, it comes back as the same view.
        _ctx.get<VenueSession>().keep(_address ? std::optional<QString>(_address->toString()) : std::nullopt, _profile,
                                      _page.queue, _page.title, {}, std::make_unique<KeptWebPage>(nullptr));
        return;
    }
    if (_minimising && _web) {
        auto& session = _ctx.get<VenueSession>();
        // The page lives on outside any screen; the session follows its address while kept.
        QWidget* view = _web->widget();
        // The view is a child of _webHolder, and Qt deletes children with their parent. Without
        // detaching it, the kept page would lose its view when this screen goes.
        if (view) {
            view->hide();
            view->setParent(nullptr);
        }
        // The callback outlives this screen, so it captures the session and not this. It also
        // replaces the callback set in listen().
        VenueSession* held = &session;
        _web->onAddress([held](const QUrl& url) {
            held->setAddress(url.isValid() ? std::optional<QString>(url.toString()) : std::nullopt);
        });
        // Nobody clicks a kept page: it may move on within the known sites only.
        _web->setNavigationFilter([](const QUrl& url, UserClick) { return opensInApp(url); });
        session.keep(_address ? std::optional<QString>(_address->toString()) : std::nullopt, _profile, _page.queue,
                     _page.title, {}, std::make_unique<KeptWebPage>(std::move(_web)));
        return;
    }
    _web.reset();
}

// A fixed profile wins over the last used one. The chip and menu are refreshed before open(), so
// they name the right profile even if the engine gives no page.
void VenueBrowserScreen::start() {
    _profile = _page.profileFixed ? _page.profile : VenueProfiles::lastUsed();
    fillProfileMenu();
    fitBar();
    open(_address.value_or(_page.address));
}

// Creates a page under the current _profile and loads the address in it. _profile must be set
// beforehand, as the profile folder is derived from it.
void VenueBrowserScreen::open(const QUrl& address) {
    const int generation = ++_generation;
    // The signed-in person's own profile of the account (or his shared one).
    const QString profileName = VenueProfiles::folderFor(_profile);
    std::unique_ptr<WebPage> web = WebViews::createPage(profileName, _webHolder);
    // The engine is synchronous here; the generation still guards a newer open or a close.
    if (generation != _generation) return;
    if (!web) {
        becomeUnavailable();
        return;
    }
    _unavailable = false;
    adopt(std::move(web));
    // Set by hand so that the screen has an address before the engine reports its own through
    // onAddress().
    _address = address;
    _web->load(address);
    scheduleRateRead(_address);
    nameWindow();
    showBody();
}

// Takes ownership of a page, new or resumed, and moves its view into the holder. It loads nothing,
// so a resumed page stays where it was; open() calls load() itself.
void VenueBrowserScreen::adopt(std::unique_ptr<WebPage> web) {
    _web = std::move(web);
    _ready = true;
    if (QWidget* view = _web->widget()) {
        view->setParent(_webHolder);
        _webHolder->layout()->addWidget(view);
        view->show();
    }
    listen();
    showBody();
    fitBar();
}

void VenueBrowserScreen::listen() {
    if (!_web) return;
    // The tie drops the call once the screen is gone, since the page may outlive it.
    _web->onAddress(tiedTo(this, [this](const QUrl& url) { onAddress(url); }));
    // Once the screen is gone nothing more leaves the known sites.
    _web->setNavigationFilter(tiedTo(
        this, [this](const QUrl& url, UserClick click) { return allowNavigation(url, click); },
        [](const QUrl& url, UserClick) { return opensInApp(url); }));
}

// Answers the engine for each address the page wants to go to. Known sites pass; everything else
// is refused, and a click may at most lead to a question about the system browser.
bool VenueBrowserScreen::allowNavigation(const QUrl& url, UserClick click) {
    if (opensInApp(url)) return true;
    // The page stays in every case below.
    if (!click) {
        qCInfo(venueBrowserLog, "dropped a navigation to %s that no click asked for", loggedHost(url).constData());
        return false;
    }
    // One click counts once: a page that tries several outside addresses on the same click gets an
    // answer for the first only. The click is stored before the checks below, so a refusal is not
    // announced twice either.
    if (_lastOutsideClick == click) return false;
    _lastOutsideClick = click;
    if (!isWebPage(url)) {
        // A mail or a program's link has no host to ask about; it is refused, and the user told why.
        qCInfo(venueBrowserLog, "refused a clicked %s link, which is no web page", url.scheme().toUtf8().constData());
        Notices::show(tx(vbt::kNotAWebPage));
        return false;
    }
    // Comes before the question, so a look-alike address is never offered for opening.
    if (const std::optional<QString> warning = phishingWarning(url.toString())) {
        qCInfo(venueBrowserLog, "kept a clicked look-alike address %s from the system browser",
               loggedHost(url).constData());
        Notices::show(*warning);
        return false;
    }
    // A clicked address outside the allow-list goes to the system browser, tagged, once asked.
    askToLeave(url);
    return false;
}

void VenueBrowserScreen::askToLeave(const QUrl& url) {
    // A page asking again while the question is open gets nothing.
    if (_askingToLeave) return;
    _askingToLeave = true;
    // Not inside the engine's own call.
    QTimer::singleShot(0, this, [this, url] { launch(leaveFor(url)); });
}

QCoro::Task<> VenueBrowserScreen::leaveFor(QUrl url) {
    ConfirmAsk ask;
    ask.name = QStringLiteral("venue-leave");
    ask.title = tx(vbt::kLeaveTitle);
    // The host as it travels: an international name shows in its ASCII form.
    ask.text = tx(vbt::kLeaveBefore) + url.host(QUrl::FullyEncoded) + tx(vbt::kLeaveAfter);
    ask.cancel = tx(vbt::kLeaveCancel);
    ask.action = tx(vbt::kLeaveOpen);
    bool yes = false;
    try {
        // Over the whole app where it stands in one, else over this page's own window.
        QWidget* over = OverlayHost::get() ? nullptr : window();
        // Everything but a clear yes leaves the value false, including a sheet that fails.
        yes = co_await tiedTo(this, confirmSheet(std::move(ask), over));
    } catch (const OwnerGone&) {
        // The screen no longer exists here, so the flag below must not be touched.
        throw;
    } catch (...) {
    }
    // Cleared after yes, no and failure alike; left set, it would silence every later question
    // from this page.
    _askingToLeave = false;
    if (yes) openVenueTab(_ctx, url);
}

// Called by the engine as the page moves. An invalid or empty address is stored as none, which
// hides the address line and makes a profile change fall back to the first address.
void VenueBrowserScreen::onAddress(const QUrl& address) {
    _address = address.isValid() && !address.isEmpty() ? std::optional<QUrl>(address) : std::nullopt;
    fitBar();
    scheduleRateRead(_address);
}

// Stops the old timers before testing the address, so leaving a price page cancels reads still due
// for it. Two reads follow each address because a page may fill in its prices after loading.
void VenueBrowserScreen::scheduleRateRead(const std::optional<QUrl>& address) {
    _firstRead.stop();
    _secondRead.stop();
    if (!rateVenueOfPage(address)) return;
    _firstRead.start(kFirstReadMs);
    _secondRead.start(kSecondReadMs);
}

// Runs the price script in the page and reports what it finds. The page may be gone by the time a
// timer fires, and the answer comes through a tied callback, so a closed screen ignores it.
void VenueBrowserScreen::readRate() {
    if (!_web) return;
    _web->runScript(roublePageScript(), tiedTo(this, [this](const QString& text) {
        // The text comes from a web page, so its length is limited before it is parsed.
        if (text.isEmpty() || text.size() > kLongestScriptAnswer) return;
        try {
            // The reader decodes the text (and a text encoded once more) itself.
            const std::optional<VenueRateObservation> observation = observationFromPage(Json(text.toStdString()));
            if (!observation) return;
            const QString key = observationKey(*observation);
            if (_lastSentKey == key) return;
            // Taken before sending: a failed send is not retried for the same key.
            _lastSentKey = key;
            const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
            // The coroutine takes the client and the observation as parameters, which are copied
            // into its frame. Captures would die with this temporary lambda at the first
            // suspension. Holding the client also lets the sending finish after the screen closes,
            // and a failure stays silent.
            launch([](std::shared_ptr<ApiClient> c, VenueRateObservation o) -> QCoro::Task<> {
                try {
                    co_await c->postVenueRateObservation(std::move(o));
                } catch (...) {
                }
            }(client, *observation));
        } catch (...) {
        }
    }));
}

// Drops the page and keeps _address, so choosing a profile from the menu can try the same address
// again through switchProfile().
void VenueBrowserScreen::becomeUnavailable() {
    _web.reset();
    _ready = false;
    _unavailable = true;
    showBody();
    fitBar();
}

// Builds the demo's view anew for each address, as its labels take their text once. A purchase run
// and a language change call it again.
void VenueBrowserScreen::showOffline(const QUrl& address) {
    _address = address;
    // The shown text is also the copied one, so the sign-on token appears in neither.
    const QString shown = withoutSignOn(address).toString();
    auto* copy = new KitButton(ButtonKind::filled, vbt::kCopyAddress);
    copy->setObjectName(QStringLiteral("venue-offline-copy"));
    connect(copy, &QPushButton::clicked, this, [shown] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(shown);
        Notices::show(tx(vbt::kAddressCopied));
    });
    // Title and message, the address, then its copy button: one block, centred.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("venue-offline"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* words = new EmptyState(QStringLiteral("cloud_off"), tx(vbt::kOfflineTitle), tx(vbt::kOfflineMessage),
                                 nullptr, view);
    words->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The address follows the message as closely as the message follows the title.
    if (QLayout* inner = words->layout()) {
        QMargins m = inner->contentsMargins();
        m.setBottom(style::emptyState.messageGap * 2);
        inner->setContentsMargins(m);
    }
    column->addWidget(words);
    auto* line = new QLabel(shown, view);
    line->setObjectName(QStringLiteral("venue-offline-address"));
    line->setTextFormat(Qt::PlainText);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    line->setFont(AppTheme::figureFont(AppTheme::current().bodyMedium.size));
    line->setContentsMargins(style::emptyState.padding, 0, style::emptyState.padding, 0);
    column->addWidget(line);
    column->addSpacing(style::emptyState.actionGap);
    column->addWidget(copy, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The former view leaves the stack at once but is deleted later, since this call may come from
    // an event still being handled.
    if (_offlineView) {
        _body->removeWidget(_offlineView);
        _offlineView->deleteLater();
    }
    _offlineView = view;
    _body->addWidget(view);
    showBody();
}

// Closes the page and opens its address again under another profile. A page cannot change profile,
// so a new one is always created.
void VenueBrowserScreen::switchProfile(std::optional<QString> profile) {
    if (_offline) return;
    // An empty id means the shared profile, as none does; one form keeps the comparison below
    // right.
    if (profile && profile->isEmpty()) profile.reset();
    // The same profile is ignored only while a page exists. After a failed open, choosing it again
    // is a retry.
    if (profile == _profile && _web) return;
    // Read before the old page goes: the user stays on the page reached, not the first one.
    const QUrl reopen = _address.value_or(_page.address);
    _firstRead.stop();
    _secondRead.stop();
    ++_generation;
    // With _web moved out, showBody() turns to the progress view first, and only then is the old
    // page destroyed, before the new one is made.
    std::unique_ptr<WebPage> old = std::move(_web);
    _ready = false;
    _unavailable = false;
    _profile = profile;
    showBody();
    old.reset();
    VenueProfiles::remember(_profile);
    fillProfileMenu();
    fitBar();
    open(reopen);
}

// The flag is set before leaving because the destructor reads it. If no navigator gives up the
// page it is cleared, or a later ordinary close would keep the page too.
void VenueBrowserScreen::minimise() {
    if (!ready() && !_offline) return;
    _minimising = true;
    if (leaveNavigator()) return;
    _minimising = false;
}

// The navigator may know this screen or a widget wrapped around it. So this screen and then each
// parent is offered to the nearest navigator above it, until one is removed; false means none was.
bool VenueBrowserScreen::leaveNavigator() {
    for (QWidget* page = this; page; page = page->parentWidget()) {
        for (QWidget* above = page->parentWidget(); above; above = above->parentWidget()) {
            if (auto* navigator = qobject_cast<Navigator*>(above)) {
                if (navigator->remove(page)) return true;
                break;
            }
        }
    }
    return false;
}

void VenueBrowserScreen::closeForSessionEnd() {
    // The signed-in session is over, so the destructor must not put the page back for later.
    _minimising = false;
    _firstRead.stop();
    _secondRead.stop();
    ++_generation;
    becomeUnavailable();
    _profile.reset();
    _address.reset();
    // A desktop window closes whole; a page leaves its navigator.
    if (ShellWindowScope* scope = ShellWindowScope::maybeOf(this); scope && scope->window() && scope->controller()) {
        // The close is queued on the controller and works from a copied id, so it needs nothing of
        // this screen, which may be gone by then.
        const int id = scope->window()->id;
        QPointer<ShellController> controller(scope->controller());
        QTimer::singleShot(0, controller, [controller, id] {
            if (controller) controller->close(id);
        });
        return;
    }
    // Not inside the emission that ended the session.
    QTimer::singleShot(0, this, [this] { leaveNavigator(); });
}

// Prefers the page reached; where that is missing or no web page, the first address serves.
void VenueBrowserScreen::openOutside() {
    if (_address && isWebPage(*_address)) SystemBrowser::open(withoutSignOn(*_address));
    else SystemBrowser::open(withoutSignOn(_page.address));
}

// An account that is no longer in the list gets a general name, so the chip is never left with a
// bare id.
QString VenueBrowserScreen::profileLabel() const {
    if (!_profile) return tx(vbt::kShared);
    for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts)
        if (a.id == *_profile) return a.label;
    return tx(vbt::kAccount);
}

// Host and path only: the query and fragment, where tokens may travel, stay off the screen.
QString VenueBrowserScreen::addressLine() const {
    if (!_address || _address->host().isEmpty()) return {};
    return _address->host() + _address->path();
}

bool VenueBrowserScreen::insideDesktopWindow() const { return ShellWindowScope::maybeOf(this) != nullptr; }

// A page of no known venue gets the default venue's title. That venue is titled by its plain id,
// the others by their display name.
QString buyRunPageTitle(const QUrl& item) {
    const QString venue = buyVenueOfPage(item).value_or(QStringLiteral("lis-skins"));
    return venue == QLatin1String("lis-skins") ? QStringLiteral("lis-skins") : venueDisplayName(venue);
}

// Before the page is ready only the title is stored; open() names the window when it has a page.
void VenueBrowserScreen::retitle(const QString& title) {
    if (title == _page.title) return;
    _page.title = title;
    if (_appBar) _appBar->setPlainTitle(title);
    if (ready()) nameWindow();
}

void VenueBrowserScreen::nameWindow() {
    ShellWindowScope* scope = ShellWindowScope::maybeOf(this);
    if (!scope || !scope->window()) return;
    scope->window()->setTitle(_page.title + QStringLiteral(" · ") + profileLabel());
}

// The order is the rule: the demo's view wins over the unavailable one, that over the page, and
// the progress view is what remains while a page is being opened.
void VenueBrowserScreen::showBody() {
    if (!_body) return;
    if (_offline && _offlineView) _body->setCurrentWidget(_offlineView);
    else if (_unavailable) _body->setCurrentWidget(_unavailableView);
    else if (ready()) _body->setCurrentWidget(_webHolder);
    else _body->setCurrentWidget(_progress);
}

void VenueBrowserScreen::buildBar() {
    // The page's own bar: its back arrow closes the page (disposing it); the actions follow.
    _appBar = new AppBar(std::nullopt, this);
    _appBar->setObjectName(QStringLiteral("venue-bar"));
    _appBar->setPlainTitle(_page.title);
    QWidget* bar = _appBar;
    _addressLine = new QLabel(this);
    _addressLine->setObjectName(QStringLiteral("venue-address"));
    _addressLine->setTextFormat(Qt::PlainText);
    // Scaled to 85 percent and cut to a whole pixel: 14 gives 11, while 10 would give 8 and is
    // raised to 9.
    QFont small = _addressLine->font();
    // The app's fonts are set in pixels.
    if (small.pixelSize() > 0) small.setPixelSize(std::max(9, int(small.pixelSize() * 0.85)));
    else small.setPointSizeF(small.pointSizeF() * 0.85);
    _addressLine->setFont(small);
    _addressLine->setForegroundRole(QPalette::PlaceholderText);
    _addressLine->setContentsMargins(16, 0, 16, 4);
    // A long address gives way; the window decides the width.
    _addressLine->setMinimumWidth(40);
    _addressLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = flushRow(nullptr, 4);

    // A kit chip with the profile's menu; it draws its own arrow.
    _profileChip = new KitButton(ButtonKind::outlined, QString(), bar);
    _profileChip->setObjectName(QStringLiteral("venue-profile"));
    _profileChip->setToolTip(tx(vbt::kProfileTip));
    _profileChip->setMenu(new QMenu(_profileChip));
    KitStyle::markMenu(_profileChip->menu());
    row->addWidget(_profileChip);

    _back = new IconButton(QStringLiteral("arrow_back"), vbt::kBack, bar);
    _back->setObjectName(QStringLiteral("venue-back"));
    connect(_back, &QToolButton::clicked, this, [this] {
        if (_web) _web->back();
    });
    _reload = new IconButton(QStringLiteral("refresh"), vbt::kReload, bar);
    _reload->setObjectName(QStringLiteral("venue-reload"));
    connect(_reload, &QToolButton::clicked, this, [this] {
        if (_web) _web->reload();
    });
    row->addWidget(_back);
    row->addWidget(_reload);

    _codes = new IconButton(QStringLiteral("key"), vbt::kGuardCodes, bar);
    _codes->setObjectName(QStringLiteral("venue-codes"));
    connect(_codes, &QToolButton::clicked, this, [this] { launch(showGuardCodesSheet(_ctx, this)); });
    _minimiseButton = new IconButton(QStringLiteral("minimize"), vbt::kMinimise, bar);
    _minimiseButton->setObjectName(QStringLiteral("venue-minimise"));
    connect(_minimiseButton, &QToolButton::clicked, this, &VenueBrowserScreen::minimise);
    _outside = new IconButton(QStringLiteral("open_in_new"), vbt::kOpenOutside, bar);
    _outside->setObjectName(QStringLiteral("venue-outside"));
    connect(_outside, &QToolButton::clicked, this, &VenueBrowserScreen::openOutside);
    row->addWidget(_codes);
    row->addWidget(_minimiseButton);
    row->addWidget(_outside);

    _more = new IconButton(QStringLiteral("more_vert"), vbt::kMore, bar);
    _more->setObjectName(QStringLiteral("venue-more"));
    // The button paints itself: no menu arrow is drawn.
    _more->setPopupMode(QToolButton::InstantPopup);
    auto* more = new QMenu(_more);
    KitStyle::markMenu(more);
    // Filled on each opening, so its texts follow the language and minimising is enabled by the
    // state of that moment. Inside a desktop window the entry is left out.
    connect(more, &QMenu::aboutToShow, this, [this, more] {
        more->clear();
        more->addAction(tx(vbt::kGuardCodes), this, [this] { launch(showGuardCodesSheet(_ctx, this)); });
        more->addAction(tx(vbt::kOpenOutside), this, &VenueBrowserScreen::openOutside);
        if (!insideDesktopWindow()) {
            QAction* hide = more->addAction(tx(vbt::kMinimise), this, &VenueBrowserScreen::minimise);
            hide->setEnabled(ready() || _offline);
        }
    });
    _more->setMenu(more);
    row->addWidget(_more);
    auto* actions = new QWidget(bar);
    actions->setLayout(row);
    _appBar->addAction(actions);
    static_cast<QVBoxLayout*>(layout())->addWidget(_appBar);
    static_cast<QVBoxLayout*>(layout())->addWidget(_addressLine);
}

// Rebuilds the whole menu, since accounts, language or the chosen profile may have changed.
// Accounts of other owners are skipped, although profileLabel() still finds their names.
void VenueBrowserScreen::fillProfileMenu() {
    if (!_profileChip) return;
    QMenu* menu = _profileChip->menu();
    menu->clear();
    QAction* heading = menu->addAction(tx(vbt::kProfileHeading));
    heading->setEnabled(false);
    QAction* shared = menu->addAction(tx(vbt::kSharedProfile));
    shared->setCheckable(true);
    shared->setChecked(!_profile);
    shared->setObjectName(QStringLiteral("venue-profile-shared"));
    connect(shared, &QAction::triggered, this, [this] { switchProfile(std::nullopt); });
    for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts) {
        if (!a.isOwnedByMe()) continue;
        QAction* item = menu->addAction(a.label);
        item->setCheckable(true);
        item->setChecked(_profile && *_profile == a.id);
        item->setObjectName(QStringLiteral("venue-profile-") + a.id);
        // Copied, because the action outlives the loop and the account list may be replaced before
        // it is clicked.
        const QString id = a.id;
        connect(item, &QAction::triggered, this, [this, id] { switchProfile(id); });
    }
}

// Brings the bar in line with the address, profile, page state and width. Whatever changes one of
// these calls it afterwards.
void VenueBrowserScreen::fitBar() {
    if (!_appBar) return;
    const QString line = addressLine();
    _addressLine->setText(line);
    _addressLine->setVisible(!line.isEmpty());
    // One line, cut: an account's label may be long.
    _profileChip->setPlainText(fontMetrics().elidedText(profileLabel(), Qt::ElideRight, 160) + QStringLiteral(" ▾"));
    _back->setEnabled(ready());
    _reload->setEnabled(ready());
    // Another profile would load nothing more in the demo.
    _profileChip->setEnabled(!_offline);
    // At 559 pixels the actions fold into the menu, at 560 they stand alone. A width of 0, before
    // any layout, counts as wide.
    const bool narrow = width() > 0 && width() < kNarrowBar;
    const bool inWindow = insideDesktopWindow();
    _more->setVisible(narrow);
    _codes->setVisible(!narrow);
    _outside->setVisible(!narrow);
    _minimiseButton->setVisible(!narrow && !inWindow);
    _minimiseButton->setEnabled(ready() || _offline);
}

void VenueBrowserScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBar();
}

// Texts fetched through tx() are fixed when set, so they are fetched again here. The demo's view
// is rebuilt at the address it shows.
void VenueBrowserScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        _profileChip->setToolTip(tx(vbt::kProfileTip));
        fillProfileMenu();
        fitBar();
        if (_offline) showOffline(_address.value_or(_page.address));
    }
}

}  // namespace quandrel
