#pragma once
// "Аналитика": seven large tiles, each pushing one report as a page of its own, made afresh at
// every tap. The hub holds no data and asks the server nothing.
#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace quandrel {

class AppBar;
class NeonGlyph;

struct HubTile {
    QString sign;       // the section sign drawn on the tile
    Text title;
    Text about;         // the tooltip
    QRgb accent = 0;
    QString route;      // the pushed page's route name
    // Makes the page to open, afresh at each call.
    std::function<QWidget*(const AppContext&)> makePage;
};

// The seven tiles in their order.
[[nodiscard]] std::vector<HubTile> analyticsHubTiles();
// Columns for a body width: one per 300 px rounded up, from 2 to 6.
[[nodiscard]] int analyticsHubColumns(int bodyWidth);

class AnalyticsHubTile final : public QWidget {
    Q_OBJECT
public:
    AnalyticsHubTile(HubTile tile, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] const HubTile& tile() const { return _tile; }
    [[nodiscard]] bool hovered() const { return _hovered; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void place();
    void setHovered(bool hovered);
    HubTile _tile;
    std::function<void()> _onTap;
    bool _hovered = false;
    // 0 at rest, 1 hovered: the tint and glow, and the sign's growth, each on its own fade.
    qreal _tintAt = 0;
    qreal _growAt = 0;
    QVariantAnimation* _tint = nullptr;
    QVariantAnimation* _grow = nullptr;
    NeonGlyph* _sign;
    QLabel* _title;
};

class AnalyticsHubScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsHubScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] const std::vector<AnalyticsHubTile*>& tiles() const { return _tiles; }
    // Pushes the page of a tile on the navigator.
    void open(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    AppContext _ctx;
    AppBar* _bar;
    QScrollArea* _scroll;
    QWidget* _grid;
    std::vector<AnalyticsHubTile*> _tiles;
    int _columns = 2;
};

}  // namespace quandrel
