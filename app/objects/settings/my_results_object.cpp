/*
 * Shows the user's monthly goal, standing among users, monthly report and vacation, and carries
 * out the changes to them. One read fills the object, and render rebuilds everything from that
 * value and a few local members such as the chosen month and the open goal editor. Changes to the
 * goal, the monthly report and the vacation go through act, which lets one run at a time, reads
 * the results anew after a success and reports a failure. Section builders copy what they need out
 * of the read, so they do not depend on it staying in place.
 */
#include "objects/settings/my_results_object.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPointer>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/my_results_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_places.h"
#include "objects/framework/session_reads.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/my_results_read.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace rt = myResultsTexts;
using rt::resw;

// The keep finds the goal field under this name, so the typed text survives the rebuilds by
// render.
const QString kResultsGoalField = QStringLiteral("results-goal-field");
// Past this many roubles the goal no longer reads as kopecks the server takes.

// The goal's progress as a thin bar.
class ResultsGoalBar final : public QWidget {
public:
    // The share is held to 0..1, so a goal passed by 40 percent (1.4) fills the bar exactly and
    // does not draw beyond it.
    ResultsGoalBar(double share, QRgb colour) : _share(std::clamp(share, 0.0, 1.0)), _colour(colour) {
        setObjectName(QStringLiteral("results-goal-bar"));
        setFixedHeight(4);
    }
    [[nodiscard]] double share() const { return _share; }

protected:
    // Two layers: a faint ground over the full width, then the share on top. At a width of 200 and
    // a share of 0.25 the upper one is 50 wide; at zero it is left out.
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        QColor ground = QColor::fromRgba(objtone::grey);
        ground.setAlphaF(0.18);
        p.setBrush(ground);
        p.drawRoundedRect(rect(), 2, 2);
        if (_share <= 0) return;
        p.setBrush(QColor::fromRgba(_colour));
        p.drawRoundedRect(QRectF(0, 0, width() * _share, height()), 2, 2);
    }

private:
    double _share;
    QRgb _colour;
};

// Whole values lose their decimals: 72.0 is written with none and 72.5 with one. 72.04 is not
// whole, so it is written with one as well.
QString resultsPercent(double value) {
    return value == std::floor(value) ? decimalText(value, 0) : decimalText(value, 1);
}

// Pads with a zero on the left, so 7 becomes 07 and 12 stays as it is.
QString resultsTwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The day picker of the vacation: days from tomorrow to 59 days on, a week on at first.
QCoro::Task<std::optional<QDate>> pickVacationDay(QWidget* context) {
    // Taken once and captured by the builder, so the range and the first selection count from the
    // same day even if midnight passes in between.
    const QDate today = objectNow().date();
    std::function<QWidget*()> builder = [today]() -> QWidget* {
        auto* box = new QWidget;
        auto* column = flushColumn(box);
        auto* calendar = new QCalendarWidget(box);
        calendar->setObjectName(QStringLiteral("results-vacation-calendar"));
        // On 1 March the choice runs from 2 March to 29 April, with 8 March selected at first.
        calendar->setDateRange(today.addDays(1), today.addDays(59));
        calendar->setSelectedDate(today.addDays(7));
        calendar->setGridVisible(false);
        column->addWidget(calendar);
        // The button's action holds the calendar weakly: a press after the calendar is gone does
        // nothing.
        QPointer<QCalendarWidget> picked(calendar);
        column->addWidget(objButtons({new ObjButton(ObjButtonSpec{
            resw(rt::kVacationPick), QStringLiteral("check"),
            [picked] {
                if (picked) finishObjectSheet(picked, picked->selectedDate());
            },
            true, false, false, std::nullopt, QStringLiteral("results-vacation-pick")})}));
        return box;
    };
    QCoro::Task<QVariant> showing = showObjectSheet(context, std::move(builder), resw(rt::kVacationAsk));
    const QVariant chosen = co_await std::move(showing);
    // Anything but a valid date, such as the empty variant of a sheet closed without a pick,
    // counts as no choice.
    if (!chosen.canConvert<QDate>() || !chosen.toDate().isValid()) co_return std::nullopt;
    co_return chosen.toDate();
}

}  // namespace

