#include "objects/accounts/keys_object.h"

#include <QVBoxLayout>

#include "l10n/keys_object_texts.h"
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
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace kt = keysObjectTexts;
using kt::k;

QCoro::Task<std::optional<QString>> replaceMarketKey(QString accountId, QString key) {
    QCoro::Task<> sending = objectClient()->replaceAccountMarketKey(std::move(accountId), std::move(key));
    co_await std::move(sending);
    co_return std::nullopt;
}

bool keyWorks(bool configured, std::optional<bool> working) { return configured && working != false; }

struct KeyMarks final {
    QString text;
    QRgb dot;
    std::optional<QRgb> textColour;
};

KeyMarks keyMarks(bool configured, std::optional<bool> working) {
    if (!configured) return {k(kt::kNoKey), objtone::grey, std::nullopt};
    if (working == false) return {k(kt::kRefused), objtone::danger, objtone::softRed};
    return {k(working ? kt::kWorks : kt::kSaved), objtone::positive, std::nullopt};
}

QString usdBalance(const std::optional<qint64>& minor) {
    return minor ? QStringLiteral("$") + minorToPlain(*minor, QStringLiteral("USD")) : QString();
}

QString aimBalance(const MarketAccount& a) {
    if (!a.aimMarketBalanceMinor) return {};
    const QString currency = a.aimMarketBalanceCurrency.value_or(QString());
    const QString amount = minorToPlain(*a.aimMarketBalanceMinor, currency.isEmpty() ? QStringLiteral("USD") : currency);
    return QString(amount + QLatin1Char(' ') + currency).trimmed();
}

}  // namespace

int workingKeyCount(const MarketAccount& a) {
    return int(a.marketKeyWorking != false) + int(keyWorks(a.lisSkinsConfigured, a.lisSkinsWorking)) +
           int(keyWorks(a.aimMarketConfigured, a.aimMarketWorking)) + int(keyWorks(a.waxpeerConfigured, a.waxpeerWorking));
}

KeysObject::KeysObject(QString accountId, QString label, QWidget* parent)
    : FramedPanel(QStringLiteral("keys-object"), parent), _accountId(std::move(accountId)), _label(std::move(label)) {
    followAccountsList(this, _read, [this] { render(); }, [this] { Q_EMIT settled(); });
}

QCoro::Task<> KeysObject::refresh() { return _read.read(true); }

