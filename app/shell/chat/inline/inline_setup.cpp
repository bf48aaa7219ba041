#include "shell/chat/inline/inline_setup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include "l10n/setup_texts.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/inline_views.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/setup_field_style.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace fx = setupTexts;
using fx::setupText;

bool isVenueKeyFix(SetupFix fix) {
    return fix == SetupFix::lisSkinsKey || fix == SetupFix::aimMarketKey || fix == SetupFix::waxpeerKey;
}

QLabel* fieldLabel(const QString& text, qreal size, int weight, QRgb color, QWidget* parent) {
    QLabel* label = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(color), parent);
    return label;
}

// A field whose text is a secret: hidden, and nothing that would learn from it.
void makeSecret(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
}

// A saved key or password changes what the accounts show; a failed re-read keeps the old list.
QCoro::Task<> reloadAccountsQuietly() {
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    std::shared_ptr<AccountsController> accounts = scope->get<AccountsHolder>().controller().shared_from_this();
    try {
        co_await accounts->load();
    } catch (...) {
    }
}

// The client current at this moment: the store's when there is one, else the session's.
std::shared_ptr<ApiClient> currentClient(const ShellLive* live) {
    if (live) return live->currentClient ? live->currentClient() : live->client;
    StateScope* scope = StateScope::installed();
    return scope ? scope->get<ApiClientHolder>().get() : nullptr;
}

}  // namespace

SetupFixTerms setupFixTerms(SetupFix fix) {
    switch (fix) {
    case SetupFix::lisSkinsKey:
        return {setupText(fx::kFieldLisLabel), setupText(fx::kFieldCheckAndSave), setupText(fx::kFieldLisHelp), setupText(fx::kFieldLisDone), 10, true};
    case SetupFix::aimMarketKey:
        return {setupText(fx::kFieldAimLabel) + kAimMarketName, setupText(fx::kFieldCheckAndSave),
                setupText(fx::kFieldAimHelpA) + kAimMarketName + setupText(fx::kFieldAimHelpB),
                setupText(fx::kFieldAimDoneA) + kAimMarketName + setupText(fx::kFieldAimDoneB) + kAimMarketName + setupText(fx::kFieldAimDoneC),
                10, true};
    case SetupFix::waxpeerKey:
        return {setupText(fx::kFieldWaxLabel), setupText(fx::kFieldCheckAndSave), setupText(fx::kFieldWaxHelp), setupText(fx::kFieldWaxDone), 10, true};
    case SetupFix::payPassword:
        return {setupText(fx::kFieldPayLabel) + kMarketHost, setupText(fx::kFieldSaveAndCheck), setupText(fx::kFieldPayHelp),
                setupText(fx::kFieldPayDone), 1, true};
    case SetupFix::telegram: break;
    }
    return {setupText(fx::kFieldTelegramLabel), setupText(fx::kFieldConnect), setupText(fx::kFieldTelegramHelp), setupText(fx::kFieldTelegramDone),
            10, false};
}

QCoro::Task<std::optional<QString>> saveSetupFix(std::shared_ptr<ApiClient> client, SetupFix fix, QString accountId,
                                                 QString value, QString password) {
    switch (fix) {
    case SetupFix::lisSkinsKey: co_await client->setAccountLisSkinsKey(std::move(accountId), std::move(value)); break;
    case SetupFix::aimMarketKey: co_await client->setAccountAimMarketKey(std::move(accountId), std::move(value)); break;
    case SetupFix::waxpeerKey: co_await client->setAccountWaxpeerKey(std::move(accountId), std::move(value)); break;
    case SetupFix::payPassword: {
        const std::optional<PayPasswordCheck> check =
            co_await client->setPayPassword(std::move(accountId), std::move(value));
        if (!check || check->verified) co_return std::nullopt;
        if (check->status == u"failed"_s) {
            throw ApiException(check->note.isEmpty() ? kMarketHost + setupText(fx::kFieldPayRefused) : check->note, std::nullopt);
        }
        co_return check->note.isEmpty() ? setupText(fx::kFieldPayLater) : check->note;
    }
    case SetupFix::telegram: co_await client->setTelegramConfig(std::move(value), std::move(password)); break;
    }
    co_return std::nullopt;
}

SetupFieldInline::SetupFieldInline(SetupFieldParams params, QWidget* parent)
    : QWidget(parent),
      _fix(params.fix),
      _terms(setupFixTerms(params.fix)),
      _accounts(std::move(params.accounts)),
      _live(params.live) {
    if (!_accounts.isEmpty()) _accountId = _accounts.first().id;
    build();
}

