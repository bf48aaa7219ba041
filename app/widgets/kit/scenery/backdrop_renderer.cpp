#include "widgets/kit/scenery/backdrop_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(Q_OS_LINUX) && __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

#include "platform/app_paths.h"
#include "platform/pixel_file.h"
#include "widgets/kit/band_fill.h"

namespace quandrel {
namespace {

// Under X11 a GPU draws for a client only where the server shares buffers with it (DRI3, or
// DRI2 on older servers); Xvfb, Xvnc and forwarded displays offer neither, and there GLX falls to
// the software rasterizer. The X connection's library is already loaded by the platform plugin,
// so the one call is resolved from it rather than linked.
bool xServerSharesGpuBuffers() {
#if defined(Q_OS_LINUX) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    struct Cookie {
        unsigned int sequence;
    };
    struct Reply {
        std::uint8_t responseType, pad0;
        std::uint16_t sequence;
        std::uint32_t length;
        std::uint8_t present, majorOpcode, firstEvent, firstError;
    };
    using Query = Cookie (*)(xcb_connection_t*, std::uint16_t, const char*);
    using Wait = Reply* (*)(xcb_connection_t*, Cookie, void**);
    const auto query = reinterpret_cast<Query>(QLibrary::resolve(QStringLiteral("xcb"), 1, "xcb_query_extension"));
    const auto wait = reinterpret_cast<Wait>(QLibrary::resolve(QStringLiteral("xcb"), 1, "xcb_query_extension_reply"));
    if (!query || !wait) return false;
    Cookie cookies[2];
    const char* const names[] = {"DRI3", "DRI2"};
    for (int i = 0; i < 2; ++i) cookies[i] = query(connection, std::uint16_t(qstrlen(names[i])), names[i]);
    bool present = false;
    for (const Cookie cookie : cookies) {
        Reply* reply = wait(connection, cookie, nullptr);
        if (reply && reply->present) present = true;
        std::free(reply);
    }
    return present;
#else
    return false;
#endif
}

// Where no GPU draws for the display (a virtual machine, a remote session, Xvfb or Xvnc) Mesa
// draws with its own software rasterizer, whose compiler alone stays resident at tens of MiB, for
// pictures the painter pass makes just as well. The GL pass is only tried where a device is there,
// the display can hand it buffers and software drawing is not asked for. Everything here is read
// without loading a GL library: asking Qt (even through a throwaway offscreen context) would load
// the very libraries the test is meant to spare.
bool gpuMayDraw() {
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsSet("LIBGL_ALWAYS_SOFTWARE")) return false;
    const QByteArray gallium = qgetenv("GALLIUM_DRIVER");
    if (gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swr") return false;
    if (QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System).isEmpty())
        return false;
    return QGuiApplication::platformName() != QLatin1String("xcb") || xServerSharesGpuBuffers();
#else
    return true;
#endif
}

const char* const kBackdropVertexShader =
    "attribute vec2 corner;\n"
    "void main() { gl_Position = vec4(corner, 0.0, 1.0); }\n";

// The shader and the grain, read once for the run from whichever thread asks first.
struct BackdropAssets {
    QMutex mutex;
    bool shaderRead = false;
    QString source;
    bool grainRead = false;
    QImage grain;
    QString shaderPath;  // tests: another file
    QString grainPath;
};

BackdropAssets& backdropAssets() {
    // Never destroyed: the render thread may still read it while a process exits without
    // taking its application down first.
    static auto* assets = new BackdropAssets;
    return *assets;
}

std::atomic<bool> gBackdropGlAllowed{true};
// Set as the application goes: renders still queued are skipped.
std::atomic<bool> gBackdropClosing{false};

