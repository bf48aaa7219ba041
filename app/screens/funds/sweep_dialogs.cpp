/*
 * Moves the whole balance of several accounts onto one target, by way of two dialogs. askSweep()
 * shows a SweepSelection and hands back the target with the ticked sources; sweepLegs() turns such
 * ticks into legs, and runSweep() has a SweepProgress send them in order, each awaited before the
 * next. Both dialogs return their result in the QVariant their ModalSheet finishes with. The run
 * is tallied in one SweepOutcome, which sweepNotice() puts into words.
 */
#include "screens/funds/sweep_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "screens/funds/funds_dialog.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/money_transfers.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/transfer_keys.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

// Lets a shared pointer to an outcome travel in a QVariant through ModalSheet::finish() and back
// out in runSweep(). The macro has to stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(std::shared_ptr<quandrel::SweepOutcome>)

namespace quandrel {

namespace ft = fundsTexts;

namespace {
bool sweepMovable(const AccountBalance& b) { return b.hasPayPassword() && b.money() > 0; }
}  // namespace

// Starts with the first account as the target, which agrees with the combo box, as that shows its
// first item once filled. With no accounts the target id stays empty.
SweepSelection::SweepSelection(std::vector<AccountBalance> all, QObject* parent)
    : QObject(parent), _all(std::move(all)) {
    const auto& t = AppTheme::current();
    if (!_all.empty()) _targetId = _all.front().accountId();
    _card = new FundsDialogCard(tx(ft::sweepTitle), QStringLiteral("sweep"), ft::transferAll);
    // The card owns this object from here on, in place of a parent passed in, so the selection
    // goes when its card goes.
    setParent(_card);
    _card->body()->addWidget(plainLabel(tx(ft::sweepInto), t.labelMedium));
    _target = new QComboBox;
    _target->setObjectName(QStringLiteral("sweep-target"));
    for (const AccountBalance& b : _all) _target->addItem(b.label(), b.accountId());
    connect(_target, &QComboBox::activated, this, [this](int i) { chooseTarget(_target->itemData(i).toString()); });
    _card->body()->addWidget(_target);
    _rowsColumn = new QVBoxLayout;
    _card->body()->addLayout(_rowsColumn);
    rebuild();
}

// setCurrentIndex() does not emit activated, so bringing the box in line with a target chosen from
// code does not call this a second time.
void SweepSelection::chooseTarget(const QString& accountId) {
    _targetId = accountId;
    for (int i = 0; i < _target->count(); ++i)
        if (_target->itemData(i).toString() == accountId) _target->setCurrentIndex(i);
    // a new target ticks all its movable sources again
    _selection.reset();
    rebuild();
}

// Needs a selection to exist; the rebuild() in the constructor has made it. The rows are drawn
// again so that the count and the action button follow the tick.
void SweepSelection::setTicked(const QString& accountId, bool ticked) {
    if (ticked)
        _selection->insert(accountId);
    else
        _selection->remove(accountId);
    rebuild();
}

// Splits the target's sources into movable ones and ones skipped for want of a payment password,
// then draws the rows afresh. Sources holding 100, 0 and 50, the last without a payment password,
// give one tick box, nothing for the second and a name on the skipped line.
void SweepSelection::rebuild() {
    const auto& t = AppTheme::current();
    std::vector<AccountBalance> movable, skipped;
    for (const AccountBalance& b : sweepSources(_all, _targetId)) {
        if (b.money() <= 0) continue;
        (b.hasPayPassword() ? movable : skipped).push_back(b);
    }
    // No selection at all means a fresh start, with each movable source ticked. An empty selection
    // is a different thing and is kept, or unticking the last box would tick them all again.
    if (!_selection) {
        _selection.emplace();
        for (const AccountBalance& b : movable) _selection->insert(b.accountId());
    }
    // The old rows are destroyed later, from the event loop, so they are hidden now to keep them
    // from showing beside the new ones.
    if (_rows) {
        _rows->hide();
        _rows->deleteLater();
    }
    _rows = new QWidget;
    auto* column = flushColumn(_rows, space::xxs);
    QLabel* count = movable.empty()
                        ? plainLabel(tx(ft::nothingToMove), t.bodySmall)
                        : plainLabel(tx(ft::willTransferBefore) + QString::number(_selection->size()) +
                                         tx(ft::willTransferAfter),
                                     t.bodyMedium);
    count->setObjectName(QStringLiteral("sweep-count"));
    column->addWidget(count);
    for (const AccountBalance& b : movable) {
        auto* box = new QCheckBox(b.label() + QStringLiteral(": ") + moneyText(b.money(), b.currency()));
        box->setObjectName(QStringLiteral("sweep-source-") + b.accountId());
        // Set before toggled is connected, so that drawing a tick does not pass for the user's own
        // and start another rebuild.
        box->setChecked(_selection->contains(b.accountId()));
        const QString id = b.accountId();
        // Queued because setTicked() replaces the rows, this box among them, and that must wait
        // until the box has finished handling its click.
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { setTicked(id, on); }, Qt::QueuedConnection);
        column->addWidget(box);
    }
    if (!skipped.empty()) {
        QStringList labels;
        for (const AccountBalance& b : skipped) labels << b.label();
        QLabel* line = plainLabel(tx(ft::skipped) + labels.join(QStringLiteral(", ")), t.bodySmall, t.shown(tone::yellow));
        line->setObjectName(QStringLiteral("sweep-skipped"));
        column->addWidget(line);
    }
    _rowsColumn->addWidget(_rows);
    _card->actionButton()->setEnabled(!_selection->isEmpty());
}

