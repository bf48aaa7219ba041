// A 500-row buy recommendations answer with every key present (made from the full fixture's
// row, its figures varied from a fixed seed), read from the same bytes once into
// BuyRecommendationsResult and once by a bare nlohmann::ordered_json parse; prints both and
// the ratio; then the part left on the UI thread when the parse runs on a worker thread.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <random>

#include "models/record_readers.h"
#include "services/http_types.h"

using namespace quandrel;

namespace {

constexpr int kRows = 500;
constexpr int kRounds = 40;

// Every number of a value varied in place; the ladder's steps keep their order.
void vary(Json& v, std::mt19937_64& random, bool keepOrder = false) {
    std::uniform_real_distribution<double> factor(0.8, 1.25);
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) vary(it.value(), random, keepOrder || it.key() == "ladder");
    } else if (v.is_array()) {
        for (Json& e : v) vary(e, random, keepOrder);
    } else if (v.is_number_integer() && !keepOrder) {
        const auto n = v.get<qint64>();
        v = qint64(double(n) * factor(random));
    } else if (v.is_number_float() && !keepOrder) {
        v = v.get<double>() * factor(random);
    }
}

QByteArray answerBytes() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/models/fixtures/buy_recommendations_full.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("fixture missing");
    Json answer = parseJson(file.readAll());
    const Json row = answer["recommendations"][0];
    std::mt19937_64 random(20261215);
    Json rows = Json::array();
    for (int i = 0; i < kRows; ++i) {
        Json r = row;
        vary(r, random);
        r["marketHashName"] = "AK-47 | Redline (Field-Tested) #" + std::to_string(i);
        r["risingDemand"] = i % 2 == 0;
        rows.push_back(std::move(r));
    }
    answer["recommendations"] = std::move(rows);
    return dumpJson(answer);
}

}  // namespace

class BenchBuyRecommendations final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readAgainstBareParse() {
        const QByteArray bytes = answerBytes();
        // Both halves once, so the first round pays no cold start.
        QCOMPARE(readBuyRecommendations(parseJson(bytes)).recommendations.size(), kRows);
        qint64 readNs = 0;
        qint64 parseNs = 0;
        qsizetype seen = 0;
        QElapsedTimer timer;
        for (int round = 0; round < kRounds; ++round) {
            timer.start();
            const Json bare = Json::parse(bytes.constBegin(), bytes.constEnd());
            parseNs += timer.nsecsElapsed();
            seen += qsizetype(bare["recommendations"].size());

            timer.restart();
            const auto result = readBuyRecommendations(Json::parse(bytes.constBegin(), bytes.constEnd()));
            readNs += timer.nsecsElapsed();
            seen += result.recommendations.size();
        }
        QCOMPARE(seen, qsizetype(2) * kRows * kRounds);
        // An answer this large is parsed on a worker thread; the UI thread only reads the tree.
        QVERIFY(bytes.size() >= HttpResponse::kDecodeAsideBytes);
        const Json parsed = parseJson(bytes);
        qint64 uiNs = 0;
        for (int round = 0; round < kRounds; ++round) {
            timer.restart();
            const auto result = readBuyRecommendations(parsed);
            uiNs += timer.nsecsElapsed();
            seen += result.recommendations.size();
        }
        qInfo("UI-thread time of that answer, its parse on a worker thread: %.2f ms (aim <= 16 ms)",
              double(uiNs) / 1e6 / kRounds);
        const double readMs = double(readNs) / 1e6 / kRounds;
        const double parseMs = double(parseNs) / 1e6 / kRounds;
        qInfo("%d rows, %lld bytes: parse and read into BuyRecommendationsResult %.2f ms, bare ordered_json parse %.2f ms, "
              "ratio %.2f",
              kRows, qint64(bytes.size()), readMs, parseMs, readMs / parseMs);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchBuyRecommendations bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_buy_recommendations.moc"
