// Plan edits in the conversation: the edit reader over typed follow-ups and a 4,000-character
// paste, each kind of edit over 1,000 cached deal rows, a chain of ten edits said twice (the
// second pass must build nothing) and the router with an open plan. Prints each p50 beside its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/state_scope.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_edit_reader.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/oracle_memory.h"
#include "shell/router/understand.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {

// Builds one plan from a typed request against a fake server with 1,000 rows, then times
// everything else on top of it. The reader is timed on bare text; the edit operations start from
// the built plan's state and its cache; the chain and the router start from copies of the memory
// that holds its session. That first plan must therefore be built before the later steps, and the
// run aborts if it is not. The figures are medians printed beside their aims, and a figure over
// its aim fails nothing. main prepares a temporary home and a state scope before the test object
// exists.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void report(const char* figure, double value, const char* unit, const char* aim) {
    qInfo("%-58s %10.3f %s   (aim %s)", figure, value, unit, aim);
}

// Wall time of a single call, read in nanoseconds so that work far below a millisecond still
// shows: 250,000 ns come out as 0.25.
double msOf(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Twenty messages in Russian, Ukrainian and English. Besides edits there are questions, such as
// the one asking how much money there is, so the median also covers text that is no plain edit.
// The static list is built on the first call and shared afterwards.
const QStringList& followUps() {
    static const QStringList table = {
        u"убери второй"_s, u"replace the second with a knife"_s, u"заміни другий на ніж"_s, u"добавь пару ножей"_s,
        u"добавь что-нибудь"_s, u"урежь до 5к"_s, u"урежь на 5к"_s, u"подними на 10к"_s, u"только lis-skins"_s,
        u"без waxpeer"_s, u"по 2"_s, u"почему только 3 скина?"_s, u"на tradeit ещё лежит 5к"_s,
        u"половину на ножи, остальное на лучшее"_s, u"а дешёвые?"_s, u"сколько у меня денег"_s, u"верни как было"_s,
        u"осторожнее"_s, u"побыстрее"_s, u"замени последний на что-нибудь подешевле"_s};
    return table;
}

QString paste4000() {
    QString p;
    while (p.size() < 4000) p += u"добавь нож на 20к, убери второй и замени последний на что-нибудь подешевле; "_s;
    // The loop ends at or past 4,000 UTF-16 units and the cut may fall inside a word, so the
    // length is exact while the last phrase can be incomplete.
    return p.left(4000);
}

// Rows depend on i alone, so two runs plan over the same data.
Json benchRows(int n) {
    Json a = Json::object();
    a["recommendations"] = Json::array();
    const char* const weapons[] = {"AK-47", "AWP", "M4A4", "USP-S", "Glock-18", "★ Karambit", "★ Sport Gloves", "Sticker"};
    for (int i = 0; i < n; ++i) {
        // Spreads costs over 5,000 to 304,999 without a random generator: row 0 costs 5,000, row 1
        // 12,919, and row 40 wraps round to 21,760. 7919 shares no factor with 300,000, so no two
        // of the 1,000 rows cost the same.
        const qint64 cost = 5'000 + (i * 7919) % 300'000;
        Json r = Json::object();
        // The weapon repeats after eight rows; the row number keeps the names distinct.
        const std::string name = std::string(weapons[i % 8]) + " | Bench " + std::to_string(i) + " (Field-Tested)";
        r["marketHashName"] = name;
        r["salesPerWeek"] = 2.0 + double(i % 30);
        r["salesSampleCount"] = 40;
        r["risingDemand"] = false;
        r["marketPriceUsd"] = 1.0;
        r["lisSkinsNetProfitPercent"] = 5.0 + double(i % 25);
        r["unitCostMinor"] = cost;
        r["currency"] = "RUB";
        r["expectedSaleMinor"] = cost * 3 / 2;
        r["netProfitMinor"] = cost / 4;
        r["suggestedQuantity"] = Json{{"copies", 1 + i % 4}};
        Json venues = Json::array();
        for (const char* venue : {"lis-skins", "waxpeer"}) {
            Json v = Json::object();
            v["venue"] = venue;
            v["costMinor"] = cost;
            v["percent"] = 20.0;
            v["netProfitMinor"] = cost / 4;
            v["url"] = std::string("https://") + venue + ".com/item/" + std::to_string(i);
            v["ladder"] = Json::array({Json::array({cost, 3})});
            venues.push_back(v);
        }
        r["venues"] = venues;
        a["recommendations"].push_back(r);
    }
    a["candidatesSwept"] = 0;
    a["totalCraftDatasetSize"] = 0;
    return a;
}

}  // namespace

