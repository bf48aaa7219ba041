/*
 * Shows the service fee statement from a single server read and starts a collection for one
 * account at a time. The constructor hooks three callbacks to the reading and then launches the
 * first load. An answer goes through fill(), which rebuilds the whole column, and showState()
 * picks between the spinner, the failure view and the statement. collect() marks its account in
 * _collecting, which fill() consults, so a rebuild in the middle of a collection keeps that
 * account's spinner. Nothing updates a single row in place: a change of data, language or
 * collecting state means another fill().
 */
#include "screens/settings/service_fee_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/fee_rate_text.h"
#include "utils/money_text.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {
// Widest the statement grows, in pixels. In a viewport 1200 wide the body stays at 860 and is
// centred, with 170 left on each side.
constexpr int kFeeReadableWidth = 860;

// The page's plain text and a meaning's colour as the look shows them.
QRgb feeInk() { return AppTheme::current().text.rgba(); }
QRgb feeTone(QRgb tone) { return AppTheme::current().shown(tone).rgba(); }

// The object name is set only when one is given, so lines that nobody needs to find by name can
// leave it out.
QLabel* feeLine(const QString& text, QRgb tone, qreal size = textSize::body, int weight = QFont::Normal,
                const char* name = nullptr) {
    QLabel* l = toneLabel(text, tone, size, weight);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A charge's row: a tap beside the name opens the skin's history.
class FeeChargeRow final : public QWidget {
public:
    FeeChargeRow(const AppContext& context, const FeeCharge& c) : _ctx(context), _name(c.marketHashName) {
        setObjectName(QStringLiteral("fee-charge"));
        setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, QMargins(0, space::s, 0, space::s));
        auto* left = flushColumn(nullptr, space::hair);
        left->addWidget(new CopyableSkinName(context, c.marketHashName));
        // The date is the user's local day, written in the app's language and not the system's. A
        // sale at 22:30 UTC shows the next day's date for a user at UTC+3.
        const QString when = QLocale(AppLocalizations::current().localeName()).toString(c.soldAt.toLocalTime().date(),
                                                                                         QLocale::ShortFormat);
        left->addWidget(feeLine(when + QStringLiteral(" · ") + tx(sett::feeReceived) +
                                    moneyText(c.receivedMinor, c.currency) + tx(sett::feeCost) +
                                    moneyText(c.costMinor, c.currency) + tx(sett::feeProfit) +
                                    moneyText(c.profitMinor, c.currency),
                                objtone::grey, textSize::small));
        row->addLayout(left, 1);
        auto* right = flushColumn(nullptr, space::hair);
        // The same lookup words the totals in fill(), so a charge and its total read alike.
        const auto [word, colour] = ServiceFeeScreen::statusOf(c.status);
        QLabel* fee = feeLine(moneyText(c.commissionMinor, c.currency), feeInk(), textSize::body, QFont::Bold);
        fee->setAlignment(Qt::AlignRight);
        QLabel* state = feeLine(tx(word), feeTone(colour), textSize::small, QFont::Normal, "fee-charge-status");
        state->setAlignment(Qt::AlignRight);
        right->addWidget(fee);
        right->addWidget(state);
        row->addLayout(right);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (isLeftClickInside(*this, *event)) skinServices(_ctx).showSkinDive(this, _name);
    }

private:
    AppContext _ctx;
    QString _name;
};

}  // namespace

// The match is exact and case-sensitive, so "Settled" would fall through to accrued just as an
// unknown word does. "credit" and "credited" are separate states with separate words that share a
// colour. A new server state needs its own line here, or it will pass for accrued.
std::pair<Text, QRgb> ServiceFeeScreen::statusOf(const QString& status) {
    if (status == QLatin1String("settled")) return {sett::feeSettled, objtone::positive};
    if (status == QLatin1String("waived")) return {sett::feeWaived, objtone::grey};
    if (status == QLatin1String("sending")) return {sett::feeSending, objtone::warning};
    if (status == QLatin1String("credit")) return {sett::feeCredit, objtone::positive};
    if (status == QLatin1String("credited")) return {sett::feeCredited, objtone::positive};
    return {sett::feeAccrued, objtone::accent};
}

