// The demo's answers tell one story: a skin has one market price a day and one asking price of
// ours today, a sale has one cost, one price and one time in every answer that shows it, the
// totals of a period add up from its own list, and every count the screens show beside a list
// is that list's length. Read with the app's own record readers, as the screens read them.
#include <QRegularExpression>
#include <array>
#include <regex>
#include <tuple>
#include <QtTest>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "demo_answers.h"
#include "models/business_report.h"
#include "models/buy_recommendations.h"
#include "models/history_records.h"
#include "models/item_records.h"
#include "models/market_records.h"
#include "models/notification_entry.h"
#include "models/sales_chart.h"
#include "models/money_insights.h"
#include "models/overview.h"
#include "models/decision_records.h"
#include "models/report_records.h"
#include "models/sales_records.h"
#include "models/skin_board_row.h"
#include "models/tax_fee_records.h"
#include "test_registry.h"
#include "services/demo_server.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// One shared zone of a fixed UTC+3, used wherever a sale has to be put on a calendar day or an
// instant written as local time.
const QTimeZone& moscow() {
    static const QTimeZone z = QTimeZone(10800);
    return z;
}

QString storyKey(const Json::const_iterator& it) { return QString::fromStdString(it.key()); }

// The value of one query parameter of an answer's key, or none.
std::optional<QString> keyParam(const QString& key, const QString& name) {
    const qsizetype q = key.indexOf(QLatin1Char('?'));
    if (q < 0) return std::nullopt;
    for (const QString& pair : key.mid(q + 1).split(QLatin1Char('&'))) {
        // The equals sign is part of the prefix, so asking for "day" does not pick up "days=7".
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    }
    return std::nullopt;
}

// Takes the path alone or followed by a query. A longer path with the same start is refused:
// "/items/board" does not match "/items/board/copies".
bool keyIs(const QString& key, const QString& path) {
    return key == QStringLiteral("GET ") + path || key.startsWith(QStringLiteral("GET ") + path + QLatin1Char('?'));
}

// Every sale the answers carry, with the answer it came from.
struct SeenSale {
    // The key of the answer, kept so that a fault can say where the sale was read.
    QString from;
    RecentSale sale;
};

// Reads the statistics' recent lists and the stored history pages. A sale held by several answers
// comes out once for each of them, which oneCostPriceAndTimePerSale needs in order to compare the
// copies.
std::vector<SeenSale> allSales() {
    std::vector<SeenSale> out;
    const Json& a = demoAnswers();
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (keyIs(k, QStringLiteral("/accounts/sales/stats"))) {
            for (const RecentSale& s : SalesStats::fromJson(*it).recent) out.push_back({k, s});
        } else if (keyIs(k, QStringLiteral("/accounts/sales/history"))) {
            for (const RecentSale& s : SalesHistoryPage::fromJson(*it).sales) out.push_back({k, s});
        }
    }
    return out;
}

// A label for fault messages: the id, failing that the skin's name, failing that a question mark.
QString saleName(const RecentSale& s) { return s.id.value_or(s.marketHashName.value_or(QStringLiteral("?"))); }

// The rounds of the trade-rounds answers that belong to a sale: the skin's, sold within ten
// minutes of it (as the history sheet finds its round).
struct SeenRound {
    QString from;
    TradeRound round;
};

std::vector<SeenRound> roundsOf(const RecentSale& sale) {
    std::vector<SeenRound> out;
    // A sale without a time has no rounds. The caller relies on this: it dereferences confirmedAt
    // inside its loop over the result.
    if (!sale.confirmedAt) return out;
    const Json& a = demoAnswers();
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/accounts/trade-rounds"))) continue;
        for (const TradeRound& r : TradeRoundsReport::fromJson(*it).rounds) {
            // A sale without a skin name is not narrowed by skin; the account and the time still
            // have to fit.
            if (sale.marketHashName && r.marketHashName != *sale.marketHashName) continue;
            if (r.accountLabel != sale.accountLabel) continue;
            // The window reaches ten minutes to either side. It is wide on purpose of finding a
            // round whose time is slightly off, so the caller can then report that the times are
            // not equal.
            if (std::llabs(r.soldAt.secsTo(*sale.confirmedAt)) > 600) continue;
            out.push_back({k, r});
        }
    }
    return out;
}

// Writes minor units the way the sales export does, with a comma and two digits. -1205 gives
// "-12,05"; taking the sign apart from the digits keeps it for amounts under one unit, so -5 gives
// "-0,05".
QString minorText(qint64 v) {
    const qint64 a = std::llabs(v);
    return (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}


// ---- the figures two answers both state ----

// An answer of the file, or none when the file lacks it.
const Json* answerOf(const Json& file, const std::string& key) {
    const Json& a = file.at("answers");
    const auto it = a.find(key);
    return it == a.end() || !it->is_object() ? nullptr : &*it;
}

// One figure two answers both state: a fault names both answers and both figures.
void sameFigure(QStringList& faults, const QString& what, const QString& left, qint64 l, const QString& right, qint64 r) {
    if (l != r)
        faults << what + QStringLiteral(": ") + left + QStringLiteral(" says ") + QString::number(l) + QStringLiteral(", ") + right +
                      QStringLiteral(" says ") + QString::number(r);
}

QString getKey(const std::string& key) { return QString::fromStdString(key); }

// The statistics' total of a currency for the days, or none.
std::optional<CurrencyTotal> statsTotal(const Json& file, const std::string& days, const QString& currency) {
    const Json* a = answerOf(file, "GET /accounts/sales/stats?days=" + days);
    if (!a) return std::nullopt;
    for (const CurrencyTotal& t : SalesStats::fromJson(*a).totals)
        if (t.currency == currency) return t;
    return std::nullopt;
}

// Money written as text ("9 470,00 ₽", "2 143 ₽") in minor units of a hundredth.
std::optional<qint64> moneyOfText(QString text) {
    text.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(QLatin1Char(' ')).remove(QStringLiteral("₽"));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok = false;
    const qint64 whole = parts.value(0).toLongLong(&ok);
    if (!ok) return std::nullopt;
    qint64 cents = 0;
    // A single digit after the comma means tenths, so it is padded on the right: "1,5" gives 50
    // hundredths and 150 in all. Digits past the second are dropped.
    if (parts.size() > 1) cents = parts[1].left(2).leftJustified(2, QLatin1Char('0')).toLongLong(&ok);
    if (!ok) return std::nullopt;
    // The sign is also looked for in the text, because "-0,50" has a whole part of 0 that can't
    // carry it; the result is -50.
    return whole * 100 + (whole < 0 || text.startsWith(QLatin1Char('-')) ? -cents : cents);
}

// The week in the business report: its comparison is the statistics' week.
QStringList weekBusinessAgrees(const Json& file) {
    QStringList faults;
    // The same report is stored under two keys, with and without fresh=1, and both have to agree
    // with the statistics. A key the file lacks is passed over.
    for (const std::string key : {"GET /accounts/business?days=7", "GET /accounts/business?days=7&fresh=1"}) {
        const Json* b = answerOf(file, key);
        if (!b) continue;
        const BusinessReport report = BusinessReport::fromJson(*b);
        // The statistics' total is picked in the report's own currency; without one there is
        // nothing to set the report against.
        const auto t = statsTotal(file, "7", report.currency);
        if (!t) continue;
        const QString stats = QStringLiteral("GET /accounts/sales/stats?days=7 ") + report.currency;
        const PeriodFigures& cur = report.comparison.current;
        sameFigure(faults, QStringLiteral("net profit"), stats + QStringLiteral(" totalNetProfit"), t->totalNetProfit,
                   getKey(key) + QStringLiteral(" profitMinor"), cur.profitMinor);
        sameFigure(faults, QStringLiteral("sales"), stats + QStringLiteral(" count"), t->count, getKey(key) + QStringLiteral(" sold"),
                   cur.sold);
        sameFigure(faults, QStringLiteral("what came in"), stats + QStringLiteral(" totalRevenue"), t->totalRevenue,
                   getKey(key) + QStringLiteral(" landedMinor"), cur.landedMinor);
        // The calendar is compared with the report's own totals, not with the statistics: its days
        // have to add up to the sales and the profit stated above them.
        qint64 sold = 0, profit = 0;
        for (const CalendarDay& d : report.calendar) {
            sold += d.sold;
            profit += d.profitMinor;
        }
        // A report without a calendar is left out, since its zero sums would otherwise read as a
        // difference.
        if (!report.calendar.empty()) {
            sameFigure(faults, QStringLiteral("calendar sales"), getKey(key) + QStringLiteral(" sold"), cur.sold,
                       getKey(key) + QStringLiteral(" calendar"), sold);
            sameFigure(faults, QStringLiteral("calendar profit"), getKey(key) + QStringLiteral(" profitMinor"), cur.profitMinor,
                       getKey(key) + QStringLiteral(" calendar"), profit);
        }
    }
    return faults;
}

// A report's project line says its period's sales and its profit in whole roubles.
QStringList projectLineAgrees(const Json& file) {
    QStringList faults;
    // Captures the days, the sales and the profit, and accepts the two wordings that lead to the
    // profit. The minus may be typographic or plain, and digits may be grouped by a narrow, a
    // no-break or an ordinary space.
    static const QRegularExpression line(QStringLiteral(
        "За (\\d+) дней бот продал (\\d+) .*(?:заработал|после всех комиссий —) ([−\\-\\d\\x{202F}\\x{00A0} ]+)\\x{00A0}?₽"));
    const Json& a = file.at("answers");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/accounts/business"))) continue;
        const BusinessReport report = BusinessReport::fromJson(*it);
        for (const QString& text : report.projectLines) {
            const QRegularExpressionMatch m = line.match(text);
            // Project lines worded in another way are skipped, so a change of wording takes the
            // line out of this check without a fault.
            if (!m.hasMatch()) continue;
            const QString where = k + QStringLiteral(" projectLines");
            sameFigure(faults, QStringLiteral("days"), k + QStringLiteral(" days"), report.days, where, m.captured(1).toLongLong());
            sameFigure(faults, QStringLiteral("sales"), k + QStringLiteral(" sold"), report.comparison.current.sold, where,
                       m.captured(2).toLongLong());
            // The text holds whole roubles, which moneyOfText returns times 100, so both sides are
            // divided by 100. A profit of 214399 therefore matches "2 143": integer division cuts
            // the kopecks and does not round them.
            const std::optional<qint64> said = moneyOfText(m.captured(3));
            // Whole roubles, the kopecks dropped.
            if (said)
                sameFigure(faults, QStringLiteral("profit in roubles"), k + QStringLiteral(" profitMinor"),
                           report.comparison.current.profitMinor / 100, where, *said / 100);
        }
    }
    return faults;
}

