#include "objects/accounts/pay_password_object.h"

#include <QEvent>

#include "l10n/pay_password_texts.h"
#include "objects/accounts/account_pieces.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/auto_mode_rules.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace ppt = payPasswordTexts;
using ppt::p;

// Below this window width the form's button takes its short word.
constexpr int kPayWideFrom = 400;

bool payUserIsOperator() {
    StateScope* scope = StateScope::installed();
    return scope && canLeaveAutoMode(scope->get<AuthController>().state());
}

struct PayNote final {
    QString text;
    QRgb colour;
};

PayNote payNote(const MarketAccount& a) {
    const QString note = a.payPasswordCheckNote.value_or(QString());
    const auto withNote = [&note](const char* text) {
        return note.isEmpty() ? p(text) : p(text) + p(ppt::kNoteSep) + note;
    };
    if (a.hasPayPassword && a.payPasswordRejected()) return {withNote(ppt::kNoteRejected), objtone::softRed};
    if (a.hasPayPassword && a.payPasswordVerified) return {p(ppt::kNoteVerified), objtone::positive};
    if (a.hasPayPassword) return {withNote(ppt::kNoteSaved), objtone::soft};
    const QRgb colour = a.payPasswordRejected()  ? objtone::softRed
                        : a.payPasswordVerified ? objtone::positive
                                                : objtone::soft;
    return {p(ppt::kNoteNotSet), colour};
}

}  // namespace

QString payState(const MarketAccount& a) {
    if (a.payPasswordRejected()) return p(ppt::kRejected);
    if (a.payPasswordVerified) return p(ppt::kVerified);
    if (a.hasPayPassword) return p(ppt::kUnverified);
    return p(ppt::kNotSet);
}

PayPasswordObject::PayPasswordObject(QString accountId, QString label, QWidget* parent)
    : FramedPanel(QStringLiteral("pay-password-object"), parent), _accountId(std::move(accountId)), _label(std::move(label)) {
    followAccountsList(this, _read, [this] { render(); }, [this] { Q_EMIT settled(); });
}

bool PayPasswordObject::wide() const { return window()->width() >= kPayWideFrom; }

void PayPasswordObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The button's word follows the window's width, so the window is watched, not the panel.
    if (_watchedWindow != window()) {
        if (_watchedWindow) _watchedWindow->removeEventFilter(this);
        _watchedWindow = window();
        _watchedWindow->installEventFilter(this);
    }
    if (_wide != wide()) render();
}

bool PayPasswordObject::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _watchedWindow && event->type() == QEvent::Resize && _wide != wide()) render();
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> PayPasswordObject::check() {
    if (_checking) co_return;
    _checking = true;
    _checkText.reset();
    render();
    try {
        QCoro::Task<PayPasswordCheck> checking = objectClient()->checkPayPassword(_accountId);
        const PayPasswordCheck result = co_await tiedTo(this, std::move(checking));
        _checkText = result.verified        ? p(ppt::kCheckPassed)
                     : result.note.isEmpty() ? p(ppt::kCheckFailed)
                                             : result.note;
        QCoro::Task<> reloading = reloadAccounts();
        co_await tiedTo(this, std::move(reloading));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        _checkText = errorTextFor(std::current_exception());
    }
    _checking = false;
    render();
    Q_EMIT settled();
}

void PayPasswordObject::render() {
    _wide = wide();
    const auto refreshing = [] { launch(reloadAccounts()); };
    const std::optional<MarketAccount> found = accountIn(_accountId);
    if (!found) {
        _frame->setObject(noAccountFrame(QStringLiteral("pay-password"), _label, refreshing, loaded()));
        return;
    }
    const MarketAccount a = *found;
    DeskObject o;
    o.kind = QStringLiteral("pay-password");
    o.onRefresh = refreshing;
    o.subtitle = p(ppt::kSubtitle) + payState(a);
    const PayNote note = payNote(a);
    o.sections.append([note] { return objNote(note.text, note.colour, {}, QStringLiteral("pay-state")); });
    if (a.isReadOnlyForMe()) {
        o.sections.append([] { return objNote(p(ppt::kOwnerSets), objtone::grey, {}, QStringLiteral("pay-owner")); });
    } else {
        ObjKeep* keep = _keep;
        const QString id = a.id;
        const bool has = a.hasPayPassword;
        const QString button = _wide ? setupFixTerms(SetupFix::payPassword).buttonText : p(ppt::kSaveShort);
        o.sections.append([keep, id, has, button] {
            // The label changes with the stored state, so each state has its own kept form.
            const QString key = QStringLiteral("pay-form-") + id + (has ? QStringLiteral("-new") : QString());
            auto* form = static_cast<ObjSecretForm*>(keep->widget(key, [id, has, button] {
                const SetupFixTerms terms = setupFixTerms(SetupFix::payPassword);
                ObjSecretFormSpec spec;
                spec.label = has ? p(ppt::kNewPassword) : terms.label;
                spec.help = terms.helpText;
                spec.buttonLabel = button;
                spec.secret = true;
                spec.minLength = 1;
                spec.doneText = terms.doneText;
                spec.onSubmit = [id](QString password, QString) {
                    return saveSetupFix(objectClient(), SetupFix::payPassword, id, password, QString());
                };
                spec.after = [] { return reloadAccounts(); };
                spec.fieldKey = QStringLiteral("pay-field");
                spec.buttonKey = QStringLiteral("pay-save");
                return new ObjSecretForm(spec);
            }));
            form->setButtonLabel(button);
            return form;
        });
    }
    if (_checkText) {
        const QString text = *_checkText;
        o.sections.append([text] { return objNote(text, objtone::soft, {}, QStringLiteral("pay-check-text")); });
    }
    if (a.hasPayPassword && !payUserIsOperator() && !a.isReadOnlyForMe()) {
        const bool checking = _checking;
        o.primary = ObjAct{p(checking ? ppt::kChecking : ppt::kRecheck), QStringLiteral("replay"),
                           checking ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] { launch(check()); })),
                           false, QStringLiteral("pay-recheck"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(payPassword, "pay-password", accountPanelOf<PayPasswordObject>);

}  // namespace quandrel
