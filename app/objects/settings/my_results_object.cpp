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
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/insights/customer_lines.h"

namespace quandrel {
namespace {

namespace rt = myResultsTexts;
using rt::resw;

const QString kResultsGoalField = QStringLiteral("results-goal-field");
// Past this many roubles the goal no longer reads as kopecks the server takes.

// The goal's progress as a thin bar.
class ResultsGoalBar final : public QWidget {
public:
    ResultsGoalBar(double share, QRgb colour) : _share(std::clamp(share, 0.0, 1.0)), _colour(colour) {
        setObjectName(QStringLiteral("results-goal-bar"));
        setFixedHeight(4);
    }
    [[nodiscard]] double share() const { return _share; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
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

QString resultsPercent(double value) {
    return value == std::floor(value) ? decimalText(value, 0) : decimalText(value, 1);
}

QString resultsTwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The day picker of the vacation: days from tomorrow to 59 days on, a week on at first.
QCoro::Task<std::optional<QDate>> pickVacationDay(QWidget* context) {
    const QDate today = objectNow().date();
    std::function<QWidget*()> builder = [today]() -> QWidget* {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* calendar = new QCalendarWidget(box);
        calendar->setObjectName(QStringLiteral("results-vacation-calendar"));
        calendar->setDateRange(today.addDays(1), today.addDays(59));
        calendar->setSelectedDate(today.addDays(7));
        calendar->setGridVisible(false);
        column->addWidget(calendar);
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
    if (!chosen.canConvert<QDate>() || !chosen.toDate().isValid()) co_return std::nullopt;
    co_return chosen.toDate();
}

}  // namespace

MyResultsObject::MyResultsObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("my-results-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    render();
    launch(load());
}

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

QCoro::Task<> MyResultsObject::load() {
    // A month switch may leave an older load running: only the newest one is applied.
    const quint64 generation = ++_generation;
    QPointer<MyResultsObject> self(this);
    _loading = true;
    render();
    const std::optional<QString> month =
        _thisMonth ? std::optional<QString>(resultsMonthKey(objectNow())) : std::nullopt;
    const std::shared_ptr<ApiClient> client = objectClient();
    // All four asked at once; each is awaited to its end, so none is left running unowned.
    QCoro::Task<std::optional<MonthlyGoal>> goalAsk = client->goal();
    QCoro::Task<UserStanding> standingAsk = client->standing();
    QCoro::Task<Json> reportAsk = client->monthlyReport(month);
    QCoro::Task<VacationMode> vacationAsk = client->vacation();
    std::exception_ptr failure;
    std::optional<std::optional<MonthlyGoal>> goal;
    std::optional<UserStanding> standing;
    std::optional<Json> answer;
    std::optional<VacationMode> vacation;
    try {
        goal = co_await std::move(goalAsk);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        standing = co_await std::move(standingAsk);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    try {
        answer = co_await std::move(reportAsk);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    try {
        vacation = co_await std::move(vacationAsk);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (!self) co_return;
    if (generation != _generation) {
        // A later load owns the view; this answer is dropped.
        Q_EMIT settled();
        co_return;
    }
    if (failure) {
        _error = errorTextFor(failure);
        _failure = failure;
    } else {
        _goal = *goal;
        _standing = standing;
        const Json& a = *answer;
        const Json* report = a.is_object() ? jr::field(a, "report") : nullptr;
        _report = report && report->is_object() ? std::optional<Json>(*report) : std::nullopt;
        const Json* sends = a.is_object() ? jr::field(a, "sendsMonthly") : nullptr;
        _sendsMonthly = sends && sends->is_boolean() ? sends->get<bool>() : true;
        const Json* rating = a.is_object() ? jr::field(a, "rating") : nullptr;
        _rating = rating && rating->is_object() ? std::optional<Json>(*rating) : std::nullopt;
        _reasons.reset();
        if (const Json* choices = a.is_object() ? jr::field(a, "ratingChoices") : nullptr) {
            std::vector<std::pair<QString, QString>> reasons;
            if (choices->is_object())
                if (const Json* given = jr::field(*choices, "reasons"); given && given->is_object())
                    for (const auto& [key, value] : given->items())
                        reasons.emplace_back(QString::fromStdString(key), textForm(value));
            _reasons = std::move(reasons);
        }
        _vacation = vacation;
        _error.reset();
        _failure = nullptr;
        _loaded = true;
    }
    _loading = false;
    render();
    Q_EMIT settled();
}

void MyResultsObject::pickMonth(bool thisMonth) {
    if (thisMonth == _thisMonth) return;
    _thisMonth = thisMonth;
    launch(load());
}

QCoro::Task<> MyResultsObject::act(std::function<QCoro::Task<>()> change) {
    if (_acting) co_return;
    QPointer<MyResultsObject> self(this);
    _acting = true;
    render();
    try {
        QCoro::Task<> changing = change();
        co_await std::move(changing);
        if (self) {
            QCoro::Task<> reloading = load();
            co_await std::move(reloading);
        }
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (!self) co_return;
    _acting = false;
    render();
    Q_EMIT settled();
}

void MyResultsObject::startEditGoal() {
    goalField()->setText(_goal ? QString::number(std::llround(double(_goal->goalMinor()) / 100.0)) : QString());
    _goalError.reset();
    goalField()->setError(std::nullopt);
    _editingGoal = true;
    render();
}

void MyResultsObject::keepGoal() {
    _editingGoal = false;
    render();
}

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
    QPointer<MyResultsObject> self(this);
    const qint64 minor = *roubles * 100;
    std::function<QCoro::Task<>()> change = [self, minor]() -> QCoro::Task<> {
        QCoro::Task<std::optional<MonthlyGoal>> saving = objectClient()->setGoal(minor);
        co_await std::move(saving);
        if (self) self->_editingGoal = false;
    };
    co_await act(std::move(change));
}

QCoro::Task<> MyResultsObject::clearGoal() {
    std::function<QCoro::Task<>()> change = []() -> QCoro::Task<> {
        QCoro::Task<> clearing = objectClient()->clearGoal();
        co_await std::move(clearing);
    };
    co_await act(std::move(change));
}

QCoro::Task<> MyResultsObject::setMonthly(bool enabled) {
    QPointer<MyResultsObject> self(this);
    std::function<QCoro::Task<>()> change = [self, enabled]() -> QCoro::Task<> {
        QCoro::Task<bool> switching = objectClient()->setMonthlyReportEnabled(enabled);
        const bool now = co_await std::move(switching);
        if (self) self->_sendsMonthly = now;
    };
    co_await act(std::move(change));
}

QCoro::Task<> MyResultsObject::startVacation() {
    if (_acting) co_return;
    QPointer<MyResultsObject> self(this);
    QCoro::Task<std::optional<QDate>> picking = pickVacationDay(this);
    const std::optional<QDate> day = co_await std::move(picking);
    if (!self || !day) {
        if (self) Q_EMIT settled();
        co_return;
    }
    const QDateTime until = vacationEnd(*day);
    std::function<QCoro::Task<>()> change = [until]() -> QCoro::Task<> {
        QCoro::Task<VacationMode> starting = objectClient()->startVacation(until);
        co_await std::move(starting);
    };
    co_await act(std::move(change));
}

QCoro::Task<> MyResultsObject::endVacation() {
    QPointer<MyResultsObject> self(this);
    std::function<QCoro::Task<>()> change = [self]() -> QCoro::Task<> {
        QCoro::Task<VacationMode> ending = objectClient()->endVacation();
        const VacationMode ended = co_await std::move(ending);
        if (self) self->_returnReport = ended.report();
    };
    co_await act(std::move(change));
}

void MyResultsObject::render() {
    QPointer<MyResultsObject> self(this);
    const auto later = [self](QCoro::Task<> (MyResultsObject::*step)()) {
        return [self, step] {
            if (self) launch((self.data()->*step)());
        };
    };
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    const bool acting = _acting;
    DeskObject o;
    o.kind = QStringLiteral("my-results");
    o.subtitle = resw(rt::kSubtitle);
    o.onRefresh = reload;
    o.busy = _loading && _loaded;
    if (_goal)
        o.figures.append({resw(rt::kGoalFigure), moneyText(_goal->goalMinor(), _goal->currency()), objtone::warning});
    if (_standing && _standing->available() && _standing->betterThanPercent())
        o.figures.append({resw(rt::kBetterFigure), resultsPercent(*_standing->betterThanPercent()) + QLatin1Char('%'),
                          objtone::accent});

    if (!_loaded) {
        if (_error) {
            const std::exception_ptr failure = _failure;
            o.sections.append([failure, reload] { return objectError(resw(rt::kNotRead), failure, reload); });
        }
        if (_loading) o.sections.append([] { return inlineLoading(resw(rt::kReading)); });
        _frame->setObject(std::move(o));
        return;
    }

    // The goal.
    if (_goal) {
        const MonthlyGoal goal = *_goal;
        o.sections.append([goal] {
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
        field->disconnect(this);
        connect(field, &ObjField::submitted, this, [self] {
            if (self) launch(self->saveGoal());
        });
        o.sections.append([field] { return objGroup(std::nullopt, std::nullopt, {field}); });
    }

    // The standing.
    if (_standing) {
        const UserStanding standing = *_standing;
        o.sections.append([standing] {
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
        const bool loading = _loading;
        const std::optional<Json> report = _report;
        const std::optional<Json> rating = _rating;
        const std::optional<std::vector<std::pair<QString, QString>>> reasons = _reasons;
        const bool sends = _sendsMonthly;
        ObjKeep* keep = _keep;
        o.sections.append([=] {
            QList<QWidget*> children;
            QWidget* chips = objChoice({{QStringLiteral("last"), resw(rt::kLastMonth)},
                                        {QStringLiteral("this"), resw(rt::kThisMonth)}},
                                       thisMonth ? QStringLiteral("this") : QStringLiteral("last"),
                                       [self](const QString& picked) {
                                           if (self) self->pickMonth(picked == QLatin1String("this"));
                                       },
                                       QStringLiteral("results-month"));
            chips->setEnabled(!loading);
            children << chips;
            if (!report) {
                children << objNote(resw(rt::kNoReport), std::nullopt, {}, QStringLiteral("results-no-report"));
            } else {
                const Json rep = *report;
                const std::optional<QString> title = jr::lenString(rep, "title");
                const auto body = [rep, rating, reasons]() -> QWidget* {
                    auto* box = new QWidget;
                    auto* column = new QVBoxLayout(box);
                    column->setContentsMargins(0, 0, 0, 0);
                    column->setSpacing(style::objectPiece.groupGap);
                    if (const Json* lines = jr::field(rep, "lines"); lines && lines->is_array())
                        for (const Json& line : *lines)
                            column->addWidget(objNote(textForm(line), objtone::soft, {}, QStringLiteral("results-line")));
                    const std::optional<QString> month = jr::lenString(rep, "month");
                    if (reasons && month && StateScope::installed())
                        column->addWidget(new MonthRatingLine(AppContext(StateScope::current(), Navigator::root()),
                                                              *month, rating, *reasons));
                    return box;
                };
                children << new ObjFold(ObjFoldSpec{title.value_or(resw(rt::kReport)), std::nullopt, body, true, false,
                                                    std::nullopt, QStringLiteral("results-report")},
                                        keep);
            }
            auto* monthly = new ObjSwitch(resw(rt::kMonthly), resw(rt::kMonthlyNote), sends,
                                          [self](bool on) {
                                              if (self) launch(self->setMonthly(on));
                                          },
                                          QStringLiteral("results-monthly"));
            monthly->setEnabled(!acting);
            children << monthly;
            return objGroup(resw(rt::kReportGroup), std::nullopt, children);
        });
    }

    // The vacation.
    {
        const std::optional<VacationMode> vacation = _vacation;
        const bool active = vacation && vacation->active();
        QString title = resw(rt::kVacation);
        if (active && vacation->until()) {
            const QDate day = vacation->until()->toLocalTime().date();
            title = resw(rt::kOnVacationBefore) + resultsTwoDigits(day.day()) + QLatin1Char('.') + resultsTwoDigits(day.month());
        }
        const QString what = vacation && vacation->what() ? *vacation->what() : resw(rt::kVacationWhat);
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
        std::optional<QString> back = _returnReport;
        if (!back && !active && vacation) back = vacation->returnedReport();
        if (back) {
            const QString text = *back;
            o.sections.append([text] { return objNote(text, objtone::soft, {}, QStringLiteral("results-return")); });
        }
    }

    if (_error) {
        const QString text = *_error;
        o.sections.append(
            [text] { return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("results-error")); });
    }

    if (_editingGoal) {
        o.primary = ObjAct{resw(acting ? rt::kSaving : rt::kSaveGoal), QStringLiteral("check"),
                           acting ? std::function<void()>() : std::function<void()>(later(&MyResultsObject::saveGoal)),
                           false, QStringLiteral("results-goal-save"), {}};
        o.more.append(ObjAct{resw(rt::kKeepGoal), QStringLiteral("close"),
                             [self] {
                                 if (self) self->keepGoal();
                             },
                             false, QStringLiteral("results-goal-keep"), {}});
    } else {
        o.primary = ObjAct{resw(_goal ? rt::kChangeGoal : rt::kSetGoal), QStringLiteral("star_border"),
                           [self] {
                               if (self) self->startEditGoal();
                           },
                           false, QStringLiteral("results-goal-edit"), {}};
    }
    if (_goal)
        o.more.append(ObjAct{resw(rt::kClearGoal), QStringLiteral("delete_outline"),
                             acting ? std::function<void()>() : std::function<void()>(later(&MyResultsObject::clearGoal)),
                             false, QStringLiteral("results-goal-clear"), {}});
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(myResults, "my-results", [](const ObjectPanelAsk&) -> QWidget* { return new MyResultsObject; });

}  // namespace quandrel
