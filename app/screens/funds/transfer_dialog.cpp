/*
 * Sends one transfer from a source account, either to another account in the list or to one named
 * by its API key, and tells the caller how it ended. runTransferDialog() builds a TransferDialog,
 * shows its card in a sheet and waits; press() checks the input, claims a key from TransferKeys,
 * sends and records the outcome. The fields are frozen by _busy while a send is out. The dialog
 * object and its card have separate lifetimes, so press() can finish and emit settled after the
 * card has gone.
 */
#include "screens/funds/transfer_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QCoro/QCoroSignal>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "models/money_rules.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_dialog.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/money_transfers.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/transfer_keys.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace ft = fundsTexts;

// A preselected account counts only if it is among the recipients; otherwise the first one is
// chosen. With no recipients there is no mode switch, _mode stays null and the dialog works by key
// alone.
TransferDialog::TransferDialog(AppContext context, AccountBalance source, std::vector<AccountBalance> recipients,
                               std::optional<QString> preselect, QObject* parent)
    : QObject(parent), _ctx(std::move(context)), _source(std::move(source)), _recipients(std::move(recipients)) {
    const auto& t = AppTheme::current();
    for (const AccountBalance& r : _recipients)
        if (preselect && r.accountId() == *preselect) _selected = r.accountId();
    if (!_selected && !_recipients.empty()) _selected = _recipients.front().accountId();
    _byKey = _recipients.empty();

    _card = new FundsDialogCard(tx(ft::transferFromBefore) + _source.label() + tx(ft::quoteEnd),
                                QStringLiteral("transfer"), ft::transfer);
    QVBoxLayout* body = _card->body();
    body->addWidget(plainLabel(tx(ft::availableColon) + moneyText(_source.money(), _source.currency()), t.bodyMedium));
    if (!_recipients.empty()) {
        _mode = new SegmentedChoice({{ft::myAccount, {}}, {ft::otherKey, {}}}, [this](int i) { chooseByKey(i == 1); });
        _mode->setObjectName(QStringLiteral("transfer-mode"));
        body->addWidget(_mode);
    }
    _recipientRow = new QWidget;
    auto* recipientColumn = flushColumn(_recipientRow);
    recipientColumn->addWidget(plainLabel(tx(ft::recipient), t.labelMedium));
    _recipientBox = new QComboBox;
    _recipientBox->setObjectName(QStringLiteral("transfer-recipient"));
    for (const AccountBalance& r : _recipients) _recipientBox->addItem(r.label(), r.accountId());
    // Brings the box in line with _selected, since it starts on its first item: a preselected
    // third recipient needs index 2.
    for (int i = 0; i < _recipientBox->count(); ++i)
        if (_selected && _recipientBox->itemData(i).toString() == *_selected) _recipientBox->setCurrentIndex(i);
    connect(_recipientBox, &QComboBox::activated, this, [this](int i) {
        if (!_busy) _selected = _recipientBox->itemData(i).toString();
    });
    recipientColumn->addWidget(_recipientBox);
    body->addWidget(_recipientRow);
    _keyField = new TextField(ft::recipientKey);
    _keyField->setObjectName(QStringLiteral("transfer-key"));
    body->addWidget(_keyField);
    _payField = new TextField(ft::payPassword, TextField::Kind::password);
    _payField->setObjectName(QStringLiteral("transfer-pay-password"));
    KitStyle::useBulletEcho(_payField->edit());
    _payField->setNote(ft::payPasswordHint, 3);
    body->addWidget(_payField);
    _amountField = new TextField(ft::amountBefore);
    _amountField->setObjectName(QStringLiteral("transfer-amount"));
    _amountField->setLabelSuffix(_source.currency() + QStringLiteral(")"));
    body->addWidget(_amountField);
    _unknownLine = plainLabel(QString(), t.bodySmall, t.shown(tone::yellow));
    _unknownLine->setObjectName(QStringLiteral("transfer-unknown"));
    body->addWidget(_unknownLine);
    connect(_card->actionButton(), &QPushButton::clicked, this, [this] { launch(press()); });
    render();
}

