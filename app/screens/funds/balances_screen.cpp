#include "screens/funds/balances_screen.h"

#include <QEvent>
#include <QSet>
#include <limits>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/refresh_on_resume.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/checkout_history_sheet.h"
#include "screens/funds/emergency_sale.h"
#include "screens/funds/funds_dialog.h"
#include "screens/funds/funds_moves.h"
#include "models/money_rules.h"
#include "screens/funds/limit_dialogs.h"
#include "screens/funds/sweep_dialogs.h"
#include "screens/funds/transfer_dialog.h"
#include "services/api_client.h"
#include "shell/core/page_registry.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auto_mode_rules.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/hold_day.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace ft = fundsTexts;

namespace {

// A label and its value on one line, the value bold.
QWidget* totalsLine(const QString& label, const QString& value, std::optional<QColor> color, const QString& name) {
    const auto& t = AppTheme::current();
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* line = flushRow(row, space::s);
    line->addWidget(plainLabel(label, t.bodySmall, t.role(t.onSurfaceVariant)));
    line->addStretch(1);
    QLabel* v = plainLabel(value, t.bodySmall.withWeight(700), color);
    v->setObjectName(name + QStringLiteral("-value"));
    line->addWidget(v);
    return row;
}

// One currency's total card; the hold count line shows its explanation on a tap for a while.
QWidget* currencyTotalCard(const QString& currency, const CurrencyTotals& totals, QWidget* owner) {
    const auto& t = AppTheme::current();
    const bool held = totals.hold > 0;
    const auto count = [](wide::Int n) { return wide::narrow(n).value_or(std::numeric_limits<qint64>::max()); };
    auto* box = new QWidget;
    box->setMinimumWidth(220);
    auto* column = flushColumn(box, space::xxs);
    auto* figure = new NeonFigure(wideMoneyText(held ? totals.total : totals.available, currency), t.shown(tone::yellow), 28);
    figure->setObjectName(QStringLiteral("total-figure"));
    figure->setScaleDown(true);
    column->addWidget(figure);
    QLabel* caption = plainLabel(tx(ft::totalBefore) + currency + tx(ft::totalAfter), t.bodySmall, t.role(t.onSurfaceVariant));
    caption->setObjectName(QStringLiteral("total-caption"));
    column->addWidget(caption);
    if (held) {
        column->addWidget(totalsLine(tx(ft::available), wideMoneyText(totals.available, currency), std::nullopt,
                                     QStringLiteral("total-available")));
        column->addWidget(totalsLine(tx(ft::onHold), wideMoneyText(totals.hold, currency), t.shown(tone::yellow),
                                     QStringLiteral("total-hold")));
        auto* info = new KitButton(ButtonKind::text, QString::number(count(totals.holdCount)) + tx(ft::awaitingSettlement));
        info->setObjectName(QStringLiteral("total-hold-count"));
        info->setIconName(QStringLiteral("info"));
        QLabel* note = plainLabel(kMarketHost + tx(ft::holdExplain), t.bodySmall, t.role(t.onSurfaceVariant));
        note->setObjectName(QStringLiteral("total-hold-note"));
        note->hide();
        QObject::connect(info, &QPushButton::clicked, note, [note] {
            note->show();
            QTimer::singleShot(BalancesScreen::kHoldNoteMs, note, [note] { note->hide(); });
        });
        column->addWidget(info, 0, Qt::AlignLeft);
        column->addWidget(note);
    }
    if (totals.holdUnknown > 0) {
        QLabel* unknown = plainLabel(holdUnknownSumText(count(totals.holdUnknown)), t.labelSmall, t.shown(tone::yellow));
        unknown->setObjectName(QStringLiteral("hold-unknown-sum"));
        column->addWidget(unknown);
    }
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("total-") + currency);
    Q_UNUSED(owner);
    return panel;
}

