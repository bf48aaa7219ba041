#include "widgets/skin_story/skin_copies.h"

namespace quandrel {

SkinCopy SkinCopy::fromJson(const Json&) { return {}; }
SkinCopies SkinCopies::fromJson(const Json&) { return {}; }
QString copyCostSourceLabel(const std::optional<QString>&) { return {}; }
bool copyCostIsEstimate(const std::optional<QString>&) { return true; }
std::optional<QString> copyProtectedUntil(const SkinCopy&, const QDateTime&) { return std::nullopt; }

SkinCopiesList::SkinCopiesList(AppContext context, QString marketName, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketName)) {}
void SkinCopiesList::setNow(std::function<QDateTime()> now) { _now = std::move(now); }
void SkinCopiesList::reload() {}
void SkinCopiesList::rebuild() {}

InlineCopiesExpansion::InlineCopiesExpansion(AppContext context, QString accountId, QString marketName,
                                             QStringList unlistedAssetIds, qint64 total, QWidget* parent)
    : QWidget(parent),
      _ctx(std::move(context)),
      _accountId(std::move(accountId)),
      _name(std::move(marketName)),
      _ids(std::move(unlistedAssetIds)),
      _total(total) {}
void InlineCopiesExpansion::reload() {}
void InlineCopiesExpansion::rebuild() {}

AccountMissedLine::AccountMissedLine(const QString&, QWidget* parent) : QWidget(parent) {}

}  // namespace quandrel