// The source and the handlers are set before the first read may start; the last render draws the
// loading state meanwhile.
MyResultsObject::MyResultsObject(QWidget* parent) : FramedPanel(QStringLiteral("my-results-object"), parent), _read(this) {
    // The month is the one chosen as the read starts; a read for an earlier choice is dropped.
    ReadSource<MyResultsRead> source;
    // The month is worked out when the read starts: the key of the current month for "this", and
    // no key at all for "last".
    source.get = [this](bool) {
        return readMyResults(objectClient(), _thisMonth ? std::optional<QString>(resultsMonthKey(objectNow())) : std::nullopt);
    };
    _read.setSource(std::move(source));
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    _read.startAtFirstShow();
    render();
}

// Made on first use and then handed back by the keep, so callers may set its text or error before
// the field is ever shown.
ObjField* MyResultsObject::goalField() const {
    return static_cast<ObjField*>(_keep->widget(kResultsGoalField, [] {
        ObjFieldSpec spec;
        spec.label = resw(rt::kGoalField);
        spec.hint = resw(rt::kGoalHint);
        spec.help = resw(rt::kGoalWhy);
        spec.numeric = true;
        spec.fieldKey = kResultsGoalField;
        return new ObjField(spec);
    }));
}

// Speaks only of the last read. A failed change is told by act and leaves nothing here.
std::optional<QString> MyResultsObject::error() const { return errorTextOf(_read.failure()); }

QCoro::Task<> MyResultsObject::load() { return _read.read(); }

// The choice has to be stored before the load, because the source looks at it as the read starts.
// Picking the month already chosen reads nothing.
void MyResultsObject::pickMonth(bool thisMonth) {
    if (thisMonth == _thisMonth) return;
    _thisMonth = thisMonth;
    launch(load());
}

// The common path of the changes: mark as acting, draw, run the change, read anew, draw again. A
// call during another change is dropped without a word. The function is taken by value on purpose:
// the changes are coroutine lambdas whose captures live in the function object, so it has to stay
// in this frame until they finish.
QCoro::Task<> MyResultsObject::act(std::function<QCoro::Task<>()> change) {
    if (_acting) co_return;
    _acting = true;
    render();
    QCoro::Task<> changing = change();
    std::optional<QString> failure = co_await failureTextOf(this, std::move(changing));
    // The results are read again only after a change that succeeded. A failure of the change or of
    // the reload ends in the same message.
    if (!failure) {
        QCoro::Task<> reloading = load();
        failure = co_await failureTextOf(this, std::move(reloading));
    }
    if (failure) objSay(this, *failure);
    // Reached after success and failure alike, since failures arrive as text; otherwise the
    // buttons would stay disabled.
    _acting = false;
    render();
    Q_EMIT settled();
}

// Fills the field with the current goal in whole roubles, rounding kopecks: 1234550 becomes
// 12345.5 and then 12346. Without a goal, or before the first answer, the field starts empty. An
// error from an earlier attempt is cleared in the member and in the field.
void MyResultsObject::startEditGoal() {
    const std::optional<MonthlyGoal> goal = loaded() ? _read.value()->goal : std::nullopt;
    goalField()->setText(goal ? QString::number(std::llround(double(goal->goalMinor()) / 100.0)) : QString());
    _goalError.reset();
    goalField()->setError(std::nullopt);
    _editingGoal = true;
    render();
}

// Closes the editor and leaves the goal alone. The typed text may stay in the field, as
// startEditGoal overwrites it at the next opening.
void MyResultsObject::keepGoal() {
    _editingGoal = false;
    render();
}

// Input that cannot be read as roubles never reaches the server: the editor stays open with the
// error, and settled() is still emitted so that a waiting caller goes on.
QCoro::Task<> MyResultsObject::saveGoal() {
    if (_acting) co_return;
    const std::optional<qint64> roubles = typedGoalRoubles(goalField()->text());
    if (!roubles) {
        _goalError = resw(rt::kGoalRefused);
        render();
        Q_EMIT settled();
        co_return;
    }
    _goalError.reset();
    // The server takes kopecks, so 50000 roubles go out as 5000000.
    const qint64 minor = *roubles * 100;
    // The editor closes only once the server has taken the goal. If the call fails, the line after
    // the wait is not reached and the field stays open with its text.
    std::function<QCoro::Task<>()> change = [this, minor]() -> QCoro::Task<> {
        QCoro::Task<std::optional<MonthlyGoal>> saving = objectClient()->setGoal(minor);
        co_await tiedTo(this, std::move(saving));
        _editingGoal = false;
    };
    co_await act(std::move(change));
}

