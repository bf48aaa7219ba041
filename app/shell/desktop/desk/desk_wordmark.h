#pragma once
// The wide desk's wordmark with its tagline under it, centred at the plan's height.
#include <QWidget>

#include "shell/desktop/desk/desk_plan.h"

namespace quandrel {

class DeskWordmark final : public QWidget {
    Q_OBJECT
public:
    explicit DeskWordmark(QWidget* parent = nullptr);
    // Centred across an area this wide, at its own size.
    void place(const desk::DeskPlan& plan, qreal areaWidth);
};

}  // namespace quandrel
