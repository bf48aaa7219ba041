/*
 * Keeps one account's card in step with the accounts holder. The constructor builds the fixed
 * pieces; rebuild() copies the held account's flags into them and makes a new banner when the
 * viewer's role changes. A flip goes from a switch through launch() to a toggle coroutine, which
 * raises a busy flag, asks the accounts controller and lowers the flag. The requested value is
 * never written to a switch here, so after a refusal the next rebuild() shows the held value
 * again.
 */
#include "screens/accounts/auto_mode_card.h"

#include <QFrame>
#include <QVBoxLayout>

#include "l10n/account_detail_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/venue_keys.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/metrics.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {

namespace adt = accountDetailTexts;

namespace {

// Handed to the rows as a function, so each call reads the theme that is current then.
SwitchRowLook manualRowLook() {
    const AppTheme& t = AppTheme::current();
    SwitchRowLook look;
    look.padV = space::sm;
    look.titleFont = AppTheme::textFont(14, QFont::DemiBold);
    look.subtitleFont = AppTheme::textFont(12.5);
    look.accent = t.shown(tone::cyan);
    return look;
}

}  // namespace

AutoModeCard::AutoModeCard(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("auto-mode-card"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(space::s);

    _keys = new QWidget;
    _keys->setObjectName(QStringLiteral("key-rows"));
    auto* keys = flushColumn(_keys, space::xxs);
    keys->addWidget(new VenueKeyRow(_ctx, _accountId, &marketKeySpec()));
    keys->addWidget(new VenueKeyRow(_ctx, _accountId, nullptr));
    keys->addWidget(new VenueKeyRow(_ctx, _accountId, &aimMarketKeySpec()));
    keys->addWidget(new VenueKeyRow(_ctx, _accountId, &waxpeerKeySpec()));
    _column->addWidget(_keys);

    const AppTheme& t = AppTheme::current();
    auto* manual = new TintCard(t.role(t.surface).rgba(), 0.5);
    _manual = manual;
    _manual->setObjectName(QStringLiteral("manual-mode-panel"));
    auto* rows = columnLayout(_manual, QMargins(space::xs, space::xxs, space::xs, space::xxs), 0);
    _track = new SwitchRow(adt::kTrackTitle, adt::kTrackText, manualRowLook, [this](bool on) {
        launch(toggleTrack(on));
    });
    _track->setObjectName(QStringLiteral("auto-track-switch"));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    _list = new SwitchRow(adt::kListTitle, adt::kListText, manualRowLook, [this](bool on) { launch(toggleList(on)); });
    _list->setObjectName(QStringLiteral("auto-list-switch"));
    // Each glow is created on its row and no pointer is kept; rebuild() finds it again with
    // findChild().
    for (SwitchRow* row : {_track, _list}) new HoverGlow(row, 0, radius::small);
    rows->addWidget(_track);
    rows->addWidget(divider);
    rows->addWidget(_list);
    _column->addWidget(_manual);

    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AutoModeCard::rebuild);
    rebuild();
}

void AutoModeCard::rebuild() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    // Shown only inside its parent: a row made before it is laid out must not open a window.
    if (!a)
        hide();
    else if (parentWidget())
        show();
    // With no held account there is nothing to read, so the pieces keep their last values behind
    // the hidden card.
    if (!a) return;
    _keys->setVisible(a->isOwnedByMe());
    const bool readOnly = a->isReadOnlyForMe();
    // The banner gets its action when it is made, so a change of role needs a new one. The empty
    // optional differs from either bool, which makes the first call build it; an owner who becomes
    // a viewer goes from false to true and gets a banner without an action.
    if (!_banner || _bannerReadOnly != readOnly) {
        delete _banner;
        AutoModeBanner::Change change;
        // A viewer's banner has no action: its switch stays disabled.
        if (!readOnly)
            change = [self = QPointer<AutoModeCard>(this)](bool on) {
                if (self) launch(self->toggleMode(on));
            };
        _banner = new AutoModeBanner(_ctx, a->autoMode, _modeBusy, std::move(change));
        _bannerReadOnly = readOnly;
        // Index 1 lies between the key rows and the manual panel, also on replacement, because
        // deleting the old banner took it out of the layout.
        _column->insertWidget(1, _banner);
    }
    _banner->setOn(a->autoMode);
    _banner->setBusy(_modeBusy);
    _manual->setVisible(!a->autoMode);
    _track->setOn(a->autoTrackNewItems);
    _list->setOn(a->autoListUnlistedItems);
    // Each switch has its own busy flag, so a running request for one leaves the other usable.
    _track->setEnabled(!_trackBusy && !readOnly);
    _list->setEnabled(!_listBusy && !readOnly);
    for (SwitchRow* row : {_track, _list})
        if (auto* glow = row->findChild<HoverGlow*>()) glow->setEnabled(row->isEnabled());
}

QCoro::Task<> AutoModeCard::toggleMode(bool value) {
    _modeBusy = true;
    rebuild();
    std::optional<QString> refused;
    try {
        co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().setAutoMode(_accountId, value));
    } catch (const OwnerGone&) {
        // The card is destroyed by now, so this must leave before the flag and rebuild() below
        // touch it. It has to stand ahead of the catch-all, which would swallow it.
        throw;
    } catch (const ApiException& e) {
        refused = e.message();
    } catch (...) {
        // Failures of another kind change nothing here.
    }
    if (refused) Notices::show(*refused);
    _modeBusy = false;
    rebuild();
}

QCoro::Task<> AutoModeCard::toggleTrack(bool value) {
    return toggleSwitch(_trackBusy, &AccountsController::setAutoTrackNewItems, value);
}

QCoro::Task<> AutoModeCard::toggleList(bool value) {
    return toggleSwitch(_listBusy, &AccountsController::setAutoListUnlistedItems, value);
}

// Shared by toggleTrack() and toggleList(). `busy` refers to a member of the card, so it stays
// valid across the wait for as long as the card lives. Unlike toggleMode(), a refusal shows no
// notice here.
QCoro::Task<> AutoModeCard::toggleSwitch(bool& busy, AutoSetter set, bool value) {
    busy = true;
    rebuild();
    try {
        co_await tiedTo(this, (_ctx.get<AccountsHolder>().controller().*set)(_accountId, value));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        // The switch keeps showing what the server last held.
    }
    busy = false;
    rebuild();
}

}  // namespace quandrel
