#include "objects/admin/admin_decisions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/admin_object_texts.h"
#include "objects/admin/admin_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/operator/win_back_panel.h"

namespace quandrel {
namespace {

namespace adt = adminObjectTexts;
using adt::adm;

// Each call is made on the client current when it starts and holds it until it ends.
QCoro::Task<> adApprove(QString id) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_await client->adminApproveUser(std::move(id));
}
QCoro::Task<> adRevoke(QString id) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_await client->adminRevokeUser(std::move(id));
}
QCoro::Task<> adReset2fa(QString id) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_await client->adminReset2fa(std::move(id));
}
QCoro::Task<> adExempt(QString id, bool exempt) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_await client->adminSetCommissionExempt(std::move(id), exempt);
}
QCoro::Task<> adRole(QString id, std::optional<QString> role) {
    const std::shared_ptr<ApiClient> client = objectClient();
    // The server's words about setting up the access are not shown.
    co_await client->adminSetTeamRole(std::move(id), std::move(role));
}
QCoro::Task<> adDeleteCall(QString id, QString email, bool force) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_await client->adminDeleteUser(std::move(id), std::move(email), force);
}
QCoro::Task<WinBackReport> adWinBack() {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->adminWinBack();
}
QCoro::Task<WinBackSent> adSendWinBack(QString id, std::optional<QString> text) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->adminSendWinBack(std::move(id), std::move(text));
}

struct AdAsk final {
    QString title, body, confirm;
    bool danger = false;
};

// Asks first; only a yes runs the decision.
QCoro::Task<> adAskThenAct(AdminObject* object, QString userId, AdAsk ask, std::function<QCoro::Task<>()> operation,
                           std::optional<QString> done) {
    QCoro::Task<bool> asking = objConfirm(object, ask.body, ask.title, ask.confirm, ask.danger);
    const bool yes = co_await tiedTo(object, std::move(asking));
    if (!yes) co_return;
    QCoro::Task<> acting = object->act(std::move(userId), std::move(operation), std::move(done));
    co_await std::move(acting);
}

// The fold that asked says a failure while it is there.
QCoro::Task<> adChooseRecipient(AdminObject* object, QPointer<QWidget> fold, QString accountId) {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<ServiceFeeConfig> setting = client->adminSetFeeRecipient(std::move(accountId));
        co_await tiedTo(object, std::move(setting));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        if (fold) objSay(fold, errorTextFor(std::current_exception()));
        co_return;
    }
    // The answer's configuration is not used: the reload reads it again.
    QCoro::Task<> loading = object->load();
    co_await std::move(loading);
}

}  // namespace