// Checks the ticks against the balances given now: if A and B were ticked and B has since dropped
// to zero, only A becomes a leg. The legs keep the order of the account list, as a set has none.
std::vector<AccountBalance> sweepLegs(const std::vector<AccountBalance>& all, const QSet<QString>& selection) {
    std::vector<AccountBalance> legs;
    for (const AccountBalance& b : all)
        if (selection.contains(b.accountId()) && sweepMovable(b)) legs.push_back(b);
    return legs;
}

// A failure takes the main sentence even when the run was also stopped: with done 2, one failed
// and stopped set, the text counts 2 and names the failed one. The reason for a bar and the
// unknown legs are added after it, in that order.
QString sweepNotice(const SweepOutcome& o) {
    QString text;
    const QString done = QString::number(o.done);
    if (!o.failed.isEmpty())
        text = tx(ft::sweptFailedBefore) + done + tx(ft::sweptFailedMiddle) + o.failed.join(QStringLiteral(", "));
    else
        text = tx(o.stopped ? ft::sweptStoppedBefore : ft::sweptDoneBefore) + done + tx(ft::sweptAfter);
    if (o.barred) text += QStringLiteral(". ") + *o.barred;
    if (!o.unconfirmed.isEmpty()) text += QStringLiteral(". ") + sweepUnknownText(o.unconfirmed);
    return text;
}