// The lines under an account's name; none takes no room.
QWidget* accountSubtitle(const AccountBalance& b) {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* column = flushColumn(box, space::hair);
    const auto add = [column](QLabel* l, const char* name) {
        l->setObjectName(QString::fromLatin1(name));
        column->addWidget(l);
    };
    if (!b.pendingKnown()) {
        add(plainLabel(tx(ft::holdUnknownAccount), t.bodySmall, t.shown(tone::yellow)), "hold-unknown-account");
    } else if (b.hold() > 0) {
        QString line = tx(ft::onHold) + QStringLiteral(" ") + moneyText(b.hold(), b.currency()) + QStringLiteral(" · ") +
                       QString::number(b.holdCount()) + tx(ft::awaitingSettlement);
        if (b.nextSettlementAt())
            line += QStringLiteral(" · ") + tx(ft::firstPayout) + holdNextDayText(*b.nextSettlementAt());
        add(plainLabel(line, t.bodySmall, t.shown(tone::yellow)), "account-hold");
    }
    if (b.awaitingDelivery() > 0)
        add(plainLabel(tx(ft::soldBefore) + moneyText(b.awaitingDelivery(), b.currency()) + QStringLiteral(" (") +
                           QString::number(b.awaitingDeliveryCount()) + tx(ft::soldCountAfter),
                       t.bodySmall, t.role(t.onSurfaceVariant)),
            "account-awaiting");
    if (!b.hasPayPassword()) add(plainLabel(tx(ft::noPayPassword), t.bodySmall), "account-no-password");
    if (const auto age = b.staleAge()) add(plainLabel(readingAgeText(*age), t.labelSmall, t.role(t.onSurfaceVariant)), "account-age");
    if (column->count() == 0) box->hide();
    return box;
}

// The client is the one current when the request goes out; a forced read skips the server's copy.
ReadSource<BalancesAnswer> balancesSource(const AppContext& context) {
    StateScope* scope = &context.scope();
    return {{}, [scope](bool force) -> QCoro::Task<BalancesAnswer> {
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                co_return co_await client->getBalances(force);
            }};
}

}  // namespace

