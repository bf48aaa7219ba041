#pragma once
// Small pieces the insight and operator panels share: the one-tap chip, a plain label in a
// fixed tone, and the emptying of a column that a panel redraws.
#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <functional>

#include "theme/insight_style.h"

class QLayout;

namespace quandrel {

// What the insight panels' sources share: their style and a shorthand for their UTF-8 texts.
namespace insightKit {
[[nodiscard]] inline const InsightStyle& st() { return style::insight; }
[[nodiscard]] inline QString u(const char* text) { return QString::fromUtf8(text); }
}  // namespace insightKit

// A compact chip: the label on its accent at a low opacity, stronger when selected. Inert
// without a tap action; announced as a checkable button with its selected state.
class AnswerChip final : public QAbstractButton {
    Q_OBJECT
public:
    AnswerChip(const QString& label, bool selected, std::function<void()> onTap, QColor accent,
               QWidget* parent = nullptr);
    [[nodiscard]] bool selected() const { return isChecked(); }
    [[nodiscard]] bool inert() const { return !_onTap; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}  // the owner decides what is selected

private:
    std::function<void()> _onTap;
    QColor _accent;
};

// A wrapped plain-text label in a fixed tone (as the look shows it) and size.
[[nodiscard]] QLabel* toneLabel(const QString& text, QRgb tone, qreal size, int weight = 400,
                                QWidget* parent = nullptr);
// Deletes every item of a layout, nested layouts and their widgets included.
void emptyLayout(QLayout* layout);

}  // namespace quandrel