QList<QWidget*> adminDecisionViews(AdminObject* object, const AdminUser& u, bool busy) {
    const QString id = u.id;
    const QString email = u.email;
    QList<QWidget*> out;

    std::function<void(bool)> onExempt;
    if (!busy) {
        onExempt = tiedTo(object, [object, id, email](bool exempt) {
            AdAsk ask = exempt ? AdAsk{adm(adt::kExemptTitleA) + email + adm(adt::kExemptTitleB), adm(adt::kExemptBody), adm(adt::kExemptConfirm)}
                               : AdAsk{adm(adt::kChargeTitle) + email + QLatin1Char('?'), adm(adt::kChargeBody), adm(adt::kChargeConfirm)};
            std::function<QCoro::Task<>()> op = [id, exempt] { return adExempt(id, exempt); };
            launch(adAskThenAct(object, id, std::move(ask), std::move(op), std::nullopt));
        });
    }
    out << new ObjSwitch(adm(adt::kFeeSwitch), std::nullopt, u.commissionExempt, std::move(onExempt),
                         QStringLiteral("exempt-") + id);

    TeamRoleChoice::Change onRole = tiedTo(object, [object, id](std::optional<QString> role) {
        if (object->isBusyUser(id)) return;
        std::function<QCoro::Task<>()> op = [id, role] { return adRole(id, role); };
        launch(object->act(id, std::move(op), std::nullopt));
    });
    out << new TeamRoleChoice(email, u.teamRole, u.teamLogin, busy, std::move(onRole));

    QList<QWidget*> buttons;
    if (u.approved) {
        ObjButtonSpec revoke{adm(adt::kRevoke), QStringLiteral("block"), tiedTo(object, [object, id, email] {
                                 AdAsk ask{adm(adt::kRevokeTitle) + email + QLatin1Char('?'), adm(adt::kRevokeBody), adm(adt::kRevoke), true};
                                 std::function<QCoro::Task<>()> op = [id] { return adRevoke(id); };
                                 launch(adAskThenAct(object, id, std::move(ask), std::move(op), adm(adt::kRevoked)));
                             }),
                             false, true, busy, std::nullopt, QStringLiteral("revoke-") + id};
        buttons << new ObjButton(revoke);
    } else {
        ObjButtonSpec approve;
        approve.icon = QStringLiteral("check");
        approve.filled = true;
        approve.busy = busy;
        approve.key = QStringLiteral("approve-") + id;
        if (u.credentialsComplete) {
            approve.label = adm(adt::kApprove);
            approve.onTap = tiedTo(object, [object, id, email] {
                AdAsk ask{adm(adt::kApproveTitle) + email + QLatin1Char('?'), adm(adt::kApproveBody), adm(adt::kApprove)};
                std::function<QCoro::Task<>()> op = [id] { return adApprove(id); };
                launch(adAskThenAct(object, id, std::move(ask), std::move(op), adm(adt::kApproved2)));
            });
        } else {
            // Nothing to approve on yet: the button stays and does nothing.
            approve.label = adm(adt::kApproveNoData);
        }
        buttons << new ObjButton(approve);
    }
    buttons << new ObjButton(ObjButtonSpec{adm(adt::kReset), QStringLiteral("phonelink_lock"), tiedTo(object, [object, id, email] {
                                               AdAsk ask{adm(adt::kResetTitle) + email + QLatin1Char('?'), adm(adt::kResetBody),
                                                         adm(adt::kResetConfirm), true};
                                               std::function<QCoro::Task<>()> op = [id] { return adReset2fa(id); };
                                               launch(adAskThenAct(object, id, std::move(ask), std::move(op), adm(adt::kWasReset)));
                                           }),
                                           false, false, busy, std::nullopt, QStringLiteral("reset-2fa-") + id});
    const AdminUser copy = u;
    buttons << new ObjButton(ObjButtonSpec{adm(adt::kDelete), QStringLiteral("delete"),
                                           tiedTo(object, [object, copy] { launch(adminDelete(object, copy)); }),
                                           false, true, busy, std::nullopt, QStringLiteral("delete-") + id});
    out << objButtons(buttons);
    return out;
}

QCoro::Task<std::optional<bool>> askAdminDelete(QWidget* context, QString email) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("obj-confirm"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    column->addWidget(plainLabel(adm(adt::kDeleteTitle) + email + QLatin1Char('?'), t.titleMedium));
    QLabel* body = plainLabel(adm(adt::kDeleteBody), t.bodyMedium);
    column->addWidget(body);
    auto* field = new ObjField(ObjFieldSpec{adm(adt::kDeleteEmail), {}, std::nullopt, false, false, 0,
                                            QStringLiteral("delete-email"), nullptr},
                               card);
    column->addWidget(field);
    // A new box each opening: it is never ticked from an earlier one.
    auto* force = new QCheckBox(adm(adt::kDeleteForce), card);
    force->setObjectName(QStringLiteral("delete-force"));
    column->addWidget(force);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, adm(adt::kCancel));
    no->setObjectName(QStringLiteral("confirm-no"));
    auto* yes = new KitButton(ButtonKind::filled, adm(adt::kDelete));
    yes->setObjectName(QStringLiteral("confirm-yes"));
    yes->setAccent(QColor::fromRgba(objtone::danger));
    yes->setEnabled(false);
    const QString wanted = email.toLower();
    QObject::connect(field->editor(), &QLineEdit::textChanged, yes,
                     [yes, wanted](const QString& typed) { yes->setEnabled(typed.trimmed().toLower() == wanted); });
    actions->addWidget(no);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, yes, force] {
        if (yes->isEnabled()) sheet->finish(force->isChecked());
    });
    const QVariant result = co_await ModalSheet::present(sheet, context);
    if (!result.isValid() || result.userType() != QMetaType::Bool) co_return std::nullopt;
    co_return result.toBool();
}