// A stop as QPainter keeps it: 8-bit channels premultiplied by the alpha.
constexpr std::array<float, 4> lightStop(float r, float g, float b, float a) {
    return {r * a / 65025.0f, g * a / 65025.0f, b * a / 65025.0f, a / 255.0f};
}
constexpr std::array<float, 4> kBase = lightStop(5, 7, 11, 255);
constexpr std::array<float, 4> kHaze = lightStop(22, 28, 51, 200);
constexpr std::array<float, 4> kCyan = lightStop(46, 230, 240, 120);
constexpr std::array<float, 4> kBlue = lightStop(46, 166, 240, 70);
constexpr std::array<float, 4> kViolet = lightStop(157, 123, 255, 34);

// The backdrop's light as the shader computes it: a base, a wide haze and the focus glow, each a
// premultiplied colour laid over the one before. It depends on the distance from the focus
// alone, so it is worked out once a quarter pixel of distance and looked up for each pixel.
class LightMath {
public:
    static constexpr float kSteps = 4;  // table entries a pixel of distance

    LightMath(QSize pixels, QPointF focus, float hazeRadius, float glowRadius)
        : _fx(float(focus.x())), _fy(float(focus.y())), _hazeInv(1.0f / hazeRadius), _glowInv(1.0f / glowRadius) {
        const double far = std::hypot(std::max(std::abs(focus.x()), std::abs(pixels.width() - focus.x())),
                                      std::max(std::abs(focus.y()), std::abs(pixels.height() - focus.y())));
        _table.resize(std::size_t(std::ceil(far * kSteps)) + 2);
        for (std::size_t i = 0; i < _table.size(); ++i) _table[i] = pixel(float(i) / kSteps);
    }

    // One row of opaque pixels at the pixel centres of row `y`. The light is the same on both
    // sides of the focus: with the focus on a pixel edge (as the screens place it) the pixels left
    // of it repeat those right of it, and only the ones without a mirror image are worked out.
    void row(quint32* out, int width, float y) const {
        const float dy = y + 0.5f - _fy;
        const float dy2 = dy * dy;
        const bool onEdge = std::floor(_fx) == _fx && std::abs(_fx) < float(1 << 24);
        const int edge = onEdge ? int(std::clamp(_fx, 0.0f, float(width))) : 0;
        // Left of `alone` a pixel's mirror image falls past the right end.
        const int alone = std::min(edge, std::max(0, 2 * edge - width));
        span(out, 0, alone, dy2);
        span(out, edge, width, dy2);
        for (int x = alone; x < edge; ++x) out[x] = out[2 * edge - 1 - x];
    }

private:
    // The light at distance `d` from the focus.
    [[nodiscard]] quint32 pixel(float d) const {
        const float t1 = std::min(d * _hazeInv, 1.0f);
        const float t2 = std::min(d * _glowInv, 1.0f);
        std::array<float, 4> glow{};
        for (int k = 0; k < 4; ++k) {
            if (t2 < 0.25f) glow[k] = kCyan[k] + (kBlue[k] - kCyan[k]) * (t2 * 4.0f);
            else if (t2 < 0.55f) glow[k] = kBlue[k] + (kViolet[k] - kBlue[k]) * ((t2 - 0.25f) * (1.0f / 0.3f));
            else glow[k] = kViolet[k] * (1.0f - (t2 - 0.55f) * (1.0f / 0.45f));
        }
        const float hazeA = kHaze[3] * (1.0f - t1);
        quint32 packed = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const float under = kHaze[k] * (1.0f - t1) + kBase[k] * (1.0f - hazeA);
            const float colour = glow[k] + under * (1.0f - glow[3]);
            packed |= quint32(std::clamp(std::lrint(colour * 255.0f), 0L, 255L)) << (16 - 8 * k);
        }
        return packed;
    }

    // Columns `from` to `to` of a row whose offset from the focus squared is `dy2`.
    void span(quint32* out, int from, int to, float dy2) const {
        const quint32* table = _table.data();
        int x = from;
#if defined(__SSE2__)
        const __m128 steps = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
        for (; x + 4 <= to; x += 4) {
            const __m128 dx = _mm_sub_ps(_mm_add_ps(_mm_set1_ps(float(x)), steps), _mm_set1_ps(_fx));
            const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_set1_ps(dy2)));
            alignas(16) qint32 at[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_cvtps_epi32(_mm_mul_ps(d, _mm_set1_ps(kSteps))));
            out[x] = table[at[0]];
            out[x + 1] = table[at[1]];
            out[x + 2] = table[at[2]];
            out[x + 3] = table[at[3]];
        }
