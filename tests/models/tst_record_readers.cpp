/*
 * Runs the record readers over the demo answers and over damaged copies of them, and checks that
 * the demo's figures agree with each other. The demo file is parsed once and shared read-only;
 * tests find an answer by its "GET /path?query" key. Tests that run per family take the families
 * from recordFamilies(), so a family added there is covered without a change here, unless it reads
 * every field as some default. The damage tests accept a record or a JsonReadError and nothing
 * else, while the row tests also check which rows were kept and what was logged.
 */
#include <QFile>
#include <QLoggingCategory>
#include <QtTest>
#include <map>

#include "models/blocker.h"
#include "models/record_readers.h"
#include "utils/money_text.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Parsed on the first call and kept to the end of the program, so tests may hold references and
// pointers into it. The lambda returns by value: "answers" is copied out of the parsed document
// before that temporary ends. Without the file no demo test means anything, hence qFatal instead
// of a failed check.
const Json& demoAnswers() {
    static const Json answers = [] {
        QFile file(QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + "/assets/demo/demo.json");
        if (!file.open(QIODevice::ReadOnly)) qFatal("demo answers missing");
        return parseJson(file.readAll()).at("answers");
    }();
    return answers;
}

// Gives null for an unknown name, so a caller passes a name from recordFamilies() or checks the
// result. The pointer goes into the list itself and relies on that list outliving the call.
const RecordFamily* familyNamed(const QString& name) {
    for (const auto& f : recordFamilies())
        if (name == QLatin1String(f.name)) return &f;
    return nullptr;
}

// Every value of a document, by its pointer, the document itself included.
void readerPointers(const Json& v, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // A value is listed before what it holds, so the first pointer is the empty one of the whole
    // document. For {"a":[1]} the result is the empty pointer, /a and /a/0.
    out.push_back(at);
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) readerPointers(*it, at / it.key(), out);
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) readerPointers(v[i], at / i, out);
    }
}

// Built in a loop, with a pointer that steps down into the object just added, so the depth costs
// no call stack here. Two levels give {"a":{"a":{}}}.
Json deeplyNested(int levels) {
    Json root = Json::object();
    Json* at = &root;
    for (int i = 0; i < levels; ++i) {
        (*at)["a"] = Json::object();
        at = &(*at)["a"];
    }
    return root;
}

// The values a field is replaced with: every kind, edges of the number range, and deep nesting.
std::vector<Json> badValues() {
    // 3.0 and 2.5 tell a whole number written as a fraction from a real fraction. 1e308 and the
    // largest unsigned value do not fit a signed 64-bit integer, and the text with month 13 has
    // the look of a time but is none. The nesting of 3000 levels must stay far below that of
    // deepListsAreRefused, because these values are copied into the answer and such a copy
    // recurses.
    return {Json(),
            Json(true),
            Json(false),
            Json(0),
            Json(-1),
            Json(3.0),
            Json(2.5),
            Json(1e308),
            Json(-1e308),
            Json(std::numeric_limits<std::uint64_t>::max()),
            Json(std::numeric_limits<std::int64_t>::min()),
            Json(""),
            Json("soon"),
            Json("2026-13-45T99:00:00Z"),
            Json::array(),
            Json::array({Json(1), Json("x"), Json()}),
            Json::object(),
            deeplyNested(3000)};
}

// The same value with every list cut to its first two elements: the shape stays, the walk of
// every field stays short.
Json cutLists(const Json& v) {
    // The cut reaches lists inside lists and inside objects, as each kept element goes through the
    // same function. [[1,2,3],4,5] becomes [[1,2],4]. Two elements still leave a neighbour in
    // place when one of them is changed or removed.
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = cutLists(it.value());
        return out;
    }
    if (!v.is_array()) return v;
    Json out = Json::array();
    for (std::size_t i = 0; i < v.size() && i < 2; ++i) out.push_back(cutLists(v[i]));
    return out;
}

// Families whose every field reads as some default: the workspace's task, proposal and file
// difference answers. No field of theirs makes the answer unreadable.
bool lenientThroughout(const QString& family) {
    // The replacement test demands no refusal from these families and at least one from each of
    // the others. A new family without a field that can make its answer unreadable therefore has
    // to be added here.
    static const QSet<QString> lenient{QStringLiteral("teamTask"), QStringLiteral("teamProposal"),
                                       QStringLiteral("teamProposalDiff")};
    return lenient.contains(family);
}

// read and refused are both accepted ends of a read; other stands for any further exception and
// always fails the test.
enum class ReadOutcome { read, refused, other };

// The family's read either gives its record or the reading error; anything else is a fault.
ReadOutcome readOutcome(const RecordFamily& family, const Json& answer, QString* what) {
    try {
        family.read(answer);
        return ReadOutcome::read;
    } catch (const JsonReadError&) {
        // Caught ahead of the general handlers, so that a refusal cannot be counted as a fault.
        return ReadOutcome::refused;
    } catch (const std::exception& e) {
        *what = QString::fromUtf8(e.what());
    } catch (...) {
        *what = QStringLiteral("an exception of another type");
    }
    // Reached only after one of the last two handlers, so what is filled exactly when the outcome
    // is other.
    return ReadOutcome::other;
}

// The ids of the rows a family kept of one list, in order, read through the family's own road.
QStringList keptRowIds(const QString& family, const QString& list, const Json& answer) {
    // Knows the two families whose readers leave rows out. Another family name gives an empty
    // list, and for balances any list name but "balances" means the failed accounts, which are
    // told by label and not by id.
    QStringList out;
    if (family == QLatin1String("balances")) {
        const BalancesAnswer a = readBalancesAnswer(answer);
        if (list == QLatin1String("balances"))
            for (const AccountBalance& b : a.balances()) out << b.accountId();
        else
            for (const FailedAccount& r : a.failedAccounts()) out << r.label;
    } else if (family == QLatin1String("oracleSchedules")) {
        // The range is a data member of the returned answer, so the loop keeps the whole answer
        // alive. Balances come through a getter, where that does not hold in every language
        // standard, so that answer has a name of its own above.
        for (const OracleSchedule& r : readOracleSchedulesAnswer(answer).schedules) out << r.id;
    }
    return out;
}

