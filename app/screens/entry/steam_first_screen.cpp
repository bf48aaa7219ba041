#include "screens/entry/steam_first_screen.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "l10n/steam_first_screen_texts.h"
#include "models/steam_records.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/pending/account_banners.h"
#include "screens/entry/pending/pending_kit.h"
#include "screens/entry/steam_step_pills.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/guard_code_card.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "state/secret_clipboard.h"
#include "platform/look_change.h"

namespace quandrel {
namespace {

namespace sfs = steamFirstScreenTexts;

int& sfResendTickMs() {
    static int ms = 1000;
    return ms;
}

const QString kSfLoading = QStringLiteral("loading");
const QString kSfNone = QStringLiteral("none");
const QString kSfSignedIn = QStringLiteral("signed_in");
const QString kSfSessionOnly = QStringLiteral("session_only");
const QString kSfGuardReady = QStringLiteral("guard_ready");

// A panel with its edge in a colour around a column; the column is handed back to fill.
// A stage's body: its panels one under the other.
QVBoxLayout* sfColumn(QWidget* body) {
    auto* outer = flushColumn(body, space::m);
    return outer;
}

KitPanel* sfPanel(QRgb edge, QVBoxLayout*& column, const QString& name) {
    auto* inner = new QWidget;
    column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);
    auto* panel = new KitPanel(inner, inset::panel, {}, AppTheme::current().shown(edge));
    panel->setObjectName(name);
    return panel;
}

KitButton* sfButton(ButtonKind kind, Text text, const QString& name, const QString& icon = {}) {
    auto* b = new KitButton(kind, text);
    b->setObjectName(name);
    if (!icon.isEmpty()) b->setIconName(icon);
    return b;
}

QLabel* sfText(const QString& text, const TextStyle& style, std::optional<QColor> color = std::nullopt) {
    QLabel* l = plainLabel(text, style, color);
    return l;
}

// A failure's text for the user; the end of the owner is no failure and goes on up.
QString sfFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        return errorTextFor(std::current_exception());
    }
}

}  // namespace

void SteamFirstScreen::setResendTickMsForTests(int ms) { sfResendTickMs() = ms > 0 ? ms : 1000; }

SteamFirstScreen::SteamFirstScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    redrawOnLookChange(this, [this] { if (_built) refresh(true); });
    setObjectName(QStringLiteral("SteamFirstScreen"));
    auto* outer = flushColumn(this, 0);
    outer->addWidget(new AppBar(pendingTexts::steamFirstTitle));

    auto* pages = new QWidget;
    _pages = new QStackedLayout(pages);
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("steam-first-loading"));
    auto* centre = new QVBoxLayout(loading);
    centre->addStretch(1);
    centre->addWidget(new Spinner(32, 3), 0, Qt::AlignCenter);
    centre->addStretch(1);
    _pages->addWidget(loading);

    // One scrolling column, at most 560 px wide and centred.
    const ScrollColumn page = centredScrollColumn(kMaxWidth, inset::page, space::l);
    _scroll = page.scroll;
    _scroll->setObjectName(QStringLiteral("steam-first-scroll"));
    page.body->setObjectName(QStringLiteral("steam-first-column"));
    QVBoxLayout* col = page.column;

    auto* hero = new QWidget;
    hero->setObjectName(QStringLiteral("steam-first-hero"));
    auto* heroColumn = flushColumn(hero, space::s);
    _heroTitle = new QWidget;
    heroColumn->addWidget(_heroTitle);
    _heroText = sfText(QString(), AppTheme::current().bodyMedium);
    heroColumn->addWidget(_heroText);
    heroColumn->addSpacing(space::xxs);
    _pills = new SteamStepPills;
    heroColumn->addWidget(_pills);
    col->addWidget(hero);

    _errorPanel = new QWidget;
    _errorPanel->setObjectName(QStringLiteral("steam-first-error"));
    _errorSlot = new QVBoxLayout(_errorPanel);
    _errorSlot->setContentsMargins(0, 0, 0, 0);
    _errorPanel->hide();
    col->addWidget(_errorPanel);

    auto* bodyHolder = new QWidget;
    _bodySlot = new QVBoxLayout(bodyHolder);
    _bodySlot->setContentsMargins(0, 0, 0, 0);
    col->addWidget(bodyHolder);
    col->addStretch(1);
    _pages->addWidget(_scroll);
    outer->addWidget(new GlowBackground(pages), 1);

    _smsField = new TextField(sfs::smsField, TextField::Kind::digits, this);
    _smsField->setObjectName(QStringLiteral("steam-first-sms-code"));
    _smsField->hide();
    connect(_smsField, &TextField::submitted, this, [this] {
        if (!_busy) launch(confirmSms());
    });

    _resendTimer.setInterval(sfResendTickMs());
    connect(&_resendTimer, &QTimer::timeout, this, &SteamFirstScreen::resendTick);

    _status.setSource(clientRead<SteamSetupStatus>(_ctx, [](ApiClient& c) { return c.steamSetupStatus(); }));
    _status.onLanded = [this] { takeStatus(); };
    _status.onSettled = [this] { Q_EMIT settled(); };

    _built = true;
    refresh(true);
    launch(load());
}