#endif
        for (; x < to; ++x) {
            const float dx = float(x) + 0.5f - _fx;
            out[x] = table[std::lrint(std::sqrt(dx * dx + dy2) * kSteps)];
        }
    }

    float _fx, _fy, _hazeInv, _glowInv;
    std::vector<quint32> _table;
};

// The shader's arithmetic (shaders/backdrop.frag) looked up by distance: QPainter's two
// full-size radial gradients cost several times as much on the first frame.
LightMath lightFor(QSize pixels, QPointF focus, qreal radius) {
    return LightMath(pixels, focus, float(0.9 * std::max(pixels.width(), pixels.height())),
                     float(std::max(radius * 4.0, 1.0)));
}

}  // namespace

// Lives on the render thread; everything GL is made, used and released there.
class BackdropWorker final : public QObject {
public:
    QOffscreenSurface* surface = nullptr;  // made on the UI thread before the first job
    bool automaticGl = false;  // the display has a GPU: automatic renders may take the GL pass

    QImage paint(const BackdropJob& job, BackdropPass pass, bool* glUsed);
    bool ensureGl();
    void releaseGl();
    // The context draws in software (Mesa's llvmpipe, softpipe or swrast and the like).
    [[nodiscard]] bool software() const { return _software; }

private:
    QImage glPass(const BackdropJob& job);
    std::unique_ptr<QOpenGLContext> _context;
    std::unique_ptr<QOpenGLShaderProgram> _program;
    std::unique_ptr<QOpenGLVertexArrayObject> _vao;
    std::unique_ptr<QOpenGLBuffer> _quad;
    bool _tried = false;
    bool _ok = false;
    bool _software = false;
    QString _compiled;
    int _maxSide = 0;
};

bool BackdropWorker::ensureGl() {
    const QString source = BackdropRenderer::shaderSource();
    if (_tried && source == _compiled) return _ok;
    releaseGl();
    _tried = true;
    _compiled = source;
    if (!surface || source.isEmpty()) return false;
    _context = std::make_unique<QOpenGLContext>();
    _context->setFormat(surface->format());
    if (!_context->create() || !_context->makeCurrent(surface)) {
        _context.reset();
        return false;
    }
    _program = std::make_unique<QOpenGLShaderProgram>();
    _program->bindAttributeLocation("corner", 0);
    if (!_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kBackdropVertexShader) ||
        !_program->addShaderFromSourceCode(QOpenGLShader::Fragment, source) || !_program->link()) {
        qWarning("The backdrop shader does not build here; the backdrop is painted without GL: %s",
                 qPrintable(_program->log()));
        releaseGl();
        return false;
    }
    QOpenGLFunctions* f = _context->functions();
    _software = BackdropRenderer::softwareRenderer(reinterpret_cast<const char*>(f->glGetString(GL_RENDERER)));
    GLint texture = 0;
    GLint viewport[2] = {0, 0};
    f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    f->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    _maxSide = std::min({texture, viewport[0], viewport[1]});

    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    _vao = std::make_unique<QOpenGLVertexArrayObject>();
    if (_vao->create())
        _vao->bind();
    else
        _vao.reset();
    _quad = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    _quad->create();
    _quad->bind();
    _quad->allocate(corners, sizeof corners);
    _program->bind();
    _program->enableAttributeArray(0);
    _program->setAttributeBuffer(0, GL_FLOAT, 0, 2);
    _ok = true;
    return true;
}

