#include "objects/money/sweep_form.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "l10n/money_object_texts.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "models/money_rules.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/money_transfers.h"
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

QString quoted(const QString& label) { return m(mt::kQuoteOpen) + label + m(mt::kQuoteEnd); }

// One leg as a single transfer, for a server without the collection request.
QCoro::Task<CollectLegResult> sendLeg(std::shared_ptr<ApiClient> client, CollectLeg* leg, QString toId,
                                      bool keyUnconfirmed) {
    CollectLegResult r;
    r.fromAccountId = leg->fromAccountId;
    r.amount = leg->amount;
    ApiClient::OnNewKey onNewKey = [leg](const QString& key) { leg->idempotencyKey = key; };
    try {
        QCoro::Task<> moving =
            client->transferMoney(leg->amount, leg->fromAccountId, leg->idempotencyKey, std::move(onNewKey), toId,
                                  std::nullopt, std::nullopt, keyUnconfirmed);
        co_await std::move(moving);
        r.outcome = QStringLiteral("sent");
    } catch (const TransferUnknownException&) {
        r.outcome = QStringLiteral("unknown");
        r.message = errorTextFor(std::current_exception());
    } catch (const ApiCodedException& e) {
        const bool server = transferMayHaveMoved(e);
        r.outcome = e.statusCode() == 428 ? QStringLiteral("confirm")
                                          : (server ? QStringLiteral("unknown") : QStringLiteral("refused"));
        r.error = e.errorCode();
        r.message = errorTextFor(std::current_exception());
    } catch (const ApiException& e) {
        // A server failure may come after the money moved.
        r.outcome = transferMayHaveMoved(e) ? QStringLiteral("unknown") : QStringLiteral("refused");
        r.message = errorTextFor(std::current_exception());
    } catch (...) {
        r.outcome = QStringLiteral("refused");
        r.message = errorTextFor(std::current_exception());
    }
    co_return r;
}

}  // namespace

SweepLegLine sweepLegLine(const QString& label, const CollectLegResult& result,
                          const std::function<QString(qint64)>& money) {
    const QString o = result.outcome;
    if (o == QLatin1String("sent")) return {o, m(mt::kQuoteOpen) + label + m(mt::kLegSent) + money(result.amount)};
    if (o == QLatin1String("unknown")) {
        return {o, m(mt::kQuoteOpen) + label + m(mt::kLegUnknownA) + money(result.amount) + m(mt::kLegUnknownB)};
    }
    if (o == QLatin1String("confirm")) return {o, m(mt::kQuoteOpen) + label + m(mt::kLegConfirm)};
    QString text = m(mt::kQuoteOpen) + label + m(mt::kLegRefused);
    const QString message = result.message.value_or(QString()).trimmed();
    if (!message.isEmpty()) text += QStringLiteral(" — ") + message;
    return {QStringLiteral("refused"), text};
}

SweepForm::SweepForm(SweepFormInputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    setObjectName(QStringLiteral("sweep-form"));
    if (!_in.balances.empty()) _to = _in.balances.front().accountId();
    auto* box = flushColumn(this);
    _panel = new ObjPanel(this);
    box->addWidget(_panel);
    render();
}

void SweepForm::setBalances(std::vector<AccountBalance> balances, AddedTimes added) {
    _in.balances = std::move(balances);
    _in.added = std::move(added);
    render();
}

std::vector<AccountBalance> SweepForm::eligible() const {
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : sweepSources(_in.balances, _to))
        if (b.hasPayPassword() && b.money() >= 1) out.push_back(b);
    return out;
}

std::vector<AccountBalance> SweepForm::chosen() const {
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : eligible())
        if (!_selected || _selected->contains(b.accountId())) out.push_back(b);
    return out;
}

bool SweepForm::targetRecent() const {
    return transferNeedsPayPassword(_in.added.value(_to), false, objectNow());
}

void SweepForm::chooseTarget(const QString& accountId) {
    if (_busy) return;
    _to = accountId;
    _selected.reset();
    render();
}

void SweepForm::tick(const QString& accountId, bool on) {
    if (_busy) return;
    if (!_selected) {
        QSet<QString> all;
        for (const AccountBalance& b : eligible()) all.insert(b.accountId());
        _selected = all;
    }
    if (on)
        _selected->insert(accountId);
    else
        _selected->remove(accountId);
    render();
}