QCoro::Task<> adminDelete(AdminObject* object, AdminUser user) {
    QCoro::Task<std::optional<bool>> asking = askAdminDelete(object, user.email);
    const std::optional<bool> force = co_await tiedTo(object, std::move(asking));
    if (!force) co_return;
    // The record's e-mail is sent, not the typed one.
    const QString id = user.id, email = user.email;
    const bool forced = *force;
    std::function<QCoro::Task<>()> op = [id, email, forced] { return adDeleteCall(id, email, forced); };
    QCoro::Task<> acting = object->act(id, std::move(op), adm(adt::kDeleted));
    co_await std::move(acting);
}

QWidget* adminFeeFold(AdminObject* object, const ServiceFeeConfig& config) {
    if (config.recipients.empty()) return nullptr;
    QStringList totals;
    for (const FeeTotal& total : config.totals) totals << moneyText(total.amountMinor, total.currency);
    ObjFoldSpec spec;
    spec.title = adm(adt::kFeeFold);
    if (!totals.isEmpty()) spec.trailing = totals.join(QStringLiteral(" · "));
    spec.lazy = true;
    spec.key = QStringLiteral("admin-fee");
    spec.child = [object, config] {
        auto* box = new QWidget;
        auto* column = flushColumn(box);
        QPointer<QWidget> shown(box);
        for (const FeeRecipient& r : config.recipients) {
            column->addWidget(objNote(r.currency + QStringLiteral(": ") + r.label.value_or(adm(adt::kNotChosen))));
            QList<QPair<QString, QString>> options;
            for (const OperatorAccount& acc : config.operatorAccounts)
                if (acc.currency == r.currency) options.append({acc.id, acc.label});
            column->addWidget(objChoice(options, r.accountId.value_or(QString()),
                                        tiedTo(object,
                                               [object, shown](const QString& accountId) {
                                                   launch(adChooseRecipient(object, shown, accountId));
                                               }),
                                        QStringLiteral("admin-fee-") + r.currency));
        }
        column->addWidget(objNote(adm(adt::kCollectAt) + moneyText(config.minCollectionMinor, config.recipients.front().currency) +
                                  QLatin1Char('.')));
        return box;
    };
    return new ObjFold(spec, object->keep());
}

QWidget* adminWinBackFold(AdminObject* object) {
    ObjFoldSpec spec;
    spec.title = adm(adt::kQuiet);
    spec.lazy = true;
    spec.key = QStringLiteral("admin-winback");
    QPointer<ObjKeep> keep(object->keep());
    const quint64 generation = object->generation();
    spec.child = [keep, generation]() -> QWidget* {
        if (!keep) return new QWidget;
        const QString key = QStringLiteral("winback-") + QString::number(generation);
        // A load after this one drops the panel, so the next opening reads the report again.
        if (generation > 0) keep->drop(QStringLiteral("winback-") + QString::number(generation - 1));
        return keep->widget(key, [key] {
            // Both the report and every send go to the client current at that moment.
            WinBackPanel::Load load = [] { return adWinBack(); };
            QuietRow::Send send = [](QString userId, std::optional<QString> text) {
                return adSendWinBack(std::move(userId), std::move(text));
            };
            auto* panel = new WinBackPanel(std::move(load), std::move(send));
            panel->setObjectName(key);
            return panel;
        });
    };
    return new ObjFold(spec, object->keep());
}

}  // namespace quandrel
