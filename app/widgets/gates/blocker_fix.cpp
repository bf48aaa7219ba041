#include "widgets/gates/blocker_fix.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

#include "l10n/gate_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/server_hosts.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace gtx = gate_texts;

constexpr QRgb kFixErrorTone = tone::softError;
constexpr qreal kFixIconSize = 20;
constexpr int kFixDialogWidth = 520;

QString gateText(const char* text) { return QString::fromUtf8(text); }

bool isKind(const Blocker& b, const char* kind) { return b.kind == QLatin1String(kind); }

QString fixTitle(const Blocker& b) {
    if (isKind(b, "pay_password")) return gateText(gtx::titlePayPassword);
    if (isKind(b, "market_key")) return gateText(gtx::titleMarketKey);
    if (isKind(b, "steam_relogin")) return gateText(gtx::titleSteamRelogin);
    if (isKind(b, "trade_restricted")) return gateText(gtx::titleTradeRestricted);
    if (isKind(b, "steam_inventory_private")) return gateText(gtx::titleInventoryPrivate);
    return gateText(gtx::titleOther);
}

QString fixIcon(const Blocker& b) {
    if (isKind(b, "pay_password") || isKind(b, "market_key")) return QStringLiteral("no_encryption");
    if (isKind(b, "steam_relogin")) return QStringLiteral("login");
    if (isKind(b, "trade_restricted")) return QStringLiteral("block");
    if (isKind(b, "steam_inventory_private")) return QStringLiteral("visibility_off");
    return QStringLiteral("warning_amber");
}

QLabel* fixLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // the server's words are shown as they are
    l->setWordWrap(true);
    return l;
}

void tintLabel(QLabel* label, const QColor& color) {
    if (!label) return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

}  // namespace

BlockerFix::BlockerFix(const AppContext& context, Blocker blocker, OnFixed onFixed, QWidget* parent)
    : QWidget(parent), _ctx(context), _blocker(std::move(blocker)), _onFixed(std::move(onFixed)) {
    setObjectName(QStringLiteral("blocker-fix"));
    auto* inner = new QWidget;
    auto* column = flushColumn(inner, space::s);

    auto* head = flushRow(nullptr, space::s);
    _icon = new IconView(fixIcon(_blocker), kFixIconSize,
                         QColor::fromRgba(_blocker.restrictsTrade() ? tone::yellow : tone::red), inner);
    _title = fixLabel(inner, QStringLiteral("blocker-fix-title"));
    _title->setFont(AppTheme::textFont(textSize::regular, QFont::Bold));
    head->addWidget(_icon, 0, Qt::AlignTop);
    head->addWidget(_title, 1);
    column->addLayout(head);

    _message = fixLabel(inner, QStringLiteral("blocker-fix-message"));
    _message->setFont(AppTheme::textFont(textSize::body));
    column->addWidget(_message);

    buildAction(column);

    _status = fixLabel(inner, QStringLiteral("blocker-fix-status"));
    _status->setFont(AppTheme::textFont(textSize::body, QFont::DemiBold));
    _status->hide();
    column->addWidget(_status);

    auto* outer = flushColumn(this);
    outer->addWidget(new KitPanel(inner, inset::panel, {},
                                  QColor::fromRgba(_blocker.restrictsTrade() ? tone::yellow : tone::red), this));
    showHead();
    restyle();
}

void BlockerFix::buildAction(QBoxLayout* column) {
    // Without an account id a fix would be sent for no account: the card only tells the problem.
    if (!_blocker.hasAccount() || _blocker.restrictsTrade()) return;
    QWidget* inner = column->parentWidget();
    if (isKind(_blocker, "steam_relogin") || isKind(_blocker, "steam_inventory_private")) {
        const bool relogin = isKind(_blocker, "steam_relogin");
        _action = relogin ? Action::steamSignIn : Action::inventoryCheck;
        _button = new KitButton(ButtonKind::filled, gateText(relogin ? gtx::signInSteam : gtx::inventoryOpened), inner);
        _button->setObjectName(relogin ? QStringLiteral("blocker-fix-sign-in") : QStringLiteral("blocker-fix-opened"));
        if (relogin) _button->setIconName(QStringLiteral("login"));
        connect(_button, &QPushButton::clicked, this, [this] {
            if (_busy) return;
            launch(_action == Action::steamSignIn ? signIn() : checkInventory());
        });
        column->addWidget(_button, 0, Qt::AlignLeft);
        return;
    }

    _action = Action::form;
    const bool password = isKind(_blocker, "pay_password");
    _fieldLabel = fixLabel(inner, QStringLiteral("blocker-fix-field-label"));
    _fieldLabel->setFont(AppTheme::textFont(textSize::small, QFont::DemiBold));
    _fieldLabel->setText(gateText(password ? gtx::fieldPayPassword : gtx::fieldKey).arg(kMarketHost));
    column->addWidget(_fieldLabel);

    _field = new QLineEdit(inner);
    _field->setObjectName(QStringLiteral("blocker-fix-field"));
    _field->setMinimumHeight(style::defaultField.height);
    _field->setFont(AppTheme::textFont(style::defaultField.inputSize));
    _field->setAccessibleName(_fieldLabel->text());
    KitStyle::markField(_field);
    if (password) {
        _field->setEchoMode(QLineEdit::Password);
        KitStyle::useBulletEcho(_field);
        _field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                                    Qt::ImhNoAutoUppercase);
    } else {
        _field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase);
    }
    _button = new KitButton(ButtonKind::filled, gateText(password ? gtx::submitPayPassword : gtx::submitKey), inner);
    _button->setObjectName(QStringLiteral("blocker-fix-submit"));
    _form = new QBoxLayout(QBoxLayout::TopToBottom);
    _form->setSpacing(space::s);
    _form->addWidget(_field, 1);
    _form->addWidget(_button, 0, Qt::AlignRight);
    column->addLayout(_form);
    connect(_field, &QLineEdit::returnPressed, this, [this] { launch(submit()); });
    connect(_button, &QPushButton::clicked, this, [this] { launch(submit()); });

    if (password || isKind(_blocker, "market_key")) {
        _hint = fixLabel(inner, QStringLiteral("blocker-fix-hint"));
        _hint->setFont(AppTheme::textFont(textSize::small));
        _hint->setText(password ? gateText(gtx::hintPayPassword) : gateText(gtx::hintKey).arg(kMarketHost));
        column->addWidget(_hint);
    }
}

