// Questions the server answers again on a schedule and sends to Telegram.
#include "shell/answers/talk/schedules.h"

#include <QPointer>
#include <exception>

#include "l10n/schedule_texts.h"
#include "services/api_exception.h"
#include "shell/answers/later_card.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace sc = scheduleTexts;

// Verbs with \p{L}* take their endings along, so blanking one out of the request leaves no stub
// behind. "шли" and "пиши" must end there, which keeps longer words starting with them from
// matching.
const QString& sendVerbRx() {
    static const QString p =
        uR"rx((присыла\p{L}*|пришли\p{L}*|отправля\p{L}*|скидыва\p{L}*|шли(?![\p{L}])|пиши(?![\p{L}])|напомина\p{L}*|send|надсила\p{L}*))rx"_s;
    return p;
}
const QString& repeatRx() {
    static const QString p =
        uR"rx((кажд\p{L}* (утро|день|вечер|будний день)|ежедневно|по утрам|по вечерам|по будням|по выходным|every (day|morning|evening|weekday)|daily|щодня|щоранку|щовечора))rx"_s;
    return p;
}
// Captures the hour, optional minutes and an optional part of the day: "в 8:30 вечера" gives 8, 30
// and вечера. The "в" must not follow a letter, so the end of another word is not taken for the
// preposition.
const QString& timeRx() {
    static const QString p =
        uR"rx((?:(?:^|[^\p{L}])в|at)\s*(\d{1,2})(?:[:.](\d{2}))?\s*(утра|вечера|дня|ночи|am|pm)?)rx"_s;
    return p;
}
// The same shape as timeRx without the number groups, used for blanking the time out. Keep the two
// in step: a form that just timeRx knows would set the time and also stay in the question.
const QString& timeWordsRx() {
    static const QString p = uR"rx((?:(?:^|[^\p{L}])в|at)\s*\d{1,2}(?:[:.]\d{2})?\s*(утра|вечера|дня|ночи|am|pm)?)rx"_s;
    return p;
}
// The character after the word is looked at but not consumed. In "мне пожалуйста" the space is
// thus still there to open the second match.
const QString& fillerRx() {
    static const QString p =
        uR"rx((?:^|[^\p{L}])(мне|me|в телеграм\p{L}*|в телегу|в tg|to telegram|пожалуйста|please|утром|вечером|мені)(?![\p{L}]))rx"_s;
    return p;
}
// Anchored at the start, so a longer request that mentions a mailing further on is not taken for a
// wish to see the list.
const QString& listRx() {
    static const QString p =
        uR"rx(^(мои |все )?(рассылк\p{L}*|расписани\p{L}*|подписк\p{L}* в телеграм|my schedules|мої розсилки))rx"_s;
    return p;
}

bool schedHits(const QString& pattern, const QString& text, bool ci = false) { return patternHits(rx(pattern, ci), text); }

QString scheduleLowered(const QString& text) { return text.toLower().replace(u'ё', u'е').trimmed(); }

// Puts a space in place of the match, so the words around it do not run together; simplified()
// later collapses the gaps.
QString scheduleBlankOut(QString text, const QString& pattern, bool ci) { return text.replace(rx(pattern, ci), u" "_s); }

// Drops punctuation left at the ends once the schedule words are gone: ", сводка" becomes
// "сводка".
QString scheduleTrimRuns(QString text) {
    static const QString marks = u",.:;—-"_s;
    qsizetype from = 0;
    while (from < text.size() && marks.contains(text.at(from))) ++from;
    qsizetype to = text.size();
    while (to > from && marks.contains(text.at(to - 1))) --to;
    return text.mid(from, to - from).trimmed();
}

IntentAnswer scheduleBase(const QString& title) {
    IntentAnswer a = figuresCard(u"messages"_s, tone::cyan, title);
    a.notUnderstood = false;
    return a;
}

// Days are digits from 1 for Monday to 7 for Sunday. A set other than the two named here reads as
// every day.
QString scheduleDaysWords(const QString& days) {
    if (days == u"12345"_s) return u8(sc::kWorkdays);
    if (days == u"67"_s) return u8(sc::kWeekend);
    return u8(sc::kEveryDay);
}

// Reports failures as reply text instead of throwing, unlike deleteSchedule. A 409 means the limit
// of schedules is reached and has its own wording.
QCoro::Task<QString> createSchedule(QPointer<ShellLive> live, SendSchedule schedule) {
    std::exception_ptr failure;
    OracleSchedule made;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        made = co_await live->aiScheduleAdd(schedule.question, schedule.time, schedule.days);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException& e) {
            if (e.statusCode() == 409) co_return u8(sc::kTooMany);
        } catch (...) {
        }
        co_return u8(sc::kFailed) + errorTextFor(failure);
    }
    // The time and question quoted are the ones the server returned, not the ones sent.
    co_return u8(sc::kDone) + made.when + u8(sc::kDoneMiddle) + made.question + u8(sc::kDoneEnd);
}

QCoro::Task<QString> deleteSchedule(QPointer<ShellLive> live, QString id, QString question) {
    if (!live) throw std::runtime_error("the live store is gone");
    co_await live->aiScheduleDelete(id);
    co_return u8(sc::kDeleted) + question + u"»."_s;
}

