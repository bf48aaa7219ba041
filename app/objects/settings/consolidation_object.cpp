#include "objects/settings/consolidation_object.h"

#include <QPointer>
#include <QVBoxLayout>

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

namespace quandrel {
namespace {

namespace cst = consolidationTexts;
using cst::cs;

const QString kThresholdKey = QStringLiteral("consolidation-threshold");

}  // namespace

ConsolidationObject::ConsolidationObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("consolidation-object"));
    _keep = new ObjKeep(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _frame = new DeskObjectView(DeskObject{}, _keep, this);
    box->addWidget(_frame);
    QPointer<ConsolidationObject> self(this);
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
    connect(_threshold, &ObjField::submitted, this, [self] {
        if (self && !self->_saving) launch(self->save());
    });
    render();
    launch(load());
}

const AccountBalance* ConsolidationObject::targetBalance() const {
    if (!_balances || !_target) return nullptr;
    for (const AccountBalance& b : *_balances)
        if (b.accountId() == *_target) return &b;
    return nullptr;
}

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

QCoro::Task<> ConsolidationObject::load() {
    QPointer<ConsolidationObject> self(this);
    _busy = true;
    _loadError.reset();
    render();
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        BalancesAnswer read = co_await client->getBalances();
        ConsolidationSettings settings = co_await client->getConsolidationSettings();
        if (!self) co_return;
        // an account the user may only watch never collects the money
        QSet<QString> watched;
        if (StateScope* scope = StateScope::installed()) {
            QCoro::Task<> reading = scope->get<AccountsHolder>().controller().load(std::chrono::minutes(1));
            co_await std::move(reading);
            if (!self) co_return;
            watched = readOnlyAccountIds(scope->get<AccountsHolder>().state().accounts);
        }
        std::vector<AccountBalance> balances = movableBalances(read.balances(), watched);
        QString currency = QStringLiteral("RUB");
        if (!balances.empty()) currency = balances.front().currency();
        for (const AccountBalance& b : balances) {
            if (settings.treasuryAccountId && b.accountId() == *settings.treasuryAccountId) {
                currency = b.currency();
                break;
            }
        }
        _balances = std::move(balances);
        _enabled = settings.enabled;
        _target = settings.treasuryAccountId;
        if (settings.thresholdMinor) {
            _threshold->setText(amountFieldText(minorToField(*settings.thresholdMinor, currency), currency));
        }
    } catch (...) {
        if (!self) co_return;
        _loadError = errorTextFor(std::current_exception());
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<> ConsolidationObject::save() {
    if (_saving) co_return;
    QPointer<ConsolidationObject> self(this);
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
    const bool enabled = _enabled;
    std::optional<QString> treasury = enabled ? _target : std::nullopt;
    _saving = true;
    render();
    try {
        co_await objectClient()->setConsolidationSettings(enabled, std::move(treasury), threshold);
        if (self) objSay(this, cs(enabled ? cst::kOn : cst::kOff));
    } catch (...) {
        if (self) _errorNote = objFailureText(std::current_exception());
    }
    if (!self) co_return;
    _saving = false;
    render();
    Q_EMIT saved();
}

void ConsolidationObject::render() {
    QPointer<ConsolidationObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("consolidation");
    o.subtitle = cs(cst::kSummary);
    o.onRefresh = reload;
    o.busy = _busy && _balances.has_value();
    if (_loadError) {
        const QString text = *_loadError;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    } else if (_busy && !_balances) {
        o.sections.append([] { return inlineLoading(cs(cst::kReading)); });
    }
    if (!_busy && !_loadError && _balances) {
        const bool on = _enabled, saving = _saving;
        std::function<void(bool)> flip;
        if (!saving) flip = [self](bool v) {
            if (self) self->setCollecting(v);
        };
        o.sections.append([on, flip] {
            return new ObjSwitch(cs(cst::kSwitch), cs(cst::kSwitchNote), on, flip, QStringLiteral("consolidation-switch"));
        });
        if (on && _balances->empty()) {
            o.sections.append([] {
                return objNote(cs(cst::kNoBalances), objtone::warning, QStringLiteral("info"),
                               QStringLiteral("consolidation-no-balances"));
            });
        } else if (on) {
            QList<QPair<QString, QString>> chips;
            for (const AccountBalance& b : *_balances)
                chips.append({b.accountId(), b.label() + QStringLiteral(" · ") + b.currency()});
            const QString chosen = _target.value_or(QString());
            std::function<void(const QString&)> pick;
            if (!saving) pick = [self](const QString& id) {
                if (self) self->pickTarget(id);
            };
            o.sections.append([chips, chosen, pick] {
                return objGroup(cs(cst::kWhere), std::nullopt,
                                {objChoice(chips, chosen, pick, QStringLiteral("consolidation-target"))});
            });
        }
        if (on) {
            const AccountBalance* target = targetBalance();
            const QString label =
                target ? cs(cst::kThreshold) + QStringLiteral(", ") + target->currency() : cs(cst::kThreshold);
            ObjKeep* keep = _keep;
            const std::optional<QString> error = _thresholdError;
            o.sections.append([keep, label, error, saving] {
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
        o.primary = ObjAct{cs(saving ? cst::kSaving : cst::kSave), QStringLiteral("check"),
                           saving ? std::function<void()>() : std::function<void()>([self] {
                               if (self) launch(self->save());
                           }),
                           false, QStringLiteral("consolidation-save"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(consolidation, "consolidation",
                      [](const ObjectPanelAsk&) -> QWidget* { return new ConsolidationObject; });

}  // namespace quandrel
