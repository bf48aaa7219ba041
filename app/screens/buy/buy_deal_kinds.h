#pragma once
// The six kinds of deal the buying board and the deals object both offer, with their look, the
// three chosen by default, the remembered choice's key and the wire names of the rarities.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "utils/skin_name.h"

namespace quandrel {

// One deal kind: its id, label, icon name and colour.
struct DealKind final {
    QString id;
    QString label;
    QString icon;
    QRgb colour = 0;
};
// The six kinds in their order.
[[nodiscard]] const QList<DealKind>& dealKinds();
[[nodiscard]] const DealKind* dealKindOf(const QString& id);
[[nodiscard]] const QStringList& defaultDealKinds();

// The wire name of a rarity ("milSpec").
[[nodiscard]] QString dealRarityName(SkinRarity rarity);

inline const QString kDealKindsKey = QStringLiteral("arbitrage.kinds.v4");

}  // namespace quandrel
