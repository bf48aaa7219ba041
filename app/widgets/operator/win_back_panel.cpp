/*
 * Shows approved customers who have gone quiet and lets an operator send each one a single
 * message, taken from the server's draft or rewritten. The panel reads one report when built,
 * stays hidden until that read lands, and then makes one row for each customer in it. A row is a
 * small state machine: edit leads to confirm, confirm to sending or back to edit, and sending to
 * edit again. Handlers change the stage or the stored result and then call redraw(), which
 * rebuilds the badges and buttons from that state, while the text field itself is kept. A loaded
 * or fresh sending date locks the row until the resend interval has run out.
 */
#include "widgets/operator/win_back_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/insights/panel_read.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {
// Counted in QString units, so a character outside the basic plane, such as most emoji, takes two
// of them.
constexpr int kWinBackTextLimit = 2000;
// Puts the system time in place of an empty clock, so that _clock can be called without a test.
// Both constructors go through it.
QuietRow::Clock winBackClock(QuietRow::Clock clock) {
    if (clock) return clock;
    return [] { return QDateTime::currentDateTime(); };
}
}  // namespace

// The moment is turned into local time before the day is taken: 22:30 UTC on 4 March reads
// 05.03.2025 on a machine at UTC+3.
QString winBackDay(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")); }

// ---------------------------------------------------------------- one customer

QuietRow::QuietRow(QuietCustomer customer, qint64 resendDays, Send send, Clock clock, QWidget* parent)
    : QWidget(parent), _customer(std::move(customer)), _resendDays(resendDays), _send(std::move(send)),
      _clock(winBackClock(std::move(clock))) {
    setObjectName(QStringLiteral("winback-row-") + _customer.userId);
    auto* col = flushColumn(this, st().rowGap);
    col->addWidget(toneLabel(_customer.email, st().nearWhite, textSize::body, QFont::DemiBold));
    // The badges and the controls get layouts of their own because redraw() empties and refills
    // them; the widgets added directly to the column stay for the row's life.
    _badges = new QVBoxLayout;
    col->addLayout(_badges);
    for (const WinBackBlocker& b : _customer.blockers)
        col->addWidget(toneLabel(QStringLiteral("«") + b.accountLabel + QStringLiteral("»: ") + b.message, tone::yellow,
                                 textSize::small));
    col->addWidget(toneLabel(u(ip::kWinBackField), tone::muted, textSize::small));
    _field = new QPlainTextEdit;
    _field->setObjectName(QStringLiteral("winback-text-") + _customer.userId);
    // Filled before textChanged is connected: the handler calls redraw(), which needs _controls,
    // and that layout is made further down.
    _field->setPlainText(_customer.draft.left(kWinBackTextLimit));
    const int line = _field->fontMetrics().lineSpacing();
    // The line heights cover the text alone. The frame and the document margin, at top and bottom,
    // are added so that the smallest height really shows textLinesMin whole lines.
    const int frame = 2 * (_field->frameWidth() + int(_field->document()->documentMargin()));
    _field->setMinimumHeight(line * st().textLinesMin + frame);
    _field->setMaximumHeight(line * st().textLinesMax + frame);
    connect(_field, &QPlainTextEdit::textChanged, this, [this] {
        // The field holds at most 2000 characters; longer pastes are cut.
        if (_field->toPlainText().size() > kWinBackTextLimit) {
            // Without the blocker setPlainText() would emit textChanged again and run this handler
            // inside itself.
            QSignalBlocker quiet(_field);
            _field->setPlainText(_field->toPlainText().left(kWinBackTextLimit));
            // setPlainText() puts the cursor at the start; after a cut the operator goes on at the
            // end.
            _field->moveCursor(QTextCursor::End);
        }
        // The send button's enabled state and the restore button both depend on the text, so they
        // are rebuilt after a change.
        redraw();
    });
    col->addWidget(_field);
    _controls = new QVBoxLayout;
    _controls->setSpacing(space::xxs);
    col->addLayout(_controls);
    redraw();
}

// Spaces and line breaks at either end do not count as an edit; send() trims its text in the same
// way.
bool QuietRow::edited() const { return _field->toPlainText().trimmed() != _customer.draft.trimmed(); }

// The moment until which a new message is refused, or nothing when the row is free. A send made in
// this row outranks the date that came with the report.
std::optional<QDateTime> QuietRow::waitUntil() const {
    const std::optional<QDateTime> last = _sent ? std::optional<QDateTime>(_sent->sentAt) : _customer.sentAt;
    if (!last || !last->isValid()) return std::nullopt;
    // Whole spans of 24 hours, not calendar days: sent on 05.03 at 10:00 with 14 days, the limit
    // is 19.03 at 10:00 UTC-wise, and at that very moment the row is free again.
    const QDateTime limit = last->addSecs(_resendDays * 24 * 3600);
    if (limit > _clock()) return limit;
    return std::nullopt;
}

// Rebuilds everything that depends on the stage, the last answer, the failure and the clock. It
// changes none of them, so it may be called at any stage.
void QuietRow::redraw() {
    emptyLayout(_badges);
    emptyLayout(_controls);
    const AppTheme& t = AppTheme::current();
    auto* badges = new WrapLayout(space::xs, space::xxs);
    badges->addWidget(new KitBadge(u(ip::kWinBackQuiet) + QString::number(_customer.quietDays) + u(ip::kDays),
                                   t.shown(tone::yellow)));
    badges->addWidget(new KitBadge(u(ip::kWinBackStopped) + QString::number(_customer.stoppedAccounts) +
                                       u(ip::kWinBackOf) + QString::number(_customer.accounts),
                                   t.shown(tone::muted)));
    const std::optional<QDateTime> last = _sent ? std::optional<QDateTime>(_sent->sentAt) : _customer.sentAt;
    if (last && last->isValid()) {
        auto* written = new KitBadge(u(ip::kWinBackWritten) + winBackDay(*last), t.shown(tone::cyan));
        written->setObjectName(QStringLiteral("winback-written"));
        badges->addWidget(written);
    }
    _badges->addLayout(badges);

    const std::optional<QDateTime> lock = waitUntil();
    // Read-only from the question onward, so the text the operator agreed to is the text that goes
    // out.
    _field->setReadOnly(_stage != Stage::edit || lock.has_value());
    if (_failure) {
        QLabel* f = toneLabel(u(ip::kWinBackNotSent) + *_failure, st().lossRed, textSize::small);
        f->setObjectName(QStringLiteral("winback-failure"));
        _controls->addWidget(f);
    }
    // A channel other than "telegram" is reported as mail.
    if (_sent) {
        QLabel* ok = toneLabel(u(_sent->channel == QLatin1String("telegram") ? ip::kWinBackTelegram : ip::kWinBackMail),
                               tone::green, textSize::small);
        ok->setObjectName(QStringLiteral("winback-sent"));
        _controls->addWidget(ok);
    }
    // The lock is tested before the stage: after a successful send the stage is edit again, and
    // this branch is what keeps the send button away.
    if (lock) {
        QLabel* l = toneLabel(u(ip::kWinBackLock) + winBackDay(*lock) + QLatin1Char('.'), tone::muted, textSize::small);
        l->setObjectName(QStringLiteral("winback-lock"));
        _controls->addWidget(l);
    } else if (_stage == Stage::sending) {
        auto* busy = new Spinner(st().busy);
        busy->setObjectName(QStringLiteral("winback-busy"));
        _controls->addWidget(busy, 0, Qt::AlignLeft);
    } else if (_stage == Stage::confirm) {
        QLabel* ask = toneLabel(u(ip::kWinBackAsk) + _customer.email + QLatin1Char(' ') +
                                    u(edited() ? ip::kWinBackOwnText : ip::kWinBackDraft) + u(ip::kWinBackAskTail),
                                st().nearWhite, textSize::small);
        ask->setObjectName(QStringLiteral("winback-ask"));
        _controls->addWidget(ask);
        auto* row = flushRow(nullptr, st().gap);
        auto* yes = new KitButton(ButtonKind::filled, u(ip::kWinBackYes));
        yes->setObjectName(QStringLiteral("winback-confirm-") + _customer.userId);
        connect(yes, &QPushButton::clicked, this, [this] { launch(send()); });
        auto* no = new KitButton(ButtonKind::text, u(ip::kWinBackCancel));
        no->setObjectName(QStringLiteral("winback-cancel-") + _customer.userId);
        connect(no, &QPushButton::clicked, this, [this] {
            _stage = Stage::edit;
            redraw();
        });
        row->addWidget(yes);
        row->addWidget(no);
        row->addStretch(1);
        _controls->addLayout(row);
    } else {
        auto* row = flushRow(nullptr, st().gap);
        auto* sendButton = new KitButton(ButtonKind::filled, u(ip::kWinBackSend));
        sendButton->setObjectName(QStringLiteral("winback-send-") + _customer.userId);
        sendButton->setIconName(QStringLiteral("arrow_forward"));
        sendButton->setEnabled(!_field->toPlainText().trimmed().isEmpty());
        connect(sendButton, &QPushButton::clicked, this, [this] {
            // Tested again at the click, because the button shows the state of the last redraw and
            // the clock has moved since.
            if (_field->toPlainText().trimmed().isEmpty() || waitUntil()) return;
            _stage = Stage::confirm;
            redraw();
        });
        row->addWidget(sendButton);
        if (edited()) {
            auto* restore = new KitButton(ButtonKind::text, u(ip::kWinBackRestore));
            restore->setObjectName(QStringLiteral("winback-restore-") + _customer.userId);
            // No redraw() here: setPlainText() emits textChanged, and that handler does it.
            connect(restore, &QPushButton::clicked, this, [this] { _field->setPlainText(_customer.draft); });
            row->addWidget(restore);
        }
        row->addStretch(1);
        _controls->addLayout(row);
    }
}

QCoro::Task<> QuietRow::send() {
    // The stage is the guard against a double send: a second click finds it at sending and leaves.
    if (_stage != Stage::confirm) co_return;
    _stage = Stage::sending;
    _failure.reset();
    redraw();
    // An untouched draft goes as nullopt rather than as text, so the receiver can tell it from the
    // operator's own words.
    const std::optional<QString> text =
        edited() ? std::optional<QString>(_field->toPlainText().trimmed()) : std::nullopt;
    // The copy lives in the coroutine's frame, so the callable outlasts the row if the row is
    // deleted during the wait.
    Send send = _send;
    std::optional<WinBackSent> answer;
    try {
        QCoro::Task<WinBackSent> pending = send(_customer.userId, text);
        answer = co_await tiedTo(this, std::move(pending));
    } catch (const OwnerGone&) {
        // Must be passed on before the catch-all below sees it: the row is gone, and setting
        // _failure would write into a deleted object.
        throw;
    } catch (const ApiException& e) {
        _failure = e.message();
    } catch (...) {
        _failure = u(ip::kUnreadable);
    }
    // Set on success alone, so a failed try leaves an earlier answer and its lock in place.
    if (answer) _sent = std::move(answer);
    _stage = Stage::edit;
    redraw();
}

// ---------------------------------------------------------------- the panel

WinBackPanel::WinBackPanel(Load load, QuietRow::Send send, QuietRow::Clock clock, QWidget* parent)
    : QWidget(parent), _send(std::move(send)), _clock(winBackClock(std::move(clock))) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("win-back"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    setVisible(false);  // nothing until the answer
    ReadSource<WinBackReport> source;
    source.get = [load = std::move(load)](bool) { return load(); };
    _read.setSource(std::move(source));
    // Set before the read is launched, so its landing finds the handler. The rows are built before
    // loaded() goes out, and listeners find them in place.
    _read.onLanded = [this] {
        build();
        Q_EMIT loaded();
    };
    launch(_read.read());
}

// Three outcomes: neither report nor failure text leaves the panel as it is, a failure without a
// report gives one line of text, and a report gives the full box, even if a failure stands beside
// it.
void WinBackPanel::build() {
    emptyLayout(_column);
    const std::optional<QString> failure = panelFailureText(_read.failure());
    if (!_read.value() && !failure) return;
    setVisible(true);
    if (!_read.value()) {
        QLabel* f = toneLabel(u(ip::kWinBackFailed) + *failure, tone::muted, textSize::small);
        f->setObjectName(QStringLiteral("winback-load-failure"));
        _column->addWidget(f);
        return;
    }
    const WinBackReport& r = *_read.value();
    auto* box = new QWidget;
    auto* col = flushColumn(box, space::m);
    // With no quiet customers the box still appears, with its own title and note and no rows.
    const qint64 n = qint64(r.quiet.size());
    QLabel* title = toneLabel(n > 0 ? u(ip::kWinBackTitle) + QString::number(n) + u(ip::kWinBackOf) +
                                          QString::number(r.approvedWithAccount)
                                    : u(ip::kWinBackNone),
                              st().nearWhite, textSize::regular, QFont::Bold);
    title->setObjectName(QStringLiteral("winback-title"));
    col->addWidget(title);
    QLabel* note = toneLabel(n > 0 ? u(ip::kWinBackNote) + QString::number(r.resendDays) + u(ip::kDays)
                                   : u(ip::kWinBackNoneNote),
                             tone::muted, textSize::small);
    note->setObjectName(QStringLiteral("winback-note"));
    col->addWidget(note);
    for (const QuietCustomer& c : r.quiet) col->addWidget(new QuietRow(c, r.resendDays, _send, _clock));
    _column->addWidget(new KitPanel(box));
}

// The badges take their colours when they are made, so a change of palette needs new ones. The
// stage and the typed text survive it.
void QuietRow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
