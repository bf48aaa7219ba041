#pragma once
// The chat's two size sets: a handheld one for a place narrower than 600 px and a computer one.
// Views take the scale of their place when built and pick one of each pair of sizes by it.
// A place's width is that of the nearest media scope above it (a pane that lays its content out
// at its own size), else the window's. `ComputerPane` marks a subtree laid out for a computer:
// its text may still take the handheld sizes when narrow, but `handheldAt` stays false in it.
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "theme/answer_line_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/media_scope.h"

namespace quandrel {

struct ChatScale final {
    bool handheld = false;

    [[nodiscard]] constexpr bool isHandheld() const { return handheld; }

    // The scale for a media width; no width (0 or less: nothing laid out yet), an infinite one
    // and one that is not a number give the computer scale.
    [[nodiscard]] static constexpr ChatScale ofWidth(qreal width) {
        return {width > 0 && width < style::chatScale.handheldBelow};
    }
    // The scale of the view's place.
    [[nodiscard]] static ChatScale of(const QWidget* view) { return ofWidth(mediaWidth(view)); }
    // Phone-like layout: the handheld scale and not inside a `ComputerPane`.
    [[nodiscard]] static bool handheldAt(const QWidget* view);

    // The width of the nearest media scope above the view (the view itself included), else its
    // window's; 0 without a view.
    [[nodiscard]] static qreal mediaWidth(const QWidget* view) { return ::quandrel::mediaWidth(view); }
    // Makes the widget the media scope of everything under it: they take its width.
    static void setMediaScope(QWidget* view, bool on = true) { ::quandrel::setMediaScope(view, on); }
    static constexpr const char* kMediaScope = kMediaScopeProperty;

    [[nodiscard]] constexpr qreal pick(ScaledSize s) const { return s.at(handheld); }
    [[nodiscard]] constexpr qreal heading() const { return pick(style::chatScale.heading); }
    [[nodiscard]] constexpr qreal title() const { return pick(style::chatScale.title); }
    [[nodiscard]] constexpr qreal body() const { return pick(style::chatScale.body); }
    [[nodiscard]] constexpr qreal said() const { return pick(style::chatScale.said); }
    [[nodiscard]] constexpr qreal label() const { return pick(style::chatScale.label); }
    [[nodiscard]] constexpr qreal figure() const { return pick(style::chatScale.figure); }
    [[nodiscard]] constexpr qreal planFigure() const { return pick(style::chatScale.planFigure); }
    [[nodiscard]] constexpr qreal buyName() const { return pick(style::chatScale.buyName); }
    [[nodiscard]] constexpr qreal buyFigure() const { return pick(style::chatScale.buyFigure); }
    [[nodiscard]] constexpr qreal buyText() const { return pick(style::chatScale.buyText); }
    [[nodiscard]] constexpr qreal buyNote() const { return pick(style::chatScale.buyNote); }
    [[nodiscard]] constexpr qreal venueHead() const { return pick(style::chatScale.venueHead); }
    [[nodiscard]] constexpr qreal glyph() const { return pick(style::chatScale.glyph); }
    [[nodiscard]] constexpr qreal stepDot() const { return pick(style::chatScale.stepDot); }
    [[nodiscard]] constexpr qreal markIcon() const { return pick(style::chatScale.markIcon); }
    [[nodiscard]] constexpr qreal markPad() const { return pick(style::chatScale.markPad); }
    [[nodiscard]] constexpr qreal pillPadV() const { return pick(style::chatScale.pillPadV); }
    [[nodiscard]] constexpr qreal answerMargin() const { return pick(style::chatScale.answerMargin); }
    [[nodiscard]] constexpr qreal questionMargin() const { return pick(style::chatScale.questionMargin); }
};

inline constexpr ChatScale kHandheldScale{true};
inline constexpr ChatScale kComputerScale{false};

// The marker around a subtree laid out for a computer. It is also the media scope of its
// content, so a narrow pane's text takes the handheld sizes while `handheldAt` stays false.
// The marker holds no data: putting a new one in place changes nothing below it.
class ComputerPane final : public QWidget {
public:
    explicit ComputerPane(QWidget* child = nullptr, QWidget* parent = nullptr) : QWidget(parent) {
        setProperty(kMarker, true);
        ChatScale::setMediaScope(this);
        auto* column = flushColumn(this, 0);
        if (child) column->addWidget(child);
    }
    // True when the view or some widget above it is a `ComputerPane`.
    [[nodiscard]] static bool within(const QWidget* view) {
        for (const QWidget* w = view; w; w = w->parentWidget())
            if (w->property(kMarker).toBool()) return true;
        return false;
    }
    static constexpr const char* kMarker = "quandrel.computerPane";
};

inline bool ChatScale::handheldAt(const QWidget* view) { return of(view).handheld && !ComputerPane::within(view); }

}  // namespace quandrel