QCoro::Task<std::optional<SweepChoice>> askSweep(std::vector<AccountBalance> all, QWidget* over) {
    auto* dialog = new SweepSelection(std::move(all));
    auto* sheet = new ModalSheet(dialog->card());
    QObject::connect(dialog->card()->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(dialog->card()->actionButton(), &QPushButton::clicked, sheet, [sheet, dialog] {
        if (!dialog->selection().isEmpty())
            sheet->finish(QVariantList{dialog->targetId(), QStringList(dialog->selection().begin(), dialog->selection().end())});
    });
    // Cancel finishes with an invalid QVariant, which becomes no choice; the action button
    // finishes with a list of the target id and then the source ids, and is read back in that
    // order.
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (!result.isValid()) co_return std::nullopt;
    const QVariantList pair = result.toList();
    const QStringList ids = pair.value(1).toStringList();
    co_return SweepChoice{pair.value(0).toString(), QSet<QString>(ids.begin(), ids.end())};
}

namespace {

// Runs the legs one at a time; Cancel closes it at once, the leg in flight counted as unknown.
class SweepProgress final : public QObject {
public:
    SweepProgress(AppContext context, std::vector<AccountBalance> legs, QString targetId)
        : _ctx(std::move(context)), _legs(std::move(legs)), _targetId(std::move(targetId)) {
        const auto& t = AppTheme::current();
        _card = new FundsDialogCard(tx(ft::transferring), QStringLiteral("sweep-progress"), std::nullopt);
        setParent(_card);
        auto* row = new QHBoxLayout;
        row->addWidget(new Spinner(18, 2));
        _count = plainLabel(QString(), t.bodyMedium);
        _count->setObjectName(QStringLiteral("sweep-progress-count"));
        row->addWidget(_count, 1);
        _card->body()->addLayout(row);
        render();
    }
    [[nodiscard]] FundsDialogCard* card() const { return _card; }
    void setSheet(ModalSheet* sheet) { _sheet = sheet; }

    // Hands over a copy of the outcome as it stands, so what the leg in flight turns out to be
    // later does not reach the caller. With one of three legs processed, stopped is set and the
    // second is listed as unconfirmed.
    void cancel() {
        _cancelled = true;
        _outcome.stopped = _processed < int(_legs.size());
        if (_inFlight) _outcome.unconfirmed << *_inFlight;
        _sheet->finish(QVariant::fromValue(std::make_shared<SweepOutcome>(_outcome)));
    }

    // Sends the legs and finishes the sheet with the tally. The object may be destroyed during any
    // wait, so after one nothing of it is touched until self has been checked.
    QCoro::Task<> run() {
        const QPointer<SweepProgress> self(this);
        const QPointer<TransferKeys> keys(&_ctx.get<TransferKeys>());
        // The loop runs over its own copy, held in the coroutine, so leg stays valid after a wait
        // even if this object and its _legs are gone.
        for (const AccountBalance& leg : std::vector<AccountBalance>(_legs)) {
            if (!self || _cancelled) co_return;
            // each send asks again who may move money; nothing more goes once one may not
            const AccountsState& accounts = _ctx.get<AccountsHolder>().state();
            // A bar ends the loop but not the method: the sheet still finishes, with the legs done
            // so far. If the second of three is barred, the outcome has one processed leg, stopped
            // set and the reason.
            if (const std::optional<QString> barred = moveRefusalAtSend(accounts, {_targetId, leg.accountId()})) {
                _outcome.stopped = true;
                _outcome.barred = barred;
                break;
            }
            // a leg is a plain transfer: filed as a single transfer of the same body is, so a
            // repeat from the transfer dialog, the panel or the conversation reuses its key
            const QString signature = ownTransferSignature(leg.accountId(), _targetId, leg.money());
            std::optional<QString> last;
            if (!keys) co_return;
            // The run has no earlier press of its own to pass on, hence the empty last signature
            // and key.
            const TransferKeys::Claim claim = keys->claim(signature, last, QString());
            const QString key = claim.key;
            const bool earlier = claim.resend;
            _inFlight = leg.label();
            const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
            // Captures no pointer to the dialog, since a new key may have to be filed while the
            // dialog is already closed.
            ApiClient::OnNewKey onNewKey = [keys, signature](const QString& fresh) {
                if (keys) keys->keep(signature, fresh);
            };
            enum class End { done, refused, unknown } end = End::done;
            try {
                QCoro::Task<> moving = client->transferMoney(leg.money(), leg.accountId(), key, std::move(onNewKey),
                                                             _targetId, std::nullopt, std::nullopt, earlier);
                co_await std::move(moving);
            } catch (const TransferUnknownException&) {
                end = End::unknown;
            } catch (const ApiException& e) {
                end = transferMayHaveMoved(e) ? End::unknown : End::refused;
            }
            // the key stays only while the outcome is not known, the dialog closed or not
            if (keys) keys->settle(signature, end != End::unknown);
            if (!self) co_return;
            _inFlight.reset();
            if (end == End::done) ++_outcome.done;
            if (end == End::refused) _outcome.failed << leg.label();
            if (end == End::unknown) _outcome.unconfirmed << leg.label();
            // Counts a leg however it ended, so the progress line reaches the total even when some
            // were refused.
            ++_processed;
            render();
        }
        if (self) _sheet->finish(QVariant::fromValue(std::make_shared<SweepOutcome>(_outcome)));
    }

private:
    void render() { _count->setText(QString::number(_processed) + tx(ft::ofCount) + QString::number(_legs.size())); }

    AppContext _ctx;
    std::vector<AccountBalance> _legs;
    QString _targetId;
    SweepOutcome _outcome;
    int _processed = 0;
    bool _cancelled = false;
    std::optional<QString> _inFlight;
    FundsDialogCard* _card;
    QLabel* _count;
    ModalSheet* _sheet = nullptr;
};

}  // namespace

// With no legs it returns an empty outcome without showing a dialog. Otherwise the sheet is handed
// to the progress before run() is launched, as both run() and cancel() finish through it.
QCoro::Task<std::optional<SweepOutcome>> runSweep(AppContext context, std::vector<AccountBalance> legs, QString targetId,
                                                  QWidget* over) {
    if (legs.empty()) co_return SweepOutcome{};
    auto* progress = new SweepProgress(std::move(context), std::move(legs), std::move(targetId));
    auto* sheet = new ModalSheet(progress->card());
    sheet->setDismissible(false);
    progress->setSheet(sheet);
    QObject::connect(progress->card()->cancelButton(), &QPushButton::clicked, progress, [progress] { progress->cancel(); });
    launch(progress->run());
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // A result that holds no outcome reads as a null pointer here, and that is told apart from an
    // empty outcome by returning none.
    const auto outcome = result.value<std::shared_ptr<SweepOutcome>>();
    if (!outcome) co_return std::nullopt;
    co_return *outcome;
}

}  // namespace quandrel
