/*
 * Draws a user's goal, standing, monthly report and vacation from one combined reading, and sends
 * the changes made there to the server. Each user action builds a task for its request and passes
 * it to act(), which raises the busy flag, awaits the request, reloads and redraws. The panels are
 * pure functions of the reading plus the busy flag and the chosen month, so no handler touches a
 * panel directly. redraw() describes each panel by a look, a digest of the values it draws, and a
 * builder that can make it again. A value that a panel draws therefore has to be in its look as
 * well.
 */
#include "screens/analytics/my_results_screen.h"
#include "screens/analytics/report_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/health_screen_texts.h"
#include "l10n/insight_panel_texts.h"
#include "l10n/my_results_texts.h"
#include "models/results_math.h"
#include "platform/date_sheets.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/analytics/health_dialogs.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/charts/mini_charts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/switch_row.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace ip = insightPanelTexts;
namespace rt = myResultsTexts;
namespace hs = healthScreenTexts;

namespace {

constexpr Text kMrTitle{ip::kResultsTitle, ip::kResultsTitle};

// One clock for the whole process, kept in a function-local static and returned by reference so
// that the test hook can replace it. While it is empty, mrNow() takes the system time, so setting
// an empty function brings the real clock back.
std::function<QDateTime()>& mrClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime mrNow() { return mrClock() ? mrClock()() : QDateTime::currentDateTime(); }

// Puts the same words in both slots of Text, so the result reads the same whichever slot is
// picked.
Text mrRu(const char* text) { return Text{text, text}; }

SwitchRowLook mrSwitchLook() {
    const auto& t = AppTheme::current();
    return {10, t.bodyLarge.withSize(15).font(), t.bodySmall.withSize(12.5).font(), t.shown(tone::cyan), false};
}

// Null children are skipped, so a caller may pass a part that doesn't apply. The object name goes
// on the outer panel and not on the inner box.
QWidget* mrPanel(const QString& name, const char* title, const QList<QWidget*>& children) {
    auto* box = new QWidget;
    auto* column = flushColumn(box, space::s);
    column->addWidget(new KitSectionHeader(QString::fromUtf8(title)));
    for (QWidget* c : children)
        if (c) column->addWidget(c);
    auto* panel = new KitPanel(box);
    panel->setObjectName(name);
    return panel;
}

QWidget* mrButtons(const QList<QWidget*>& buttons) {
    auto* w = new QWidget;
    auto* row = flushRow(w, space::s);
    for (QWidget* b : buttons) row->addWidget(b);
    row->addStretch(1);
    return w;
}

// Pads to two digits with a zero: 7 gives "07" and 12 gives "12".
QString mrTwo(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

void MyResultsScreen::setClockForTests(std::function<QDateTime()> now) { mrClock() = std::move(now); }

MyResultsScreen::MyResultsScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("MyResultsScreen"));
    // This month is the Moscow one; without a month the server gives last month's.
    _read.setSource(clientRead<MyResultsRead>(_ctx, [this](const std::shared_ptr<ApiClient>& c) {
        return readMyResults(c, _thisMonth ? std::optional<QString>(resultsMonthKey(mrNow())) : std::nullopt);
    }));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(kMrTitle);
    column->addWidget(_bar);
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("results-scroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] { launch(_scroll->finishPull(this, load())); });
    column->addWidget(new GlowBackground(_scroll), 1);
    // Set before the first reload() below, so nothing that read has to show can arrive without a
    // handler.
    _read.onShow = [this] { redraw(); };
    redraw();
    reload();
    redrawOnLookChange(this, [this] { redraw(); });
}

void MyResultsScreen::reload() { launch(load()); }

QCoro::Task<> MyResultsScreen::load() { return _read.read(); }

std::optional<QString> MyResultsScreen::errorText() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

void MyResultsScreen::pickMonth(bool thisMonth) {
    if (thisMonth == _thisMonth) return;
    // The flag has to change before the reload, because the read's source looks at it to decide
    // whether to send a month key.
    _thisMonth = thisMonth;
    reload();
}

// The busy flag stays up through the request and the reload after it, so the buttons come back
// only together with the new figures. A refused change skips the reload, since nothing on the
// server is taken to have changed. The result speaks of the change alone: it is settled before the
// reload starts, and a reload that brings an error leaves it true.
QCoro::Task<bool> MyResultsScreen::act(QCoro::Task<> change) {
    _busy = true;
    redraw();
    const std::optional<QString> refused = co_await refusalOf(this, std::move(change), RefusalWords::shown);
    if (refused) Notices::show(*refused);
    const bool done = !refused;
    if (done) {
        QCoro::Task<> reloading = load();
        co_await tiedTo(this, std::move(reloading));
    }
    _busy = false;
    // The second redraw is needed because the flag is part of the looks; without it the controls
    // would stay disabled.
    redraw();
    co_return done;
}

QCoro::Task<> MyResultsScreen::editGoal() {
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::m);
    column->addWidget(toneLabel(tx(hs::kGoalDialogText), tone::grey, textSize::body));
    auto* field = new TextField(hs::kGoalField);
    field->setObjectName(QStringLiteral("results-goal-field"));
    field->edit()->setPlaceholderText(QString::fromUtf8(rt::kGoalHint));
    // Whole roubles, half a rouble up.
    if (const std::optional<MonthlyGoal> goal = _read.value() ? _read.value()->goal : std::nullopt)
        field->setText(QString::number(std::llround(double(goal->goalMinor()) / 100.0)));
    column->addWidget(field);
    // The focus request waits for the next turn of the event loop, when the field already sits in
    // the dialog built below. The edit is also the timer's context object, so the call is dropped
    // if the edit is destroyed first.
    QTimer::singleShot(0, field->edit(), [edit = field->edit()] { edit->setFocus(); });
    std::vector<ReportDialogButton> buttons{
        {tx(hs::kCancelRu), QStringLiteral("results-goal-cancel"), false, {}},
        {tx(hs::kSave), QStringLiteral("results-goal-save"), true, [field]() -> QVariant {
             // The server counts in minor units: 1500 typed roubles leave the dialog as 150000.
             // Text that gives no amount becomes an invalid value.
             const std::optional<qint64> roubles = typedGoalRoubles(field->text());
             return roubles ? QVariant(*roubles * 100) : QVariant();
         }}};
    QCoro::Task<QVariant> asking =
        reportDialog(QStringLiteral("results-goal-dialog"), tx(hs::kGoalDialogTitle), body, std::move(buttons), window());
    const QVariant minor = co_await tiedTo(this, std::move(asking));
    // Cancel, a dismissed dialog and a text without an amount all end here, before any request is
    // made.
    if (!minor.isValid()) co_return;
    // Fetched after the dialog has closed, so the request uses the client the holder has now and
    // not the one it had when the dialog opened.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const qint64 amount = minor.toLongLong();
    // The lambda has no captures on purpose. It is a temporary that dies at the end of this
    // statement, while its coroutine goes on; parameters are copied into the coroutine's frame,
    // but captures would be left dangling.
    QCoro::Task<> change = [](std::shared_ptr<ApiClient> c, qint64 m) -> QCoro::Task<> {
        co_await c->setGoal(m);
    }(client, amount);
    QCoro::Task<bool> acting = act(std::move(change));
    co_await std::move(acting);
}

