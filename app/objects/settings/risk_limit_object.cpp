/*
 * Draws the risk cap panel and carries the user's change to the server. One read asks for the cap
 * and the portfolio's share together; its answer sets the switch and the percent field, and
 * render() rebuilds the frame from that state. Flipping the switch stays local until save() sends
 * the cap or its removal. A save that works is followed by reloadRisk(), which renews the share
 * alone. _saving turns away a second save and holds the switch and the field still until the call
 * ends.
 */
#include "objects/settings/risk_limit_object.h"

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
#include "widgets/call_failure.h"

namespace quandrel {
namespace {

namespace rlt = riskLimitTexts;
using rlt::rl;

// Gives the number without a percent sign, at one decimal; the figure adds the sign itself and the
// note takes it from its closing text.
QString riskShare(const PortfolioRisk& r) { return decimalText(r.worstPct, 1); }

struct RiskNote final {
    QString text;
    QRgb colour;
};

// The order of the tests matters: exceeded wins when both flags are set. That sentence names the
// share alone, while the other two also name the cap.
RiskNote riskNote(const PortfolioRisk& r) {
    const QString share = riskShare(r);
    const QString cap = QString::number(r.limitPct);
    if (r.exceeded) return {rl(rlt::kExceededA) + share + rl(rlt::kExceededB), objtone::softRed};
    if (r.approaching) return {rl(rlt::kApproachingA) + share + rl(rlt::kOf) + cap + rl(rlt::kPctEnd), objtone::warning};
    return {rl(rlt::kWithinA) + share + rl(rlt::kOf) + cap + rl(rlt::kPctEnd), objtone::grey};
}

// Both asked at once; a failure of either fails the read, once both have ended.
QCoro::Task<RiskLimitRead> readRiskLimit(bool) {
    const std::shared_ptr<ApiClient> client = objectClient();
    // QCoro tasks start when they are called, so both requests are under way before the first
    // co_await.
    QCoro::Task<std::optional<qint64>> capAsked = client->getRiskLimitPct();
    QCoro::Task<std::optional<PortfolioRisk>> riskAsked = client->getPortfolioRisk();
    std::exception_ptr failure;
    RiskLimitRead read;
    try {
        read.cap = co_await std::move(capAsked);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        read.risk = co_await std::move(riskAsked);
    } catch (...) {
        // When both calls fail, the failure of the cap is the one passed on.
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    co_return read;
}

}  // namespace

// With three characters at most, toLongLong cannot overflow. " 25 " gives 25 and "007" gives 7,
// while "0", "101" and "1000" give none.
std::optional<qint64> typedRiskCap(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    // Compares with plain ASCII digits, so a sign, a decimal point or digits of another script are
    // refused too: "+5" and "2.5" give none.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 cap = t.toLongLong();
    if (cap < 1 || cap > 100) return std::nullopt;
    return cap;
}

RiskLimitObject::RiskLimitObject(QWidget* parent)
    : FramedPanel(QStringLiteral("risk-limit-object"), parent), _read(this, ReadSource<RiskLimitRead>{{}, &readRiskLimit}) {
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
    connect(_percent, &ObjField::submitted, this, [this] {
        if (!_saving) launch(save());
    });
    _read.onShow = [this] { render(); };
    // The server's answer replaces both the switch and the typed text, so a refresh discards an
    // edit that was not saved.
    _read.onAnswer = [this] {
        _capOn = _read.value()->cap.has_value();
        _percent->setText(_capOn ? QString::number(*_read.value()->cap) : QString());
        render();
    };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    // Draws the waiting state at once, before an answer exists.
    render();
}

// Returns a reference, so the case with nothing read needs an object that outlives the call; the
// static empty value serves for it.
const std::optional<PortfolioRisk>& RiskLimitObject::risk() const {
    static const std::optional<PortfolioRisk> none;
    return _read.value() ? _read.value()->risk : none;
}

void RiskLimitObject::setCapOn(bool on) {
    // The switch stays put during a save, so it keeps matching the cap that was sent.
    if (_saving) return;
    _capOn = on;
    render();
}

QCoro::Task<> RiskLimitObject::load() { return _read.read(); }

QCoro::Task<> RiskLimitObject::save() {
    if (_saving) co_return;
    // Stays empty when the switch is off, and an empty cap is what asks the server to remove it.
    std::optional<qint64> cap;
    if (_capOn) {
        cap = typedRiskCap(_percent->text());
        if (!cap) {
            _fieldError = rl(rlt::kBadNumber);
            render();
            // saved() marks the end of an attempt, not its success: it is emitted for a refused
            // number and a failed call as well. fieldError() tells them apart.
            Q_EMIT saved();
            co_return;
        }
    }
    _saving = true;
    _fieldError.reset();
    render();
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> saving = client->setRiskLimitPct(cap);
    // Holds no text after success, so this one assignment either sets the error or leaves it
    // clear, and the test below reads it as the result.
    _fieldError = co_await failureTextOf(this, std::move(saving));
    if (!_fieldError) {
        objSay(this, cap ? rl(rlt::kSaved) + QString::number(*cap) + QLatin1Char('%') : rl(rlt::kRemoved));
        // The share's record carries its own limit and its exceeded and approaching flags, so it
        // is asked for again under the new cap. save() does not wait for it.
        launch(reloadRisk());
    }
    _saving = false;
    render();
    Q_EMIT saved();
}

QCoro::Task<> RiskLimitObject::reloadRisk() {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<std::optional<PortfolioRisk>> asking = client->getPortfolioRisk();
        std::optional<PortfolioRisk> risk = co_await tiedTo(this, std::move(asking));
        if (!_read.value()) co_return;
        // Only the share is exchanged in a copy of the last read. The switch and the typed text
        // are left alone, so an edit begun after the save survives.
        RiskLimitRead read = *_read.value();
        read.risk = std::move(risk);
        _read.setValue(std::move(read));
        render();
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        // Quiet: the share shown stays.
    }
}

void RiskLimitObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    const bool loaded = isLoaded();
    const std::optional<PortfolioRisk>& shownRisk = risk();
    DeskObject o;
    o.kind = QStringLiteral("risk-limit");
    o.subtitle = rl(rlt::kSummary);
    o.onRefresh = reload;
    // The busy mark is for a refresh over content already shown; the first read has the waiting
    // section instead.
    o.busy = _read.busy() && loaded;
    if (shownRisk) {
        const PortfolioRisk& r = *shownRisk;
        const QRgb mark = r.exceeded ? objtone::danger : r.approaching ? objtone::warning : objtone::positive;
        o.figures.append({rl(rlt::kVolatileNow), riskShare(r) + QLatin1Char('%'), mark});
        o.figures.append({rl(rlt::kLimit), QString::number(r.limitPct) + QLatin1Char('%'), objtone::light});
    }
    if (_read.failed() || !loaded) o.sections.append(objAwaitedSection(_read.failure(), rl(rlt::kReading), reload));
    // The form needs a read that worked. After a failed refresh the switch and Save are withheld,
    // though the figures above may still show the earlier share.
    if (loaded && !_read.failed()) {
        if (shownRisk) {
            const RiskNote note = riskNote(*shownRisk);
            o.sections.append([note] { return objNote(note.text, note.colour, {}, QStringLiteral("risk-note")); });
        }
        const bool on = _capOn, saving = _saving;
        std::function<void(bool)> flip;
        // The switch lives in this object's frame, so it never outlives it.
        if (!saving) flip = [this](bool v) { setCapOn(v); };
        o.sections.append([on, flip] {
            return new ObjSwitch(rl(rlt::kSwitch), rl(rlt::kSwitchNote), on, flip, QStringLiteral("risk-switch"));
        });
        if (on) {
            ObjKeep* keep = _keep;
            const std::optional<QString> error = _fieldError;
            o.sections.append([keep, error, saving] {
                // Only looks the field up: the constructor has built it under this key, and each
                // rebuild sets its error and enabled state again.
                auto* field = static_cast<ObjField*>(keep->find(QStringLiteral("risk-percent")));
                field->setError(error);
                field->setEnabled(!saving);
                return field;
            });
            if (!shownRisk) o.sections.append([] { return objNote(rl(rlt::kNoShareYet), std::nullopt, {}, QStringLiteral("risk-no-share")); });
        } else if (_fieldError) {
            const QString text = *_fieldError;
            o.sections.append([text] { return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("risk-error")); });
        }
        o.primary = ObjAct{rl(saving ? rlt::kSaving : rlt::kSave), QStringLiteral("check"),
                           saving ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] {
                               launch(save());
                           })),
                           false, QStringLiteral("risk-save"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(riskLimit, "risk-limit", [](const ObjectPanelAsk&) -> QWidget* { return new RiskLimitObject; });

}  // namespace quandrel
