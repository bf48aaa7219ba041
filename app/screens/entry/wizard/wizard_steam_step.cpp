#include "screens/entry/wizard/wizard_steam_step.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/wizard_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/tied_to.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "screens/entry/pending/ma_file_reader.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace wt = wizardTexts;

}  // namespace

// ---------------------------------------------------------------- the instructions box

QStringList WizardLoginSteps::stepsOf(const QString& body) {
    QStringList steps;
    for (const QString& line : body.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) steps << line;
    return steps;
}

WizardLoginSteps::WizardLoginSteps(const QString& title, const QString& body, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wizard-login-steps"));
    const auto& t = AppTheme::current();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(inset::textPanel);
    grid->setHorizontalSpacing(space::s);
    grid->setVerticalSpacing(space::xs);
    grid->addWidget(plainLabel(title, t.bodyMedium.withWeight(700)), 0, 0, 1, 2);
    const QStringList steps = stepsOf(body);
    for (int i = 0; i < steps.size(); ++i) {
        QLabel* number = plainLabel(QString::number(i + 1) + QLatin1Char('.'), t.bodyMedium.withWeight(700), t.accent);
        number->setObjectName(QStringLiteral("wizard-login-step-number"));
        number->setWordWrap(false);
        grid->addWidget(number, i + 1, 0, Qt::AlignTop | Qt::AlignRight);
        grid->addWidget(plainLabel(steps[i], t.bodyMedium), i + 1, 1, Qt::AlignTop);
    }
    grid->setColumnStretch(1, 1);
}

void WizardLoginSteps::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius::control, radius::control);
    p.fillPath(box, AppTheme::current().surfaceContainerHighest);
}

// ---------------------------------------------------------------- the step

WizardSteamStep::WizardSteamStep(const AppContext& context, MarketAccount account, std::function<void()> done,
                                 QWidget* parent)
    : WizardStepView(QStringLiteral("wizard-step-2"), parent),
      _ctx(context),
      _account(std::move(account)),
      _done(std::move(done)) {
    render();
    QTimer::singleShot(0, this, [this] { launch(checkWaitingSteam()); });
}

QCoro::Task<> WizardSteamStep::checkWaitingSteam() {
    if (_checking) co_return;
    _checking = true;
    render();
    std::optional<SteamSetupStatus> status;
    std::exception_ptr unexpected;
    try {
        status = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->steamSetupStatus());
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException&) {
        // not shown: the view stays as it was
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (status) {
        const QString& stage = status->stage();
        if (stage == QLatin1String("attached") && status->attachedAccountId() == _account.id) {
            co_await tiedTo(this, reloadAndTakeFlags());
            _waitingName.reset();
        } else if (stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only")) {
            const std::optional<QString>& name = status->accountName();
            _waitingName = name && !name->isEmpty() ? *name : QStringLiteral("Steam");
        } else {
            _waitingName.reset();
        }
    }
    _checking = false;
    render();
    if (unexpected) std::rethrow_exception(unexpected);
}

QCoro::Task<> WizardSteamStep::reloadAndTakeFlags() {
    // tied itself: the step may close while the accounts load, and the flags are its own
    co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
    for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts) {
        if (a.id != _account.id) continue;
        if (a.steamGuardEnabled) _connected = Connected::guard;
        else if (a.hasSteamSession) _connected = Connected::session;
        break;
    }
}

QCoro::Task<> WizardSteamStep::pickAndImport() {
    if (_importing) co_return;
    const std::optional<QString> path = co_await tiedTo(this, pickMaFile(window()));
    if (!path) co_return;
    const MaFileRead read = readMaFile(*path);
    if (read.outcome == MaFileRead::Outcome::tooLarge) {
        _error = tx(wt::maFileTooLarge);
        render();
        co_return;
    }
    // a file that is not text is not sent; the step stays as it was
    if (read.outcome != MaFileRead::Outcome::text) co_return;
    _fileName = read.fileName;
    _importing = true;
    render();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> importing = client->importMaFile(_account.id, read.text);
    const std::optional<QString> failure = co_await refusalOf(this, std::move(importing));
    _importing = false;
    if (failure) {
        _error = failure;
    } else {
        _imported = true;
        _error.reset();
    }
    render();
}

