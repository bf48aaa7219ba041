#include "screens/entry/wizard/wizard_lis_key_step.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/wizard_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

namespace wt = wizardTexts;

QString lisKeyText(const char* text) { return QString::fromUtf8(text); }

}  // namespace

WizardLisKeyStep::WizardLisKeyStep(const AppContext& context, MarketAccount account, std::function<void()> done,
                                   QWidget* parent)
    : WizardStepView(QStringLiteral("wizard-step-3"), parent),
      _ctx(context),
      _account(std::move(account)),
      _done(std::move(done)) {
    // a key that is there and not reported broken counts as stored
    _saved = _account.lisSkinsConfigured && _account.lisSkinsWorking != false;
    _key = new TextField(wt::lisKeyLabel, TextField::Kind::password);
    _key->setObjectName(QStringLiteral("wizard-lis-key"));
    KitStyle::useBulletEcho(_key->edit());
    connect(_key, &TextField::submitted, this, [this] { launch(save()); });
    render();
}

WizardLisKeyStep::~WizardLisKeyStep() {
    // the key is not parented while a render has it out of the column
    if (_key && !_key->parent()) delete _key.data();
}

QCoro::Task<> WizardLisKeyStep::save() {
    if (_saving || _saved) co_return;
    const QString key = _key->text().trimmed();
    if (key.size() < 10) {
        _error = lisKeyText(wt::lisTooShort);
        render();
        co_return;
    }
    _saving = true;
    _error.reset();
    render();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> saving = client->setAccountLisSkinsKey(_account.id, key);
    const std::optional<QString> failure = co_await refusalOf(this, std::move(saving));
    if (failure) {
        _saving = false;
        _error = failure;
        render();
        co_return;
    }
    _key->setText(QString());
    co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
    _saving = false;
    _saved = true;
    render();
}

void WizardLisKeyStep::render() {
    clear({_key.data()});
    const auto& t = AppTheme::current();
    column()->addWidget(wizardStepLine(3));
    column()->addWidget(wizardHeading(lisKeyText(wt::lisHeading)));
    column()->addWidget(wizardText(lisKeyText(wt::lisExplain)));
    column()->addWidget(new WizardTipRow(QStringLiteral("login"), lisKeyText(wt::lisTipSignIn1) + kLisSkinsHost +
                                                                      lisKeyText(wt::lisTipSignIn2) + _account.label +
                                                                      lisKeyText(wt::lisTipSignIn3)));
    column()->addWidget(new WizardTipRow(QStringLiteral("key"), lisKeyText(wt::lisTipKey)));
    column()->addWidget(new WizardTipRow(QStringLiteral("content_paste"), lisKeyText(wt::lisTipPaste)));
    if (_saved) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("wizard-lis-saved"));
        auto* line = flushRow(row, space::s);
        line->addWidget(new IconView(QStringLiteral("check_circle"), 20, t.shown(tone::green)), 0, Qt::AlignTop);
        line->addWidget(plainLabel(lisKeyText(wt::lisSaved), t.bodyMedium), 1);
        column()->addWidget(row);
    } else {
        _key->setEnabled(!_saving);
        column()->addWidget(_key);
        _key->show();
        auto* check = new KitButton(ButtonKind::outlined, lisKeyText(wt::lisSave));
        check->setObjectName(QStringLiteral("wizard-lis-save"));
        check->setIconName(QStringLiteral("check"));
        check->setBusy(_saving, true);
        connect(check, &QPushButton::clicked, this, [this] { launch(save()); });
        column()->addWidget(check, 0, Qt::AlignLeft);
    }
    if (_error) {
        QLabel* error = wizardError(*_error);
        column()->addWidget(error);
        reveal(error);
    }
    auto* next = new KitButton(ButtonKind::filled, wt::next);
    next->setObjectName(QStringLiteral("wizard-lis-next"));
    next->setEnabled(_saved);
    connect(next, &QPushButton::clicked, this, [this] {
        if (_saved && _done) _done();
    });
    column()->addWidget(next);
    column()->addStretch(1);
}

}  // namespace quandrel
