/*
 * Builds two desk panels, one that opens venue sites and one that reports on a VPN service. Both
 * work the same way: state changes lead to render(), which describes the whole panel in a
 * DeskObject and hands it to the frame. The first takes its options from the shared account list
 * and follows that holder's change signal, while the second draws what its reader last got from
 * the server. Both draw once in the constructor and begin their asynchronous work from the event
 * loop. Opening a page goes through a navigator and waits there for the page's result.
 */
#include "objects/overview/markets_object.h"

#include <QPointer>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "l10n/markets_texts.h"
#include "navigation/deferred_sections.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "shell/core/object_panels.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/venue_profiles.h"
#include "theme/object_style.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"

namespace quandrel {
namespace {

namespace mkt = marketsTexts;
using mkt::mk;

// The navigator full pages go on: the context's, else the window's root.
Navigator* marketsNavigator(const AppContext& context) {
    return context.navigator() ? context.navigator() : Navigator::root();
}

}  // namespace

// ---- venue sites ----

MarketsObject::MarketsObject(const AppContext& context, QWidget* parent) : FramedPanel(QStringLiteral("markets-object"), parent), _ctx(context) {
    setProperty("quandrel.updatesInPlace", true);
    // The account list belongs to the shared holder, so a change made elsewhere also has to
    // rebuild the profile options and check the selection again.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &MarketsObject::render);
    render();
    // Started after the constructor, not inside it.
    QTimer::singleShot(0, this, [this] { launch(start()); });
}

// Draws with the remembered profile before waiting for accounts, so the sites can be used at once.
// A list that already holds accounts skips the load and goes straight to the signal. An exception
// out of the load would skip the signal.
QCoro::Task<> MarketsObject::start() {
    _chosen = VenueProfiles::lastUsed();
    render();
    AccountsHolder& holder = _ctx.get<AccountsHolder>();
    if (holder.state().accounts.empty()) {
        // The controller is kept for the read even if the session replaces it meanwhile.
        const std::shared_ptr<AccountsController> controller = holder.controller().shared_from_this();
        QCoro::Task<> loading = controller->load();
        co_await tiedTo(this, std::move(loading));
    }
    Q_EMIT started();
}

// A choice is held in the panel alone; open() is what remembers it, so a profile picked without
// opening a site does not become the last used one. An empty id and no value both end as no value,
// the form used for the shared profile.
void MarketsObject::choose(const std::optional<QString>& profile) {
    _chosen = profile && !profile->isEmpty() ? profile : std::nullopt;
    render();
}

// Title and address are taken by value because the coroutine outlives the tap that started it, and
// a render in the meantime may replace the row that held them.
QCoro::Task<> MarketsObject::open(QString title, QString address) {
    const QUrl link(address);
    // Copied once, so the profile remembered and the one the page is built with are the same.
    const std::optional<QString> profile = _chosen;
    VenueProfiles::remember(profile);
    std::unique_ptr<VenueBrowserScreen> page = buildVenuePage(_ctx, link, title, profile);
    Navigator* navigator = marketsNavigator(_ctx);
    // Both are checked before release(): with no navigator to take the page, the unique_ptr still
    // owns it and frees it on return.
    if (!page || !navigator) co_return;
    QCoro::Task<QVariant> shown = navigator->pushForResult(page.release(), QStringLiteral("VenueBrowserScreen"));
    co_await std::move(shown);
}

void MarketsObject::render() {
    // The sections' taps stay with this object's frame; none outlives it.
    QList<QPair<QString, QString>> options{{QString(), mk(mkt::kShared)}};
    bool chosenIsOwn = false;
    for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts) {
        // Accounts that are not the user's own are not offered, and a chosen id among them does
        // not count as selected.
        if (!a.isOwnedByMe()) continue;
        options.append({a.id, a.label});
        if (_chosen && a.id == *_chosen) chosenIsOwn = true;
    }
    // The selection shown can differ from _chosen, which is left alone. With _chosen "a2" and no
    // accounts loaded, _selected is ""; when the list arrives with the user's own "a2", the next
    // render selects it without another choice.
    _selected = chosenIsOwn ? *_chosen : QString();
    const QString selected = _selected;

