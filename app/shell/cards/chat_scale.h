#pragma once
// The chat's two type scales: a handheld one for windows narrower than 600 px and the other.
// Views take the scale of their place when built and pick one of each pair of sizes by it.
#include <QWidget>

#include "theme/answer_line_style.h"

namespace quandrel {

struct ChatScale final {
    bool handheld = false;

    // The scale of the window the view stands in; not handheld when no width is known yet.
    [[nodiscard]] static ChatScale of(const QWidget* view) {
        const QWidget* w = view ? view->window() : nullptr;
        return {w && w->width() > 0 && w->width() < 600};
    }
    [[nodiscard]] static ChatScale ofWidth(int width) { return {width > 0 && width < 600}; }

    [[nodiscard]] qreal pick(ScaledSize s) const { return s.at(handheld); }
    [[nodiscard]] qreal body() const { return pick(style::chatScale.body); }
    [[nodiscard]] qreal heading() const { return pick(style::chatScale.heading); }
    [[nodiscard]] qreal said() const { return pick(style::chatScale.said); }
    [[nodiscard]] qreal stepDot() const { return pick(style::chatScale.stepDot); }
    [[nodiscard]] qreal figure() const { return pick(style::chatScale.figure); }
    [[nodiscard]] qreal buyName() const { return pick(style::chatScale.buyName); }
    [[nodiscard]] qreal buyText() const { return pick(style::chatScale.buyText); }
    [[nodiscard]] qreal buyFigure() const { return pick(style::chatScale.buyFigure); }
    [[nodiscard]] qreal buyNote() const { return pick(style::chatScale.buyNote); }
    [[nodiscard]] qreal planFigure() const { return pick(style::chatScale.planFigure); }
};

}  // namespace quandrel