QCoro::Task<> KeysObject::remove(QString title, std::function<QCoro::Task<>()> call) {
    QCoro::Task<bool> asking = objConfirm(this, k(kt::kRemoveBodyA) + title + k(kt::kRemoveBodyB),
                                          k(kt::kRemoveTitle) + title + QLatin1Char('?'), k(kt::kRemove), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    _removing = title;
    render();
    QCoro::Task<> removing = call();
    std::optional<QString> failure = co_await failureTextOf(this, std::move(removing));
    if (!failure) {
        objSay(this, k(kt::kKey) + title + k(kt::kRemovedB));
        QCoro::Task<> reloading = reloadAccounts();
        failure = co_await failureTextOf(this, std::move(reloading));
    }
    if (failure) objSay(this, *failure);
    // Two removals may overlap: each clears the state when it ends.
    _removing.reset();
    render();
    Q_EMIT settled();
}

KeptPart KeysObject::marketRow(const MarketAccount& a, bool canEdit) {
    const QString site = failureTexts::marketSite();
    const KeyMarks marks = keyMarks(true, a.marketKeyWorking);
    ObjRowSpec spec;
    spec.key = QStringLiteral("keys-row-market");
    spec.title = site;
    spec.text = marks.text;
    spec.dot = marks.dot;
    spec.textColour = marks.textColour;
    spec.initiallyOpen = canEdit && a.marketKeyWorking == false;
    if (canEdit) {
        const QString id = a.id;
        ObjKeep* keep = _keep;
        spec.expanded = [keep, id, site] {
            return keep->widget(QStringLiteral("key-form-market-") + id, [id, site] {
                ObjSecretFormSpec form;
                form.label = k(kt::kMarketLabel) + site;
                form.help = site + k(kt::kMarketHelp);
                form.buttonLabel = k(kt::kReplace);
                form.secret = true;
                form.minLength = 10;
                form.doneText = k(kt::kMarketAccepted);
                form.onSubmit = [id](QString key, QString) { return replaceMarketKey(id, key); };
                form.after = [] { return reloadAccounts(); };
                form.fieldKey = QStringLiteral("key-field-market");
                form.buttonKey = QStringLiteral("key-save-market");
                return new ObjSecretForm(form);
            });
        };
    }
    return objRowPart(spec, _keep);
}

KeptPart KeysObject::venueRow(const MarketAccount& a, const QString& rowId, const QString& title, bool configured,
                              std::optional<bool> working, const QString& balance, SetupFix fix,
                              std::function<QCoro::Task<>()> removeCall, bool canEdit) {
    const KeyMarks marks = keyMarks(configured, working);
    ObjRowSpec spec;
    spec.key = QStringLiteral("keys-row-") + rowId;
    spec.title = title;
    spec.text = marks.text;
    spec.dot = marks.dot;
    spec.textColour = marks.textColour;
    if (canEdit) {
        const QString id = a.id;
        ObjKeep* keep = _keep;
        const bool removingThis = _removing == title;
        spec.expanded = [this, keep, id, rowId, title, configured, fix, removeCall, removingThis] {
            auto* box = new QWidget;
            auto* column = flushColumn(box);
            // The form is kept by its key, so its typed text outlives a rebuild; a configured
            // venue gets another form (other label and button) than an empty one.
            const QString formKey = QStringLiteral("key-form-") + rowId + QLatin1Char('-') + id +
                                    (configured ? QStringLiteral("-set") : QString());
            column->addWidget(keep->widget(formKey, [id, rowId, title, configured, fix] {
                const SetupFixTerms terms = setupFixTerms(fix);
                ObjSecretFormSpec form;
                form.label = k(configured ? kt::kNewKey : kt::kKey) + title;
                form.help = terms.helpText;
                form.buttonLabel = k(configured ? kt::kReplace : kt::kAdd);
                form.secret = true;
                form.minLength = 10;
                form.doneText = terms.doneText;
                form.onSubmit = [id, fix](QString key, QString) {
                    return saveSetupFix(objectClient(), fix, id, key, QString());
                };
                form.after = [] { return reloadAccounts(); };
                form.fieldKey = QStringLiteral("key-field-") + rowId;
                form.buttonKey = QStringLiteral("key-save-") + rowId;
                return new ObjSecretForm(form);
            }));
            if (configured) {
                column->addWidget(new ObjButton(ObjButtonSpec{k(kt::kRemove), QStringLiteral("delete"),
                                                              tiedTo(this, [this, title, removeCall] {
                                                                  launch(remove(title, removeCall));
                                                              }),
                                                              false, true, removingThis, std::nullopt,
                                                              QStringLiteral("key-remove-") + rowId}),
                                  0, Qt::AlignLeft);
            }
            return box;
        };
    }
    const auto value = [balance](ObjRowSpec& row) {
        if (!balance.isEmpty()) row.trailing = objValue(balance, k(kt::kBalance), objtone::light);
    };
    return objRowPart(spec, _keep, value, lookOf(balance, configured, _removing == title));
}

void KeysObject::render() {
    const auto refreshing = tiedTo(this, [this] { launch(refresh()); });
    const std::optional<MarketAccount> found = accountIn(_accountId);
    if (!found) {
        _frame->setObject(noAccountFrame(QStringLiteral("account-keys"), _label, refreshing, loaded()));
        return;
    }
    const MarketAccount a = *found;
    const bool canEdit = !a.isReadOnlyForMe();
    DeskObject o;
    o.kind = QStringLiteral("account-keys");
    o.busy = busy();
    o.onRefresh = refreshing;
    o.subtitle = QString::number(workingKeyCount(a)) + k(kt::kWorkingOf) + k(canEdit ? kt::kTapToEdit : kt::kOwnerEdits);
    const QString id = a.id;
    QList<KeptPart> rows;
    rows << marketRow(a, canEdit);
    rows << venueRow(a, QStringLiteral("lis"), QStringLiteral("lis-skins"), a.lisSkinsConfigured, a.lisSkinsWorking,
                     usdBalance(a.lisSkinsBalanceUsdMinor), SetupFix::lisSkinsKey,
                     [id] { return objectClient()->removeAccountLisSkinsKey(id); }, canEdit);
    rows << venueRow(a, QStringLiteral("aim"), kAimMarketName, a.aimMarketConfigured, a.aimMarketWorking,
                     aimBalance(a), SetupFix::aimMarketKey,
                     [id] { return objectClient()->removeAccountAimMarketKey(id); }, canEdit);
    rows << venueRow(a, QStringLiteral("waxpeer"), QStringLiteral("waxpeer"), a.waxpeerConfigured,
                     a.waxpeerWorking, usdBalance(a.waxpeerBalanceUsdMinor), SetupFix::waxpeerKey,
                     [id] { return objectClient()->removeAccountWaxpeerKey(id); }, canEdit);
    o.sections.append(objRowsSection(_keep, QStringLiteral("keys-rows"), std::nullopt, std::nullopt, rows));
    if (a.lisSkinsConfigured != true && canEdit) {
        o.sections.append([] { return objNote(k(kt::kNoLisKey), objtone::warning, QStringLiteral("info"), QStringLiteral("keys-lis-note")); });
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(accountKeys, "account-keys", accountPanelOf<KeysObject>);

}  // namespace quandrel