void SetupFieldInline::build() {
    const SetupFieldStyle& s = style::setupField;
    auto* outer = flushColumn(this, s.spacing);
    _form = new QWidget(this);
    auto* form = flushColumn(_form, s.rowSpacing);
    outer->addWidget(_form);

    // With several accounts the pills say where the value goes; with one, the label names it.
    if (_accounts.size() > 1) {
        form->addWidget(fieldLabel(setupText(fx::kFieldAccount), s.captionSize, s.captionWeight, s.caption, _form));
        _pills = new QWidget(_form);
        auto* pills = flushColumn(_pills);
        form->addWidget(_pills);
        fillPills();
    }
    QString caption = _terms.label;
    if (_terms.needsAccount && _accounts.size() == 1) {
        if (const std::optional<QString> label = chosenLabel(); label && !label->isEmpty()) {
            caption += setupText(fx::kDot) + *label;
        }
    }
    form->addWidget(fieldLabel(caption, s.captionSize, s.captionWeight, s.caption, _form));

    auto* row = flushRow(nullptr, s.rowSpacing);
    _value = new QLineEdit(_form);
    _value->setObjectName(u"setup-field"_s);
    _value->setAccessibleName(_terms.label);
    makeSecret(_value);
    connect(_value, &QLineEdit::returnPressed, this, &SetupFieldInline::start);
    row->addWidget(_value, 1);
    if (_fix != SetupFix::payPassword) {
        _pasteButton = new IconButton(u"content_paste"_s, Text{fx::kFieldPaste, fx::kFieldPaste}, _form);
        _pasteButton->setObjectName(u"setup-paste"_s);
        connect(_pasteButton, &QToolButton::clicked, this, &SetupFieldInline::paste);
        row->addWidget(_pasteButton);
    }
    if (isVenueKeyFix(_fix)) {
        _revealButton = new IconButton(u"visibility"_s, Text{fx::kFieldShow, fx::kFieldShow}, _form);
        _revealButton->setObjectName(u"setup-reveal"_s);
        connect(_revealButton, &QToolButton::clicked, this, [this] { setRevealed(!_revealed); });
        row->addWidget(_revealButton);
    }
    form->addLayout(row);

    if (_fix == SetupFix::telegram) {
        _password = new QLineEdit(_form);
        _password->setObjectName(u"setup-password"_s);
        _password->setPlaceholderText(setupText(fx::kFieldPassword));
        _password->setAccessibleName(setupText(fx::kFieldPassword));
        makeSecret(_password);
        connect(_password, &QLineEdit::returnPressed, this, &SetupFieldInline::start);
        form->addWidget(_password);
    }

    _error = fieldLabel(QString(), s.helpSize, 400, s.error, _form);
    _error->setObjectName(u"setup-error"_s);
    // A long refusal stays under the field without pushing the row apart.
    _error->setMaximumHeight(_error->fontMetrics().lineSpacing() * s.errorLines);
    _error->hide();
    form->addWidget(_error);

    _save = new KitButton(ButtonKind::filled, _terms.buttonText, _form);
    _save->setObjectName(u"setup-save"_s);
    _save->setIconName(u"check"_s);
    _save->setAccent(QColor::fromRgba(s.accent));
    connect(_save, &QPushButton::clicked, this, &SetupFieldInline::start);
    _busyRow = new QWidget(_form);
    auto* busy = flushRow(_busyRow, s.rowSpacing);
    auto* spinner = new Spinner(s.spinnerSize, 2, _busyRow);
    spinner->setColor(QColor::fromRgba(s.accent));
    busy->addWidget(spinner);
    busy->addWidget(fieldLabel(_fix == SetupFix::telegram ? setupText(fx::kFieldConnecting) : setupText(fx::kFieldChecking),
                               s.helpSize, 400, s.help, _busyRow),
                    1);
    _busyRow->hide();
    auto* actions = new QHBoxLayout();
    actions->addWidget(_save);
    actions->addWidget(_busyRow);
    actions->addStretch(1);
    form->addLayout(actions);

    form->addWidget(fieldLabel(_terms.helpText, s.helpSize, 400, s.help, _form));
    updateSaveEnabled();
}

std::optional<QString> SetupFieldInline::chosenLabel() const {
    if (!_accountId) return std::nullopt;
    for (const AccountRef& a : _accounts) {
        if (a.id == *_accountId) return a.label;
    }
    return std::nullopt;
}

void SetupFieldInline::fillPills() {
    if (!_pills) return;
    QLayout* box = _pills->layout();
    emptyBox(box, Emptied::later);
    QList<QWidget*> pills;
    for (const AccountRef& a : _accounts) {
        const QString id = a.id;
        auto* pill = new InlinePill(a.label, _accountId == id, [this, id] { choose(id); },
                                    QColor::fromRgba(style::setupField.accent));
        pill->setObjectName(QStringLiteral("setup-account-") + id);
        pill->setEnabled(!_busy);
        pills.append(pill);
    }
    box->addWidget(inlinePills(pills, _pills));
}

