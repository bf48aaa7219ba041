/*
 * Shows the users' administration: a searchable, sortable list of cards under a header with the
 * fee panel and the win-back panel. load reads users and fee settings together through _read,
 * whose onShow calls rebuild; that picks the centre page or the list. refreshList then turns the
 * users into ordered, filtered positions in _shown with matching _keys, and the row widget asks
 * card for a view by index. Those positions point into the listing held by _read, so a changed
 * list of users has to go through refreshList before cards are made from it.
 */
#include "screens/settings/admin_users_screen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/admin_users_texts.h"
#include "l10n/insight_panel_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "platform/tied_to.h"
#include "screens/settings/admin_user_card.h"
#include "screens/settings/fee_panel.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/operator/win_back_panel.h"

namespace quandrel {
namespace ip = insightPanelTexts;
namespace aut = adminUsersTexts;

namespace {

// Both are asked at once and both awaited whatever the first gives, so neither outlives the
// client it runs on; the first failure is the read's.
QCoro::Task<AdminUsersScreen::Listing> auListing(std::shared_ptr<ApiClient> client) {
    QCoro::Task<std::vector<AdminUser>> usersCall = client->adminUsers();
    QCoro::Task<ServiceFeeConfig> feeCall = client->adminServiceFee();
    AdminUsersScreen::Listing listing;
    std::exception_ptr failure;
    // Caught and kept for later: leaving here would skip the wait for the second call.
    try {
        listing.users = co_await std::move(usersCall);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        listing.fee = co_await std::move(feeCall);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    // The listing is given whole or not at all: users that arrived are dropped when the fee
    // settings failed.
    if (failure) std::rethrow_exception(failure);
    co_return listing;
}

constexpr int kAuSide = 16;
constexpr int kAuCardGap = 10;
constexpr int kAuCardGuess = 280;
constexpr QRgb kAuSortOn = 0xFF2EE6F0;

// On the client current at the moment of sending; its own frame keeps that client alive.
QCoro::Task<WinBackSent> auSendOnCurrentClient(AppContext context, QString userId, std::optional<QString> text) {
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    co_return co_await client->adminSendWinBack(std::move(userId), std::move(text));
}

// As a coroutine with the pointer as its parameter, it keeps its own share of the client until the
// report is in.
QCoro::Task<WinBackReport> auWinBackOn(std::shared_ptr<ApiClient> client) { co_return co_await client->adminWinBack(); }

// One item of the list held to the readable column of whatever width it is given, with room
// below it.
class AuReadable final : public QWidget {
public:
    AuReadable(QWidget* child, int above, int below) : _child(child), _above(above), _below(below) {
        child->setParent(this);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // The child is measured at the inner width, since text wraps differently at the full one. With
    // nothing above and 10 below, a child 200 high gives 210.
    [[nodiscard]] int heightForWidth(int w) const override {
        const int inner = innerWidth(w);
        const int h = _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
        return _above + h + _below;
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Measured at the present width; at least 1, because a widget not yet laid out may have
        // none.
        const int w = std::max(width(), 1);
        return {w, heightForWidth(w)};
    }

protected:
    // The child is placed by hand and no QLayout watches it, so Qt posts its change of size here
    // as a LayoutRequest.
    bool event(QEvent* e) override {
        // The child's size changed: the list measures this item again.
        if (e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }
    // Uses the same insets as the measuring, so the child gets the width its height was worked out
    // for. Its height is held at zero or more when the item is lower than its own margins.
    void resizeEvent(QResizeEvent*) override {
        const QMargins m = margins(width());
        _child->setGeometry(m.left(), _above, innerWidth(width()), std::max(0, height() - _above - _below));
    }

private:
    [[nodiscard]] static QMargins margins(int w) { return readableInsets(w, QMargins(kAuSide, 0, kAuSide, 0)); }
    [[nodiscard]] static int innerWidth(int w) {
        const QMargins m = margins(w);
        // Insets wider than the item would give a negative width: 20 less 32 is -12 and becomes 0.
        return std::max(0, w - m.left() - m.right());
    }
    QWidget* _child;
    int _above, _below;
};

// The figure the by-profit order ranks a user by; none without a board.
std::optional<qint64> auProfitOf(const AdminUser& u) {
    if (!u.board) return std::nullopt;
    return u.board->sortProfitMinor;
}

// The smaller rank comes first. The operator test precedes the approval test, so an approved
// operator ranks 2 and not 1.
int auRank(const AdminUser& u) {
    if (u.isOperator) return 2;
    return u.approved ? 1 : 0;
}

// The places of the users in the order chosen: waiting, approved, operators, each newest
// first; or those with a board by profit, larger first, then the rest newest first.
std::vector<int> auOrder(const std::vector<AdminUser>& all, bool byProfit) {
    // Positions are sorted instead of users: nothing heavy is copied, and refreshList can keep the
    // result as it is.
    std::vector<int> idx(all.size());
    for (size_t i = 0; i < all.size(); ++i) idx[i] = int(i);
    if (!byProfit) {
        // A stable sort, so users equal in rank and time keep the order the server gave them and
        // don't change places between two runs.
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            const AdminUser& ua = all[size_t(a)];
            const AdminUser& ub = all[size_t(b)];
            const int ra = auRank(ua), rb = auRank(ub);
            if (ra != rb) return ra < rb;
            return ua.createdAt > ub.createdAt;
        });
    } else {
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            const AdminUser& ua = all[size_t(a)];
            const AdminUser& ub = all[size_t(b)];
            const std::optional<qint64> pa = auProfitOf(ua), pb = auProfitOf(ub);
            // Having a figure counts before its size, so a loss still stands ahead of no board:
            // 300, none and -50 come out as 300, -50, none.
            if (pa.has_value() != pb.has_value()) return pa.has_value();
            // Equal profits compare as neither first and keep their incoming order; the date is
            // not looked at.
            if (pa) return *pa > *pb;
            return ua.createdAt > ub.createdAt;
        });
    }
    return idx;
}

}  // namespace