// A day of the business calendar reads the same in every report that shows it.
QStringList calendarDaysAgree(const Json& file) {
    QStringList faults;
    // Maps a day to the first answer that showed it and to what that answer said.
    std::map<QString, std::pair<QString, CalendarDay>> first;
    const Json& a = file.at("answers");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/accounts/business"))) continue;
        for (const CalendarDay& d : BusinessReport::fromJson(*it).calendar) {
            // emplace leaves an existing entry alone, so later answers are compared with the first
            // one seen and the fault can name both.
            const auto [seen, fresh] = first.emplace(d.day, std::pair{k, d});
            if (fresh) continue;
            sameFigure(faults, d.day + QStringLiteral(" sales"), seen->second.first, seen->second.second.sold, k, d.sold);
            sameFigure(faults, d.day + QStringLiteral(" profit"), seen->second.first, seen->second.second.profitMinor, k, d.profitMinor);
        }
    }
    return faults;
}

// The overview states its week in one currency, and that is the statistics' total it is held
// against.
QStringList weekOverviewAgrees(const Json& file) {
    QStringList faults;
    const Json* o = answerOf(file, "GET /accounts/overview");
    if (!o) return faults;
    const Overview overview = Overview::fromJson(*o);
    const auto t = statsTotal(file, "7", overview.currency);
    if (!t) return faults;
    const QString stats = QStringLiteral("GET /accounts/sales/stats?days=7 ") + overview.currency;
    sameFigure(faults, QStringLiteral("net profit"), stats + QStringLiteral(" totalNetProfit"), t->totalNetProfit,
               QStringLiteral("GET /accounts/overview profitPerWeekMinor"), overview.profitPerWeekMinor);
    // The count is optional: an overview without it is still checked on profit, which
    // aMissingFigureIsLeftOut depends on.
    if (overview.weekSoldCount)
        sameFigure(faults, QStringLiteral("sales"), stats + QStringLiteral(" count"), t->count,
                   QStringLiteral("GET /accounts/overview weekSoldCount"), *overview.weekSoldCount);
    return faults;
}

// The accounts' windows add up to the statistics of the same days: sales, profit, turnover.
QStringList accountWindowsAgree(const Json& file, qint64 days) {
    QStringList faults;
    const Json* p = answerOf(file, "GET /accounts/pnl-by-account");
    if (!p) return faults;
    const PnlByAccount pnl = PnlByAccount::fromJson(*p);
    // Per currency: sales, profit and turnover, in that order, summed over the accounts. Adding
    // amounts across currencies would mean nothing.
    std::map<QString, std::array<qint64, 3>> sums;
    for (const AccountPnl& acc : pnl.accounts)
        if (const auto w = acc.window(days)) {
            // An account without a window of this length adds nothing, and a currency in which no
            // account has one gets no entry and is not compared.
            auto& s = sums[acc.currency];
            s[0] += w->soldCount;
            s[1] += w->profitMinor;
            s[2] += w->turnoverMinor;
        }
    for (const auto& [currency, s] : sums) {
        // The window's length also picks the statistics' key, so a period with no stored
        // statistics is passed over.
        const auto t = statsTotal(file, std::to_string(days), currency);
        if (!t) continue;
        const QString stats = QStringLiteral("GET /accounts/sales/stats?days=") + QString::number(days) + QLatin1Char(' ') + currency;
        const QString acc = QStringLiteral("GET /accounts/pnl-by-account ") + QString::number(days) + QStringLiteral("-day windows ");
        sameFigure(faults, QStringLiteral("sales"), stats + QStringLiteral(" count"), t->count, acc + QStringLiteral("soldCount"), s[0]);
        sameFigure(faults, QStringLiteral("net profit"), stats + QStringLiteral(" totalNetProfit"), t->totalNetProfit,
                   acc + QStringLiteral("profitMinor"), s[1]);
        sameFigure(faults, QStringLiteral("what came in"), stats + QStringLiteral(" totalRevenue"), t->totalRevenue,
                   acc + QStringLiteral("turnoverMinor"), s[2]);
    }
    return faults;
}

// The sales history of a period as the demo server pages it: its total is the statistics' count
// and «Ещё» reaches that many sales, each inside the period, each its own.
QStringList historyHoldsTheCount(const Json& file) {
    QStringList faults;
    // Built without a clock, so the sales keep the file's dates and the period can be measured
    // from the story day.
    const std::shared_ptr<DemoServer> server = DemoServer::fromJson(file);
    const QDate storyDay = QDate::fromString(QString::fromStdString(file.at("storyDay").get<std::string>()), Qt::ISODate);
    // The midnight that ends the story day in Moscow. Periods are measured back from here with one
    // day to spare: for 7 days and a story day of 15 December, a sale must be later than the
    // midnight that begins 8 December and no later than this moment.
    const QDateTime dayEnd(storyDay.addDays(1), QTime(0, 0), moscow());
    for (const std::string days : {"1", "7", "30", "90", "365", "all"}) {
        const Json* statsAnswer = answerOf(file, "GET /accounts/sales/stats?days=" + days);
        if (!statsAnswer) continue;
        // The history's total does not split by currency, so the statistics' counts are added up
        // over all of theirs.
        qint64 count = 0;
        for (const CurrencyTotal& t : SalesStats::fromJson(*statsAnswer).totals) count += t.count;
        const QString history = QStringLiteral("GET /accounts/sales/history?days=") + QString::fromStdString(days);
        const QString stats = QStringLiteral("GET /accounts/sales/stats?days=") + QString::fromStdString(days);
        std::set<QString> ids;
        // -1 means no page has been read yet. If the first request already fails, it stays and the
        // comparison after the loop reports -1 against 0 held.
        qint64 total = -1, held = 0;
        for (qint64 offset = 0;; ) {
            const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/accounts/sales/history"),
                                                       {{QStringLiteral("days"), QString::fromStdString(days)},
                                                        {QStringLiteral("offset"), QString::number(offset)},
                                                        {QStringLiteral("limit"), QStringLiteral("100")}});
            if (status != 200) break;
            const SalesHistoryPage page = SalesHistoryPage::fromJson(body);
            if (total < 0) {
                total = page.total;
                sameFigure(faults, QStringLiteral("sales"), stats + QStringLiteral(" count"), count, history + QStringLiteral(" total"),
                           total);
            }
            for (const RecentSale& s : page.sales) {
                ++held;
                const QString name = saleName(s);
                // insert tells whether the id is new, so this catches a sale repeated on the same
                // page or on a later one, such as pages that overlap.
                if (!s.id || !ids.insert(*s.id).second) faults << history + QStringLiteral(": ") + name + QStringLiteral(" twice or without id");
                // The branches form one chain, so a sale gives at most one fault here, and the
                // later ones can read fields this one has found present. For a buyer's 10000 the
                // price must be 9500, and 9500 less 5% is 9025, from which the outlay is taken;
                // the net profit may differ by one minor unit for rounding.
                if (!s.price || !s.costMinor || !s.confirmedAt || s.accountLabel.isEmpty())
                    faults << history + QStringLiteral(": ") + name + QStringLiteral(" lacks its price, cost, time or account");
                else if (s.buyerPaidMinor && s.netProfit && !s.profitEstimated &&
                         (*s.price != std::llround(double(*s.buyerPaidMinor) * 0.95) ||
                          std::llabs(std::llround(double(*s.price) * 0.95) - outlayFromShelfCost(*s.costMinor) - *s.netProfit) > 1))
                    faults << history + QStringLiteral(": ") + name + QStringLiteral("'s price or net profit is not its own figures'");
                else if (days != "all" && (*s.confirmedAt <= dayEnd.addDays(-1 - std::stoll(days)) || *s.confirmedAt > dayEnd))
                    faults << history + QStringLiteral(": ") + name + QStringLiteral(" sold at ") +
                                  s.confirmedAt->toString(Qt::ISODate) + QStringLiteral(", outside the period");
            }
            // Moves on by what actually came, not by the limit asked for, so a short page does not
            // skip sales.
            offset += qint64(page.sales.size());
            // The empty page ends the loop even when the total promises more; without that test
            // the same offset would be asked for again without end.
            if (page.sales.empty() || offset >= page.total) break;
        }
        // Catches a total that is right while the pages hold fewer or more sales than it says.
        sameFigure(faults, QStringLiteral("sales paged"), history + QStringLiteral(" total"), total, history + QStringLiteral(" pages"), held);
    }
    return faults;
}

// The sales history of a period adds up to its statistics, per currency: what came in (each
// sale's price), the sale fee (what the buyer paid less the price) and the net profit.
enum class HistoryFigure { revenue, saleFee, netProfit };

// Asks for a period's history, sums the chosen figure by currency and sets each sum against the
// total the statistics state.
QStringList historySumsToTheStats(const Json& file, HistoryFigure figure) {
    QStringList faults;
    const std::shared_ptr<DemoServer> server = DemoServer::fromJson(file);
    // Both labels begin with a space because they are appended straight to an answer's key and
    // currency in the fault.
    const char* statsField = figure == HistoryFigure::revenue ? " totalRevenue" : figure == HistoryFigure::saleFee ? " totalSaleFee" : " totalNetProfit";
    const char* saleField = figure == HistoryFigure::revenue ? " sum of price" : figure == HistoryFigure::saleFee ? " sum of buyerPaidMinor - price" : " sum of netProfit";
    for (const std::string days : {"1", "2", "7", "14", "30", "60", "90", "365", "all"}) {
        const Json* statsAnswer = answerOf(file, "GET /accounts/sales/stats?days=" + days);
        if (!statsAnswer) continue;
        // The limit is far above the 100 used for paging, to bring the whole period in one answer;
        // a sum over a cut list would differ from the totals.
        const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/accounts/sales/history"),
                                                   {{QStringLiteral("days"), QString::fromStdString(days)},
                                                    {QStringLiteral("offset"), QStringLiteral("0")},
                                                    {QStringLiteral("limit"), QStringLiteral("100000")}});
        if (status != 200) continue;
        std::map<QString, qint64> sums;
        for (const RecentSale& s : SalesHistoryPage::fromJson(body).sales) {
            // A sale without a currency belongs to no total and can't be added to one.
            if (!s.currency) continue;
            qint64& sum = sums[*s.currency];
            if (figure == HistoryFigure::revenue) sum += s.price.value_or(0);
            else if (figure == HistoryFigure::saleFee) sum += s.buyerPaidMinor && s.price ? *s.buyerPaidMinor - *s.price : 0;
            else sum += s.netProfit.value_or(0);
        }
        // Indexing sums for a currency with no sales gives 0, so a total stated without any sale
        // behind it still shows as a difference.
        for (const CurrencyTotal& t : SalesStats::fromJson(*statsAnswer).totals) {
            const qint64 stated = figure == HistoryFigure::revenue ? t.totalRevenue
                                  : figure == HistoryFigure::saleFee ? t.totalSaleFee
                                                                     : t.totalNetProfit;
            const QString period = QString::fromStdString(days) + QLatin1Char(' ') + t.currency;
            sameFigure(faults, QStringLiteral("sales of ") + period,
                       QStringLiteral("GET /accounts/sales/stats?days=") + period + QLatin1String(statsField), stated,
                       QStringLiteral("GET /accounts/sales/history?days=") + period + QLatin1String(saleField), sums[t.currency]);
        }
    }
    return faults;
}