void SweepForm::render() {
    QList<QWidget*> children;
    children << objNote(m(mt::kWhere));
    QList<QPair<QString, QString>> targets;
    for (const AccountBalance& b : _in.balances) targets.append({b.accountId(), b.label()});
    children << objChoice(targets, _to,
                          // The choice is this form's own child: the form is there when it calls.
                          _busy ? std::function<void(const QString&)>() : [this](const QString& v) { chooseTarget(v); },
                          QStringLiteral("sweep-to"));
    const bool recent = targetRecent();
    if (recent) children << objNote(m(mt::kRecentTarget), objtone::warning, QStringLiteral("info"));
    const std::vector<AccountBalance> ok = eligible();
    if (ok.empty()) children << objNote(m(mt::kNothingToMove));
    for (const AccountBalance& b : ok) {
        auto* box = new QCheckBox(b.label() + QStringLiteral(" · ") + moneyText(b.money(), b.currency()));
        box->setObjectName(QStringLiteral("sweep-from-") + b.accountId());
        box->setChecked(!_selected || _selected->contains(b.accountId()));
        box->setEnabled(!_busy);
        const QString id = b.accountId();
        QObject::connect(box, &QCheckBox::toggled, this, [this, id](bool on) { tick(id, on); });
        children << box;
    }
    QStringList skipped;
    for (const AccountBalance& b : sweepSources(_in.balances, _to))
        if (!b.hasPayPassword() && b.money() > 0) skipped << b.label();
    if (!skipped.isEmpty()) {
        children << objNote(m(mt::kSkipped) + skipped.join(QStringLiteral(", ")), objtone::warning, QStringLiteral("info"));
    }
    const std::vector<AccountBalance> picked = chosen();
    if (_busy) {
        const QString text =
            _sent > 0 ? QString(m(mt::kSentCount) + QString::number(_sent) + m(mt::kOf) + QString::number(_legs) +
                                m(mt::kEllipsis))
                      : QString(m(mt::kMoving) + QString::number(_legs > 0 ? _legs : int(picked.size())) + m(mt::kAcc) +
                                m(mt::kEllipsis));
        children << objNote(text, objtone::accent, {}, QStringLiteral("sweep-progress"));
    }
    if (_lines) {
        int sent = 0;
        bool unknown = false;
        for (const SweepLegLine& l : *_lines) {
            if (l.outcome == QLatin1String("sent")) ++sent;
            if (l.outcome == QLatin1String("unknown")) unknown = true;
        }
        if (sent > 0) {
            children << objNote(m(mt::kMovedFrom) + QString::number(sent) + m(mt::kOf) + QString::number(_lines->size()) +
                                    m(mt::kAcc),
                                objtone::positive, {}, QStringLiteral("sweep-summary"));
        }
        for (int i = 0; i < _lines->size(); ++i) {
            const SweepLegLine& l = (*_lines)[i];
            QRgb tone = objtone::danger;
            QString icon = QStringLiteral("block");
            if (l.outcome == QLatin1String("sent")) tone = objtone::positive, icon = QStringLiteral("check");
            if (l.outcome == QLatin1String("unknown")) tone = objtone::warning, icon = QStringLiteral("help");
            if (l.outcome == QLatin1String("confirm")) tone = objtone::warning, icon = QStringLiteral("lock");
            children << objNote(l.text, tone, icon, QStringLiteral("sweep-leg-") + QString::number(i));
        }
        if (unknown) children << objNote(m(mt::kUnknownClosing), objtone::warning);
    }
    const bool can = !picked.empty() && !recent;
    children << objButtons(
        {new ObjButton(ObjButtonSpec{picked.empty() ? m(mt::kNothing)
                                                    : m(mt::kRunFrom) + QString::number(picked.size()) + m(mt::kAcc),
                                     QStringLiteral("call_merge"),
                                     can ? std::function<void()>(tiedTo(this, [this] { launch(run()); }))
                                         : std::function<void()>(),
                                     true, false, _busy, std::nullopt, QStringLiteral("sweep-run")})});
    _panel->show(m(mt::kCollectTitle), std::nullopt, _busy ? nullptr : _in.close, children);
}

