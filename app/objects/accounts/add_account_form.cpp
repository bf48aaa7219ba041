#include "objects/accounts/add_account_form.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/account_object_texts.h"
#include "l10n/accounts_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "objects/steam/steam_openers.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_setup.h"
#include "state/accounts_controller.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace aft = accountsObjectTexts;
using aft::ac;

constexpr int kAddLabelLimit = 40;
constexpr int kAddKeyLeast = 10;

QWidget* addFormColumn(QVBoxLayout** box) {
    auto* w = new QWidget;
    *box = new QVBoxLayout(w);
    (*box)->setContentsMargins(0, 0, 0, 0);
    return w;
}

}  // namespace

AddAccountForm::AddAccountForm(std::function<void()> onCancel, Done onDone, std::optional<SteamSetupView> setup,
                               QWidget* parent)
    : QWidget(parent), _onCancel(std::move(onCancel)), _onDone(std::move(onDone)), _setup(std::move(setup)) {
    setObjectName(QStringLiteral("add-account-form"));
    const QString site = failureTexts::marketSite();
    _label = new ObjField(ObjFieldSpec{.label = ac(aft::kLabelField), .hint = ac(aft::kLabelHint),
                                       .maxLength = kAddLabelLimit, .fieldKey = QStringLiteral("add-label")});
    _key = new ObjField(
        ObjFieldSpec{.label = ac(aft::kKeyField) + site, .secret = true, .fieldKey = QStringLiteral("add-key")});
    _pay = new ObjField(
        ObjFieldSpec{.label = ac(aft::kPayField) + site, .secret = true, .fieldKey = QStringLiteral("add-pay")});
    if (_setup && _setup->accountName()) {
        const QString name = _setup->accountName()->trimmed();
        if (!name.isEmpty()) _label->setText(name.left(kAddLabelLimit));
    }
    connect(_pay, &ObjField::submitted, this, [this] {
        if (!_busy) launch(submit());
    });

    QList<QWidget*> children;
    QString title = ac(aft::kFormTitle);
    if (_setup) {
        title = ac(aft::kFormTitleFor) + _setup->title();
        QString note = ac(aft::kForSetupA) + site + ac(aft::kForSetupB) + _setup->title();
        if (_setup->guardOn()) note += ac(aft::kForSetupGuard);
        children << objNote(note + ac(aft::kForSetupC), std::nullopt, QStringLiteral("link"),
                            QStringLiteral("add-for-setup-note"));
    }
    children << objNote(ac(aft::kKeyNoteA) + site + ac(aft::kKeyNoteB));
    children << _label << _key << _pay << addFormColumn(&_choice) << addFormColumn(&_buttons);
    QWidget* group = objGroup(title, std::nullopt, children);
    auto* box = flushColumn(this);
    box->addWidget(objTinted(objtone::accent, 0.07, {group}));
    render();
}

void AddAccountForm::setOnCancel(std::function<void()> onCancel) {
    if (bool(onCancel) == bool(_onCancel) && !onCancel) return;
    _onCancel = std::move(onCancel);
    render();
}

void AddAccountForm::setCurrency(const QString& currency) {
    if (_busy) return;
    _currency = currency;
    render();
}

void AddAccountForm::render() {
    const auto errorOf = [this](const char* field) {
        return _errorField == QLatin1String(field) ? _error : std::nullopt;
    };
    _label->setError(errorOf("label"));
    _key->setError(errorOf("key"));
    _pay->setError(errorOf("pay"));
    for (ObjField* f : {_label, _key, _pay}) f->setEnabled(!_busy);
    std::function<void(const QString&)> choose;
    if (!_busy)
        choose = tiedTo(this, [this](const QString& code) { setCurrency(code); });
    QWidget* choice = objChoice({{QStringLiteral("RUB"), ac(aft::kRub)},
                                 {QStringLiteral("USD"), ac(aft::kUsd)},
                                 {QStringLiteral("EUR"), ac(aft::kEur)}},
                                _currency, std::move(choose), QStringLiteral("add-currency"));
    choice->setEnabled(!_busy);
    restack(_choice, {choice});
    QList<QWidget*> buttons{new ObjButton(ObjButtonSpec{ac(aft::kSubmit), QStringLiteral("check"),
                                                        _busy ? std::function<void()>()
                                                              : tiedTo(this, [this] { launch(submit()); }),
                                                        true, false, _busy, std::nullopt,
                                                        QStringLiteral("add-submit")})};
    if (_onCancel) {
        std::function<void()> cancel;
        if (!_busy) cancel = _onCancel;
        buttons << new ObjButton(ObjButtonSpec{ac(aft::kCancel), QStringLiteral("close"), std::move(cancel), false,
                                               false, false, std::nullopt, QStringLiteral("add-cancel")});
    }
    restack(_buttons, {objButtons(buttons)});
}