// A row of each family's list that reads, and one of the same id that does not: a key of the
// wrong kind. The board and the portfolio are strict: one such row makes the whole answer unreadable.
struct RowShapes {
    const char* family;
    bool strict;
    const char* list;
    const char* answer;  // the answer around the list, which is filled in
    // Plain function pointers, so the lambdas in the table must capture nothing. Each call builds
    // a new row with the given id.
    Json (*good)(const QString& id);
    Json (*bad)(const QString& id);
};
// A bad row differs from its good one in a single key, so a lost row can be blamed on that key:
// "listed" as a text, "count" as 1.5, "hasPayPassword" as "yes". The schedule's good row has no
// "time" at all, which shows that a missing time is fine while a number in its place is not.
const std::vector<RowShapes>& rowShapes() {
    static const std::vector<RowShapes> shapes{
        {"skinBoard", true, "rows", R"({"currency":"RUB"})",
         [](const QString& id) { return Json{{"marketHashName", id.toStdString()}, {"listed", 1}}; },
         [](const QString& id) { return Json{{"marketHashName", id.toStdString()}, {"listed", "1"}}; }},
        {"portfolio", true, "allSkins", R"({"totals":[],"byAccount":[],"failedAccounts":[]})",
         [](const QString& id) {
             return Json{{"marketHashName", id.toStdString()}, {"currency", "RUB"}, {"value", 1}, {"count", 1}};
         },
         [](const QString& id) {
             return Json{{"marketHashName", id.toStdString()}, {"currency", "RUB"}, {"value", 1}, {"count", 1.5}};
         }},
        {"balances", false, "balances", R"({"failedAccounts":[]})",
         [](const QString& id) {
             return Json{{"accountId", id.toStdString()}, {"label", "L"}, {"currency", "RUB"}, {"money", 1}, {"hasPayPassword", true}};
         },
         [](const QString& id) {
             return Json{{"accountId", id.toStdString()}, {"label", "L"}, {"currency", "RUB"}, {"money", 1}, {"hasPayPassword", "yes"}};
         }},
        {"oracleSchedules", false, "schedules", R"({"max":5})",
         [](const QString& id) { return Json{{"id", id.toStdString()}}; },
         [](const QString& id) { return Json{{"id", id.toStdString()}, {"time", 9}}; }},
    };
    return shapes;
}

// Keeps the rows-left-out warnings out of the output while a test reads thousands of changed answers.
class QuietRecordLog final {
public:
    // Filter rules hold for the whole process, not only for this test, so the quiet has to end
    // with the scope.
    QuietRecordLog() { QLoggingCategory::setFilterRules(QStringLiteral("quandrel.records.warning=false")); }
    // Sets empty rules and does not bring back earlier ones. Two of these must not be nested,
    // since the inner one would end the quiet of the outer.
    ~QuietRecordLog() { QLoggingCategory::setFilterRules(QString()); }
    // A copy would lift the filter when it ended, while the first object was still in use.
    QuietRecordLog(const QuietRecordLog&) = delete;
    QuietRecordLog& operator=(const QuietRecordLog&) = delete;
};
}  // namespace

class RecordReadersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Names must differ because familyNamed() stops at the first match and the names label the
    // test rows. Paths must differ so that no two families are tested on the same answer, and must
    // start with a slash because the demo key is "GET " followed by the path.
    void familiesAreDistinct() {
        QSet<QString> names, paths;
        for (const auto& f : recordFamilies()) {
            QVERIFY2(f.read, f.name);
            QVERIFY2(!names.contains(QLatin1String(f.name)), f.name);
            QVERIFY2(!paths.contains(QLatin1String(f.demoPath)), f.demoPath);
            QVERIFY2(QByteArray(f.demoPath).startsWith('/'), f.demoPath);
            names.insert(QLatin1String(f.name));
            paths.insert(QLatin1String(f.demoPath));
        }
    }

    void demoAnswerReads_data() {
        QTest::addColumn<QString>("family");
        for (const auto& f : recordFamilies()) QTest::newRow(f.name) << QString::fromLatin1(f.name);
    }
    void demoAnswerReads() {
        QFETCH(QString, family);
        const RecordFamily* f = familyNamed(family);
        QVERIFY(f);
        const std::string key = std::string("GET ") + f->demoPath;
        QVERIFY2(demoAnswers().contains(key), key.c_str());
        // Caught here so that the failure shows the reader's own message and not just that
        // something was thrown.
        try {
            f->read(demoAnswers().at(key));
        } catch (const JsonReadError& e) {
            QFAIL(e.what());
        }
    }

    void demoFiguresHangTogether() {
        const auto portfolio = readPortfolioAnswer(demoAnswers().at("GET /accounts/portfolio"));
        qint64 rub = 0, usd = 0;
        // The conditional picks the variable to add to, and every currency but RUB lands in usd.
        // The comparisons below thus also demand that the demo holds no third currency and that
        // the rouble total comes first.
        for (const auto& a : portfolio.byAccount) (a.currency == QLatin1String("RUB") ? rub : usd) += a.value;
        QCOMPARE(portfolio.totals.at(0).currency, QStringLiteral("RUB"));
        QCOMPARE(portfolio.totals.at(0).value, rub);
        QCOMPARE(portfolio.totals.at(1).value, usd);
        QVERIFY(portfolio.totals.at(0).secondaryHeadline());

        const auto sales = readSalesStatsAnswer(demoAnswers().at("GET /accounts/sales/stats"));
        QCOMPARE(sales.primary()->currency, QStringLiteral("RUB"));
        QVERIFY(sales.totals.at(0).netMarginPercent());
        const auto stuck = readStuckStockAnswer(demoAnswers().at("GET /sell-channels/stuck-stock"));
        QVERIFY(stuck.hasUnderBreakEven());
        const auto chart = readSalesChartAnswer(demoAnswers().at("GET /items/sales-chart?marketHashName=AK-47 | Redline (Field-Tested)&period=week"));
        QVERIFY(chart.hasDayBuckets() && !chart.unknown());
        const auto pnl = readPnlByAccountAnswer(demoAnswers().at("GET /accounts/pnl-by-account"));
        QVERIFY(pnl.accounts.at(0).window(7));
    }

    // A sale of the demo sits within the market prices its skin's history shows for its day,
    // and the history's windows tell the same price for the same day.
    void demoSalesAgreeWithPriceHistories() {
        const QString prefix = QStringLiteral("GET /items/price-history?hashName=");
        std::map<QString, std::vector<PriceHistory>> histories;
        for (auto it = demoAnswers().begin(); it != demoAnswers().end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (!key.startsWith(prefix)) continue;
            // The name is what stands between the prefix and "&days=", or all the rest when no
            // days follow. The windows of one skin thus gather under one name, which the
            // comparison at the end needs.
            const QString name = key.mid(prefix.size()).section(QStringLiteral("&days="), 0, 0);
            histories[name].push_back(readPriceHistoryAnswer(it.value()));
        }
        // Without this floor a changed key form would leave the map empty and every loop below
        // would pass without checking a thing.
        QVERIFY(histories.size() >= 3);
        std::vector<std::pair<QString, RecentSale>> sales;
        for (auto it = demoAnswers().begin(); it != demoAnswers().end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            // The prefix has no question mark, so the plain answer and those with a query are both
            // taken. The same sale may come up more than once, which costs only time.
            if (key.startsWith(QLatin1String("GET /accounts/sales/stats")))
                for (const RecentSale& s : readSalesStatsAnswer(it.value()).recent) sales.emplace_back(key, s);
        }
        for (const RecentSale& s : readSalesHistoryAnswer(demoAnswers().at("GET /accounts/sales/history")).sales)
            sales.emplace_back(QStringLiteral("history"), s);

        const auto within = [](const std::vector<PriceSnapshot>& snapshots, const QDateTime& at, qint64 price) {
            // The market's cheapest price over the days around the sale; a buyer pays a little over it.
            std::optional<qint64> low, high;
            for (const PriceSnapshot& p : snapshots) {
                // Counts 36 hours to either side of the sale, so with daily snapshots the
                // neighbouring days take part as well.
                if (qAbs(p.capturedAt().secsTo(at)) > 36 * 3600) continue;
                low = std::min(low.value_or(p.price()), p.price());
                high = std::max(high.value_or(p.price()), p.price());
            }
            // No snapshot near the sale means there is nothing to compare, and the sale passes.
            // Otherwise it may lie 5 % below the lowest or above the highest price, reckoned in
            // whole numbers: with a low of 1000 and a high of 1200, prices from 950 to 1260 pass.
            return !low || (price * 100 >= *low * 95 && price * 100 <= *high * 105);
        };
        int checked = 0;
        for (const auto& [from, sale] : sales) {
            const auto h = histories.find(sale.marketHashName.value_or(QString()));
            // A sale without a price, a confirmation time or a history of its skin is passed over.
            // The count goes up once for each history window, so a sale seen in two windows counts
            // twice towards the six needed below.
            if (h == histories.end() || !sale.price || !sale.confirmedAt) continue;
            for (const PriceHistory& history : h->second) {
                QVERIFY2(within(history.snapshots(), *sale.confirmedAt, *sale.price),
                         qPrintable(from + ": " + h->first + " " + QString::number(*sale.price)));
                ++checked;
            }
        }
        QVERIFY(checked >= 6);
        for (const auto& [name, list] : histories) {
            std::map<QDateTime, qint64> seen;
            for (const PriceHistory& history : list) {
                for (const SalePoint& sale : history.sales())
                    QVERIFY2(within(history.snapshots(), sale.soldAt(), sale.priceMinor()), qPrintable(name));
                for (const PriceSnapshot& p : history.snapshots()) {
                    // emplace keeps the first price stored for a capture time and returns it when
                    // the time comes again. A second window must then bring the same price. The
                    // match is on the exact time, not on the day.
                    const auto [at, fresh] = seen.emplace(p.capturedAt(), p.price());
                    QVERIFY2(fresh || at->second == p.price(), qPrintable(name + " " + p.capturedAt().toString(Qt::ISODate)));
                }
            }
        }
    }

    // The greeting counts the serious issues and the banner the blockers: the demo tells one number
    // for both; the launcher counts every issue, the two warnings with them, which the assistant
    // can hide. The value after fees is below the value at our prices.
    void demoCountsAndNetAgree() {
        const auto health = readHealthAnswer(demoAnswers().at("GET /accounts/health"));
        const auto serious = std::count_if(health.issues().begin(), health.issues().end(),
                                           [](const HealthIssue& i) { return i.severity() == QLatin1String("error"); });
        const auto blockers = BlockersAnswer::fromJson(demoAnswers().at("GET /accounts/blockers")).blockers;
        QVERIFY(serious > 0);
        // The two extra are the warnings: with three serious issues the list must hold five and
        // the blockers three.
        QCOMPARE(qsizetype(health.issues().size()), qsizetype(serious) + 2);
        QCOMPARE(blockers.size(), qsizetype(serious));

        const auto portfolio = readPortfolioAnswer(demoAnswers().at("GET /accounts/portfolio"));
        std::map<QString, qint64> costed;
        for (const PortfolioSkin& s : portfolio.allSkins) {
            // Skins without a known cost do not take part, so the sums per currency cover the
            // costed copies alone, the same base as the totals' costedValue.
            if (!s.costedValue || s.costedCount == 0) continue;
            QVERIFY2(*s.costedValue < s.unitValue() * s.costedCount, qPrintable(s.marketHashName));
            costed[s.currency] += *s.costedValue;
        }
        for (const PortfolioTotal& t : portfolio.totals) {
            QVERIFY2(t.costedValue < t.value, qPrintable(t.currency));
            // A currency without costed skins is added here with zero, so its total has to be zero
            // too.
            QCOMPARE(t.costedValue, costed[t.currency]);
        }
    }

    // A figure in a demo text never breaks between its digit groups: the groups are the money
    // formatter's no-break spaces.
    void demoFiguresKeepTheirGroups() {
        // Finds digit groups parted by an ordinary space: "12 500" matches, while the same figure
        // with the narrow no-break space does not. The look-behind stops a match from starting
        // inside a number or after its decimal sign, and the look-ahead spares a four-digit run:
        // in "5 2026" the group 202 is followed by another digit.
        const QRegularExpression broken(QStringLiteral("(?<![\\d,.])\\d{1,3}(?: \\d{3})+(?!\\d)"));
        // The amount is in minor units and its text starts with "48", so the character at place 2
        // is the separator the formatter really uses. Taking it from there ties the demo texts to
        // the formatter.
        const QString thin = moneyText(4821000, QStringLiteral("RUB")).mid(2, 1);
        QCOMPARE(thin, QString(QChar(0x202F)));
        // The walk uses its own stack of pointers into the shared answers. Going over an object
        // yields its values only, so the key texts, which hold request paths, are not searched.
        std::vector<const Json*> pending{&demoAnswers()};
        int grouped = 0;
        while (!pending.empty()) {
            const Json* v = pending.back();
            pending.pop_back();
            if (v->is_structured()) {
                for (const Json& element : *v) pending.push_back(&element);
            } else if (v->is_string()) {
                const QString text = toQString(*v);
                QVERIFY2(!broken.match(text).hasMatch(), qPrintable(text.left(120)));
                // Counts texts with at least one separator, not the separators themselves. The
                // floor below shows that the demo has grouped figures at all, since a text without
                // one passes the check above.
                grouped += text.contains(thin) ? 1 : 0;
            }
        }
        QVERIFY(grouped > 20);
    }

    void demoWorkspaceHangsTogether() {
        const auto team = readTeamOverviewAnswer(demoAnswers().at("GET /team/overview"));
        qint64 open = 0, awaiting = 0;
        for (const auto& p : team.proposals) {
            open += p.isOpen() ? 1 : 0;
            awaiting += p.awaitingDecision() ? 1 : 0;
        }
        QCOMPARE(team.counts.proposals, open);
        QCOMPARE(team.counts.awaitingDecision, awaiting);
        QCOMPARE(team.counts.inWork, qint64(team.columns.at(1).tasks.size()));
        // The first three columns are the open ones and the second of them is the work under way,
        // so the order of the columns is part of what is tested.
        QCOMPARE(team.counts.tasksOpen, qint64(team.columns[0].tasks.size() + team.columns[1].tasks.size() +
                                               team.columns[2].tasks.size()));
        const auto task = readTeamTaskAnswer(demoAnswers().at("GET /team/tasks/53"));
        // The overview has to list the same task, as the result is dereferenced without a check.
        // The single answer and the overview must tell one title.
        QCOMPARE(team.task(task.task.number)->title, task.task.title);
        const auto proposal = readTeamProposalAnswer(demoAnswers().at("GET /team/proposals/44"));
        QVERIFY(!TeamRules::acceptBlocker(proposal.proposal));

        // The people one can write to are those of the conversations, and the operator's list
        // shows the demo user with the demo accounts.
        const auto people = readPeopleAnswer(demoAnswers().at("GET /messages/people"));
        QSet<QString> ids;
        for (const auto& p : people.people) ids.insert(p.userId);
        for (const auto& c : demoAnswers().at("GET /messages/conversations").at("conversations"))
            QVERIFY(ids.contains(toQString(c.at("otherUserId"))));
        const auto users = readAdminUsersAnswer(demoAnswers().at("GET /admin/users"));
        QStringList labels, demoLabels;
        for (const auto& a : users.users.at(0).accounts) labels << a.label;
        // The id prefix picks the demo user's own accounts. The labels are compared as lists, so
        // both answers must give them in the same order.
        for (const auto& a : demoAnswers().at("GET /accounts").at("accounts"))
            if (toQString(a.at("id")).startsWith(QLatin1String("acc-7f3a"))) demoLabels << toQString(a.at("label"));
        QCOMPARE(users.users[0].id, toQString(demoAnswers().at("GET /auth/me").at("user").at("id")));
        QCOMPARE(labels, demoLabels);
        QCOMPARE(heartbeatSummary(readHeartbeatsAnswer(demoAnswers().at("GET /admin/heartbeats"))),
                 QStringLiteral("Пульс служб: молчат 1 из 4 — Инвентари Steam"));
    }

    void accountDemoFiguresHangTogether() {
        const auto accounts = demoAnswers().at("GET /accounts").at("accounts");
        QStringList labels;
        std::vector<MarketAccount> own;
        for (const Json& a : accounts) {
            own.push_back(MarketAccount::fromJson(a));
            labels << own.back().label;
        }
        const auto balances = readBalancesAnswer(demoAnswers().at("GET /accounts/balances"));
        for (const auto& b : balances.balances()) QVERIFY2(labels.contains(b.label()), qPrintable(b.label()));
        QCOMPARE(balances.balances().at(0).total(), balances.balances().at(0).money() + balances.balances().at(0).hold());
        QVERIFY(balances.balances().at(2).staleAge());

        // The server names at least the gaps the client would work out from the same accounts.
        const auto gaps = readSetupGapsAnswer(demoAnswers().at("GET /accounts/setup-gaps"));
        // The check runs one way: each gap the client derives must be among those sent, while the
        // server may send more. derived must not be empty, or the loop would show nothing.
        const QSet<SetupGap> sent(gaps.begin(), gaps.end());
        const auto derived = setupGapsFromAccounts(own);
        QVERIFY(!derived.empty());
        for (const SetupGap& g : derived) QVERIFY2(sent.contains(g), qPrintable(g.key()));

        // the status speaks of the set-up still waiting for its market account
        const auto status = SteamSetupView::fromStatus(demoAnswers().at("GET /steam-setup"));
        // Tested for a value first: a failed QVERIFY leaves the test, so the uses of status below
        // are never reached without one.
        QVERIFY(status && status->ready());
        const auto setups = readSteamSetupsAnswer(demoAnswers().at("GET /steam-setup/list"));
        // The set-up told by the status is the second of the list, and both must word it alike.
        QCOMPARE(setups.at(1).title(), status->title());
        QCOMPARE(setups.at(1).line(), status->line());
        QVERIFY(setups.at(1).ready());

        const auto history = readCheckoutHistoryAnswer(
            demoAnswers().at("GET /accounts/acc-7f3a-main/checkout-history"), QStringLiteral("RUB"));
        for (const auto& e : history) QVERIFY(e.created());
    }

    // One skin tells one price a day: our listing and the cheapest rival's on the board are the
    // chart's marks, today's point of every price history, the listed copies' price and the
    // market's lowest; its Steam price and the buy row's sale today stand beside them.
    void demoPricesAgreeAcrossPanels() {
        const Json& a = demoAnswers();
        // Collects the answers for one path whose query names this skin. The question mark in the
        // prefix leaves out the plain answers. An empty result is no failure, because not every
        // skin has every panel; the count at the end guards against finding none at all.
        const auto keysOf = [&a](const QString& path, const QString& param, const QString& name) {
            std::vector<const Json*> out;
            const QString prefix = QStringLiteral("GET ") + path + QLatin1Char('?');
            const QString pair = param + QLatin1Char('=') + name;
            for (auto it = a.begin(); it != a.end(); ++it) {
                const QString key = QString::fromStdString(it.key());
                if (!key.startsWith(prefix)) continue;
                const QString query = key.mid(prefix.size());
                // The pair must be the whole query, its first part or its last, ended by the
                // text's end or an ampersand. So "AK-47 | Redline" does not pick up the answer for
                // "AK-47 | Redline (Field-Tested)".
                if (query == pair || query.startsWith(pair + QLatin1Char('&')) || query.endsWith(QLatin1Char('&') + pair))
                    out.push_back(&it.value());
            }
            return out;
        };
        // The day on which the demo's story stands, fixed so that the result does not depend on
        // the clock. demoHoldsAndQuietSkinsAgree uses the same day.
        const QDate today(2026, 12, 15);
        int checked = 0;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            // Rows without a price of ours have nothing to compare. A row that has one must also
            // carry the rival's price, since reading a null as a number throws.
            if (!row.at("ourPriceMinor").is_number_integer()) continue;
            const QString name = toQString(row.at("marketHashName"));
            const qint64 ours = row.at("ourPriceMinor").get<qint64>();
            const qint64 rival = row.at("rivalPriceMinor").get<qint64>();
            const QByteArray what = name.toUtf8();
            for (const Json* chart : keysOf(QStringLiteral("/items/sales-chart"), QStringLiteral("marketHashName"), name)) {
                QCOMPARE(chart->at("marks").at("ourAskMinor").get<qint64>(), ours);
                QCOMPARE(chart->at("marks").at("rivalAskMinor").get<qint64>(), rival);
                ++checked;
            }
            for (const Json* h : keysOf(QStringLiteral("/items/price-history"), QStringLiteral("hashName"), name)) {
                const PriceHistory history = readPriceHistoryAnswer(*h);
                // Only points of the story's own day are held to the listing; earlier prices of
                // ours may differ. The day is that of the time as read, without a change of zone.
                for (const PriceSnapshot& p : history.ownPrices())
                    if (p.capturedAt().date() == today) QVERIFY2(p.price() == ours, what.constData());
                ++checked;
            }
            for (const Json* c : keysOf(QStringLiteral("/items/board/copies"), QStringLiteral("marketHashName"), name)) {
                QCOMPARE(toQString(c->at("marketHashName")), name);
                QVERIFY2(qint64(c->at("copies").size()) <= row.at("held").get<qint64>(), what.constData());
                // A copy that is not listed may lack the price or hold null. The default given to
                // value() turns both into null, and the copy is skipped.
                for (const Json& copy : c->at("copies"))
                    if (copy.value("listedPriceMinor", Json()).is_number()) QCOMPARE(copy.at("listedPriceMinor").get<qint64>(), ours);
                ++checked;
            }
            for (const Json* m : keysOf(QStringLiteral("/items/market-price"), QStringLiteral("hashName"), name))
                QCOMPARE(m->at("lowestPrice").get<qint64>(), ours);
            for (const Json* p : keysOf(QStringLiteral("/items/steam-market-price"), QStringLiteral("marketHashName"), name)) {
                QCOMPARE(toQString(p->at("marketHashName")), name);
                // The Steam answer gives its price in whole units with a fraction, the board in
                // minor units, hence the factor of 100. The two may lie up to 100 minor units
                // apart: 25.5 becomes 2550 and agrees with 2600.
                if (row.value("steamPriceMinor", Json()).is_number())
                    QVERIFY2(qAbs(std::llround(p->at("price").at("price").get<double>() * 100) -
                                  row.at("steamPriceMinor").get<qint64>()) <= 100, what.constData());
            }
            for (const Json& exit : a.at("GET /items/steam-arbitrage").at("exits"))
                if (toQString(exit.at("marketHashName")) == name) QCOMPARE(exit.at("marketPriceMinor").get<qint64>(), ours);
            // The sale today may differ from our price by a tenth: for a listing at 5000, values
            // from 4500 to 5500 pass.
            for (const Json& rec : a.at("GET /items/buy-recommendations").at("recommendations"))
                if (toQString(rec.at("marketHashName")) == name && rec.contains("saleTodayMinor"))
                    QVERIFY2(qAbs(rec.at("saleTodayMinor").get<qint64>() - ours) * 10 <= ours, what.constData());
        }
        QVERIFY(checked >= 6);
        // The plain answers serve a skin the story has none for: they name none.
        for (const char* plain : {"GET /items/board/copies", "GET /items/steam-market-price", "GET /items/price-history",
                                  "GET /items/sales-chart", "GET /items/market-price", "GET /items/liquidity-forecast",
                                  "GET /oracle/why-price"}) {
            QVERIFY2(!a.at(plain).contains("marketHashName") && !a.at(plain).contains("skin"), plain);
        }
    }

    // A skin tells one count of copies and one cost per copy: the board's copies are those of the
    // copies list, the inventories, the portfolio of the board's currency, the cross-market and
    // pushed-out rows; the stuck copies are some of them, at the cost the portfolio counts.
    void demoCopiesAndCostsAgreeAcrossPanels() {
        const Json& a = demoAnswers();
        // Allows one minor unit for each copy, and one at the least, because a cost per copy is
        // rounded before it is multiplied. For three copies, sums that lie 3 apart still agree.
        const auto near = [](qint64 x, qint64 y, qint64 copies) { return qAbs(x - y) <= std::max<qint64>(copies, 1); };
        std::map<QString, std::pair<qint64, qint64>> portfolio;  // copies, cost of them, in roubles
        // Copies on a dollar account count too, valued at the board's rouble figures over the demo's rate.
        std::map<QString, std::vector<PortfolioSkin>> counted;
        const double rate = a.at("GET /accounts/venue-deposits").at("totals").at("averageRate").get<double>();
        for (const PortfolioSkin& s : readPortfolioAnswer(a.at("GET /accounts/portfolio")).allSkins) {
            // Two views of the same rows: portfolio has the rouble row of a skin alone, counted
            // has its rows in every currency, which is what the board's number of copies is held
            // against.
            if (s.currency == QLatin1String("RUB")) portfolio[s.marketHashName] = {s.count, s.cost};
            counted[s.marketHashName].push_back(s);
        }
        std::map<QString, qint64> inventories;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (QString::fromStdString(it.key()).endsWith(QLatin1String("/inventory")))
                for (const Json& item : it.value().at("items"))
                    inventories[toQString(item.at("marketHashName"))] += item.at("total").get<qint64>();
        // Gives one field of every row with this name, rounded to a whole number. A row where the
        // field is missing or null adds nothing, so a skin that a panel does not show passes the
        // loops that use this.
        const auto rowsNamed = [&a](const char* answer, const char* list, const QString& name, const char* field) {
            std::vector<qint64> out;
            for (const Json& row : a.at(answer).at(list))
                if (toQString(row.at("marketHashName")) == name && row.value(field, Json()).is_number())
                    out.push_back(std::llround(row.at(field).get<double>()));
            return out;
        };
        int checked = 0;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            const QString name = toQString(row.at("marketHashName"));
            const QByteArray what = name.toUtf8();
            const qint64 held = row.at("held").get<qint64>();
            // The key must be there, but its value may be null: a skin without a known cost still
            // has its copies counted and skips only the checks of cost.
            const std::optional<qint64> cost =
                row.at("costMinor").is_number() ? std::optional(row.at("costMinor").get<qint64>()) : std::nullopt;
            const std::string copiesKey = "GET /items/board/copies?marketHashName=" + row.at("marketHashName").get<std::string>();
            if (a.contains(copiesKey)) {
                const Json& copies = a.at(copiesKey).at("copies");
                QVERIFY2(qint64(copies.size()) == held, what.constData());
                qint64 sum = 0;
                for (const Json& c : copies) sum += c.at("costMinor").get<qint64>();
                // The board tells one cost per copy while the list gives each copy its own, so the
                // sum is held against cost times copies and may be off by the rounding.
                if (cost) QVERIFY2(near(sum, *cost * held, held), what.constData());
            }
            if (const auto inv = inventories.find(name); inv != inventories.end()) QVERIFY2(inv->second == held, what.constData());
            if (const auto c = counted.find(name); c != counted.end()) {
                qint64 copies = 0;
                for (const PortfolioSkin& s : c->second) copies += s.count;
                QVERIFY2(copies == held, what.constData());
                for (const PortfolioSkin& s : c->second) {
                    if (s.currency != QLatin1String("USD")) continue;
                    // The dollar value is the rouble price turned into dollars, rounded, then
                    // multiplied: at a rate of 90, a price of 9000 gives 100, and two copies give
                    // 200, with 2 allowed either way. The cost below is rounded only after the
                    // multiplication.
                    QVERIFY2(near(s.value, std::llround(row.at("ourPriceMinor").get<double>() / rate) * s.count, s.count),
                             what.constData());
                    if (cost) QVERIFY2(near(s.cost, std::llround(double(*cost) * s.count / rate), s.count), what.constData());
                }
            }
            if (const auto p = portfolio.find(name); p != portfolio.end()) {
                // The rouble copies alone must make up the board's number. As the copies of all
                // currencies were held to the same number above, a skin with a rouble row has no
                // dollar copies left to count.
                QVERIFY2(p->second.first == held, what.constData());
                if (cost) QVERIFY2(near(p->second.second, *cost * held, held), what.constData());
                // The frozen money must match the portfolio's cost exactly, without the allowance
                // for rounding, so the demo has to give both the very same figure.
                for (qint64 frozen : rowsNamed("GET /accounts/pricing-losses", "pushedOut", name, "frozenMinor"))
                    QVERIFY2(frozen == p->second.second, what.constData());
                ++checked;
            }
            for (qint64 n : rowsNamed("GET /accounts/cross-market", "rows", name, "copies")) QVERIFY2(n == held, what.constData());
            for (qint64 n : rowsNamed("GET /accounts/pricing-losses", "pushedOut", name, "ourStock")) QVERIFY2(n == held, what.constData());
            for (qint64 n : rowsNamed("GET /accounts/capital", "stockouts", name, "listed")) QVERIFY2(n == held, what.constData());
            if (cost)
                for (qint64 price : rowsNamed("GET /items", "items", name, "purchasePrice")) QVERIFY2(price == *cost, what.constData());
        }
        QVERIFY(checked >= 3);
        const auto stuck = readStuckStockAnswer(a.at("GET /sell-channels/stuck-stock"));
        for (const StuckSkin& s : stuck.skins) {
            const auto p = portfolio.find(s.marketHashName);
            QVERIFY2(p != portfolio.end() && s.copies <= p->second.first, qPrintable(s.marketHashName));
            // Compares cost per copy without dividing: outlay over stuck copies against cost over
            // all copies, multiplied crosswise. With 3 copies at 3000 in all and 2 of them stuck
            // at 2000, both sides are 6000.
            QVERIFY2(near(s.outlayMinor * p->second.first, p->second.second * s.copies, p->second.first), qPrintable(s.marketHashName));
        }
        QVERIFY(!stuck.skins.empty());
    }

    // A sale's price is what reached the market balance after the market's 5 %; its net profit is
    // that less the 5 % withdrawal and its cost with the 1 % top-up. The service's fee is 1 % of
    // what reached the balance, never above the profit; the fee window's charge of a listed sale
    // tells the same money in, cost and profit.
    void demoSaleProfitsAddUp() {
        const Json& a = demoAnswers();
        const auto fee = readServiceFeeAnswer(a.at("GET /accounts/service-fee"));
        std::vector<std::pair<QString, RecentSale>> sales;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (key.startsWith(QLatin1String("GET /accounts/sales/stats")))
                for (const RecentSale& s : readSalesStatsAnswer(it.value()).recent) sales.emplace_back(key, s);
        }
        for (const RecentSale& s : readSalesHistoryAnswer(a.at("GET /accounts/sales/history")).sales)
            sales.emplace_back(QStringLiteral("history"), s);
        int checked = 0;
        for (const auto& [from, s] : sales) {
            // Each of the three figures is needed for the sum; a sale that lacks one is passed
            // over and does not count towards the ten needed below.
            if (!s.price || !s.costMinor || !s.netProfit) continue;
            const qint64 toCard = std::llround(*s.price * 0.95);
            // For a price of 10000 the card gets 9500. With an outlay of 8080 the profit is 1420,
            // and anything from 1320 to 1520 passes.
            QVERIFY2(qAbs(*s.netProfit - (toCard - outlayFromShelfCost(*s.costMinor))) <= 100,
                     qPrintable(from + ": " + s.id.value_or(QString())));
            // A charge belongs to a sale when the skin and the exact time of confirmation agree. A
            // sale without a charge is no failure. Received money and cost must then be equal,
            // while the profit may differ by the rounding allowed above.
            for (const FeeCharge& c : fee.charges)
                if (c.marketHashName == s.marketHashName && s.confirmedAt && c.soldAt == *s.confirmedAt) {
                    QVERIFY2(qAbs(c.profitMinor - *s.netProfit) <= 100, qPrintable(s.id.value_or(QString())));
                    QVERIFY2(c.receivedMinor == *s.price && c.costMinor == *s.costMinor, qPrintable(s.id.value_or(QString())));
                }
            ++checked;
        }
        QVERIFY(checked >= 10);
        for (const FeeCharge& c : fee.charges) {
            // The rate comes from the answer itself and not from a constant here. One minor unit
            // is left for rounding; the next check adds that a charge may not exceed the profit it
            // is taken from.
            QVERIFY2(qAbs(c.commissionMinor - std::llround(c.receivedMinor * fee.rate)) <= 1, qPrintable(c.marketHashName));
            QVERIFY2(c.commissionMinor <= c.profitMinor, qPrintable(c.marketHashName));
            QVERIFY2(qAbs(c.profitMinor - (std::llround(c.receivedMinor * 0.95) - outlayFromShelfCost(c.costMinor))) <= 100,
                     qPrintable(c.marketHashName));
        }
        // The totals by state are the listed charges summed: the same base, no sale left out.
        QVERIFY(!fee.totals.empty());
        // Charges are grouped by currency and state together. The total must equal the sum of its
        // rounded charges and also lie within one unit of the rate on the whole amount received,
        // so the roundings of the single charges may not pile up.
        for (const FeeTotal& t : fee.totals) {
            qint64 sum = 0, received = 0;
            for (const FeeCharge& c : fee.charges)
                if (c.currency == t.currency && c.status == t.status) {
                    sum += c.commissionMinor;
                    received += c.receivedMinor;
                }
            QVERIFY2(t.amountMinor == sum, qPrintable(t.currency + QLatin1Char(' ') + t.status));
            QVERIFY2(qAbs(t.amountMinor - std::llround(received * fee.rate)) <= 1, qPrintable(t.currency + QLatin1Char(' ') + t.status));
        }
    }

    // The fee totals count the sales behind them: the user's statement and the operator's line of
    // the same user tell the statement's charges, their profit summed; the operator's totals are
    // the customers' fees summed, and each customer's board owes, keeps and waives those fees.
    void demoFeeTotalsAgree() {
        const Json& a = demoAnswers();
        const Json& statement = a.at("GET /accounts/service-fee");
        // Takes any object with a currency and a status and gives the profit and the number of the
        // statement's charges that match both. It serves the statement's own totals and the
        // operator's fee lines alike.
        const auto charged = [&statement](const Json& total) {
            qint64 profit = 0, count = 0;
            for (const Json& c : statement.at("charges"))
                if (c.at("currency") == total.at("currency") && c.at("status") == total.at("status")) {
                    profit += c.at("profitMinor").get<qint64>();
                    ++count;
                }
            return std::pair(profit, count);
        };
        for (const Json& t : statement.at("totals")) QCOMPARE(t.at("count").get<qint64>(), charged(t).second);

        const Json& users = a.at("GET /admin/users").at("users");
        const Json& me = a.at("GET /auth/me").at("user").at("id");
        int checked = 0;
        for (const Json& u : users) {
            std::map<QString, std::array<qint64, 3>> byCurrency;  // owed, settled, waived
            for (const Json& f : u.at("fees")) {
                const QByteArray what = (toQString(u.at("id")) + QLatin1Char(' ') + toQString(f.at("status"))).toUtf8();
                QVERIFY2(f.at("amountMinor").get<qint64>() <= f.at("profitMinor").get<qint64>(), what.constData());
                // The statement belongs to the signed-in user, so only that user's fee lines can
                // be held against it. For the others the sums below must do.
                if (u.at("id") == me) {
                    const auto [profit, count] = charged(f);
                    QVERIFY2(f.at("profitMinor").get<qint64>() == profit, what.constData());
                    QVERIFY2(f.at("count").get<qint64>() == count, what.constData());
                    ++checked;
                }
                const QString status = toQString(f.at("status"));
                // Slot 0 takes every state other than settled and waived, so several states may
                // add up to what is owed.
                const int slot = status == QLatin1String("settled") ? 1 : status == QLatin1String("waived") ? 2 : 0;
                byCurrency[toQString(f.at("currency"))][slot] += f.at("amountMinor").get<qint64>();
            }
            if (!u.contains("board") || !u.at("board").is_object()) continue;
            for (const BoardFees& b : CustomerBoard::fromJson(u.at("board")).fees) {
                // A currency the fees do not mention is added here with three zeros, so the board
                // must then show zeros too.
                const auto& sums = byCurrency[b.currency];
                QVERIFY2(b.owedMinor == sums[0] && b.settledMinor == sums[1] && b.waivedMinor == sums[2],
                         qPrintable(toQString(u.at("id")) + QLatin1Char(' ') + b.currency));
            }
        }
        // As many lines must have been compared as the statement has totals, so a line missing
        // from the operator's list fails here although the loop never saw it.
        QCOMPARE(checked, qsizetype(statement.at("totals").size()));
        for (const Json& t : a.at("GET /admin/service-fee").at("totals")) {
            qint64 amount = 0, profit = 0, count = 0;
            for (const Json& u : users)
                for (const Json& f : u.at("fees"))
                    if (f.at("currency") == t.at("currency") && f.at("status") == t.at("status")) {
                        amount += f.at("amountMinor").get<qint64>();
                        profit += f.at("profitMinor").get<qint64>();
                        count += f.at("count").get<qint64>();
                    }
            const QByteArray what = (toQString(t.at("currency")) + QLatin1Char(' ') + toQString(t.at("status"))).toUtf8();
            QVERIFY2(t.at("amountMinor").get<qint64>() == amount, what.constData());
            QVERIFY2(t.at("profitMinor").get<qint64>() == profit, what.constData());
            QVERIFY2(t.at("count").get<qint64>() == count, what.constData());
        }
    }

    // The money held by the market is one figure on the balance and in its settlement list, from
    // the same first day; no issue calls a skin unsold over days in which it sold.
    void demoHoldsAndQuietSkinsAgree() {
        const Json& a = demoAnswers();
        const auto balances = readBalancesAnswer(a.at("GET /accounts/balances"));
        const Json& settlements = a.at("GET /accounts/settlements");
        int checked = 0;
        for (const Json& s : settlements.at("settlements")) {
            const QString id = toQString(s.at("accountId"));
            const auto b = std::find_if(balances.balances().begin(), balances.balances().end(),
                                        [&](const AccountBalance& x) { return x.accountId() == id; });
            // Tested before the iterator is used: a settlement for an account missing from the
            // balances ends the test here.
            QVERIFY2(b != balances.balances().end(), qPrintable(id));
            QCOMPARE(b->hold(), s.at("pendingMinor").get<qint64>());
            QCOMPARE(b->holdCount(), s.at("count").get<qint64>());
            QCOMPARE(b->nextSettlementAt(), parseIsoTime(toQString(s.at("nextAt"))));
            // The day list is told in one currency, so only an account in that currency is held
            // against it. The whole list is compared with that single account's hold, in amount
            // and in number of sales.
            if (toQString(s.at("currency")) == toQString(settlements.at("currency"))) {
                qint64 sum = 0, count = 0;
                for (const Json& day : settlements.at("days")) {
                    sum += day.at("amountMinor").get<qint64>();
                    count += day.at("count").get<qint64>();
                }
                QCOMPARE(sum, b->hold());
                QCOMPARE(count, b->holdCount());
                // Compared as texts, so both places must write the day in the same form, not
                // merely mean the same one.
                QCOMPARE(toQString(settlements.at("days").at(0).at("date")), toQString(s.at("nextAt")));
            }
            ++checked;
        }
        QVERIFY(checked >= 2);

        const QDateTime storyNow(QDate(2026, 12, 15), QTime(6, 0), QTimeZone::utc());
        // Captures the number of days from a message that tells of so many days without sales.
        // Issues worded otherwise are skipped.
        const QRegularExpression quiet(QStringLiteral("(\\d+) (?:дн\\S*) без продаж"));
        // The answer is held: a range over a member of a temporary would outlive it.
        const auto health = readHealthAnswer(a.at("GET /accounts/health"));
        for (const HealthIssue& issue : health.issues()) {
            const auto m = quiet.match(issue.message());
            if (!m.hasMatch()) continue;
            for (const Json& row : a.at("GET /items/board").at("rows")) {
                if (!issue.message().contains(toQString(row.at("marketHashName"))) || !row.at("lastSoldAt").is_string()) continue;
                // If the message tells of 12 days, the last sale must lie at least 12 calendar
                // days before the story's day. A sale time that is a text must also be readable,
                // as the result is dereferenced at once.
                QVERIFY2(parseIsoTime(toQString(row.at("lastSoldAt")))->daysTo(storyNow) >= m.captured(1).toInt(),
                         qPrintable(issue.message()));
            }
        }
    }

    // One wrong-shaped row costs only itself: the other rows of the answer are kept, and the log
    // counts what was left out.
    void wrongShapedRowsAreLeftOut_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("logged");
        // Account a has money that is no whole number and c lacks its flag, so b alone is kept and
        // two of three are logged.
        QTest::newRow("balances: money 10.5, no flag")
            << "balances" << "balances"
            << QByteArray(R"({"balances":[{"accountId":"a","label":"A","currency":"RUB","money":10.5,"hasPayPassword":true},
                              {"accountId":"b","label":"B","currency":"RUB","money":10,"hasPayPassword":true},
                              {"accountId":"c","label":"C","currency":"RUB","money":10}],"failedAccounts":[]})")
            << QStringList{"b"} << "balances: 2 of 3";
        // The 5 is no object and falls out. The other row is told by its label "B", as
        // keptRowIds() gives labels for this list.
        QTest::newRow("balances' failed accounts")
            << "balances" << "failedAccounts"
            << QByteArray(R"({"balances":[],"failedAccounts":[5,{"accountId":"b","label":"B","message":"m"}]})")
            << QStringList{"B"} << "failedAccounts: 1 of 2";
        // Three fall out: s2 for a number as its time, the row whose id is the number 3, and the
        // bare text "s4". s5 has nothing but its id and is still kept.
        QTest::newRow("schedules: a number for a time, an id")
            << "oracleSchedules" << "schedules"
            << QByteArray(R"({"schedules":[{"id":"s1","when":"в 9"},{"id":"s2","time":9},{"id":3},"s4",{"id":"s5"}]})")
            << QStringList{"s1", "s5"} << "schedules: 3 of 5";
    }
    void wrongShapedRowsAreLeftOut() {
        QFETCH(QString, family);
        QFETCH(QString, list);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, kept);
        QFETCH(QString, logged);
        // Has to be set before the read. It swallows the expected warning and fails the test if
        // none comes, so the count of rows left out is checked along with the rows kept. The text
        // is escaped because it goes into a pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + QRegularExpression::escape(logged) + u" rows left out"));
        QCOMPARE(keptRowIds(family, list, parseJson(answer)), kept);
    }

    // An answer of 10 000 rows with every tenth wrong-shaped keeps the other 9 000 in order and
    // logs the count once; a strict family refuses it whole.
    void tenThousandRowsEveryTenthWrong_data() {
        QTest::addColumn<int>("shape");
        for (std::size_t i = 0; i < rowShapes().size(); ++i) QTest::newRow(rowShapes()[i].family) << int(i);
    }
    void tenThousandRowsEveryTenthWrong() {
        QFETCH(int, shape);
        const RowShapes& s = rowShapes().at(std::size_t(shape));
        Json answer = Json::parse(s.answer);
        Json rows = Json::array();
        QStringList expected;
        for (int i = 0; i < 10000; ++i) {
            const QString id = QStringLiteral("r") + QString::number(i);
            // r9, r19 and so on to r9999 are bad, which makes 1000 bad rows and 9000 good ones.
            // The expected ids gather in the same pass and so also fix the order.
            if (i % 10 == 9) {
                rows.push_back(s.bad(id));
            } else {
                rows.push_back(s.good(id));
                expected << id;
            }
        }
        answer[s.list] = std::move(rows);
        // A strict family must refuse the answer and not leave rows out first, so a warning about
        // left-out rows counts as a failure here as well.
        if (s.strict) {
            QTest::failOnWarning(QRegularExpression(QStringLiteral("rows left out")));
            QVERIFY_THROWS_EXCEPTION(JsonReadError, familyNamed(QString::fromLatin1(s.family))->read(answer));
            return;
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^%1: 1000 of 10000 rows left out").arg(s.list)));
        QCOMPARE(keptRowIds(QString::fromLatin1(s.family), QString::fromLatin1(s.list), answer), expected);
    }

    void answersOfOtherKindsAreRefused() {
        for (const auto& f : recordFamilies()) {
            // The last value is a list around an object: a reader may not unwrap it. Families that
            // read every field as some default are held to this too, as their leniency covers the
            // fields and not the document itself.
            for (const Json& v : {Json(), Json(5), Json("x"), Json::array(), Json::array({Json::object()})}) {
                QVERIFY_THROWS_EXCEPTION(JsonReadError, f.read(v));
            }
        }
    }

    void anyFieldReplacedGivesRecordOrRefusal_data() {
        QTest::addColumn<QString>("family");
        for (const auto& f : recordFamilies()) QTest::newRow(f.name) << QString::fromLatin1(f.name);
    }
    void anyFieldReplacedGivesRecordOrRefusal() {
        QFETCH(QString, family);
        const RecordFamily* f = familyNamed(family);
        // The number of reads is the number of fields times the number of bad values, so the lists
        // are cut first.
        const Json original = cutLists(demoAnswers().at(std::string("GET ") + f->demoPath));
        std::vector<Json::json_pointer> pointers;
        readerPointers(original, Json::json_pointer(), pointers);
        const auto values = badValues();
        const QuietRecordLog quiet;
        int refused = 0, read = 0;
        // Reads one changed answer and counts the outcome. False means an exception of another
        // kind; the test then stops at that field, whose pointer is in the message.
        const auto check = [&](const Json& changed, const Json::json_pointer& at) {
            QString what;
            const ReadOutcome outcome = readOutcome(*f, changed, &what);
            if (outcome == ReadOutcome::other) {
                // QFAIL would expand to a return without a value, which a lambda that returns bool
                // cannot have.
                QTest::qFail(qPrintable(QString::fromStdString(at.to_string()) + ": " + what), __FILE__, __LINE__);
                return false;
            }
            (outcome == ReadOutcome::read ? read : refused) += 1;
            return true;
        };
        // One working copy, each field swapped for a bad value and back: copying the whole answer
        // for every value took most of the suite's time.
        Json changed = original;
        for (const auto& at : pointers) {
            // The document as a whole is left out here; answersOfOtherKindsAreRefused replaces it.
            if (at.empty()) continue;
            // The reference stays good through the loop because only this value is assigned and
            // nothing is added to or taken from what holds it.
            Json& slot = changed[at];
            const Json kept = slot;
            for (const Json& bad : values) {
                slot = bad;
                const bool fine = check(changed, at);
                // Put back before the result is looked at, so the next value and the next field
                // start from the whole answer again.
                slot = kept;
                if (!fine) return;
            }
            // The key or element removed altogether.
            Json removed = original;
            Json& parent = removed[at.parent_pointer()];
            if (parent.is_object()) parent.erase(at.back());
            else parent.erase(std::stoul(at.back()));
            if (!check(removed, at)) return;
        }
        // Both ends have to occur: a reader that refuses everything fails here, and one that
        // accepts everything fails below unless its family is named as lenient.
        QVERIFY(read > 0);
        if (lenientThroughout(family)) QCOMPARE(refused, 0);
        else QVERIFY(refused > 0);
    }

    // A list nested far deeper than any reader may recurse: refused, never a stack overflow.
    void deepListsAreRefused() {
        // 200 000 brackets opened and closed. The JSON parser keeps its own stack, so building the
        // list is no trouble; a reader that calls itself for each level would be.
        const std::string deep = std::string(200000, '[') + std::string(200000, ']');
        const Json list = Json::parse(deep);
        for (const auto& f : recordFamilies()) QVERIFY_THROWS_EXCEPTION(JsonReadError, f.read(list));
        Json inside = demoAnswers().at("GET /items/buy-recommendations");
        inside["tradeitBatches"] = Json::parse("{\"a\":" + deep + "}");  // moved in: a copy would recurse
        QString what;
        // Here the deep list sits inside an otherwise good answer, under a key, so a check of the
        // outermost value alone would not meet it. A record and a refusal are both fine; another
        // exception is not, and a stack overflow would end the whole run.
        QVERIFY(readOutcome(*familyNamed("buyRecommendations"), inside, &what) != ReadOutcome::other);
    }
};

QUANDREL_TEST(RecordReadersTest);
#include "tst_record_readers.moc"
