#pragma once
// What the window shows while the session is restored at start: the brand tile, the
// product name and a small spinner over the glow background.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

// The brand icon on a tinted rounded square. Its glow reaches past the tile, so the view
// under it paints that (paintGlow).
class BrandTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 84;
    static constexpr int kGlowBlur = 36;
    static constexpr int kGlowSpread = 4;

    explicit BrandTile(QWidget* parent = nullptr);
    [[nodiscard]] bool hasIcon() const { return !_icon.isNull(); }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }
    // The accent glow around a tile standing at `tile` in the painter's coordinates.
    static void paintGlow(QPainter& p, const QRectF& tile);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _icon;
};

class SplashScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(const AppContext& context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    AppContext _ctx;
    class QLabel* _name;
    class Spinner* _spinner;
};

}  // namespace quandrel
