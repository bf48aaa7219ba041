/*
 * Answers a request made of several steps, such as finding skins, comparing them and marking the
 * best, with a single card. taskPlanOf turns the text into a TaskPlan or declines it; taskPlanCard
 * returns a titled card at once and leaves the search to its later callback. That runs finishTask,
 * which waits for the live deals, cuts them to the asked count and builds the final card through
 * taskLines and bestOf. The live store is held weakly, as it may vanish in between.
 */
#include "shell/answers/plans/task_plan.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "l10n/step_task_texts.h"
#include "shell/live/shell_live.h"
#include "shell/words/intent_query.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace stt = stepTaskTexts;

QString taskWord(const char* text) { return QString::fromUtf8(text); }

constexpr int kMonthDays = 30;
// Stands for an unknown selling time; being above kMonthDays, it keeps such rows out of the quick
// sellers in bestOf.
constexpr qint64 kNoDays = 999;

struct TaskPatterns {
    QRegularExpression find, compare, best, countWord, separator;
};

const TaskPatterns& taskPatterns() {
    static const TaskPatterns p = [] {
        TaskPatterns t;
        t.find = rx(uR"~(^(?:zirudor)~"_s + QChar(0x0430) +
                    uR"~([,\s]+)?(найди|подбери|покажи|выбери|дай|find|show)\s+(.+)$)~"_s);
        t.compare = rx(uR"~((сравни\p{L}*|сопостав\p{L}*|compare))~"_s);
        t.best = rx(
            uR"~(((отметь|выдели|выбери|назови|покажи|скажи|определи)\s+(\p{L}+\s+)?(лучш\p{L}*|самы\p{L}* выгодн\p{L}*)|лучший из них|какой лучше|best one|pick the best))~"_s);
        t.countWord = rx(uR"~(^(\d{1,2}|один|одну|два|две|три|четыре|пять|шесть|семь|восемь|пару|two|three|four|five)\s)~"_s);
        // A full stop splits only before whitespace, so 0.15 stays whole, and a lone "и" only
        // before a listed verb, so "ak-47 и awp" stays one query. The lookahead leaves that verb
        // in the next part for compare and best.
        t.separator = rx(
            uR"~(\s*(?:,|;|\.\s|\s+(?:и\s+)?(?:потом|затем|после\s+этого|then|and then)\s+|\s+и\s+(?=(?:сравни|отметь|выдели|выбери|назови|скажи|определи)))\s*)~"_s);
        return t;
    }();
    return p;
}

int numberWordValue(const QString& word) {
    struct NumberWord {
        const char16_t* word;
        int value;
    };
    // Covers every word countWord can capture; one added to the pattern alone would fail toInt and
    // count as 3.
    static constexpr NumberWord kNumbers[] = {
        {u"один", 1}, {u"одну", 1},   {u"два", 2},   {u"две", 2},    {u"три", 3}, {u"четыре", 4}, {u"пять", 5}, {u"шесть", 6},
        {u"семь", 7}, {u"восемь", 8}, {u"пару", 2}, {u"two", 2}, {u"three", 3}, {u"four", 4}, {u"five", 5},
    };
    for (const NumberWord& n : kNumbers)
        if (word == QStringView(n.word)) return n.value;
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok ? n : 3;
}

qint64 daysToSell(const BuyRecommendation& row) {
    if (row.velocity && row.velocity->sellDays) return *row.velocity->sellDays;
    return kNoDays;
}

// NaN compares false with everything, which would break the ordering max_element relies on, so it
// ranks last together with a missing percent.
double percentOrLowest(const BuyRecommendation& row) {
    const std::optional<double>& p = row.lisSkinsNetProfitPercent;
    if (!p || std::isnan(*p)) return -std::numeric_limits<double>::infinity();
    return *p;
}

QString sellTimeOf(const BuyRecommendation& row) {
    if (!row.velocity) return taskWord(stt::kNoSpeed);
    return row.velocity->sellText();
}

QString weeklySales(double perWeek) {
    if (!std::isfinite(perWeek)) return u"0"_s;
    const double r = std::round(perWeek);  // halves away from zero
    if (std::fabs(r) > 1e15) return u"0"_s;
    return QString::number(static_cast<qint64>(r));
}