void SetupFieldInline::choose(const QString& accountId) {
    // The account is fixed while a save runs and once it is done.
    if (_busy || done() || _accountId == accountId) return;
    _accountId = accountId;
    fillPills();
}

// A value that belongs to an account cannot be saved without one: the action says so by
// being disabled rather than by doing nothing.
void SetupFieldInline::updateSaveEnabled() {
    _save->setEnabled(!(_terms.needsAccount && !_accountId));
}

QString SetupFieldInline::error() const { return _error->isHidden() ? QString() : _error->text(); }

void SetupFieldInline::showError(const QString& text) {
    _error->setText(text);
    _error->setVisible(!text.isEmpty());
}

void SetupFieldInline::setRevealed(bool revealed) {
    _revealed = revealed;
    _value->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    if (_revealButton) {
        _revealButton->setIconName(revealed ? u"visibility_off"_s : u"visibility"_s);
        const QString tip = revealed ? setupText(fx::kFieldHide) : setupText(fx::kFieldShow);
        _revealButton->setToolTip(tip);
        _revealButton->setAccessibleName(tip);
    }
}

void SetupFieldInline::setBusy(bool busy) {
    _busy = busy;
    _value->setEnabled(!busy);
    if (_password) _password->setEnabled(!busy);
    if (_pasteButton) _pasteButton->setEnabled(!busy);
    if (_pills) {
        for (InlinePill* pill : _pills->findChildren<InlinePill*>()) pill->setEnabled(!busy);
    }
    _save->setVisible(!busy);
    _busyRow->setVisible(busy);
}

void SetupFieldInline::paste() {
    if (_busy || done()) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    const QString text = clipboard->text().trimmed();
    if (!text.isEmpty()) _value->setText(text);
}

void SetupFieldInline::start() {
    if (_busy || done()) return;
    launch(save());
}

QCoro::Task<> SetupFieldInline::save() {
    if (_busy || done()) co_return;
    const QString value = _value->text().trimmed();
    if (value.size() < _terms.minLength) {
        showError(_fix == SetupFix::payPassword ? setupText(fx::kFieldEnterPassword) : setupText(fx::kFieldWholeKey));
        Q_EMIT settled();
        co_return;
    }
    if (_terms.needsAccount && !_accountId) co_return;
    QString password;
    if (_fix == SetupFix::telegram) {
        password = _password->text();
        if (password.isEmpty()) {
            showError(setupText(fx::kFieldEnterAccountPassword));
            Q_EMIT settled();
            co_return;
        }
    }
    std::shared_ptr<ApiClient> client = currentClient(_live);
    if (!client) co_return;
    setBusy(true);
    showError(QString());
    std::optional<QString> note;
    QString failure;
    bool saved = false;
    try {
        auto task = saveSetupFix(std::move(client), _fix, _accountId.value_or(QString()), value, password);
        note = co_await tiedTo(this, std::move(task));
        saved = true;
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = setupText(fx::kFieldNotSaved) + QString::fromUtf8(e.what());
    } catch (...) {
        failure = setupText(fx::kFieldNotSaved);
    }
    setBusy(false);
    if (saved) {
        showDone(std::move(note));
        launch(reloadAccountsQuietly());
        if (_live) launch(_live->refreshSetupGaps());
    } else {
        // The typed value stays for another try.
        showError(failure);
    }
    Q_EMIT settled();
}

void SetupFieldInline::showDone(std::optional<QString> note) {
    const SetupFieldStyle& s = style::setupField;
    _doneText = _terms.doneText;
    _value->clear();
    if (_password) _password->clear();
    _form->hide();
    auto* done = new QWidget(this);
    done->setObjectName(u"setup-done"_s);
    auto* row = flushRow(done, s.spacing);
    row->addWidget(new IconView(u"check_circle"_s, s.iconSize, QColor::fromRgba(s.done), done), 0, Qt::AlignTop);
    auto* texts = flushColumn(nullptr, s.rowSpacing);
    QString title = setupText(fx::kFieldDone);
    if (const std::optional<QString> label = chosenLabel(); label && !label->isEmpty()) {
        title += setupText(fx::kDot) + *label;
    }
    texts->addWidget(fieldLabel(title, s.textSize, 600, s.text, done));
    texts->addWidget(fieldLabel(*_doneText, s.helpSize, 400, s.help, done));
    if (note && !note->isEmpty()) texts->addWidget(fieldLabel(*note, s.helpSize, 400, s.note, done));
    row->addLayout(texts, 1);
    layout()->addWidget(done);
}

