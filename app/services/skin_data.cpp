#include "services/skin_data.h"

#include <QFile>

#include "platform/app_paths.h"

namespace quandrel {
namespace {

Json readJsonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw SkinDataError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    }
    try {
        return parseJson(file.readAll());
    } catch (const JsonReadError& e) {
        throw SkinDataError(path.toStdString() + ": " + e.what());
    }
}

// Runs a reader over a decoded file, naming the file when its form is wrong.
template <typename Read>
auto readForm(const QString& path, Read read) {
    try {
        return read();
    } catch (const JsonReadError& e) {
        throw SkinDataError(path.toStdString() + ": " + e.what());
    }
}

}  // namespace

SkinData::SkinData(Files files) : _files(std::move(files)) {}

SkinData& SkinData::shared() {
    static SkinData data({AppPaths::asset(QStringLiteral("data/skin_rarities.json")),
                          AppPaths::asset(QStringLiteral("data/skin_origins.json")),
                          AppPaths::asset(QStringLiteral("data/skin_colours.json"))});
    return data;
}

const SkinRarities& SkinData::rarities() {
    if (!_rarities) {
        const Json file = readJsonFile(_files.rarities);
        _rarities = readForm(_files.rarities, [&] { return parseSkinRarities(file); });
        _rarityNames.clear();
        _rarityNames.reserve(_rarities->size());
        for (const auto& [name, code] : file.items()) {
            if (code.is_string()) _rarityNames.append(QString::fromStdString(name));
        }
    }
    return *_rarities;
}

const Json& SkinData::originsFile() {
    if (!_originsFile) {
        Json file = readJsonFile(_files.origins);
        if (!file.is_object()) throw SkinDataError(_files.origins.toStdString() + ": not an object");
        _originsFile = std::move(file);
    }
    return *_originsFile;
}

const SkinOriginMap& SkinData::origins() {
    if (!_origins) {
        const Json& file = originsFile();
        _origins = readForm(_files.origins, [&] { return parseSkinOrigins(file); });
        dropOriginsFileWhenRead();
    }
    return *_origins;
}

const SkinReleases& SkinData::releases() {
    if (!_releases) {
        const Json& file = originsFile();
        _releases = readForm(_files.origins, [&] { return parseSkinReleases(file); });
        dropOriginsFileWhenRead();
    }
    return *_releases;
}

void SkinData::dropOriginsFileWhenRead() {
    // Both readings made, the decoded file (most of a megabyte) has nothing left to give.
    if (_origins && _releases) _originsFile.reset();
}

QualityData SkinData::buildQuality() {
    const SkinRarities& byName = rarities();
    const SkinOriginMap& from = origins();
    const SkinReleases& released = releases();
    QHash<QString, FinishColours> colours;
    try {
        colours = parseSkinColours(readJsonFile(_files.colours));
    } catch (const std::exception&) {
        colours.clear();  // the colours are a nicety; the rest still filters
    }
    return buildQualityData(byName, from, released, colours);
}

// Each result is handed out as a copy (the containers share their data): QCoro moves from a
// co_returned lvalue, which would empty what is kept.
QCoro::Task<SkinRarities> SkinData::skinRarities() { co_return SkinRarities(rarities()); }

QCoro::Task<QStringList> SkinData::skinRarityNames() {
    (void)rarities();
    co_return QStringList(_rarityNames);
}

QCoro::Task<SkinOriginMap> SkinData::skinOrigins() { co_return SkinOriginMap(origins()); }

QCoro::Task<SkinReleases> SkinData::skinReleases() { co_return SkinReleases(releases()); }

// Reading the files never waits, so the first request finishes the build before any other
// request can start: every caller gets that one build, or its kept failure.
QCoro::Task<QualityData> SkinData::qualityData() {
    if (_qualityFailure) std::rethrow_exception(_qualityFailure);
    if (!_quality) {
        try {
            _quality = buildQuality();
        } catch (...) {
            _qualityFailure = std::current_exception();
            throw;
        }
        _qualityNow = *_quality;
    }
    co_return QualityData(*_quality);
}

}  // namespace quandrel
