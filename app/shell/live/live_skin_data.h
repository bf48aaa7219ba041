#pragma once
// The live store's skin data: the skin catalogue it loads at start, and the rarities, origins,
// releases and quality data shared by every store of the process.
#include <QCoro/QCoroTask>
#include <memory>

#include "models/quality_data.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "shell/words/skin_catalog.h"

namespace quandrel {

class LiveSkinData {
public:
    std::shared_ptr<SkinCatalog> catalog;

    QCoro::Task<SkinRarities> skinRarities();
    QCoro::Task<SkinOriginMap> skinOrigins();
    QCoro::Task<SkinReleases> skinReleases();
    QCoro::Task<QualityData> qualityData();
    [[nodiscard]] static const QualityData& qualityNow();
};

}  // namespace quandrel