BalancesScreen::BalancesScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this, balancesSource(context)) {
    setObjectName(QStringLiteral("BalancesScreen"));
    auto* column = new QVBoxLayout(this);
    // the window's foot stays its glass, however long the list
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    _bar = new AppBar(ft::balancesTitle);
    column->addWidget(_bar);
    _rows = new LazyRows(tiedTo(this, [this](int index) -> QWidget* { return accountRow(index); }));
    _rows->setObjectName(QStringLiteral("balances-scroll"));
    // the list can always be pulled, however short
    _rows->scroll()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(_rows, &LazyRows::refreshRequested, this, [this] { launch(_rows->scroll()->finishPull(this, load(true))); });
    column->addWidget(new GlowBackground(_rows), 1);
    _resume = new RefreshOnResume(this, [this]() -> QCoro::Task<> { return load(false); });
    connect(&_ctx.get<ManualControlsAvailable>(), &Holder::changed, this, [this] { rebuild(); });
    // who may only watch an account comes with the accounts
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] { rebuild(); });
    // a held list stays as it is while it reloads; only a failure line goes
    _read.onShow = [this] { rebuild(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    rebuild();
    launch(load());
    launch(_ctx.get<AccountsHolder>().controller().load(std::chrono::minutes(1)));
    redrawOnLookChange(this, [this] {
        ++_look;  // every made card is made again in the new look or language
        rebuild();
    });
}

AccountRights BalancesScreen::rights() const { return _ctx.get<AccountsHolder>().state().rights(); }

// An action that waits on the reload ends with the screen, as the read itself does.
QCoro::Task<> BalancesScreen::load(bool force) {
    QCoro::Task<> reading = _read.read(force);
    co_await tiedTo(this, std::move(reading));
}

const std::vector<AccountBalance>& BalancesScreen::balances() const {
    static const std::vector<AccountBalance> none;
    return _read.value() ? _read.value()->balances() : none;
}

const std::vector<FailedAccount>& BalancesScreen::failedAccounts() const {
    static const std::vector<FailedAccount> none;
    return _read.value() ? _read.value()->failedAccounts() : none;
}

std::optional<QString> BalancesScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

QWidget* BalancesScreen::failureLine() {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* line = flushRow(box, space::m);
    line->addWidget(new IconView(QStringLiteral("error_outline"), 22), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(plainLabel(tx(ft::loadFailedTitle), t.titleSmall));
    QLabel* message = plainLabel(errorText().value_or(QString()), t.bodySmall, t.role(t.onSurfaceVariant));
    message->setObjectName(QStringLiteral("balances-failure-text"));
    texts->addWidget(message);
    line->addLayout(texts, 1);
    auto* retry = new KitButton(ButtonKind::outlined, ft::retry);
    retry->setObjectName(QStringLiteral("balances-retry"));
    connect(retry, &QPushButton::clicked, this, [this] { launch(load(true)); });
    line->addWidget(retry, 0, Qt::AlignVCenter);
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("balances-failure"));
    return panel;
}

QWidget* BalancesScreen::accountCard(const AccountBalance& b) {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* column = flushColumn(box, space::xs);
    auto* head = new QHBoxLayout;
    QLabel* label = plainLabel(b.label(), t.titleSmall.withWeight(600));
    label->setObjectName(QStringLiteral("account-label"));
    head->addWidget(label, 1, Qt::AlignTop);
    auto* figures = flushColumn(nullptr, 0);
    QLabel* money = plainLabel(moneyText(b.money(), b.currency()), t.titleSmall.withWeight(700));
    money->setObjectName(QStringLiteral("account-money"));
    money->setAlignment(Qt::AlignRight);
    figures->addWidget(money, 0, Qt::AlignRight);
    if (b.hold() > 0) {
        QLabel* plus = plainLabel(QStringLiteral("+ ") + moneyText(b.hold(), b.currency()), t.labelSmall, t.shown(tone::yellow));
        plus->setObjectName(QStringLiteral("account-plus-hold"));
        figures->addWidget(plus, 0, Qt::AlignRight);
    }
    head->addLayout(figures);
    column->addLayout(head);
    column->addWidget(accountSubtitle(b));

    auto* buttons = flushRow(nullptr, space::xxs);
    const auto add = [&](const QString& icon, Text tip, const char* name, std::optional<QColor> color, auto action) {
        auto* button = new IconButton(icon, tip);
        button->setObjectName(QString::fromLatin1(name));
        button->setColor(color);
        connect(button, &QAbstractButton::clicked, this, action);
        buttons->addWidget(button);
    };
    const std::optional<QColor> accent = t.role(t.accent);
    // A watched account is offered for no money action: only its history shows, and why.
    const bool watched = !mayMoveMoney(b.accountId(), rights());
    if (!watched)
        add(QStringLiteral("key"), b.hasPayPassword() ? ft::changePayPassword : ft::setPayPassword, "account-pay-password",
            b.hasPayPassword() ? std::nullopt : std::optional<QColor>(t.shown(tone::yellow)), [this, b] {
                launch([](BalancesScreen* self, AccountBalance balance) -> QCoro::Task<> {
                    co_await self->openPayPasswordDialog(std::move(balance));
                }(this, b));
            });
    add(QStringLiteral("history"), ft::withdrawHistory, "account-history", std::nullopt, [this, b] { openHistorySheet(b); });
    if (!watched) {
        add(QStringLiteral("swap_horiz"), ft::transfer, "account-transfer", std::nullopt,
            [this, b] { launch(openTransferDialog(b)); });
        if (_ctx.get<ManualControlsAvailable>().get())
            add(QStringLiteral("bolt"), ft::emergencySell, "account-emergency", t.shown(tone::red),
                [this, b] { launch(openEmergencySellDialog(b)); });
        add(QStringLiteral("shopping_cart"), ft::autoBuyLimit, "account-auto-buy",
            b.autoBuyDailyCapMinor() ? accent : std::nullopt, [this, b] { launch(openAutoBuyCapDialog(b)); });
        add(QStringLiteral("speed"), ft::tradeLimit, "account-trade-limit", b.dailyTradeLimit() ? accent : std::nullopt,
            [this, b] { launch(openDailyTradeLimitDialog(b)); });
    } else {
        QLabel* why = plainLabel(noMovesText(b.accountId(), rights()), t.labelSmall, t.role(t.onSurfaceVariant));
        why->setObjectName(QStringLiteral("account-view-only"));
        column->addWidget(why);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("account-") + b.accountId());
    return panel;
}

QWidget* BalancesScreen::listHeader() {
    const auto& t = AppTheme::current();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("balances-body"));
    auto* cards = flushColumn(body, space::sm);
    if (_read.failed()) cards->addWidget(failureLine());
    if (!balances().empty()) {
        auto* totals = new QWidget;
        totals->setObjectName(QStringLiteral("balances-totals"));
        auto* flow = new WrapLayout(space::sm, space::sm, totals);
        const auto byCurrency = balanceTotalsByCurrency(balances());
        for (const auto& [currency, sums] : byCurrency) flow->addWidget(currencyTotalCard(currency, sums, this));
        cards->addWidget(totals);
    }
    const std::vector<AccountBalance> movable = movableBalances(balances(), rights());
    if (movable.size() >= 2) {
        auto* sweep = new KitButton(ButtonKind::outlined, ft::sweepAll);
        sweep->setObjectName(QStringLiteral("balances-sweep"));
        sweep->setIconName(QStringLiteral("call_merge"));
        connect(sweep, &QPushButton::clicked, this, [this] { launch(openSweepAllDialog()); });
        cards->addWidget(sweep, 0, Qt::AlignLeft);
    }
    if (!failedAccounts().empty()) {
        QStringList labels;
        for (const FailedAccount& f : failedAccounts()) labels << f.label;
        QLabel* line = plainLabel(tx(ft::failedAccounts) + labels.join(QStringLiteral(", ")), t.bodySmall, t.shown(tone::red));
        line->setObjectName(QStringLiteral("balances-failed"));
        cards->addWidget(line);
    }
    if (const std::optional<BalanceImbalance> hint = imbalanceSuggestion(movable)) {
        auto* box = new QWidget;
        auto* line = flushRow(box, space::m);
        line->addWidget(new IconView(QStringLiteral("compare_arrows"), 22), 0, Qt::AlignVCenter);
        QLabel* text = plainLabel(tx(ft::hintBefore) + hint->richer.label() + tx(ft::hintMiddle) + hint->poorer.label() +
                                      tx(ft::hintAfter),
                                  t.bodyMedium);
        text->setObjectName(QStringLiteral("balances-hint-text"));
        line->addWidget(text, 1);
        auto* go = new KitButton(ButtonKind::filled, ft::transfer);
        go->setObjectName(QStringLiteral("balances-hint-transfer"));
        connect(go, &QPushButton::clicked, this, [this, richer = hint->richer, poorer = hint->poorer.accountId()] {
            launch(openTransferDialog(richer, poorer));
        });
        line->addWidget(go, 0, Qt::AlignVCenter);
        auto* tint = new KitPanel(box);
        tint->setObjectName(QStringLiteral("balances-hint"));
        cards->addWidget(tint);
    }
    if (cards->count() == 0) return nullptr;
    const QMargins page = inset::page;
    auto* head = new KitReadableItem(body, QMargins(page.left(), page.top(), page.right(), space::sm));
    head->setObjectName(QStringLiteral("balances-head"));
    return head;
}

