/*
 * Shows how much money can be withdrawn from the user's market accounts, and what would arrive
 * after the fee. One reading of the balances feeds the whole page: load() starts it, and its
 * landing, a change in the accounts holder, a new preset request or a change of look leads to
 * rebuild(). That method picks between a failure, a skeleton, an empty page and a list of keyed
 * parts, where parts with unchanged looks stay in place. Each account card then runs its own
 * history reading, started when its history is opened, so opening one card doesn't touch the
 * others. Fees are worked out in whole minor units, and sums over several accounts stay in wide
 * integers up to the text.
 */
#include "screens/funds/withdraw_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/refresh_on_resume.h"
#include "platform/tied_to.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/funds_moves.h"
#include "models/money_rules.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace ft = fundsTexts;

// Multiplying in wide::Int keeps amount × 5 from wrapping for large balances; the quotient is
// about a twentieth of the amount, so it fits back into qint64. For 1250 minor units the product
// is 6250 and the quotient 62.5, which gives 63; 1249 gives 62.45 and so 62.
qint64 withdrawFeeOf(qint64 amountMinor) {
    // whole minor units: amount × 5 / 100, halves away from zero, without a double's rounding
    return qint64(wide::roundedQuotient(wide::Int(amountMinor) * 5, 100));
}

namespace {

// The same rule for sums that may no longer fit qint64. It rounds once over the whole sum, so it
// can differ from the cards' fees added up: two accounts of 1250 each show 63, together 126, while
// the total of 2500 gives 125.
wide::Int wideWithdrawFee(wide::Int amountMinor) { return wide::roundedQuotient(amountMinor * 5, 100); }

}  // namespace