// The history of a period as the demo server pages it, every sale of it in one page.
std::vector<RecentSale> historyOf(const DemoServer& server, const QString& days) {
    const auto [status, body] = server.answer(QStringLiteral("GET"), QStringLiteral("/accounts/sales/history"),
                                              {{QStringLiteral("days"), days},
                                               {QStringLiteral("offset"), QStringLiteral("0")},
                                               {QStringLiteral("limit"), QStringLiteral("100000")}});
    return status == 200 ? SalesHistoryPage::fromJson(body).sales : std::vector<RecentSale>{};
}

// The demo's day moved to the story's and to one 18 days on (the story's 13 December becomes
// a 31 December): what the history sums to must follow the move.
std::vector<std::pair<QString, std::shared_ptr<DemoServer>>> demoDays(const Json& file) {
    const QDate storyDay = QDate::fromString(QString::fromStdString(file.at("storyDay").get<std::string>()), Qt::ISODate);
    return {{QString(), DemoServer::fromJson(file)},
            {QStringLiteral(" (18 days on)"), DemoServer::fromJson(file, QDateTime(storyDay.addDays(18), QTime(11, 0), moscow()))}};
}

// Each period's top skins are that period's sales of the skin: its count, what came in and its
// net profit; the list runs from the most revenue down and leaves out no skin that brought more
// than one it lists.
QStringList topSkinsAreThePeriodsSales(const Json& file) {
    QStringList faults;
    for (const auto& [when, server] : demoDays(file)) {
        // The empty entry stands for the key with no days at all, the period the server gives when
        // none is asked for.
        for (const std::string days : {"", "1", "2", "7", "14", "30", "60", "90", "365", "all"}) {
            const std::string key = "GET /accounts/sales/stats" + (days.empty() ? std::string() : "?days=" + days);
            // The stored answer tells whether the period exists and how long it is; the skins
            // themselves are read from the server's answer further down.
            const Json* stored = answerOf(file, key);
            if (!stored) continue;
            QList<std::pair<QString, QString>> query;
            if (!days.empty()) query = {{QStringLiteral("days"), QString::fromStdString(days)}};
            const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/accounts/sales/stats"), query);
            const SalesStats stats = SalesStats::fromJson(body);
            // The length comes from the answer's own field, so the key without days is matched to
            // the right history. 0 stands for all time.
            const qint64 period = stored->at("days").get<qint64>();
            const QString history = QStringLiteral("GET /accounts/sales/history?days=") +
                                    (period == 0 ? QStringLiteral("all") : QString::number(period)) + when;
            // Keyed by skin and currency, holding the number of sales, the sum of prices and the
            // sum of net profits. One skin sold in two currencies makes two entries.
            std::map<std::pair<QString, QString>, std::array<qint64, 3>> sums;
            for (const RecentSale& s : historyOf(*server, period == 0 ? QStringLiteral("all") : QString::number(period))) {
                auto& sum = sums[{s.marketHashName.value_or(QString()), s.currency.value_or(QString())}];
                ++sum[0];
                sum[1] += s.price.value_or(0);
                sum[2] += s.netProfit.value_or(0);
            }
            const QString at = getKey(key) + when + QStringLiteral(" topSkins ");
            std::set<std::pair<QString, QString>> listed;
            // The smallest revenue listed so far. Starting at the largest value lets the first
            // skin pass the order test.
            qint64 least = std::numeric_limits<qint64>::max();
            for (const SkinRevenue& t : stats.topSkins) {
                // find is used instead of indexing so that a listed skin without sales doesn't
                // create an entry; it is compared with zeros instead.
                const auto held = sums.find({t.marketHashName, t.currency});
                const std::array<qint64, 3> sum = held == sums.end() ? std::array<qint64, 3>{} : held->second;
                const QString skin = t.marketHashName + QLatin1Char(' ') + t.currency;
                sameFigure(faults, skin + QStringLiteral(" sales"), at + QStringLiteral("count"), t.count, history + QStringLiteral(" sales"), sum[0]);
                sameFigure(faults, skin + QStringLiteral(" revenue"), at + QStringLiteral("revenue"), t.revenue,
                           history + QStringLiteral(" sum of price"), sum[1]);
                if (t.netProfit)
                    sameFigure(faults, skin + QStringLiteral(" net profit"), at + QStringLiteral("netProfit"), *t.netProfit,
                               history + QStringLiteral(" sum of netProfit"), sum[2]);
                // Equal revenues may stand in either order, as only a larger figure below a
                // smaller one is a fault.
                if (t.revenue > least) faults << at + skin + QStringLiteral(" brought more than the skin above it");
                least = std::min(least, t.revenue);
                listed.insert({t.marketHashName, t.currency});
            }
            // An empty list is judged apart, because least then still holds its starting value and
            // could not show any skin as left out.
            if (stats.topSkins.empty() && !sums.empty()) faults << at + QStringLiteral("empty, ") + history + QStringLiteral(" holds sales");
            // A list may stop early but not skip: if it ends at 300, an unlisted skin with 400 is
            // a fault, while one with 300 only ties with the last and is accepted.
            for (const auto& [skin, sum] : sums)
                if (!listed.contains(skin) && !stats.topSkins.empty() && sum[1] > least)
                    faults << at + QStringLiteral("leaves out ") + skin.first + QStringLiteral(", which brought ") + QString::number(sum[1]);
        }
    }
    return faults;
}

// The business report's best skins are its period's skins that brought most net profit, each
// with what its sales there net and its share of the period's net profit.
QStringList bestSkinsAreThePeriodsBest(const Json& file) {
    QStringList faults;
    const Json& a = file.at("answers");
    for (const auto& [when, server] : demoDays(file)) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/accounts/business"))) continue;
            QList<std::pair<QString, QString>> query;
            // Turns the key's query back into pairs, so the server is asked exactly what the
            // stored key says, including parameters such as fresh.
            if (k.contains(QLatin1Char('?')))
                for (const QString& pair : k.section(QLatin1Char('?'), 1).split(QLatin1Char('&')))
                    query.append({pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1)});
            const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/accounts/business"), query);
            const BusinessReport report = BusinessReport::fromJson(body);
            // A report that lists no best skins makes no claim to check.
            if (report.best.empty()) continue;
            const QString history = QStringLiteral("GET /accounts/sales/history?days=") + QString::number(report.days) + when;
            std::map<QString, qint64> nets;
            qint64 total = 0;
            for (const RecentSale& s : historyOf(*server, QString::number(report.days))) {
                // The report speaks in one currency. A sale with no currency compares unequal and
                // is left out as well.
                if (s.currency != report.currency) continue;
                nets[s.marketHashName.value_or(QString())] += s.netProfit.value_or(0);
                // The total runs over the period's skins, listed or not, because the shares are
                // parts of the whole net profit.
                total += s.netProfit.value_or(0);
            }
            const QString at = k + when + QStringLiteral(" best ");
            qint64 least = std::numeric_limits<qint64>::max();
            std::set<QString> listed;
            for (const SkinLine& line : report.best) {
                // Indexing gives 0 for a skin with no sales in the period. The entry this may add
                // does no harm below, where listed skins are skipped.
                sameFigure(faults, line.marketHashName + QStringLiteral(" net profit"), at + QStringLiteral("profitMinor"), line.profitMinor,
                           history + QStringLiteral(" sum of netProfit"), nets[line.marketHashName]);
                // The order of the tests matters: a missing share is caught before it is read, and
                // a total that is not positive before it divides. The tolerance admits a share
                // rounded to two decimals: 1234 of 10000 is 0.1234, and 0.12 is 0.0034 away.
                if (!line.shareOfProfit || total <= 0 || std::fabs(*line.shareOfProfit - double(line.profitMinor) / double(total)) > 0.006)
                    faults << at + line.marketHashName + QStringLiteral(": share ") + QString::number(line.shareOfProfit.value_or(-1)) +
                                  QStringLiteral(" of the period's ") + QString::number(total);
                if (line.profitMinor > least) faults << at + line.marketHashName + QStringLiteral(" netted more than the skin above it");
                least = std::min(least, line.profitMinor);
                listed.insert(line.marketHashName);
            }
            // The same rule as for the top skins, by net profit: an unlisted skin must not have
            // netted more than the last one listed.
            for (const auto& [skin, net] : nets)
                if (!listed.contains(skin) && net > least)
                    faults << at + QStringLiteral("leaves out ") + skin + QStringLiteral(", which netted ") + QString::number(net);
        }
    }
    return faults;
}