class BenchPlanEdits final : public QObject {
    Q_OBJECT
    test::LiveFixture _f;

    int searches() {
        int n = 0;
        // Adds 1 for each recorded request on the search path. The count covers the server's whole
        // record, so callers compare two readings.
        for (const test::RecordedRequest& r : _f.server().requests()) n += r.path == QLatin1String("/items/buy-recommendations");
        return n;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void figures() {
        // The answer has to be in place before the first message, because the first plan's search
        // asks for it.
        _f.server().answerJson("GET", "/items/buy-recommendations", benchRows(1000));
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        ShellLive* live = _f.live.get();
        // understand leaves the plan's session in this memory, and the sections below take their
        // cache, state and starting point from it.
        OracleMemory open;
        const IntentAnswer first = understand(u"хочу закупиться на 100 000 ₽"_s, live, sections, &open);
        // The answer comes back before the plan is built; later() does the remaining work, and
        // settle waits for its outcome.
        const auto built = test::settle(first.later());
        if (!built.ok() || !open.plan || !open.plan->built) {
            try {
                // The stored exception can only be read by throwing it again. With no stored
                // error, control falls through to the general message below.
                if (built.error) std::rethrow_exception(built.error);
            } catch (const std::exception& e) {
                qFatal("the first plan did not build: %s", e.what());
            }
            qFatal("the first plan did not build");
        }
        qInfo("first plan: %lld picks", qlonglong(open.plan->built->plan.picks.size()));

        // The reader.
        std::vector<double> reads;
        for (const QString& text : followUps()) {
            std::vector<double> runs;
            // The second argument equals 100 000 ₽ in minor units, the sum the first plan was
            // asked for.
            for (int i = 0; i < 25; ++i) runs.push_back(msOf([&] { (void)readPlanEdit(text, 10'000'000, {}); }));
            // The median of 25 runs stands for one message, and the figure is then the median over
            // the messages. One slow phrase therefore hardly moves it.
            reads.push_back(percentile(runs, 0.5));
        }
        report("readPlanEdit, per message (p50 over the table)", percentile(reads, 0.5), "ms", "<= 1 ms");
        const QString paste = paste4000();
        std::vector<double> pasted;
        for (int i = 0; i < 5; ++i) pasted.push_back(msOf([&] { (void)readPlanEdit(paste, 10'000'000, {}); }));
        report("readPlanEdit of a 4,000-character paste (p50)", percentile(pasted, 0.5), "ms", "(no aim)");

        // Each kind of edit over the cached rows.
        const std::shared_ptr<PlanCache> cache = open.plan->cache;
        // A const copy of the state: each operation below is applied to the first plan and not to
        // the result of the operation before it, so the list's order does not add up.
        const PlanState state = *open.plan->built;
        const char* const ops[] = {
            R"({"k":"add","w":"нож","n":2})", R"({"k":"remove","t":{"i":1}})", R"({"k":"replace","t":{"i":0},"c":1})",
            R"({"k":"budget","b":5000000})",  R"({"k":"copies","n":2,"t":{"a":1}})", R"({"k":"venues","v":["lis-skins"]})",
            R"({"k":"fast"})",                R"({"k":"calm"})",                 R"({"k":"fill"})",
            R"({"k":"risk","n":5})",          R"({"k":"quality","w":"фн"})",     R"({"k":"stretch"})",
            R"({"k":"unpaced"})",             R"({"k":"paced"})"};
        double slowest = 0;
        for (const char* json : ops) {
            // The result is dereferenced unchecked, so a string added to the list must be one that
            // fromJson accepts. The untimed application that follows keeps first-use costs out of
            // the five timed ones.
            const PlanOp op = *PlanOp::fromJson(parseJson(QByteArray(json)));
            (void)test::settle(applyPlanOp(state, op, cache));
            std::vector<double> runs;
            for (int i = 0; i < 5; ++i) runs.push_back(msOf([&] { (void)test::settle(applyPlanOp(state, op, cache)); }));
            const double p50 = percentile(runs, 0.5);
            // Keeps the largest median, not the largest single run, so one hiccup of the machine
            // does not decide the figure.
            slowest = std::max(slowest, p50);
            qInfo("  %-44s %8.3f ms", json, p50);
        }
        report("the slowest kind of edit over 1,000 cached rows (p50)", slowest, "ms", "<= 20 ms");

        // A chain of ten edits, said twice: the second pass reaches sessions already built.
        const QStringList chain = {u"убери второй"_s, u"добавь нож"_s,  u"урежь на 5к"_s, u"без waxpeer"_s,
                                   u"побыстрее"_s,    u"по 2 копии"_s,  u"осторожнее"_s,  u"подними на 10к"_s,
                                   u"без всплесков"_s, u"убери последний"_s};
        const std::shared_ptr<PlanSession> root = open.plan;
        // Both passes start from a copy of the same memory at the same root session. The second
        // one walks the same ten steps, and what the first pass built is reachable from that root.
        const auto sayChain = [&](int& builds) {
            OracleMemory memory = open;
            memory.plan = root;
            for (const QString& text : chain) {
                const IntentAnswer a = understand(text, live, sections, &memory);
                // Has to be read before later() is settled: that is what builds a plan, and
                // afterwards a fresh session would look like one already there.
                if (a.plan && !a.plan->built) ++builds;
                // Settled before the next message, because the next edit works on the plan this
                // one leaves in memory.
                if (a.later) (void)test::settle(a.later());
            }
        };
        int firstBuilds = 0;
        const double firstMs = msOf([&] { sayChain(firstBuilds); });
        // Read between the passes, so the difference printed below holds only the second pass's
        // searches.
        const int asked = searches();
        int secondBuilds = 0;
        const double secondMs = msOf([&] { sayChain(secondBuilds); });
        qInfo("chain: first pass %d builds in %.1f ms, second pass %d builds in %.1f ms, %d new searches", firstBuilds,
              firstMs, secondBuilds, secondMs, searches() - asked);
        report("builds on the second pass of a 10-edit chain", double(secondBuilds), "", "0");

        // The router with the plan open.
        std::vector<double> routed;
        for (const QString& text : followUps()) {
            std::vector<double> runs;
            for (int i = 0; i < 15; ++i) {
                // A new copy for each run, made outside the timed call. understand writes to the
                // memory, so a shared one would let run 2 edit the plan that run 1 had already
                // changed. later() is not called, so building is not part of this figure.
                OracleMemory memory = open;
                runs.push_back(msOf([&] { (void)understand(text, live, sections, &memory); }));
            }
            routed.push_back(percentile(runs, 0.5));
        }
        report("understand with a plan open, per message (p50)", percentile(routed, 0.5), "ms", "<= 2 ms");
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Set before QApplication is made, so settings looked up from then on land in the temporary
    // directory, which is removed at exit.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    // Qt picks its platform when the application is constructed; a value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Installed before the test object, whose fixture is a member and is constructed with it.
    // Destruction runs the other way round: the bench, then the scope, then the application.
    StateScope scope;
    StateScope::install(&scope);
    BenchPlanEdits bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_plan_edits.moc"