// Converts to local time before taking the parts, so the day and the hour belong to the same
// clock. The year is left out; the history rows add it themselves.
QString withdrawWhen(const QDateTime& at) {
    const QDateTime local = at.toLocalTime();
    return QStringLiteral("%1.%2 %3:%4")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

// Groups the accounts by currency in order of first appearance, so the panels keep the order of
// the balances. Three accounts in currencies A, B and A give two totals, A first, with both A
// balances in it. No balances give no totals.
std::vector<WithdrawTotal> withdrawTotals(const std::vector<AccountBalance>& balances) {
    std::vector<WithdrawTotal> out;
    for (const AccountBalance& b : balances) {
        auto at = std::find_if(out.begin(), out.end(), [&b](const WithdrawTotal& t) { return t.currency == b.currency(); });
        // insert may move the vector's storage, but it returns an iterator to the new element, so
        // `at` is valid for the sums below whether the currency was found or just added. The new
        // total starts with both sums at zero.
        if (at == out.end()) at = out.insert(out.end(), WithdrawTotal{b.currency()});
        at->available += b.money();
        at->hold += b.hold();
        // Keeps the earliest settlement date of the currency. An account without a date leaves the
        // one found so far, and the total has none if no account gave one.
        if (b.nextSettlementAt() && (!at->nextRelease || *b.nextSettlementAt() < *at->nextRelease))
            at->nextRelease = b.nextSettlementAt();
    }
    return out;
}

namespace {

// One account's card; it keeps its open history and the entries once loaded. An account the
// user may not move money on (barred: the reason) shows its figures and why, and no withdrawal.
class WithdrawAccountCard final : public QWidget {
public:
    WithdrawAccountCard(AppContext context, AccountBalance balance, std::optional<QString> barred)
        : _ctx(std::move(context)), _b(std::move(balance)), _barred(std::move(barred)) {
        setObjectName(QStringLiteral("withdraw-card-") + _b.accountId());
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(0, 0, 0, 0);
        _column->setSpacing(space::xs);
        // The source must be set before toggleHistory() can start a read. It takes the account and
        // the currency from _b when it runs, and nothing is asked here, since the card starts
        // closed.
        _history.setSource(clientRead<std::vector<CheckoutHistoryEntry>>(_ctx, [this](ApiClient& c) {
            return c.getCheckoutHistory(_b.accountId(), _b.currency());
        }));
        _history.onShow = [this] { rebuild(); };
        rebuild();
    }

    // The entries are read at the first opening.
    void toggleHistory() {
        _open = !_open;
        rebuild();
        // Reads after the redraw, and only while no entries are held. Opening again after a first
        // read that failed therefore asks again, while entries already loaded are shown without
        // another request.
        if (_open && !_history.value()) launch(_history.read());
    }

private:
    // Fills the card from scratch out of _b, _barred, _open and the state of _history, so a change
    // to one of them shows only after this has run.
    void rebuild() {
        const auto& t = AppTheme::current();
        // The history button's own click leads here through toggleHistory(), while that button
        // still stands in the column. The old widgets have to outlive this call, because deleting
        // them at once would destroy the button in the middle of its signal.
        emptyBox(_column, Emptied::hiddenLater);
        auto* head = new QWidget;
        auto* line = flushRow(head);
        line->addWidget(plainLabel(_b.label(), t.titleSmall.withWeight(700)), 1);
        QLabel* money = plainLabel(moneyText(_b.money(), _b.currency()), t.titleSmall.withWeight(700));
        money->setObjectName(QStringLiteral("withdraw-card-money"));
        line->addWidget(money);
        _column->addWidget(head);
        // The bar is checked before the amount, so an account the user may not move money on gives
        // its reason even when it is empty, and promises no arrival when it isn't.
        if (_barred) {
            QLabel* why = plainLabel(*_barred, t.bodySmall, t.role(t.onSurfaceVariant));
            why->setObjectName(QStringLiteral("withdraw-card-view-only"));
            _column->addWidget(why);
        } else if (_b.money() <= 0) {
            _column->addWidget(plainLabel(tx(ft::nothingNow), t.bodySmall, t.role(t.onSurfaceVariant)));
        } else {
            // What arrives is the balance minus the rounded fee, not a rounded 95 %, so the two
            // figures shown add up to the balance: 10000 minor units give a fee of 500 and 9500
            // arriving, and 1250 give 63 and 1187.
            const qint64 fee = withdrawFeeOf(_b.money());
            QLabel* arrives = plainLabel(tx(ft::arrivesBefore) + moneyText(_b.money() - fee, _b.currency()) + tx(ft::feeMiddle) +
                                             moneyText(fee, _b.currency()),
                                         t.bodySmall, t.shown(tone::green));
            arrives->setObjectName(QStringLiteral("withdraw-card-arrives"));
            _column->addWidget(arrives);
        }
        // Three outcomes: a positive hold is shown with its count and, if known, its first release
        // date; a zero hold with pending figures unknown says so; a known zero adds no line.
        // Without the middle case an unread hold would look like no hold.
        if (_b.hold() > 0) {
            QString held = tx(ft::heldBefore) + moneyText(_b.hold(), _b.currency()) + QStringLiteral(" (") +
                           QString::number(_b.holdCount()) + tx(ft::pcsClose);
            if (_b.nextSettlementAt()) held += tx(ft::freesFrom) + withdrawWhen(*_b.nextSettlementAt());
            _column->addWidget(plainLabel(held, t.labelSmall, t.shown(tone::yellow)));
        } else if (!_b.pendingKnown()) {
            _column->addWidget(plainLabel(tx(ft::holdUnread), t.labelSmall, t.role(t.onSurfaceVariant)));
        }
        auto* buttons = new QWidget;
        auto* flow = new WrapLayout(space::s, space::s, buttons);
        // Only the way to the withdrawal is tied to the right to move money. The history button
        // below is added for barred accounts too.
        if (!_barred) {
            auto* market = new KitButton(ButtonKind::raised, ft::withdrawOnMarket);
            market->setObjectName(QStringLiteral("withdraw-card-market"));
            market->setIconName(QStringLiteral("open_in_new"));
            connect(market, &QPushButton::clicked, this, [this] { launch(openMarketWithdraw(_ctx, this)); });
            flow->addWidget(market);
        }
        auto* history = new KitButton(ButtonKind::outlined, ft::historyOfWithdrawals);
        history->setObjectName(QStringLiteral("withdraw-card-history"));
        history->setIconName(_open ? QStringLiteral("expand_less") : QStringLiteral("history"));
        connect(history, &QPushButton::clicked, this, [this] { toggleHistory(); });
        flow->addWidget(history);
        _column->addWidget(buttons);
        // Everything below belongs to the opened history, so a closed card ends here even if its
        // entries are loaded.
        if (!_open) return;
        const std::optional<std::vector<CheckoutHistoryEntry>>& entries = _history.value();
        // The failure is checked before the entries: a failed first read leaves no entries either,
        // and would otherwise show a spinner that never ends. An empty list is a real answer and
        // gets its own line.
        if (const std::optional<QString> failure = errorTextOf(_history.failure(), l10n().localeName())) {
            QLabel* error = plainLabel(*failure, t.labelSmall, t.shown(tone::red).lighter(125));
            error->setObjectName(QStringLiteral("withdraw-card-error"));
            _column->addWidget(error);
        } else if (!entries) {
            auto* spinner = new Spinner(18, 2);
            spinner->setObjectName(QStringLiteral("withdraw-card-spinner"));
            _column->addWidget(spinner);
        } else if (entries->empty()) {
            _column->addWidget(plainLabel(tx(ft::noWithdrawalsHere), t.labelSmall, t.role(t.onSurfaceVariant)));
        } else {
            for (const CheckoutHistoryEntry& e : *entries) {
                auto* row = new QWidget;
                auto* rl = flushRow(row);
                // The year is taken after the conversion to local time, as withdrawWhen does with
                // the day. A request made on 31 December at 22:30 UTC reads 01.01 01:30 at UTC+3
                // and must carry the new year. An entry without a creation time shows a dash.
                QString left = e.created() ? withdrawWhen(*e.created()) + QStringLiteral(" ") +
                                                 QString::number(e.created()->toLocalTime().date().year())
                                           : QStringLiteral("—");
                left += QStringLiteral(" · ") + e.method() + QStringLiteral(" · ") + e.wm() + QStringLiteral(" · ") +
                        (e.status().isEmpty() ? tx(ft::statusUnknown) : tx(ft::statusWord) + e.status());
                // A comment goes on its own line under the entry and turns the whole text red;
                // entries without one keep the quiet colour.
                if (e.comment()) left += QStringLiteral("\n") + *e.comment();
                QLabel* l = plainLabel(left, t.labelSmall, e.comment() ? t.shown(tone::red) : t.role(t.onSurfaceVariant));
                l->setObjectName(QStringLiteral("withdraw-entry"));
                rl->addWidget(l, 1);
                rl->addWidget(plainLabel(e.paid() ? moneyText(*e.paid(), e.currency()) : QStringLiteral("—"),
                                         t.bodySmall.withWeight(600)),
                              0, Qt::AlignTop);
                _column->addWidget(row);
            }
        }
    }

    AppContext _ctx;
    // Set once in the constructor and never refreshed: when an account's figures change, the
    // screen builds a new card instead.
    AccountBalance _b;
    // The reason why money may not be moved; empty means that it may.
    std::optional<QString> _barred;
    bool _open = false;
    QVBoxLayout* _column;
    Reading<std::vector<CheckoutHistoryEntry>> _history{this};
};

}  // namespace

WithdrawScreen::WithdrawScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("WithdrawScreen"));
    auto* column = new QVBoxLayout(this);
    // the window's foot stays its glass, however long the list
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    _bar = new AppBar(ft::withdrawTitle);
    column->addWidget(_bar);
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("withdraw-scroll"), [this] { return load(); });
    column->addWidget(new GlowBackground(_scroll), 1);
    _resume = new RefreshOnResume(this, [this]() -> QCoro::Task<> { return load(); });
    WithdrawPreset& preset = _ctx.get<WithdrawPreset>();
    // A request left before this page existed came before the connection below, so it is taken
    // here, ahead of the first rebuild(). Later requests come through takePreset().
    _asked = preset.take();
    connect(&preset, &Holder::changed, this, [this] { takePreset(); });
    _read.setSource(clientRead<BalancesAnswer>(_ctx, [](ApiClient& c) { return c.getBalances(false); }));
    // Only an answer or a failure changes the page; a reread shows the last one meanwhile.
    _read.onLanded = [this] { rebuild(); };
    // who may only watch an account comes with the accounts
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] { rebuild(); });
    // Draws once before either load has answered, so the page opens with the skeleton. The sources
    // and callbacks above are set by then, and what the loads bring redraws the page through them.
    rebuild();
    launch(load());
    launch(_ctx.get<AccountsHolder>().controller().load(std::chrono::minutes(1)));
    redrawOnLookChange(this, [this] { rebuild(); });
}

