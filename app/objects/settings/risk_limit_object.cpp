#include "objects/settings/risk_limit_object.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/risk_limit_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace rlt = riskLimitTexts;
using rlt::rl;

QString riskShare(const PortfolioRisk& r) { return decimalText(r.worstPct, 1); }

struct RiskNote final {
    QString text;
    QRgb colour;
};

RiskNote riskNote(const PortfolioRisk& r) {
    const QString share = riskShare(r);
    const QString cap = QString::number(r.limitPct);
    if (r.exceeded) return {rl(rlt::kExceededA) + share + rl(rlt::kExceededB), objtone::softRed};
    if (r.approaching) return {rl(rlt::kApproachingA) + share + rl(rlt::kOf) + cap + rl(rlt::kPctEnd), objtone::warning};
    return {rl(rlt::kWithinA) + share + rl(rlt::kOf) + cap + rl(rlt::kPctEnd), objtone::grey};
}

}  // namespace

std::optional<qint64> typedRiskCap(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 cap = t.toLongLong();
    if (cap < 1 || cap > 100) return std::nullopt;
    return cap;
}

RiskLimitObject::RiskLimitObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("risk-limit-object"));
    _keep = new ObjKeep(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _frame = new DeskObjectView(DeskObject{}, _keep, this);
    box->addWidget(_frame);
    QPointer<RiskLimitObject> self(this);
    // The field outlives the frame's rebuilds, so what was typed stays while the switch is off.
    _percent = static_cast<ObjField*>(_keep->widget(QStringLiteral("risk-percent"), [this] {
        ObjFieldSpec spec;
        spec.label = rl(rlt::kField);
        spec.hint = rl(rlt::kHint);
        spec.help = rl(rlt::kRange);
        spec.numeric = true;
        spec.maxLength = 3;
        spec.fieldKey = QStringLiteral("risk-percent");
        return new ObjField(spec, _keep);
    }));
    connect(_percent, &ObjField::submitted, this, [self] {
        if (self && !self->_saving) launch(self->save());
    });
    render();
    launch(load());
}

void RiskLimitObject::setCapOn(bool on) {
    if (_saving) return;
    _capOn = on;
    render();
}

QCoro::Task<> RiskLimitObject::load() {
    QPointer<RiskLimitObject> self(this);
    _busy = true;
    _loadError.reset();
    render();
    const std::shared_ptr<ApiClient> client = objectClient();
    // Both asked at once; a failure of either fails the load.
    QCoro::Task<std::optional<qint64>> capAsked = client->getRiskLimitPct();
    QCoro::Task<std::optional<PortfolioRisk>> riskAsked = client->getPortfolioRisk();
    std::exception_ptr failure;
    std::optional<qint64> cap;
    std::optional<PortfolioRisk> risk;
    try {
        cap = co_await std::move(capAsked);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        risk = co_await std::move(riskAsked);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        _loadError = errorTextFor(failure);
    } else {
        _capOn = cap.has_value();
        _percent->setText(cap ? QString::number(*cap) : QString());
        _risk = risk;
        _loaded = true;
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<> RiskLimitObject::save() {
    if (_saving) co_return;
    QPointer<RiskLimitObject> self(this);
    std::optional<qint64> cap;
    if (_capOn) {
        cap = typedRiskCap(_percent->text());
        if (!cap) {
            _fieldError = rl(rlt::kBadNumber);
            render();
            Q_EMIT saved();
            co_return;
        }
    }
    _saving = true;
    _fieldError.reset();
    render();
    try {
        co_await objectClient()->setRiskLimitPct(cap);
        if (self) {
            objSay(this, cap ? rl(rlt::kSaved) + QString::number(*cap) + QLatin1Char('%') : rl(rlt::kRemoved));
            launch(reloadRisk());
        }
    } catch (...) {
        if (self) _fieldError = objFailureText(std::current_exception());
    }
    if (!self) co_return;
    _saving = false;
    render();
    Q_EMIT saved();
}

QCoro::Task<> RiskLimitObject::reloadRisk() {
    QPointer<RiskLimitObject> self(this);
    try {
        std::optional<PortfolioRisk> risk = co_await objectClient()->getPortfolioRisk();
        if (!self) co_return;
        _risk = std::move(risk);
        render();
    } catch (...) {
        // Quiet: the share shown stays.
    }
}

void RiskLimitObject::render() {
    QPointer<RiskLimitObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("risk-limit");
    o.subtitle = rl(rlt::kSummary);
    o.onRefresh = reload;
    o.busy = _busy && _loaded;
    if (_risk) {
        const PortfolioRisk& r = *_risk;
        const QRgb mark = r.exceeded ? objtone::danger : r.approaching ? objtone::warning : objtone::positive;
        o.figures.append({rl(rlt::kVolatileNow), riskShare(r) + QLatin1Char('%'), mark});
        o.figures.append({rl(rlt::kLimit), QString::number(r.limitPct) + QLatin1Char('%'), objtone::light});
    }
    if (_loadError) {
        const QString text = *_loadError;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    } else if (_busy && !_loaded) {
        o.sections.append([] { return inlineLoading(rl(rlt::kReading)); });
    }
    if (_loaded && !_loadError) {
        if (_risk) {
            const RiskNote note = riskNote(*_risk);
            o.sections.append([note] { return objNote(note.text, note.colour, {}, QStringLiteral("risk-note")); });
        }
        const bool on = _capOn, saving = _saving;
        std::function<void(bool)> flip;
        if (!saving) flip = [self](bool v) {
            if (self) self->setCapOn(v);
        };
        o.sections.append([on, flip] {
            return new ObjSwitch(rl(rlt::kSwitch), rl(rlt::kSwitchNote), on, flip, QStringLiteral("risk-switch"));
        });
        if (on) {
            ObjKeep* keep = _keep;
            const std::optional<QString> error = _fieldError;
            o.sections.append([keep, error, saving] {
                auto* field = static_cast<ObjField*>(keep->find(QStringLiteral("risk-percent")));
                field->setError(error);
                field->setEnabled(!saving);
                return field;
            });
            if (!_risk) o.sections.append([] { return objNote(rl(rlt::kNoShareYet), std::nullopt, {}, QStringLiteral("risk-no-share")); });
        } else if (_fieldError) {
            const QString text = *_fieldError;
            o.sections.append([text] { return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("risk-error")); });
        }
        o.primary = ObjAct{rl(saving ? rlt::kSaving : rlt::kSave), QStringLiteral("check"),
                           saving ? std::function<void()>() : std::function<void()>([self] {
                               if (self) launch(self->save());
                           }),
                           false, QStringLiteral("risk-save"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(riskLimit, "risk-limit", [](const ObjectPanelAsk&) -> QWidget* { return new RiskLimitObject; });

}  // namespace quandrel
