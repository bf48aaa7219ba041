/*
 * Keeps one list of blocked buyers and draws the whole page from it. The list comes from a
 * reading; when that changes, when the look changes, and after an add or a removal, rebuild()
 * picks a failure view, a skeleton, an empty state or the rows. Adding and removing ask the server
 * first and then edit the held list, so neither needs another read. The set of ids being removed
 * is the other shared state: it stops a second removal of the same entry and turns that entry's
 * delete button into a spinner.
 */
#include "screens/funds/blacklisted_buyers_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_dialog.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace ft = fundsTexts;

BlacklistedBuyersScreen::BlacklistedBuyersScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("BlacklistedBuyersScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(ft::blockedTitle);
    auto* plus = new IconButton(QStringLiteral("add"), ft::addBuyer);
    plus->setObjectName(QStringLiteral("blocked-add"));
    connect(plus, &QAbstractButton::clicked, this, [this] { launch(openAddDialog()); });
    _bar->addAction(plus);
    column->addWidget(_bar);
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("blocked-scroll"), [this] { return load(); });
    column->addWidget(new GlowBackground(_scroll), 1);
    // The source and onShow are set before the load() below, which needs something to ask and a
    // way to show the outcome.
    _read.setSource(clientRead<std::vector<BlacklistedBuyer>>(_ctx, [](ApiClient& c) { return c.getBlacklistedBuyers(); }));
    _read.onShow = [this] { rebuild(); };
    launch(load());
    redrawOnLookChange(this, [this] { rebuild(); });
}

QCoro::Task<> BlacklistedBuyersScreen::load() { return _read.read(); }

std::optional<QString> BlacklistedBuyersScreen::errorText() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

QCoro::Task<> BlacklistedBuyersScreen::openAddDialog() {
    auto* card = new FundsDialogCard(tx(ft::addBuyer), QStringLiteral("blocked-dialog"), ft::add);
    auto* steamId = new TextField(ft::buyerSteamId, TextField::Kind::digits);
    steamId->setObjectName(QStringLiteral("blocked-steam-id"));
    auto* reason = new TextField(ft::reasonOptional);
    reason->setObjectName(QStringLiteral("blocked-reason"));
    card->body()->addWidget(steamId);
    card->body()->addWidget(reason);
    auto* sheet = new ModalSheet(card);
    // The sheet is the context object of both connections, so the handlers go away with it and
    // cannot run on a sheet that is gone.
    connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    connect(card->actionButton(), &QPushButton::clicked, sheet, [sheet, card, steamId, reason] {
        const QString id = steamId->text().trimmed();
        // Only the length after trimming is checked here: "1234" keeps the sheet open with an
        // error, "12345" is sent on.
        if (id.size() < 5) {
            card->setError(tx(ft::validSteamId));
            return;
        }
        // An empty reason still takes its place, so the id is found at index 0 and the reason at
        // index 1.
        sheet->finish(QStringList{id, reason->text().trimmed()});
    });
    auto asking = ModalSheet::present(sheet, this);
    const QVariant answer = co_await tiedTo(this, std::move(asking));
    // Cancel finishes the sheet with an invalid QVariant, which tells it apart from the list of
    // two strings.
    if (!answer.isValid()) co_return;
    const QStringList typed = answer.toStringList();
    // This copy of the pointer keeps the client alive during the wait, even if the holder lets go
    // of it.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        auto adding = client->addBlacklistedBuyer(typed.value(0), typed.value(1));
        BlacklistedBuyer added = co_await tiedTo(this, std::move(adding));
        // The server's record goes first and the held entries follow in their old order: with A,
        // B, C held, adding B again gives B, A, C.
        std::vector<BlacklistedBuyer> list{added};
        // a buyer added again moves to the top rather than showing twice
        if (_read.value())
            for (const BlacklistedBuyer& b : *_read.value())
                if (b.id != added.id) list.push_back(b);
        _read.setValue(std::move(list));
        rebuild();
    } catch (const ApiException& e) {
        Notices::show(e.messageIn(l10n().localeName()));
    }
}

