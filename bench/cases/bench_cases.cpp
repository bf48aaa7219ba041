// The case finder's cost per typed name over every container of the shipped skin origins, warm
// (the containers' sound keys made once). Prints each name with what it found, then the figures
// beside their aims.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <vector>

#include "models/skin_origin.h"
#include "shell/words/find_case.h"
#include "utils/json.h"

using namespace quandrel;

namespace {

// The path is fixed at build time from the source directory, so the bench reads the same data
// wherever it is started. qFatal ends the run, so a missing file never yields figures for an empty
// table.
SkinOriginMap shippedOrigins() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/assets/data/skin_origins.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("skin origins missing");
    return parseSkinOrigins(parseJson(file.readAll()));
}

// Nearest rank on a sorted copy, so the caller's order stays. With 25 runs and p = 0.5 the index
// is 0.5 * 24 + 0.5 = 12.5, cut to 12, the middle value. The vector must hold at least one value,
// as size() - 1 would wrap on an empty one.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The aim is only printed text; nothing is compared with it here.
void report(const char* figure, double value, const char* unit, const char* aim) {
    qInfo("%-52s %10.3f %s   (aim %s)", figure, value, unit, aim);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const SkinOriginMap origins = shippedOrigins();
    // A set, as many skins share a container; it serves only the count printed below, and findCase
    // gets the whole map.
    QSet<QString> containers;
    for (const auto& [skin, origin] : origins.entries()) {
        for (const QString& c : origin.cases) containers.insert(c);
        for (const QString& c : origin.collections) containers.insert(c);
    }
    qInfo("%lld skins, %lld containers", qlonglong(origins.size()), qlonglong(containers.size()));

    QStringList asks;
    for (const char* a : {"что в кейсе гамма 2", "Chroma 2 Case", "коллекция мираж", "что выпадает из Recoil Case",
                          "кейс фальшион", "укус змеи", "кейс грёзы и кошмары", "кейс киловат",
                          "коллекция dust 2", "case snakeb", "сувенирный набор ESL One Cologne 2014 Mirage",
                          "кейс абракадабра", "что в кейсе ак", "операция гидра", "револьверный кейс",
                          "cs go weapon case 3", "кейс прорыв", "коллекция анубис", "кейс отдача", "Spectrum 2 Case"})
        asks << QString::fromUtf8(a);

    for (const QString& a : std::as_const(asks)) (void)findCase(a, origins);  // warm

    std::vector<double> each;
    for (const QString& a : std::as_const(asks)) {
        std::vector<double> runs;
        std::optional<QString> found;
        // The result is the same question asked again, so only the last run's is kept for
        // printing.
        for (int i = 0; i < 25; ++i) {
            QElapsedTimer t;
            t.start();
            found = findCase(a, origins);
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double p50 = percentile(runs, 0.5);
        each.push_back(p50);
        qInfo("%8.3f ms  %s -> %s", p50, qPrintable(a), qPrintable(found.value_or(QStringLiteral("-"))));
    }
    // A median of medians: for the 20 names the index is 0.5 * 19 + 0.5 = 10, the upper of the two
    // middle values.
    report("findCase, per typed name (p50 over the table)", percentile(each, 0.5), "ms", "<= 1 ms");
    // Taken over the names' medians, so one slow run among 25 does not show.
    report("findCase, slowest typed name (p50 of its runs)", *std::max_element(each.begin(), each.end()), "ms", "(no aim)");

    QElapsedTimer cold;
    // The clock starts before the argument is evaluated, so reading and parsing the file count
    // along with the search.
    cold.start();
    (void)findCase(QStringLiteral("коллекция гамма 2"), shippedOrigins());
    report("findCase with the origins read afresh (once)", double(cold.nsecsElapsed()) / 1e6, "ms", "(no aim)");
    return 0;
}