// The assistant's week said in the thread is the week before it answered, in roubles: the net
// profit, the sales and what one sale brought on average, in whole roubles.
QStringList threadWeekIsTheWeeksSales(const Json& file) {
    QStringList faults;
    // Captures the net profit, which may be negative, then the number of sales and the average.
    // Turns worded differently are passed over.
    static const QRegularExpression week(QStringLiteral(
        "За неделю чистыми ([−\\-\\d\\x{202F}\\x{00A0} ]+)\\x{00A0}?₽: продано (\\d+) \\S+, в среднем по ([\\d\\x{202F}\\x{00A0} ]+)\\x{00A0}?₽"));
    for (const auto& [when, server] : demoDays(file)) {
        const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/oracle/thread"), {});
        if (status != 200 || !body.contains("turns")) continue;
        // The whole history is read once for each demo day, because the week to sum depends on
        // when the turn was written and not on a period the server knows.
        const std::vector<RecentSale> all = historyOf(*server, QStringLiteral("all"));
        for (const Json& turn : body.at("turns")) {
            const QRegularExpressionMatch m = week.match(QString::fromStdString(turn.value("text", std::string())));
            if (!m.hasMatch()) continue;
            // The time is read with its milliseconds, as it is the end of the week being summed.
            const QDateTime said = QDateTime::fromString(QString::fromStdString(turn.at("createdAt").get<std::string>()), Qt::ISODateWithMs);
            qint64 count = 0, revenue = 0, net = 0;
            for (const RecentSale& s : all) {
                // The week runs back from the answer itself: later than seven days before it, up
                // to and including its own moment. The thread speaks in roubles, so other
                // currencies are left out.
                if (s.currency != QStringLiteral("RUB") || !s.confirmedAt || *s.confirmedAt <= said.addDays(-7) || *s.confirmedAt > said) continue;
                ++count;
                revenue += s.price.value_or(0);
                net += s.netProfit.value_or(0);
            }
            const QString turnAt = QStringLiteral("GET /oracle/thread ") + QString::fromStdString(turn.value("id", std::string())) + when;
            const QString history = QStringLiteral("GET /accounts/sales/history the week to ") + said.toString(Qt::ISODate) + QStringLiteral(" RUB");
            // Here the sum is rounded to the nearest rouble, unlike the project line, which cuts:
            // 214350 is 2143.5 and reads as 2144.
            sameFigure(faults, QStringLiteral("the week's net profit in roubles"), turnAt, moneyOfText(m.captured(1)).value_or(-1) / 100,
                       history + QStringLiteral(" sum of netProfit"), std::llround(double(net) / 100.0));
            sameFigure(faults, QStringLiteral("the week's sales"), turnAt, m.captured(2).toLongLong(), history + QStringLiteral(" sales"), count);
            // The average is of what came in, not of the profit. It is divided in minor units
            // first and then rounded: 1000000 over 3 sales is 333333, said as 3333. A week with no
            // sales gives 0 instead of dividing by zero.
            sameFigure(faults, QStringLiteral("a sale on average in roubles"), turnAt, moneyOfText(m.captured(3)).value_or(-1) / 100,
                       history + QStringLiteral(" sum of price over sales"), count ? std::llround(double(revenue / count) / 100.0) : 0);
        }
    }
    return faults;
}

// A daily summary says that day's rouble sales as the history holds them: how many, what came in
// and the net profit.
QStringList daySummariesAreTheDaysSales(const Json& file) {
    QStringList faults;
    // The summary names just the number of its day, so the month is found from the time it was
    // sent by stepping back: a note sent on 2 January that says 31 means 31 December.
    static const QRegularExpression head(QStringLiteral("^Сводка за (\\d{1,2}) "));
    // The comma inside the classes lets the kopecks through, so these amounts are compared in full
    // and not as whole roubles.
    static const QRegularExpression sold(QStringLiteral(
        "Продано (\\d+) \\S+ на ([\\d\\x{202F}\\x{00A0} ,]+)\\x{00A0}?₽, чистая прибыль ([−\\-\\d\\x{202F}\\x{00A0} ,]+)\\x{00A0}?₽"));
    for (const auto& [when, server] : demoDays(file)) {
        const auto [status, body] = server->answer(QStringLiteral("GET"), QStringLiteral("/accounts/notifications"), {});
        if (status != 200) continue;
        const std::vector<RecentSale> all = historyOf(*server, QStringLiteral("all"));
        for (const Json& j : body.at("notifications")) {
            const NotificationEntry e = NotificationEntry::fromJson(j);
            const QRegularExpressionMatch h = head.match(e.text);
            const QRegularExpressionMatch m = sold.match(e.text);
            // Both patterns must fit: the first picks out the daily summaries, the second those
            // that state sales.
            if (!h.hasMatch() || !m.hasMatch()) continue;
            // The day named: the last one of that number on or before the day it was sent.
            QDate day = e.createdAt.toTimeZone(moscow()).date();
            while (day.day() != h.captured(1).toInt()) day = day.addDays(-1);
            qint64 count = 0, revenue = 0, net = 0;
            for (const RecentSale& s : all) {
                // A calendar day in Moscow, not the last 24 hours: a sale at 22:30 UTC already
                // belongs to the next day.
                if (s.currency != QStringLiteral("RUB") || !s.confirmedAt || s.confirmedAt->toTimeZone(moscow()).date() != day) continue;
                ++count;
                revenue += s.price.value_or(0);
                net += s.netProfit.value_or(0);
            }
            const QString note = QStringLiteral("GET /accounts/notifications ") + e.id + when;
            const QString history = QStringLiteral("GET /accounts/sales/history ") + day.toString(Qt::ISODate) + QStringLiteral(" RUB");
            sameFigure(faults, QStringLiteral("the day's sales"), note, m.captured(1).toLongLong(), history + QStringLiteral(" sales"), count);
            sameFigure(faults, QStringLiteral("what came in"), note, moneyOfText(m.captured(2)).value_or(-1), history + QStringLiteral(" sum of price"), revenue);
            sameFigure(faults, QStringLiteral("net profit"), note, moneyOfText(m.captured(3)).value_or(-1), history + QStringLiteral(" sum of netProfit"), net);
        }
    }
    return faults;
}

// Every sale the answers name, once by its id.
std::map<QString, SeenSale> salesById(const Json& file) {
    std::map<QString, SeenSale> out;
    const Json& a = file.at("answers");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        std::vector<RecentSale> sales;
        if (keyIs(k, QStringLiteral("/accounts/sales/stats"))) sales = SalesStats::fromJson(*it).recent;
        else if (keyIs(k, QStringLiteral("/accounts/sales/history"))) sales = SalesHistoryPage::fromJson(*it).sales;
        // A sale without an id can't be named and is dropped. For a repeated id the first copy
        // stays; that the copies agree is tested in oneCostPriceAndTimePerSale.
        for (const RecentSale& s : sales)
            if (s.id) out.emplace(*s.id, SeenSale{k, s});
    }
    return out;
}

// A sale's notification says its price and its net profit, sent as it sold.
QStringList saleNotificationAgrees(const Json& file) {
    QStringList faults;
    const Json* n = answerOf(file, "GET /accounts/notifications");
    if (!n) return faults;
    static const QRegularExpression sold(QStringLiteral("продан за ([\\d\\x{202F}\\x{00A0} ,]+)\\x{00A0}?₽.*чистая прибыль ([−\\-\\d\\x{202F}\\x{00A0} ,]+)\\x{00A0}?₽"));
    for (const auto& [id, seen] : salesById(file)) {
        const RecentSale& s = seen.sale;
        if (!s.marketHashName || !s.confirmedAt) continue;
        for (const Json& j : n->at("notifications")) {
            const NotificationEntry e = NotificationEntry::fromJson(j);
            // The space after the name keeps it from matching a longer name that merely begins the
            // same way.
            if (!e.text.startsWith(*s.marketHashName + QLatin1Char(' '))) continue;
            const qint64 after = s.confirmedAt->secsTo(e.createdAt);
            // The note comes at the moment of the sale or up to 600 seconds later; one written
            // before the sale belongs to another.
            if (after < 0 || after > 600) continue;
            const QRegularExpressionMatch m = sold.match(e.text);
            if (!m.hasMatch()) continue;
            const QString note = QStringLiteral("GET /accounts/notifications ") + e.id;
            // The note's price is the one the buyer paid, not what came in after the fee, so it is
            // compared with buyerPaidMinor.
            if (s.buyerPaidMinor)
                if (const auto p = moneyOfText(m.captured(1)))
                    sameFigure(faults, id + QStringLiteral(" price"), seen.from + QStringLiteral(" buyerPaidMinor"), *s.buyerPaidMinor, note, *p);
            if (s.netProfit)
                if (const auto p = moneyOfText(m.captured(2)))
                    sameFigure(faults, id + QStringLiteral(" net profit"), seen.from + QStringLiteral(" netProfit"), *s.netProfit, note, *p);
        }
    }
    return faults;
}