    DeskObject o;
    o.kind = QStringLiteral("markets");
    o.subtitle = mk(mkt::kSitesSubtitle);
    o.sections.append([] { return objNote(mk(mkt::kSitesNote), std::nullopt, {}, QStringLiteral("markets-note")); });
    // Options and selection are captured by value, so a section built later still shows the state
    // of the render that described it.
    o.sections.append([options, selected, this]() -> QWidget* {
        return objChoice(
            options, selected,
            [this](const QString& value) {
                // Turns the shared option's empty id back into no value, the reverse of what
                // render() does for the selection.
                choose(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
            },
            QStringLiteral("markets-profile"));
    });
    ObjKeep* keep = _keep;
    // The sites' rows stay through a change of accounts or of the chosen profile.
    QList<KeptPart> sites;
    for (const VenueSite& site : venueSites()) {
        ObjRowSpec spec;
        spec.title = site.label;
        spec.text = site.about;
        spec.dot = objtone::pink;
        // The key comes from the label, so two sites with the same label would share one key.
        spec.key = QStringLiteral("site-") + site.label;
        spec.onTap = [this, site] { launch(open(site.label, site.address)); };
        // The icon is a widget, so it is made when this callback runs and not for each description
        // that render() puts together.
        const auto mark = [](ObjRowSpec& row) {
            row.trailing = new IconView(QStringLiteral("north_east"), 18, QColor::fromRgba(objtone::grey));
        };
        // The address is otherwise found only inside the onTap closure, which cannot be compared,
        // so it is passed along separately as part of the row's look.
        sites << objRowPart(spec, keep, mark, lookOf(site.address));
    }
    KeptColumn* list = objKeptList(keep, QStringLiteral("market-sites"), 0, sites);
    o.sections.append([list] { return list; });
    // The main button opens the first site, so the order of venueSites() decides its label and
    // target, and that list must not be empty. The copy is what the button's closure keeps.
    const VenueSite market = venueSites().first();
    o.primary = ObjAct{mk(mkt::kOpen) + market.label, QStringLiteral("sell"),
                       [this, market] {
                           launch(open(market.label, market.address));
                       },
                       false, QStringLiteral("markets-open"), {}};
    _frame->setObject(std::move(o));
}

// ---- VPN ----

VpnStatus VpnStatus::fromJson(const Json& answer) {
    // Starts from the defaults and takes a field only when its type fits. For example, service 5
    // with viaVpn true gives service "unknown" and viaVpn true: one bad field does not spoil the
    // others.
    VpnStatus s;
    if (!answer.is_object()) return s;
    if (const auto service = answer.find("service"); service != answer.end() && service->is_string())
        s.service = toQString(*service);
    s.downSince = jr::lenTime(answer, "downSince");
    // No value is distinct from false here: render() leaves the connection row out when the server
    // did not say, and shows a "not via VPN" row for false.
    if (const auto via = answer.find("viaVpn"); via != answer.end() && via->is_boolean()) s.viaVpn = via->get<bool>();
    return s;
}

// Any service word other than "up" and "down", including the default "unknown", reads as not
// checked and has no dot.
VpnStatus::Words VpnStatus::serviceWords() const {
    if (service == QLatin1String("up")) return {mk(mkt::kUp), objtone::positive};
    if (service == QLatin1String("down")) {
        QString text = mk(mkt::kDown);
        // The time is turned to the user's local zone and shown as day.month hours:minutes.
        // Without it the sentence still reads, as this middle part is simply left out.
        if (downSince) text += mk(mkt::kDownSince) + downSince->toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
        return {text + mk(mkt::kDownKnown), objtone::danger};
    }
    return {mk(mkt::kNotChecked), std::nullopt};
}

// An answer that is not an object does not read, and the status shown stays; so does a failure,
// which the object never shows.
ReadSource<VpnStatus> vpnSource(const AppContext& context) {
    // The client is looked up in the scope at each read, so a client replaced between reads is
    // picked up. The shared pointer keeps it alive while the request is out. The scope is held by
    // plain pointer and must outlive the source.
    StateScope* scope = &context.scope();
    ReadSource<VpnStatus> s;
    s.get = [scope](bool) -> QCoro::Task<VpnStatus> {
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        const Json answer = co_await client->getJson(QStringLiteral("/auth/vpn-status"));
        // Throwing makes this a failed read; fromJson() would instead return a default "unknown"
        // status that replaces the one on screen.
        if (!answer.is_object()) throw std::runtime_error("vpn status is not an object");
        co_return VpnStatus::fromJson(answer);
    };
    return s;
}

VpnObject::VpnObject(const AppContext& context, QWidget* parent)
    : FramedPanel(QStringLiteral("vpn-object"), parent), _ctx(context), _read(this, vpnSource(context)) {
    setProperty("quandrel.updatesInPlace", true);
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    render();
    // Queued, so whoever creates the panel can connect to loaded() before the read starts; the
    // timer is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] { launch(load()); });
}

QCoro::Task<> VpnObject::load() { return _read.read(); }

// Static and given its own copy of the context, so the wait for the cabinet page does not depend
// on the panel that opened it.
QCoro::Task<> VpnObject::openCabinet(AppContext context) {
    Navigator* navigator = marketsNavigator(context);
    if (!navigator) co_return;
    QCoro::Task<QVariant> shown = navigator->pushForResult(vpnCabinetSection(context), QStringLiteral("VpnCabinet"));
    co_await std::move(shown);
}

void VpnObject::render() {
    DeskObject o;
    o.kind = QStringLiteral("vpn");
    o.busy = busy();
    o.subtitle = mk(mkt::kVpnSubtitle) + (busy() ? mk(mkt::kVpnChecking) : QString());
    o.onRefresh = tiedTo(this, [this] { launch(load()); });
    ObjKeep* keep = _keep;
    // The test is on the value and not on busy(), so the last status stays visible during a
    // refresh. Before the first answer the panel has just its notes and actions.
    if (status()) {
        // The section gets its own copy, so a later read cannot change the status under it.
        const VpnStatus status = *this->status();
        o.sections.append([status, keep]() -> QWidget* {
            auto* rows = new QWidget;
            auto* column = flushColumn(rows, 0);
            const VpnStatus::Words words = status.serviceWords();
            ObjRowSpec service;
            service.title = mk(mkt::kServiceRow);
            service.text = words.text;
            service.dot = words.dot;
            service.key = QStringLiteral("vpn-service");
            column->addWidget(new ObjRow(service, keep));
            if (status.viaVpn) {
                ObjRowSpec visit;
                visit.title = mk(mkt::kThisVisit);
                visit.text = mk(*status.viaVpn ? mkt::kViaVpn : mkt::kNotViaVpn);
                // Coming through the VPN earns the positive dot; the opposite is stated without a
                // dot.
                if (*status.viaVpn) visit.dot = objtone::positive;
                visit.key = QStringLiteral("vpn-this-visit");
                column->addWidget(new ObjRow(visit, keep));
            }
            return rows;
        });
    }
    o.sections.append([] { return objNote(mk(mkt::kCabinetNote), objtone::soft, {}, QStringLiteral("vpn-cabinet-note")); });
    o.sections.append([] {
        return objNote(mk(mkt::kAppNoteBefore) + kMakerSiteName + mk(mkt::kAppNoteAfter), std::nullopt, {},
                       QStringLiteral("vpn-app-note"));
    });
    const AppContext context = _ctx;
    // The context is captured instead of the panel, so the action does not reach back into a panel
    // that may be gone.
    o.primary = ObjAct{mk(mkt::kOpenCabinet), QStringLiteral("vpn_lock"), [context] { launch(VpnObject::openCabinet(context)); },
                       false, QStringLiteral("vpn-open"), {}};
    o.more.append(ObjAct{mk(mkt::kDownload), QStringLiteral("download"),
                         [context] { openVenueTab(context, QUrl(kVpnAppDownloadAddress)); }, false,
                         QStringLiteral("vpn-download"), {}});
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(markets, "markets", [](const ObjectPanelAsk& ask) -> QWidget* {
    // Without a context there is nothing to read accounts from, so no panel is made.
    if (!ask.context) return nullptr;
    return new MarketsObject(*ask.context);
});

QUANDREL_OBJECT_PANEL(vpn, "vpn", [](const ObjectPanelAsk& ask) -> QWidget* {
    if (!ask.context) return nullptr;
    return new VpnObject(*ask.context);
});

}  // namespace quandrel
