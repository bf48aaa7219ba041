/*
 * Reads the movable balances and the server's collection settings in one go, lets the user edit a
 * local copy of them and writes that copy back on save. An answer passes through takeSettings into
 * the switch, the target and the threshold field. render then builds the whole object anew from
 * those members, and the callbacks it hands out lead back to the setters and to save. The setters
 * change the local copy only, so the server learns of a flipped switch or a picked account when
 * save runs.
 */
#include "objects/settings/consolidation_object.h"

#include "l10n/consolidation_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "models/money_rules.h"
#include "platform/state_scope.h"
#include "state/accounts_controller.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"

namespace quandrel {
namespace {

namespace cst = consolidationTexts;
using cst::cs;

// One key for two places: the constructor creates the field under it and render looks it up by it,
// so the two must stay the same.
const QString kThresholdKey = QStringLiteral("consolidation-threshold");

// The calls run one after another and an exception from any of them fails the whole read, so the
// form never gets balances without settings. The flag is not used.
QCoro::Task<ConsolidationRead> readConsolidation(bool) {
    const std::shared_ptr<ApiClient> client = objectClient();
    BalancesAnswer read = co_await client->getBalances();
    ConsolidationSettings settings = co_await client->getConsolidationSettings();
    // an account the user may only watch never collects the money
    AccountRights rights;
    // With no scope installed the rights stay as default-constructed. With one, they are taken
    // only after the load has been awaited, since movableBalances filters by them.
    if (StateScope* scope = StateScope::installed()) {
        QCoro::Task<> reading = scope->get<AccountsHolder>().controller().load(std::chrono::minutes(1));
        co_await std::move(reading);
        rights = scope->get<AccountsHolder>().state().rights();
    }
    std::vector<AccountBalance> balances = movableBalances(read.balances(), rights);
    // The currency is the target's own if the target is among the movable balances, else that of
    // the first balance, else RUB. With balances in USD and RUB and the second as target it is
    // RUB; with a target that was filtered out it is USD.
    QString currency = QStringLiteral("RUB");
    if (!balances.empty()) currency = balances.front().currency();
    for (const AccountBalance& b : balances) {
        if (settings.treasuryAccountId && b.accountId() == *settings.treasuryAccountId) {
            currency = b.currency();
            break;
        }
    }
    co_return ConsolidationRead{std::move(balances), std::move(settings), currency};
}

}  // namespace

ConsolidationObject::ConsolidationObject(QWidget* parent)
    : FramedPanel(QStringLiteral("consolidation-object"), parent), _read(this, ReadSource<ConsolidationRead>{{}, &readConsolidation}) {
    // Kept across rebuilds: the typed threshold lives here until a save succeeds.
    _threshold = static_cast<ObjField*>(_keep->widget(kThresholdKey, [this] {
        ObjFieldSpec spec;
        spec.label = cs(cst::kThreshold);
        spec.hint = cs(cst::kHint);
        spec.help = cs(cst::kThresholdNote);
        spec.numeric = true;
        spec.fieldKey = kThresholdKey;
        return new ObjField(spec, _keep);
    }));
    // Submitting the field takes the same path as the save button. save checks the flag again for
    // its other callers.
    connect(_threshold, &ObjField::submitted, this, [this] {
        if (!_saving) launch(save());
    });
    // The handlers are in place before the first read can start, and the render at the end draws
    // the waiting state until there is an answer.
    _read.onShow = [this] { render(); };
    _read.onAnswer = [this] { takeSettings(*_read.value()); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

// An answer replaces unsaved edits of the switch and the target. The typed threshold is replaced
// only when the server has one, so without it the text in the field stays.
void ConsolidationObject::takeSettings(const ConsolidationRead& read) {
    _enabled = read.settings.enabled;
    _target = read.settings.treasuryAccountId;
    if (read.settings.thresholdMinor) {
        _threshold->setText(amountFieldText(minorToField(*read.settings.thresholdMinor, read.currency), read.currency));
    }
    render();
}

// Null before the first answer, with no target chosen, or when the target is not among the movable
// balances. The pointer leads into the value held by _read, so it must not be kept across a
// co_await or a new read.
const AccountBalance* ConsolidationObject::targetBalance() const {
    if (!_read.value() || !_target) return nullptr;
    for (const AccountBalance& b : _read.value()->balances)
        if (b.accountId() == *_target) return &b;
    return nullptr;
}

// Ignored during a save, so that the form keeps showing what was sent.
void ConsolidationObject::setCollecting(bool on) {
    if (_saving) return;
    _enabled = on;
    render();
}

void ConsolidationObject::pickTarget(const QString& accountId) {
    if (_saving) return;
    _target = accountId;
    render();
}

QCoro::Task<> ConsolidationObject::load() { return _read.read(); }

// Switching off needs no valid input: the target and the threshold are checked only while the
// switch is on, and otherwise both go out empty. saved() is emitted after refused input and failed
// calls too, so it means that the attempt has ended and a listener must look at the errors.
QCoro::Task<> ConsolidationObject::save() {
    if (_saving) co_return;
    const AccountBalance* target = targetBalance();
    _errorNote.reset();
    _thresholdError.reset();
    std::optional<qint64> threshold;
    if (_enabled) {
        if (!target) {
            _errorNote = cs(cst::kPickAccount);
            render();
            Q_EMIT saved();
            co_return;
        }
        const TypedAmount read = readTypedAmount(_threshold->text(), target->currency());
        // The amount is read in the target's currency, which is why the missing target is refused
        // first.
        threshold = read.minor;
        if (!threshold) {
            // past the decimals, both marks or too large is named; the rest keeps the form's words
            const bool own = read.refusal == TypedRefusal::zero || read.refusal == TypedRefusal::negative;
            _thresholdError =
                own ? cs(cst::kBadThreshold) : typedAmountRefusal(read, _threshold->text()).value_or(cs(cst::kBadThreshold));
            render();
            Q_EMIT saved();
            co_return;
        }
    }
    // Copied before the wait: a refresh that lands meanwhile runs takeSettings and may change
    // _enabled, while the message afterwards must speak of what was sent.
    const bool enabled = _enabled;
    std::optional<QString> treasury = enabled ? _target : std::nullopt;
    // Set and drawn before the call starts, so the switch, the chips and the button lose their
    // actions and a second save returns at once.
    _saving = true;
    render();
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> saving = client->setConsolidationSettings(enabled, std::move(treasury), threshold);
    // A failure comes back as text and not as an exception, so the lines below clear the flag in
    // both cases.
    _errorNote = co_await failureTextOf(this, std::move(saving));
    if (!_errorNote) objSay(this, cs(enabled ? cst::kOn : cst::kOff));
    _saving = false;
    render();
    Q_EMIT saved();
}

void ConsolidationObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    const std::optional<ConsolidationRead>& read = _read.value();
    DeskObject o;
    o.kind = QStringLiteral("consolidation");
    o.subtitle = cs(cst::kSummary);
    o.onRefresh = reload;
    o.busy = _read.busy() && read.has_value();
    if (_read.failed() || !read) o.sections.append(objAwaitedSection(_read.failure(), cs(cst::kReading), reload));
    // The form needs a read that has ended well. During a refresh over an earlier answer no
    // section is added, only the busy mark is set, so nothing can be edited that the answer would
    // overwrite.
    if (!_read.busy() && !_read.failed() && read) {
        const std::vector<AccountBalance>& balances = read->balances;
        const bool on = _enabled, saving = _saving;
        std::function<void(bool)> flip;
        // The switch and the chips live in this object's frame, so they never outlive it.
        if (!saving) flip = [this](bool v) { setCollecting(v); };
        o.sections.append([on, flip] {
            return new ObjSwitch(cs(cst::kSwitch), cs(cst::kSwitchNote), on, flip, QStringLiteral("consolidation-switch"));
        });
        // With nothing to choose from, a warning stands in for the chips. The threshold still
        // shows, but save is refused for want of a target.
        if (on && balances.empty()) {
            o.sections.append([] {
                return objNote(cs(cst::kNoBalances), objtone::warning, QStringLiteral("info"),
                               QStringLiteral("consolidation-no-balances"));
            });
        } else if (on) {
            QList<QPair<QString, QString>> chips;
            for (const AccountBalance& b : balances)
                chips.append({b.accountId(), b.label() + QStringLiteral(" · ") + b.currency()});
            const QString chosen = _target.value_or(QString());
            std::function<void(const QString&)> pick;
            if (!saving) pick = [this](const QString& id) { pickTarget(id); };
            o.sections.append([chips, chosen, pick] {
                return objGroup(cs(cst::kWhere), std::nullopt,
                                {objChoice(chips, chosen, pick, QStringLiteral("consolidation-target"))});
            });
        }
        if (on) {
            // The label names the target's currency, so picking an account in another currency
            // changes it at the next render.
            const AccountBalance* target = targetBalance();
            const QString label =
                target ? cs(cst::kThreshold) + QStringLiteral(", ") + target->currency() : cs(cst::kThreshold);
            ObjKeep* keep = _keep;
            const std::optional<QString> error = _thresholdError;
            o.sections.append([keep, label, error, saving] {
                // The field already exists since the constructor, so a lookup is enough and the
                // cast relies on it. Label, error and enabled state are set again each time
                // because the widget outlives the rebuild.
                auto* field = static_cast<ObjField*>(keep->find(kThresholdKey));
                field->setLabel(label);
                field->setError(error);
                field->setEnabled(!saving);
                return field;
            });
        }
        if (_errorNote) {
            const QString text = *_errorNote;
            o.sections.append([text] {
                return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("consolidation-error"));
            });
        }
        // An empty action during a save leaves the button with its saving text and nothing to run.
        o.primary = ObjAct{cs(saving ? cst::kSaving : cst::kSave), QStringLiteral("check"),
                           saving ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] {
                               launch(save());
                           })),
                           false, QStringLiteral("consolidation-save"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(consolidation, "consolidation",
                      [](const ObjectPanelAsk&) -> QWidget* { return new ConsolidationObject; });

}  // namespace quandrel
