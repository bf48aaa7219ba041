#include "screens/accounts/pay_password_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/account_detail_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace adt = accountDetailTexts;

namespace {

// The note of the check that came with a save, when it says something.
QCoro::Task<std::optional<QString>> savedNote(std::shared_ptr<ApiClient> client, QString accountId, QString password) {
    const std::optional<PayPasswordCheck> answer = co_await client->setPayPassword(std::move(accountId), std::move(password));
    if (answer && !answer->note.isEmpty()) co_return answer->note;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> checkedNote(std::shared_ptr<ApiClient> client, QString accountId) {
    const PayPasswordCheck answer = co_await client->checkPayPassword(std::move(accountId));
    if (!answer.note.isEmpty()) co_return answer.note;
    co_return std::nullopt;
}

}  // namespace

PayPasswordLine payPasswordLine(const MarketAccount& a, bool isOperator) {
    if (!a.hasPayPassword) return {QStringLiteral("key_off"), tone::yellow, tx(adt::kPayNotSet)};
    if (isOperator && !a.payPasswordVerified) return {QStringLiteral("check_circle"), tone::green, tx(adt::kPayCreator)};
    if (a.payPasswordRejected()) return {QStringLiteral("error"), tone::red, tx(adt::kPayRejected).arg(kMarketHost)};
    if (a.payPasswordVerified) return {QStringLiteral("verified"), tone::green, tx(adt::kPayProven)};
    return {QStringLiteral("schedule"), tone::yellow, tx(adt::kPayLater)};
}

PayPasswordTab::PayPasswordTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("pay-password-tab"));
    const AppTheme& t = AppTheme::current();
    auto* outer = columnLayout(this, inset::page);
    _body = new QWidget;
    auto* column = flushColumn(_body, space::m);
    auto* head = flushRow(nullptr, space::sm);
    _icon = new IconView(QStringLiteral("key_off"), 28);
    head->addWidget(_icon, 0, Qt::AlignTop);
    _title = plainLabel(QString(), t.titleSmall);
    _title->setObjectName(QStringLiteral("pay-password-title"));
    _title->setWordWrap(true);
    head->addWidget(_title, 1);
    column->addLayout(head);
    _note = plainLabel(QString(), t.bodyMedium, t.role(t.onSurfaceVariant));
    _note->setObjectName(QStringLiteral("pay-password-note"));
    _note->setWordWrap(true);
    column->addWidget(_note);
    _explain = plainLabel(tx(adt::kPayExplain).arg(kMarketHost), t.bodyMedium, t.role(t.onSurfaceVariant));
    _explain->setWordWrap(true);
    column->addWidget(_explain);
    _main = new KitButton(ButtonKind::filled, adt::kPaySet);
    _main->setObjectName(QStringLiteral("pay-password-set"));
    _main->setIconName(QStringLiteral("key"));
    connect(_main, &QPushButton::clicked, this, [this] { launch(change()); });
    column->addWidget(_main, 0, Qt::AlignLeft);
    _check = new KitButton(ButtonKind::outlined, adt::kPayCheck);
    _check->setObjectName(QStringLiteral("pay-password-check"));
    _check->setIconName(QStringLiteral("checklist"));
    connect(_check, &QPushButton::clicked, this, [this] { launch(check()); });
    column->addWidget(_check, 0, Qt::AlignLeft);
    outer->addWidget(_body);
    outer->addStretch(1);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &PayPasswordTab::rebuild);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &PayPasswordTab::rebuild);
    rebuild();
}

bool PayPasswordTab::isOperator() const {
    const auto& user = _ctx.get<AuthController>().state().user;
    return user && user->isOperator;
}

QString PayPasswordTab::title() const { return _title->text(); }

void PayPasswordTab::rebuild() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    _body->setVisible(a.has_value());
    if (!a) return;
    const AppTheme& t = AppTheme::current();
    const PayPasswordLine line = payPasswordLine(*a, isOperator());
    _icon->setIconName(line.icon);
    _icon->setColor(t.shown(line.colour));
    _title->setText(line.title);
    const QString note = a->payPasswordCheckNote.value_or(QString());
    _note->setText(note);
    _note->setVisible(!note.isEmpty());
    // A viewer changes nothing on the account: no set and no check.
    const bool mayChange = !a->isReadOnlyForMe();
    _main->setText(a->hasPayPassword ? adt::kPayChange : adt::kPaySet);
    _main->setBusy(_busy);
    _main->setEnabled(!_busy);
    _main->setVisible(mayChange);
    _check->setVisible(mayChange && a->hasPayPassword && !isOperator());
    _check->setEnabled(!_busy);
}

QCoro::Task<> PayPasswordTab::change() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    if (!a || _busy || a->isReadOnlyForMe()) co_return;
    auto* dialog = new PayPasswordDialog(a->hasPayPassword);
    auto* sheet = new ModalSheet(dialog);
    connect(dialog, &PayPasswordDialog::answered, sheet, [sheet](const QString& text) { sheet->finish(text); });
    connect(dialog, &PayPasswordDialog::cancelled, sheet, [sheet] { sheet->finish(); });
    const QVariant result = co_await tiedTo(this, ModalSheet::present(sheet));
    const QString password = result.isValid() ? result.toString() : QString();
    if (password.isEmpty() || _busy) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    co_await runBusy(savedNote(client, _accountId, password));
}

QCoro::Task<> PayPasswordTab::check() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    if (!a || _busy || a->isReadOnlyForMe()) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    co_await runBusy(checkedNote(client, _accountId));
}

QCoro::Task<> PayPasswordTab::runBusy(QCoro::Task<std::optional<QString>> request) {
    _busy = true;
    rebuild();
    std::optional<QString> refused;
    std::exception_ptr unexpected;
    try {
        const std::optional<QString> note = co_await tiedTo(this, std::move(request));
        if (note) Notices::show(*note);
        co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        refused = e.message();
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (refused) Notices::show(*refused);
    _busy = false;
    rebuild();
    if (unexpected) std::rethrow_exception(unexpected);
}

PayPasswordDialog::PayPasswordDialog(bool isSet, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pay-password-dialog"));
    setMaximumWidth(style::sheet.maxWidth);
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(isSet ? adt::kPayChange : adt::kPaySet), t.titleMedium));
    auto* explain = plainLabel(tx(adt::kPayExplain).arg(kMarketHost), t.bodySmall, t.role(t.onSurfaceVariant));
    column->addWidget(explain);
    column->addWidget(plainLabel(tx(adt::kPayField), t.labelMedium));
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("pay-password-field"));
    _field->setEchoMode(QLineEdit::Password);
    _field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    column->addWidget(_field);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new KitButton(ButtonKind::text, adt::kCancel);
    cancel->setObjectName(QStringLiteral("pay-password-cancel"));
    auto* save = new KitButton(ButtonKind::filled, adt::kSave);
    save->setObjectName(QStringLiteral("pay-password-save"));
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &PayPasswordDialog::cancelled);
    const auto answer = [this] { Q_EMIT answered(_field->text().trimmed()); };
    connect(save, &QPushButton::clicked, this, answer);
    connect(_field, &QLineEdit::returnPressed, this, answer);
    _field->setFocus();
}

}  // namespace quandrel
