#include "screens/accounts/pending_confirmations_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/confirmation_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace cft = confirmationTexts;

PendingConfirmationsScreen::PendingConfirmationsScreen(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _read(this) {
    redrawOnLookChange(this, [this] { rebuild(); });
    setObjectName(QStringLiteral("PendingConfirmationsScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(cft::title);
    column->addWidget(_bar);
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("confirmations-scroll"));
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] { launch(pulled()); });
    column->addWidget(new GlowBackground(_scroll), 1);
    ReadSource<std::vector<PendingConfirmation>> source;
    source.get = [this](bool) -> QCoro::Task<std::vector<PendingConfirmation>> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        co_return co_await client->getPendingConfirmations(_accountId);
    };
    _read.setSource(std::move(source));
    _read.onShow = [this] { rebuild(); };
    rebuild();
    launch(load());
}

std::optional<QString> PendingConfirmationsScreen::errorText() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

QCoro::Task<> PendingConfirmationsScreen::load() { return _read.read(true); }

QCoro::Task<> PendingConfirmationsScreen::pulled() {
    co_await tiedTo(this, load());
    _scroll->setRefreshing(false);
}

QCoro::Task<> PendingConfirmationsScreen::respond(PendingConfirmation confirmation, bool accept) {
    const QString id = confirmation.id();
    if (_busy.contains(id)) co_return;
    ConfirmAsk ask;
    ask.title = tx(accept ? cft::acceptTitle : cft::declineTitle);
    ask.text = tx(cft::askBefore) + confirmation.headline() + tx(cft::askAfter);
    ask.cancel = tx(cft::cancel);
    ask.action = tx(accept ? cft::confirm : cft::decline);
    ask.name = QStringLiteral("confirmation-ask");
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask), this));
    // a second tap may have sent it while the question was open
    if (!yes || _busy.contains(id)) co_return;
    _busy.insert(id);
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> responding = client->respondToConfirmation(_accountId, confirmation, accept);
    const std::exception_ptr failure = (co_await failureOf(this, std::move(responding))).error;
    // The server's refusal is told; any other failure goes on to the reporter.
    const std::optional<QString> refused = apiMessageOf(failure);
    const std::exception_ptr unexpected = refused ? nullptr : failure;
    _busy.remove(id);
    if (!failure && _read.value()) {
        std::vector<PendingConfirmation> left = *_read.value();
        std::erase_if(left, [&id](const PendingConfirmation& c) { return c.id() == id; });
        _read.setValue(std::move(left));
    }
    rebuild();
    if (refused) Notices::show(*refused);
    if (unexpected) std::rethrow_exception(unexpected);
}

void PendingConfirmationsScreen::rebuild() {
    const bool wide = width() >= kIconFromWidth;
    _builtWide = wide;
    const QMargins margins = readableInsets(width(), inset::page);
    QWidget* body = nullptr;
    const std::optional<std::vector<PendingConfirmation>>& list = _read.value();
    _bodyIsColumn = !_read.failed() && !(list && list->empty());
    if (_read.failed()) {
        body = EmptyState::failed(*errorText(), tiedTo(this, [this] { launch(load()); }));
    } else if (!list) {
        body = new SkeletonCardList(4, 80, margins);
    } else if (list->empty()) {
        body = new EmptyState(QStringLiteral("check_circle"), tx(cft::allConfirmedTitle), tx(cft::allConfirmedText));
    } else {
        body = new QWidget;
        auto* cards = columnLayout(body, margins, space::sm);
        for (const PendingConfirmation& c : *list) cards->addWidget(card(c, wide));
        cards->addStretch(1);
    }
    body->setObjectName(QStringLiteral("confirmations-body"));
    body->setAutoFillBackground(false);
    // the list keeps its place when a card leaves
    _scroll->replaceContent(body);
}

QWidget* PendingConfirmationsScreen::card(const PendingConfirmation& c, bool withIcon) {
    const auto& t = AppTheme::current();
    auto* row = new QWidget;
    auto* line = flushRow(row, space::m);
    if (withIcon) {
        auto* icon = new IconView(QStringLiteral("swap_horiz"), 24);
        icon->setObjectName(QStringLiteral("confirmation-icon"));
        line->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* texts = flushColumn(nullptr, space::xxs);
    QLabel* headline = plainLabel(c.headline(), t.titleSmall);
    headline->setObjectName(QStringLiteral("confirmation-headline"));
    QLabel* kind = plainLabel(confirmationTypeRu(c.typeName()), t.bodySmall, t.role(t.onSurfaceVariant));
    kind->setObjectName(QStringLiteral("confirmation-kind"));
    texts->addWidget(headline);
    texts->addWidget(kind);
    line->addLayout(texts, 1);
    const QString id = c.id();
    if (_busy.contains(id)) {
        auto* spinner = new Spinner(20);
        spinner->setObjectName(QStringLiteral("busy-") + id);
        line->addWidget(spinner, 0, Qt::AlignVCenter);
    } else {
        auto* no = new IconButton(QStringLiteral("close"), cft::decline);
        no->setObjectName(QStringLiteral("decline-") + id);
        no->setColor(t.shown(tone::red));
        auto* yes = new IconButton(QStringLiteral("check"), cft::confirm);
        yes->setObjectName(QStringLiteral("confirm-") + id);
        yes->setColor(t.shown(tone::cyan));
        connect(no, &QAbstractButton::clicked, this, [this, c] { launch(respond(c, false)); });
        connect(yes, &QAbstractButton::clicked, this, [this, c] { launch(respond(c, true)); });
        line->addWidget(no, 0, Qt::AlignVCenter);
        line->addWidget(yes, 0, Qt::AlignVCenter);
    }
    auto* panel = new KitPanel(row);
    panel->setObjectName(QStringLiteral("confirmation-") + id);
    return panel;
}

void PendingConfirmationsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // the icon comes and goes at 360 px; otherwise only the readable column follows the width
    if (_builtWide != (width() >= kIconFromWidth)) {
        rebuild();
    } else if (_bodyIsColumn && _scroll->widget() && _scroll->widget()->layout()) {
        _scroll->widget()->layout()->setContentsMargins(readableInsets(width(), inset::page));
    }
}

}  // namespace quandrel
