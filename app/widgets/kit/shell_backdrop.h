#pragma once
// The painted backdrop of the desktop and of dark screens: a still picture of light around a
// focus point (the backdrop shader), with an optional wall scene over it and a grain on top.
// It is rendered off the UI thread once per size and inputs (a burst of changes settles for
// 260 ms first), shared between backdrops with equal inputs (two pictures at most), and shown
// stretched until the next picture is ready; a shared picture that no backdrop shows goes a
// second later. Without a picture it shows the plain base colour;
// where one device pixel is one point and there is no scene, the first paint draws the light
// itself, so a window's first frame waits for no picture. When the shader asset cannot be read
// the backdrop stays the plain fill for the run. A backdrop that is not shown (a page under
// another) makes no picture until it shows or is painted; hidden, it keeps a quarter-size copy
// of its picture, shown stretched when it shows again until the picture is made anew.
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class QPainter;

#include "theme/metrics.h"
#include "widgets/kit/scenery/wall_scene.h"

class QTimer;

namespace quandrel {

class ShellBackdrop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 260;
    static constexpr QRgb kBaseColor = tone::backdrop;
    static constexpr int kSharedPictures = 2;
    // How long a shared picture no backdrop shows any more is kept.
    static constexpr int kReleaseMs = 1000;

    explicit ShellBackdrop(QWidget* parent = nullptr);
    ~ShellBackdrop() override;

    // The light's centre in this view's own logical coordinates, and the glow's size.
    void setFocusPoint(QPointF focus);
    void setRadius(qreal radius);
    // The wall scene painted over the light (none: the light alone); scenes compare by key.
    void setScene(std::optional<WallScene> scene);
    [[nodiscard]] qreal radius() const { return _radius; }
    [[nodiscard]] const std::optional<WallScene>& scene() const { return _scene; }

    // The key of the picture shown, empty before the first.
    [[nodiscard]] QString shownKey() const { return _key; }
    [[nodiscard]] const QImage& shownImage() const { return _image; }
    // Renders started by this backdrop (pictures taken from the shared ones do not count).
    [[nodiscard]] int renderCount() const { return _renders; }
    // The render key for a size, pixel ratio and inputs; empty when nothing would be rendered.
    [[nodiscard]] static QString keyFor(QSizeF size, qreal pixelRatio, QPointF focus, qreal radius,
                                        const std::optional<WallScene>& scene = std::nullopt);
    // The picture's scale: the pixel ratio, less where the longest side would pass 3840 px.
    [[nodiscard]] static qreal scaleFor(QSizeF size, qreal pixelRatio);

    // Reads the shader (once for the run); false when it cannot be had.
    static bool warmUp();
    [[nodiscard]] static bool failed();
    // Whether the painter draws onto pixels without alpha (an opaque window's surface).
    [[nodiscard]] static bool opaqueTarget(QPainter& p);

    // The pictures shared between backdrops, oldest first.
    static void share(const QString& key, const QImage& image);
    [[nodiscard]] static QImage sharedFor(const QString& key);
    [[nodiscard]] static QStringList sharedKeys();
    [[nodiscard]] static int sharedCount();
    static void clearSharedForTests();
    // Debounce used by tests (ms); kSettleMs otherwise.
    static void setSettleMsForTests(int ms);
    static void setReleaseMsForTests(int ms);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    [[nodiscard]] bool drawsLightItself() const;
    void schedule(bool immediately = false);
    void render();
    void showPicture(const QImage& image, const QString& key);
    QPointF _focus;
    qreal _radius = 0;
    std::optional<WallScene> _scene;
    QImage _image;
    QString _key;
    QString _drawnKey;  // what the paint drew itself before there was a picture
    QString _inFlightKey;  // the render on its way, until it lands or is overtaken
    bool _painted = false;
    QTimer* _timer;
    int _renders = 0;
    // Raised at every render and at disposal; a render that is no longer the latest drops its
    // picture. Shared with the render thread, which skips renders gone stale before they start.
    std::shared_ptr<std::atomic<int>> _generation = std::make_shared<std::atomic<int>>(0);
};

}  // namespace quandrel