// The entry is taken by value because the coroutine outlives the click, and rebuild() may replace
// the list and the row it came from while the request is out.
QCoro::Task<> BlacklistedBuyersScreen::remove(BlacklistedBuyer entry) {
    const QString id = entry.id;
    if (_removing.contains(id)) co_return;
    _removing.insert(id);
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    auto removing = client->removeBlacklistedBuyer(id);
    const std::optional<QString> refused = co_await refusalOf(this, std::move(removing), RefusalWords::shown);
    // The id leaves the set after a refusal too, and before the rebuild() below. Otherwise a
    // refused row would keep its spinner and could not be removed again.
    _removing.remove(id);
    // The list is read after the wait, not before it, so an add or a reload that landed meanwhile
    // is not overwritten with an older copy. After a refusal nothing is erased.
    if (std::optional<std::vector<BlacklistedBuyer>> kept = _read.value(); !refused && kept) {
        std::erase_if(*kept, [&id](const BlacklistedBuyer& b) { return b.id == id; });
        _read.setValue(std::move(kept));
    }
    rebuild();
    if (refused) Notices::show(*refused);
}

// What a row shows depends on the Steam id, the reason and whether the id is in _removing, and
// rebuild() puts those same things in the row's stamp. Anything more shown here has to join that
// stamp, or a kept row goes on showing the old value.
QWidget* BlacklistedBuyersScreen::entryRow(const BlacklistedBuyer& b) {
    const auto& t = AppTheme::current();
    auto* row = new QWidget;
    auto* line = flushRow(row, space::m);
    line->addWidget(new IconView(QStringLiteral("block"), 22), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    QLabel* title = plainLabel(b.steamId64, t.titleSmall);
    title->setObjectName(QStringLiteral("blocked-steam"));
    texts->addWidget(title);
    if (b.reason && !b.reason->isEmpty()) {
        QLabel* why = plainLabel(*b.reason, t.bodySmall, t.role(t.onSurfaceVariant));
        why->setObjectName(QStringLiteral("blocked-why"));
        texts->addWidget(why);
    }
    line->addLayout(texts, 1);
    if (_removing.contains(b.id)) {
        auto* spinner = new Spinner(20);
        spinner->setObjectName(QStringLiteral("blocked-busy-") + b.id);
        line->addWidget(spinner, 0, Qt::AlignVCenter);
    } else {
        auto* del = new IconButton(QStringLiteral("delete"), ft::remove);
        del->setObjectName(QStringLiteral("blocked-remove-") + b.id);
        del->setColor(t.shown(tone::red));
        // The button holds its own copy of the entry, as the list that b refers to can be replaced
        // while the row stands.
        connect(del, &QAbstractButton::clicked, this, [this, b] { launch(remove(b)); });
        line->addWidget(del, 0, Qt::AlignVCenter);
    }
    auto* panel = new KitPanel(row);
    panel->setObjectName(QStringLiteral("blocked-") + b.id);
    return panel;
}

// The order of the tests matters: a failure comes before any held list, and a list that has not
// arrived is told apart from an empty one, which offers the add button.
void BlacklistedBuyersScreen::rebuild() {
    const QMargins margins = readableInsets(width(), inset::page);
    const QString name = QStringLiteral("blocked-body");
    QWidget* body = nullptr;
    const std::optional<std::vector<BlacklistedBuyer>>& entries = _read.value();
    if (const std::optional<QString> error = errorText()) {
        body = EmptyState::failed(*error, tiedTo(this, [this] { launch(load()); }), tx(ft::historyLoadFailed));
    } else if (!entries) {
        body = new SkeletonCardList(3, 80, margins);
    } else if (entries->empty()) {
        auto* add = new KitButton(ButtonKind::filled, ft::addBuyer);
        add->setIconName(QStringLiteral("add"));
        add->setObjectName(QStringLiteral("blocked-empty-add"));
        connect(add, &QPushButton::clicked, this, [this] { launch(openAddDialog()); });
        body = new EmptyState(QStringLiteral("block"), tx(ft::blockedEmptyTitle), tx(ft::blockedEmptyText), add);
    } else {
        // The list refills in place: a row is made anew only when what it shows changed.
        QList<KeptPart> rows;
        // Rows are keyed by the entry's id. Starting a removal in a list of ten changes one stamp,
        // so the other nine rows can stay.
        for (const BlacklistedBuyer& b : *entries)
            rows.append({b.id, lookOf(b.steamId64, b.reason.value_or(QString()), b.reason.has_value(), _removing.contains(b.id)),
                         [this, b] { return entryRow(b); }});
        _scroll->placeKept(name, {margins, space::sm, 1}, rows);
        // placeKept() fills the scroll itself; the lines after this branch serve the other bodies,
        // which replace the content whole.
        return;
    }
    body->setObjectName(name);
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
}

// The variable exists for its initializer, which registers the page under its name during static
// initialization.
[[maybe_unused]] static const bool kBlacklistPage = registerNamedPage(
    QStringLiteral("blacklist"), [](const AppContext& c) -> QWidget* { return new BlacklistedBuyersScreen(c); });

}  // namespace quandrel