QCoro::Task<> MyResultsScreen::clearGoal() {
    // The local pointer lives in this coroutine's frame until act() is done, so the client
    // outlasts its own request.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<bool> acting = act(client->clearGoal());
    co_await std::move(acting);
}

QCoro::Task<> MyResultsScreen::setMonthly(bool enabled) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // The screen comes in as a plain pointer parameter. It is touched only after an await that is
    // tied to it, so the code below doesn't run once the screen is gone.
    QCoro::Task<> change = [](MyResultsScreen* self, std::shared_ptr<ApiClient> c, bool on) -> QCoro::Task<> {
        QCoro::Task<bool> setting = c->setMonthlyReportEnabled(on);
        const bool sends = co_await tiedTo(self, std::move(setting));
        // The switch takes the state the server answered with, which need not be the one asked
        // for. It is written into a copy of the current reading, so the other figures stay, and
        // the reload in act() then replaces the whole. With no reading yet there is nothing to
        // patch.
        if (std::optional<MyResultsRead> shown = self->_read.value()) {
            shown->sendsMonthly = sends;
            self->_read.setValue(std::move(shown));
        }
    }(this, client, enabled);
    QCoro::Task<bool> acting = act(std::move(change));
    co_await std::move(acting);
}

QCoro::Task<> MyResultsScreen::startVacation() {
    // The days are counted from the local date. With 1 March as today, the three dates handed to
    // the picker are 2 March, 29 April and 8 March.
    const QDate today = mrNow().toLocalTime().date();
    QCoro::Task<std::optional<QDate>> picking =
        pickDate(today.addDays(1), today.addDays(59), today.addDays(7), window(), QString::fromUtf8(rt::kVacationAsk));
    const std::optional<QDate> day = co_await tiedTo(this, std::move(picking));
    if (!day) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const QDateTime until = vacationEnd(*day);
    QCoro::Task<> change = [](std::shared_ptr<ApiClient> c, QDateTime end) -> QCoro::Task<> {
        co_await c->startVacation(end);
    }(client, until);
    QCoro::Task<bool> acting = act(std::move(change));
    co_await std::move(acting);
}