// Gives copies of the users in the very order the list uses, since both go through auOrder.
std::vector<AdminUser> AdminUsersScreen::sorted(const std::vector<AdminUser>& users, bool byProfit) {
    std::vector<AdminUser> out;
    out.reserve(users.size());
    for (int i : auOrder(users, byProfit)) out.push_back(users[size_t(i)]);
    return out;
}

// Finds the text anywhere in the e-mail, display name, team login or an account's label, without
// regard to case. " AI " becomes "ai" and finds an account labelled "Main"; a blank search matches
// everyone.
bool AdminUsersScreen::matches(const AdminUser& u, const QString& search) {
    const QString q = search.trimmed().toLower();
    if (q.isEmpty()) return true;
    if (u.email.toLower().contains(q)) return true;
    if (u.displayName && u.displayName->toLower().contains(q)) return true;
    if (u.teamLogin && u.teamLogin->toLower().contains(q)) return true;
    return std::any_of(u.accounts.begin(), u.accounts.end(),
                       [&](const AdminAccount& a) { return a.label.toLower().contains(q); });
}

// The order of the steps matters: the header needs _rows, rebuild needs the header's widgets and
// the stored sort order, and the first load starts once what its callbacks touch exists.
AdminUsersScreen::AdminUsersScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context), _read(this) {
    StateScope* scope = &context.scope();
    // The client is looked up on each read, so a reload uses the one current then. The source
    // keeps a plain pointer to the scope, which has to outlive the reads.
    _read.setSource({{}, [scope](bool) { return auListing(scope->get<ApiClientHolder>().get()); }});
    // A read under way leaves the view as it is: a failed one keeps its retry until the next lands.
    _read.onShow = [this] {
        if (_read.busy()) return;
        // After a failed read the fee panel stays as it was.
        if (!_read.failed()) rebuildFeePanel();
        rebuild();
    };
    _read.onSettled = [this] { Q_EMIT loadEnded(); };
    setObjectName(QStringLiteral("AdminUsersScreen"));
    auto* column = flushColumn(this, 0);
    auto* bar = new AppBar(ip::kAdminUsersTitle);
    _sortButton = new IconButton(QStringLiteral("sort"), aut::kSortByProfit);
    _sortButton->setObjectName(QStringLiteral("admin-users-sort"));
    connect(_sortButton, &QToolButton::clicked, this, [this] { setByProfit(!_byProfit); });
    bar->addAction(_sortButton);
    auto* refreshButton = new IconButton(QStringLiteral("refresh"), ip::kRefresh);
    refreshButton->setObjectName(QStringLiteral("admin-users-refresh"));
    connect(refreshButton, &QToolButton::clicked, this, [this] { launch(refresh()); });
    bar->addAction(refreshButton);
    column->addWidget(bar);

    auto* stackHost = new QWidget;
    auto* stack = new QStackedLayout(stackHost);
    _centre = new QWidget;
    _centre->setObjectName(QStringLiteral("admin-users-centre"));
    // A starting width for the insets; resizeEvent replaces them with those of the real width.
    auto* centreColumn = columnLayout(_centre, readableInsets(860, inset::page));
    stack->addWidget(_centre);
    // The rows ask for cards by index, and card answers from _shown as refreshList last filled it.
    _rows = new LazyRows(tiedTo(this, [this](int index) -> QWidget* { return card(index); }));
    _rows->setObjectName(QStringLiteral("admin-users-list"));
    // Pulling the list down runs the same refresh as the button in the bar, the win-back panel
    // included.
    connect(_rows, &LazyRows::refreshRequested, this, [this] { launch(_rows->scroll()->finishPull(this, refresh())); });
    stack->addWidget(_rows);
    column->addWidget(new GlowBackground(stackHost), 1);

    rebuildHeader();
    // The stored order, when one is stored; a store that cannot be read leaves the default.
    const Preferences& prefs = _ctx.get<Preferences>();
    const QString key = QString::fromLatin1(kAdminUsersByProfitKey);
    // Set directly and not through setByProfit, which would write the value just read back to the
    // store.
    if (prefs.contains(key)) _byProfit = prefs.boolValue(key, false);
    updateSortButton();
    // No users are held yet, so this puts up the loading ring before the first read starts.
    rebuild();
    launch(load());
}

