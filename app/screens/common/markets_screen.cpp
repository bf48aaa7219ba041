/*
 * Lets the user pick an account profile and then opens a market site in the built-in browser under
 * it. The constructor builds the panels and draws the chips once from what is already known; start
 * then restores the last used profile and loads the accounts if none are held. The chips and the
 * open method share _chosen, where no value means the shared profile. The chips are drawn anew
 * after each choice and whenever the accounts change.
 */
#include "screens/common/markets_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/venue_browser_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/tied_to.h"
#include "shell/core/page_registry.h"
#include "shell/core/shell_controller.h"
#include "state/accounts_controller.h"
#include "state/venue_profiles.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace vbt = venueBrowserTexts;

// An account's label on its chip stays on one line.
constexpr int kChipTextWidth = 220;

// Labels are set to plain text so that Qt doesn't read markup into a site's name or note. The text
// column takes the spare width, which keeps the chevron at the right edge.
QWidget* siteRow(const VenueSite& site) {
    auto* row = new QWidget;
    auto* line = flushRow(row, space::m);
    line->addWidget(new IconView(site.icon, 24, site.accent), 0, Qt::AlignVCenter);
    auto* texts = flushColumn(nullptr, 2);
    auto* label = new QLabel(site.label);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* note = new QLabel(site.about);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(label);
    texts->addWidget(note);
    line->addLayout(texts, 1);
    line->addWidget(new IconView(QStringLiteral("chevron_right"), 20), 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

MarketsScreen::MarketsScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "MarketsScreen", vbt::kMarketsTitle, parent) {
    addPanel(new KitSectionHeader(tx(vbt::kWhichAccount)));
    auto* note = new QLabel(tx(vbt::kSitesNote));
    note->setObjectName(QStringLiteral("markets-note"));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    addPanel(note);
    _chipBox = new QWidget;
    _chipRow = new WrapLayout(space::s, space::s, _chipBox);
    addPanel(_chipBox);
    addPanel(new KitSectionHeader(tx(vbt::kWhichSite)));
    for (const VenueSite& site : venueSites()) {
        // The site is captured by value, since the click comes long after the loop variable is
        // gone.
        auto* panel = new KitPanel(siteRow(site), inset::panel, tiedTo(this, [this, site] { launch(open(site)); }),
                                   site.accent);
        panel->setObjectName(QStringLiteral("markets-site"));
        panel->setProperty("quandrel.site", site.label);
        _sites << panel;
        addPanel(panel);
    }
    connect(&context.get<AccountsHolder>(), &Holder::changed, this, &MarketsScreen::renderChips);
    renderChips();
    // Started right after the screen, not within it.
    QTimer::singleShot(0, this, [this] { launch(start()); });
}

// Draws the chips before the load, so the remembered choice shows at once if its account is held
// already. The signal started() follows in either case, with or without a load.
QCoro::Task<> MarketsScreen::start() {
    _chosen = VenueProfiles::lastUsed();
    renderChips();
    AccountsHolder& holder = context().get<AccountsHolder>();
    if (holder.state().accounts.empty()) {
        // The controller is kept for the read even if the session replaces it meanwhile.
        const std::shared_ptr<AccountsController> controller = holder.controller().shared_from_this();
        // The task is made while the shared pointer above keeps the controller alive, and that
        // pointer stays in the coroutine's frame across the wait.
        QCoro::Task<> loading = controller->load();
        co_await tiedTo(this, std::move(loading));
    }
    Q_EMIT started();
}

// Returns the id of the chip to mark, or an empty string for the shared one. A chosen profile that
// isn't among the user's own accounts marks the shared chip, yet _chosen keeps it, so the mark
// appears once the account is listed.
QString MarketsScreen::selectedChip() const {
    if (!_chosen) return {};
    for (const MarketAccount& a : context().get<AccountsHolder>().state().accounts)
        if (a.isOwnedByMe() && a.id == *_chosen) return a.id;
    return {};
}

void MarketsScreen::choose(const std::optional<QString>& profile) {
    // An empty id is stored as no value, which keeps a single form for the shared profile.
    _chosen = profile && !profile->isEmpty() ? profile : std::nullopt;
    renderChips();
}

void MarketsScreen::renderChips() {
    // A chip's click leads back here through choose, so the chip may still be sending its signal;
    // deleting it at once would destroy the sender in the middle of the call.
    for (QPushButton* chip : _chips) chip->deleteLater();
    _chips.clear();
    const QString selected = selectedChip();
    auto add = [this, &selected](const QString& id, const QString& label) {
        // The shared chip has an empty id, which equals the empty selection, so exactly this chip
        // is marked when no account is.
        const bool on = id == selected;
        const QString shown = fontMetrics().elidedText(label, Qt::ElideRight, kChipTextWidth);
        auto* chip = new KitButton(on ? ButtonKind::filled : ButtonKind::outlined, shown, _chipBox);
        chip->setObjectName(QStringLiteral("markets-chip"));
        chip->setProperty("quandrel.profile", id);
        chip->setCheckable(true);
        chip->setChecked(on);
        // The full label is kept as a tooltip only when the shown one was cut.
        if (shown != label) chip->setToolTip(label);
        connect(chip, &QPushButton::clicked, this, [this, id] {
            choose(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
        });
        _chipRow->addWidget(chip);
        _chips << chip;
    };
    add(QString(), tx(vbt::kShared));
    for (const MarketAccount& a : context().get<AccountsHolder>().state().accounts)
        if (a.isOwnedByMe()) add(a.id, a.label);
}

// The site is taken by value because the coroutine outlives the caller's expression; a reference
// could dangle after the wait.
QCoro::Task<> MarketsScreen::open(VenueSite site) {
    // The profile as held: a remembered account not listed yet still opens under its own.
    const std::optional<QString> profile = _chosen;
    VenueProfiles::remember(profile);
    ShellWindowScope* scope = ShellWindowScope::maybeOf(this);
    // Held weakly, as the window may be closed while the browser is open; it is tested again after
    // the wait.
    const QPointer<ShellWindow> window = scope ? scope->window() : nullptr;
    // The window's own navigator comes first, then the context's, then the root one.
    Navigator* navigator = window && window->navigator() ? window->navigator() : context().navigator();
    if (!navigator) navigator = Navigator::root();
    std::unique_ptr<VenueBrowserScreen> page = buildVenuePage(context(), QUrl(site.address), site.label, profile);
    if (!page || !navigator) co_return;
    // The page is released only after both checks passed, so an early return still frees it.
    QCoro::Task<QVariant> shown = navigator->pushForResult(page.release(), QStringLiteral("VenueBrowserScreen"));
    co_await std::move(shown);
    // The browser named the window after its page; the window is the section's again.
    if (window) window->setTitle(window->app.title);
}

QUANDREL_SECTION_PAGE(markets, [](const AppContext& c) -> QWidget* { return new MarketsScreen(c); });

}  // namespace quandrel
