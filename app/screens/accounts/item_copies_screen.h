#pragma once
// The copies of one skin on one market account with what the server knows of each (float,
// pattern seed, stickers, float rarity, price quality). Copies can be selected; an operator on
// an account in manual mode lists that many copies: the server picks which ones.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QRgb>
#include <QSet>
#include <QWidget>
#include <optional>

#include "models/item_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QStackedWidget;
class QVBoxLayout;

namespace quandrel {

class AppBar;
class IconButton;
class KitButton;
class PullRefreshScroll;

// The price-quality chip's colour: cyan above +0.5 %, red below −0.5 %, muted between.
[[nodiscard]] QColor priceQualityColour(std::optional<double> premiumPercent);

class ItemCopiesScreen final : public QWidget {
    Q_OBJECT
public:
    enum class Body { progress, failed, list };

    ItemCopiesScreen(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent = nullptr);

    [[nodiscard]] Body body() const { return _body; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] const std::optional<QMap<QString, AssetCopyInfo>>& copies() const { return _read.value(); }
    [[nodiscard]] int selectedCount() const { return int(_selected.size()); }
    [[nodiscard]] bool isSelected(const QString& assetId) const { return _selected.contains(assetId); }
    [[nodiscard]] IconButton* selectAllButton() const { return _selectAll; }
    [[nodiscard]] KitButton* listButton() const { return _listButton; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    // The card of a copy, by asset id.
    [[nodiscard]] QWidget* copyCard(const QString& assetId) const;
    // The texts a copy's card shows under its title, in order.
    [[nodiscard]] QStringList copyLines(const QString& assetId) const;

    QCoro::Task<> load();
    void toggle(const QString& assetId);
    void selectAll();
    QCoro::Task<> listSelected();
    [[nodiscard]] bool manualPricing() const;

private:
    void rebuild();
    void rebuildBar();
    [[nodiscard]] QWidget* makeCard(int index);
    AppContext _ctx;
    QString _accountId;
    InventoryGroup _group;
    Reading<QMap<QString, AssetCopyInfo>> _read{this};
    QSet<QString> _selected;
    Body _body = Body::progress;
    AppBar* _bar = nullptr;
    IconButton* _selectAll = nullptr;
    QStackedWidget* _pages = nullptr;
    QWidget* _progress = nullptr;
    QWidget* _failed = nullptr;
    PullRefreshScroll* _scroll = nullptr;
    QVBoxLayout* _list = nullptr;
    QMap<QString, QWidget*> _cards;
    KitButton* _listButton = nullptr;
};

}  // namespace quandrel