QCoro::Task<> AddAccountForm::submit() {
    if (_busy || _created) co_return;
    // Once sent, the account is made and the caller told even when the form goes meanwhile, so
    // this flow looks at the form after each wait instead of ending with it.
    QPointer<AddAccountForm> self(this);
    const QString label = _label->text().trimmed();
    const QString key = _key->text().trimmed();
    const QString pay = _pay->text();
    const auto refuse = [this](const char* field, const char* text) {
        _errorField = QString::fromLatin1(field);
        _error = ac(text);
        render();
        Q_EMIT settled();
    };
    if (label.isEmpty() || key.size() < kAddKeyLeast || pay.isEmpty()) {
        if (label.isEmpty())
            refuse("label", aft::kNoLabel);
        else if (key.size() < kAddKeyLeast)
            refuse("key", aft::kShortKey);
        else
            refuse("pay", aft::kNoPay);
        co_return;
    }
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    _busy = true;
    _error.reset();
    _errorField.reset();
    render();
    // Called even when the form is gone by then.
    const Done onDone = _onDone;
    std::optional<MarketAccount> account;
    try {
        QCoro::Task<MarketAccount> creating =
            scope->get<AccountsHolder>().controller().createAccount(key, _currency, label);
        account = co_await std::move(creating);
    } catch (...) {
        if (self) {
            _errorField = QStringLiteral("key");
            _error = errorTextFor(std::current_exception());
        }
    }
    if (account) {
        if (self) {
            _created = true;
            _key->setText({});
        }
        // From here on the account exists: whatever fails is said in the notice, never as a
        // failed create, so the form is not sent again.
        bool steam = false;
        QCoro::Task<QString> finishing = finish(*account, label, pay, &steam);
        const QString said = co_await std::move(finishing);
        if (self) {
            _pay->setText({});
            _label->setText({});
            objSay(this, said);
        }
        if (onDone) onDone(*account, steam);
    }
    if (!self) co_return;
    _busy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<QString> AddAccountForm::finish(MarketAccount account, QString label, QString pay, bool* steamConnected) {
    const std::optional<SteamSetupView> setup = _setup;
    std::optional<QString> payNote;
    std::optional<QString> attachNote;
    bool steam = account.steamGuardEnabled || account.hasSteamSession;
    try {
        std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<std::optional<QString>> saving =
            saveSetupFix(std::move(client), SetupFix::payPassword, account.id, std::move(pay), QString());
        payNote = co_await std::move(saving);
    } catch (...) {
        payNote = ac(aft::kPayRefusedA) + errorTextFor(std::current_exception()) + ac(aft::kPayRefusedB);
    }
    if (setup && setup->ready() && !steam) {
        try {
            const std::shared_ptr<ApiClient> client = objectClient();
            co_await client->steamSetupAttach(account.id);
            steam = true;
        } catch (...) {
            attachNote = setup->title() + ac(aft::kNotMoved) + errorTextFor(std::current_exception());
        }
    }
    *steamConnected = steam;
    QString said = payNote ? *payNote : ac(accountObjectTexts::kAccountA) + label + ac(aft::kAddedB);
    if (steam && setup)
        said += ac(aft::kSteamJoinedA) + setup->title() + ac(aft::kSteamJoinedB);
    else if (attachNote)
        said += QStringLiteral(". ") + *attachNote;
    co_return said;
}

SteamNextStep::SteamNextStep(MarketAccount account, std::function<QCoro::Task<>()> onDone, QWidget* parent)
    : QWidget(parent), _account(std::move(account)), _onDone(std::move(onDone)) {
    setObjectName(QStringLiteral("steam-next-step"));
    const auto run = [this](QCoro::Task<> (SteamNextStep::*step)()) {
        return tiedTo(this, [this, step] { launch((this->*step)()); });
    };
    QWidget* buttons = objButtons(
        {new ObjButton(ObjButtonSpec{ac(aft::kImport), QStringLiteral("upload_file"), run(&SteamNextStep::importMaFile),
                                     true, false, false, std::nullopt, QStringLiteral("next-import")}),
         new ObjButton(ObjButtonSpec{ac(aft::kSignIn), QStringLiteral("phonelink_lock"), run(&SteamNextStep::signIn),
                                     false, false, false, std::nullopt, QStringLiteral("next-sign-in")}),
         new ObjButton(ObjButtonSpec{ac(aft::kLaterShort), QString(), run(&SteamNextStep::later), false, false, false,
                                     std::nullopt, QStringLiteral("next-later")})});
    QWidget* group = objGroup(ac(aft::kNextTitleA) + _account.label + ac(aft::kNextTitleB), std::nullopt,
                              {objNote(ac(aft::kNextNote)), buttons});
    auto* box = flushColumn(this);
    box->addWidget(objTinted(objtone::positive, 0.07, {group}));
}

QCoro::Task<> SteamNextStep::done() {
    if (!_onDone) co_return;
    const std::function<QCoro::Task<>()> onDone = _onDone;
    QCoro::Task<> running = onDone();
    co_await std::move(running);
}

QCoro::Task<> SteamNextStep::importMaFile() {
    QCoro::Task<std::optional<QString>> picking = pickTextFileSaying(QPointer<QWidget>(this));
    std::optional<QString> content = co_await tiedTo(this, std::move(picking));
    if (!content) {
        Q_EMIT settled();
        co_return;
    }
    const QString id = _account.id;
    bool imported = false;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> importing = client->importMaFile(id, std::move(*content));
        co_await tiedTo(this, std::move(importing));
        imported = true;
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        objSay(this, e.message().isEmpty() ? ac(aft::kImportFailed) : e.message());
    } catch (...) {
        objSay(this, ac(aft::kImportFailed));
    }
    content.reset();
    if (imported) {
        objSay(this, ac(aft::kGuardOn));
        QCoro::Task<> finishing = done();
        co_await tiedTo(this, std::move(finishing));
    }
    Q_EMIT settled();
}

QCoro::Task<> SteamNextStep::signIn() {
    QCoro::Task<> showing = showSteamObject(this, _account.id, _account.label);
    co_await tiedTo(this, std::move(showing));
    QCoro::Task<> finishing = done();
    co_await tiedTo(this, std::move(finishing));
    Q_EMIT settled();
}

QCoro::Task<> SteamNextStep::later() {
    QCoro::Task<> finishing = done();
    co_await tiedTo(this, std::move(finishing));
    Q_EMIT settled();
}

}  // namespace quandrel