QCoro::Task<> MyResultsScreen::endVacation() {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // act() returns only whether the change went through, so the report text needs another way
    // out. Both coroutines share ownership of this cell: the inner one fills it, and this one
    // reads it after act() has finished.
    auto report = std::make_shared<std::optional<QString>>();
    QCoro::Task<> change = [](std::shared_ptr<ApiClient> c, std::shared_ptr<std::optional<QString>> kept) -> QCoro::Task<> {
        VacationMode ended = co_await c->endVacation();
        *kept = ended.report();
    }(client, report);
    QCoro::Task<bool> acting = act(std::move(change));
    const bool done = co_await tiedTo(this, std::move(acting));
    // A refusal has already been told as a notice by act(), and a vacation that ended without a
    // report has nothing to tell. By this point the page behind the dialog has been reloaded.
    if (!done || !*report) co_return;
    QCoro::Task<> telling = reportMessage(QStringLiteral("results-welcome"), tx(hs::kWelcomeBack), **report,
                                          tx(hs::kUnderstood), window());
    co_await tiedTo(this, std::move(telling));
}

// Without a goal the panel holds a hint and one button that sets it. With a goal it shows the
// amount, the progress and its line, and the same edit button gets another caption and a clear
// button beside it.
QWidget* MyResultsScreen::goalPanel(const MyResultsRead& r) {
    QList<QWidget*> parts;
    if (!r.goal) {
        parts << toneLabel(tx(hs::kGoalHintNone), tone::muted, textSize::body);
    } else {
        QLabel* amount = reportInkLabel(moneyText(r.goal->goalMinor(), r.goal->currency()), 24, QFont::Bold);
        amount->setObjectName(QStringLiteral("results-goal-amount"));
        parts << amount;
        // The bar can't show more than full: a share of 1.25 is drawn as 1.0 and a negative one as
        // 0. The colour comes from reached() and not from the clamped share.
        auto* bar = new LightBar(std::clamp(r.goal->share(), 0.0, 1.0),
                                 AppTheme::current().shown(r.goal->reached() ? tone::green : tone::cyan), 6);
        bar->setObjectName(QStringLiteral("results-goal-bar"));
        // Publishes the drawn share, clamped the same way, so it can be read from the widget.
        bar->setProperty("share", std::clamp(r.goal->share(), 0.0, 1.0));
        parts << bar;
        QLabel* line = toneLabel(r.goal->line().value_or(QString()), tone::grey, textSize::body);
        line->setObjectName(QStringLiteral("results-goal-line"));
        parts << line;
    }
    auto* edit = new KitButton(ButtonKind::outlined, r.goal ? hs::kChange : mrRu(rt::kSetGoal));
    edit->setObjectName(QStringLiteral("results-goal-edit"));
    // Disabled while a change is under way, so a second one can't be started from here before the
    // first has ended.
    edit->setEnabled(!_busy);
    connect(edit, &QPushButton::clicked, this, [this] { launch(editGoal()); });
    QList<QWidget*> buttons{edit};
    if (r.goal) {
        auto* clear = new KitButton(ButtonKind::text, mrRu(rt::kClearGoal));
        clear->setObjectName(QStringLiteral("results-goal-clear"));
        clear->setEnabled(!_busy);
        connect(clear, &QPushButton::clicked, this, [this] { launch(clearGoal()); });
        buttons << clear;
    }
    parts << mrButtons(buttons);
    return mrPanel(QStringLiteral("results-goal"), rt::kGoal, parts);
}

QWidget* MyResultsScreen::standingPanel(const MyResultsRead& r) {
    QList<QWidget*> parts;
    // A missing standing and one marked unavailable look alike: no headline, and the line in the
    // muted tone.
    const bool available = r.standing && r.standing->available();
    if (available) {
        // An available standing may still lack its percent. The headline then keeps its words and
        // puts a dash where the number goes.
        const std::optional<double> better = r.standing->betterThanPercent();
        QLabel* head = toneLabel(QString::fromUtf8(rt::kBetterBefore) + (better ? decimalText(*better, 0) : QStringLiteral("—")) +
                                     QString::fromUtf8(rt::kBetterAfter),
                                 tone::cyan, textSize::large, QFont::Bold);
        head->setObjectName(QStringLiteral("results-standing-head"));
        parts << head;
    }
    const std::optional<QString> line = r.standing ? r.standing->line() : std::nullopt;
    parts << (available ? reportInkLabel(line.value_or(QStringLiteral("—")), textSize::body) : toneLabel(line.value_or(QStringLiteral("—")), tone::muted, textSize::body));
    parts << toneLabel(tx(hs::kStandingNote), tone::muted, textSize::small);
    return mrPanel(QStringLiteral("results-standing"), rt::kAmongUsers, parts);
}

