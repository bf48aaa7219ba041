#pragma once
// A live mark under a launcher item: a short text or a row of dots, over a small trace. A plain
// value; `build` makes its view.
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "widgets/kit/charts/mini_charts.h"

class QWidget;

namespace quandrel {

struct LiveMark final {
    std::optional<QString> text;
    QColor color;
    QList<QColor> dots;
    QList<qreal> trace;
    MiniTraceKind traceKind = MiniTraceKind::line;

    static constexpr int kMaxDots = 12;

    bool operator==(const LiveMark&) const = default;
    // The label (dots when there are any, else the text) under the trace when there is one.
    [[nodiscard]] QWidget* build(bool compact, QWidget* parent = nullptr) const;
};

}  // namespace quandrel