PullRefreshScroll* BalancesScreen::scroll() const { return _rows->scroll(); }

QWidget* BalancesScreen::accountRow(int index) {
    if (index < 0 || size_t(index) >= balances().size()) return nullptr;
    const QMargins page = inset::page;
    return new KitReadableItem(accountCard(balances()[size_t(index)]), QMargins(page.left(), 0, page.right(), space::sm));
}

namespace {
int moveBar(const QString& accountId, const AccountRights& rights) {
    if (mayMoveMoney(accountId, rights)) return 0;
    return rights.watched(accountId) ? 1 : 2;
}
// Changes whenever anything an account's card shows does.
// bar: 0 when money may move, 1 for a watched account, 2 while the accounts list is not read.
quint64 balanceStamp(const AccountBalance& b, bool manual, quint64 look, int bar) {
    const auto opt = [](const std::optional<qint64>& v) { return v ? *v : std::numeric_limits<qint64>::min(); };
    const qint64 next = b.nextSettlementAt() ? b.nextSettlementAt()->toMSecsSinceEpoch() : 0;
    const qint64 age = b.staleAge() ? qint64(b.staleAge()->count() / 60000) : -1;
    return qHashMulti(look, b.label(), b.money(), b.hold(), b.holdCount(), next, b.awaitingDelivery(),
                      b.awaitingDeliveryCount(), b.pendingKnown(), b.currency(), b.hasPayPassword(),
                      opt(b.autoBuyDailyCapMinor()), opt(b.dailyTradeLimit()), age, manual, bar);
}
}  // namespace