QWidget* MyResultsScreen::reportPanel(const MyResultsRead& r) {
    QList<QWidget*> parts;
    auto* chips = new QWidget;
    auto* chipRow = flushRow(chips, space::s);
    const QColor accent = AppTheme::current().shown(tone::cyan);
    // The month chips come before the check for a report, so a month without one still lets the
    // user switch to the other.
    auto* last = new AnswerChip(QString::fromUtf8(rt::kLastMonth), !_thisMonth, [this] { pickMonth(false); }, accent);
    last->setObjectName(QStringLiteral("results-last-month"));
    auto* now = new AnswerChip(QString::fromUtf8(rt::kThisMonth), _thisMonth, [this] { pickMonth(true); }, accent);
    now->setObjectName(QStringLiteral("results-this-month"));
    chipRow->addWidget(last);
    chipRow->addWidget(now);
    chipRow->addStretch(1);
    parts << chips;
    if (!r.report) {
        parts << toneLabel(QString::fromUtf8(ip::kResultsNoReport), tone::muted, textSize::body);
    } else {
        // The report is raw JSON, so presence and type are checked at each step. A title that
        // isn't a string gives an empty heading, and a "lines" field that isn't an array is passed
        // over.
        const Json* title = jr::field(*r.report, "title");
        QLabel* head = reportInkLabel(title && title->is_string() ? toQString(*title) : QString(), textSize::large, QFont::DemiBold);
        head->setObjectName(QStringLiteral("results-report-title"));
        parts << head;
        if (const Json* lines = jr::field(*r.report, "lines"); lines && lines->is_array())
            for (const Json& line : *lines) {
                // An entry that isn't a string is still shown, in its text form.
                QLabel* l = toneLabel(line.is_string() ? toQString(line) : textForm(line), tone::grey, textSize::body);
                l->setObjectName(QStringLiteral("results-report-line"));
                parts << l;
            }
        const Json* month = jr::field(*r.report, "month");
        // The rating row needs the month as a string and the list of reasons. The rating itself
        // may be absent and is passed on as it is.
        if (r.reasons && month && month->is_string())
            parts << new MonthRatingLine(_ctx, toQString(*month), r.rating, *r.reasons);
    }
    auto* monthly = new SwitchRow(mrRu(rt::kMonthly), mrRu(rt::kMonthlyNote), mrSwitchLook,
                                  [this](bool on) { launch(setMonthly(on)); });
    monthly->setObjectName(QStringLiteral("results-monthly"));
    // The switch shows the state from the reading and not the user's last tap, so after a refused
    // change the reading still decides its position.
    monthly->setOn(r.sendsMonthly);
    monthly->setEnabled(!_busy);
    parts << monthly;
    return mrPanel(QStringLiteral("results-report"), ip::kResultsReport, parts);
}

QWidget* MyResultsScreen::vacationPanel(const MyResultsRead& r) {
    QList<QWidget*> parts;
    // Decides the panel's button as well: its caption, its object name and which coroutine a click
    // starts.
    const bool active = r.vacation && r.vacation->active();
    if (active && r.vacation->until()) {
        // Taken in local time and written as day and month, so 7 March reads "07.03".
        const QDate day = r.vacation->until()->toLocalTime().date();
        QLabel* until = toneLabel(tx(hs::kOnVacationUntil) + mrTwo(day.day()) + QLatin1Char('.') + mrTwo(day.month()),
                                  tone::cyan, textSize::medium, QFont::DemiBold);
        until->setObjectName(QStringLiteral("results-vacation-until"));
        parts << until;
    }
    parts << toneLabel(r.vacation ? r.vacation->what().value_or(QString()) : QString(), tone::muted, textSize::body);
    auto* button = new KitButton(ButtonKind::outlined, active ? hs::kVacationBack : mrRu(rt::kVacationStart));
    button->setObjectName(active ? QStringLiteral("results-vacation-end") : QStringLiteral("results-vacation-start"));
    button->setEnabled(!_busy);
    // The state is captured by value, so the button does what its caption says even if the reading
    // changes before the panel is remade. Only the chosen coroutine is created.
    connect(button, &QPushButton::clicked, this, [this, active] { launch(active ? endVacation() : startVacation()); });
    parts << mrButtons({button});
    // The report of an earlier return is shown only outside a vacation, and only if the server
    // sent one.
    if (!active && r.vacation && r.vacation->returnedReport()) {
        QLabel* back = toneLabel(*r.vacation->returnedReport(), tone::grey, textSize::small);
        back->setObjectName(QStringLiteral("results-vacation-returned"));
        parts << back;
    }
    return mrPanel(QStringLiteral("results-vacation"), rt::kVacation, parts);
}