SteamFirstScreen::~SteamFirstScreen() {
    _resendTimer.stop();
    // What was typed and what the server handed over goes with the screen.
    _smsField->setText(QString());
    _recoveryCode.reset();
    _maFile.reset();
}

int SteamFirstScreen::stepIndex() const {
    if (_stage == kSfNone) return 0;
    if (_stage == kSfSignedIn) return 1;
    if (_stage == kSfSessionOnly || _stage == kSfGuardReady) return 2;
    if (_stage == QLatin1String("attached")) return 3;
    return 0;
}

// ---------------------------------------------------------------- calls

QCoro::Task<> SteamFirstScreen::load() { return _status.read(true); }

// The newest status read sets the stage; a failed one leaves the user at the first step.
void SteamFirstScreen::takeStatus() {
    if (const std::exception_ptr& failure = _status.failure()) {
        _stage = kSfNone;
        _error = sfFailureText(failure);
    } else {
        const SteamSetupStatus& status = *_status.value();
        _stage = status.stage();
        _authenticatorOnSteam = status.authenticatorOnSteam();
        _tradeHoldUntil = status.tradeHoldUntil();
        _error.reset();
    }
    refresh();
}

QCoro::Task<> SteamFirstScreen::run(std::function<QCoro::Task<>()> action, bool reloadAfter) {
    if (_busy) co_return;
    _busy = true;
    _error.reset();
    refresh();
    std::optional<QString> failure;
    try {
        QCoro::Task<> running = action();
        co_await tiedTo(this, std::move(running));
    } catch (...) {
        failure = sfFailureText(std::current_exception());
    }
    _busy = false;
    if (failure) _error = failure;
    refresh();
    if (!failure && reloadAfter) {
        co_await load();  // it reports settled
        co_return;
    }
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstScreen::sendSms() {
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<std::optional<QString>> beginning = client->steamSetupSmsBegin(_authenticatorOnSteam);
        const std::optional<QString> hint = co_await tiedTo(this, std::move(beginning));
        _smsSent = true;
        _phoneHint = hint;
        _smsField->setText(QString());
        startResendCooldown();
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstScreen::confirmSms() {
    const QString code = _smsField->text().trimmed();
    std::function<QCoro::Task<>()> action = [this, code]() -> QCoro::Task<> {
        if (code.isEmpty()) co_return;
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<Json> finishing = client->steamSetupSmsFinalize(_authenticatorOnSteam, code);
        const Json answer = co_await tiedTo(this, std::move(finishing));
        std::optional<QString> recovery;
        if (answer.is_object()) recovery = jr::lenString(answer, "revocationCode");
        if (recovery && recovery->isEmpty()) recovery.reset();
        _recoveryCode = recovery;
        _recoveryNoted = false;
        _maFile.reset();
        if (answer.is_object()) {
            const auto file = answer.find("maFile");
            if (file != answer.end() && file->is_object()) _maFile = *file;
        }
        _smsField->setText(QString());
        _resendTimer.stop();
        _stage = kSfGuardReady;
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstScreen::setSessionOnly(bool on) {
    std::function<QCoro::Task<>()> action = [this, on]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<> switching = client->steamSetupSessionOnly(!on);
        co_await tiedTo(this, std::move(switching));
    };
    QCoro::Task<> running = run(std::move(action), true);
    co_await std::move(running);
}

QCoro::Task<> SteamFirstScreen::reset() {
    if (_busy) co_return;
    ConfirmAsk ask;
    ask.text = tx(sfs::startOverAsk);
    ask.cancel = tx(sfs::cancel);
    ask.action = tx(sfs::goOn);
    ask.name = QStringLiteral("steam-first-start-over");
    QCoro::Task<bool> asking = confirmSheet(std::move(ask), window());
    const bool sure = co_await tiedTo(this, std::move(asking));
    if (!sure) co_return;
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<> forgetting = client->steamSetupReset();
        co_await tiedTo(this, std::move(forgetting));
        _smsSent = false;
        _resendTimer.stop();
        _resendSeconds = 0;
        _smsField->setText(QString());
        _stage = kSfNone;
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstScreen::saveMaFile() {
    // One save at a time: a second press while the file is fetched or the dialog is open asks nothing.
    if (_saving) co_return;
    _saving = true;
    std::optional<Json> file = _maFile;
    if (!file) {
        std::optional<QString> failure;
        try {
            const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
            QCoro::Task<Json> fetching = client->steamSetupMaFile();
            file = co_await tiedTo(this, std::move(fetching));
        } catch (...) {
            failure = sfFailureText(std::current_exception());
        }
        if (failure) {
            _saving = false;
            Notices::show(*failure);
            Q_EMIT settled();
            co_return;
        }
    }
    std::optional<QString> written;
    std::optional<QString> failure;
    try {
        QCoro::Task<std::optional<QString>> saving =
            FilePicker::saveSecret(maFileBytes(*file), tx(sfs::saveMaFile), maFileName(*file), window());
        written = co_await tiedTo(this, std::move(saving));
    } catch (const FileSaveError& e) {
        failure = e.reason();
    }
    _saving = false;
    if (failure) Notices::show(*failure);
    else if (written) Notices::show(tx(sfs::fileSaved));
    Q_EMIT settled();
}

void SteamFirstScreen::startResendCooldown() {
    _resendTimer.stop();
    _resendSeconds = kResendSeconds;
    _resendTimer.start();
}

void SteamFirstScreen::resendTick() {
    _resendSeconds = std::max(0, _resendSeconds - 1);
    if (_resendSeconds == 0) _resendTimer.stop();
    updateControls();
    Q_EMIT resendTicked(_resendSeconds);
}

void SteamFirstScreen::finish() {
    Q_EMIT finished();
    Navigator::close(this, true);
}

// ---------------------------------------------------------------- view

QString SteamFirstScreen::bodyKey() const {
    QString key = _stage;
    if (_stage == kSfSignedIn) {
        key += _smsSent ? QStringLiteral(":sent") : QStringLiteral(":ask");
        key += _authenticatorOnSteam ? QStringLiteral(":move") : QStringLiteral(":new");
        // The hint is part of the sent line.
        if (_smsSent) key += QStringLiteral(":") + _phoneHint.value_or(QString());
    } else if (_stage == kSfGuardReady) {
        key += _recoveryCode ? QStringLiteral(":code") : QString();
        key += QStringLiteral(":") + (_tradeHoldUntil ? _tradeHoldUntil->toString(Qt::ISODate) : QString());
    }
    return key;
}

void SteamFirstScreen::refresh(bool force) {
    if (_stage == kSfLoading) {
        _pages->setCurrentIndex(0);
        return;
    }
    _pages->setCurrentIndex(1);
    const auto& t = AppTheme::current();
    if (force || !_heroBuilt) {
        auto* title = new pending::GradientTitle(tx(sfs::heroTitle));
        title->setObjectName(QStringLiteral("steam-first-title"));
        delete _heroTitle->parentWidget()->layout()->replaceWidget(_heroTitle, title);
        delete _heroTitle;
        _heroTitle = title;
        // Shown now, not at the next turn of the loop, so the view is whole when a read ends.
        title->show();
        _heroText->setText(tx(sfs::heroText));
        inkLabel(_heroText, t.bodyMedium.color);
        _heroBuilt = true;
    }
    _pills->setStep(stepIndex());
    if (force || _error != _errorShown) {
        emptyBox(_errorSlot, Emptied::now);
        if (_error) {
            auto* line = sfText(*_error, t.bodyMedium, t.shown(tone::red));
            line->setObjectName(QStringLiteral("steam-first-error-text"));
            auto* panel = new KitPanel(line, inset::panel, {}, t.shown(tone::red));
            _errorSlot->addWidget(panel);
            panel->show();
        }
        _errorPanel->setVisible(_error.has_value());
        _errorShown = _error;
    }
    if (force || bodyKey() != _shownKey) rebuildBody();
    updateControls();
}

void SteamFirstScreen::rebuildBody() {
    // The kept widgets step out of the old body before it goes.
    for (QWidget* kept : {static_cast<QWidget*>(_smsField), static_cast<QWidget*>(_login.data()),
                          static_cast<QWidget*>(_codeCard.data())}) {
        if (!kept) continue;
        kept->hide();
        kept->setParent(this);
    }
    if (_body) {
        _bodySlot->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
    }
    _sendButton = _sessionOnButton = _confirmButton = _resendButton = _startOverButton = _sessionOffButton =
        _continueButton = _saveButton = nullptr;
    _recoveryBox = nullptr;
    _smsLine = nullptr;
    if (_stage != kSfNone && _login) delete _login.data();
    const bool codeShown = _stage != kSfNone && _stage != kSfSignedIn && _stage != kSfSessionOnly;
    if (!codeShown && _codeCard) delete _codeCard.data();

    if (_stage == kSfNone) _body = noneBody();
    else if (_stage == kSfSignedIn) _body = signedInBody();
    else if (_stage == kSfSessionOnly) _body = sessionOnlyBody();
    else if (_stage == kSfGuardReady) _body = guardReadyBody();
    else _body = attachedBody();
    _bodySlot->addWidget(_body);
    _body->show();
    _shownKey = bodyKey();
}

void SteamFirstScreen::updateControls() {
    const bool busy = _busy;
    for (KitButton* b : {_sendButton.data(), _confirmButton.data()}) {
        if (b) b->setBusy(busy, true);
    }
    for (KitButton* b : {_sessionOnButton.data(), _startOverButton.data(), _sessionOffButton.data()}) {
        if (b) b->setEnabled(!busy);
    }
    if (_resendButton) {
        if (_resendSeconds >= 1) {
            _resendButton->setPlainText(tx(sfs::resendIn) + QString::number(_resendSeconds) + tx(sfs::resendInTail));
        } else {
            _resendButton->setText(sfs::resend);
        }
        _resendButton->setEnabled(!busy && _resendSeconds < 1);
    }
    if (_continueButton) _continueButton->setEnabled(_stage != kSfGuardReady || !_recoveryCode || _recoveryNoted);
}

KitButton* SteamFirstScreen::continueButton() {
    _continueButton = sfButton(ButtonKind::filled, sfs::goOn, QStringLiteral("steam-first-continue"));
    connect(_continueButton, &QPushButton::clicked, this, &SteamFirstScreen::finish);
    return _continueButton;
}

SteamGuardCodeCard* SteamFirstScreen::codeCard() {
    if (!_codeCard) _codeCard = new SteamGuardCodeCard(_ctx);
    _codeCard->show();
    return _codeCard;
}

QWidget* SteamFirstScreen::noneBody() {
    const auto& t = AppTheme::current();
    QVBoxLayout* column = nullptr;
    KitPanel* panel = sfPanel(tone::cyan, column, QStringLiteral("steam-first-sign-in"));
    column->addWidget(sfText(tx(sfs::signInHeading), t.titleSmall));
    column->addWidget(sfText(tx(sfs::signInText), t.bodyMedium));
    if (!_login) {
        // Once Steam confirms the sign-in, the server's stage tells what comes next.
        _login = new WebSteamLogin(_ctx, QString(), tiedTo(this, [this] { launch(load()); }), true);
        _login->setObjectName(QStringLiteral("steam-first-login"));
    }
    column->addWidget(_login);
    _login->show();
    return panel;
}

QWidget* SteamFirstScreen::signedInBody() {
    const auto& t = AppTheme::current();
    const bool onSteam = _authenticatorOnSteam;
    auto* body = new QWidget;
    auto* outer = flushColumn(body, space::s);
    QVBoxLayout* column = nullptr;
    KitPanel* panel = sfPanel(tone::violet, column, QStringLiteral("steam-first-authenticator"));
    auto* heading = sfText(tx(onSteam ? sfs::onSteamHeading : sfs::newHeading), t.titleSmall);
    heading->setObjectName(QStringLiteral("steam-first-heading"));
    column->addWidget(heading);
    column->addWidget(sfText(tx(onSteam ? sfs::onSteamText : sfs::phoneText), t.bodyMedium));
    if (!_smsSent) {
        _sendButton = sfButton(ButtonKind::filled, onSteam ? sfs::moveBySms : sfs::sendSms,
                               QStringLiteral("steam-first-send-sms"));
        connect(_sendButton, &QPushButton::clicked, this, [this] { launch(sendSms()); });
        column->addWidget(_sendButton);
        if (onSteam) {
            column->addWidget(sfText(tx(sfs::sessionOffer), t.bodyMedium));
            _sessionOnButton = sfButton(ButtonKind::outlined, sfs::sessionOnlyOn, QStringLiteral("steam-first-session-on"));
            connect(_sessionOnButton, &QPushButton::clicked, this, [this] { launch(setSessionOnly(true)); });
            column->addWidget(_sessionOnButton);
        }
    } else {
        QString line = tx(sfs::smsSent);
        if (_phoneHint) line += QStringLiteral(" (") + *_phoneHint + QStringLiteral(")");
        line += tx(sfs::smsSentTail);
        _smsLine = sfText(line, t.bodyMedium);
        _smsLine->setObjectName(QStringLiteral("steam-first-sms-sent"));
        column->addWidget(_smsLine);
        column->addWidget(_smsField);
        _smsField->show();
        _confirmButton = sfButton(ButtonKind::filled, sfs::confirm, QStringLiteral("steam-first-confirm"),
                                  QStringLiteral("check"));
        connect(_confirmButton, &QPushButton::clicked, this, [this] { launch(confirmSms()); });
        column->addWidget(_confirmButton);
        _resendButton = sfButton(ButtonKind::text, sfs::resend, QStringLiteral("steam-first-resend"),
                                 QStringLiteral("refresh"));
        connect(_resendButton, &QPushButton::clicked, this, [this] { launch(sendSms()); });
        column->addWidget(_resendButton, 0, Qt::AlignLeft);
    }
    outer->addWidget(panel);
    _startOverButton = sfButton(ButtonKind::text, sfs::startOver, QStringLiteral("steam-first-start-over-button"));
    connect(_startOverButton, &QPushButton::clicked, this, [this] { launch(reset()); });
    outer->addWidget(_startOverButton, 0, Qt::AlignLeft);
    return body;
}

QWidget* SteamFirstScreen::sessionOnlyBody() {
    const auto& t = AppTheme::current();
    auto* body = new QWidget;
    QVBoxLayout* outer = sfColumn(body);
    QVBoxLayout* column = nullptr;
    KitPanel* panel = sfPanel(tone::green, column, QStringLiteral("steam-first-session"));
    column->addWidget(sfText(tx(sfs::sessionTitle), t.titleSmall));
    column->addWidget(sfText(tx(sfs::sessionText), t.bodyMedium));
    outer->addWidget(panel);
    outer->addWidget(continueButton());
    _sessionOffButton = sfButton(ButtonKind::text, sfs::sessionOnlyOff, QStringLiteral("steam-first-session-off"));
    connect(_sessionOffButton, &QPushButton::clicked, this, [this] { launch(setSessionOnly(false)); });
    outer->addWidget(_sessionOffButton, 0, Qt::AlignLeft);
    return body;
}

QWidget* SteamFirstScreen::guardReadyBody() {
    const auto& t = AppTheme::current();
    auto* body = new QWidget;
    QVBoxLayout* outer = sfColumn(body);
    if (_recoveryCode) {
        QVBoxLayout* column = nullptr;
        KitPanel* panel = sfPanel(tone::yellow, column, QStringLiteral("steam-first-recovery"));
        column->addWidget(sfText(tx(sfs::recoveryTitle), t.titleSmall));
        column->addWidget(sfText(tx(sfs::recoveryText), t.bodyMedium));
        TextStyle big = t.titleLarge;
        big.size = textSize::display;
        big.weight = 800;
        big.letterSpacing = 4;
        auto* code = plainLabel(*_recoveryCode, big, t.shown(tone::yellow));
        code->setObjectName(QStringLiteral("steam-first-recovery-code"));
        code->setAlignment(Qt::AlignCenter);
        code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        column->addWidget(code);
        auto* copy = sfButton(ButtonKind::text, sfs::copy, QStringLiteral("steam-first-copy"),
                              QStringLiteral("content_copy"));
        connect(copy, &QPushButton::clicked, this, [this] {
            if (_recoveryCode) copySecret(*_recoveryCode);
        });
        column->addWidget(copy, 0, Qt::AlignHCenter);
        _recoveryBox = new QCheckBox(tx(sfs::recoveryNoted));
        _recoveryBox->setObjectName(QStringLiteral("steam-first-recovery-noted"));
        _recoveryBox->setChecked(_recoveryNoted);
        connect(_recoveryBox, &QCheckBox::toggled, this, [this](bool on) {
            _recoveryNoted = on;
            updateControls();
        });
        column->addWidget(_recoveryBox);
        outer->addWidget(panel);
    }
    const QDateTime until =
        _tradeHoldUntil.value_or(QDateTime::currentDateTime().addSecs(kTradeHoldSeconds));
    outer->addWidget(new TradeHoldBanner(until));

    QVBoxLayout* column = nullptr;
    KitPanel* ready = sfPanel(tone::green, column, QStringLiteral("steam-first-ready"));
    auto* title = sfText(tx(sfs::readyTitle), t.titleSmall);
    column->addLayout(iconTitleRow(QStringLiteral("shield"), 22, t.shown(tone::green), title));
    const QString text = QStringList{tx(sfs::readyHead), tx(sfs::readyOne) + kMarketHost + tx(sfs::readyOneTail),
                                     tx(sfs::readyTwo), tx(sfs::readyThree), tx(sfs::readyStop)}
                             .join(QLatin1Char('\n'));
    auto* steps = sfText(text, t.bodyMedium);
    steps->setObjectName(QStringLiteral("steam-first-ready-text"));
    column->addWidget(steps);
    _saveButton = sfButton(ButtonKind::outlined, sfs::saveMaFile, QStringLiteral("steam-first-save-mafile"),
                           QStringLiteral("download"));
    connect(_saveButton, &QPushButton::clicked, this, [this] { launch(saveMaFile()); });
    column->addWidget(_saveButton, 0, Qt::AlignLeft);
    outer->addWidget(ready);
    outer->addWidget(codeCard());
    outer->addWidget(continueButton());
    return body;
}

QWidget* SteamFirstScreen::attachedBody() {
    const auto& t = AppTheme::current();
    auto* body = new QWidget;
    QVBoxLayout* outer = sfColumn(body);
    QVBoxLayout* column = nullptr;
    KitPanel* panel = sfPanel(tone::green, column, QStringLiteral("steam-first-attached"));
    column->addWidget(sfText(tx(sfs::attached), t.titleSmall, t.shown(tone::green)));
    outer->addWidget(panel);
    outer->addWidget(codeCard());
    outer->addWidget(continueButton());
    return body;
}

}  // namespace quandrel