AdminUsersScreen::~AdminUsersScreen() = default;

WinBackPanel* AdminUsersScreen::winBack() const { return _winBack; }

FeePanel* AdminUsersScreen::feePanel() const { return _feePanel; }

// Reads the listing alone. Retry and the user actions use it so that the win-back panel survives;
// refresh renews that panel as well.
QCoro::Task<> AdminUsersScreen::load() {
    QCoro::Task<> reading = _read.read(true);
    co_await tiedTo(this, std::move(reading));
}

const std::optional<std::vector<AdminUser>>& AdminUsersScreen::users() const {
    // Gives the returned reference something lasting to point to while no listing is held.
    static const std::optional<std::vector<AdminUser>> none;
    return _read.value() ? _read.value()->users : none;
}

const std::optional<ServiceFeeConfig>& AdminUsersScreen::feeConfig() const {
    static const std::optional<ServiceFeeConfig> none;
    return _read.value() ? _read.value()->fee : none;
}

// rebuild dereferences this after a failed read, so it has to hold a text whenever _read reports a
// failure.
std::optional<QString> AdminUsersScreen::error() const { return errorTextOf(_read.failure()); }

QCoro::Task<> AdminUsersScreen::refresh() {
    // A new generation makes buildWinBack replace the panel instead of keeping it. Before the
    // first users arrive the call builds nothing, and rebuild makes the panel later.
    ++_winBackGeneration;
    buildWinBack();
    QCoro::Task<> loading = load();
    co_await tiedTo(this, std::move(loading));
}

// Choosing the present order again neither redraws the list nor writes to the store.
void AdminUsersScreen::setByProfit(bool byProfit) {
    if (_byProfit == byProfit) return;
    _byProfit = byProfit;
    updateSortButton();
    refreshList();
    _ctx.get<Preferences>().setBool(QString::fromLatin1(kAdminUsersByProfitKey), byProfit);
}

