#pragma once
// Small views that tell at a glance what a skin is: its rarity, group, prefix and wear badges,
// the rarity filter bar, how rare an item's float is, and where the skin drops.
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "models/item_records.h"
#include "models/skin_origin.h"
#include "platform/app_context.h"
#include "theme/metrics.h"
#include "utils/skin_name.h"

class QLabel;

namespace quandrel {

class WrapLayout;

// Rarity swatch, weapon-group glyph and text badges of a market name; an empty box when the
// name tells nothing. Redrawn when the rarity data arrives.
class SkinBadges final : public QWidget {
    Q_OBJECT
public:
    SkinBadges(const AppContext& context, const QString& marketName, qreal textSize = textSize::tiny,
               QWidget* parent = nullptr);
    void setMarketName(const QString& marketName);
    // What is shown, in order: "swatch", "group", then the badge texts.
    [[nodiscard]] QStringList shownItems() const { return _shown; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

private:
    void rebuild();
    AppContext _ctx;
    QString _name;
    qreal _size;
    WrapLayout* _layout;
    QStringList _shown;
};

using RaritySet = std::set<SkinRarity>;

// The rarity choice of the skin and buy filters. It keeps nothing: every change hands the
// caller a new set.
class RarityFilterBar final : public QWidget {
    Q_OBJECT
public:
    RarityFilterBar(RaritySet selected, std::function<void(RaritySet)> onChange, bool compact = true,
                    QWidget* parent = nullptr);
    // Toggles one grade as a tap would.
    void toggle(SkinRarity grade);
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] bool summaryIsMuted() const { return _selected.empty(); }

    // "любое", or the selected grades' labels in filter order.
    [[nodiscard]] static QString summaryOf(const RaritySet& selected);

private:
    RaritySet _selected;
    std::function<void(RaritySet)> _onChange;
    QLabel* _summary = nullptr;
};

// "Топ 2,5% минимального float" and its colour by tier.
[[nodiscard]] QString floatBadgeText(const FloatRarityInfo& info);
[[nodiscard]] QColor floatBadgeColor(const FloatRarityInfo& info);

class FloatRarityBadge final : public QWidget {
    Q_OBJECT
public:
    explicit FloatRarityBadge(const FloatRarityInfo& info, QWidget* parent = nullptr);
};

// "First case +N · collection · …" and the tooltip listing every name.
[[nodiscard]] QString originLineText(const SkinOrigin& origin);
[[nodiscard]] QString originTooltip(const SkinOrigin& origin);

// Where the skin drops, in one line; nothing until the origin data is there.
class SkinOriginLine final : public QWidget {
    Q_OBJECT
public:
    SkinOriginLine(const AppContext& context, const QString& marketName, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] bool isBlank() const { return _text.isEmpty(); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    AppContext _ctx;
    QString _name, _text;
    bool _cases = false;
};

}  // namespace quandrel