QString titleOfTask(const TaskPlan& task) {
    QString t = taskWord(stt::kDoing);
    if (task.compare) t += taskWord(stt::kDoingCompare);
    if (task.best) t += taskWord(stt::kDoingBest);
    return t + taskWord(stt::kEllipsis);
}

IntentAnswer taskShell(QRgb accent, const QString& title) {
    return figuresCard(u"buying"_s, accent, title);
}

// The buying board limited to exactly these skins.
DealQuery boardOfRows(const TaskPlan& task, const QList<BuyRecommendation>& rows) {
    DealQuery q;
    q.sort = u"best"_s;
    q.count = 5;
    q.label = task.query;
    for (const BuyRecommendation& r : rows) q.names << r.marketHashName;
    return q;
}

// Takes both arguments by value: the coroutine outlives the call that starts it, and references
// could dangle while it is suspended.
QCoro::Task<IntentAnswer> finishTask(TaskPlan task, QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const DealsPage page = co_await live->findDeals(parseDeal(task.query));
    // The store may be destroyed during the wait, so the pointer is tested again; the exception
    // reaches whoever awaits the task.
    if (!live) throw std::runtime_error("the live store is gone");
    const QList<BuyRecommendation> rows = page.rows.mid(0, task.count);

    if (rows.isEmpty()) {
        IntentAnswer a = taskShell(tone::muted, taskWord(stt::kNoneHead) + task.query + taskWord(stt::kNoneTail));
        a.lines << taskWord(stt::kNoneLine);
        a.steps << askStep(taskWord(stt::kBestDeals), taskWord(stt::kBestDealsAsk), true);
        co_return a;
    }

    // taskLines runs bestOf on the same cut list, so the title, the chart step and the winner line
    // name the same skin.
    const std::optional<BuyRecommendation> winner = task.best ? bestOf(rows) : std::nullopt;
    const QString n = QString::number(rows.size());
    IntentAnswer a = taskShell(tone::cyan, winner ? QString(taskWord(stt::kBestOfHead) + n + u": "_s + winner->marketHashName)
                                                  : QString(taskWord(stt::kCompared) + n));
    a.topic = u"deals"_s;
    for (const DetailLine& line : taskLines(task, rows)) a.lines << line;
    IntentStep board = openStep(taskWord(stt::kOpenBuying), u"buying"_s, true);
    board.deal = boardOfRows(task, rows);
    a.steps << board;
    if (winner) {
        IntentStep chart;
        chart.label = taskWord(stt::kChart) + winner->marketHashName;
        chart.chart = winner->marketHashName;
        a.steps << chart;
    }
    co_return a;
}

}  // namespace

std::optional<TaskPlan> taskPlanOf(const QString& text) {
    const TaskPatterns& p = taskPatterns();
    // Cutting comes first and bounds the work of the patterns; the query keeps the lower case and
    // the "е" put in place of "ё".
    QString t = matchableText(text.left(kRequestReadLimit)).toLower();
    t.replace(u'ё', u'е');
    t = t.trimmed();
    QStringList parts;
    for (const QString& part : t.split(p.separator))
        if (!part.trimmed().isEmpty()) parts << part;
    // A single part is no multi-step request. Later checks also decline a first part without a
    // find verb, and a rest that asks neither to compare nor to pick the best.
    if (parts.size() < 2) return std::nullopt;
    const QRegularExpressionMatch found = p.find.match(parts.front());
    if (!found.hasMatch()) return std::nullopt;
    const QString rest = parts.mid(1).join(u' ');
    TaskPlan task;
    task.compare = p.compare.match(rest).hasMatch();
    task.best = p.best.match(rest).hasMatch();
    if (!task.compare && !task.best) return std::nullopt;

    const QString q = found.captured(2).trimmed();
    // The added space lets a bare number match the closing \s. "найди 5 ножей, сравни" gives count
    // 5 and query "ножей"; with "5" alone nothing would be left, so the query stays "5".
    const QRegularExpressionMatch counted = p.countWord.match(q + u' ');
    int count = 3;
    task.query = q;
    if (counted.hasMatch()) {
        count = numberWordValue(counted.captured(1));
        const QString query = q.mid(counted.captured(1).size()).trimmed();
        if (!query.isEmpty()) task.query = query;
    }
    // Two rows are the least a comparison needs, and six is the ceiling: "один" becomes 2 and "10"
    // becomes 6.
    task.count = std::clamp(count, 2, 6);
    return task;
}