void AdminUsersScreen::setSearch(const QString& text) {
    // The field leads. When code calls with "ab" and the field is empty, the field is set first;
    // its textChanged calls this method again, the texts now agree, and that inner call stores the
    // search and filters the list. The outer call then has nothing left to do.
    if (_searchField && _searchField->text() != text) {
        // The field's change comes back here.
        _searchField->setText(text);
        return;
    }
    if (_search == text) return;
    _search = text;
    if (_clearAction) _clearAction->setVisible(!text.isEmpty());
    refreshList();
}

QCoro::Task<> AdminUsersScreen::setRecipient(QString accountId) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<ServiceFeeConfig> call = client->adminSetFeeRecipient(std::move(accountId));
    std::optional<ServiceFeeConfig> fresh;
    // Without a refusal fresh is taken as filled; the lines below dereference it. After a refusal
    // the notice is shown and the old settings stay.
    if (const auto refused = co_await refusalOf(this, std::move(call), fresh)) {
        snack(*refused);
        co_return;
    }
    if (_read.value()) {
        // Just the fee settings are replaced in a copy of the listing. The users keep their order,
        // so the positions in _shown still hold and the list needn't be read again.
        Listing listing = *_read.value();
        listing.fee = std::move(*fresh);
        _read.setValue(std::move(listing));
    }
    rebuildFeePanel();
}

void AdminUsersScreen::snack(const QString& text) {
    // A notice shown before this one is not cut short.
    Notices::enqueue(text);
}

// The icon shows the order in force, while the tooltip names the one a click leads to.
void AdminUsersScreen::updateSortButton() {
    const AppTheme& t = AppTheme::current();
    if (_byProfit) {
        _sortButton->setIconName(QStringLiteral("trending_up"));
        _sortButton->setColor(t.shown(kAuSortOn));
        _sortButton->setToolTip(tx(aut::kSortWaitingFirst));
    } else {
        _sortButton->setIconName(QStringLiteral("sort"));
        _sortButton->setColor(std::nullopt);
        _sortButton->setToolTip(tx(aut::kSortByProfit));
    }
    _sortButton->setProperty("byProfit", _byProfit);
}

// Makes the header with empty slots for the fee and win-back panels, which are filled once there
// is data for them. It ends by handing the header to _rows, which therefore has to exist.
void AdminUsersScreen::rebuildHeader() {
    const AppTheme& t = AppTheme::current();
    _head = new QWidget;
    _head->setObjectName(QStringLiteral("admin-users-head"));
    auto* column = flushColumn(_head, 0);
    _feeSlot = new QWidget;
    auto* feeColumn = columnLayout(_feeSlot, QMargins(0, 0, 0, space::m));
    _feeSlot->hide();
    column->addWidget(_feeSlot);
    _winBackSlot = new QWidget;
    auto* winColumn = flushColumn(_winBackSlot);
    column->addWidget(_winBackSlot);
    _searchField = new QLineEdit;
    _searchField->setObjectName(QStringLiteral("admin-users-search"));
    _searchField->setPlaceholderText(tx(aut::kSearchHint));
    const qreal dpr = devicePixelRatioF();
    _searchField->addAction(glyphIcon(QStringLiteral("search"), t.role(t.onSurfaceVariant), 18, dpr),
                            QLineEdit::LeadingPosition);
    _clearAction = _searchField->addAction(glyphIcon(QStringLiteral("close"), t.role(t.onSurfaceVariant), 18, dpr),
                                           QLineEdit::TrailingPosition);
    _clearAction->setToolTip(tx(aut::kClear));
    _clearAction->setObjectName(QStringLiteral("admin-users-search-clear"));
    _clearAction->setVisible(false);
    // Clearing goes through setSearch, so the field, the stored text and the list change together.
    connect(_clearAction, &QAction::triggered, this, [this] { setSearch(QString()); });
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString& text) { setSearch(text); });
    auto* searchBox = new QWidget;
    searchBox->setObjectName(QStringLiteral("admin-users-search-box"));
    auto* searchColumn = columnLayout(searchBox, QMargins(0, space::m, 0, space::m));
    searchColumn->addWidget(_searchField);
    // Hidden until refreshList has counted the users.
    searchBox->hide();
    column->addWidget(searchBox);
    _nobody = plainLabel(tx(aut::kNobodyFound), t.bodyMedium, t.role(t.onSurfaceVariant));
    _nobody->setObjectName(QStringLiteral("admin-users-nobody"));
    _nobody->setAlignment(Qt::AlignHCenter);
    _nobody->setContentsMargins(space::xxl, space::xxl, space::xxl, space::xxl);
    _nobody->hide();
    column->addWidget(_nobody);
    // Wrapped like a card, so header and cards keep to the same column.
    _rows->setHeader(new AuReadable(_head, kAuSide, 0));
    auto* foot = new QWidget;
    foot->setFixedHeight(space::xxl);
    _rows->setTrailer(foot);
}

