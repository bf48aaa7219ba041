#include "objects/money/transfer_form.h"

#include "l10n/app_localizations.h"
#include "models/money_rules.h"
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/money_object_texts.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/money_transfers.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/transfer_keys.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace mt = moneyObjectTexts;
using mt::m;

QDateTime transferNow() { return objectNow(); }

// The own-account and by-key choice keys.
const QString kOwn = QStringLiteral("false");
const QString kKey = QStringLiteral("true");

}  // namespace

TransferForm::TransferForm(TransferFormInputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    setObjectName(QStringLiteral("transfer-") + _in.source.accountId());
    _others = transferRecipients(_in.balances, _in.source);
    _byKey = _others.empty();
    for (const AccountBalance& b : _others)
        if (_in.presetRecipient && b.accountId() == *_in.presetRecipient) _to = b.accountId();
    if (!_to && !_others.empty()) _to = _others.front().accountId();
    _key = newIdempotencyKey();
    auto* box = flushColumn(this);
    _panel = new ObjPanel(this);
    box->addWidget(_panel);
    auto* all = new ObjButton(ObjButtonSpec{m(mt::kAll), {}, tiedTo(this, [this] { fillAll(); }), false, false,
                                            false, std::nullopt, QStringLiteral("transfer-all")});
    _amount = new ObjField(ObjFieldSpec{m(mt::kAmountLabel) + _in.source.currency(), {}, std::nullopt, false, true, 0,
                                        QStringLiteral("transfer-amount"), all},
                           this);
    if (_in.presetAmount) _amount->setText(majorText(*_in.presetAmount, _in.source.currency()));
    _keyField = new ObjField(ObjFieldSpec{m(mt::kKeyLabel), {}, m(mt::kKeyHelp), true, false, 0,
                                          QStringLiteral("transfer-key"), nullptr},
                             this);
    _payField = new ObjField(ObjFieldSpec{m(mt::kPayLabel) + _in.source.label() + m(mt::kQuoteEnd), {}, std::nullopt,
                                          true, false, 0, QStringLiteral("transfer-pay"), nullptr},
                             this);
    for (ObjField* f : {_amount, _keyField, _payField}) {
        f->hide();
        connect(f, &ObjField::submitted, this, [this] { launch(send()); });
    }
    render();
}

void TransferForm::setBalances(const AccountBalance& source, std::vector<AccountBalance> balances, AddedTimes added) {
    _in.source = source;
    _in.balances = std::move(balances);
    _in.added = std::move(added);
    render();
}

std::optional<AccountBalance> TransferForm::balanceOf(const QString& id) const {
    for (const AccountBalance& b : _in.balances)
        if (b.accountId() == id) return b;
    return std::nullopt;
}

bool TransferForm::needsPassword() const {
    if (_passwordDemanded) return true;
    std::optional<QDateTime> added;
    if (!_byKey && _to) added = _in.added.value(*_to);
    return transferNeedsPayPassword(added, _byKey, transferNow());
}

bool TransferForm::recipientRecent() const {
    if (_byKey || !_to) return false;
    return transferNeedsPayPassword(_in.added.value(*_to), false, transferNow());
}

QString TransferForm::recipientForm() const {
    return _byKey ? QStringLiteral("key:") + _keyField->text().trimmed() : accountRecipient(_to.value_or(QString()));
}

void TransferForm::chooseByKey(bool byKey) {
    // locked from the press on: the move that goes is the one chosen when it came
    if (_busy || _preparing) return;
    _byKey = byKey;
    _error.reset();
    render();
}

void TransferForm::chooseRecipient(const QString& accountId) {
    if (_busy || _preparing) return;
    _to = accountId;
    _passwordDemanded = false;
    _error.reset();
    render();
}

void TransferForm::fillAll() {
    if (_busy || _preparing) return;
    _amount->setText(majorText(_in.source.money(), _in.source.currency()));
}

