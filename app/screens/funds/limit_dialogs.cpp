/*
 * Shows the one-field dialogs for the daily trade limit, the auto-buy cap and the pay password.
 * Each open function describes its dialog in a LimitAsk, and runLimitDialog builds the card and
 * sheet from it and waits for the outcome. LimitDialog checks the text, sends it and closes the
 * sheet on success or shows the refusal. The result is true only when a save went through, even if
 * the card was gone before the answer came.
 */
#include "screens/funds/limit_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QCoro/QCoroSignal>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "l10n/funds_texts.h"
#include "models/money_rules.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "screens/funds/funds_dialog.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

namespace ft = fundsTexts;

using LimitSend = std::function<QCoro::Task<>(std::shared_ptr<ApiClient>, std::optional<qint64>, QString)>;
using LimitCheck = std::function<LimitRead(const QString&)>;

// What sets one dialog apart from another. check turns the typed text into a value or an error,
// and send gets both that value and the raw text, so a dialog can use whichever it needs.
struct LimitAsk {
    QString title;
    QString name;
    QString explain;
    std::optional<Text> note;
    Text label;
    QString labelSuffix;
    std::optional<Text> hint;
    TextField::Kind kind = TextField::Kind::plain;
    QString start;
    LimitCheck check;
    LimitSend send;
};

// The dialog's state: checks the field, sends once at a time, closes with a save. It outlives
// its card, so a request still out when the card goes reports its save.
class LimitDialog final : public QObject {
public:
    LimitDialog(AppContext context, LimitAsk ask, FundsDialogCard* card, TextField* field, ModalSheet* sheet)
        : _ctx(std::move(context)), _ask(std::move(ask)), _card(card), _field(field), _sheet(sheet) {}

    [[nodiscard]] bool saved() const { return _saved; }
    [[nodiscard]] bool busy() const { return _busy; }
    // Completes once the request out now has its answer; null while none is out.
    [[nodiscard]] SheetResult* pending() const { return _pending; }

    QCoro::Task<> save() {
        // The button and the field's submit both lead here, so a second trigger during a request
        // is dropped, as is one after the field has gone.
        if (_busy || !_field) co_return;
        // Copied before the wait, because the field is emptied when the sheet finishes and may be
        // gone by then.
        const QString typed = _field->text();
        const LimitRead read = _ask.check(typed);
        if (read.error) {
            _card->setError(*read.error);
            co_return;
        }
        _busy = true;
        _card->setError(std::nullopt);
        _card->setBusy(true);
        // Lets runLimitDialog wait for this answer if the sheet closes first. As a child of the
        // dialog state it does not depend on the card.
        auto* pending = new SheetResult;
        pending->setParent(this);
        _pending = pending;
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<> sending = _ask.send(client, read.value, typed);
        const std::optional<QString> refused = co_await refusalOf(this, std::move(sending), RefusalWords::shown);
        // Both flags must be settled before complete, since whoever waits on pending reads saved()
        // next.
        _busy = false;
        _saved = !refused;
        pending->complete(_saved);
        // The card and the sheet may have been destroyed during the request, so both pointers are
        // tested again.
        if (_card) {
            _card->setBusy(false);
            if (refused) _card->setError(*refused);
        }
        if (_saved && _sheet) _sheet->finish(true);
    }

private:
    AppContext _ctx;
    LimitAsk _ask;
    QPointer<FundsDialogCard> _card;
    QPointer<TextField> _field;
    QPointer<ModalSheet> _sheet;
    QPointer<SheetResult> _pending;
    bool _busy = false;
    bool _saved = false;
};

QCoro::Task<bool> runLimitDialog(AppContext context, LimitAsk ask, QWidget* over) {
    const auto& t = AppTheme::current();
    auto* card = new FundsDialogCard(ask.title, ask.name, ft::save);
    card->body()->addWidget(plainLabel(ask.explain, t.bodySmall, t.role(t.onSurfaceVariant)));
    if (ask.note) {
        QLabel* note = plainLabel(tx(*ask.note), t.bodySmall, t.shown(tone::red));
        note->setObjectName(ask.name + QStringLiteral("-note"));
        card->body()->addWidget(note);
    }
    auto* field = new TextField(ask.label, ask.kind);
    field->setObjectName(ask.name + QStringLiteral("-field"));
    if (ask.kind == TextField::Kind::password) KitStyle::useBulletEcho(field->edit());
    field->setLabelSuffix(ask.labelSuffix);
    if (ask.hint) field->setNote(*ask.hint);
    field->setText(ask.start);
    card->body()->addWidget(field);
    auto* sheet = new ModalSheet(card);
    // The ask is moved away here, so every read of it has to come before this line.
    auto* state = new LimitDialog(context, std::move(ask), card, field, sheet);
    // The parent is the widget below the sheet, not the card; that lets a running save outlive the
    // card. The guard covers the case where that widget goes too.
    state->setParent(over);
    const QPointer<LimitDialog> guard(state);
    QObject::connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(card->actionButton(), &QPushButton::clicked, state, [state] { launch(state->save()); });
    QObject::connect(field, &TextField::submitted, state, [state] { launch(state->save()); });
    // what was typed goes with the dialog
    QObject::connect(sheet, &ModalSheet::finished, field, [field] { field->setText(QString()); });
    card->setFocusProxy(field->edit());
    field->edit()->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, over);
    bool saved = result.isValid() && result.toBool();
    // the card went with a request out: its answer still decides
    if (!saved && guard && guard->busy() && guard->pending())
        co_await qCoro(guard->pending(), &SheetResult::ready);
    if (guard) {
        // Tested again after the waits. saved() also catches a save whose answer arrived after the
        // card had gone but before the check above.
        saved = saved || guard->saved();
        // Deferred, because save() may still be running further up the stack, having just finished
        // the sheet or completed pending.
        guard->deleteLater();
    }
    co_return saved;
}

}  // namespace