void AdminUsersScreen::rebuildFeePanel() {
    if (_feePanel) {
        // Hidden at once because deleteLater waits for the event loop. Deleting on the spot could
        // destroy the panel inside its own callback, as its choice of a recipient leads back here.
        _feePanel->hide();
        _feePanel->deleteLater();
        _feePanel = nullptr;
    }
    if (!feeConfig()) {
        // Hiding the slot also takes away its bottom margin, so no gap is left in the header.
        _feeSlot->hide();
        return;
    }
    _feePanel = new FeePanel(*feeConfig(), tiedTo(this, [this](const QString& accountId) { launch(setRecipient(accountId)); }));
    _feeSlot->layout()->addWidget(_feePanel);
    _feeSlot->show();
}

void AdminUsersScreen::buildWinBack() {
    if (!users()) return;  // built with the list, once the users are held
    // A reload within the same generation keeps the panel and whatever it holds; after refresh the
    // numbers differ and a new one is built.
    if (_builtWinBack == _winBackGeneration && _winBack) return;
    if (_winBack) {
        _winBack->hide();
        _winBack->deleteLater();
        _winBack = nullptr;
    }
    // The report is read on the client current when the panel is built; a send takes the one
    // current at the moment of sending.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const AppContext ctx = _ctx;
    WinBackPanel::Load loader = [client]() { return auWinBackOn(client); };
    QuietRow::Send send = [ctx](QString userId, std::optional<QString> text) {
        return auSendOnCurrentClient(ctx, std::move(userId), std::move(text));
    };
    _winBack = new WinBackPanel(std::move(loader), std::move(send));
    _winBack->setObjectName(QStringLiteral("win-back-") + QString::number(_winBackGeneration));
    _builtWinBack = _winBackGeneration;
    _winBackSlot->layout()->addWidget(_winBack);
}

void AdminUsersScreen::rebuild() {
    // Relies on the constructor's structure: _rows was added to the stacked layout, so its parent
    // is the host that carries that layout.
    auto* stack = static_cast<QStackedLayout*>(_rows->parentWidget()->layout());
    // The test is for users, not for failure: while a listing is held, the list stays up even if
    // the latest read failed.
    if (!users()) {
        auto* centreColumn = static_cast<QVBoxLayout*>(_centre->layout());
        emptyBox(centreColumn, Emptied::later);
        // This stretch and the one after the content keep it in the middle of the page's height.
        centreColumn->addStretch(1);
        if (_read.failed()) {
            _state = QStringLiteral("failed");
            auto* retry = new KitButton(ButtonKind::raised, aut::kRetry);
            retry->setObjectName(QStringLiteral("admin-users-retry"));
            // A retry loads again without building the quiet customers afresh.
            connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
            centreColumn->addWidget(new EmptyState(QStringLiteral("error_outline"), tx(aut::kLoadFailed), *error(), retry));
        } else {
            _state = QStringLiteral("loading");
            auto* ring = new Spinner(28, 3);
            ring->setObjectName(QStringLiteral("admin-users-loading"));
            centreColumn->addWidget(ring, 0, Qt::AlignHCenter);
        }
        centreColumn->addStretch(1);
        stack->setCurrentWidget(_centre);
        return;
    }
    _state = QStringLiteral("list");
    buildWinBack();
    // Raised before refreshList, because the stamps made there contain it: a new listing gives all
    // entries new stamps.
    ++_listSerial;
    refreshList();
    stack->setCurrentWidget(_rows);
}