SetupBriefingRow::SetupBriefingRow(SetupBriefingParams params, QWidget* parent) : QWidget(parent) {
    const SetupFieldStyle& s = style::setupField;
    setObjectName(u"setup-briefing"_s);
    setCursor(Qt::PointingHandCursor);
    // One line folded, its messages under it opened: never more than it shows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    QStringList names;
    for (const SetupGap& g : params.gaps) {
        const QString name = params.shortName ? params.shortName(g) : g.id();
        if (!names.contains(name)) names.append(name);
    }
    auto* outer = columnLayout(this,
                               QMargins(s.briefingPadding, s.briefingPadding, s.briefingPadding, s.briefingPadding),
                               s.rowSpacing);
    auto* head = flushRow(nullptr, s.rowSpacing);
    head->addWidget(new IconView(u"circle"_s, s.iconSize / 2, QColor::fromRgba(s.briefing), this));
    head->addWidget(fieldLabel(setupText(fx::kBriefingHead), s.textSize, 400, s.briefing, this));
    _count = fieldLabel(QString::number(params.gaps.size()), s.textSize, 700, s.briefing, this);
    _count->setObjectName(u"setup-briefing-count"_s);
    _count->setWordWrap(false);
    head->addWidget(_count);
    head->addSpacing(s.spacing);
    _namesText = names.join(setupText(fx::kBriefingJoin));
    _names = fieldLabel(_namesText, s.textSize, 400, s.text, this);
    _names->setObjectName(u"setup-briefing-names"_s);
    head->addWidget(_names, 1);
    _arrow = new IconView(u"expand_more"_s, s.iconSize, QColor::fromRgba(s.briefing), this);
    head->addWidget(_arrow);
    outer->addLayout(head);
    for (const SetupGap& g : params.gaps) {
        QLabel* line = fieldLabel(g.message(), s.helpSize, 400, s.help, this);
        line->hide();
        _messages.append(line);
        outer->addWidget(line);
    }
}

QString SetupBriefingRow::headText() const {
    return setupText(fx::kBriefingHead) + _count->text() + u"   "_s + _namesText;
}

// At most two lines of names, the second cut with an ellipsis.
void SetupBriefingRow::fitNames() {
    const int width = _names->contentsRect().width();
    if (width <= 0) return;
    QTextLayout layout(_namesText, _names->font());
    layout.beginLayout();
    QStringList lines;
    int secondStart = -1;
    for (int i = 0; i < 3; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (i == 0) lines << _namesText.mid(line.textStart(), line.textLength()).trimmed();
        if (i == 1) secondStart = line.textStart();
    }
    layout.endLayout();
    QString shown = _namesText;
    if (secondStart >= 0) {
        const QString rest = _names->fontMetrics().elidedText(_namesText.mid(secondStart), Qt::ElideRight, width);
        shown = lines.value(0) + QLatin1Char('\n') + rest;
    }
    if (_names->text() != shown) _names->setText(shown);
}

void SetupBriefingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitNames();
}

void SetupBriefingRow::setExpanded(bool expanded) {
    _expanded = expanded;
    for (QLabel* line : _messages) line->setVisible(expanded);
    updateArrow();
}

// A host that can ask takes the question; without one the row unfolds in place.
void SetupBriefingRow::updateArrow() {
    const InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
        _arrow->setIconName(u"chevron_right"_s);
    } else {
        _arrow->setIconName(_expanded ? u"expand_less"_s : u"expand_more"_s);
    }
}

void SetupBriefingRow::tap() {
    const InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
        host->services().ask(setupText(fx::kBriefingAsk));
        return;
    }
    setExpanded(!_expanded);
}

void SetupBriefingRow::showEvent(QShowEvent* event) {
    updateArrow();
    QWidget::showEvent(event);
}

void SetupBriefingRow::paintEvent(QPaintEvent*) {
    const SetupFieldStyle& s = style::setupField;
    SmoothPainter p(this);
    QColor tint = QColor::fromRgba(s.briefing);
    tint.setAlphaF(s.briefingTint);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), s.briefingRadius, s.briefingRadius);
}

void SetupBriefingRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(event);
}

QUANDREL_INLINE_VIEW(setupField, SetupFieldParams,
                     [](const SetupFieldParams& params) -> QWidget* { return new SetupFieldInline(params); });
QUANDREL_INLINE_VIEW(setupBriefing, SetupBriefingParams,
                     [](const SetupBriefingParams& params) -> QWidget* { return new SetupBriefingRow(params); });

}  // namespace quandrel