// A sale's deal export says its price and the moment the trade was taken.
QStringList saleDealExportAgrees(const Json& file) {
    QStringList faults;
    static const QRegularExpression price(QStringLiteral("Цена продажи: ([\\d\\x{202F}\\x{00A0} ,]+)"));
    static const QRegularExpression taken(QStringLiteral("Обмен принят: (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d) МСК"));
    for (const auto& [id, seen] : salesById(file)) {
        const Json* e = answerOf(file, "GET /accounts/trades/" + id.toStdString() + "/export");
        if (!e || !e->contains("text")) continue;
        const QString text = QString::fromStdString(e->at("text").get<std::string>());
        const QString where = QStringLiteral("GET /accounts/trades/") + id + QStringLiteral("/export");
        const RecentSale& s = seen.sale;
        if (const auto m = price.match(text); m.hasMatch() && s.buyerPaidMinor)
            if (const auto p = moneyOfText(m.captured(1)))
                sameFigure(faults, id + QStringLiteral(" price"), seen.from + QStringLiteral(" buyerPaidMinor"), *s.buyerPaidMinor, where, *p);
        // The times are compared as text down to the second, after the sale's is written in Moscow
        // time as the export writes it.
        if (const auto m = taken.match(text); m.hasMatch() && s.confirmedAt) {
            const QString sale = s.confirmedAt->toTimeZone(moscow()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            if (sale != m.captured(1))
                faults << id + QStringLiteral(" time: ") + seen.from + QStringLiteral(" says ") + sale + QStringLiteral(", ") + where +
                              QStringLiteral(" says ") + m.captured(1);
        }
    }
    return faults;
}

// A sale's fee charge says its net profit (the one the fee is weighed against).
QStringList saleFeeChargeAgrees(const Json& file) {
    QStringList faults;
    const Json* f = answerOf(file, "GET /accounts/service-fee");
    if (!f || !f->contains("charges")) return faults;
    for (const auto& [id, seen] : salesById(file)) {
        const RecentSale& s = seen.sale;
        // Without a name, a time and a net profit there is either no way to find the charge or
        // nothing to compare.
        if (!s.marketHashName || !s.confirmedAt || !s.netProfit) continue;
        for (const Json& j : f->at("charges")) {
            const FeeCharge c = FeeCharge::fromJson(j);
            if (c.marketHashName != *s.marketHashName || c.soldAt != *s.confirmedAt) continue;
            sameFigure(faults, id + QStringLiteral(" net profit"), seen.from + QStringLiteral(" netProfit"), *s.netProfit,
                       QStringLiteral("GET /accounts/service-fee profitMinor"), c.profitMinor);
        }
    }
    return faults;
}

// The board by skin name, for looking rows up from other answers. A file without a board gives an
// empty map, so the checks that use it find nothing to compare.
std::map<QString, SkinBoardRow> boardRows(const Json& file) {
    std::map<QString, SkinBoardRow> out;
    if (const Json* b = answerOf(file, "GET /items/board"))
        for (const Json& row : b->at("rows")) {
            SkinBoardRow r = SkinBoardRow::fromJson(row);
            out.emplace(r.marketHashName, r);
        }
    return out;
}

// The one-sided partner of sameFigure: equal prices pass, and a fault appears only when the left
// one is higher.
void notAbove(QStringList& faults, const QString& what, const QString& left, qint64 l, const QString& right, qint64 r) {
    if (l > r)
        faults << what + QStringLiteral(": ") + left + QStringLiteral(" says ") + QString::number(l) + QStringLiteral(", above ") + right +
                      QStringLiteral("'s ") + QString::number(r);
}

// The board and the buy recommendations: one Steam price, and the market's cheapest offer no
// dearer than the cheapest listing that is not ours.
QStringList boardAndRecommendationsAgree(const Json& file) {
    QStringList faults;
    const Json* recs = answerOf(file, "GET /items/buy-recommendations");
    if (!recs) return faults;
    const auto board = boardRows(file);
    for (const BuyRecommendation& r : BuyRecommendationsResult::fromJson(*recs).recommendations) {
        const auto on = board.find(r.marketHashName);
        // Skins that are recommended but not on the board have no second figure and are skipped.
        if (on == board.end()) continue;
        const QString rec = QStringLiteral("GET /items/buy-recommendations ") + r.marketHashName;
        const QString row = QStringLiteral("GET /items/board ") + r.marketHashName;
        // Both sides must state the Steam price; a missing one is not a difference.
        if (r.steamPriceMinor && on->second.steamPriceMinor)
            sameFigure(faults, QStringLiteral("Steam price"), row + QStringLiteral(" steamPriceMinor"), *on->second.steamPriceMinor,
                       rec + QStringLiteral(" steamPriceMinor"), *r.steamPriceMinor);
        // The two offers below are held against the cheapest listing of somebody else, so without
        // it neither can be judged.
        if (!on->second.rivalPriceMinor) continue;
        if (r.marketAskMinor)
            notAbove(faults, QStringLiteral("cheapest offer"), rec + QStringLiteral(" marketAskMinor"), *r.marketAskMinor,
                     row + QStringLiteral(" rivalPriceMinor"), *on->second.rivalPriceMinor);
        if (r.askMinor)
            notAbove(faults, QStringLiteral("cheapest offer"), rec + QStringLiteral(" askMinor"), *r.askMinor,
                     row + QStringLiteral(" rivalPriceMinor"), *on->second.rivalPriceMinor);
    }
    return faults;
}

QStringList marketLowestNotAboveRival(const Json& file) {
    QStringList faults;
    for (const auto& [name, row] : boardRows(file)) {
        // The key carries the skin's name as it is, with no percent encoding, so it has to match
        // the file's spelling exactly.
        const std::string key = "GET /items/market-price?hashName=" + name.toStdString();
        const Json* m = answerOf(file, key);
        // An absent market answer, or a board row with no rival, leaves this skin out.
        if (!m || !row.rivalPriceMinor) continue;
        const MarketPrice price = MarketPrice::fromJson(*m);
        if (price.lowestPrice)
            notAbove(faults, QStringLiteral("cheapest offer"), getKey(key) + QStringLiteral(" lowestPrice"), *price.lowestPrice,
                     QStringLiteral("GET /items/board ") + name + QStringLiteral(" rivalPriceMinor"), *row.rivalPriceMinor);
    }
    return faults;
}

// A price history's point at one moment is one price in every answer of the skin.
QStringList priceHistoryPointsAgree(const Json& file) {
    QStringList faults;
    // The series is part of the key because a market snapshot, a sale and our own price may share
    // a moment and still differ rightly.
    std::map<std::tuple<QString, int, QDateTime>, std::pair<QString, qint64>> first;
    const auto see = [&](const QString& skin, int series, const QDateTime& at, const QString& from, qint64 price) {
        // Indexed by the series number passed in below: 0 for snapshots, 1 for sales, 2 for our
        // own prices. The order here and the numbers there have to change together.
        static const char* names[] = {"snapshots", "sales", "ownPrices"};
        const auto [it, fresh] = first.emplace(std::tuple{skin, series, at}, std::pair{from, price});
        if (!fresh)
            sameFigure(faults, skin + QLatin1Char(' ') + QLatin1String(names[series]) + QStringLiteral(" at ") + at.toUTC().toString(Qt::ISODate),
                       it->second.first, it->second.second, from, price);
    };
    const Json& a = file.at("answers");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/items/price-history"))) continue;
        // Cuts the name at "&days=" and not at the first ampersand, so a name that contains one of
        // its own stays whole.
        const QString skin = k.section(QStringLiteral("hashName="), 1).section(QStringLiteral("&days="), 0, 0);
        if (skin.isEmpty()) continue;
        const PriceHistory h = PriceHistory::fromJson(*it);
        for (const PriceSnapshot& p : h.snapshots()) see(skin, 0, p.capturedAt(), k, p.price());
        for (const SalePoint& p : h.sales()) see(skin, 1, p.soldAt(), k, p.priceMinor());
        for (const PriceSnapshot& p : h.ownPrices()) see(skin, 2, p.capturedAt(), k, p.price());
    }
    return faults;
}

// A sale of the week's chart inside the day's span is one of the day's sales, at its price.
QStringList salesChartSeriesAgree(const Json& file) {
    QStringList faults;
    const Json& a = file.at("answers");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/items/sales-chart")) || !k.endsWith(QStringLiteral("&period=week"))) continue;
        // Drops the four letters of "week" from the end of the key and puts "day" there, leaving
        // the rest of the query untouched.
        const QString dayKey = k.left(k.size() - 4) + QStringLiteral("day");
        const Json* d = answerOf(file, dayKey.toStdString());
        if (!d) continue;
        const SalesChart week = SalesChart::fromJson(*it);
        const SalesChart day = SalesChart::fromJson(*d);
        std::map<QDateTime, qint64> daySales;
        for (const ChartSale& s : day.sales) daySales[s.at] = s.priceMinor;
        for (const ChartSale& s : week.sales) {
            // The week reaches further than the day, so only sales within the day's own bounds,
            // both ends included, are expected in it.
            if (s.at < day.from || s.at > day.to) continue;
            const auto same = daySales.find(s.at);
            // A sale missing from the day is a fault of its own, separate from one found there at
            // another price.
            if (same == daySales.end())
                faults << QStringLiteral("sale at ") + s.at.toUTC().toString(Qt::ISODate) + QStringLiteral(": in ") + k +
                              QStringLiteral(", not in ") + dayKey;
            else
                sameFigure(faults, QStringLiteral("sale at ") + s.at.toUTC().toString(Qt::ISODate), dayKey, same->second, k, s.priceMinor);
        }
    }
    return faults;
}

using StoryCheck = QStringList (*)(const Json& file);
struct StoryRow {
    // The family and the text after it are joined into the name of the test row; the text also
    // serves the second rowOf as a key.
    const char* family;
    const char* compares;
    StoryCheck check;
};

const std::vector<StoryRow>& storyRows() {
    // Built once on first use. Rows are referred to by their place in this list, so its order must
    // not change between filling the data table and running the test.
    static const std::vector<StoryRow> rows = {
        {"week", "sales stats 7 days (totalNetProfit, count, totalRevenue) · business 7 days (profitMinor, sold, landedMinor, calendar)",
         weekBusinessAgrees},
        {"week", "business 7, 30 and 90 days (sold, profitMinor) · its project line", projectLineAgrees},
        {"week", "business reports' calendars (sold, profitMinor) at one day", calendarDaysAgree},
        {"week", "sales stats 7 days (totalNetProfit, count) · overview (profitPerWeekMinor, weekSoldCount)", weekOverviewAgrees},
        {"week", "sales stats 7 days (count, totalNetProfit, totalRevenue) · profit by account 7-day windows (soldCount, profitMinor, turnoverMinor)",
         [](const Json& f) { return accountWindowsAgree(f, 7); }},
        {"week", "sales stats 30 days · profit by account 30-day windows", [](const Json& f) { return accountWindowsAgree(f, 30); }},
        {"history", "sales stats (count) · sales history (total, its pages)", historyHoldsTheCount},
        {"history", "sales stats (totalRevenue) · sales history (sum of price), per currency",
         [](const Json& f) { return historySumsToTheStats(f, HistoryFigure::revenue); }},
        {"history", "sales stats (totalSaleFee) · sales history (sum of buyerPaidMinor - price), per currency",
         [](const Json& f) { return historySumsToTheStats(f, HistoryFigure::saleFee); }},
        {"history", "sales stats (totalNetProfit) · sales history (sum of netProfit), per currency",
         [](const Json& f) { return historySumsToTheStats(f, HistoryFigure::netProfit); }},
        {"history", "sales stats of each period (topSkins: count, revenue, netProfit) · sales history of the period, per skin",
         topSkinsAreThePeriodsSales},
        {"history", "business report of each period (best: profitMinor, shareOfProfit) · sales history of the period, per skin",
         bestSkinsAreThePeriodsBest},
        {"history", "the assistant's week in the thread (net profit, sales, average sale) · sales history of the week before it, RUB",
         threadWeekIsTheWeeksSales},
        {"history", "daily summary notification (sales, revenue, net profit) · sales history of the day, RUB", daySummariesAreTheDaysSales},
        {"sale", "a sale (buyerPaidMinor, netProfit) · its notification", saleNotificationAgrees},
        {"sale", "a sale (buyerPaidMinor, confirmedAt) · its deal export", saleDealExportAgrees},
        {"sale", "a sale (netProfit) · its fee charge (profitMinor)", saleFeeChargeAgrees},
        {"price", "board (steamPriceMinor, rivalPriceMinor) · buy recommendations (steamPriceMinor, marketAskMinor, askMinor)",
         boardAndRecommendationsAgree},
        {"price", "board (rivalPriceMinor) · market price (lowestPrice)", marketLowestNotAboveRival},
        {"price", "price history 7 · 30 · 90 days at one moment", priceHistoryPointsAgree},
        {"price", "sales chart day · week at one sale", salesChartSeriesAgree},
    };
    return rows;
}

// Finds a row by its check and gives -1 when there is none. It works for checks with a name of
// their own; the rows holding lambdas need the overload that compares the text.
int rowOf(StoryCheck check) {
    for (std::size_t i = 0; i < storyRows().size(); ++i)
        if (storyRows()[i].check == check) return int(i);
    return -1;
}

int rowOf(const char* compares) {
    // The text has to be identical to the row's, so rewording a row in the table means rewording
    // the lookup too.
    for (std::size_t i = 0; i < storyRows().size(); ++i)
        if (QByteArray(storyRows()[i].compares) == compares) return int(i);
    return -1;
}

}  // namespace