// Needs no check of its own for a running change, as act drops the call. The change touches no
// member of the object, so it captures nothing.
QCoro::Task<> MyResultsObject::clearGoal() {
    std::function<QCoro::Task<>()> change = []() -> QCoro::Task<> {
        QCoro::Task<> clearing = objectClient()->clearGoal();
        co_await std::move(clearing);
    };
    co_await act(std::move(change));
}

// The switch follows the server's answer and not the requested value. It is written into a copy of
// the shown results, which is then put back whole, before act reads them anew.
QCoro::Task<> MyResultsObject::setMonthly(bool enabled) {
    std::function<QCoro::Task<>()> change = [this, enabled]() -> QCoro::Task<> {
        QCoro::Task<bool> switching = objectClient()->setMonthlyReportEnabled(enabled);
        const bool now = co_await tiedTo(this, std::move(switching));
        if (std::optional<MyResultsRead> shown = _read.value()) {
            shown->sendsMonthly = now;
            _read.setValue(std::move(shown));
        }
    };
    co_await act(std::move(change));
}

// The check comes before the sheet, so no day is asked for during another change. act checks once
// more, because a change may start while the sheet is open. Closing the sheet without a day sends
// nothing but still emits settled().
QCoro::Task<> MyResultsObject::startVacation() {
    if (_acting) co_return;
    QCoro::Task<std::optional<QDate>> picking = pickVacationDay(this);
    const std::optional<QDate> day = co_await tiedTo(this, std::move(picking));
    if (!day) {
        Q_EMIT settled();
        co_return;
    }
    // Worked out before the change and captured by value, so the change needs nothing from this
    // object.
    const QDateTime until = vacationEnd(*day);
    std::function<QCoro::Task<>()> change = [until]() -> QCoro::Task<> {
        QCoro::Task<VacationMode> starting = objectClient()->startVacation(until);
        co_await std::move(starting);
    };
    co_await act(std::move(change));
}

// The report of what happened during the vacation comes with the answer to this call. It is kept
// in a member, apart from the read, so the reload in act does not replace it.
QCoro::Task<> MyResultsObject::endVacation() {
    std::function<QCoro::Task<>()> change = [this]() -> QCoro::Task<> {
        QCoro::Task<VacationMode> ending = objectClient()->endVacation();
        const VacationMode ended = co_await tiedTo(this, std::move(ending));
        _returnReport = ended.report();
    };
    co_await act(std::move(change));
}