// Works on the listing already held and asks the server for nothing, so sorting, searching and
// busy marks can call it freely.
void AdminUsersScreen::refreshList() {
    if (!users()) return;
    const std::vector<AdminUser>& all = *users();
    // The search box appears from four users on, counted before filtering, so a search with few
    // hits doesn't hide its own field.
    _searchField->parentWidget()->setVisible(all.size() > 3);
    // Sorting and filtering run over the whole list each time; only the cards in view are made.
    const std::vector<int> byRank = auOrder(all, _byProfit);
    // _shown, _keys and the entries are filled in step: the same index means the same row in each,
    // and card relies on that.
    _shown.clear();
    _keys.clear();
    QHash<QString, int> seen;
    std::vector<LazyRows::Entry> entries;
    for (int i : byRank) {
        const AdminUser& u = all[size_t(i)];
        if (!matches(u, _search)) continue;
        // Ids are keys of the list: a repeated one (a faulty answer) still gets a card of its own.
        const int n = seen.value(u.id, 0);
        seen.insert(u.id, n + 1);
        // An id "a7" that comes three times gives the keys "a7", "a7#1" and "a7#2".
        const QString key = n == 0 ? u.id : u.id + QLatin1Char('#') + QString::number(n);
        // The lowest bit is the busy mark, the rest the serial: with serial 5 an idle user has 10
        // and a busy one 11, and serial 6 starts at 12. A busy mark thus changes one user's stamp
        // and a new listing changes them all.
        const quint64 stamp = (_listSerial << 1) | quint64(_busy.contains(u.id));
        _shown.push_back(i);
        _keys.push_back(key);
        entries.push_back({key, stamp, kAuCardGuess});
    }
    // Shown just for a search without a hit; a list that is empty without a search gets no such
    // text.
    _nobody->setVisible(entries.empty() && !_search.isEmpty());
    // Comes last, so that cards asked for from here on find _shown and _keys complete.
    _rows->setEntries(std::move(entries));
}

// Gives the ids in display order, not the keys, so a repeated id appears more than once.
QStringList AdminUsersScreen::shownIds() const {
    QStringList out;
    if (!users()) return out;
    for (int i : _shown) out << (*users())[size_t(i)].id;
    return out;
}

QWidget* AdminUsersScreen::card(int index) {
    // An index outside the rows now shown gives no widget instead of reading past _shown.
    if (!users() || index < 0 || size_t(index) >= _shown.size()) return nullptr;
    const AdminUser& u = (*users())[size_t(_shown[size_t(index)])];
    // A copy for the handlers: they outlast this call, and the reference into the listing may not
    // survive the next read. An action thus works with the user as the card shows them.
    const AdminUser user = u;
    AdminUserCardActions actions;
    actions.approve = tiedTo(this, [this, user] { launch(approve(user)); });
    actions.revoke = tiedTo(this, [this, user] { launch(revoke(user)); });
    actions.remove = tiedTo(this, [this, user] { launch(deleteUser(user)); });
    actions.reset2fa = tiedTo(this, [this, user] { launch(reset2fa(user)); });
    actions.setExempt = tiedTo(this, [this, user](bool exempt) { launch(setCommission(user, exempt)); });
    actions.setRole = tiedTo(this, [this, user](std::optional<QString> role) { launch(setTeamRole(user, std::move(role))); });
    // Busy is read once, when the card is built; a later change reaches the view through the new
    // stamp from refreshList.
    auto* view = new AdminUserCard(u, _busy.contains(u.id), std::move(actions));
    view->setProperty("key", _keys[size_t(index)]);
    return new AuReadable(view, 0, kAuCardGap);
}

void AdminUsersScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The centre page gets its insets here; the list's items work out theirs in AuReadable.
    if (_centre && _centre->layout()) _centre->layout()->setContentsMargins(readableInsets(width(), inset::page));
}

namespace {
// The initialiser does the work: it registers the factory under this name while static objects are
// set up. The constant itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kAdminUsersRegistered = registerDeferredScreen(
    QStringLiteral("admin-users"), [](const AppContext& c) -> QWidget* { return new AdminUsersScreen(c); });
}  // namespace

}  // namespace quandrel
