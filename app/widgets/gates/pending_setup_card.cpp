#include "widgets/gates/pending_setup_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/steam_login_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/gates/guard_code_card.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace slt = steamLoginTexts;

bool shownStage(const QString& stage) {
    return stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only");
}

}  // namespace

// Out of line: the card's class is complete only here.
bool PendingSteamSetupCard::codeCardShown() const { return _codeCard != nullptr; }

PendingSteamSetupCard::PendingSteamSetupCard(const AppContext& context, OpenSetup onOpenSetup, QWidget* parent)
    : QWidget(parent), _ctx(context), _onOpenSetup(std::move(onOpenSetup)) {
    setObjectName(QStringLiteral("pending-steam-setup-card"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    launch(load());
}

qint64 PendingSteamSetupCard::daysLeft(const QDateTime& holdEnd, const QDateTime& now) {
    const qint64 hours = now.secsTo(holdEnd) / 3600;  // cut toward zero
    if (hours <= 0) return -(-hours / 24);             // rounding up a negative part cuts it
    return (hours + 23) / 24;
}

bool PendingSteamSetupCard::freeToAttach(const std::optional<QDateTime>& holdEnd, const QDateTime& now) {
    return !holdEnd || daysLeft(*holdEnd, now) < 1;
}

QString PendingSteamSetupCard::lineFor(const SteamSetupStatus& status, const QDateTime& now) {
    for (const SteamSetupView& setup : status.setups()) {
        if (!setup.ready()) continue;
        if (!setup.line().isEmpty()) return setup.line();
        break;
    }
    const auto& end = status.tradeHoldUntil();
    if (freeToAttach(end, now)) return tx(slt::holdOver);
    const QString day = end->toLocalTime().date().toString(QStringLiteral("dd.MM"));
    return tx(slt::holdBefore) + day + tx(slt::holdDaysBefore) + QString::number(daysLeft(*end, now)) +
           tx(slt::holdDaysAfter);
}

void PendingSteamSetupCard::reload() { launch(load()); }

QCoro::Task<> PendingSteamSetupCard::load() {
    std::optional<SteamSetupStatus> status;
    try {
        status = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->steamSetupStatus());
    } catch (const ApiException&) {
        // the card keeps what it showed; at first that is nothing
    }
    if (!status) co_return;
    _status = std::move(status);
    rebuild();
}

QCoro::Task<> PendingSteamSetupCard::connectMarket() {
    if (_onOpenSetup) {
        auto open = _onOpenSetup(this);
        co_await tiedTo(this, std::move(open));
    }
    // a failed reload shows in the accounts holder; the status is asked again either way
    co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
    co_await load();
}

void PendingSteamSetupCard::toggleCodeCard() {
    if (_codeCard) {
        _codeCard->hide();
        _codeCard->deleteLater();
        _codeCard = nullptr;
        rebuild();
        return;
    }
    // a new card each time: it starts its own fetching
    _codeCard = new SteamGuardCodeCard(_ctx);
    _codeCard->setObjectName(QStringLiteral("pending-steam-code-card"));
    rebuild();
}

void PendingSteamSetupCard::rebuild() {
    // the code card keeps its countdown and any typed sign-in across a redraw
    if (_codeCard) _codeCard->setParent(nullptr);
    if (_body) {
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
        _bodyColumn = nullptr;
    }
    if (!_status || !shownStage(_status->stage())) {
        if (_codeCard) {
            _codeCard->deleteLater();
            _codeCard = nullptr;
        }
        // no room taken; a card standing alone (a test) is shown by whoever made it
        if (parentWidget()) setVisible(false);
        return;
    }
    const auto& t = AppTheme::current();
    const QDateTime now = QDateTime::currentDateTime();
    const bool free = freeToAttach(_status->tradeHoldUntil(), now);
    const QColor accent = QColor::fromRgba(free ? tone::green : tone::yellow);
    const bool guardReady = _status->stage() == QLatin1String("guard_ready");

    _body = new QWidget;
    auto* outer = new QVBoxLayout(_body);
    outer->setContentsMargins(0, 0, 0, space::m);  // the gap below the card
    auto* inner = new QWidget;
    auto* column = flushColumn(inner, space::sm);

    auto* head = flushRow(nullptr, space::s);
    head->addWidget(new IconView(QStringLiteral("shield"), 20, accent), 0, Qt::AlignVCenter);
    auto* title = plainLabel(_status->accountName().value_or(QStringLiteral("Steam")), t.titleSmall.withWeight(700));
    title->setObjectName(QStringLiteral("pending-steam-title"));
    head->addWidget(title, 1);
    auto* tag = new KitChip(tx(guardReady ? slt::tagBot : slt::tagPhone), QColor::fromRgba(tone::cyan), 3, false);
    tag->setObjectName(QStringLiteral("pending-steam-tag"));
    head->addWidget(tag, 0, Qt::AlignVCenter);
    column->addLayout(head);

    auto* line = plainLabel(lineFor(*_status, now), t.bodyMedium);
    line->setObjectName(QStringLiteral("pending-steam-line"));
    column->addWidget(line);

    auto* buttons = new QWidget;
    auto* wrap = new WrapLayout(space::s, space::s, buttons);
    auto* connectButton = new KitButton(ButtonKind::filled, slt::connectMarket);
    connectButton->setObjectName(QStringLiteral("pending-steam-connect"));
    connectButton->setIconName(QStringLiteral("storefront"));
    QObject::connect(connectButton, &QPushButton::clicked, this, [this] { launch(connectMarket()); });
    wrap->addWidget(connectButton);
    if (guardReady) {
        auto* code = new KitButton(ButtonKind::outlined, slt::guardCode);
        code->setObjectName(QStringLiteral("pending-steam-guard-code"));
        code->setIconName(QStringLiteral("dialpad"));
        QObject::connect(code, &QPushButton::clicked, this, [this] { toggleCodeCard(); });
        wrap->addWidget(code);
    }
    column->addWidget(buttons);
    _bodyColumn = column;
    if (_codeCard) {
        if (guardReady) {
            column->addWidget(_codeCard);
            _codeCard->show();
        } else {
            _codeCard->deleteLater();
            _codeCard = nullptr;
        }
    }
    outer->addWidget(new KitPanel(inner, inset::panel, {}, accent));
    _layout->addWidget(_body);
    if (parentWidget()) setVisible(true);
}

void PendingSteamSetupCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && _body) rebuild();
}

}  // namespace quandrel
