/*
 * Fetches the stored limit and the current risk in one Reading and draws one of three stacked
 * pages from it: a ring, a failure with a retry, or the form. The answer is copied into _limitOn
 * and the percent field, and the user's edits stay there until save() sends them. save() checks
 * the field through limitOf(), sends a number or nothing, and keeps a refusal in _saveError for
 * the next redraw. Handlers change the members first and call showState() after, because the
 * redraw takes everything from those members.
 */
#include "screens/settings/risk_limit_screen.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/settings/settings_pieces.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {
constexpr int kRiskReadableWidth = 760;
constexpr qreal kRiskTint = 0.12;
}  // namespace

// Spaces around the number are forgiven, so " 25 " gives 25. Leading zeros pass while the text
// fits three characters: "007" gives 7, but "0025" is refused for its length, "000" by the lower
// bound and "101" by the upper.
std::optional<qint64> RiskLimitSettingsScreen::limitOf(const QString& typed) {
    const QString t = typed.trimmed();
    // Whole decimal digits only: "1e2" or "40.0" is not a whole number as typed.
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    // The range is ASCII on purpose: QChar::isDigit() would also take digits of other scripts. A
    // sign fails here too, so "+5" and "-5" give none.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    // At most three ASCII digits are left, so the value is 999 or less and the conversion can
    // neither fail nor overflow.
    const qint64 v = t.toLongLong();
    if (v < 1 || v > 100) return std::nullopt;
    return v;
}

RiskLimitSettingsScreen::RiskLimitSettingsScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    redrawOnLookChange(this, [this] { showState(); });
    setObjectName(QStringLiteral("RiskLimitSettingsScreen"));
    auto* outer = flushColumn(this, 0);
    outer->addWidget(new AppBar(sett::riskLimit));
    auto* holder = new QWidget;
    _stack = new QStackedLayout(holder);

    _waiting = new QWidget;
    auto* waitColumn = new QVBoxLayout(_waiting);
    auto* ring = new Spinner(28, 3);
    ring->setObjectName(QStringLiteral("risk-limit-loading"));
    waitColumn->addWidget(ring, 0, Qt::AlignCenter);
    _stack->addWidget(_waiting);

    _failedHolder = new QWidget;
    // The layout belongs to _failedHolder and is reached later through layout(), when showState()
    // has a failure to put in it.
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The viewport and the body leave their background unpainted so that the GlowBackground around
    // the stack shows through.
    scroll->viewport()->setAutoFillBackground(false);
    _body = new QWidget;
    _body->setAutoFillBackground(false);
    auto* column = columnLayout(_body, inset::page, space::m);
    const auto& t = AppTheme::current();
    QLabel* explain = plainLabel(tx(sett::riskExplain), t.bodySmall);
    explain->setObjectName(QStringLiteral("risk-limit-explain"));
    column->addWidget(explain);
    _switch = new SwitchRow(sett::riskSwitch, Text{"", ""}, settingsSwitchLook, [this](bool on) {
        _limitOn = on;  // sent only with «Сохранить»
        showState();
    });
    _switch->setObjectName(QStringLiteral("risk-limit-switch"));
    column->addWidget(_switch);
    _percent = new TextField(sett::riskField, TextField::Kind::digits);
    _percent->setObjectName(QStringLiteral("risk-limit-percent"));
    // The field's submitted signal and the save button start the same save(); its _saving check
    // drops the second when both arrive.
    connect(_percent, &TextField::submitted, this, [this] { launch(save()); });
    column->addWidget(_percent);
    _percentNote = plainLabel(tx(sett::riskFieldNote), t.bodySmall, t.outline);
    column->addWidget(_percentNote);
    _card = new TintCard(t.card.rgba(), 1.0);
    _card->setObjectName(QStringLiteral("risk-limit-card"));
    auto* cardColumn = columnLayout(_card, inset::panel);
    _cardLine = plainLabel(QString(), t.bodyMedium);
    _cardLine->setObjectName(QStringLiteral("risk-limit-now"));
    _cardLine->setWordWrap(true);
    cardColumn->addWidget(_cardLine);
    column->addWidget(_card);
    _noData = plainLabel(tx(sett::riskNoData), t.bodySmall, t.outline);
    _noData->setObjectName(QStringLiteral("risk-limit-no-data"));
    _noData->setWordWrap(true);
    column->addWidget(_noData);
    _error = SettingsBlock::errorLine("risk-limit-error");
    column->addWidget(_error);
    _save = new KitButton(ButtonKind::filled, sett::save);
    _save->setObjectName(QStringLiteral("risk-limit-save"));
    connect(_save, &QPushButton::clicked, this, [this] { launch(save()); });
    column->addWidget(_save, 0, Qt::AlignLeft);
    column->addStretch(1);
    // A readable column, centred in a wide window.
    _body->setMaximumWidth(kRiskReadableWidth);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(_body);
    // The form must stay the third page added: showState() selects it by index 2, after waiting at
    // 0 and failed at 1.
    _stack->addWidget(scroll);

    outer->addWidget(new GlowBackground(holder), 1);
    _read.setSource(clientRead<Answer>(_ctx, [](ApiClient& client) -> QCoro::Task<Answer> {
        // Both calls are made before the first co_await, so the requests overlap instead of
        // running one after the other.
        auto limitAsk = client.getRiskLimitPct();
        auto riskAsk = client.getPortfolioRisk();
        Answer answer;
        std::exception_ptr failure;
        try {
            answer.limit = co_await std::move(limitAsk);
        } catch (const ApiException&) {
            // The failure is held, not thrown, so the second request is still awaited before the
            // reading fails. Only ApiException is held; other exceptions leave at once.
            failure = std::current_exception();
        }
        try {
            answer.risk = co_await std::move(riskAsk);
        } catch (const ApiException&) {
            // When both fail, the limit's error is the one kept, whichever came back first.
            if (!failure) failure = std::current_exception();
        }
        if (failure) std::rethrow_exception(failure);
        co_return answer;
    }));
    _read.onShow = [this] { showState(); };
    // The answer sets the form once; from then on the switch and the field are the user's.
    _read.onAnswer = [this] {
        _limitOn = _read.value()->limit.has_value();
        // With no limit stored the field's text is left alone, and the field stays hidden until
        // the switch is turned on.
        if (_limitOn) _percent->setText(QString::number(*_read.value()->limit));
        showState();
    };
    showState();
    launch(_read.read());
}