void TransferForm::render() {
    const AccountBalance& src = _in.source;
    const QString title = m(mt::kTransferFrom) + src.label() + m(mt::kQuoteEnd);
    QList<QWidget*> children;
    const QList<QWidget*> keep{_amount, _keyField, _payField};
    if (!src.hasPayPassword()) {
        children << objNote(m(mt::kNoPayNote), objtone::warning, QStringLiteral("info"));
        SetupFieldParams params;
        params.fix = SetupFix::payPassword;
        params.accounts = {AccountRef{src.accountId(), src.label()}};
        params.live = _in.live.data();
        children << new SetupFieldInline(params);
        _panel->show(title, std::nullopt, _in.close, children, keep);
        return;
    }
    // The choices are this form's own children: the form is there when they call.
    const bool locked = _busy || _preparing;
    if (!_others.empty()) {
        children << objChoice({{kOwn, m(mt::kToOwn)}, {kKey, m(mt::kByKey)}}, _byKey ? kKey : kOwn,
                              locked ? std::function<void(const QString&)>()
                                     : [this](const QString& v) { chooseByKey(v == kKey); },
                              QStringLiteral("transfer-mode"));
    }
    if (_byKey) {
        _keyField->setEnabled(!locked);
        children << _keyField;
    } else {
        QList<QPair<QString, QString>> options;
        for (const AccountBalance& b : _others)
            options.append({b.accountId(), b.label() + QStringLiteral(" · ") + moneyText(b.money(), b.currency())});
        children << objChoice(options, _to.value_or(QString()),
                              locked ? std::function<void(const QString&)>()
                                     : [this](const QString& v) { chooseRecipient(v); },
                              QStringLiteral("transfer-to"));
    }
    _amount->setEnabled(!locked);
    children << _amount;
    if (needsPassword()) {
        if (_byKey) {
            _payField->setHelp(m(mt::kPayHelpKey));
        } else if (recipientRecent() || _passwordDemanded) {
            _payField->setHelp(m(mt::kPayHelpRecent));
        } else {
            _payField->setHelp(std::nullopt);
        }
        _payField->setEnabled(!locked);
        children << _payField;
    }
    if (_error) children << objNote(*_error, objtone::softRed, QStringLiteral("error"), QStringLiteral("transfer-error"));
    if (_unconfirmed) {
        children << objNote(*_unconfirmed, objtone::warning, QStringLiteral("help"), QStringLiteral("transfer-unknown"));
    }
    if (_success) children << objNote(*_success, objtone::positive, QStringLiteral("check"), QStringLiteral("transfer-done"));
    children << objButtons({new ObjButton(ObjButtonSpec{m(_unconfirmed ? mt::kRepeatSame : mt::kTransfer),
                                                        QStringLiteral("send"),
                                                        tiedTo(this, [this] { launch(send()); }),
                                                        true, false, _busy, std::nullopt,
                                                        QStringLiteral("transfer-send")})});
    _panel->show(title, m(mt::kAvailableSub) + moneyText(src.money(), src.currency()), _busy ? nullptr : _in.close,
                 children, keep);
}

