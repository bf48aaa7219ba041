/*
 * Checks how the last answers of the summary requests are kept: choosing the part a request
 * belongs to, removing secrets, cutting to a size bound, storing per owner, and reading back at
 * the next start. The tests share process-wide holders for the figures, the preferences and the
 * server reach, so `init` resets them before each test. A typical test binds an owner, records
 * answers directly or through a client against a fake server, then looks at memory with `peek` and
 * at the file with `storedEntry`. Memory changes at once while the file follows later, so file
 * checks need a `flush` or a waiting check first.
 */
#include <QFile>
#include <QTest>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/last_figures.h"
#include "services/server_reach.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

HttpRequest get(const QString& path, ApiClient::Query query = {}) { return ApiClient::request("GET", path, query); }

// The running number `n` makes the rows differ, so comparing two lists also shows which rows were
// kept and in what order, not just how many.
Json rows(int n, const char* key = "recommendations") {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json{{"n", i}});
    return Json{{key, list}};
}

// The entry the figures file holds for a part, as the next start would read it.
std::optional<Json> storedEntry(const QString& part) {
    // Goes to the file and not to the figures in memory, so it can come back empty for a part that
    // `peek` already shows. An unreadable file and a part that is not in it give the same empty
    // result.
    const auto contents = holder<LastFigures>().file().read();
    if (!contents) return std::nullopt;
    const auto it = contents->entries.find(part);
    if (it == contents->entries.end()) return std::nullopt;
    return it->second;
}