QCoro::Task<> SweepForm::run() {
    if (_busy) co_return;
    const std::vector<AccountBalance> sources = chosen();
    if (sources.empty() || targetRecent()) co_return;
    std::optional<AccountBalance> target;
    for (const AccountBalance& b : _in.balances)
        if (b.accountId() == _to) target = b;
    if (!target) co_return;
    QStringList names;
    for (const AccountBalance& b : sources) names << quoted(b.label());
    // The collection runs to its end once asked, the form shown or not: the keys it sent are
    // filed either way, so it keeps its own guard.
    QPointer<SweepForm> self(this);
    const bool yes = co_await objConfirm(
        this, m(mt::kCollectBodyA) + names.join(QStringLiteral(", ")) + m(mt::kCollectBodyB) + target->label() +
                  m(mt::kCollectBodyC),
        m(mt::kCollectTitleA) + target->label() + m(mt::kCollectTitleB), m(mt::kTransfer));
    if (!yes || !self || _busy) co_return;
    // Asked again after the confirmation: nothing goes while the target or any source is one the
    // user may no longer move money on.
    const AccountsState& accounts = StateScope::current().get<AccountsHolder>().state();
    QList<SweepLegLine> barred;
    for (const AccountBalance& b : [&] {
             std::vector<AccountBalance> all{*target};
             all.insert(all.end(), sources.begin(), sources.end());
             return all;
         }()) {
        if (const std::optional<QString> why = moveRefusalAtSend(accounts, b.accountId()))
            barred.append({QStringLiteral("refused"), quoted(b.label()) + QStringLiteral(" — ") + *why});
    }
    if (!barred.isEmpty()) {
        _lines = barred;
        render();
        co_return;
    }
    _busy = true;
    _sent = 0;
    _legs = int(sources.size());
    _lines.reset();
    render();
    TransferKeys& keys = StateScope::current().get<TransferKeys>();
    const QString toId = _to;
    std::vector<CollectLeg> legs;
    std::vector<QString> signatures;
    QSet<QString> unconfirmed;
    for (const AccountBalance& b : sources) {
        const QString sig = legSignature(b.accountId(), toId, b.money());
        QString key = keys.unconfirmed(sig).value_or(QString());
        if (!key.isEmpty()) unconfirmed.insert(b.accountId());
        if (key.isEmpty()) {
            key = newIdempotencyKey();
            // Kept at once: a collection cut short still knows the key it sent.
            keys.keep(sig, key);
        }
        legs.push_back(CollectLeg{b.accountId(), b.money(), key});
        signatures.push_back(sig);
    }
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    std::vector<CollectLegResult> results;
    std::optional<QString> runMessage;
    bool noRoute = false;
    try {
        auto collected = std::make_shared<std::vector<CollectLeg>>(legs);
        ApiClient::OnNewLegKey onNewKey = [collected](const CollectLeg& leg) {
            for (CollectLeg& l : *collected)
                if (l.fromAccountId == leg.fromAccountId && l.amount == leg.amount) l.idempotencyKey = leg.idempotencyKey;
        };
        QCoro::Task<std::vector<CollectLegResult>> collecting =
            client->collectMoney(legs, toId, std::move(onNewKey), unconfirmed);
        results = co_await std::move(collecting);
        legs = *collected;
    } catch (const CollectRouteMissing&) {
        noRoute = true;
    } catch (...) {
        runMessage = errorTextFor(std::current_exception());
    }
    if (noRoute) {
        // One transfer per source, strictly one after another.
        for (std::size_t i = 0; i < legs.size(); ++i) {
            CollectLeg& leg = legs[i];
            // Each send asks again: a leg whose account the user may no longer move money on
            // stays unsent, refused with the reason.
            const AccountsState& now = StateScope::current().get<AccountsHolder>().state();
            if (const std::optional<QString> why = moveRefusalAtSend(now, {toId, leg.fromAccountId})) {
                results.push_back(CollectLegResult{leg.fromAccountId, leg.amount, QStringLiteral("refused"), std::nullopt, why});
                if (self) {
                    ++_sent;
                    render();
                }
                continue;
            }
            bool resend = unconfirmed.contains(leg.fromAccountId);
            if (!resend) {
                // No collection went out: the leg is a plain transfer, filed as a single transfer
                // of the same body is, so a repeat from any form reuses its key.
                keys.drop(signatures[i]);
                signatures[i] = ownTransferSignature(leg.fromAccountId, toId, leg.amount);
                std::optional<QString> last;
                const TransferKeys::Claim claim = keys.claim(signatures[i], last, QString());
                leg.idempotencyKey = claim.key;
                resend = claim.resend;
            }
            QCoro::Task<CollectLegResult> one = sendLeg(client, &leg, toId, resend);
            results.push_back(co_await std::move(one));
            if (self) {
                ++_sent;
                render();
            }
        }
    }
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const auto found = std::find_if(results.begin(), results.end(), [&](const CollectLegResult& r) {
            return r.fromAccountId == legs[i].fromAccountId;
        });
        if (found == results.end()) continue;
        if (found->outcome == QLatin1String("unknown"))
            keys.keep(signatures[i], legs[i].idempotencyKey);
        else
            keys.drop(signatures[i]);
    }
    if (!self) co_return;
    _busy = false;
    QList<SweepLegLine> lines;
    if (runMessage) {
        lines.append({QStringLiteral("refused"), *runMessage});
    } else {
        const QString currency = sources.front().currency();
        const auto money = [currency](qint64 minor) { return moneyText(minor, currency); };
        for (const CollectLegResult& r : results) {
            QString label = r.fromAccountId;
            for (const AccountBalance& b : sources)
                if (b.accountId() == r.fromAccountId) label = b.label();
            lines.append(sweepLegLine(label, r, money));
        }
    }
    _lines = lines;
    render();
    if (_in.done) {
        QCoro::Task<> reload = _in.done();
        co_await std::move(reload);
    }
    if (self) Q_EMIT settled();
}

}  // namespace quandrel