// Blank text gives neither value nor error, and the empty value is sent on as no limit. "12" gives
// 12; "0", "-3", "1.5" and a number too large for 64 bits are refused.
LimitRead readTradeLimit(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    // The pattern comes first because toLongLong alone would accept a sign. Without a match ok
    // stays false and the text is refused.
    const qint64 n = rx(QStringLiteral("^\\d+$")).match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok || n < 1) return {std::nullopt, tx(ft::wholeFromOne)};
    return {n, std::nullopt};
}

LimitRead readAutoBuyCap(const QString& text, const QString& currency) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const TypedAmount read = readTypedAmount(t, currency);
    // Falls back to the above-zero message when typedAmountRefusal has no wording of its own for
    // the text.
    if (!read.minor) return {std::nullopt, typedAmountRefusal(read, t).value_or(tx(ft::capAboveZero))};
    return {read.minor, std::nullopt};
}

QCoro::Task<bool> openDailyTradeLimitDialog(AppContext context, AccountBalance balance, QWidget* over) {
    LimitAsk ask;
    ask.title = tx(ft::tradeLimit);
    ask.name = QStringLiteral("trade-limit");
    ask.explain = tx(ft::tradeLimitExplain);
    ask.label = ft::tradesPerDay;
    ask.hint = ft::emptyNoLimit;
    ask.kind = TextField::Kind::digits;
    ask.start = balance.dailyTradeLimit() ? QString::number(*balance.dailyTradeLimit()) : QString();
    ask.check = [](const QString& text) { return readTradeLimit(text); };
    // The id is captured by value: this function is no coroutine, so its balance is gone once the
    // dialog starts waiting.
    ask.send = [id = balance.accountId()](std::shared_ptr<ApiClient> client, std::optional<qint64> value,
                                          QString) -> QCoro::Task<> { co_await client->setDailyTradeLimit(id, value); };
    return runLimitDialog(std::move(context), std::move(ask), over);
}

QCoro::Task<bool> openAutoBuyCapDialog(AppContext context, AccountBalance balance, QWidget* over) {
    LimitAsk ask;
    ask.title = tx(ft::autoBuyLimit);
    ask.name = QStringLiteral("auto-buy-cap");
    ask.explain = tx(ft::autoBuyExplain);
    // The note only informs; the cap can still be saved without a pay password.
    if (!balance.hasPayPassword()) ask.note = ft::autoBuyNeedsPassword;
    ask.label = ft::dailyLimitBefore;
    ask.labelSuffix = balance.currency();
    ask.hint = ft::off;
    // The stored cap is in minor units, so it is turned into field text here, and readAutoBuyCap
    // turns the typed text back.
    ask.start = balance.autoBuyDailyCapMinor() ? minorToField(*balance.autoBuyDailyCapMinor(), balance.currency()) : QString();
    ask.check = [currency = balance.currency()](const QString& text) { return readAutoBuyCap(text, currency); };
    ask.send = [id = balance.accountId()](std::shared_ptr<ApiClient> client, std::optional<qint64> value,
                                          QString) -> QCoro::Task<> { co_await client->setAutoBuyDailyCap(id, value); };
    return runLimitDialog(std::move(context), std::move(ask), over);
}

// The field starts empty even when a password is already set. The check yields no value, only an
// error for empty text, so send ignores the value and passes on the raw text.
QCoro::Task<bool> openPayPasswordDialog(AppContext context, AccountBalance balance, QWidget* over) {
    LimitAsk ask;
    ask.title = tx(ft::payPasswordTitleBefore) + balance.label() + tx(ft::quoteEnd);
    ask.name = QStringLiteral("pay-password");
    ask.explain = tx(ft::payPasswordExplainBefore) + kMarketHost + tx(ft::payPasswordExplainAfter);
    ask.label = ft::payPassword;
    ask.kind = TextField::Kind::password;
    // the password goes as typed: a blank may be part of it
    ask.check = [](const QString& text) -> LimitRead {
        if (text.isEmpty()) return {std::nullopt, tx(ft::enterPassword)};
        return {};
    };
    ask.send = [id = balance.accountId()](std::shared_ptr<ApiClient> client, std::optional<qint64>,
                                          QString password) -> QCoro::Task<> { co_await client->setPayPassword(id, password); };
    return runLimitDialog(std::move(context), std::move(ask), over);
}

}  // namespace quandrel