void TransferDialog::chooseByKey(bool byKey) {
    // the recipient stays what it was when the press came
    if (_recipients.empty() || _busy) return;
    _byKey = byKey;
    render();
}

// Brings the widgets in line with the state; whatever changes the mode, _busy or the unconfirmed
// text calls it. The fields belong to the card and are held as plain pointers, so once the card is
// gone they must not be touched.
void TransferDialog::render() {
    if (!_card) return;
    if (_mode) {
        _mode->setChosen(_byKey ? 1 : 0);
        _mode->setEnabled(!_busy);
    }
    _recipientBox->setEnabled(!_busy);
    _keyField->setEnabled(!_busy);
    _payField->setEnabled(!_busy);
    _amountField->setEnabled(!_busy);
    _recipientRow->setVisible(!_byKey);
    _keyField->setVisible(_byKey);
    _payField->setVisible(_byKey);
    _unknownLine->setText(_unconfirmedText.value_or(QString()));
    _unknownLine->setVisible(_unconfirmedText.has_value());
    _card->setBusy(_busy);
}

// Runs when the sheet finishes. A send still out is not affected, as press() works on its own
// copies of the texts.
void TransferDialog::release() {
    if (!_card) return;
    _keyField->setText(QString());
    _payField->setText(QString());
    _amountField->setText(QString());
}

// Makes one attempt. The checks run in a fixed order, amount, key, payment password, recipient,
// rights, and the first that fails ends the press with nothing claimed or sent. A press during a
// send, or after the card has gone, does nothing.
QCoro::Task<> TransferDialog::press() {
    if (_busy || !_card) co_return;
    const QString typed = _amountField->text();
    const TypedAmount read = readTypedAmount(typed, _source.currency());
    const QString apiKey = _keyField->text().trimmed();
    const QString pay = _payField->text();
    if (!read.minor) {
        // Where the reader gives no particular reason for a refusal, the plain request for an
        // amount is shown.
        _card->setError(typedAmountRefusal(read, typed).value_or(tx(ft::enterAmount)));
        co_return;
    }
    const qint64 amount = *read.minor;
    if (_byKey && apiKey.isEmpty()) {
        _card->setError(tx(ft::enterKey));
        co_return;
    }
    if (_byKey && pay.isEmpty()) {
        _card->setError(tx(ft::enterPayPassword));
        co_return;
    }
    if (!_byKey && !_selected) co_return;
    // what was chosen when the press came is what goes, and what the key is filed under
    const bool byKey = _byKey;
    const std::optional<QString> to = byKey ? std::nullopt : _selected;
    // the dialog was opened earlier: who may move money is asked again as it sends
    const AccountsState& accounts = _ctx.get<AccountsHolder>().state();
    if (const std::optional<QString> barred = moveRefusalAtSend(accounts, {_source.accountId(), to})) {
        _card->setError(*barred);
        co_return;
    }
    // The signature is made of source, recipient and amount. Changing 100 to 200 therefore makes
    // it another transfer, while retyping the payment password does not.
    const QString recipientForm = byKey ? QStringLiteral("key:") + apiKey : accountRecipient(*to);
    const QString fingerprint = transferSignature(_source.accountId(), recipientForm, amount);
    // A move left unknown in this session, here, in the panel or in an earlier dialog, goes
    // again under its key.
    const QPointer<TransferKeys> keys(&_ctx.get<TransferKeys>());
    const TransferKeys::Claim claim = keys->claim(fingerprint, _lastFingerprint, _key);
    _key = claim.key;
    // Set before the first wait, so a second click finds the dialog busy and cannot start a
    // parallel send.
    _busy = true;
    _card->setError(std::nullopt);
    // Cleared only once a press has passed the checks: a mistyped amount leaves the warning about
    // the earlier send in place.
    _unconfirmedText.reset();
    render();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const QPointer<TransferDialog> self(this);
    // The key is filed for the session even if the dialog has gone; the dialog's own copy is
    // updated only while it exists. Both are held weakly because the callback may run after either
    // has been destroyed.
    ApiClient::OnNewKey onNewKey = [self, keys, fingerprint](const QString& key) {
        if (keys) keys->keep(fingerprint, key);
        if (self) self->_key = key;
    };
    enum class Outcome { sent, unknown, refused } outcome = Outcome::refused;
    QString message;
    bool newKeyUnsent = false;
    try {
        QCoro::Task<> moving = client->transferMoney(amount, _source.accountId(), claim.key, std::move(onNewKey), to,
                                                     byKey ? std::optional<QString>(pay) : std::nullopt,
                                                     byKey ? std::optional<QString>(apiKey) : std::nullopt, claim.resend);
        co_await std::move(moving);
        outcome = Outcome::sent;
    } catch (const TransferUnknownException& e) {
        outcome = Outcome::unknown;
        message = e.messageIn(l10n().localeName());
        newKeyUnsent = e.newKeyUnsent();
    } catch (const ApiException& e) {
        // a server failure may come after the money moved: not known, never refused
        outcome = transferMayHaveMoved(e) ? Outcome::unknown : Outcome::refused;
        message = e.messageIn(l10n().localeName());
    }
    // only a known outcome frees the key, whether the dialog is still there or not
    if (keys) keys->settle(fingerprint, outcome != Outcome::unknown);
    // From here on the method uses members, so it stops if the dialog was destroyed during the
    // wait. The key has been settled by then.
    if (!self) co_return;
    _busy = false;
    switch (outcome) {
        case Outcome::sent:
            _sent = true;
            break;
        case Outcome::unknown:
            // Stays set for the life of the dialog. If an unknown send is followed by a refused
            // one and then Cancel, the caller still hears unconfirmed, because the first may have
            // moved money.
            _unconfirmedSeen = true;
            // after a key met again, the words say the earlier send may have gone and the next
            // press sends a new transfer
            _unconfirmedText = unconfirmedTransferText(message, newKeyUnsent);
            break;
        case Outcome::refused:
            if (_card) _card->setError(message);
            break;
    }
    render();
    // Emitted after _busy is cleared and the flags are set, as runTransferDialog() may be waiting
    // on it to read them. The sheet can be gone by now, hence the check on the next line.
    Q_EMIT settled();
    if (_sent && _sheet) _sheet->finish(int(TransferEnd::sent));
}