void MyResultsObject::render() {
    // Turns a member coroutine into a tap action that launches it and is tied to this object's
    // life.
    const auto later = [this](QCoro::Task<> (MyResultsObject::*step)()) {
        return tiedTo(this, [this, step] { launch((this->*step)()); });
    };
    const auto reload = tiedTo(this, [this] { launch(load()); });
    // Copied for the section builders, which get the state as it was at this render.
    const bool acting = _acting;
    DeskObject o;
    o.kind = QStringLiteral("my-results");
    o.subtitle = resw(rt::kSubtitle);
    o.onRefresh = reload;
    o.busy = _read.busy() && loaded();
    // Without any results there is only the error with a retry, or the loading line. Returning
    // here is what allows the value to be dereferenced below.
    if (!loaded()) {
        if (_read.failed()) {
            const std::exception_ptr failure = _read.failure();
            o.sections.append([failure, reload] { return objectError(resw(rt::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(resw(rt::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const MyResultsRead& read = *_read.value();
    if (read.goal)
        o.figures.append({resw(rt::kGoalFigure), moneyText(read.goal->goalMinor(), read.goal->currency()), objtone::warning});
    // Both conditions are needed: a standing may be available without a percentage, and the figure
    // dereferences the percentage.
    if (read.standing && read.standing->available() && read.standing->betterThanPercent())
        o.figures.append({resw(rt::kBetterFigure), resultsPercent(*read.standing->betterThanPercent()) + QLatin1Char('%'),
                          objtone::accent});

    // The goal.
    if (read.goal) {
        const MonthlyGoal goal = *read.goal;
        o.sections.append([goal] {
            // The colour changes once the goal is reached, and the dot and the bar share it.
            const QRgb colour = goal.reached() ? objtone::positive : objtone::accent;
            ObjRowSpec row;
            row.key = QStringLiteral("results-goal");
            row.title = resw(rt::kGoal);
            row.text = goal.line().value_or(QString());
            row.dot = colour;
            row.below = new ResultsGoalBar(goal.share(), colour);
            return new ObjRow(row, nullptr);
        });
    } else {
        o.sections.append([] {
            ObjRowSpec row;
            row.key = QStringLiteral("results-goal");
            row.title = resw(rt::kNoGoal);
            row.text = resw(rt::kNoGoalText);
            row.dot = objtone::grey;
            return new ObjRow(row, nullptr);
        });
    }
    if (_editingGoal) {
        ObjField* field = goalField();
        field->setEnabled(!acting);
        field->setError(_goalError);
        // The field outlives each render, so the earlier connection has to go first. Without this,
        // three renders with the editor open would leave three connections, and one submit would
        // launch saveGoal three times.
        field->disconnect(this);
        connect(field, &ObjField::submitted, this, [this] { launch(saveGoal()); });
        o.sections.append([field] { return objGroup(std::nullopt, std::nullopt, {field}); });
    }

    // The standing.
    if (read.standing) {
        const UserStanding standing = *read.standing;
        o.sections.append([standing] {
            // The percentage goes into the title only when there is one; otherwise a neutral title
            // and a grey dot are used.
            const bool available = standing.available() && standing.betterThanPercent();
            ObjRowSpec row;
            row.key = QStringLiteral("results-standing");
            row.title = available ? resw(rt::kBetterBefore) + resultsPercent(*standing.betterThanPercent()) +
                                        resw(rt::kBetterAfter)
                                  : resw(rt::kAmongUsers);
            row.text = standing.line().value_or(QStringLiteral("—")) + resw(rt::kStandingAfter);
            row.dot = available ? objtone::accent : objtone::grey;
            return new ObjRow(row, nullptr);
        });
    }

    // The month's report.
    {
        const bool thisMonth = _thisMonth;
        const bool loading = _read.busy();
        const std::optional<Json> report = read.report;
        const std::optional<Json> rating = read.rating;
        const std::optional<std::vector<std::pair<QString, QString>>> reasons = read.reasons;
        const bool sends = read.sendsMonthly;
        ObjKeep* keep = _keep;
        // Captures the locals by value, as the builder may run after this method has returned; the
        // members are reached through this.
        o.sections.append([=, this] {
            QList<QWidget*> children;
            QWidget* chips = objChoice({{QStringLiteral("last"), resw(rt::kLastMonth)},
                                        {QStringLiteral("this"), resw(rt::kThisMonth)}},
                                       thisMonth ? QStringLiteral("this") : QStringLiteral("last"),
                                       [this](const QString& picked) { pickMonth(picked == QLatin1String("this")); },
                                       QStringLiteral("results-month"));
            // The month cannot be switched while a read is running.
            chips->setEnabled(!loading);
            children << chips;
            if (!report) {
                children << objNote(resw(rt::kNoReport), std::nullopt, {}, QStringLiteral("results-no-report"));
            } else {
                const Json rep = *report;
                const std::optional<QString> title = jr::lenString(rep, "title");
                // The fold gets a function and not a finished widget, so the report parts are
                // copied into it.
                const auto body = [rep, rating, reasons]() -> QWidget* {
                    auto* box = new QWidget;
                    auto* column = flushColumn(box, style::objectPiece.groupGap);
                    // A report whose lines are missing or not an array shows no lines instead of
                    // failing.
                    if (const Json* lines = jr::field(rep, "lines"); lines && lines->is_array())
                        for (const Json& line : *lines)
                            column->addWidget(objNote(textForm(line), objtone::soft, {}, QStringLiteral("results-line")));
                    const std::optional<QString> month = jr::lenString(rep, "month");
                    // The rating line needs the reasons, the report's month and an installed
                    // scope, since its context is built from the current one. If one of them is
                    // missing, the line is left out.
                    if (reasons && month && StateScope::installed())
                        column->addWidget(new MonthRatingLine(AppContext(StateScope::current(), Navigator::root()),
                                                              *month, rating, *reasons));
                    return box;
                };
                children << new ObjFold(ObjFoldSpec{title.value_or(resw(rt::kReport)), std::nullopt, body, true, false,
                                                    std::nullopt, QStringLiteral("results-report")},
                                        keep);
            }
            // Shows the value from the read; a flip launches the change, and the switch is
            // disabled while any change runs.
            auto* monthly = new ObjSwitch(resw(rt::kMonthly), resw(rt::kMonthlyNote), sends,
                                          [this](bool on) { launch(setMonthly(on)); },
                                          QStringLiteral("results-monthly"));
            monthly->setEnabled(!acting);
            children << monthly;
            return objGroup(resw(rt::kReportGroup), std::nullopt, children);
        });
    }

    // The vacation.
    {
        const std::optional<VacationMode> vacation = read.vacation;
        const bool active = vacation && vacation->active();
        QString title = resw(rt::kVacation);
        if (active && vacation->until()) {
            // The end is turned into local time before the day is taken. An end at 21:30 UTC on 8
            // March is 00:30 on 9 March at UTC+3, so the title says 09.03 there.
            const QDate day = vacation->until()->toLocalTime().date();
            title = resw(rt::kOnVacationBefore) + resultsTwoDigits(day.day()) + QLatin1Char('.') + resultsTwoDigits(day.month());
        }
        const QString what = vacation && vacation->what() ? *vacation->what() : resw(rt::kVacationWhat);
        // The same button ends a running vacation or starts a new one. During a change it gets an
        // empty action and is disabled as well.
        const std::function<void()> tap =
            acting ? std::function<void()>()
                   : std::function<void()>(active ? later(&MyResultsObject::endVacation)
                                                  : later(&MyResultsObject::startVacation));
        o.sections.append([title, what, active, tap, acting] {
            ObjRowSpec row;
            row.key = QStringLiteral("results-vacation");
            row.title = title;
            row.text = what;
            row.dot = active ? objtone::accent : objtone::grey;
            row.trailing = new ObjButton(ObjButtonSpec{
                resw(active ? rt::kVacationEnd : rt::kVacationStart), QString::fromLatin1(active ? "login" : "event_repeat"),
                tap, false, false, acting, std::nullopt,
                QString::fromLatin1(active ? "results-vacation-end" : "results-vacation-start")});
            return new ObjRow(row, nullptr);
        });
        // The report from endVacation comes first. Failing that, the one in the read is used, but
        // only when no vacation is running.
        std::optional<QString> back = _returnReport;
        if (!back && !active && vacation) back = vacation->returnedReport();
        if (back) {
            const QString text = *back;
            o.sections.append([text] { return objNote(text, objtone::soft, {}, QStringLiteral("results-return")); });
        }
    }

    // Results are shown at this point, so this is a failed later read: the earlier values stay and
    // the error is added below them.
    if (const std::optional<QString> failed = error()) {
        const QString text = *failed;
        o.sections.append(
            [text] { return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("results-error")); });
    }

    // With the editor open the main action saves and a second one closes it; otherwise the main
    // action opens the editor, worded by whether a goal exists.
    if (_editingGoal) {
        o.primary = ObjAct{resw(acting ? rt::kSaving : rt::kSaveGoal), QStringLiteral("check"),
                           acting ? std::function<void()>() : std::function<void()>(later(&MyResultsObject::saveGoal)),
                           false, QStringLiteral("results-goal-save"), {}};
        o.more.append(ObjAct{resw(rt::kKeepGoal), QStringLiteral("close"),
                             tiedTo(this, [this] { keepGoal(); }),
                             false, QStringLiteral("results-goal-keep"), {}});
    } else {
        o.primary = ObjAct{resw(read.goal ? rt::kChangeGoal : rt::kSetGoal), QStringLiteral("star_border"),
                           tiedTo(this, [this] { startEditGoal(); }),
                           false, QStringLiteral("results-goal-edit"), {}};
    }
    // Clearing is offered only when the read has a goal, with the editor open or not, and does
    // nothing while a change runs.
    if (read.goal)
        o.more.append(ObjAct{resw(rt::kClearGoal), QStringLiteral("delete_outline"),
                             acting ? std::function<void()>() : std::function<void()>(later(&MyResultsObject::clearGoal)),
                             false, QStringLiteral("results-goal-clear"), {}});
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(myResults, "my-results", [](const ObjectPanelAsk&) -> QWidget* { return new MyResultsObject; });

}  // namespace quandrel
