/*
 * Picks a workspace card for a request by testing patterns from the most specific to the broadest.
 * teamIntent first looks for a numbered proposal or task, then asks the yes-or-no tests about
 * waiting decisions, people, proposals, tasks and news. Several of these can be true for one
 * request, so their order is part of the result. Requests from outside the team stop before the
 * first test.
 */
#include "shell/answers/account/intent_team.h"

#include "shell/live/shell_live.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The workspace words several tests share.
const QString& teamWords() {
    // A pattern fragment, not a full pattern: the brackets keep its alternatives together when it
    // is joined to other text. They also add a capturing group, which matters to a caller that
    // reads groups by number.
    static const QString t = u"(команд|фарн[аеиуы]|разработчик|девелопер)"_s;
    return t;
}

bool teamHit(const QString& pattern, const QString& text) { return patternHits(rx(pattern), text); }

// Group `group` of the first match read as a number; the patterns allow at most six digits.
std::optional<qint64> teamNumberIn(const QString& pattern, const QString& text, int group) {
    const QRegularExpressionMatch m = rx(pattern).match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 n = m.captured(group).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Reads group 1. The callers allow three digits at most, so the value fits an int.
std::optional<int> teamCapturedInt(const QString& pattern, const QString& text) {
    const QRegularExpressionMatch m = rx(pattern).match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool asksAwaiting(const QString& t) {
    if (teamHit(u"(жд[её]т|ждут|ожида\\p{L}*)\\s+(\\p{L}+\\s+){0,2}?(решени|ревью|одобрени|приняти)"_s, t)) return true;
    static const QString proposalOrTeam = u"(предлож|"_s + teamWords() + u")"_s;
    // "принять" or "решить" is too common alone and needs a proposal or team word beside it.
    if (teamHit(u"(принять|решить)"_s, t) && teamHit(proposalOrTeam, t)) return true;
    return teamHit(u"(?:^|[^\\p{L}])(на ревью|на решении)(?![\\p{L}])"_s, t);
}

bool asksPeople(const QString& t) {
    static const QString busyTeam =
        u"(чем|над\\s+чем)\\s+(\\p{L}+\\s+)?(занят\\p{L}*|работа\\p{L}*)\\s+(\\p{L}+\\s+)?"_s + teamWords();
    static const QString peopleOf = u"(люди|состав|участник\\p{L}*|кто)\\s+(в\\s+|из\\s+)?"_s + teamWords();
    return teamHit(u"кто\\s+(\\p{L}+\\s+){0,2}?(над\\s+чем|чем|что)\\s+(\\p{L}+\\s+)?(работа|занят|дела)"_s, t) ||
           teamHit(busyTeam, t) || teamHit(peopleOf, t);
}

bool asksProposals(const QString& t) {
    if (teamHit(u"предлож"_s, t) && teamHit(teamWords(), t)) return true;
    // The short form must stand as a whole word: "пр" and "пры" hit, "прибыль" does not.
    return teamHit(u"(пул+\\s*реквест|pull\\s*request|(?:^|[^\\p{L}])пр(ы|ов)?(?![\\p{L}]))"_s, t);
}

bool asksTasks(const QString& t) {
    static const QString teamOrBoard = u"("_s + teamWords() + u"|доск)"_s;
    if (teamHit(u"задач"_s, t) && teamHit(teamOrBoard, t)) return true;
    if (teamHit(u"(канбан|доск\\p{L}* задач)"_s, t)) return true;
    return teamHit(u"в работе"_s, t) && teamHit(teamWords(), t);
}

bool asksFeed(const QString& t) {
    return teamHit(teamWords(), t) &&
           teamHit(u"(что нового|как дела|что происходит|что случилось|лент|событи|новост)"_s, t);
}

}  // namespace

// Needs a why word, a check or failure word and a number together. "почему упал бэкенд в пр 41"
// has all three and gives 41.
std::optional<qint64> checksQuestionNumber(const QString& text) {
    if (!teamHit(u"(почему|зачем|что не так|что сломал\\p{L}*|из-за чего|где ошибк\\p{L}*|why)"_s, text)) return std::nullopt;
    if (!teamHit(u"(тест\\p{L}*|проверк\\p{L}*|конвейер\\p{L}*|сборк\\p{L}*|бэкенд|ci(?![\\p{L}])|check\\p{L}*|красн\\p{L}*|"
                 u"упал\\p{L}*|не прош\\p{L}*|fail\\p{L}*)"_s,
                 text))
        return std::nullopt;
    // The closing lookahead refuses a seventh digit, so 1234567 gives no number instead of its
    // first six digits.
    return teamNumberIn(u"(?:предложени\\p{L}*|пр|pr|пул+\\s*реквест\\p{L}*|pull\\s*request|№|#)\\s*(?:№|#|номер\\s*)?\\s*"
                        u"(\\d{1,6})(?![\\d])"_s,
                        text, 1);
}

std::optional<int> _periodDays(const QString& text) {
    if (const auto days = teamCapturedInt(u"за\\s+(\\d{1,3})\\s*(дн\\p{L}*|день|сут\\p{L}*)"_s, text)) return days;
    // Must come before the plain week test: "за 3 недели" gives 3 * 7 = 21 here, while the bare
    // "недел" below would make it 7.
    if (const auto weeks = teamCapturedInt(u"за\\s+(\\d{1,2})\\s*недел"_s, text)) return *weeks * 7;
    if (teamHit(u"(сегодня|за сутки|за день)"_s, text)) return 1;
    if (teamHit(u"(за\\s+(эту\\s+|последнюю\\s+)?неделю|за\\s+7\\s*дн|недел)"_s, text)) return 7;
    if (teamHit(u"(за\\s+(этот\\s+|последний\\s+)?месяц|за\\s+30)"_s, text)) return 30;
    return std::nullopt;
}

std::optional<IntentAnswer> teamIntent(const QString& heard, ShellLive* live) {
    if (!live || !live->inTeam()) return std::nullopt;
    const QString& t = heard;
    // Must precede the proposal test, which would also match "почему упали тесты в пр 41" and show
    // the proposal instead of its checks.
    if (const auto n = checksQuestionNumber(t)) return checksCard(*n, *live);
    if (const auto n = teamNumberIn(u"(?:^|[^\\p{L}])(предложени\\p{L}*|пр|pr|пул+\\s*реквест\\p{L}*|pull\\s*request)\\s*"
                                    u"(?:№|#|номер\\s*)?\\s*(\\d{1,6})(?![\\d])"_s,
                                    t, 2))
        return proposalCard(*n, *live);
    // The number is group 2, since group 1 holds the noun. Testing it before asksTasks lets
    // "задача 12 команды" open that task and not the list.
    if (const auto n = teamNumberIn(u"(?:^|[^\\p{L}])(задач\\p{L}*|таск\\p{L}*|issue)\\s*(?:№|#|номер\\s*)?\\s*(\\d{1,6})(?![\\d])"_s,
                                    t, 2))
        return taskCard(*n, *live);
    // Goes before asksProposals: "какие предложения команды ждут решения" satisfies both and is
    // meant for this card.
    if (asksAwaiting(t)) return awaitingCard(*live);
    if (asksPeople(t)) return peopleCard(*live);
    // No named period is passed on as an empty value, not as a default number of days.
    if (asksProposals(t)) return proposalsCard(*live, _periodDays(t));
    if (asksTasks(t)) return tasksCard(*live);
    if (asksFeed(t)) return feedCard(*live);
    return std::nullopt;
}

}  // namespace quandrel