QCoro::Task<> WizardSteamStep::connectWithoutFile(bool sessionOnly) {
    Navigator* nav = _ctx.navigator();
    if (!nav) co_return;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("accountId"), _account.id);
    arguments.insert(QStringLiteral("sessionOnly"), sessionOnly);
    co_await tiedTo(this, nav->pushForResult(new EnableSteamGuardScreen(_ctx, _account.id, sessionOnly),
                                             QStringLiteral("EnableSteamGuardScreen"), arguments));
    co_await tiedTo(this, reloadAndTakeFlags());
    if (_connected != Connected::none) _error.reset();
    render();
}

void WizardSteamStep::render() {
    clear();
    const auto& t = AppTheme::current();
    column()->addWidget(wizardStepLine(2));
    column()->addWidget(wizardHeading(tx(wt::steamHeading)));
    column()->addWidget(wizardText(tx(wt::steamExplainBefore) + _account.label + tx(wt::steamExplainAfter)));

    if (connected()) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("wizard-connected"));
        auto* line = flushRow(row, space::s);
        line->addWidget(new IconView(QStringLiteral("check_circle"), 20, t.shown(tone::green)), 0, Qt::AlignTop);
        QLabel* text = plainLabel(tx(_connected == Connected::session ? wt::sessionConnected : wt::guardConnected),
                                  t.bodyLarge);
        text->setObjectName(QStringLiteral("wizard-connected-text"));
        line->addWidget(text, 1);
        column()->addWidget(row);
    } else if (_waitingName) {
        QLabel* waiting = wizardText(QString::fromUtf8(wt::waitingSteam1) + *_waitingName +
                                     QString::fromUtf8(wt::waitingSteam2) + _account.label +
                                     QString::fromUtf8(wt::waitingSteam3) + kMarketHost +
                                     QString::fromUtf8(wt::waitingSteam4));
        waiting->setObjectName(QStringLiteral("wizard-waiting-steam"));
        column()->addWidget(waiting);
        auto* again = new KitButton(ButtonKind::outlined, QString::fromUtf8(wt::checkAgain));
        again->setObjectName(QStringLiteral("wizard-check-again"));
        again->setIconName(QStringLiteral("refresh"));
        again->setBusy(_checking, true);
        connect(again, &QPushButton::clicked, this, [this] { launch(checkWaitingSteam()); });
        column()->addWidget(again);
    } else {
        auto* file = new KitButton(ButtonKind::outlined, wt::chooseMaFile);
        file->setObjectName(QStringLiteral("wizard-choose-mafile"));
        if (_fileName) file->setPlainText(tx(wt::chosenFile) + *_fileName);
        file->setIconName(QStringLiteral("upload_file"));
        file->setBusy(_importing, true);
        connect(file, &QPushButton::clicked, this, [this] { launch(pickAndImport()); });
        auto* guard = new KitButton(ButtonKind::outlined, wt::enableWithoutFile);
        guard->setObjectName(QStringLiteral("wizard-enable-guard"));
        guard->setIconName(QStringLiteral("key"));
        connect(guard, &QPushButton::clicked, this, [this] { launch(connectWithoutFile(false)); });
        auto* session = new KitButton(ButtonKind::outlined, wt::sessionOnly);
        session->setObjectName(QStringLiteral("wizard-session-only"));
        session->setIconName(QStringLiteral("smartphone"));
        connect(session, &QPushButton::clicked, this, [this] { launch(connectWithoutFile(true)); });
        for (KitButton* b : {file, guard, session}) {
            b->setEnabled(!_importing);
            column()->addWidget(b);
        }
        column()->addWidget(new WizardLoginSteps(tx(wt::loginStepsTitle), tx(wt::loginStepsBody)));
    }
    if (_error) {
        QLabel* error = wizardError(*_error);
        column()->addWidget(error);
        reveal(error);
    }

    auto* next = new KitButton(ButtonKind::filled, connected() ? wt::next : wt::skipAndContinue);
    next->setObjectName(QStringLiteral("wizard-steam-next"));
    connect(next, &QPushButton::clicked, this, [this] {
        if (_done) _done();
    });
    column()->addWidget(next);
    column()->addStretch(1);
}

}  // namespace quandrel
