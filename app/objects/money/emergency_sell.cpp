/*
 * Runs an account's emergency sale from a small form: a discount slider, a switch for going under
 * break-even, a button and the last result. Each change goes through a setter that stores the
 * value and calls render, which builds all controls again from the stored state. The busy flag
 * ties it together: while a sale runs it disables the slider, turns the setters into no-ops and
 * holds back a second sale. The sale coroutine asks for confirmation, sends the request, stores
 * either the counts or the failure text, and signals settled last.
 */
#include "objects/money/emergency_sell.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/money_object_texts.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace mt = moneyObjectTexts;
using mt::m;

// For display only: 12.5 reads as 13, while the request takes the stored discount as it is.
QString wholePercent(double value) { return QString::number(std::llround(value)); }

}  // namespace

QString emergencyResultText(qint64 succeeded, qint64 failed, qint64 underBreakEven) {
    // The count skipped for being under break-even is added only from 1 up, so a sale that skipped
    // none says nothing about it.
    QString text = m(mt::kListed) + QString::number(succeeded) + m(mt::kNotListed) + QString::number(failed);
    if (underBreakEven >= 1) text += m(mt::kSkippedBelow) + QString::number(underBreakEven);
    return text;
}

EmergencySell::EmergencySell(AccountBalance balance, QWidget* parent) : QWidget(parent), _balance(std::move(balance)) {
    setObjectName(QStringLiteral("emergency-sell"));
    auto* box = flushColumn(this, 10);
    render();
}

void EmergencySell::setDiscount(double percent) {
    // Ignored during a sale, so the form keeps showing the values that were sent.
    if (_busy) return;
    // Values outside the slider's range are pulled to its ends: 70 becomes 50 and -5 becomes 0.
    _discount = std::clamp(percent, 0.0, 50.0);
    render();
}

void EmergencySell::setAllowUnderBreakEven(bool allow) {
    if (_busy) return;
    _allow = allow;
    render();
}

QString EmergencySell::confirmBody() const {
    return m(mt::kSellBodyA) + wholePercent(_discount) + m(mt::kSellBodyB) + m(_allow ? mt::kSellBelow : mt::kSellNotBelow) +
           QStringLiteral(".");
}

void EmergencySell::render() {
    QList<QWidget*> children;
    children << objNote(m(mt::kDiscount) + wholePercent(_discount) + QStringLiteral("%"), std::nullopt, {},
                        QStringLiteral("emergency-discount"));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("emergency-slider"));
    slider->setRange(0, 50);
    // Set before the signals are connected. Afterwards it would call setDiscount and start another
    // render from inside this one.
    slider->setValue(int(std::llround(_discount)));
    slider->setEnabled(!_busy);
    slider->setToolTip(wholePercent(_discount) + QStringLiteral("%"));
    // Released, not while dragging: a rebuild under the pointer would end the drag.
    QObject::connect(slider, &QSlider::sliderReleased, this, [this, slider] { setDiscount(slider->value()); });
    // Covers changes made without holding the handle, such as by keyboard. During a drag the
    // slider counts as down and this does nothing, leaving it to the release.
    QObject::connect(slider, &QSlider::valueChanged, this, [this, slider](int v) {
        if (!slider->isSliderDown()) setDiscount(v);
    });
    children << slider;
    children << new ObjSwitch(m(mt::kUnderBreakEven), m(mt::kUnderBreakEvenNote), _allow,
                              // The switch is this form's own child: the form is there when it calls.
                              _busy ? std::function<void(bool)>() : [this](bool on) { setAllowUnderBreakEven(on); },
                              QStringLiteral("emergency-below"));
    // The result of the previous sale stays visible until the next one ends and replaces it.
    if (_result) children << objNote(*_result, objtone::soft, {}, QStringLiteral("emergency-result"));
    children << objButtons({new ObjButton(ObjButtonSpec{m(mt::kSellOff), QStringLiteral("bolt"),
                                                        tiedTo(this, [this] { launch(go()); }),
                                                        false, true, _busy, std::nullopt,
                                                        QStringLiteral("emergency-go")})});
    restack(layout(), children);
}

QCoro::Task<> EmergencySell::go() {
    if (_busy) co_return;
    QCoro::Task<bool> asking = objConfirm(this, confirmBody(), m(mt::kSellTitleA) + _balance.label() + m(mt::kSellTitleB),
                                          m(mt::kSellOff), true, _balance.label());
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Checked again because the confirmation suspends the coroutine, and another call may have
    // started a sale in the meantime.
    if (!yes || _busy) co_return;
    _busy = true;
    render();
    // Held as a shared pointer in the coroutine's frame, so the client outlives the request even
    // if the holder changes it.
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    QCoro::Task<EmergencySellResult> selling = client->emergencySell(_balance.accountId(), _allow, _discount);
    std::optional<EmergencySellResult> r;
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(selling), r);
    _result = r ? emergencyResultText(r->succeeded, r->failed, r->underBreakEven) : failure;
    // Cleared before render so that the controls come back enabled, and before the signal so that
    // listeners find the form finished.
    _busy = false;
    render();
    Q_EMIT settled();
}

}  // namespace quandrel
