#pragma once
// The three skin data files shipped in the bundle, each read and decoded at most once per
// process. The live data store forwards its skinRarities, skinOrigins, skinReleases and
// qualityData here, so every store of the process sees the same results.
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

#include "models/quality_data.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "utils/json.h"

namespace quandrel {

// A skin data file that cannot be read or does not decode into its form.
class SkinDataError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkinData final {
public:
    struct Files {
        QString rarities;
        QString origins;
        QString colours;
    };

    explicit SkinData(Files files);
    SkinData(const SkinData&) = delete;
    SkinData& operator=(const SkinData&) = delete;

    // The process's files: data/skin_*.json under the bundle's assets.
    [[nodiscard]] static SkinData& shared();

    // A file that fails these leaves nothing kept, so the next request reads it again.
    [[nodiscard]] QCoro::Task<SkinRarities> skinRarities();
    [[nodiscard]] QCoro::Task<SkinOriginMap> skinOrigins();
    [[nodiscard]] QCoro::Task<SkinReleases> skinReleases();
    // The rarities file's keys whose value is a text, in file order (the map loses it); read
    // in the same decoding as skinRarities.
    [[nodiscard]] QCoro::Task<QStringList> skinRarityNames();

    // Built once; a failure of the rarities, origins or releases is kept and given to every
    // later request. A missing or broken colour file only leaves the colours empty.
    [[nodiscard]] QCoro::Task<QualityData> qualityData();

    // The last built quality data, empty until the first build: for code that cannot wait.
    [[nodiscard]] const QualityData& qualityNow() const { return _qualityNow; }

private:
    [[nodiscard]] const SkinRarities& rarities();
    [[nodiscard]] const Json& originsFile();
    [[nodiscard]] const SkinOriginMap& origins();
    [[nodiscard]] const SkinReleases& releases();
    void dropOriginsFileWhenRead();
    [[nodiscard]] QualityData buildQuality();

    Files _files;
    std::optional<SkinRarities> _rarities;
    QStringList _rarityNames;
    std::optional<Json> _originsFile;
    std::optional<SkinOriginMap> _origins;
    std::optional<SkinReleases> _releases;
    std::optional<QualityData> _quality;
    std::exception_ptr _qualityFailure;
    QualityData _qualityNow;
};

}  // namespace quandrel