void BlockerFix::setBlocker(const Blocker& blocker) {
    if (blocker.key() != _blocker.key()) return;  // another problem gets a card of its own
    _blocker = blocker;
    showHead();
}

void BlockerFix::showHead() {
    _title->setText(fixTitle(_blocker) + gateText(gtx::labelBefore) + _blocker.accountLabel + gateText(gtx::labelAfter));
    _message->setText(_blocker.message);
}

void BlockerFix::showStatus() {
    const bool failed = !_error.isEmpty();
    _status->setText(failed ? _error : _success);
    _status->setVisible(failed || !_success.isEmpty());
    const auto& t = AppTheme::current();
    tintLabel(_status, t.shown(failed ? kFixErrorTone : tone::green));
}

void BlockerFix::setBusy(bool busy) {
    _busy = busy;
    if (_field) _field->setEnabled(!busy);
    if (_button) _button->setBusy(busy);
}

void BlockerFix::placeForm() {
    if (!_form) return;
    const bool row = width() >= kRowWidth;
    if (row == _row) return;
    _row = row;
    _form->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _form->setAlignment(_button, row ? Qt::AlignVCenter : Qt::AlignRight);
}

void BlockerFix::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeForm();
}

void BlockerFix::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) restyle();
}

void BlockerFix::restyle() {
    const auto& t = AppTheme::current();
    tintLabel(_title, t.role(t.onSurface));
    tintLabel(_message, t.role(t.onSurfaceVariant));
    tintLabel(_fieldLabel, t.role(t.onSurfaceVariant));
    tintLabel(_hint, t.role(t.onSurfaceVariant));
    showStatus();
}

QCoro::Task<> BlockerFix::submit() {
    if (_action != Action::form || !_field || _busy) co_return;
    const QString text = _field->text().trimmed();
    if (text.isEmpty()) co_return;
    setBusy(true);
    _error.clear();
    showStatus();
    try {
        std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        if (isKind(_blocker, "pay_password")) {
            const std::optional<PayPasswordCheck> check =
                co_await tiedTo(this, client->setPayPassword(_blocker.accountId, text));
            if (check && !check->verified) {
                const QString note = check->note.trimmed();
                _error = note.isEmpty() ? gateText(gtx::payPasswordRefused) : note;
                showStatus();
                setBusy(false);  // the typed password stays for a correction
                co_return;
            }
            _success = gateText(gtx::payPasswordConfirmed);
        } else if (isKind(_blocker, "market_key")) {
            co_await tiedTo(this, client->replaceAccountMarketKey(_blocker.accountId, text));
            _success = gateText(gtx::keyAccepted);
        }
        // Any other kind has no fix of its own: the check after it tells whether it is gone.
        _field->clear();
        showStatus();
        OnFixed onFixed = _onFixed;
        if (onFixed) co_await tiedTo(this, onFixed());
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        _error = e.message();
    } catch (...) {
        _error = errorTextFor(std::current_exception());
    }
    showStatus();
    setBusy(false);
}

QCoro::Task<> BlockerFix::signIn() {
    setBusy(true);
    co_await tiedTo(this, openSteamSignIn(window(), _blocker.accountId, _blocker.accountLabel));
    // Whatever the dialog's outcome: the check tells whether the session is back.
    OnFixed onFixed = _onFixed;
    if (onFixed) co_await tiedTo(this, onFixed());
    setBusy(false);
}

QCoro::Task<> BlockerFix::checkInventory() {
    setBusy(true);
    OnFixed onFixed = _onFixed;
    if (onFixed) co_await tiedTo(this, onFixed());
    setBusy(false);
}

// ---------------------------------------------------------------- the dialog

namespace {

QCoro::Task<> fixThenClose(BlockerFix::OnFixed onFixed, QPointer<ModalSheet> sheet) {
    if (onFixed) co_await onFixed();
    if (sheet) sheet->finish();
}

}  // namespace

QCoro::Task<> showBlockerFixDialog(AppContext context, QWidget* over, Blocker blocker,
                                   BlockerFix::OnFixed onFixed) {
    auto* ground = new QScrollArea;
    ground->setObjectName(QStringLiteral("blocker-fix-dialog"));
    asColumnScroll(ground);
    ground->setAutoFillBackground(false);
    ground->setMaximumWidth(kFixDialogWidth);
    auto* sheet = new ModalSheet(ground);
    const QPointer<ModalSheet> guard(sheet);
    BlockerFix::OnFixed closing = [onFixed = std::move(onFixed), guard] { return fixThenClose(onFixed, guard); };
    auto* card = new BlockerFix(context, std::move(blocker), std::move(closing));
    ground->setWidget(card);
    ground->setMinimumWidth(std::min(kFixDialogWidth, card->sizeHint().width()));
    (void)co_await ModalSheet::present(sheet, over);
}

}  // namespace quandrel
