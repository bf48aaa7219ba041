// Every answer family: its demo answer reads through its function, and any JSON value put
// anywhere in that answer gives the record or a JsonReadError, never another failure.
#include <QFile>
#include <QtTest>

#include "models/record_readers.h"
#include "test_registry.h"

using namespace quandrel;

class RecordReadersTest final : public QObject {
    Q_OBJECT

    Json _answers;

    const Json* demoAnswer(const RecordFamily& family) const {
        const auto it = _answers.find(std::string("GET ") + family.demoPath);
        return it == _answers.end() ? nullptr : &*it;
    }

    // Runs a family's function; false when it refused the answer with a JsonReadError. Any
    // other failure fails the test.
    static bool familyReads(const RecordFamily& family, const Json& answer) {
        try {
            family.read(answer);
            return true;
        } catch (const JsonReadError&) {
            return false;
        }
    }

    // The pointers of every value.
    static void valuePaths(const Json& v, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
        out.push_back(at);
        if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it) valuePaths(it.value(), at / it.key(), out);
        else if (v.is_array())
            for (std::size_t i = 0; i < v.size(); ++i) valuePaths(v[i], at / i, out);
    }

    // The same value with every list cut to its first two elements.
    static Json cutLists(const Json& v) {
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

    static Json deepList(int depth) {
        return Json::parse(std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'));
    }

private Q_SLOTS:
    void initTestCase() {
        QFile file(QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + "/assets/demo/demo.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        _answers = parseJson(file.readAll())["answers"];
        QVERIFY(_answers.is_object());
    }

    void demoAnswersRead_data() {
        QTest::addColumn<int>("family");
        const auto families = recordFamilies();
        for (std::size_t i = 0; i < families.size(); ++i) QTest::newRow(families[i].name) << int(i);
    }
    void demoAnswersRead() {
        QFETCH(int, family);
        const RecordFamily& f = recordFamilies()[std::size_t(family)];
        const Json* answer = demoAnswer(f);
        QVERIFY2(answer, f.demoPath);
        try {
            f.read(*answer);
        } catch (const JsonReadError& e) {
            QFAIL(e.what());
        }
    }

    void demoBuyAnswerIsRich() {
        const auto r = readBuyRecommendations(_answers["GET /items/buy-recommendations"]);
        QVERIFY(r.recommendations.size() >= 25);
        qsizetype withOffers = 0, withLadders = 0, withKinds = 0, withMarks = 0;
        for (const auto& rec : r.recommendations) {
            withOffers += rec.venues.isEmpty() ? 0 : 1;
            bool ladder = false;
            for (const auto& o : rec.venues) ladder = ladder || o.ladder.has_value();
            withLadders += ladder ? 1 : 0;
            withKinds += (rec.pump || rec.cycle || rec.swap || rec.flip || rec.spike) ? 1 : 0;
            withMarks += (rec.demand || rec.supplyFlow || rec.promiseRange || rec.gem || rec.lisPick || rec.storePaid) ? 1 : 0;
        }
        QCOMPARE(withOffers, r.recommendations.size());
        QVERIFY(withLadders >= 10);
        QVERIFY(withKinds >= 8);
        QVERIFY(withMarks >= 10);
        QVERIFY(!r.inventoryRoom.isEmpty() && r.receiveOn && r.pumpRecord && r.venueGrandTotal);
        const auto board = readSkinBoard(_answers["GET /items/board"]);
        QVERIFY(board.rows.size() >= 10);
        QVERIFY(board.needsAttentionCount() > 0 && board.pausedCount() > 0);
    }

    void anyValueAnywhere_data() {
        QTest::addColumn<int>("family");
        const auto families = recordFamilies();
        for (std::size_t i = 0; i < families.size(); ++i) QTest::newRow(families[i].name) << int(i);
    }
    void anyValueAnywhere() {
        QFETCH(int, family);
        const RecordFamily& f = recordFamilies()[std::size_t(family)];
        const Json* demo = demoAnswer(f);
        QVERIFY(demo);
        // A smaller answer of the same shape: lists cut to two elements.
        const Json answer = cutLists(*demo);
        std::vector<Json::json_pointer> paths;
        valuePaths(answer, Json::json_pointer(), paths);
        const std::vector<Json> values{
            Json(), Json(true), Json(false), Json(0), Json(-1), Json(1.5), Json(1e308), Json(-1e308),
            Json(std::uint64_t(18446744073709551615ULL)), Json(std::int64_t(-9223372036854775807LL - 1)),
            Json(""), Json("x"), Json("2026-13-45T99:99:99Z"), Json::array(), Json::object(), Json::array({Json()}),
            deepList(3000)};
        qsizetype refused = 0;
        for (const auto& path : paths)
            for (const Json& value : values) {
                Json changed = answer;
                changed[path] = value;
                if (!familyReads(f, changed)) ++refused;
            }
        QVERIFY(refused > 0);
        // The whole answer replaced: every kind of value, and a list nested far deeper than any copy.
        for (const Json& value : values) (void)familyReads(f, value);
        const Json deep = deepList(200000);
        QVERIFY(!familyReads(f, deep));
        Json deepInside = answer;
        if (deepInside.is_object()) {
            // Moved in, never copied: a copy of it would recurse as deep as it nests.
            Json batches = Json::parse("{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
            deepInside["tradeitBatches"] = std::move(batches);
            (void)familyReads(f, deepInside);
        }
    }
};

QUANDREL_TEST(RecordReadersTest);
#include "tst_record_readers.moc"