QCoro::Task<IntentAnswer> schedulesLater(QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const OracleSchedules list = co_await live->aiSchedules();
    co_return schedulesAnswer(list, live.data());
}

}  // namespace

// Needs both a repeat phrase and a sending verb; one alone is an ordinary request. "Каждое утро
// присылай мне сводку в 8:30" gives the question "сводку", the time "08:30" and the days
// "1234567".
std::optional<SendSchedule> scheduleIn(const QString& raw) {
    const QString t = scheduleLowered(firstChars(raw, kRequestReadLimit));
    if (!schedHits(repeatRx(), t, true) || !schedHits(sendVerbRx(), t, true)) return std::nullopt;

    SendSchedule out;
    if (schedHits(u"(будн|weekday)"_s, t)) out.days = u"12345"_s;
    else if (schedHits(u"(выходн|weekend)"_s, t)) out.days = u"67"_s;
    else out.days = u"1234567"_s;

    // With no time given, the hour follows the words: "каждый вечер" gives 21, "каждый день" 12,
    // and "ежедневно" or a morning word keeps 9.
    int hour = 9;
    int minute = 0;
    const QRegularExpressionMatch m = rx(timeRx()).match(t);
    if (m.hasMatch()) {
        hour = m.captured(1).toInt();
        minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        const QString part = m.captured(3);
        const bool later = part == u"вечера"_s || part == u"pm"_s || part == u"дня"_s;
        // "7 вечера" becomes 19, while "12 дня" stays 12 because of the check below twelve.
        if (later && hour < 12) hour += 12;
        // Twelve at night is midnight, not noon.
        if ((part == u"ночи"_s || part == u"am"_s) && hour == 12) hour = 0;
    } else if (schedHits(u"(вечер|evening|щовечора)"_s, t)) {
        hour = 21;
    } else if (schedHits(u"(день|day|щодня)"_s, t) && !schedHits(u"(утр|morning|щоранку)"_s, t)) {
        hour = 12;
    }
    // The pattern accepts two-digit numbers of any size, so "в 25" is refused here, and the
    // request is then not treated as a schedule.
    if (hour > 23 || minute > 59) return std::nullopt;

    // What remains after removing the schedule words is the question. A request made of nothing
    // else, such as "присылай каждое утро", leaves it empty and is refused by the length check.
    QString q = t;
    q = scheduleBlankOut(q, sendVerbRx(), true);
    q = scheduleBlankOut(q, repeatRx(), true);
    q = scheduleBlankOut(q, timeWordsRx(), false);
    q = scheduleBlankOut(q, fillerRx(), false);
    q = scheduleTrimRuns(q.simplified());
    if (q.size() <= 2) return std::nullopt;
    out.question = q;
    // Both parts are padded with zeros to two digits: 9 and 5 give "09:05".
    out.time = u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
    return out;
}

// Asks for confirmation first; the schedule is sent to the server when the primary button is
// pressed. The lambda holds its own copy of `schedule`.
IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live) {
    IntentAnswer a = scheduleBase(u8(sc::kTitle) + scheduleDaysWords(schedule.days) + u8(sc::kAt) + schedule.time + u"?"_s);
    a.lines.append(DetailLine{u8(sc::kQuestion), u"«"_s + shortText(schedule.question, 60) + u"»"_s});
    a.lines.append(u8(sc::kHowLine));
    IntentStep yes;
    yes.label = u8(sc::kYes);
    yes.primary = true;
    const QPointer<ShellLive> store(live);
    yes.run = [store, schedule] { return createSchedule(store, schedule); };
    a.steps.append(std::move(yes));
    a.steps.append(askStep(u8(sc::kMine), u8(sc::kMineAsk)));
    return a;
}

bool asksForSchedules(const QString& heard, const QString& raw) {
    return schedHits(listRx(), heard) || schedHits(listRx(), scheduleLowered(raw));
}

IntentAnswer schedulesCard(ShellLive* live) {
    return withLater(scheduleBase(u8(sc::kLoading)), live, schedulesLater);
}

// Lists all schedules, with delete buttons for the first three. A null store is accepted here: the
// buttons then fail in deleteSchedule, when pressed. The missing Telegram link is mentioned even
// when the list is empty.
IntentAnswer schedulesAnswer(const OracleSchedules& list, ShellLive* live) {
    const QPointer<ShellLive> store(live);
    const auto& all = list.schedules;
    IntentAnswer a = scheduleBase(all.empty() ? u8(sc::kNone)
                                              : u8(sc::kListTitle) + QString::number(all.size()) + u8(sc::kListOf) +
                                                    QString::number(list.max));
    for (const OracleSchedule& s : all) a.lines.append(DetailLine{u"«"_s + shortText(s.question, 44) + u"»"_s, s.when});
    if (!list.telegramLinked) a.lines.append(u8(sc::kNoTelegram));
    if (all.empty()) a.lines.append(u8(sc::kExample));
    for (size_t i = 0; i < all.size() && i < 3; ++i) {
        IntentStep del;
        del.label = u8(sc::kDelete) + shortText(all[i].question, 16) + u"»"_s;
        del.danger = true;
        // The id and question are copied, as the button outlives `list`; the id goes to the server
        // and the question into the reply.
        del.run = [store, id = all[i].id, question = all[i].question] { return deleteSchedule(store, id, question); };
        a.steps.append(std::move(del));
    }
    return a;
}

}  // namespace quandrel
