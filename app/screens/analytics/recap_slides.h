#pragma once
// The recap's full-page slides, swiped sideways, with a dot per slide under them. The page index
// belongs to the screen: the slides report each change and show the page they are given.
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/history_records.h"
#include "models/sales_records.h"

namespace quandrel {

class Pager;

struct RecapSlide {
    QString key;  // "period", "sold", "revenue", "best", "biggest", "portfolio"
    QString icon;
    QRgb colour = 0;
    std::optional<QString> caption;
    QString main;
    qreal mainSize = 48;
    QString under;
};

// The slides of a period's figures, in their order; the statistics must hold a total.
[[nodiscard]] std::vector<RecapSlide> recapSlidesOf(const SalesStats& stats,
                                                    const std::vector<PortfolioSnapshotPoint>& history, int days);

class RecapDots;

class RecapSlides final : public QWidget {
    Q_OBJECT
public:
    RecapSlides(const SalesStats& stats, const std::vector<PortfolioSnapshotPoint>& history, int days, int page,
                std::function<void(int)> onPageChanged, QWidget* parent = nullptr);

    [[nodiscard]] int page() const { return _page; }
    [[nodiscard]] int count() const { return int(_slides.size()); }
    [[nodiscard]] const std::vector<RecapSlide>& slides() const { return _slides; }
    // Settles on a slide (clamped); a change is reported.
    void goTo(int page);
    // How far a dot is drawn as the current one, 0 to 1 (between while the dots ease).
    [[nodiscard]] qreal dotLevel(int index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<RecapSlide> _slides;
    int _page = 0;
    std::function<void(int)> _onPageChanged;
    Pager* _pager;
    std::vector<QWidget*> _views;
    RecapDots* _dots;
    std::optional<QPointF> _pressAt;
    int _wheelSum = 0;
};

}  // namespace quandrel
