// A 500-row buy recommendations answer with every key present (made from the full fixture's
// row, its figures varied from a fixed seed). Prints what the UI thread spends on that answer
// when it comes through ApiClient (with the last-figures step that keeps the deals part), the
// longest the event loop stood still meanwhile, both against the 16 ms frame aim; then the
// worker's share: the bare parses of the same bytes (ordered JSON, plain nlohmann, simdjson
// where it is installed) and the reading of the parsed tree into BuyRecommendationsResult.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <random>

#include "models/record_readers.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/demo_transport_slot.h"
#include "services/http_transport.h"
#include "services/http_types.h"
#include "services/last_figures.h"

#ifdef QUANDREL_HAVE_SIMDJSON
#include <simdjson.h>
#endif

using namespace quandrel;

namespace {

constexpr int kRows = 500;
constexpr int kRounds = 20;
constexpr double kFrameAimMs = 16.0;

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

// The same bytes for every request, with no network in between.
class BytesTransport final : public HttpTransport {
public:
    explicit BytesTransport(QByteArray bytes) : _bytes(std::move(bytes)) {}
    QCoro::Task<HttpResponse> send(QUrl, HttpRequest, TransportTimeouts) override { co_return HttpResponse(200, _bytes); }

private:
    QByteArray _bytes;
};

// CPU time of the calling thread: what the UI thread spent, waits left out.
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The filters the deals view asks with: the answer is the last-figures "deals" part.
ApiClient::BuyFilters dealFilters() {
    ApiClient::BuyFilters f;
    f.excludeSpiked = true;
    f.minProfitPercent = 5.0;
    return f;
}

double msPer(qint64 ns, int rounds) { return double(ns) / 1e6 / rounds; }

}  // namespace

class BenchBuyRecommendations final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void uiThreadAgainstFrameAim() {
        const QByteArray bytes = answerBytes();
        QVERIFY(bytes.size() >= HttpResponse::kDecodeAsideBytes);
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        StateScope scope;
        StateScope::install(&scope);
        QCoro::waitFor(scope.get<LastFigures>().bindOwner(QStringLiteral("bench-user")));
        DemoTransportSlot::install(std::make_shared<BytesTransport>(bytes));
        auto client = ApiClient::create(QStringLiteral("https://bench.invalid"), "ru", QStringLiteral("bench-token"));
        DemoTransportSlot::clear();
        // BENCH_NO_FIGURES=1 leaves the last-figures step out, to tell its share.
        const bool withFigures = !qEnvironmentVariableIsSet("BENCH_NO_FIGURES");
        if (withFigures) client->http().addInterceptor(scope.get<LastFigures>().interceptor());

        // waitFor sleeps in its event loop while the worker reads (settle polls, which would count).
        const auto once = [&] {
            const auto answer = QCoro::waitFor(client->getBuyRecommendations(kRows, dealFilters()));
            if (answer.recommendations.size() != kRows) qFatal("the answer did not read");
        };
        once();  // no cold start in the figures

        qint64 uiNs = 0;
        for (int round = 0; round < kRounds; ++round) {
            const qint64 start = threadCpuNs();
            once();
            uiNs += threadCpuNs() - start;
        }

        // A 1 ms timer on the UI thread: the widest gap between its ticks is the longest frame
        // the window would have stood still for.
        qint64 longestNs = 0;
        QElapsedTimer gap;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestNs = std::max(longestNs, gap.nsecsElapsed());
            gap.restart();
        });
        for (int round = 0; round < kRounds; ++round) {
            gap.start();
            ticker.start();
            once();
            ticker.stop();
            longestNs = std::max(longestNs, gap.nsecsElapsed());
        }

        const double uiMs = msPer(uiNs, kRounds);
        const double stillMs = double(longestNs) / 1e6;
        qInfo("%d rows, %lld bytes through ApiClient %s the last-figures step:", kRows, qint64(bytes.size()),
              withFigures ? "with" : "without");
        qInfo("  UI-thread CPU time per answer %.2f ms (aim <= %.0f ms): %s", uiMs, kFrameAimMs,
              uiMs <= kFrameAimMs ? "within" : "OVER");
        qInfo("  longest still event loop over %d answers %.2f ms (aim <= %.0f ms): %s", kRounds, stillMs, kFrameAimMs,
              stillMs <= kFrameAimMs ? "within" : "OVER");
        StateScope::install(nullptr);
    }

    void workerShareAgainstBareParses() {
        const QByteArray bytes = answerBytes();
        QCOMPARE(readBuyRecommendations(parseJson(bytes)).recommendations.size(), kRows);
        qint64 orderedNs = 0;
        qint64 plainNs = 0;
        qint64 readNs = 0;
        qint64 freeNs = 0;
        qsizetype seen = 0;
        QElapsedTimer timer;
        for (int round = 0; round < kRounds; ++round) {
            timer.start();
            auto ordered = std::make_unique<Json>(Json::parse(bytes.constBegin(), bytes.constEnd()));
            orderedNs += timer.nsecsElapsed();

            timer.restart();
            const auto result = readBuyRecommendations(*ordered);
            readNs += timer.nsecsElapsed();
            seen += result.recommendations.size();

            timer.restart();
            ordered.reset();
            freeNs += timer.nsecsElapsed();

            timer.restart();
            const auto plain = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
            plainNs += timer.nsecsElapsed();
            seen += qsizetype(plain["recommendations"].size());
        }
        QCOMPARE(seen, qsizetype(2) * kRows * kRounds);
        const double mb = double(bytes.size()) / 1e6;
        const auto rate = [mb](double ms) { return mb / (ms / 1e3); };
        const double orderedMs = msPer(orderedNs, kRounds);
        const double plainMs = msPer(plainNs, kRounds);
        qInfo("On the worker thread, per answer:");
        qInfo("  ordered_json parse %.2f ms (%.0f MB/s), reading into BuyRecommendationsResult %.2f ms, "
              "freeing the tree %.2f ms",
              orderedMs, rate(orderedMs), msPer(readNs, kRounds), msPer(freeNs, kRounds));
        qInfo("  plain nlohmann::json parse %.2f ms (%.0f MB/s)", plainMs, rate(plainMs));
#ifdef QUANDREL_HAVE_SIMDJSON
        const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
        simdjson::dom::parser parser;
        qint64 simdNs = 0;
        for (int round = 0; round < kRounds; ++round) {
            timer.restart();
            simdjson::dom::element doc;
            if (parser.parse(padded).get(doc) != simdjson::SUCCESS) qFatal("simdjson refused the answer");
            simdNs += timer.nsecsElapsed();
            simdjson::dom::array list;
            if (doc["recommendations"].get_array().get(list) != simdjson::SUCCESS || list.size() != size_t(kRows))
                qFatal("simdjson read another answer");
        }
        const double simdMs = msPer(simdNs, kRounds);
        qInfo("  simdjson DOM parse %.2f ms (%.0f MB/s), the near-limit reference", simdMs, rate(simdMs));
#else
        qInfo("  simdjson: not installed (libsimdjson-dev), its figure is left out");
#endif
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchBuyRecommendations bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_buy_recommendations.moc"