void WithdrawScreen::takePreset() {
    // an emptied holder changes nothing
    if (std::optional<WithdrawAmount> asked = _ctx.get<WithdrawPreset>().take()) {
        // A newer request replaces the one on the page. When there is none to take, the one shown
        // stays.
        _asked = std::move(asked);
        rebuild();
    }
}

QCoro::Task<> WithdrawScreen::load() { return _read.read(); }

// No value means that no answer has come yet, which callers must keep apart from an empty list, an
// answer without accounts.
std::optional<std::vector<AccountBalance>> WithdrawScreen::balances() const {
    if (!_read.value()) return std::nullopt;
    return _read.value()->balances();
}

AccountRights WithdrawScreen::rights() const { return _ctx.get<AccountsHolder>().state().rights(); }

std::optional<QString> WithdrawScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// Needs _asked to be set, which rebuild() checks before it adds this part. The balances passed in
// are just those the user may move, so neither the payers nor the sum include a barred account.
QWidget* WithdrawScreen::askedPanel(const std::vector<AccountBalance>& balances) const {
    const auto& t = AppTheme::current();
    const WithdrawAmount& a = *_asked;
    QStringList payers;
    wide::Int sum = 0;
    for (const AccountBalance& b : balances) {
        // Amounts in different currencies can't be added or compared, so accounts in another
        // currency neither pay nor count towards the sum.
        if (b.currency() != a.currency) continue;
        sum += b.money();
        if (b.money() >= a.minor) payers << b.label();
    }
    auto* box = new QWidget;
    auto* column = flushColumn(box);
    column->addWidget(plainLabel(tx(ft::askedBefore) + moneyText(a.minor, a.currency), t.titleSmall.withWeight(700)));
    // The requested amount is what leaves the account, with the fee taken out of it: a request for
    // 10000 minor units arrives as 9500. Payers are therefore compared with the full amount.
    column->addWidget(plainLabel(tx(ft::arrivesBefore) + moneyText(a.minor - withdrawFeeOf(a.minor), a.currency) +
                                     tx(ft::askedAfterFee),
                                 t.bodySmall, t.shown(tone::green)));
    QString advice;
    // The order of the cases matters. For a request of 10000, balances of 12000 and 3000 name the
    // first account; 6000 and 3000 say that only 9000 is there; 6000 and 5000 make 11000, enough
    // together but not on one account, so the advice is to collect the money first.
    if (!payers.isEmpty())
        advice = tx(ft::canPayBefore) + payers.join(QStringLiteral(", ")) + tx(ft::canPayAfter);
    else if (sum < a.minor)
        advice = tx(ft::onlySumBefore) + wideMoneyText(sum, a.currency) + tx(ft::onlySumAfter);
    else
        advice = tx(ft::collectFirst);
    QLabel* adviceLabel = plainLabel(advice, t.bodySmall, t.role(t.onSurfaceVariant));
    adviceLabel->setObjectName(QStringLiteral("withdraw-advice"));
    column->addWidget(adviceLabel);
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("withdraw-asked"));
    return panel;
}

