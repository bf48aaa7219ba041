#pragma once
// The painted backdrop of dark screens: a still picture of light around a focus point. It is
// rendered once per size and inputs (a burst of changes settles for 260 ms first), shared between
// backdrops with equal inputs, and shown stretched until the next picture is ready. The first
// paint draws the light itself, so a window's first frame waits for no picture.
#include <QImage>
#include <QPointF>
#include <QWidget>

#include "theme/metrics.h"

class QTimer;

namespace quandrel {

class ShellBackdrop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 260;
    static constexpr QRgb kBaseColor = tone::backdrop;

    explicit ShellBackdrop(QWidget* parent = nullptr);
    ~ShellBackdrop() override;

    // The light's centre in this view's own logical coordinates, and the glow's size.
    void setFocusPoint(QPointF focus);
    void setRadius(qreal radius);
    [[nodiscard]] QPointF focusPoint() const { return _focus; }
    [[nodiscard]] qreal radius() const { return _radius; }

    // The key of the picture shown, empty before the first.
    [[nodiscard]] QString shownKey() const { return _key; }
    [[nodiscard]] int renderCount() const { return _renders; }
    // The render key for a size, pixel ratio and inputs; empty when nothing would be rendered.
    [[nodiscard]] static QString keyFor(QSizeF size, qreal pixelRatio, QPointF focus, qreal radius);
    [[nodiscard]] static int sharedCount();
    static void clearSharedForTests();
    // Debounce used by tests (ms); kSettleMs otherwise.
    static void setSettleMsForTests(int ms);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] bool drawsLightItself() const;
    void schedule(bool immediately = false);
    void render();
    QPointF _focus;
    qreal _radius = 0;
    QImage _image;
    QString _key;
    QString _drawnKey;  // what the paint drew itself before there was a picture
    bool _painted = false;
    QTimer* _timer;
    int _renders = 0;
};

}  // namespace quandrel
