/*
 * Builds the settings page once, in the constructor, and from then on only refreshes it. A theme,
 * language, haptics or classic-shell choice goes to its controller or holder, whose changed signal
 * calls redraw(), which reads the stored value back into the control. Blocks that depend on the
 * kind of user are built up front and shown or hidden by redraw(). The signed-in blocks exist only
 * if the constructor found them due, so their pointers can stay null. The server address is apart
 * from this: it is read once and written by saveUrl().
 */
#include "screens/common/settings_screen.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/entry_texts.h"
#include "platform/frame_governor.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/tied_to.h"
#include "platform/notices.h"
#include "platform/state_scope.h"
#include "screens/common/chat_only_switch.h"
#include "screens/entry/entry_column.h"
#include "l10n/settings_screen_texts.h"
#include "screens/settings/collaborators_screen.h"
#include "screens/settings/security_screen.h"
#include "screens/settings/settings_account.h"
#include "screens/settings/settings_data_block.h"
#include "screens/settings/settings_keys.h"
#include "screens/settings/settings_pieces.h"
#include "screens/settings/settings_telegram.h"
#include "shell/core/placeholder_screen.h"
#include "shell/core/chat_only_mode.h"
#include "shell/desktop/frame/economy_views.h"
#include "shell/core/page_registry.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "theme/app_theme.h"
#include "theme/outdoor_mode.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/switch_row.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/outdoor_mode_switch.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace T = entry_texts;
namespace sett = settingsScreenTexts;
namespace {

// The position is the segment number of the theme choice, so the order must match the segments
// given to _theme. Segment 1 stores light, and redraw() finds light at index 1 again.
constexpr ThemeMode kThemeOrder[] = {ThemeMode::dark, ThemeMode::light, ThemeMode::system};
// Indexed by the language segment: 0 stores "ru", 1 stores "en". redraw() holds the same mapping
// in its own condition, so both change together.
const char* const kLanguages[] = {"ru", "en"};

QWidget* heading(Text text) {
    auto* label = new ToneLabel(ToneLabel::Tone::muted, text);
    label->setPointSize(textSize::body, QFont::DemiBold);
    return label;
}
}  // namespace

// ---------------------------------------------------------------- the screen