QWidget* WithdrawScreen::totalPanel(const WithdrawTotal& total) const {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* column = flushColumn(box, space::xxs);
    column->addWidget(plainLabel(tx(ft::canWithdrawNow), t.bodySmall, t.role(t.onSurfaceVariant)));
    column->addWidget(plainLabel(wideMoneyText(total.available, total.currency), t.titleLarge.withWeight(700)));
    const wide::Int fee = wideWithdrawFee(total.available);
    QLabel* arrives = plainLabel(tx(ft::arrivesToCard) + tx(ft::approx) +
                                     wideMoneyText(total.available - fee, total.currency) + tx(ft::feeBefore) +
                                     wideMoneyText(fee, total.currency) + QStringLiteral(")"),
                                 t.bodySmall);
    arrives->setObjectName(QStringLiteral("withdraw-total-arrives"));
    column->addWidget(arrives);
    if (total.hold > 0) {
        auto* line = new QHBoxLayout;
        line->addWidget(new IconView(QStringLiteral("hourglass_empty"), 16));
        QString held = tx(ft::stillHeld) + wideMoneyText(total.hold, total.currency);
        // A sum can be held with no release date known, so the date is added only when there is
        // one.
        if (total.nextRelease) held += tx(ft::firstFrees) + withdrawWhen(*total.nextRelease);
        QLabel* heldLabel = plainLabel(held, t.labelSmall, t.shown(tone::yellow));
        heldLabel->setObjectName(QStringLiteral("withdraw-total-hold"));
        line->addWidget(heldLabel, 1);
        column->addLayout(line);
    }
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("withdraw-total-") + total.currency);
    return panel;
}

