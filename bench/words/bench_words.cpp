// The word readers' costs over the shipped 1,920 skin names, with the patterns warm: each
// figure is printed beside its aim.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <vector>

#include "shell/words/deal_math.h"
#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/words/skin_catalog.h"
#include "shell/words/venue_wish.h"
#include "utils/json.h"

using namespace quandrel;

namespace {

// The list is built on the first call and handed out by reference, so the timed loops that index
// it do not rebuild the 24 strings.
const QStringList& requests() {
    static const QStringList list = {
        QStringLiteral("сколько стоит ак редлайн ft"), QStringLiteral("нож градиент"), QStringLiteral("хайпер"),
        QStringLiteral("awp азимов фт"), QStringLiteral("stattrak вой fn"), QStringLiteral("керамбит допплер"),
        QStringLiteral("красные ножи без StatTrak до 20к"), QStringLiteral("только на лисе и вакспире"),
        QStringLiteral("awp без стикеров дешевле 500"), QStringLiteral("ножи до 20к от 10%"),
        QStringLiteral("глок градиент"), QStringLiteral("дигл принтстрим"), QStringLiteral("бабочка мраморный градиент"),
        QStringLiteral("скины красного цвета"), QStringLiteral("без трейдита и вакса"), QStringLiteral("red skins"),
        QStringLiteral("cheap knives under 20k"), QStringLiteral("перчатки спорт"), QStringLiteral("калаш вулкан mw"),
        QStringLiteral("usp kill confirmed"), QStringLiteral("с минимальной комиссией"), QStringLiteral("рискованные дешевые"),
        QStringLiteral("тільки на лісі"), QStringLiteral("из коллекции «Dreams & Nightmares» дешевле 5к"),
    };
    return list;
}

// Collects the names whose value is a string and skips other entries. The path is fixed at build
// time from the source directory; if the file cannot be opened, qFatal ends the run.
QStringList shippedKeys() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/assets/data/skin_rarities.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("skin rarities missing");
    const Json rarities = parseJson(file.readAll());
    QStringList keys;
    for (const auto& [name, code] : rarities.items()) {
        if (code.is_string()) keys.append(QString::fromStdString(name));
    }
    return keys;
}

// Picks the nearest rank from a sorted copy, leaving the caller's samples in their order. Ten
// samples at p = 0.5 give index 5, and 240 at 0.99 give 237. The samples must not be empty, since
// size() - 1 would wrap.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The aim is plain text and is not compared with the value, so a slow figure does not fail the
// run.
void report(const char* figure, double value, const char* unit, const char* aim) {
    qInfo("%-52s %10.3f %s   (aim %s)", figure, value, unit, aim);
}

// Times each call of f separately and passes it the round number, which callers use to vary the
// input. Nanoseconds become milliseconds: 1,500,000 gives 1.5.
template <typename F>
std::vector<double> timesMs(int rounds, F&& f) {
    std::vector<double> out;
    out.reserve(size_t(rounds));
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        f(i);
        out.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return out;
}

}  // namespace

class BenchWords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The order matters: patterns are warmed first, then new texts are resolved, and the cached
    // lookups come after a pass that fills the cache.
    void figures() {
        const QStringList keys = shippedKeys();
        QCOMPARE(keys.size(), 1920);
        // Warm the patterns once.
        {
            // This catalogue is gone before the builds are timed; the measured one is made
            // separately below.
            SkinCatalog warm(keys);
            for (const QString& r : requests()) {
                (void)warm.resolve(r);
                (void)readItemQuality(r);
                (void)readVenueWish(r);
                (void)parseDeal(r);
                (void)dealSumsIn(r);
            }
        }
        // The catalogue dies inside the lambda, so a sample covers its destruction as well.
        // QVERIFY here returns from the lambda, not from figures().
        const auto build = timesMs(10, [&](int) { SkinCatalog c(keys); QVERIFY(c.size() == 1920); });
        report("building the catalogue (p50)", percentile(build, 0.5), "ms", "<= 30 ms");

        SkinCatalog catalog(keys);
        const int n = int(requests().size());
        // The round number at the end makes all 240 texts different, although each request comes
        // up ten times: rounds 0 and 24 share a request but end in 0 and 24.
        const auto uncached = timesMs(n * 10, [&](int i) {
            (void)catalog.resolve(requests()[i % n] + QStringLiteral(" %1").arg(i));  // digits are dropped from the key
        });
        report("resolve, text not in the cache (p50)", percentile(uncached, 0.5), "ms", "<= 2 ms");
        report("resolve, text not in the cache (p99)", percentile(uncached, 0.99), "ms", "<= 5 ms");

        // The plain texts have only been asked with a suffix so far, so they are resolved once
        // before the timed repeats.
        for (const QString& r : requests()) (void)catalog.resolve(r);
        const auto cached = timesMs(n * 200, [&](int i) { (void)catalog.resolve(requests()[i % n]); });
        // Milliseconds times 1000 give microseconds: 0.004 becomes 4.
        report("resolve, cached text (p50)", percentile(cached, 0.5) * 1000, "us", "<= 5 us");

        const QString typed = QStringLiteral("цена ак редлайн полевые stattrak awp азимов нож градиент");
        // Types the sentence five times over: round 0 passes one character, each round adds one
        // more, and after the full text the prefix starts again at one.
        const auto keystrokes = timesMs(int(typed.size()) * 5, [&](int i) {
            (void)skinCompletionsFor(typed.left(i % typed.size() + 1), &catalog);
        });
        report("skinCompletionsFor per keystroke (p50)", percentile(keystrokes, 0.5), "ms", "<= 1 ms p50");

        const auto quality = timesMs(n * 20, [&](int i) { (void)readItemQuality(requests()[i % n]); });
        report("readItemQuality per request (p50)", percentile(quality, 0.5), "ms", "<= 0.5 ms");
        const auto venues = timesMs(n * 20, [&](int i) { (void)readVenueWish(requests()[i % n]); });
        report("readVenueWish per request (p50)", percentile(venues, 0.5), "ms", "<= 0.5 ms");
        const auto deals = timesMs(n * 20, [&](int i) { (void)parseDeal(requests()[i % n]); });
        report("parseDeal per request (p50)", percentile(deals, 0.5), "ms", "<= 0.5 ms");

        QString paste;
        // Number pairs, every third one worded as a range: "от 0 до 0 7 13 14 26 от 21 до 39 ".
        // The last pair may overshoot, so the text is cut to exactly 4,000 characters.
        for (int i = 0; paste.size() < 4000; ++i) paste += (i % 3 == 0 ? QStringLiteral("от %1 до %2 ") : QStringLiteral("%1 %2 ")).arg(i * 7).arg(i * 13);
        paste.truncate(4000);
        const auto pasted = timesMs(5, [&](int) { (void)parseDeal(paste); });
        report("one 4,000-character paste, parseDeal (p50)", percentile(pasted, 0.5), "ms", "<= 20 ms");
        const auto pastedAll = timesMs(5, [&](int) {
            (void)readItemQuality(paste);
            (void)readVenueWish(paste);
            (void)parseDeal(paste);
            (void)dealSumsIn(paste);
            (void)catalog.resolve(paste + QString::number(nextSuffix()));
        });
        report("the same paste through all readers (p50)", percentile(pastedAll, 0.5), "ms", "(no aim)");
    }

private:
    // Counts up for the life of the process, so no two rounds resolve the same paste text and meet
    // a cached answer.
    static int nextSuffix() {
        static int next = 0;
        return ++next;
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(BenchWords)
#include "bench_words.moc"