void MyResultsScreen::redraw() {
    // Stands in until the first value arrives, so the panels can be drawn without checking for a
    // missing reading. It is static because r refers to it.
    static const MyResultsRead none;
    const MyResultsRead& r = _read.value() ? *_read.value() : none;
    const std::optional<QString> error = errorText();
    const QMargins margins = readableInsets(width(), inset::page);
    // The spinner replaces the page only when there is neither a report nor an error to show. A
    // reload with a report on screen keeps the panels where they are.
    if (_read.busy() && !r.report && !error) {
        auto* body = new QWidget;
        auto* col = columnLayout(body, margins, space::ml);
        col->addStretch(1);
        col->addWidget(new Spinner(24), 0, Qt::AlignHCenter);
        col->addStretch(1);
        body->setObjectName(QStringLiteral("results-body"));
        body->setAutoFillBackground(false);
        _scroll->replaceContent(body);
        Q_EMIT redrawn();
        return;
    }
    // The panels refill in place: a choice or an action under way remakes only the panels whose
    // figures or controls it changes.
    const auto json = [](const std::optional<Json>& j) { return j ? QByteArray::fromStdString(j->dump()) : QByteArray(); };
    // The pairs are flattened into one list, what and why in turn, so that a changed reason
    // changes the look of the report panel.
    QStringList reasons;
    if (r.reasons)
        for (const auto& [what, why] : *r.reasons) reasons << what << why;
    // A copy, because r refers into the reading, which the next value replaces. Each builder below
    // captures its own copy and so stays valid whenever it is called.
    const MyResultsRead shown = r;
    QList<KeptPart> parts;
    if (error)
        parts.append({QStringLiteral("error"), lookOf(*error), [text = *error] {
                          QLabel* e = toneLabel(text, tone::red, textSize::body);
                          e->setObjectName(QStringLiteral("results-error"));
                          return e;
                      }});
    // The look carries the busy flag because the panel's buttons depend on it. The amount falls
    // back to 0 without a goal, so the presence of the goal is listed apart from it.
    const std::optional<MonthlyGoal>& g = r.goal;
    parts.append({QStringLiteral("goal"),
                  lookOf(_busy, bool(g), g ? g->goalMinor() : 0, g ? g->currency() : QString(), g ? g->share() : 0.0,
                         g && g->reached(), g ? g->line().value_or(QString()) : QString()),
                  [this, shown] { return goalPanel(shown); }});
    // No busy flag here, as this panel has no controls and needn't be remade when a change starts
    // or ends. The percent goes in twice, as a number with -1 for none and as a flag, so a missing
    // value can't be mistaken for a real one.
    const std::optional<UserStanding>& st = r.standing;
    parts.append({QStringLiteral("standing"),
                  lookOf(bool(st), st && st->available(), st ? st->betterThanPercent().value_or(-1) : -1.0,
                         st && st->betterThanPercent(), st ? st->line().value_or(QString()) : QString()),
                  [this, shown] { return standingPanel(shown); }});
    // The chosen month is part of the look, so the chips are redrawn at a switch even if the
    // report itself comes back the same.
    parts.append({QStringLiteral("report"),
                  lookOf(_busy, _thisMonth, json(r.report), json(r.rating), bool(r.reasons), reasons, r.sendsMonthly),
                  [this, shown] { return reportPanel(shown); }});
    const std::optional<VacationMode>& v = r.vacation;
    parts.append({QStringLiteral("vacation"),
                  lookOf(_busy, bool(v), v && v->active(), v ? v->until().value_or(QDateTime()) : QDateTime(),
                         v ? v->what().value_or(QString()) : QString(),
                         v ? v->returnedReport().value_or(QString()) : QString()),
                  [this, shown] { return vacationPanel(shown); }});
    _scroll->placeKept(QStringLiteral("results-body"), {margins, space::ml, 1, QStringLiteral("panels")}, parts);
    Q_EMIT redrawn();
}

}  // namespace quandrel
