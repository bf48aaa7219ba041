#pragma once
#include <QScrollArea>

namespace quandrel {

// A scroll area that asks for its content's whole height, at most `maxHeight`, so a sheet, a
// dialog or a list is as tall as its content until there is less room; then the content scrolls.
// It never fills its ground: the panel under it shows through.
class FittingScroll final : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScroll(QWidget* content, int maxHeight = QWIDGETSIZE_MAX, QSize minimum = {0, 0},
                           QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return _minimum; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int _maxHeight;
    QSize _minimum;
};

}  // namespace quandrel