ServiceFeeScreen::ServiceFeeScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("ServiceFeeScreen"));
    auto* outer = flushColumn(this, 0);
    auto* bar = new AppBar(sett::feeTitle);
    auto* refresh = new IconButton(QStringLiteral("refresh"), sett::feeRefresh);
    refresh->setObjectName(QStringLiteral("fee-refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { launch(load()); });
    bar->addAction(refresh);
    outer->addWidget(bar);
    auto* holder = new QWidget;
    _stack = new QStackedLayout(holder);
    _waiting = new QWidget;
    auto* wait = new QVBoxLayout(_waiting);
    wait->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_waiting);
    _failedHolder = new QWidget;
    // The layout installs itself on the holder. showState() reaches it later through
    // _failedHolder->layout(), so no pointer is kept.
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("fee-body"));
    // The cap works together with setWidgetResizable and the alignment above: the body fills a
    // narrow window, and in a wide one stops growing and stays at the top centre.
    body->setMaximumWidth(kFeeReadableWidth);
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(inset::page);
    _column->setSpacing(space::m);
    scroll->setWidget(body);
    // The statement is the third page added, and showState() selects it by index 2. A page
    // inserted before it would shift that number.
    _stack->addWidget(scroll);
    outer->addWidget(holder, 1);
    // The source and the callbacks are in place before load() is launched below, so even an answer
    // that comes at once finds them set.
    _read.setSource(clientRead<ServiceFeeStatement>(_ctx, [](ApiClient& c) { return c.serviceFeeStatement(); }));
    // What shows stays until the newest read's answer lands.
    _read.onAnswer = [this] { fill(); };
    _read.onLanded = [this] { showState(); };
    _read.onSettled = [this] { ++_loadsEnded; };
    // With neither a value nor a failure yet, this puts the spinner up before the first read
    // starts.
    showState();
    launch(load());
}

std::optional<QString> ServiceFeeScreen::loadError() const { return errorTextOf(_read.failure()); }

// The labels hold text already resolved by tx(), so a new language needs them built again. No new
// read is made, since the statement held by _read is enough.
void ServiceFeeScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) fill();
    QWidget::changeEvent(event);
}

// The value is tested before the failure, and that order matters: with a statement on hand a
// failed refresh changes nothing here, and the failure view appears only when there has been
// nothing to show.
void ServiceFeeScreen::showState() {
    if (_read.value()) {
        _stack->setCurrentIndex(2);
        return;
    }
    const std::optional<QString> failure = loadError();
    if (!failure) {
        _stack->setCurrentWidget(_waiting);
        return;
    }
    // Failures can follow one another through the retry button, so the previous message is cleared
    // first. Otherwise each failed try would add another below it.
    emptyLayout(_failedHolder->layout());
    auto* failed = EmptyState::failed(*failure, [this] { launch(load()); });
    failed->setObjectName(QStringLiteral("fee-failed"));
    _failedHolder->layout()->addWidget(failed);
    _stack->setCurrentWidget(_failedHolder);
}