class TstDemoStory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two answers that state one fact state it alike, by family.
    void oneStory_data() {
        QTest::addColumn<int>("row");
        // The row's name is a temporary string; that is enough, because newRow copies it.
        for (std::size_t i = 0; i < storyRows().size(); ++i)
            QTest::newRow((std::string(storyRows()[i].family) + ": " + storyRows()[i].compares).c_str()) << int(i);
    }
    void oneStory() {
        QFETCH(int, row);
        // A check returns its faults instead of failing at the first, so a single run lists
        // everything that disagrees.
        const QStringList faults = storyRows()[std::size_t(row)].check(demoFile());
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A figure broken in a copy of the file is caught, and the fault names both answers.
    void aBrokenFigureNamesBothAnswers_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("week") << rowOf(weekBusinessAgrees) << QStringLiteral("GET /accounts/sales/stats?days=7") << QStringLiteral("GET /accounts/business?days=7");
        QTest::newRow("history") << rowOf(historyHoldsTheCount) << QStringLiteral("GET /accounts/sales/stats?days=30 count") << QStringLiteral("GET /accounts/sales/history?days=30 total");
        // This check is a lambda in the table and has no name to compare, so the row is found by
        // its text, and the test body later picks it by its tag.
        QTest::newRow("history sum") << rowOf("sales stats (totalNetProfit) · sales history (sum of netProfit), per currency")
                                     << QStringLiteral("GET /accounts/sales/stats?days=1 RUB totalNetProfit")
                                     << QStringLiteral("GET /accounts/sales/history?days=1 RUB sum of netProfit");
        QTest::newRow("sale") << rowOf(saleNotificationAgrees) << QStringLiteral("GET /accounts/sales/stats") << QStringLiteral("GET /accounts/notifications");
        QTest::newRow("price") << rowOf(boardAndRecommendationsAgree) << QStringLiteral("GET /items/board") << QStringLiteral("GET /items/buy-recommendations");
    }
    void aBrokenFigureNamesBothAnswers() {
        QFETCH(int, row);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // A copy, so the spoiled figures don't reach the other tests.
        Json file = demoFile();
        Json& a = file.at("answers");
        const StoryCheck check = storyRows()[std::size_t(row)].check;
        if (check == weekBusinessAgrees) {
            // One minor unit as the week's net profit can't agree with the business report's
            // figure.
            a.at("GET /accounts/sales/stats?days=7").at("totals").at(0)["totalNetProfit"] = 1;
        } else if (check == historyHoldsTheCount) {
            // Without these skins the served history comes out with fewer sales than the
            // statistics count, which the 30-day total has to show.
            a.at("GET /accounts/sales/history")["older"]["skins"] = Json::array();
        } else if (QByteArray(QTest::currentDataTag()) == "history sum") {
            Json& day = a.at("GET /accounts/sales/stats?days=1").at("totals").at(0);
            // Moves the total by 100 minor units, one rouble, to show that a small difference is
            // caught as well as a gross one.
            day["totalNetProfit"] = day.at("totalNetProfit").get<qint64>() + 100;
        } else if (check == saleNotificationAgrees) {
            // Only notes of the kind "sold" are rewritten. The pattern runs from the word to the
            // next ordinary space, so digits grouped by no-break spaces are replaced as one
            // amount.
            for (Json& n : a.at("GET /accounts/notifications").at("notifications"))
                if (n.value("kind", std::string()) == "sold")
                    n["text"] = std::regex_replace(n.at("text").get<std::string>(), std::regex("прибыль [^ ]+"), "прибыль 1,00");
        } else if (check == boardAndRecommendationsAgree) {
            // Each numeric Steam price becomes 1, so whichever recommended skins are on the board
            // with a Steam price will differ.
            for (Json& r : a.at("GET /items/buy-recommendations").at("recommendations"))
                if (r.contains("steamPriceMinor") && r.at("steamPriceMinor").is_number()) r["steamPriceMinor"] = 1;
        }
        const QStringList faults = storyRows()[std::size_t(row)].check(file);
        // An empty list here means the check did not notice the change, so the message names the
        // row that let it through.
        QVERIFY2(!faults.isEmpty(), storyRows()[std::size_t(row)].compares);
        // Both names must occur in the same fault; one each in two different faults would not tell
        // the reader which answers disagree.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.contains(left) && f.contains(right); });
        QVERIFY2(named, qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The made pages of the history read the same for the same day, and on a later day every
    // sale is the same sale moved by the days between.
    void madeHistoryMovesWithTheDemoDay() {
        const QDate storyDay = QDate::fromString(QString::fromStdString(demoFile().at("storyDay").get<std::string>()), Qt::ISODate);
        const QDateTime later(storyDay.addDays(10), QTime(15, 0), moscow());
        // Reads the 50 sales after the first 400 of the whole history, far enough in for one page
        // of the list to stand for its later part.
        const auto pageOf = [](const DemoServer& server) {
            return SalesHistoryPage::fromJson(server.answer(QStringLiteral("GET"), QStringLiteral("/accounts/sales/history"),
                                                            {{QStringLiteral("days"), QStringLiteral("all")},
                                                             {QStringLiteral("offset"), QStringLiteral("400")},
                                                             {QStringLiteral("limit"), QStringLiteral("50")}})
                                                  .second);
        };
        const SalesHistoryPage story = pageOf(*DemoServer::fromJson(demoFile()));
        const SalesHistoryPage again = pageOf(*DemoServer::fromJson(demoFile(), later));
        // A second server with the same clock shows that the pages depend on the file and the day
        // alone and not on the server that made them.
        const SalesHistoryPage twice = pageOf(*DemoServer::fromJson(demoFile(), later));
        // A full page is required first; with an empty one the loop below would pass without
        // comparing anything.
        QCOMPARE(story.sales.size(), std::size_t(50));
        QCOMPARE(again.total, story.total);
        QCOMPARE(again.sales.size(), story.sales.size());
        for (std::size_t i = 0; i < story.sales.size(); ++i) {
            QCOMPARE(again.sales[i].id, story.sales[i].id);
            QCOMPARE(again.sales[i].netProfit, story.sales[i].netProfit);
            // Two servers of the same day must agree to the exact moment, while against the
            // story's page the sale must lie ten days later.
            QCOMPARE(twice.sales[i].confirmedAt, again.sales[i].confirmedAt);
            QCOMPARE(story.sales[i].confirmedAt->daysTo(*again.sales[i].confirmedAt), 10);
        }
    }

    // An answer that lacks a figure leaves it out rather than failing.
    void aMissingFigureIsLeftOut() {
        Json file = demoFile();
        Json& a = file.at("answers");
        a.erase("GET /accounts/business?days=7");
        // Both keys of the week's report go, since weekBusinessAgrees reads either of them and
        // would still compare the one left.
        a.erase("GET /accounts/business?days=7&fresh=1");
        a.erase("GET /accounts/notifications");
        a.at("GET /accounts/overview").erase("weekSoldCount");
        // Only the checks that read the removed answers are run again; with a side missing they
        // have to return no faults.
        for (const StoryRow& r : storyRows())
            if (r.check == weekBusinessAgrees || r.check == projectLineAgrees || r.check == saleNotificationAgrees)
                QVERIFY2(r.check(file).isEmpty(), r.compares);
        // The overview stays but has lost its count of sales. The check must come out as it does
        // for the whole file: the lost figure may not add a fault of its own.
        QVERIFY(weekOverviewAgrees(file).isEmpty() == weekOverviewAgrees(demoFile()).isEmpty());
    }
    // One market price per skin and day: every price history that holds the day ends it at the
    // same price, and today's is what the market answer calls the lowest.
    void oneMarketPricePerSkinAndDay() {
        // From a skin and a Moscow day to each answer that covers it, and from there to the time
        // and price of the day's last snapshot in that answer.
        std::map<std::pair<QString, QDate>, std::map<QString, std::pair<QDateTime, qint64>>> lastOfDay;
        const Json& a = demoAnswers();
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/items/price-history"))) continue;
            const auto skin = keyParam(k, QStringLiteral("hashName"));
            if (!skin) continue;
            const PriceHistory history = PriceHistory::fromJson(*it);
            for (const PriceSnapshot& p : history.snapshots()) {
                auto& slot = lastOfDay[{*skin, p.capturedAt().toTimeZone(moscow()).date()}][k];
                // A new slot holds an invalid time and takes the first snapshot. After that a
                // later one replaces it, and of two at the same time the one read last, so the
                // snapshots need not be in order.
                if (!slot.first.isValid() || p.capturedAt() >= slot.first) slot = {p.capturedAt(), p.price()};
            }
        }
        QStringList faults;
        for (const auto& [skinDay, byAnswer] : lastOfDay) {
            // A set keeps equal prices once, so more than one entry means that the answers end
            // this day differently.
            std::set<qint64> prices;
            for (const auto& [k, last] : byAnswer) prices.insert(last.second);
            if (prices.size() > 1)
                faults << skinDay.first + QLatin1Char(' ') + skinDay.second.toString(Qt::ISODate) + QStringLiteral(": ") +
                              QString::number(prices.size()) + QStringLiteral(" prices");
        }
        // Today's close is the cheapest rival listing: the market answer's and the board's.
        const QDate today = QDate::fromString(QString::fromStdString(demoFile().at("storyDay").get<std::string>()), Qt::ISODate);
        // Compares today's last price in each history of a skin with one rival price and names the
        // answer it came from. A skin whose histories don't reach today is passed over.
        const auto todayOf = [&](const QString& skin, const QString& where, qint64 rival) {
            const auto day = lastOfDay.find({skin, today});
            if (day == lastOfDay.end()) return;
            for (const auto& [from, last] : day->second) {
                if (last.second != rival)
                    faults << skin + QStringLiteral(": today ") + QString::number(last.second) + QStringLiteral(" in ") + from +
                                  QStringLiteral(", the cheapest rival ") + QString::number(rival) + QStringLiteral(" in ") + where;
            }
        };
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/items/market-price"))) continue;
            const auto skin = keyParam(k, QStringLiteral("hashName"));
            if (!skin) continue;
            std::optional<qint64> rival;
            // The smallest price among the listings that are not ours; with only our own there, no
            // rival is set and the skin is not compared.
            for (const MarketListingRow& l : MarketPrice::fromJson(*it).listings)
                if (!l.mine && (!rival || l.price < *rival)) rival = l.price;
            if (rival) todayOf(*skin, k, *rival);
        }
        // The board goes through the same comparison, so the market answer and the board are tied
        // to each other by way of the histories.
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            const SkinBoardRow r = SkinBoardRow::fromJson(row);
            if (r.rivalPriceMinor) todayOf(r.marketHashName, QStringLiteral("the board"), *r.rivalPriceMinor);
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Our own asking price today is one figure: the board's, each listed copy's and the market's
    // listing marked as ours.
    void oneAskingPriceOfOurs() {
        const Json& a = demoAnswers();
        QStringList faults;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            const SkinBoardRow r = SkinBoardRow::fromJson(row);
            const std::string copiesKey = "GET /items/board/copies?marketHashName=" + r.marketHashName.toStdString();
            if (a.contains(copiesKey)) {
                const Json& copies = a.at(copiesKey).at("copies");
                qint64 listed = 0;
                for (const Json& c : copies) {
                    // A copy without this price is one not put up for sale. It still counts in the
                    // length of the list, which is compared with the held count below.
                    const auto price = jr::optCut(c, "listedPriceMinor");
                    if (!price) continue;
                    ++listed;
                    // A board row without an asking price leaves the prices alone, but the counts
                    // are compared all the same.
                    if (r.ourPriceMinor && *price != *r.ourPriceMinor)
                        faults << r.marketHashName + QStringLiteral(": a copy listed at ") + QString::number(*price) +
                                      QStringLiteral(", the board asks ") + QString::number(*r.ourPriceMinor);
                }
                // The copies list is the row's stock: its length the held count, its listed ones the listed count.
                if (qint64(copies.size()) != r.held || listed != r.listed)
                    faults << r.marketHashName + QStringLiteral(": copies ") + QString::number(copies.size()) + QLatin1Char('/') +
                                  QString::number(listed) + QStringLiteral(" listed, the board ") + QString::number(r.held) +
                                  QLatin1Char('/') + QString::number(r.listed);
            }
            const std::string marketKey = "GET /items/market-price?hashName=" + r.marketHashName.toStdString();
            if (a.contains(marketKey) && r.ourPriceMinor) {
                for (const MarketListingRow& l : MarketPrice::fromJson(a.at(marketKey)).listings) {
                    // Only listings marked as ours are held to the board's price; others may ask
                    // what they like.
                    if (l.mine && l.price != *r.ourPriceMinor)
                        faults << r.marketHashName + QStringLiteral(": our market listing ") + QString::number(l.price) +
                                      QStringLiteral(", the board asks ") + QString::number(*r.ourPriceMinor);
                }
            }
        }
        // An account's inventory groups are that account's copies on the board: the same ids,
        // and as many not listed.
        const Json& accounts = a.at("GET /accounts");
        // The accounts may be stored as a bare list or wrapped in an object, and both are read.
        const Json& accountList = accounts.is_array() ? accounts : accounts.at("accounts");
        for (const Json& acc : accountList) {
            const std::string id = acc.at("id").get<std::string>();
            // Copies name their account by its label, not by its id, so the label is what joins
            // them to the inventory, while the id forms the inventory's key.
            const QString label = QString::fromStdString(acc.value("label", std::string()));
            const std::string invKey = "GET /accounts/" + id + "/inventory";
            if (!a.contains(invKey)) continue;
            for (const Json& g : a.at(invKey).at("items")) {
                const InventoryGroup group = InventoryGroup::fromJson(g);
                const std::string copiesKey = "GET /items/board/copies?marketHashName=" + group.marketHashName.toStdString();
                if (!a.contains(copiesKey)) continue;
                QStringList ids;
                qint64 unlisted = 0;
                for (const Json& c : a.at(copiesKey).at("copies")) {
                    if (QString::fromStdString(c.value("accountLabel", std::string())) != label) continue;
                    ids << QString::fromStdString(c.at("assetId").get<std::string>());
                    if (!jr::optCut(c, "listedPriceMinor")) ++unlisted;
                }
                // Sorted copies are compared, because the order of the ids is no part of the
                // claim; a missing, foreign or repeated id still shows.
                QStringList held = group.assetIds;
                ids.sort();
                held.sort();
                // Three claims at once: the same copies, a total equal to the number of ids, and
                // as many without a listed price as the group says.
                if (ids != held || group.total != qint64(held.size()) || group.unlisted != unlisted)
                    faults << label + QStringLiteral(" inventory ") + group.marketHashName + QStringLiteral(": ") +
                                  QString::number(group.total) + QStringLiteral(" · not listed ") + QString::number(group.unlisted) +
                                  QStringLiteral(", the copies ") + QString::number(ids.size()) + QStringLiteral(" · not listed ") +
                                  QString::number(unlisted);
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A sale reads the same in every list that holds it, and its own figures agree: the price is
    // what came in after the 5% sale fee, the net profit is that after the 5% withdrawal, less the
    // cost with the 1% top-up.
    void oneCostPriceAndTimePerSale() {
        std::map<QString, SeenSale> first;
        QStringList faults;
        for (const SeenSale& seen : allSales()) {
            const RecentSale& s = seen.sale;
            const QString name = saleName(s);
            // The price is the buyer's payment less 5%, rounded to a minor unit: 10000 gives 9500.
            // It must match exactly, with no tolerance.
            if (s.buyerPaidMinor && s.price && *s.price != std::llround(double(*s.buyerPaidMinor) * 0.95))
                faults << name + QStringLiteral(": price ") + QString::number(*s.price) + QStringLiteral(" is not the buyer's ") +
                              QString::number(*s.buyerPaidMinor) + QStringLiteral(" after 5% in ") + seen.from;
            // An estimated profit is not worked out from these figures, so such sales are left
            // out.
            if (s.price && s.costMinor && s.netProfit && !s.profitEstimated) {
                const qint64 worked = std::llround(double(*s.price) * 0.95) - outlayFromShelfCost(*s.costMinor);
                // One unit of difference is allowed, since the withdrawal and the outlay are
                // worked out apart and rounding may fall either way.
                if (std::llabs(worked - *s.netProfit) > 1)
                    faults << name + QStringLiteral(": net profit ") + QString::number(*s.netProfit) + QStringLiteral(", worked ") +
                                  QString::number(worked) + QStringLiteral(" in ") + seen.from;
            }
            if (!s.id) continue;
            // The first copy of an id becomes the reference. The checks above have already run on
            // this copy, so each list's own figures are tested even when the sale is known.
            const auto [it, fresh] = first.emplace(*s.id, seen);
            if (fresh) continue;
            const RecentSale& o = it->second.sale;
            // The fields are compared as optionals: a figure present in one list and absent in
            // another counts as a difference.
            if (o.price != s.price || o.costMinor != s.costMinor || o.netProfit != s.netProfit ||
                o.buyerPaidMinor != s.buyerPaidMinor || o.confirmedAt != s.confirmedAt || o.marketHashName != s.marketHashName)
                faults << name + QStringLiteral(" differs between ") + it->second.from + QStringLiteral(" and ") + seen.from;
        }
        // The same sale as a trade round, a fee charge and an export line.
        const Json& a = demoAnswers();
        std::vector<FeeCharge> charges;
        for (const Json& c : a.at("GET /accounts/service-fee").at("charges")) charges.push_back(FeeCharge::fromJson(c));
        const QStringList csv = QString::fromStdString(a.at("GET /accounts/sales/export.csv").get<std::string>()).split(QLatin1Char('\n'));
        for (const auto& [id, seen] : first) {
            const RecentSale& s = seen.sale;
            for (const SeenRound& r : roundsOf(s)) {
                const TradeRound& t = r.round;
                // The search admits a round up to ten minutes away, and here the time must be
                // equal, so a drifted time is reported instead of the round going unfound. Costs
                // and prices are compared where the sale states them.
                if (t.soldAt != *s.confirmedAt || (s.costMinor && t.costMinor != *s.costMinor) ||
                    (s.buyerPaidMinor && t.buyerPaidMinor != *s.buyerPaidMinor) || (s.price && t.actualNetSaleMinor != *s.price))
                    faults << id + QStringLiteral(": its round in ") + r.from + QStringLiteral(" costs ") + QString::number(t.costMinor) +
                                  QStringLiteral(", nets ") + QString::number(t.actualNetSaleMinor) + QStringLiteral(" at ") +
                                  t.soldAt.toUTC().toString(Qt::ISODate);
                // A round's profit is its net less its cost, before the withdrawal and the top-up,
                // so it is not the sale's netProfit and is checked only within the round.
                if (t.actualProfitMinor != t.actualNetSaleMinor - t.costMinor)
                    faults << id + QStringLiteral(": its round's profit ") + QString::number(t.actualProfitMinor) +
                                  QStringLiteral(" is not its net less its cost in ") + r.from;
            }
            for (const FeeCharge& c : charges) {
                // As with the rounds, a charge near the sale is taken as the sale's own, and the
                // comparison below then demands the exact moment.
                if (!s.marketHashName || c.marketHashName != *s.marketHashName || !s.confirmedAt ||
                    std::llabs(c.soldAt.secsTo(*s.confirmedAt)) > 600)
                    continue;
                if (c.soldAt != *s.confirmedAt || (s.costMinor && c.costMinor != *s.costMinor) ||
                    (s.price && c.receivedMinor != *s.price))
                    faults << id + QStringLiteral(": its fee charge has cost ") + QString::number(c.costMinor) + QStringLiteral(", received ") +
                                  QString::number(c.receivedMinor);
            }
            if (!s.marketHashName || !s.confirmedAt || !s.currency) continue;
            // The sale's time in the export's own form, so that the whole first field can be
            // compared as text.
            const QString when = s.confirmedAt->toTimeZone(moscow()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            for (const QString& line : csv) {
                const QStringList f = line.split(QLatin1Char(';'));
                // The fields used are 0 for the time, 1 the account, 2 the skin, 3 the buyer's
                // price, 5 the cost and 6 the net profit. Shorter lines, such as an empty one
                // after the last line break, are skipped before these are read.
                if (f.size() < 7 || f[2] != *s.marketHashName || f[1] != s.accountLabel) continue;
                // The export writes Moscow time: a line within ten minutes of the sale is the sale.
                QDateTime at = QDateTime::fromString(f[0].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // Sets the zone without moving the clock reading: the text already is Moscow time,
                // and converting it would shift it by the machine's offset.
                at.setTimeZone(moscow());
                if (!at.isValid() || std::llabs(at.secsTo(*s.confirmedAt)) > 600) continue;
                // The amounts are compared in written form, so a figure with the right value but
                // another layout, such as one digit after the comma, is a fault too.
                if (f[0] != when || (s.buyerPaidMinor && f[3] != minorText(*s.buyerPaidMinor)) ||
                    (s.costMinor && f[5] != minorText(*s.costMinor)) || (s.netProfit && f[6] != minorText(*s.netProfit)))
                    faults << id + QStringLiteral(": the export says ") + line;
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A period whose recent sales are all its sales: its totals are their sums.
    void periodTotalsAddUpFromTheirList() {
        const Json& a = demoAnswers();
        QStringList faults;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/accounts/sales/stats"))) continue;
            const SalesStats stats = SalesStats::fromJson(*it);
            for (const CurrencyTotal& t : stats.totals) {
                // Rebuilt from the list: the sales, what came in, the fee, the profit before fees,
                // the net profit and the outlay.
                qint64 n = 0, came = 0, fee = 0, profit = 0, net = 0, outlay = 0;
                for (const RecentSale& s : stats.recent) {
                    if (s.currency != t.currency) continue;
                    ++n;
                    came += s.price.value_or(0);
                    fee += s.buyerPaidMinor.value_or(0) - s.price.value_or(0);
                    // This profit is the buyer's payment less the cost, with no fee taken off,
                    // unlike the net profit on the next line.
                    profit += s.buyerPaidMinor.value_or(0) - s.costMinor.value_or(0);
                    net += s.netProfit.value_or(0);
                    outlay += s.outlay().value_or(0);
                }
                // When the counts differ, the recent list shows only part of the period and its
                // sums can't be expected to reach the totals.
                if (n != t.count) continue;
                const qint64 shownOutlay = t.costedOutlay().value_or(0);
                // The outlay may be off by one minor unit for each sale, as rounding sale by sale
                // can differ from rounding the sum; for 12 sales that is 12. The other totals must
                // match exactly.
                if (came != t.totalRevenue || fee != t.totalSaleFee || profit != t.totalProfit || net != t.totalNetProfit ||
                    std::llabs(shownOutlay - outlay) > n)
                    faults << k + QLatin1Char(' ') + t.currency + QStringLiteral(": came ") + QString::number(t.totalRevenue) + QLatin1Char('/') +
                                  QString::number(came) + QStringLiteral(", fee ") + QString::number(t.totalSaleFee) + QLatin1Char('/') +
                                  QString::number(fee) + QStringLiteral(", profit ") + QString::number(t.totalProfit) + QLatin1Char('/') +
                                  QString::number(profit) + QStringLiteral(", net ") + QString::number(t.totalNetProfit) + QLatin1Char('/') +
                                  QString::number(net) + QStringLiteral(", outlay ") + QString::number(shownOutlay) + QLatin1Char('/') +
                                  QString::number(outlay);
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The accounts' week and month are the sales statistics' week and month: per currency the
    // accounts' windows add up to the period's sales and net profit.
    void accountsAddUpToThePeriod() {
        const Json& a = demoAnswers();
        const PnlByAccount pnl = PnlByAccount::fromJson(a.at("GET /accounts/pnl-by-account"));
        QStringList faults;
        // Unlike accountWindowsAgree, which passes over absent answers, this test reads them with
        // at(), so both periods and the accounts' answer have to be in the file.
        for (const qint64 days : {7, 30}) {
            const SalesStats stats = SalesStats::fromJson(a.at("GET /accounts/sales/stats?days=" + std::to_string(days)));
            for (const CurrencyTotal& t : stats.totals) {
                qint64 sold = 0, profit = 0;
                // Tells a currency in which no account has a window from one whose windows add up
                // to zero; only the second is compared.
                bool any = false;
                for (const AccountPnl& acc : pnl.accounts) {
                    if (acc.currency != t.currency) continue;
                    if (const auto w = acc.window(days)) {
                        any = true;
                        sold += w->soldCount;
                        profit += w->profitMinor;
                    }
                }
                if (any && (sold != t.count || profit != t.totalNetProfit))
                    faults << QString::number(days) + QStringLiteral(" days ") + t.currency + QStringLiteral(": accounts ") +
                                  QString::number(sold) + QLatin1Char('/') + QString::number(profit) + QStringLiteral(", sales ") +
                                  QString::number(t.count) + QLatin1Char('/') + QString::number(t.totalNetProfit);
            }
        }
        const Json& overview = a.at("GET /accounts/overview");
        const SalesStats week = SalesStats::fromJson(a.at("GET /accounts/sales/stats?days=7"));
        for (const CurrencyTotal& t : week.totals) {
            // The overview has one currency, so the week's totals in others have nothing to match
            // there.
            if (t.currency != QString::fromStdString(overview.at("currency").get<std::string>())) continue;
            if (overview.at("profitPerWeekMinor").get<qint64>() != t.totalNetProfit || overview.at("weekSoldCount").get<qint64>() != t.count)
                faults << QStringLiteral("the overview's week is not the sales' week");
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A count shown beside a list is the list's length.
    // The report's quiet losses tell the board's story: a skin pushed out is one the board calls
    // undercut, at the board's own asking price, and the overview counts the list; a skin cheaper
    // here than on the other venues is, at the board's price, and by the gap its best venue gives.
    void quietLossesTellTheBoardsStory() {
        const Json& a = demoAnswers();
        QStringList faults;
        std::map<QString, SkinBoardRow> board;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            SkinBoardRow r = SkinBoardRow::fromJson(row);
            board.emplace(r.marketHashName, r);
        }
        // Kept both raw and parsed: the counts and stock come from the parsed record, while ourAsk
        // is read from the raw rows below.
        const Json& losses = a.at("GET /accounts/pricing-losses");
        const PricingLosses pricing = PricingLosses::fromJson(losses);
        // Counted over the whole board, so an undercut skin that the losses list forgets makes the
        // counts differ.
        qint64 undercut = 0;
        for (const auto& [name, r] : board)
            if (r.state == SkinState::undercut) ++undercut;
        for (const PushedOutSkin& s : pricing.pushedOut) {
            const auto on = board.find(s.marketHashName);
            if (on == board.end()) continue;
            if (on->second.state != SkinState::undercut)
                faults << s.marketHashName + QStringLiteral(": pushed out, but the board does not call it undercut");
            // The stock is compared with the copies held, listed or not, and not with the listed
            // count.
            if (s.ourStock != on->second.held)
                faults << s.marketHashName + QStringLiteral(": pushed out with ") + QString::number(s.ourStock) +
                              QStringLiteral(" copies, the board holds ") + QString::number(on->second.held);
        }
        for (const Json& row : losses.at("pushedOut")) {
            const QString name = QString::fromStdString(row.at("marketHashName").get<std::string>());
            const auto on = board.find(name);
            // Only stated prices are compared: a row without ourAsk, or a board row with no asking
            // price, is passed over.
            if (on != board.end() && on->second.ourPriceMinor && row.contains("ourAsk") &&
                row.at("ourAsk").get<qint64>() != *on->second.ourPriceMinor)
                faults << name + QStringLiteral(": pushed out asking ") + QString::number(row.at("ourAsk").get<qint64>()) +
                              QStringLiteral(", the board asks ") + QString::number(*on->second.ourPriceMinor);
        }
        const Overview overview = Overview::fromJson(a.at("GET /accounts/overview"));
        // Three counts have to be one: the overview's, the length of the list and the board's
        // undercut skins. Equal lengths together with the state check above leave no room for a
        // skin missing on one side only.
        if (overview.pushedOutSkins != qint64(pricing.pushedOut.size()) || overview.pushedOutSkins != undercut)
            faults << QStringLiteral("overview: ") + QString::number(overview.pushedOutSkins) +
                          QStringLiteral(" pushed out, the list ") + QString::number(pricing.pushedOut.size()) +
                          QStringLiteral(", the board's undercut ") + QString::number(undercut);
        for (const Json& row : a.at("GET /accounts/cross-market").at("rows")) {
            const CrossMarketRow r = CrossMarketRow::fromJson(row);
            const auto on = board.find(r.marketHashName);
            if (on != board.end() && on->second.ourPriceMinor && r.ourAsk != *on->second.ourPriceMinor)
                faults << r.marketHashName + QStringLiteral(": cheaper here asking ") + QString::number(r.ourAsk) +
                              QStringLiteral(", the board asks ") + QString::number(*on->second.ourPriceMinor);
            // The best venue is the dearest of the others; the gap is how far below it we ask.
            std::optional<std::pair<QString, double>> best;
            // Pairs the name a row uses for its best venue with the field that holds that venue's
            // price. A new venue needs an entry here, or its price is ignored when the best is
            // chosen.
            for (const auto& [venue, key] : {std::pair{"skinport", "skinportPrice"}, std::pair{"lis-skins", "lisSkinsPrice"}}) {
                if (!row.contains(key) || !row.at(key).is_number()) continue;
                const double price = row.at(key).get<double>();
                if (!best || price > best->second) best = std::pair{QString::fromLatin1(venue), price};
            }
            // Stops before the division below when our price is zero or less, and before best is
            // read when neither venue has a price.
            if (!best || r.ourAsk <= 0) {
                faults << r.marketHashName + QStringLiteral(": cheaper here, but no other venue's price");
                continue;
            }
            // The gap is a share of our own price: with the best venue at 1200 and ours at 1000 it
            // is 0.2.
            const double gap = (best->second - double(r.ourAsk)) / double(r.ourAsk);
            // The stated gap must be above zero, as the row claims we are cheaper, name the
            // dearest venue and agree to within 0.001, which leaves room for a rounded figure.
            if (r.gapToBest <= 0 || best->first != r.bestVenue || std::fabs(gap - r.gapToBest) > 0.001)
                faults << r.marketHashName + QStringLiteral(": gap ") + QString::number(r.gapToBest) + QStringLiteral(" to ") +
                              r.bestVenue + QStringLiteral(", the prices give ") + QString::number(gap) +
                              QStringLiteral(" to ") + best->first;
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void countsAreListLengths() {
        const Json& a = demoAnswers();
        QStringList faults;
        const BuyRecommendationsResult deals = BuyRecommendationsResult::fromJson(a.at("GET /items/buy-recommendations"));
        // The count may be absent; when it is stated, the stored answer has to carry all the rows
        // it counts.
        if (deals.matched && *deals.matched != deals.recommendations.size())
            faults << QStringLiteral("deals: matched ") + QString::number(*deals.matched) + QStringLiteral(" over ") +
                          QString::number(deals.recommendations.size());
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (keyIs(k, QStringLiteral("/accounts/sales/history"))) {
                const SalesHistoryPage p = SalesHistoryPage::fromJson(*it);
                // A key without a limit is read as asking for 100 sales.
                const qint64 limit = keyParam(k, QStringLiteral("limit")).value_or(QStringLiteral("100")).toLongLong();
                // Only a total that fits in one page can be compared with the page's length: 40
                // sales under a limit of 100 must all be there, while 400 can't be. Longer
                // histories are paged through in historyHoldsTheCount.
                if (p.total <= limit && p.total != qint64(p.sales.size()))
                    faults << k + QStringLiteral(": total ") + QString::number(p.total) + QStringLiteral(" over ") +
                                  QString::number(p.sales.size());
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QUANDREL_TEST(TstDemoStory);
#include "tst_demo_story.moc"
