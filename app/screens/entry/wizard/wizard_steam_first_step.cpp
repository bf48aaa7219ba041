#include "screens/entry/wizard/wizard_steam_first_step.h"

#include <QTimer>
#include <QVBoxLayout>

#include "l10n/wizard_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/entry/pending/pending_dialogs.h"
#include "screens/entry/steam_first_screen.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {
namespace {

namespace wt = wizardTexts;

bool steamFirstReadyStage(const QString& stage) {
    return stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only");
}

}  // namespace

WizardSteamFirstStep::WizardSteamFirstStep(const AppContext& context, std::function<void()> done, QWidget* parent)
    : WizardStepView(QStringLiteral("wizard-step-0"), parent), _ctx(context), _done(std::move(done)), _status(this) {
    _status.setSource(clientRead<SteamSetupStatus>(_ctx, [](ApiClient& c) { return c.steamSetupStatus(); }));
    _status.onAnswer = [this] { render(); };
    render();
    QTimer::singleShot(0, this, [this] { launch(check()); });
}

QCoro::Task<> WizardSteamFirstStep::check() { return _status.read(); }

bool WizardSteamFirstStep::ready() const { return _status.value() && steamFirstReadyStage(_status.value()->stage()); }

QCoro::Task<> WizardSteamFirstStep::open() {
    if (_opening) co_return;
    _opening = true;
    // A setup already attached to a market account is dropped only on the user's word.
    if (stage() == QLatin1String("attached")) {
        const bool forget = co_await tiedTo(this, confirmForgetSteam(window()));
        if (!forget) {
            _opening = false;
            co_return;
        }
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<> resetting = client->steamSetupReset();
        const std::optional<QString> failure = co_await refusalOf(this, std::move(resetting));
        if (failure) {
            Notices::show(*failure);
            _opening = false;
            co_return;
        }
        co_await tiedTo(this, check());
    }
    Navigator* nav = _ctx.navigator();
    if (!nav) {
        _opening = false;
        co_return;
    }
    co_await tiedTo(this, nav->pushForResult(new SteamFirstScreen(_ctx), QStringLiteral("SteamFirstScreen")));
    _opening = false;
    co_await tiedTo(this, check());
    if (ready() && _done) _done();
}

void WizardSteamFirstStep::render() {
    clear();
    auto* inner = new QWidget;
    auto* col = flushColumn(inner, space::m);
    col->addWidget(wizardHeading(tx(wt::steamFirstHeading)));
    col->addWidget(wizardText(tx(ready() ? wt::steamFirstReady : wt::steamFirstWhy)));
    KitButton* action = nullptr;
    if (ready()) {
        action = new KitButton(ButtonKind::filled, wt::steamFirstContinue);
        action->setObjectName(QStringLiteral("wizard-steam-first-continue"));
        connect(action, &QPushButton::clicked, this, [this] {
            if (_done) _done();
        });
    } else {
        action = new KitButton(ButtonKind::filled, wt::connectSteam);
        action->setObjectName(QStringLiteral("wizard-connect-steam"));
        action->setIconName(QStringLiteral("shield"));
        connect(action, &QPushButton::clicked, this, [this] { launch(open()); });
    }
    col->addWidget(action);
    auto* panel = new KitPanel(inner, inset::panel, {}, QColor::fromRgba(ready() ? tone::green : tone::violet));
    panel->setObjectName(ready() ? QStringLiteral("wizard-steam-first-ready") : QStringLiteral("wizard-steam-first"));
    column()->addWidget(panel);
    if (!ready()) {
        auto* have = new KitButton(ButtonKind::text, wt::haveAuthenticator);
        have->setObjectName(QStringLiteral("wizard-have-authenticator"));
        connect(have, &QPushButton::clicked, this, [this] {
            if (_done) _done();
        });
        column()->addWidget(have, 0, Qt::AlignHCenter);
    }
    column()->addStretch(1);
}

}  // namespace quandrel