QCoro::Task<TransferEnd> runTransferDialog(AppContext context, AccountBalance source, std::vector<AccountBalance> all,
                                           std::optional<QString> preselect, QWidget* over, AccountRights rights) {
    // Worked out before the next statement moves source away.
    std::vector<AccountBalance> recipients = transferRecipients(all, source, rights);
    auto* dialog = new TransferDialog(std::move(context), std::move(source), std::move(recipients), std::move(preselect));
    // The dialog's state outlives its card: a send still out when the card goes reports back.
    dialog->setParent(over);
    const QPointer<TransferDialog> guard(dialog);
    auto* sheet = new ModalSheet(dialog->card());
    dialog->setSheet(sheet);
    QObject::connect(dialog->card()->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(sheet, &ModalSheet::finished, dialog, [dialog] { dialog->release(); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // The sheet has closed with a send still out, for instance because its window went. Waiting
    // here lets the true outcome be returned instead of none.
    if (guard && guard->busy()) co_await qCoro(guard.data(), &TransferDialog::settled);
    if (!guard) co_return TransferEnd::none;
    // A send that ended after the sheet closed is not in the sheet's result, so the dialog's own
    // flag is asked as well. Sent wins over unconfirmed: an unknown send repeated with success
    // ends as sent.
    const TransferEnd end = (result.isValid() && result.toInt() == int(TransferEnd::sent)) || guard->sent()
                                ? TransferEnd::sent
                                : guard->unconfirmed() ? TransferEnd::unconfirmed : TransferEnd::none;
    // Deleted later rather than at once, since this may be running from inside the settled signal,
    // with press() still to return to the object.
    guard->deleteLater();
    co_return end;
}

}  // namespace quandrel
