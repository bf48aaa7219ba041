// The skin data the store hands on from the process-wide reader.
#include "shell/live/live_skin_data.h"

#include "services/skin_data.h"

namespace quandrel {

QCoro::Task<SkinRarities> LiveSkinData::skinRarities() { return SkinData::shared().skinRarities(); }
QCoro::Task<SkinOriginMap> LiveSkinData::skinOrigins() { return SkinData::shared().skinOrigins(); }
QCoro::Task<SkinReleases> LiveSkinData::skinReleases() { return SkinData::shared().skinReleases(); }
QCoro::Task<QualityData> LiveSkinData::qualityData() { return SkinData::shared().qualityData(); }
const QualityData& LiveSkinData::qualityNow() { return SkinData::shared().qualityNow(); }

}  // namespace quandrel
