/*
 * Draws one row per shown account and keeps its Steam Guard code, or the reason there is none, up
 * to date. A round started by refresh() asks the accounts in turn; each outcome goes through
 * took() into _codes or _errors, and rebuild() draws the rows anew from those two tables. Between
 * rounds tick() counts the codes down locally and starts the next round when one has run out or an
 * account has failed. After a round with a failure, _retry holds tick() back for a number of
 * ticks.
 */
#include "widgets/gates/guard_codes_sheet.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/steam_login_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace slt = steamLoginTexts;

// A function-local static handed out by reference, so the test setter can change the very value
// the constructor reads.
int& codesSheetTickMs() {
    static int ms = 1000;
    return ms;
}

// One account's row: tap copies its code, when it has one.
class GuardCodeRow final : public QWidget {
public:
    explicit GuardCodeRow(std::function<void()> onTap) : _onTap(std::move(onTap)) {
        // An empty function means the row has nothing to copy: it gets no hand cursor and ignores
        // clicks.
        if (_onTap) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must still be inside the row, so pressing, dragging away and letting go
        // copies nothing.
        if (_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

GuardCodesSheet::GuardCodesSheet(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _round(this) {
    setObjectName(QStringLiteral("guard-codes-sheet"));
    ReadSource<bool> round;
    // Each answer is handed over by itself instead of with the round's result, so a row fills as
    // soon as its own account has answered. The round itself only returns whether any account
    // failed.
    const auto tell = tiedTo(this, [this](const QString& id, const std::optional<SteamGuardCode>& answer,
                                          const QString& failure) { took(id, answer, failure); });
    round.get = [ctx = _ctx, tell](bool) -> QCoro::Task<bool> {
        // A list of its own, so a change of the accounts while an answer is awaited cannot disturb
        // the loop.
        const std::vector<MarketAccount> accounts = shownAccounts(ctx.get<AccountsHolder>().state().accounts);
        bool failed = false;
        // one after another; a closed sheet still finishes the round but keeps nothing
        for (const MarketAccount& account : accounts) {
            std::optional<SteamGuardCode> answer;
            QString failure;
            // An ApiException costs only this account its code: the message is kept and the loop
            // goes on. Any other exception ends the round with the remaining accounts unasked.
            try {
                auto call = ctx.get<ApiClientHolder>().get()->getSteamGuardCode(account.id);
                answer = co_await std::move(call);
            } catch (const ApiException& e) {
                failure = e.message();
                failed = true;
            }
            tell(account.id, answer, failure);
        }
        co_return failed;
    };
    _round.setSource(std::move(round));
    // Retry buttons take their enabled state from _round.busy() when they are built, so only a
    // rebuild lets them follow the round.
    _round.onShow = [this] { rebuild(); };
    _round.onAnswer = [this] {
        // True means that some account failed. Without this wait the next tick would find _errors
        // filled and ask again at once; with it the next try comes ten ticks later, 10 s at the
        // default tick.
        if (*_round.value()) _retry = kRetryTicks;
    };
    const auto& t = AppTheme::current();
    auto* column = columnLayout(this, QMargins(space::xxl, space::xl, space::xxl, space::xl), space::s);
    column->addWidget(plainLabel(tx(slt::sheetTitle), t.titleMedium));
    auto* text = plainLabel(tx(slt::sheetText), t.bodySmall, t.role(t.mutedText));
    column->addWidget(text);
    auto* body = new QWidget;
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, space::xs, 0, 0);
    _rows->setSpacing(0);
    // The stretch takes the spare height below the rows; rebuild() inserts its list at index 0 to
    // stay above it.
    _rows->addStretch(1);
    column->addWidget(new FittingScroll(body), 1);
    // Rows are drawn before the first round starts, so accounts without an answer already stand
    // there with a spinner.
    rebuild();
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &GuardCodesSheet::rebuild);
    connect(&_timer, &QTimer::timeout, this, &GuardCodesSheet::tick);
    _timer.start(codesSheetTickMs());
    refresh();
}

GuardCodesSheet::~GuardCodesSheet() { _timer.stop(); }

// Call it before the sheet is constructed: the interval is read once, when the timer starts.
void GuardCodesSheet::setTickMsForTests(int ms) { codesSheetTickMs() = ms; }

// Both the round and the rows go through this filter, so the accounts asked and the accounts drawn
// follow one rule. The order of the input is kept.
std::vector<MarketAccount> GuardCodesSheet::shownAccounts(const std::vector<MarketAccount>& accounts) {
    std::vector<MarketAccount> shown;
    // a shared account's codes are its owner's: the server would refuse them anyway
    std::copy_if(accounts.begin(), accounts.end(), std::back_inserter(shown),
                 [](const MarketAccount& a) { return a.steamGuardEnabled && !a.isReadOnlyForMe(); });
    return shown;
}

// Empty while the account has not answered yet and also after a failure, since took() then drops
// the old code.
std::optional<GuardCodesSheet::Code> GuardCodesSheet::codeOf(const QString& accountId) const {
    const auto it = _codes.constFind(accountId);
    if (it == _codes.constEnd()) return std::nullopt;
    return *it;
}

// The entry's presence marks the failure, so a failure with an empty message still counts as one.
std::optional<QString> GuardCodesSheet::errorOf(const QString& accountId) const {
    const auto it = _errors.constFind(accountId);
    if (it == _errors.constEnd()) return std::nullopt;
    return *it;
}

// A call during a running round is dropped, not queued. tick() relies on this: it calls again on
// every tick while a code stands at zero.
void GuardCodesSheet::refresh() {
    if (_round.busy()) return;
    launch(_round.read());
}

// Keeps an account in at most one of the two tables. A failure removes the earlier code even if it
// had seconds left, and a code clears the earlier failure.
void GuardCodesSheet::took(const QString& accountId, const std::optional<SteamGuardCode>& answer, const QString& failure) {
    if (answer) {
        _codes.insert(accountId, Code{answer->code, answer->expiresInSeconds});
        _errors.remove(accountId);
    } else {
        _codes.remove(accountId);
        _errors.insert(accountId, failure);
    }
    rebuild();
}

// One run-out code is enough to ask for all accounts again: with codes at 1 and 12 s, this tick
// leaves 0 and 11 and starts a round.
void GuardCodesSheet::tick() {
    bool expired = false;
    for (auto it = _codes.begin(); it != _codes.end(); ++it) {
        // a run-out code stays at its count: the server's smallest value must not wrap round
        if (it->seconds > 0) --it->seconds;
        if (it->seconds <= 0) expired = true;
    }
    // Only codes have a countdown to redraw; rows with a failure or a spinner look the same from
    // tick to tick.
    if (!_codes.isEmpty()) rebuild();
    // Counted down before the test below, so a wait of 10 reaches 0 on the tenth tick and that
    // same tick asks. Until then even a run-out code waits; the retry button does not.
    if (_retry > 0) --_retry;
    if (!expired && _errors.isEmpty()) return;
    if (_retry == 0) refresh();
}

void GuardCodesSheet::rebuild() {
    if (_list) {
        // Hidden at once so the old list takes no room in the layout, but deleted only from the
        // event loop, so a handler of one of its rows that leads here can still return.
        _list->hide();
        _list->deleteLater();
    }
    const auto& t = AppTheme::current();
    _list = new QWidget;
    auto* rows = flushColumn(_list, 0);
    const auto accounts = shownAccounts(_ctx.get<AccountsHolder>().state().accounts);
    if (accounts.empty()) {
        auto* empty = plainLabel(tx(slt::sheetEmpty), t.bodyMedium, t.role(t.mutedText));
        empty->setObjectName(QStringLiteral("guard-codes-empty"));
        rows->addWidget(empty);
    }
    for (const MarketAccount& account : accounts) {
        const auto code = codeOf(account.id);
        const auto error = errorOf(account.id);
        std::function<void()> onTap;
        if (code) {
            // Copies, because the handler outlives this pass of the loop.
            const QString value = code->code;
            const QString label = account.label;
            onTap = [value, label] {
                QGuiApplication::clipboard()->setText(value);
                Notices::show(tx(slt::sheetCopiedBefore) + label + tx(slt::sheetCopiedAfter));
            };
        }
        auto* row = new GuardCodeRow(std::move(onTap));
        row->setObjectName(QStringLiteral("guard-code-row-") + account.id);
        auto* line = rowLayout(row, QMargins(0, space::s, 0, space::s), space::m);
        auto* names = flushColumn(nullptr, space::hair);
        names->addWidget(new ClampedText(account.label, t.bodyMedium.withWeight(600).font(), {}, 1));
        if (error && !code) {
            auto* e = plainLabel(*error, t.bodySmall.withSize(textSize::mini), t.shown(tone::softError));
            e->setObjectName(QStringLiteral("guard-code-error"));
            names->addWidget(e);
        }
        line->addLayout(names, 1);
        // Three states: a code with its countdown, a failure with a retry button, or a spinner
        // while neither is known.
        if (code) {
            QFont mono = monoStyle(t.titleMedium.withWeight(700).font());
            mono.setLetterSpacing(QFont::AbsoluteSpacing, 3);
            auto* figure = plainLabel(code->code, mono, t.role(t.onSurface));
            figure->setObjectName(QStringLiteral("guard-code-value"));
            line->addWidget(figure, 0, Qt::AlignVCenter);
            // Limits the shown figure only: 45 is drawn as 30 and -1 as 0, while _codes keeps the
            // real count.
            const qint64 seconds = std::clamp<qint64>(code->seconds, 0, 30);
            auto* left = plainLabel(QString::number(seconds) + tx(slt::sheetSeconds), t.bodySmall, t.role(t.mutedText));
            left->setObjectName(QStringLiteral("guard-code-seconds"));
            // Room for two digits from the start, so the code beside it does not shift when 10
            // turns into 9.
            left->setMinimumWidth(QFontMetrics(left->font()).horizontalAdvance(QStringLiteral("30с")) + 2);
            line->addWidget(left, 0, Qt::AlignVCenter);
        } else if (error) {
            auto* retry = new IconButton(QStringLiteral("refresh"), slt::sheetRetry);
            retry->setObjectName(QStringLiteral("guard-code-retry"));
            retry->setEnabled(!_round.busy());
            connect(retry, &QToolButton::clicked, this, [this] { refresh(); });
            line->addWidget(retry, 0, Qt::AlignVCenter);
        } else {
            line->addWidget(new Spinner(16, 2), 0, Qt::AlignVCenter);
        }
        rows->addWidget(row);
    }
    _rows->insertWidget(0, _list);
    // the rows live inside the scroll area: the sheet hears of their new height only this way
    if (auto* scroll = findChild<QScrollArea*>()) scroll->updateGeometry();
    updateGeometry();
}

void GuardCodesSheet::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(t.role(t.dialog));
    // The rectangle below is made taller by r, which pushes its lower arcs past the widget's edge,
    // where they are clipped.
    const qreal r = style::sheet.radius;
    // rounded on top only: the sheet stands on the window's bottom edge
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    // the drag handle
    p.setBrush(withOpacity(t.role(t.onSurfaceVariant), 0.4));
    // Centred by half its width of 36: on a sheet 640 wide it runs from 302 to 338.
    p.drawRoundedRect(QRectF(width() / 2.0 - 18, 8, 36, 4), 2, 2);
}

void GuardCodesSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The rows hold colours and texts looked up when they were built, so they must be built again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) rebuild();
}

// The context is used only before the wait and the sheet keeps its own copy, so the reference need
// not last until the sheet closes.
QCoro::Task<> showGuardCodesSheet(const AppContext& context, QWidget* over) {
    auto* content = new GuardCodesSheet(context);
    content->setMaximumWidth(640);
    auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
    co_await ModalSheet::present(sheet, over);
}

}  // namespace quandrel