QWidget* WithdrawScreen::howTo() {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* column = flushColumn(box);
    column->addWidget(plainLabel(tx(ft::howToBefore) + kMarketHost + tx(ft::howToAfter), t.bodySmall, t.role(t.onSurfaceVariant)));
    auto* collect = new KitButton(ButtonKind::text, ft::collectOnOne);
    collect->setObjectName(QStringLiteral("withdraw-collect"));
    collect->setIconName(QStringLiteral("call_merge"));
    connect(collect, &QPushButton::clicked, this, [this] {
        // Without a navigator in the context the click does nothing.
        if (Navigator* nav = _ctx.navigator()) nav->push(new BalancesScreen(_ctx), QStringLiteral("BalancesScreen"));
    });
    column->addWidget(collect, 0, Qt::AlignLeft);
    return box;
}

// Chooses the page's state from the last answer and the last failure. The first three branches
// make a whole new body; the last one hands parts to the scroll and returns early.
void WithdrawScreen::rebuild() {
    QWidget* body = nullptr;
    const std::optional<BalancesAnswer>& answer = _read.value();
    QStringList failed;
    if (answer)
        for (const FailedAccount& f : answer->failedAccounts()) failed << f.label;
    // The failure page needs both a failed read and no earlier answer. Once an answer is held, a
    // failed reread falls through to the branches that show it. The dereference below relies on a
    // failed reading having an error text.
    if (!answer && _read.failed()) {
        body = EmptyState::failed(*errorText(), tiedTo(this, [this] { launch(load()); }), tx(ft::loadFailedTitle));
    } else if (!answer) {
        body = new SkeletonCardList(3, 110, readableInsets(width(), inset::page));
    } else if (answer->balances().empty() && failed.isEmpty()) {
        // Shown only if no account failed to be read. With failures and no balances the page goes
        // on to the parts and names the failed accounts, since their money is unknown rather than
        // absent.
        body = new EmptyState(QStringLiteral("payments"), tx(ft::nothingToWithdrawTitle),
                              tx(ft::nothingToWithdrawBefore) + kMarketHost + tx(ft::nothingToWithdrawAfter));
    } else {
        // The page refills in place: an account's card (and its open history) stays while its
        // figures do, and a request from elsewhere adds its panel over them.
        const std::vector<AccountBalance>& balances = answer->balances();
        // Only money the user may move counts as withdrawable or names a payer.
        const AccountRights held = rights();
        const std::vector<AccountBalance> movable = movableBalances(balances, held);
        QStringList movableIds;
        for (const AccountBalance& b : movable) movableIds << b.accountId();
        // Each part has a key, a look and a builder. The look must cover whatever the builder
        // shows that can change; a figure left out of it could change without the part being
        // redrawn.
        QList<KeptPart> parts;
        // The advice depends on the balances as well as the request, so the look also takes the
        // reading's answers and the ids of the movable accounts. The ids catch a change of rights
        // that comes without a new answer.
        if (_asked)
            parts.append({QStringLiteral("asked"), lookOf(_read.answers(), _asked->minor, _asked->currency, movableIds),
                          [this, movable] { return askedPanel(movable); }});
        // Each wide sum goes into the look as its low and its high 64 bits, so a change above the
        // low half also counts. A missing release date stands as a null QDateTime.
        for (const WithdrawTotal& total : withdrawTotals(movable))
            parts.append({QStringLiteral("total:") + total.currency,
                          lookOf(quint64(total.available), quint64(total.available >> 64), quint64(total.hold),
                                 quint64(total.hold >> 64), total.nextRelease.value_or(QDateTime())),
                          [this, total] { return totalPanel(total); }});
        // Nothing in this part comes from the answer, so its look is a constant.
        parts.append({QStringLiteral("how-to"), 0, [this] { return howTo(); }});
        if (!failed.isEmpty())
            parts.append({QStringLiteral("failed"), lookOf(failed), [failed] {
                              const auto& t = AppTheme::current();
                              QLabel* line = plainLabel(tx(ft::unreadBefore) + failed.join(QStringLiteral(", ")) +
                                                            tx(ft::unreadAfter),
                                                        t.labelSmall, t.shown(tone::yellow));
                              line->setObjectName(QStringLiteral("withdraw-failed"));
                              return line;
                          }});
        // Reached only when there are failed accounts, because the case with neither balances nor
        // failures was handled above.
        if (balances.empty())
            parts.append({QStringLiteral("no-accounts"), 0,
                          [] {
                              const auto& t = AppTheme::current();
                              return plainLabel(tx(ft::noMarketAccounts), t.bodyMedium);
                          },
                          0, 0, Qt::AlignHCenter});
        // Goes over all balances, not just the movable ones, so barred accounts keep a card with
        // their figures and the reason.
        for (const AccountBalance& b : balances) {
            const std::optional<QString> barred =
                mayMoveMoney(b.accountId(), held) ? std::nullopt : std::optional<QString>(noMovesText(b.accountId(), held));
            // The reason is part of the look, so a change of rights replaces the card as a change
            // of figures does. A new card starts closed, with its history not yet read.
            parts.append({QStringLiteral("card:") + b.accountId(),
                          lookOf(b.label(), b.money(), b.currency(), b.hold(), b.holdCount(),
                                 b.nextSettlementAt().value_or(QDateTime()), b.pendingKnown(), barred.value_or(QString())),
                          [this, b, barred] { return new KitPanel(new WithdrawAccountCard(_ctx, b, barred)); }});
        }
        _scroll->placeKept(QStringLiteral("withdraw-body"), {readableInsets(width(), inset::page), space::sm, 1}, parts);
        return;
    }
    body->setObjectName(QStringLiteral("withdraw-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
}

// Each call makes a new page without a parent, so the caller has to place it in a widget tree or
// delete it.
QUANDREL_SECTION_PAGE(withdraw, [](const AppContext& c) -> QWidget* { return new WithdrawScreen(c); });

}  // namespace quandrel