void BackdropWorker::releaseGl() {
    _ok = false;
    if (_context && surface && _context->makeCurrent(surface)) {
        _program.reset();
        _quad.reset();
        _vao.reset();
        _context->doneCurrent();
    } else {
        // Without a current context the objects can only be forgotten, not destroyed.
        (void)_program.release();
        (void)_quad.release();
        (void)_vao.release();
    }
    _context.reset();
}

QImage BackdropWorker::glPass(const BackdropJob& job) {
    if (!ensureGl()) return {};
    const int pw = job.pixels.width();
    const int ph = job.pixels.height();
    if (pw > _maxSide || ph > _maxSide || !_context->makeCurrent(surface)) return {};
    QOpenGLFramebufferObject target(job.pixels);
    if (!target.isValid() || !target.bind()) return {};
    QOpenGLFunctions* f = _context->functions();
    f->glViewport(0, 0, pw, ph);
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    _program->bind();
    if (_vao) {
        _vao->bind();
    } else {
        _quad->bind();
        _program->enableAttributeArray(0);
        _program->setAttributeBuffer(0, GL_FLOAT, 0, 2);
    }
    const GLfloat inputs[5] = {GLfloat(pw), GLfloat(ph), GLfloat(job.focus.x()), GLfloat(job.focus.y()),
                               GLfloat(job.radius)};
    _program->setUniformValueArray("inputs", inputs, 5, 1);
    f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    QImage image = target.toImage(true);
    target.release();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage BackdropWorker::paint(const BackdropJob& job, BackdropPass pass, bool* glUsed) {
    QImage image;
    if (pass == BackdropPass::gl) {
        image = glPass(job);
    } else if (pass == BackdropPass::automatic && automaticGl && job.scene && gBackdropGlAllowed.load()) {
        // Only the desk's wall (a picture with its scene) is worth a context; a software one
        // buys nothing over the painter and is let go for the run.
        if (ensureGl() && _software) {
            releaseGl();
            automaticGl = false;
        } else {
            image = glPass(job);
        }
    }
    *glUsed = !image.isNull();
    if (image.isNull()) {
        if (pass == BackdropPass::gl) return {};
        image = BackdropRenderer::lightPicture(job.pixels, job.focus, job.radius);
        if (image.isNull()) return {};
    }
    QPainter p(&image);
    BackdropRenderer::paintOver(p, job);
    return image;
}

BackdropRenderer::BackdropRenderer() = default;

BackdropRenderer& BackdropRenderer::instance() {
    static auto* renderer = new BackdropRenderer;  // lives for the process
    return *renderer;
}

bool BackdropRenderer::warmUp() {
    auto& a = backdropAssets();
    QMutexLocker lock(&a.mutex);
    if (!a.shaderRead) {
        a.shaderRead = true;
        QFile file(a.shaderPath.isEmpty() ? AppPaths::asset(QStringLiteral("shaders/backdrop.frag")) : a.shaderPath);
        if (file.open(QIODevice::ReadOnly)) a.source = QString::fromUtf8(file.readAll());
    }
    return !a.source.trimmed().isEmpty();
}

bool BackdropRenderer::failed() {
    auto& a = backdropAssets();
    QMutexLocker lock(&a.mutex);
    return a.shaderRead && a.source.trimmed().isEmpty();
}

QString BackdropRenderer::shaderSource() {
    warmUp();
    auto& a = backdropAssets();
    QMutexLocker lock(&a.mutex);
    return a.source;
}

QImage BackdropRenderer::grain() {
    auto& a = backdropAssets();
    QMutexLocker lock(&a.mutex);
    if (!a.grainRead) {
        a.grainRead = true;
        // The pixels laid at build time, else the PNG: the decode would be on the first frame.
        const QString png = a.grainPath.isEmpty() ? AppPaths::asset(QStringLiteral("brand/grain.png")) : a.grainPath;
        const QImage image = pixel_file::readBeside(png);
        if (!image.isNull()) a.grain = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return a.grain;
}

void BackdropRenderer::setAssetsForTests(const QString& shaderPath, const QString& grainPath) {
    auto& a = backdropAssets();
    QMutexLocker lock(&a.mutex);
    a.shaderPath = shaderPath;
    a.grainPath = grainPath;
    a.shaderRead = false;
    a.source.clear();
    a.grainRead = false;
    a.grain = QImage();
}

QImage BackdropRenderer::lightPicture(QSize pixels, QPointF focus, qreal radius) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    const LightMath light = lightFor(pixels, focus, radius);
    for (int y = 0; y < pixels.height(); ++y)
        light.row(reinterpret_cast<quint32*>(image.scanLine(y)), pixels.width(), float(y));
    return image;
}

void BackdropRenderer::paintLight(QPainter& p, QSizeF size, QPointF focus, qreal radius) {
    const QSize pixels(qRound(size.width()), qRound(size.height()));
    if (pixels.isEmpty()) return;
    // Scaled strips could meet a device pixel apart: a scaled painter gets the whole picture.
    if (p.deviceTransform().isScaling()) {
        p.drawImage(QPointF(0, 0), lightPicture(pixels, focus, radius));
        return;
    }
    // A band of rows at a time through one small buffer: a window-sized picture, drawn once, is
    // fresh pages to fault in and, when it goes, an unmapping that stops every core the app runs
    // on. Opaque rows are copied as they are.
    constexpr qsizetype kStripBytes = 64 * 1024;
    const int rows = int(std::clamp<qsizetype>(kStripBytes / (qsizetype(pixels.width()) * 4), 1, pixels.height()));
    QImage strip(pixels.width(), rows, QImage::Format_RGB32);
    if (strip.isNull()) return;
    const LightMath light = lightFor(pixels, focus, radius);
    for (int top = 0; top < pixels.height(); top += rows) {
        const int band = std::min(rows, pixels.height() - top);
        for (int y = 0; y < band; ++y)
            light.row(reinterpret_cast<quint32*>(strip.scanLine(y)), pixels.width(), float(top + y));
        p.drawImage(QPoint(0, top), strip, QRect(0, 0, pixels.width(), band));
    }
}

void BackdropRenderer::paintOver(QPainter& p, const BackdropJob& job) {
    if (job.scene) job.scene->paint(p, QSizeF(job.pixels), job.focus, job.radius);
    const QImage tile = grain();
    if (tile.isNull()) return;
    // Tiled from the picture's corner, untransformed, laid over with plain source-over.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    fillInBands(p, QRectF(QPointF(0, 0), QSizeF(job.pixels)), QBrush(tile));
    p.restore();
}

void BackdropRenderer::ensureThread() {
    if (_thread) return;
    if (!_surfaceTried) {
        _surfaceTried = true;
        if (gpuMayDraw()) makeSurface();
    }
    _thread = new QThread;
    _thread->setObjectName(QStringLiteral("backdrop render"));
    _worker = new BackdropWorker;
    _worker->surface = _surface;
    _worker->automaticGl = _surface != nullptr;
    _worker->moveToThread(_thread);
    _thread->start(QThread::LowPriority);
    qAddPostRoutine(&BackdropRenderer::shutDown);
}

void BackdropRenderer::makeSurface() {
    // The surface must be made on the UI thread; the context that draws on it lives on the
    // render thread, which only works where the platform shares GL across threads.
    if (_surface || !QOpenGLContext::supportsThreadedOpenGL()) return;
    _surface = new QOffscreenSurface;
    _surface->setFormat(QSurfaceFormat::defaultFormat());
    _surface->create();
    if (!_surface->isValid()) {
        delete _surface;
        _surface = nullptr;
    }
}

void BackdropRenderer::ensureGlSurface() {
    ensureThread();
    if (_surface) return;
    makeSurface();
    if (!_surface) return;
    BackdropWorker* worker = _worker;
    QOffscreenSurface* surface = _surface;
    QMetaObject::invokeMethod(worker, [worker, surface] { worker->surface = surface; }, Qt::BlockingQueuedConnection);
}

void BackdropRenderer::render(const BackdropJob& job, BackdropTicket ticket, std::function<void(QImage)> done) {
    ensureThread();
    const quint64 id = _nextId++;
    _pending.emplace(id, std::move(done));
    BackdropWorker* worker = _worker;
    QMetaObject::invokeMethod(
        worker,
        [worker, job, ticket = std::move(ticket), id] {
            QImage image;
            bool glUsed = false;
            // A render whose view has moved on (or gone) is not worth its pixels.
            if (ticket.current() && !gBackdropClosing.load())
                image = worker->paint(job, BackdropPass::automatic, &glUsed);
            QMetaObject::invokeMethod(
                &BackdropRenderer::instance(), [id, image] { BackdropRenderer::instance().finish(id, image); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void BackdropRenderer::finish(quint64 id, const QImage& image) {
    const auto it = _pending.find(id);
    if (it == _pending.end()) return;
    auto done = std::move(it->second);
    _pending.erase(it);
    if (done) done(image);
}

BackdropRenderer::Rendered BackdropRenderer::renderNow(const BackdropJob& job, BackdropPass pass) {
    if (pass == BackdropPass::gl)
        ensureGlSurface();
    else
        ensureThread();
    Rendered out;
    BackdropWorker* worker = _worker;
    QMetaObject::invokeMethod(
        worker,
        [&out, worker, &job, pass] {
            QElapsedTimer clock;
            clock.start();
            out.image = worker->paint(job, pass, &out.glUsed);
            out.ms = double(clock.nsecsElapsed()) / 1e6;
        },
        Qt::BlockingQueuedConnection);
    return out;
}

bool BackdropRenderer::glWorks() {
    ensureGlSurface();
    bool works = false;
    BackdropWorker* worker = _worker;
    QMetaObject::invokeMethod(worker, [&works, worker] { works = worker->ensureGl(); }, Qt::BlockingQueuedConnection);
    return works;
}

bool BackdropRenderer::glChosen() {
    ensureThread();
    bool chosen = false;
    BackdropWorker* worker = _worker;
    QMetaObject::invokeMethod(
        worker, [&chosen, worker] { chosen = worker->automaticGl && worker->ensureGl() && !worker->software(); },
        Qt::BlockingQueuedConnection);
    return chosen;
}

bool BackdropRenderer::softwareRenderer(const char* renderer) {
    if (!renderer) return true;
    // Hardware names may carry "LLVM" too (radeonsi's shader compiler): only the rasterizers count.
    const QByteArray name = QByteArray(renderer).toLower();
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "(swr)"})
        if (name.contains(soft)) return true;
    return false;
}

void BackdropRenderer::setGlAllowed(bool allowed) { gBackdropGlAllowed.store(allowed); }

void BackdropRenderer::shutDown() {
    // Runs as the application goes, while its platform still exists: the GL objects are
    // released on their thread, the thread ends, and the surface goes on the UI thread.
    BackdropRenderer& r = instance();
    if (!r._thread) return;
    gBackdropClosing.store(true);
    BackdropWorker* worker = r._worker;
    QThread* home = QCoreApplication::instance()->thread();
    QMetaObject::invokeMethod(
        worker,
        [worker, home] {
            worker->releaseGl();
            worker->moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    r._thread->quit();
    r._thread->wait();
    delete worker;
    delete r._thread;
    r._worker = nullptr;
    r._thread = nullptr;
    delete r._surface;
    r._surface = nullptr;
    r._surfaceTried = false;
    r._pending.clear();
    gBackdropClosing.store(false);
}

}  // namespace quandrel
