#include "screens/entry/setup_wizard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "l10n/wizard_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/entry/wizard/wizard_closing_step.h"
#include "screens/entry/wizard/wizard_lis_key_step.h"
#include "screens/entry/wizard/wizard_steam_first_step.h"
#include "screens/entry/wizard/wizard_steam_step.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "widgets/gates/onboarding_checklist.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

namespace wt = wizardTexts;

std::chrono::milliseconds& checklistPoll() {
    static std::chrono::milliseconds period = SetupWizardScreen::kChecklistPoll;
    return period;
}

QString hostPiece(const Text& before, const QString& host, const Text& after) { return tx(before) + host + tx(after); }

// A field label that names the market host: a pair that lives as long as the app.
Text hostLabel(const Text& before, const Text& after) {
    static std::vector<std::unique_ptr<QByteArray>> kept;
    auto ru = std::make_unique<QByteArray>((QString::fromUtf8(before.ru) + kMarketHost + QString::fromUtf8(after.ru)).toUtf8());
    auto en = std::make_unique<QByteArray>((QString::fromUtf8(before.en) + kMarketHost + QString::fromUtf8(after.en)).toUtf8());
    const Text text{ru->constData(), en->constData()};
    kept.push_back(std::move(ru));
    kept.push_back(std::move(en));
    return text;
}

const Text& apiKeyLabel() {
    static const Text text = hostLabel(wt::keyLabelBefore, wt::keyLabelAfter);
    return text;
}

const Text& payPasswordHelp() {
    static const Text text = hostLabel(wt::payPasswordHelpBefore, wt::payPasswordHelpAfter);
    return text;
}

const QStringList& wizardCurrencies() {
    static const QStringList codes{QStringLiteral("RUB"), QStringLiteral("USD"), QStringLiteral("EUR")};
    return codes;
}

}  // namespace

// ---------------------------------------------------------------- the dots

WizardStepDots::WizardStepDots(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wizard-dots"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WizardStepDots::setStep(int step) {
    _step = step;
    update();
}

QSize WizardStepDots::sizeHint() const { return {200, 4}; }

void WizardStepDots::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const auto& t = AppTheme::current();
    constexpr int bars = 5;
    constexpr qreal gap = 6;
    const qreal w = (width() - gap * (bars - 1)) / bars;
    for (int i = 0; i < bars; ++i) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(i * (w + gap), 0, w, 4), 2, 2);
        p.fillPath(bar, i <= _step ? t.accent : t.surfaceContainerHighest);
    }
}

// ---------------------------------------------------------------- the market account form

class WizardAddAccountStep final : public WizardStepView {
public:
    explicit WizardAddAccountStep(SetupWizardScreen* wizard)
        : WizardStepView(QStringLiteral("wizard-step-1")), _wizard(wizard) {
        render();
    }
    void render() override {
        SetupWizardScreen& w = *_wizard;
        clear({w._name.data(), w._apiKey.data(), w._payPassword.data()});
        column()->addWidget(wizardStepLine(1));
        column()->addWidget(wizardHeading(hostPiece(wt::addHeadingBefore, kMarketHost, wt::addHeadingAfter)));
        column()->addWidget(wizardText(hostPiece(wt::addExplainBefore, kMarketHost, wt::addExplainAfter)));
        for (TextField* f : {w._name.data(), w._apiKey.data(), w._payPassword.data()}) {
            f->setEnabled(!w._busy);
            column()->addWidget(f);
            f->show();
        }
        column()->addWidget(plainLabel(tx(wt::currencyLabel), AppTheme::current().labelLarge));
        // the codes read the same in both languages
        std::vector<SegmentedChoice::Segment> segments{
            {Text{"RUB", "RUB"}, QString()}, {Text{"USD", "USD"}, QString()}, {Text{"EUR", "EUR"}, QString()}};
        auto* currency = new SegmentedChoice(std::move(segments), [wizard = _wizard](int index) {
            const QStringList& codes = wizardCurrencies();
            wizard->_currency = index >= 0 && index < codes.size() ? codes[index] : QStringLiteral("RUB");
        });
        currency->setObjectName(QStringLiteral("wizard-currency"));
        currency->setChosen(std::max<qsizetype>(0, wizardCurrencies().indexOf(w._currency)));
        currency->setEnabled(!w._busy);
        column()->addWidget(currency);
        if (w._error) {
            QLabel* error = wizardError(*w._error);
            column()->addWidget(error);
            reveal(error);
        }
        auto* next = new KitButton(ButtonKind::filled, wt::next);
        next->setObjectName(QStringLiteral("wizard-account-next"));
        next->setBusy(w._busy);
        QObject::connect(next, &QPushButton::clicked, _wizard, [wizard = _wizard] { launch(wizard->createAccount()); });
        column()->addWidget(next);
        column()->addStretch(1);
    }

private:
    SetupWizardScreen* _wizard;
};

// ---------------------------------------------------------------- the frame

void SetupWizardScreen::setChecklistPollForTests(std::chrono::milliseconds period) { checklistPoll() = period; }