quint64 BalancesScreen::headerStamp(bool manual) const {
    const std::vector<AccountBalance> movable = movableBalances(balances(), rights());
    const std::optional<QString> error = errorText();
    quint64 key = qHashMulti(_look, error.value_or(QString()), error.has_value(), movable.size() >= 2);
    const auto part = [](wide::Int v) { return qHashMulti(quint64(v), quint64(v >> 64)); };
    for (const auto& [currency, sums] : balanceTotalsByCurrency(balances()))
        key = qHashMulti(key, currency, part(sums.available), part(sums.hold), part(sums.holdCount),
                         part(sums.holdUnknown), part(sums.total));
    for (const FailedAccount& f : failedAccounts()) key = qHashMulti(key, f.label);
    // the hint's button carries the richer account as it is now
    if (const std::optional<BalanceImbalance> hint = imbalanceSuggestion(movable))
        key = qHashMulti(key, balanceStamp(hint->richer, manual, _look, 0), hint->poorer.accountId(),
                         hint->poorer.label());
    return key;
}

void BalancesScreen::rebuild() {
    const QMargins page = inset::page;
    QWidget* header = nullptr;
    std::vector<LazyRows::Entry> entries;
    if (!answered() && !_read.failed()) {
        header = new SkeletonCardList(4, 96, readableInsets(width(), page));
    } else if (!answered()) {
        header = EmptyState::failed(*errorText(), tiedTo(this, [this] { launch(load(true)); }), tx(ft::loadFailedTitle));
    } else if (balances().empty() && failedAccounts().empty() && !_read.failed()) {
        header = new EmptyState(QStringLiteral("account_balance_wallet"), tx(ft::emptyTitle),
                                tx(ft::emptyBefore) + kMarketHost + tx(ft::emptyAfter));
    } else {
        const bool manual = _ctx.get<ManualControlsAvailable>().get();
        // The totals' neon figures are the costly part of the page: a reload that changes
        // nothing above the cards keeps them.
        const quint64 headKey = headerStamp(manual);
        if (_headKey && *_headKey == headKey && _rows->header()) {
            header = _rows->header();
        } else {
            header = listHeader();
            _headKey = header ? std::optional<quint64>(headKey) : std::nullopt;
        }
        entries.reserve(balances().size());
        const AccountRights watched = rights();
        QSet<QString> keys;
        for (const AccountBalance& b : balances()) {
            // an id the answer repeats still gets a row of its own
            QString key = b.accountId();
            while (keys.contains(key)) key += QLatin1Char('+');
            keys.insert(key);
            entries.push_back({std::move(key), balanceStamp(b, manual, _look, moveBar(b.accountId(), watched)),
                               kAccountCardGuess});
        }
    }
    if (header && !header->objectName().startsWith(QLatin1String("balances-")))
        header->setObjectName(QStringLiteral("balances-body"));
    if (header) header->setAutoFillBackground(false);
    if (header != _rows->header()) _rows->setHeader(header);
    if (header == nullptr || header->objectName() != QLatin1String("balances-head")) _headKey.reset();
    _rows->setEntries(std::move(entries));
}