IntentAnswer taskPlanCard(const TaskPlan& task, ShellLive* live) {
    IntentAnswer a = taskShell(tone::cyan, titleOfTask(task));
    a.topic = u"deals"_s;
    // The card may outlive the store; later then throws instead of following a dangling pointer,
    // and a null live ends the same way.
    const QPointer<ShellLive> store(live);
    a.later = [task, store] { return finishTask(task, store); };
    return a;
}

QList<DetailLine> taskLines(const TaskPlan& task, const QList<BuyRecommendation>& rows) {
    QList<DetailLine> lines;
    lines << DetailLine{taskWord(stt::kFoundHead) + QString::number(rows.size()) + taskWord(stt::kFoundOf) +
                            QString::number(task.count),
                        std::nullopt};
    for (const BuyRecommendation& r : rows) {
        std::optional<QString> cost;
        if (r.unitCostMinor) cost = moneyText(*r.unitCostMinor, r.currency.value_or(u"RUB"_s));
        lines << DetailLine{r.marketHashName, cost};
    }
    if (task.compare && rows.size() >= 2) {
        lines << DetailLine{taskWord(stt::kCompareHead), std::nullopt};
        for (const BuyRecommendation& r : rows)
            lines << DetailLine{taskWord(stt::kBullet) + r.marketHashName,
                                _pct(r.lisSkinsNetProfitPercent) + taskWord(stt::kDot) + weeklySales(r.salesPerWeek) +
                                    taskWord(stt::kPerWeek) + sellTimeOf(r)};
    }
    if (task.best) {
        if (const std::optional<BuyRecommendation> winner = bestOf(rows)) {
            lines << DetailLine{taskWord(stt::kStep) + QString::number(task.compare ? 3 : 2) + taskWord(stt::kWinner) +
                                    winner->marketHashName,
                                _pct(winner->lisSkinsNetProfitPercent)};
            // True only when no row is known to sell within 30 days, because bestOf prefers such
            // rows whenever one exists.
            const bool slow = daysToSell(*winner) > kMonthDays;
            lines << DetailLine{taskWord(stt::kWhyHead) + taskWord(slow ? stt::kWhySlow : stt::kWhyMonth) +
                                    taskWord(stt::kWhyTail),
                                std::nullopt};
        }
    }
    return lines;
}

// Speed goes before profit: +8% selling in 10 days beats +12% needing 45, which can win only if no
// row sells within 30 days. The empty check keeps the final dereference valid, as max_element
// would return end().
std::optional<BuyRecommendation> bestOf(const QList<BuyRecommendation>& rows) {
    if (rows.isEmpty()) return std::nullopt;
    QList<const BuyRecommendation*> candidates;
    for (const BuyRecommendation& r : rows)
        if (daysToSell(r) <= kMonthDays) candidates << &r;
    if (candidates.isEmpty())
        for (const BuyRecommendation& r : rows) candidates << &r;
    const auto top = std::max_element(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
        return percentOrLowest(*a) < percentOrLowest(*b);  // the first of equal ones stays
    });
    return **top;
}

// Rounds the magnitude and adds the sign afterwards, so halves move away from zero: 12.34 gives
// 123 tenths and "+12,3%", -3.25 gives 33 and "−3,3%". Zero takes the plus sign.
QString _pct(std::optional<double> percent) {
    if (!percent || !std::isfinite(*percent)) return u"—"_s;
    const double v = *percent;
    const double tenths = std::floor(std::fabs(v) * 10 + 0.5);  // an exact half goes up
    const QString sign = v >= 0 ? u"+"_s : QString(QChar(0x2212));
    QString figure = QString::number(tenths / 10, 'f', 1);
    figure.replace(u'.', u',');
    return sign + figure + u'%';
}

}  // namespace quandrel