SetupWizardScreen::SetupWizardScreen(const AppContext& context, int startStep, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SetupWizardScreen"));
    auto* column = flushColumn(this, 0);
    auto* bar = new AppBar(pendingTexts::setupWizardTitle);
    auto* skip = new KitButton(ButtonKind::text, wt::skip);
    skip->setObjectName(QStringLiteral("wizard-skip"));
    connect(skip, &QPushButton::clicked, this, &SetupWizardScreen::close);
    bar->addAction(skip);
    column->addWidget(bar);

    auto* head = new QWidget;
    auto* centre = rowLayout(head, QMargins(inset::page.left(), space::m, inset::page.right(), 0));
    auto* headBody = new QWidget;
    headBody->setMaximumWidth(640);
    centre->addWidget(headBody, 1);
    auto* headColumn = flushColumn(headBody, space::m);
    _dots = new WizardStepDots;
    headColumn->addWidget(_dots);
    headColumn->addWidget(new OnboardingChecklist(context, checklistPoll()));
    auto* guide = new KitButton(ButtonKind::outlined, wt::guide);
    guide->setObjectName(QStringLiteral("wizard-guide"));
    guide->setIconName(QStringLiteral("menu_book"));
    connect(guide, &QPushButton::clicked, this, &SetupWizardScreen::openGuide);
    headColumn->addWidget(guide);
    column->addWidget(head);

    _stepSlot = new QVBoxLayout;
    _stepSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_stepSlot, 1);

    // the form's inputs live with the wizard
    _name = new TextField(wt::nameLabel);
    _name->setObjectName(QStringLiteral("wizard-name"));
    _apiKey = new TextField(apiKeyLabel(), TextField::Kind::password);
    _apiKey->setObjectName(QStringLiteral("wizard-api-key"));
    KitStyle::useBulletEcho(_apiKey->edit());
    _payPassword = new TextField(wt::payPasswordLabel, TextField::Kind::password);
    _payPassword->setObjectName(QStringLiteral("wizard-pay-password"));
    KitStyle::useBulletEcho(_payPassword->edit());
    _payPassword->setNote(payPasswordHelp(), 4);
    for (TextField* f : {_name.data(), _apiKey.data(), _payPassword.data()}) {
        f->setParent(this);
        f->hide();
    }

    showStep(startStep);
}

SetupWizardScreen::~SetupWizardScreen() = default;

void SetupWizardScreen::showStep(int step) {
    _step = std::clamp(step, 0, 4);
    // From step 2 on a market account is needed: the user's first own one when none was made here.
    if (_step >= 2 && !_created) {
        for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts) {
            if (a.isOwnedByMe()) {
                _created = a;
                break;
            }
        }
        if (!_created && _step < 4) _step = 1;
    }
    _dots->setStep(_step);
    if (_stepView) {
        // the form's inputs stay with the wizard
        for (TextField* f : {_name.data(), _apiKey.data(), _payPassword.data()}) {
            if (f && f->parentWidget() && _stepView->isAncestorOf(f)) {
                f->hide();
                f->setParent(this);
            }
        }
        _stepView->hide();
        _stepView->deleteLater();
    }
    WizardStepView* view = nullptr;
    switch (_step) {
    case 0:
        view = new WizardSteamFirstStep(_ctx, tiedTo(this, [this] { showStep(1); }));
        break;
    case 1:
        view = new WizardAddAccountStep(this);
        break;
    case 2:
        view = new WizardSteamStep(_ctx, *_created, tiedTo(this, [this] { showStep(3); }));
        break;
    case 3:
        view = new WizardLisKeyStep(_ctx, *_created, tiedTo(this, [this] { showStep(4); }));
        break;
    default:
        view = new WizardClosingStep(tiedTo(this, [this] { close(); }));
        break;
    }
    _stepView = view;
    _stepSlot->addWidget(view);
}

void SetupWizardScreen::close() {
    // the typed secrets go at once, not with the page
    for (TextField* f : {_apiKey.data(), _payPassword.data()})
        if (f) f->setText(QString());
    Navigator::close(this);
}

void SetupWizardScreen::openGuide() {
    if (Navigator* nav = _ctx.navigator()) nav->push(guideSection(_ctx), QStringLiteral("GuideScreen"));
}

QCoro::Task<> SetupWizardScreen::createAccount() {
    if (_busy || _step != 1) co_return;
    const QString name = _name->text().trimmed();
    const QString key = _apiKey->text().trimmed();
    const QString payPassword = _payPassword->text().trimmed();
    auto* form = static_cast<WizardAddAccountStep*>(_stepView.data());
    if (name.isEmpty() || key.isEmpty()) {
        _error = tx(wt::fillNameAndKey);
        form->render();
        co_return;
    }
    if (payPassword.isEmpty()) {
        _error = hostPiece(wt::enterPayPasswordBefore, kMarketHost, wt::enterPayPasswordAfter);
        form->render();
        co_return;
    }
    _busy = true;
    _error.reset();
    form->render();

    QCoro::Task<MarketAccount> creating = _ctx.get<AccountsHolder>().controller().createAccount(key, _currency, name);
    std::optional<MarketAccount> created;
    const std::optional<QString> failure = co_await refusalOf(this, std::move(creating), created);
    if (!created) {
        _busy = false;
        _error = failure;
        if (auto* still = dynamic_cast<WizardAddAccountStep*>(_stepView.data())) still->render();
        co_return;
    }

    std::optional<QString> note;
    try {
        const std::optional<PayPasswordCheck> check =
            co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->setPayPassword(created->id, payPassword));
        if (check && !check->verified && !check->note.isEmpty()) note = check->note;
    } catch (const ApiException& e) {
        note = tx(wt::payPasswordNotSavedBefore) + e.message() + tx(wt::payPasswordNotSavedAfter);
    }
    _payPassword->setText(QString());
    co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
    if (note) Notices::show(*note);

    MarketAccount account = *created;
    bool listed = false;
    for (const MarketAccount& a : _ctx.get<AccountsHolder>().state().accounts) {
        if (a.id == created->id) {
            account = a;
            listed = true;
            break;
        }
    }
    _created = account;
    _busy = false;
    showStep(listed && (account.steamGuardEnabled || account.hasSteamSession) ? 3 : 2);
}

}  // namespace quandrel