std::optional<QString> RiskLimitSettingsScreen::loadError() const { return errorTextOf(_read.failure()); }

void RiskLimitSettingsScreen::showState() {
    const auto& t = AppTheme::current();
    if (loading()) {
        _stack->setCurrentWidget(_waiting);
        return;
    }
    if (const std::optional<QString> failure = loadError()) {
        // Built once and kept over redraws, so its text is that of the failure it was made for.
        // retry() drops it so that a later failure gets its own text.
        if (!_failed) {
            _failed = EmptyState::failed(*failure, [this] { retry(); });
            _failed->setObjectName(QStringLiteral("risk-limit-failed"));
            _failedHolder->layout()->addWidget(_failed);
        }
        _stack->setCurrentWidget(_failedHolder);
        return;
    }
    _stack->setCurrentIndex(2);
    _switch->setOn(_limitOn);
    _percent->setVisible(_limitOn);  // hidden, it keeps its text
    _percentNote->setVisible(_limitOn);
    // The value is read without a check, relying on the two returns above having taken the cases
    // that have none.
    const std::optional<PortfolioRisk>& risk = _read.value()->risk;
    _card->setVisible(risk.has_value());
    if (risk) {
        _cardLine->setText(tx(sett::riskNowBefore) + decimalText(risk->worstPct) + tx(sett::riskNowMiddle) +
                           QString::number(risk->limitPct) + tx(sett::riskNowAfter));
        // The colour is set again on each redraw because a look change also comes through here.
        inkLabel(_cardLine, t.text);
        // Exceeded is tested first, so it wins if both flags are set. Each branch sets a tint
        // because the card is reused, and an earlier warning colour would otherwise stay.
        if (risk->exceeded) {
            _card->setTint(objtone::danger, kRiskTint);
        } else if (risk->approaching) {
            _card->setTint(objtone::accent, kRiskTint);
        } else {
            _card->setTint(t.card.rgba(), 1.0);
        }
    }
    _noData->setVisible(!risk && _limitOn);
    SettingsBlock::showError(_error, _saveError);
    _save->setBusy(_saving);
}

void RiskLimitSettingsScreen::retry() {
    if (_failed) {
        // This runs from the widget's own retry callback, so it is deleted later and not while
        // that callback is still on the stack.
        _failed->deleteLater();
        _failed = nullptr;
    }
    launch(_read.read());
}

// Does nothing while another save is running or before the first answer has arrived.
QCoro::Task<> RiskLimitSettingsScreen::save() {
    if (_saving || !_read.value()) co_return;
    // Stays empty when the switch is off, and the empty value is what tells the server there is no
    // limit. A number hidden in the field is then neither checked nor sent.
    std::optional<qint64> value;
    if (_limitOn) {
        value = limitOf(_percent->text());
        if (!value) {
            _saveError = tx(sett::riskBadNumber);
            showState();
            co_return;
        }
    }
    // Set before the first suspension, so a second click during the request finds it and returns.
    // The old error is cleared with it and does not stand beside the busy button.
    _saving = true;
    _saveError.reset();
    showState();
    const auto client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> saving = client->setRiskLimitPct(value);
    _saveError = co_await refusalOf(this, std::move(saving), RefusalWords::shown);
    _saving = false;
    showState();
    // An empty result from refusalOf() counts as success; otherwise the redraw above has already
    // put the text on the error line.
    if (!_saveError) Notices::show(tx(sett::riskSaved));
}

}  // namespace quandrel