QCoro::Task<> BalancesScreen::openTransferDialog(AccountBalance source, std::optional<QString> preselect) {
    const AccountRights watched = rights();
    if (!mayMoveMoney(source.accountId(), watched)) co_return;
    if (!source.hasPayPassword()) {
        auto* card = new FundsDialogCard(tx(ft::noPassTitle), QStringLiteral("no-pay-password"), ft::setPassword);
        const auto& t = AppTheme::current();
        card->body()->addWidget(plainLabel(tx(ft::noPassBefore) + source.label() + tx(ft::noPassAfter) + kMarketHost +
                                               tx(ft::noPassEnd),
                                           t.bodyMedium));
        auto* sheet = new ModalSheet(card);
        connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
        connect(card->actionButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
        auto asking = ModalSheet::present(sheet, this);
        const QVariant go = co_await tiedTo(this, std::move(asking));
        if (!go.isValid()) co_return;
        auto settingPassword = quandrel::openPayPasswordDialog(_ctx, source, this);
        const bool saved = co_await tiedTo(this, std::move(settingPassword));
        if (saved) co_await tiedTo(this, load(false));
        co_return;
    }
    auto transferring = runTransferDialog(_ctx, std::move(source), balances(), std::move(preselect), this, watched);
    const TransferEnd end = co_await tiedTo(this, std::move(transferring));
    if (end == TransferEnd::sent) {
        Notices::show(tx(ft::transferSent));
        co_await tiedTo(this, load(false));
    } else if (end == TransferEnd::unconfirmed) {
        Notices::show(tx(ft::unconfirmedNotice), std::nullopt, 4000);
        co_await tiedTo(this, load(true));
    }
}

QCoro::Task<> BalancesScreen::openPayPasswordDialog(AccountBalance balance) {
    if (!mayMoveMoney(balance.accountId(), rights())) co_return;
    auto settingPassword = quandrel::openPayPasswordDialog(_ctx, std::move(balance), this);
    const bool saved = co_await tiedTo(this, std::move(settingPassword));
    if (saved) co_await tiedTo(this, load(false));
}

QCoro::Task<> BalancesScreen::openDailyTradeLimitDialog(AccountBalance balance) {
    if (!mayMoveMoney(balance.accountId(), rights())) co_return;
    auto settingLimit = quandrel::openDailyTradeLimitDialog(_ctx, std::move(balance), this);
    const bool saved = co_await tiedTo(this, std::move(settingLimit));
    if (!saved) co_return;
    Notices::show(tx(ft::limitUpdated));
    co_await tiedTo(this, load(false));
}

QCoro::Task<> BalancesScreen::openAutoBuyCapDialog(AccountBalance balance) {
    if (!mayMoveMoney(balance.accountId(), rights())) co_return;
    auto settingCap = quandrel::openAutoBuyCapDialog(_ctx, std::move(balance), this);
    const bool saved = co_await tiedTo(this, std::move(settingCap));
    if (!saved) co_return;
    Notices::show(tx(ft::autoBuyUpdated));
    co_await tiedTo(this, load(false));
}

void BalancesScreen::openHistorySheet(const AccountBalance& balance) { openCheckoutHistorySheet(_ctx, balance, this); }

QCoro::Task<> BalancesScreen::openEmergencySellDialog(AccountBalance balance) {
    if (!mayMoveMoney(balance.accountId(), rights())) co_return;
    auto confirming = askEmergencySale(balance, this);
    const std::optional<EmergencyChoice> choice = co_await tiedTo(this, std::move(confirming));
    if (!choice) co_return;
    auto selling = runEmergencySale(_ctx, std::move(balance), *choice, this);
    const std::optional<EmergencySellResult> result = co_await tiedTo(this, std::move(selling));
    if (!result) co_return;
    Notices::show(emergencyNotice(*result));
    co_await tiedTo(this, load(false));
}

QCoro::Task<> BalancesScreen::openSweepAllDialog() {
    // watched accounts are neither a target nor a leg; with fewer than two movable ones (none
    // while the accounts list is not read) there is nothing to sweep
    const std::vector<AccountBalance> movable = movableBalances(balances(), rights());
    if (movable.size() < 2) co_return;
    auto choosing = askSweep(movable, this);
    const std::optional<SweepChoice> choice = co_await tiedTo(this, std::move(choosing));
    if (!choice) co_return;
    const AccountRights watched = rights();
    if (!mayMoveMoney(choice->targetId, watched)) co_return;
    // the legs come from the list as it is now: a reload while choosing counts
    std::vector<AccountBalance> legs = sweepLegs(movableBalances(balances(), watched), choice->selection);
    auto sweeping = runSweep(_ctx, std::move(legs), choice->targetId, this);
    const std::optional<SweepOutcome> outcome = co_await tiedTo(this, std::move(sweeping));
    if (!outcome) co_return;
    Notices::show(sweepNotice(*outcome));
    auto reloading = load(!outcome->unconfirmed.isEmpty() || outcome->stopped);
    co_await tiedTo(this, std::move(reloading));
}

void BalancesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // the placeholders keep to the readable column; the list's items keep to it themselves
    if (auto* skeleton = qobject_cast<SkeletonCardList*>(_rows->header()); skeleton && skeleton->layout())
        skeleton->layout()->setContentsMargins(readableInsets(width(), inset::page));
}

QUANDREL_SECTION_PAGE(balances, [](const AppContext& c) -> QWidget* { return new BalancesScreen(c); });

}  // namespace quandrel