// Everything in the column is discarded and rebuilt, so no pointer to a widget made here may be
// kept across calls. With no statement the column is simply left empty.
void ServiceFeeScreen::fill() {
    emptyLayout(_column);
    if (!_read.value()) return;
    // A reference into the reading, sound because this method runs through without suspending. A
    // coroutine would have to copy it, since a newer answer could replace the value during an
    // await.
    const ServiceFeeStatement& s = *_read.value();

    // The rate.
    auto* rate = new QWidget;
    auto* rateColumn = flushColumn(rate, space::s);
    rateColumn->addWidget(feeLine(s.exempt ? tx(sett::feeExempt)
                                           : QString(tx(sett::feeRateBefore) + feePct(s.rate) + tx(sett::feeRateAfter)),
                                  feeInk(), textSize::regular, QFont::Bold, "fee-headline"));
    rateColumn->addWidget(feeLine(tx(sett::feeHow), objtone::soft, textSize::note));
    // The threshold is worded in the first account's currency, or in roubles when there are no
    // accounts.
    const QString currency = s.accounts.empty() ? QStringLiteral("RUB") : s.accounts.front().currency;
    rateColumn->addWidget(feeLine(tx(sett::feeThresholdBefore) + moneyText(s.minCollectionMinor, currency) +
                                      tx(sett::feeThresholdAfter),
                                  objtone::grey, textSize::note, QFont::Normal, "fee-threshold"));
    auto* ratePanel = new KitPanel(rate, inset::panel, {}, QColor::fromRgba(s.exempt ? objtone::positive : objtone::warning));
    ratePanel->setObjectName(QStringLiteral("fee-rate"));
    _column->addWidget(ratePanel);

    // The totals, in the server's order.
    if (!s.totals.empty()) {
        auto* totals = new QWidget;
        totals->setObjectName(QStringLiteral("fee-totals"));
        auto* grid = new QGridLayout(totals);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(space::s);
        // The page's width at the time of filling decides the columns. The fourth total (i = 3)
        // lands in row 1, column 1 on a page 500 wide, and in row 0, column 3 on one 800 wide.
        const int perRow = width() < 600 ? 2 : 4;
        int i = 0;
        for (const FeeTotal& t : s.totals) {
            auto* stat = new KitStat(moneyText(t.amountMinor, t.currency), tx(statusOf(t.status).first));
            grid->addWidget(new KitPanel(stat, inset::compactPanel), i / perRow, i % perRow);
            ++i;
        }
        _column->addWidget(totals);
    }

    // The accounts, each with its collection.
    if (!s.exempt) {
        for (const FeeAccountStanding& a : s.accounts) {
            auto* box = new QWidget;
            auto* row = flushRow(box);
            auto* lines = flushColumn(nullptr, space::hair);
            lines->addWidget(feeLine(a.label, feeInk(), textSize::body, QFont::Bold));
            if (a.blockMessage) lines->addWidget(feeLine(*a.blockMessage, feeTone(objtone::danger), textSize::note));
            if (a.note) lines->addWidget(feeLine(*a.note, objtone::grey, textSize::note));
            if (a.bonusNote) lines->addWidget(feeLine(*a.bonusNote, objtone::grey, textSize::note));
            row->addLayout(lines, 1);
            // A running collection has a ring where its button was, so it cannot be started again
            // from here. Other accounts keep their buttons and can be collected meanwhile.
            if (_collecting.contains(a.id)) {
                auto* ring = new Spinner(18, 2);
                ring->setObjectName(QStringLiteral("fee-collecting-") + a.id);
                row->addWidget(ring, 0, Qt::AlignVCenter);
            } else {
                auto* collect = new KitButton(ButtonKind::outlined, sett::feeCollect);
                collect->setObjectName(QStringLiteral("fee-collect-") + a.id);
                // The account is captured by value: the next fill() discards this button, and a
                // newer answer may replace the statement that the loop variable refers to.
                connect(collect, &QPushButton::clicked, this, [this, a] { launch(this->collect(a)); });
                row->addWidget(collect, 0, Qt::AlignVCenter);
            }
            auto* panel = new KitPanel(box, inset::panel, {},
                                       a.blocked ? std::optional<QColor>(QColor::fromRgba(objtone::danger)) : std::nullopt);
            panel->setObjectName(QStringLiteral("fee-account-") + a.id);
            _column->addWidget(panel);
        }
    }

    _column->addWidget(new KitSectionHeader(tx(sett::feeCharges)));
    if (s.charges.empty()) {
        _column->addWidget(feeLine(tx(sett::feeNoCharges), objtone::grey, textSize::body, QFont::Normal, "fee-no-charges"));
    } else {
        for (const FeeCharge& c : s.charges) _column->addWidget(new FeeChargeRow(_ctx, c));
    }
    // The stretch takes the spare height, so a short statement stays at the top instead of
    // spreading its panels apart.
    _column->addStretch(1);
}

QCoro::Task<> ServiceFeeScreen::load() { return _read.read(true); }

// The account is a by-value parameter, so the coroutine keeps its own copy across the awaits,
// whatever happens to the statement or the button that started it.
QCoro::Task<> ServiceFeeScreen::collect(FeeAccountStanding account) {
    if (_collecting.contains(account.id)) co_return;
    // Collecting moves money: the user says so first.
    ConfirmAsk ask{tx(sett::feeTitle), tx(sett::feeAskBefore) + account.label + tx(sett::feeAskAfter), tx(sett::cancel),
                   tx(sett::feeCollect), std::nullopt, QStringLiteral("fee-collect-ask")};
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    // Checked again because the question leaves time for another one about the same account. The
    // id is inserted only after a yes, so of two confirmed questions just the first goes on.
    if (!yes || _collecting.contains(account.id)) co_return;
    _collecting.insert(account.id);
    fill();
    std::optional<QString> shown;
    bool reread = true;
    try {
        const auto client = _ctx.get<ApiClientHolder>().get();
        const FeeCollectionOutcome outcome = co_await tiedTo(this, client->collectServiceFee(account.id));
        if (!outcome.note.isEmpty()) shown = outcome.note;
    } catch (const ApiException& e) {
        // Without an answer, or with a server fault, the money may have moved: say so and read again.
        const std::optional<int> status = e.statusCode();
        // A missing status or a 503 gives the no-answer text and a new read. A 409 is a plain
        // refusal: its own message is shown and the statement on screen still holds, so the read
        // is skipped.
        if (!status || *status >= 500) {
            shown = tx(sett::feeNoAnswer);
        } else {
            shown = e.message();
            reread = false;
        }
    }
    // Said before the new read, so the outcome does not wait for a second trip to the server.
    if (shown) Notices::show(*shown);
    if (reread) co_await tiedTo(this, load());
    // The id is removed only after the read, so the fill() that the answer triggers still draws
    // the ring. The button returns with the fill() below, next to the new figures.
    _collecting.remove(account.id);
    fill();
}

// The fee section's window shows this screen; chat-only mode keeps the object.
QUANDREL_SECTION_PAGE(fee, [](const AppContext& c) -> QWidget* { return new ServiceFeeScreen(c); });

}  // namespace quandrel