SettingsScreen::SettingsScreen(const AppContext& context, bool signedIn, bool showServer, QWidget* parent)
    : QWidget(parent), _ctx(context), _signedIn(signedIn), _showServer(showServer) {
    setObjectName(QStringLiteral("SettingsScreen"));
    ShellPerf::loadEconomy();  // the economy switch shows the stored choice
    const EntryFrame frame = buildEntryFrame(this, new AppBar(T::kSettingsTitle), 760, false);
    QVBoxLayout* col = frame.column;
    col->setSpacing(space::sm);

    // Built even when it will be hidden, because the developer API block reads _url and redraw()
    // may show the block later if the user turns out to be an operator.
    _serverBlock = new QWidget;
    auto* server = columnLayout(_serverBlock, QMargins(0, 0, 0, space::lx), space::sm);
    server->addWidget(heading(T::kServerHeading));
    _url = new TextField(T::kServerField);
    _url->setObjectName(QStringLiteral("settings-server-url"));
    _url->setText(_ctx.get<ServerUrlHolder>().get());  // once; not refreshed afterwards
    // Enter in the field and the button below run the same save.
    connect(_url, &TextField::submitted, this, [this] { launch(saveUrl()); });
    server->addWidget(_url);
    auto* save = new KitButton(ButtonKind::filled, T::kSave);
    save->setObjectName(QStringLiteral("settings-server-save"));
    connect(save, &KitButton::clicked, this, [this] { launch(saveUrl()); });
    server->addWidget(save, 0, Qt::AlignLeft);
    col->addWidget(_serverBlock);

    // Sign-in protection: the page that sets up the code from an authenticator app.
    if (_signedIn) {
        auto* protection = new QWidget;
        auto* box = columnLayout(protection, QMargins(0, 0, 0, space::lx));
        _protection = new SettingsLinkTile(QStringLiteral("shield"), sett::protectionTitle, [this] {
            pushSettingsPage(_ctx, new SecurityScreen(_ctx));
        });
        _protection->setObjectName(QStringLiteral("settings-security"));
        box->addWidget(_protection);
        col->addWidget(protection);
    }

    // Team development: the git address of the developers' team, for its people and operators.
    _teamBlock = new QWidget;
    auto* team = columnLayout(_teamBlock, QMargins(0, 0, 0, space::lx));
    // Created with the user known now, who may be none; redraw() hands over the current one and
    // decides whether the block shows.
    _teamTile = new TeamDevelopmentTile(auth().state().user);
    team->addWidget(_teamTile);
    col->addWidget(_teamBlock);

    col->addWidget(heading(T::kThemeHeading));
    // The callback only stores the choice. The selected segment is set by redraw(), also when the
    // theme is changed from somewhere else.
    _theme = new SegmentedChoice({{T::kThemeDark, QStringLiteral("dark_mode")},
                                  {T::kThemeLight, QStringLiteral("light_mode")},
                                  {T::kThemeSystem, QStringLiteral("brightness_auto")}},
                                 [](int i) { launch(auth().setThemeMode(kThemeOrder[i])); });
    _theme->setObjectName(QStringLiteral("settings-theme"));
    col->addWidget(_theme);
    col->addSpacing(space::lx);

    col->addWidget(heading(T::kLanguageHeading));
    _language = new SegmentedChoice({{Text{"Русский", "Русский"}, QString()}, {Text{"English", "English"}, QString()}},
                                    [](int i) { launch(auth().setLocale(QString::fromLatin1(kLanguages[i]))); });
    _language->setObjectName(QStringLiteral("settings-language"));
    col->addWidget(_language);
    col->addSpacing(space::lx);

    col->addWidget(heading(T::kFeedbackHeading));
    _haptics = new SwitchRow(T::kHapticsTitle, T::kHapticsSub, settingsSwitchLook,
                             [](bool on) { launch(auth().setHapticsEnabled(on)); });
    _haptics->setObjectName(QStringLiteral("settings-haptics"));
    col->addWidget(_haptics);

    // How the app looks on this device: the classic screens, economy, chat-only and outdoor modes.
    if (_signedIn) {
        col->addSpacing(space::lx);
        col->addWidget(heading(T::kAppLookHeading));
        _classic = new SwitchRow(T::kClassicTitle, T::kClassicSub, settingsSwitchLook,
                                 [this](bool on) { launch(setClassic(on)); });
        _classic->setObjectName(QStringLiteral("settings-classic"));
        col->addWidget(_classic);
        col->addWidget(new EconomyModeSwitch);
        col->addWidget(new ChatOnlySwitch(_ctx.get<ChatOnlyMode>()));
        col->addWidget(new OutdoorModeSwitch(_ctx.get<OutdoorMode>()));
        // Connected only here, since the classic switch exists only in this branch.
        connect(&_ctx.get<ClassicShellNotifier>(), &Holder::changed, this, &SettingsScreen::redraw);
    }

    // What needs the server: its state loads side by side as the page opens, each block
    // applying its own answer while the page is there.
    if (_signedIn && auth().state().user) {
        // Decided once, as the page is built: redraw() never creates these blocks, it can only
        // hide or show the operator part.
        col->addSpacing(space::lx);
        _telegram = new SettingsTelegramBlock(_ctx);
        col->addWidget(_telegram);

        // One container for all that operators alone see, so redraw() switches it with a single
        // call when the user's operator flag changes.
        _operatorBlocks = new QWidget;
        auto* ops = columnLayout(_operatorBlocks, QMargins(0, space::lx, 0, 0), space::sm);
        _lisSkins = new SettingsVenueKeyBlock(_ctx, SettingsVenueKeyBlock::Venue::lisSkins);
        _csfloat = new SettingsVenueKeyBlock(_ctx, SettingsVenueKeyBlock::Venue::csfloat);
        ops->addWidget(_lisSkins);
        ops->addSpacing(space::lx);
        ops->addWidget(_csfloat);
        ops->addSpacing(space::lx);
        ops->addWidget(SettingsBlock::heading(sett::collaborators));
        auto* collaborators = new KitButton(ButtonKind::outlined, sett::collaborators);
        collaborators->setIconName(QStringLiteral("group"));
        collaborators->setObjectName(QStringLiteral("settings-collaborators"));
        connect(collaborators, &QPushButton::clicked, this, [this] {
            pushSettingsPage(_ctx, new CollaboratorsScreen(_ctx));
        });
        ops->addWidget(collaborators, 0, Qt::AlignLeft);
        ops->addSpacing(space::lx);
        // The block gets the address as it stands in the field, saved or not, and is told of each
        // edit below. The QPointer makes the getter answer with an empty string once the field is
        // gone, whichever of the two is destroyed first.
        _apiKey = new SettingsApiKeyBlock(_ctx, [url = QPointer<TextField>(_url)] { return url ? url->text() : QString(); });
        connect(_url, &TextField::edited, _apiKey, &SettingsApiKeyBlock::followServerField);
        ops->addWidget(_apiKey);
        col->addWidget(_operatorBlocks);

        col->addSpacing(space::lx);
        _webhook = new SettingsWebhookBlock(_ctx);
        col->addWidget(_webhook);

        col->addSpacing(space::lx);
        col->addWidget(new SettingsDataBlock(_ctx));
        col->addSpacing(space::lx);
        col->addWidget(new SettingsAccountBlock(_ctx));

        // Started last, when the widgets that will show the answers are in place. None waits for
        // another, so a slow answer holds up only its own block.
        launch(_telegram->load());
        launch(_csfloat->load());
        launch(_lisSkins->load());
        launch(_apiKey->load());
        launch(_webhook->load());
    }

    // These holders cover what redraw() reads on every page; the classic-shell holder is connected
    // above. A new value read in redraw() needs its holder connected too, or the page shows it
    // late.
    for (Holder* h : std::initializer_list<Holder*>{&auth(), &_ctx.get<ThemeModeHolder>(), &_ctx.get<LocaleHolder>(),
                                                    &_ctx.get<HapticsHolder>()})
        connect(h, &Holder::changed, this, &SettingsScreen::redraw);
    // Sets the first visibility, subtitle and switch positions, which the code above leaves open.
    redraw();
}