// "a=1&b=2" as an ordered query.
ApiClient::Query qs(const QString& text) {
    ApiClient::Query query;
    // Empty pieces are skipped, so an empty text gives a query with no pairs. The value runs from
    // the first '=' to the end of the piece: "a=b=c" becomes the key "a" with the value "b=c".
    for (const QString& pair : text.split('&', Qt::SkipEmptyParts))
        query.append({pair.section('=', 0, 0), pair.section('=', 1)});
    return query;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in `_data` supplies the rows for the
// slot named without that ending. `init` runs before each row as well, so rows cannot lean on each
// other.
class TestLastFigures final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }

    // The holders outlive a test. Without this reset an owner bound by one test would still be
    // bound in the next, and `recordNeedsAnOwner` depends on starting with none.
    void init() {
        settle(holder<LastFigures>().clear());
        holder<Preferences>().removeWithPrefixes({""});
        holder<ServerReach>().resetForTests();
    }

    // The same path can count or not depending on its query: sales statistics are a part for one
    // day but not for seven, and the overview for thirty days but not for seven.
    void partOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ApiClient::Query>("query");
        QTest::addColumn<QString>("part");
        QTest::newRow("accounts") << "/accounts" << qs("") << "accounts";
        QTest::newRow("day sales") << "/accounts/sales/stats" << qs("days=1") << "daySales";
        QTest::newRow("week sales") << "/accounts/sales/stats" << qs("days=7") << "";
        QTest::newRow("overview 30") << "/accounts/overview" << qs("days=30") << "overview";
        QTest::newRow("overview 7") << "/accounts/overview" << qs("days=7") << "";
        QTest::newRow("balances") << "/accounts/balances" << qs("") << "balances";
        QTest::newRow("health") << "/accounts/health" << qs("") << "health";
        QTest::newRow("gaps") << "/accounts/setup-gaps" << qs("") << "setupGaps";
        // Deals count only for this exact pair of filters. The next two rows change one thing
        // each, an added `kinds` and a missing `minProfitPercent`, and both lose the part, so a
        // filtered list does not replace the summary one.
        QTest::newRow("deals")
            << "/items/buy-recommendations" << qs("excludeSpiked=1&minProfitPercent=5.0")
            << "deals";
        QTest::newRow("deals with kinds")
            << "/items/buy-recommendations"
            << qs("excludeSpiked=1&minProfitPercent=5.0&kinds=flip") << "";
        QTest::newRow("deals without min") << "/items/buy-recommendations" << qs("excludeSpiked=1")
                                           << "";
        QTest::newRow("other") << "/accounts/x" << qs("") << "";
    }
    void partOf() {
        QFETCH(QString, path);
        QFETCH(ApiClient::Query, query);
        QFETCH(QString, part);
        // A request without a part is folded into an empty name, which lets one column describe
        // both outcomes.
        QCOMPARE(LastFigures::partOf(get(path, query)).value_or(QString()), part);
        // Same path and query, only the method differs: a row that names a part for GET has to
        // give none for POST.
        HttpRequest post = get(path, query);
        post.method = "POST";
        QVERIFY(!LastFigures::partOf(post));
    }

    void scrub() {
        // One sample holds the separate reasons for dropping a value: the name of its key, with a
        // number as well as a text behind it (`api_key` is 5), and the look of the text itself
        // under a harmless name such as `note`. The upper-case `shout` and `bearer` show that the
        // look is judged without regard to case.
        const Json in = Json::parse(R"({"apiKey": "abc", "hasApiKey": true, "apiKeyOk": false, "api_key": 5, "marketKey": {"label": "main", "secret": "s", "inner": {"token": "t"}}, "note": "see host?token=abc", "shout": "HOST?TOKEN=ABC", "bearer": "EYJHBGCIOIJIUZI1NIJ9.EYJZDWIIOIIXMJM0NTYIFQ.SIG", "passwords": ["a"], "label": "fine", "list": ["ok", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTYifQ.sig", {"refresh": "r", "v": 1}], "steamLoginSecure": "x", "tradeUrl": "u", "proxyUrl": "p", "sessionId": "s", "mafile": {"x": 1}})");
        const Json out = LastFigures::scrub(in);
        QVERIFY(!out.contains("apiKey"));
        QVERIFY(!out.contains("api_key"));
        QVERIFY(out.contains("hasApiKey"));  // not at the end of the key
        QVERIFY(out.contains("apiKeyOk"));
        QVERIFY(out["marketKey"].is_object());
        // The object survives under its key-like name, loses `secret`, and keeps `inner` as an
        // empty object once `token` is gone. Comparing the text also fixes the member order:
        // `label` comes before `inner` as in the input, where sorted names would put it second.
        QCOMPARE(out["marketKey"].dump(), std::string(R"({"label":"main","inner":{}})"));
        QVERIFY(!out.contains("note"));
        QVERIFY(!out.contains("shout"));
        QVERIFY(!out.contains("bearer"));
        // A list under a secret name goes as a whole, unlike an object, which stays and is cleaned
        // inside.
        QVERIFY(!out.contains("passwords"));
        // Inside a list the secret text is removed as an element and not blanked, so three
        // elements become two, and the object after it loses only `refresh`.
        QCOMPARE(out["list"].dump(), std::string(R"(["ok",{"v":1}])"));
        for (const char* k : {"steamLoginSecure", "tradeUrl", "proxyUrl", "sessionId"}) QVERIFY2(!out.contains(k), k);
        QVERIFY(out["mafile"].is_object());  // an object under a secret name stays, cleaned inside
        QCOMPARE(out["label"].get<std::string>(), std::string("fine"));
    }

    void shrinkDeals() {
        // 130 rows are well over the 20 that are kept. The full number survives in `rowsTotal`, so
        // the shortened entry can still tell how many there were.
        Json deals = rows(130);
        deals["candidatesSwept"] = 900;
        const auto small = LastFigures::shrink("deals", deals);
        QVERIFY(small);
        QCOMPARE((*small)["recommendations"].size(), size_t(20));
        QCOMPARE((*small)["rowsTotal"].get<int>(), 130);
        QCOMPARE((*small)["candidatesSwept"].get<int>(), 900);
        // The input has no such field, so a missing count is written as 0 and the kept entry has
        // the same four members either way.
        QCOMPARE((*small)["totalCraftDatasetSize"].get<int>(), 0);
        QCOMPARE(small->size(), size_t(4));
    }

    void shrinkDaySalesAndHalving() {
        // This part has its own cap on `recent`: 80 rows come down to 50 although the whole text
        // is far below the general size bound.
        const auto sales = LastFigures::shrink("daySales", rows(80, "recent"));
        QCOMPARE((*sales)["recent"].size(), size_t(50));

        // 4000 rows of ~40 characters: halved until it fits 65,536 characters.
        Json big = Json::object();
        Json list = Json::array();
        // Each row takes 39 characters with its quotes and comma. 4000 rows are about 156,000
        // characters, 2000 about 78,000 and still too many, 1000 about 39,000, which fits. That is
        // why 1000 is expected below, while the short list `few` keeps its three numbers.
        for (int i = 0; i < 4000; ++i) list.push_back(std::string(36, 'x'));
        big["rows"] = list;
        big["few"] = Json::array({1, 2, 3});
        const auto halved = LastFigures::shrink("accounts", big);
        QVERIFY(halved);
        QCOMPARE((*halved)["rows"].size(), size_t(1000));
        QCOMPARE((*halved)["few"].size(), size_t(3));

        // There is no list to halve here, and the single text of 70,000 characters is over the
        // bound by itself, so the result is empty and not a cut text.
        Json hopeless = Json::object();
        hopeless["blob"] = std::string(70'000, 'y');
        QVERIFY(!LastFigures::shrink("accounts", hopeless));
    }

    // Halving counts the text it keeps in UTF-16 units, as the whole text would be counted: rows
    // of two-unit emoji and Cyrillic letters whose first halving misses the bound by ten units.
    // The stored entry is the kept JSON with its time.
    void halvingCountsWhatItKeeps() {
        // Nine letters of one unit and ten emoji of two make 29 units, or 32 with quotes and
        // comma. With the wrapper, n rows take 32n + 10 units: 2048 rows give 65,546, ten over
        // 65,536, and 1024 rows give 32,778. Counting an emoji as one character would stop wrongly
        // at 2048 rows.
        const std::string row = QString(QString(9, QChar(0x0436)) + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10)).toStdString();
        Json big = Json::object();
        big["rows"] = Json::array();
        for (int i = 0; i < 4096; ++i) big["rows"].push_back(row);
        // `QString` holds UTF-16, so its size is the count in units that the bound is meant in.
        // The size of the UTF-8 text from `dumpJson` would be larger for these rows.
        const auto fits = [](const Json& j) { return QString::fromUtf8(dumpJson(j)).size() <= LastFigures::kMaxKeptChars; };
        // The expected value is built the slow way, measuring the whole text again after each cut.
        // Each cut removes the back half, so the rows at the front are the ones that stay.
        Json expected = big;
        while (!fits(expected)) expected["rows"].erase(expected["rows"].begin() + qsizetype(expected["rows"].size() / 2), expected["rows"].end());
        QCOMPARE(expected["rows"].size(), size_t(1024));
        const auto halved = LastFigures::shrink("accounts", big);
        QVERIFY(halved);
        QCOMPARE(*halved, expected);

        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        // The uncut answer is passed in, so the comparison with the stored entry also shows that
        // recording does the same shortening as calling `shrink` directly.
        figures.record("accounts", big);
        figures.flush();
        const Json entry = storedEntry("accounts").value_or(Json());
        QCOMPARE(entry.size(), size_t(2));
        QVERIFY(entry["at"].is_string() && !entry["at"].get<std::string>().empty());
        QCOMPARE(entry["json"], expected);
    }

    // The deals part keeps what scrubbing the whole answer and shrinking it would, though only
    // the rows it keeps are scrubbed: secret texts among the rows still drop out of the count.
    void dealsKeptAsFromTheScrubbedWhole() {
        Json deals = rows(60);
        // This reference points into `deals`, so work on the rows is finished before more members
        // are added to `deals`, which may move the ones already there.
        Json& list = deals["recommendations"];
        list[0]["apiKey"] = "k-123";
        list[1]["note"] = "see https://x.example/?token=abc";
        // The two bare texts raise the list from 60 to 62 elements, and scrubbing removes both
        // again, hence `rowsTotal` 60. The one at position 40 lies beyond the 20 kept rows, so
        // counting the raw list, or checking only its front, would give a wrong total.
        list.insert(list.begin() + 3, Json("https://x.example/?key=zzz"));
        list.insert(list.begin() + 40, Json("https://x.example/?secret=zzz"));
        deals["candidatesSwept"] = 900;
        deals["accessKey"] = "top";
        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        figures.record("deals", deals);
        const auto kept = figures.peek("deals");
        QVERIFY(kept);
        // The order matters in the expected value: scrub first, then shrink. Shrinking first would
        // count the secret texts in `rowsTotal`.
        const auto expected = LastFigures::shrink("deals", LastFigures::scrub(deals));
        QVERIFY(expected);
        QCOMPARE(kept->second, *expected);
        QCOMPARE(kept->second["rowsTotal"].get<int>(), 60);
    }

    void recordNeedsAnOwner() {
        auto& figures = holder<LastFigures>();
        // With no owner bound the answer is dropped, not held back: binding one afterwards does
        // not bring it in, so it is recorded again below.
        figures.record("user", Json{{"id", "u1"}});
        QVERIFY(!figures.peek("user"));
        settle(figures.bindOwner("u1"));
        figures.record("user", Json{{"id", "u1"}});
        // An owner is not enough. The part must also be one the figures know, and an unknown name
        // is ignored without disturbing `user`, recorded just before.
        figures.record("nonsense", Json{{"id", "u1"}});
        QVERIFY(figures.peek("user"));
        QVERIFY(!figures.peek("nonsense"));
        // The store is written a moment later, once for a burst of answers.
        QTRY_VERIFY(storedEntry("user"));
    }

    void tooLargeRemovesThePart() {
        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        // A small answer is stored first, in memory and in the file, so there is something to
        // lose. An answer that cannot be shortened enough must take the old one away in both
        // places, or an outdated figure would stay on show.
        figures.record("health", Json{{"ok", true}});
        QVERIFY(figures.peek("health"));
        figures.flush();
        QVERIFY(storedEntry("health"));
        figures.record("health", Json{{"blob", std::string(70'000, 'z')}});
        QVERIFY(!figures.peek("health"));
        figures.flush();
        QVERIFY(!storedEntry("health"));
    }

    void bindOwnerAndWipe() {
        auto& figures = holder<LastFigures>();
        auto& prefs = holder<Preferences>();
        settle(figures.bindOwner("u1"));
        const quint64 generation = figures.signOutGeneration();
        // One key belongs to the user and one to the device. Binding the same owner again must
        // touch neither, and only the change to `u2` may remove the first.
        prefs.setString("home.layout.u1", "x");
        prefs.setString("theme_mode", "dark");
        settle(figures.bindOwner("u1"));
        QCOMPARE(figures.signOutGeneration(), generation);
        QVERIFY(prefs.contains("home.layout.u1"));
        // Declared before the registrations because their actions hold a reference to it. Locals
        // are destroyed in reverse order, so the actions are gone before the counter is.
        int cleared = 0;
        const auto cache = figures.alsoClear("cache", [&] { ++cleared; });
        // A name can be held by one registration at a time. The second comes back inactive and its
        // action is not added, so the change of owner below raises the counter to 1 and not 2.
        const auto again = figures.alsoClear("cache", [&] { ++cleared; });  // held once
        QVERIFY(cache.active());
        QVERIFY(!again.active());
        // Another owner means a sign-out of the first: the generation rises by one, the clear
        // actions run, and the user's preferences go before `u2` is the stored owner.
        settle(figures.bindOwner("u2"));
        QCOMPARE(figures.signOutGeneration(), generation + 1);
        QCOMPARE(cleared, 1);
        QVERIFY(!prefs.contains("home.layout.u1"));
        QVERIFY(prefs.contains("theme_mode"));
        QCOMPARE(prefs.string("figures.owner").value_or(""), QString("u2"));
    }

    // A registration that goes takes its action with it: a later sign-out never calls into the
    // frame or cache that registered it.
    void clearActionsLiveAsLongAsTheirRegistration() {
        auto& figures = holder<LastFigures>();
        int first = 0;
        int second = 0;
        {
            // The registration must be kept in a variable, since its lifetime is that of the
            // action. Leaving this block ends it, and the next clear leaves `first` at 1.
            const auto gone = figures.alsoClear("cache", [&] { ++first; });
            settle(figures.clear());
            QCOMPARE(first, 1);
        }
        settle(figures.clear());
        QCOMPARE(first, 1);

        // The name is free again once its holder went; a moved registration keeps the action.
        auto named = figures.alsoClear("cache", [&] { ++second; });
        QVERIFY(named.active());
        LastFigures::ClearRegistration moved = std::move(named);
        QVERIFY(!named.active());
        settle(figures.clear());
        QCOMPARE(second, 1);

        // An action that drops another registration keeps the dropped one from running.
        int third = 0;
        // Created empty ahead of `dropper`, whose action needs something to refer to, and filled
        // only afterwards. `dropper` is therefore registered first, and its action resets `later`
        // while the clear is still running, before the other action had its turn.
        LastFigures::ClearRegistration later;
        const auto dropper = figures.onClear([&] { later.reset(); });
        later = figures.onClear([&] { ++third; });
        settle(figures.clear());
        QCOMPARE(third, 0);
        // The moved registration is still held, so this same clear ran its action a second time.
        // Dropping one registration in the middle of a clear does not stop the rest.
        QCOMPARE(second, 2);
        moved.reset();
        settle(figures.clear());
        QCOMPARE(second, 2);
    }

    void loadSkipsBadParts() {
        auto& prefs = holder<Preferences>();
        // Written straight into the preferences, as a start would find them, with the owner beside
        // the parts. Of the four parts one is sound; the others have an unreadable time, a list
        // where an object is needed, and broken JSON. Each bad one is skipped alone, so `health`
        // still loads.
        prefs.setString("figures.owner", "u9");
        prefs.setString("figures.health", R"({"at":"2026-01-02T03:04:05.000Z","json":{"ok":true}})");
        prefs.setString("figures.balances", R"({"at":"not a time","json":{"ok":true}})");
        prefs.setString("figures.accounts", R"({"at":"2026-01-02T03:04:05.000Z","json":[1]})");
        prefs.setString("figures.overview", "{broken");
        settle(holder<LastFigures>().load());
        QCOMPARE(holder<LastFigures>().owner().value_or(""), QString("u9"));
        QVERIFY(holder<LastFigures>().peek("health"));
        QVERIFY(!holder<LastFigures>().peek("balances"));
        QVERIFY(!holder<LastFigures>().peek("accounts"));
        QVERIFY(!holder<LastFigures>().peek("overview"));
    }

    // The parts live in a file of their own, written once for a burst of answers and never in
    // the preferences; the next start reads the newest of them.
    void partsKeptInTheirOwnFile() {
        auto& figures = holder<LastFigures>();
        auto& prefs = holder<Preferences>();
        settle(figures.bindOwner("u1"));
        // Taken after the owner is bound, so that only writes caused by the three records below
        // are counted.
        const int writes = figures.fileWrites();
        figures.record("health", Json{{"ok", true}});
        figures.record("balances", Json{{"total", 5}});
        figures.record("health", Json{{"ok", false}});
        QTRY_VERIFY(storedEntry("health"));
        // Three records, two of them for `health`, end in a single write that holds the newest
        // value of each part.
        QCOMPARE(figures.fileWrites(), writes + 1);
        QCOMPARE((*storedEntry("health"))["json"], (Json{{"ok", false}}));
        QCOMPARE((*storedEntry("balances"))["json"], (Json{{"total", 5}}));
        for (const QString& key : prefs.keys()) QVERIFY2(key == "figures.owner" || !key.startsWith("figures."), qPrintable(key));

        figures.record("balances", Json{{"total", 7}});
        // The write would otherwise still be waiting, and `load` would find the earlier total of 5
        // in the file.
        figures.flush();
        settle(figures.load());
        QCOMPARE(figures.peek("balances")->second, (Json{{"total", 7}}));
        QCOMPARE(figures.peek("health")->second, (Json{{"ok", false}}));

        // Sign-out takes the file with it.
        settle(figures.clear());
        // The file itself must be gone, not merely emptied of its parts.
        QVERIFY(!QFile::exists(figures.file().path()));
    }

    // A file cut short, changed or another user's reads as no figures at all, never as others.
    void damagedFileReadsAsEmpty_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("kept");
        QTest::newRow("whole") << "none" << true;
        QTest::newRow("cut in half") << "half" << false;
        QTest::newRow("last byte gone") << "last" << false;
        QTest::newRow("body byte changed") << "flip" << false;
        QTest::newRow("only the first line") << "head" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("another owner") << "owner" << false;
    }
    void damagedFileReadsAsEmpty() {
        QFETCH(QString, damage);
        QFETCH(bool, kept);
        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        figures.record("health", Json{{"ok", true}});
        // Two parts are stored so that the checks at the end show damage costing the whole file,
        // not just the part whose bytes were hit. The 30 rows are few enough to be kept in full.
        figures.record("accounts", rows(30, "accounts"));
        figures.flush();
        QFile file(figures.file().path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The damage is done on the raw bytes. "flip" changes the tenth byte from the end to '1',
        // or to '2' if it was '1' already, so the byte really differs while the length stays the
        // same. "none" and "owner" write the bytes back as they were.
        if (damage == "half") bytes.truncate(bytes.size() / 2);
        else if (damage == "last") bytes.chop(1);
        else if (damage == "flip") bytes[bytes.size() - 10] = bytes[bytes.size() - 10] == '1' ? '2' : '1';
        else if (damage == "head") bytes.truncate(bytes.indexOf('\n') + 1);
        else if (damage == "empty") bytes.clear();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Another user signed in on this device since: the preferences name them.
        if (damage == "owner") holder<Preferences>().setString("figures.owner", "u2");
        // Both parts are still in memory at this point, so an empty `peek` afterwards also proves
        // that loading replaces what memory held and does not add to it.
        settle(figures.load());
        QCOMPARE(bool(figures.peek("health")), kept);
        QCOMPARE(bool(figures.peek("accounts")), kept);
        if (kept) QCOMPARE(figures.peek("accounts")->second["accounts"].size(), size_t(30));
    }

    // Parts an older client kept in the preferences are read once and moved to the file; where
    // the file already holds a part, the old copy is dropped.
    void oldPreferencePartsMoveOver() {
        auto& figures = holder<LastFigures>();
        auto& prefs = holder<Preferences>();
        settle(figures.bindOwner("u1"));
        // The file holds a total of 9 and the old preference copy below a total of 1, so the value
        // after loading tells which of the two won.
        figures.record("balances", Json{{"total", 9}});
        figures.flush();
        prefs.setString("figures.health", R"({"at":"2026-01-02T03:04:05.000Z","json":{"ok":true}})");
        prefs.setString("figures.balances", R"({"at":"2026-01-02T03:04:05.000Z","json":{"total":1}})");
        prefs.setString("figures.overview", "{broken");
        settle(figures.load());
        QCOMPARE(figures.peek("health")->second, (Json{{"ok", true}}));
        QCOMPARE(figures.peek("balances")->second, (Json{{"total", 9}}));
        QVERIFY(!figures.peek("overview"));
        // All three old keys go: the one moved, the one the file already had, and the broken one,
        // which is dropped without being taken over. Otherwise each start would meet them again.
        for (const char* key : {"figures.health", "figures.balances", "figures.overview"}) QVERIFY2(!prefs.contains(key), key);
        // No `flush` is called here, so the moved part must be in the file by the time the load
        // has settled.
        QCOMPARE((*storedEntry("health"))["json"], (Json{{"ok", true}}));
        // Read from the file alone the next time.
        settle(figures.load());
        QCOMPARE(figures.peek("health")->second, (Json{{"ok", true}}));
        QCOMPARE(figures.peek("balances")->second, (Json{{"total", 9}}));
    }

    // Over the session's client: 200 GETs of the summary parts are kept; a late answer of an
    // earlier session is not.
    void throughTheSessionClient() {
        FakeServer server;
        server.answerJson("GET", "/accounts", Json{{"accounts", Json::array()}, {"apiKey", "k"}});
        server.answerJson("GET", "/accounts/sales/stats", Json{{"days", 7}});
        server.answerJson("POST", "/accounts", Json{{"account", Json::object()}});
        // The reply is held back so that the sign-out further down happens while the request is
        // still on its way.
        server.answer("GET", "/accounts/health", Reply::json(Json{{"issues", Json::array()}}, 200).after(300));
        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        auto client = ApiClient::create(server.baseUrl(), "ru", QStringLiteral("t"), true);

        QVERIFY(settle(getJson(client, "/accounts")).ok());
        QVERIFY(figures.peek("accounts"));
        // The server did send `apiKey`, so its absence shows that answers arriving through the
        // client are scrubbed on the way in.
        QVERIFY(!figures.peek("accounts")->second.contains("apiKey"));
        QVERIFY(settle(getJson(client, "/accounts/sales/stats", {{"days", "7"}})).ok());
        QVERIFY(!figures.peek("daySales"));
        QVERIFY(settle(sendJson(client, "POST", "/accounts", Json::object())).ok());

        auto late = start(getJson(client, "/accounts/health"));
        settle(figures.clear());
        // Binding the same `u1` again is the point: comparing owner names would let the late
        // answer in. It has to be refused because a sign-out lies between the question and the
        // answer.
        settle(figures.bindOwner("u1"));
        QTRY_VERIFY(late->done);
        // The caller still gets its answer; only the keeping of it is refused.
        QVERIFY(late->ok());
        QVERIFY(!figures.peek("health"));
    }

    // A large answer is scrubbed and shortened on the worker that decodes it: what is kept is
    // what reading it whole here would keep, and a late one of an earlier session is not kept.
    void largeAnswersKeptAsSmallOnes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ApiClient::Query>("query");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("kept");
        QTest::newRow("deals") << "/items/buy-recommendations" << qs("excludeSpiked=1&minProfitPercent=5.0") << "deals"
                               << true;
        QTest::newRow("too long even shortened") << "/accounts/health" << qs("") << "health" << false;
    }
    void largeAnswersKeptAsSmallOnes() {
        QFETCH(QString, path);
        QFETCH(ApiClient::Query, query);
        QFETCH(QString, part);
        QFETCH(bool, kept);
        Json answer;
        if (part == QLatin1String("deals")) {
            answer = rows(900);
            Json& list = answer["recommendations"];
            // The padding makes 900 rows more than 360,000 characters, to reach the size at which
            // answers are decoded aside. The extra text inserted below makes 901 elements, and
            // scrubbing brings them back to the 900 expected in `rowsTotal`.
            for (Json& row : list) row["pad"] = std::string(400, 'p');
            list[0]["apiKey"] = "k-123";
            list[2]["note"] = "see https://x.example/?token=abc";
            list.insert(list.begin() + 5, Json("https://x.example/?key=zzz"));
            answer["candidatesSwept"] = 4200;
        } else {
            // The text alone has the threshold's length and the JSON around it adds a little more.
            // With no list to halve, nothing of it can be kept.
            answer = Json{{"blob", std::string(HttpResponse::kDecodeAsideBytes, 'z')}};
        }
        // Guards the test itself: if the threshold were raised above these sizes, the answers
        // would take the ordinary path and the test would pass without checking the worker.
        QVERIFY(dumpJson(answer).size() >= HttpResponse::kDecodeAsideBytes);
        FakeServer server;
        server.answerJson("GET", path, answer);
        auto& figures = holder<LastFigures>();
        settle(figures.bindOwner("u1"));
        // An earlier answer of the part, which a large one that keeps nothing takes away.
        figures.record(part, Json{{"old", true}});
        QVERIFY(figures.peek(part));
        auto client = ApiClient::create(server.baseUrl(), "ru", QStringLiteral("t"), true);
        QVERIFY(settle(getJson(client, path, query), 60'000).ok());
        const auto peeked = figures.peek(part);
        QCOMPARE(bool(peeked), kept);
        if (kept) {
            const auto expected = LastFigures::shrink(part, LastFigures::scrub(answer));
            QVERIFY(expected);
            QCOMPARE(peeked->second, *expected);
            QCOMPARE(peeked->second["rowsTotal"].get<int>(), 900);
        }

        // Asked before a sign-out, answered after it: the new session keeps nothing of it.
        server.answer("GET", path, Reply::json(answer, 200).after(300));
        auto late = start(getJson(client, path, query));
        settle(figures.clear());
        settle(figures.bindOwner("u1"));
        QTRY_VERIFY_WITH_TIMEOUT(late->done, 60'000);
        QVERIFY(late->ok());
        QVERIFY(!figures.peek(part));
    }

    void agoWords_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A time ahead of now, as from a clock set back, is worded like a fresh one and not as a
        // negative count.
        QTest::newRow("future") << -30 << "обновлено только что";
        QTest::newRow("59 s") << 59 << "обновлено только что";
        // The rows sit on the edges of each wording, and the counts round down: 3599 seconds are
        // 59 whole minutes, 3600 the first full hour, and 86,399 still only 23 hours.
        QTest::newRow("59 min 59 s") << 3599 << "обновлено 59 мин назад";
        QTest::newRow("60 min") << 3600 << "обновлено 1 ч назад";
        QTest::newRow("23 h 59 min") << 86399 << "обновлено 23 ч назад";
    }
    void agoWords() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        // Read once and used for both arguments, so the difference is exactly `secondsAgo` however
        // slowly the test runs.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(LastFigures::agoWords(now.addSecs(-secondsAgo), now), text);
    }

    void agoWordsDateForm() {
        const QDateTime at(QDate(2026, 3, 7), QTime(9, 5), Qt::LocalTime);
        // Exactly 86,400 seconds is the first age given as a date. The day, month and time are
        // those of the figure and not of now, with leading zeros and without the year.
        QCOMPARE(LastFigures::agoWords(at, at.addSecs(86400)), QString("обновлено 07.03 в 09:05"));
    }

    void wipedKeys() {
        for (const char* k : {"figures.owner", "home.x", "ask.history.u", "oracle.closed.a", "desk.panes.b"})
            QVERIFY2(LastFigures::isWipedAtSignOut(k), k);
        QVERIFY(!LastFigures::isWipedAtSignOut("server_url"));
        // Only the dot separates this from the wiped `home.` keys, so the match must include it; a
        // bare "home" would take unrelated preferences along.
        QVERIFY(!LastFigures::isWipedAtSignOut("homes"));
    }
};

// The class carries `Q_OBJECT` inside a .cpp file, so the generated moc source has to be included
// below, after the class is defined.
QUANDREL_TEST(TestLastFigures);
#include "tst_last_figures.moc"