QCoro::Task<> TransferForm::send() {
    // A press while a send is prepared or under way does nothing.
    if (_busy || _preparing || !_in.source.hasPayPassword()) co_return;
    const AccountBalance src = _in.source;
    const QString typedText = _amount->text();
    const TypedAmount typed = readTypedAmount(typedText, src.currency());
    const std::optional<qint64> amount = typed.minor;
    const auto fail = [this](QString text) {
        _error = std::move(text);
        render();
    };
    // A number that is no amount of this currency is told under the field, nothing is sent.
    const std::optional<QString> refused = typedAmountRefusal(typed, typedText);
    _amount->setError(refused);
    if (refused) {
        _error.reset();
        render();
        co_return;
    }
    if (!amount) co_return fail(m(mt::kEnterAmount));
    if (*amount > src.money()) {
        co_return fail(m(mt::kOnlyA) + src.label() + m(mt::kOnlyB) + moneyText(src.money(), src.currency()));
    }
    const QString apiKey = _keyField->text().trimmed();
    if (_byKey && apiKey.size() < 10) co_return fail(m(mt::kWholeKey));
    if (!_byKey && !_to) co_return fail(m(mt::kChooseTo));
    const bool password = needsPassword();
    if (password && _payField->text().isEmpty()) {
        co_return fail(m(mt::kEnterPay) + src.label() + m(mt::kQuoteEnd));
    }
    // The recipient is fixed here, before any wait: the choices lock and the signature is built
    // from what was chosen when the press came.
    const bool byKey = _byKey;
    const std::optional<QString> to = _to;
    const QString recipient = recipientForm();
    const QString pay = _payField->text();
    _preparing = true;
    render();
    // Once the move is asked it runs to its end, the form shown or not: the key it went under is
    // settled either way, so it keeps its own guard.
    QPointer<TransferForm> self(this);
    if (_in.live) {
        const std::optional<Json> usual = co_await _in.live->transferUsual(*amount, src.currency());
        if (!self) co_return;
        const MoneyTextFn money = [](qint64 minor, const QString& currency) { return moneyText(minor, currency); };
        const std::optional<QString> line = usualTransferLine(usual, [money, c = src.currency()](qint64 minor, const QString&) {
            return money(minor, c);
        });
        if (line) {
            const bool yes = co_await objConfirm(this, *line, m(mt::kUnusualTitle), m(mt::kUnusualYes));
            if (!self) co_return;
            if (!yes) {
                _preparing = false;
                render();
                co_return;
            }
        }
    }
    _preparing = false;
    // Asked again now, after the waits: nothing goes from or to an account the user may no
    // longer move money on.
    const AccountsState& accounts = StateScope::current().get<AccountsHolder>().state();
    if (const std::optional<QString> barred = moveRefusalAtSend(accounts, {src.accountId(), byKey ? std::nullopt : to}))
        co_return fail(*barred);
    // The current key lives in the session's store, so a form closed mid-send leaves the key the
    // move last went under for the next form.
    const QPointer<TransferKeys> keys(&StateScope::current().get<TransferKeys>());
    const QString signature = transferSignature(src.accountId(), recipient, *amount);
    // A move left unconfirmed earlier this session goes again under its key.
    const TransferKeys::Claim claim = keys->claim(signature, _lastSignature, _key);
    _key = claim.key;
    const bool earlier = claim.resend;
    _busy = true;
    _error.reset();
    _unconfirmed.reset();
    render();
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    ApiClient::OnNewKey onNewKey = [self, keys, signature](const QString& key) {
        if (keys) keys->keep(signature, key);
        if (self) self->_key = key;
    };
    const QString key = _key;
    const std::optional<QString> toId = byKey ? std::nullopt : to;
    const std::optional<QString> payPassword = password ? std::optional<QString>(pay) : std::nullopt;
    const std::optional<QString> toApiKey = byKey ? std::optional<QString>(apiKey) : std::nullopt;
    enum class Outcome { sent, unknown, refused, failed } outcome = Outcome::failed;
    QString message;
    bool demanded = false;
    bool newKeyUnsent = false;
    try {
        QCoro::Task<> moving = client->transferMoney(*amount, src.accountId(), key, std::move(onNewKey), toId,
                                                     payPassword, toApiKey, earlier);
        co_await std::move(moving);
        outcome = Outcome::sent;
    } catch (const TransferUnknownException& e) {
        outcome = Outcome::unknown;
        message = e.messageIn(l10n().localeName());
        newKeyUnsent = e.newKeyUnsent();
    } catch (const ApiException& e) {
        // A server failure may come after the money moved: not confirmed, not refused.
        if (transferMayHaveMoved(e)) {
            outcome = Outcome::unknown;
        } else {
            outcome = Outcome::refused;
            demanded = hasErrorCode(e, QStringLiteral("pay_password_required_new_destination"));
        }
        message = e.message();
    } catch (...) {
        message = errorTextFor(std::current_exception());
    }
    // Only a known outcome frees the key; it stays for anything else, the form shown or not.
    if (keys) keys->settle(signature, outcome == Outcome::sent || outcome == Outcome::refused);
    if (!self) co_return;
    switch (outcome) {
        case Outcome::sent: {
            const QString words = byKey ? m(mt::kByKeyWords)
                                        : m(mt::kQuoteOpen) + (to ? balanceOf(*to).value_or(src).label() : QString()) +
                                              m(mt::kQuoteEnd);
            _amount->setText({});
            _keyField->setText({});
            _payField->setText({});
            _lastSignature.reset();
            _success = m(mt::kSentA) + moneyText(*amount, src.currency()) + m(mt::kSentB) + src.label() + m(mt::kSentC) +
                       words;
            _busy = false;
            render();
            if (_in.done) {
                QCoro::Task<> reload = _in.done();
                co_await std::move(reload);
            }
            if (self) Q_EMIT settled();
            co_return;
        }
        case Outcome::unknown:
            // After a reused key the note says that a press sends a new transfer.
            _unconfirmed = unconfirmedTransferText(message, newKeyUnsent);
            if (_in.done) launch(_in.done());
            break;
        case Outcome::refused:
            _lastSignature.reset();
            if (demanded) _passwordDemanded = true;
            _error = message;
            break;
        case Outcome::failed:
            _error = message;
            break;
    }
    _busy = false;
    render();
    Q_EMIT settled();
}

}  // namespace quandrel
