#pragma once
// Renders the backdrop's still pictures off the UI thread. A picture is the backdrop shader's
// pass ("shaders/backdrop.frag", five inputs by index) with the wall scene painted over it and
// the grain ("brand/grain.png") tiled on top. With GL the shader runs offscreen into a
// framebuffer once per picture, for the desk's wall only and only on a GPU; otherwise (the
// sign-in's plain light, the offscreen platform, no GPU for the display, a software renderer) the
// same light is painted with QPainter gradients that mirror the shader. One render thread for the
// process; it ends before the application does.
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "widgets/kit/scenery/wall_scene.h"

class QPainter;
class QThread;
class QOffscreenSurface;

namespace quandrel {

class BackdropWorker;

// One picture's inputs, in device pixels of the picture.
struct BackdropJob {
    QSize pixels;
    QPointF focus;
    qreal radius = 0;
    std::optional<WallScene> scene;
};

// Which pass paints the light: GL when it works here, else the painted mirror; or one of them.
enum class BackdropPass { automatic, gl, cpu };

// Whether a render is still wanted: the render's generation against its view's latest one.
struct BackdropTicket {
    std::shared_ptr<const std::atomic<int>> latest;
    int generation = 0;
    [[nodiscard]] bool current() const { return !latest || latest->load() == generation; }
};

class BackdropRenderer final : public QObject {
    Q_OBJECT
public:
    static BackdropRenderer& instance();

    // ---- the assets, read once for the run ----
    // Reads the shader's source (once); false when it cannot be read, for the rest of the run.
    static bool warmUp();
    [[nodiscard]] static bool failed();
    [[nodiscard]] static QString shaderSource();
    // The grain tile, decoded on first use from any thread; null when it cannot be had.
    [[nodiscard]] static QImage grain();
    // Tests: other asset files (empty: the bundle's), read again on next use.
    static void setAssetsForTests(const QString& shaderPath, const QString& grainPath);

    // ---- painting on the calling thread ----
    // The shader's light over a box of `size` device pixels at the painter's origin (the fallback
    // pass), and the same as a picture of its own.
    static void paintLight(QPainter& p, QSizeF size, QPointF focus, qreal radius);
    [[nodiscard]] static QImage lightPicture(QSize pixels, QPointF focus, qreal radius);
    // What goes over the light: the scene and the grain.
    static void paintOver(QPainter& p, const BackdropJob& job);

    // ---- rendering off the UI thread ----
    // `done` runs on the UI thread with the picture, or a null image when it failed or the
    // ticket went stale before the render began.
    void render(const BackdropJob& job, BackdropTicket ticket, std::function<void(QImage)> done);
    // Benches and tests: one picture by a given pass, waited for; `glUsed` tells which ran.
    struct Rendered {
        QImage image;
        bool glUsed = false;
        double ms = 0;
    };
    Rendered renderNow(const BackdropJob& job, BackdropPass pass);
    // Whether the GL pass works here (tried once, on the render thread), a software one too:
    // tests and benches compare it with the painted pass.
    bool glWorks();
    // Whether the desk's pictures are drawn by GL: only on a GPU the display draws with, never
    // on a software renderer; the sign-in's pictures are always painted.
    bool glChosen();
    // Whether a GL_RENDERER string names a software rasterizer (null counts as one).
    [[nodiscard]] static bool softwareRenderer(const char* renderer);
    // Tests and benches: leave GL out (or allow it again) for renders that start afterwards.
    static void setGlAllowed(bool allowed);
    // Renders started and not yet handed back.
    [[nodiscard]] int pending() const { return int(_pending.size()); }

private:
    BackdropRenderer();
    void ensureThread();
    void makeSurface();
    void ensureGlSurface();
    void finish(quint64 id, const QImage& image);
    static void shutDown();
    QThread* _thread = nullptr;
    BackdropWorker* _worker = nullptr;
    QOffscreenSurface* _surface = nullptr;
    bool _surfaceTried = false;
    quint64 _nextId = 1;
    std::map<quint64, std::function<void(QImage)>> _pending;
};

}  // namespace quandrel