// Brings the controls in line with the stored state. It may run at any time and any number of
// times, so it creates nothing and tests the pointers that stay null on a signed-out page.
void SettingsScreen::redraw() {
    const auto& user = auth().state().user;
    // With no user this is false, so the operator parts stay hidden.
    const bool operatorUser = user && user->isOperator;
    // A page opened without the server flag still shows the address to an operator, and the block
    // goes again if that user is replaced by an ordinary one.
    _serverBlock->setVisible(_showServer || operatorUser);
    _teamTile->setUser(user);
    _teamBlock->setVisible(_signedIn && TeamDevelopmentTile::visibleFor(user));
    if (_protection) _protection->setSubtitle(user && user->twoFactorEnabled ? sett::protectionOn : sett::protectionOff);
    if (_operatorBlocks) _operatorBlocks->setVisible(operatorUser);
    const ThemeMode mode = _ctx.get<ThemeModeHolder>().get();
    for (int i = 0; i < 3; ++i) {
        if (kThemeOrder[i] == mode) _theme->setChosen(i);
    }
    // Only "en" selects segment 1; any other locale falls to segment 0, so one segment is always
    // chosen.
    _language->setChosen(AppLocalizations::tag(_ctx.get<LocaleHolder>().get()) == QLatin1String("en") ? 1 : 0);
    _haptics->setOn(_ctx.get<HapticsHolder>().get());
    if (_classic) _classic->setOn(_ctx.get<ClassicShellNotifier>().get());
}

QCoro::Task<> SettingsScreen::setClassic(bool classic) {
    // Tied to the screen: if it closes during the wait, the steps after this line do not run. The
    // pop comes last because it may take this page off the navigator.
    co_await tiedTo(this, _ctx.get<ClassicShellNotifier>().setClassic(classic));
    // The home shows the chosen shell from its first page.
    if (Navigator* root = Navigator::root()) root->popToFirst();
}

// Sends the address without surrounding spaces. The answer is the reason for a refusal, or nothing
// when the address was stored.
QCoro::Task<> SettingsScreen::saveUrl() {
    const std::optional<QString> refused =
        co_await tiedTo(this, _ctx.get<AuthController>().setServerUrl(_url->text().trimmed()));
    // A refused address stays in the field with the reason under it.
    _url->setError(refused);
    // On success the empty answer has just cleared an error left by an earlier try, and only then
    // is the notice due.
    if (!refused) Notices::show(tx(T::kServerSaved));
}

// The section's page: the full settings of a signed-in user, without the server address field.
QUANDREL_SECTION_PAGE(settings, [](const AppContext& c) -> QWidget* { return new SettingsScreen(c, true, false); });

}  // namespace quandrel
