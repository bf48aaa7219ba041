#include "shell/desktop/frame/launcher_stage.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/thin_lines.h"

namespace quandrel {

namespace {

QPoint stageOrigin(const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); }

// Whether the widget or one of its parents up to its window passes the test.
bool upToWindow(const QWidget* w, const std::function<bool(const QWidget*)>& test) {
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (test(at)) return true;
        if (at->isWindow()) break;
    }
    return false;
}

// The tiles of a picture that hold any ink, in its logical pixels, as runs along each row of tiles.
QRegion inkedTiles(const QImage& picture) {
    constexpr int kTile = 16;
    const qreal ratio = picture.devicePixelRatio();
    const int side = std::max(1, int(std::lround(kTile * ratio)));
    const int columns = (picture.width() + side - 1) / side;
    QList<QRect> runs;
    for (int top = 0; top < picture.height(); top += side) {
        QList<bool> inked(columns, false);
        for (int y = top; y < std::min(picture.height(), top + side); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(row[x]) != 0) inked[x / side] = true;
        }
        for (int c = 0; c < columns;) {
            if (!inked[c]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < columns && inked[c]) ++c;
            runs.append(QRect(from * kTile, top / side * kTile, (c - from) * kTile, kTile));
        }
    }
    QRegion ink;
    ink.setRects(runs.constData(), int(runs.size()));
    return ink;
}

}  // namespace

LauncherStage::LauncherStage(HoloDorudod* stage, std::function<bool(const QWidget*)> isOver, QObject* parent,
                             std::function<bool(const QWidget*)> isLight)
    : QObject(parent), _stage(stage), _isOver(std::move(isOver)), _isLight(std::move(isLight)) {
    if (!_isLight) _isLight = [](const QWidget*) { return false; };
}

LauncherStage::~LauncherStage() {
    if (_on) qApp->removeEventFilter(this);
}

void LauncherStage::setOn(bool on) {
    if (on == _on || !_stage) return;
    _on = on;
    _under = QImage();
    _underStale = QRegion();
    _overPicture = QImage();
    _lightPicture = QImage();
    _stage->setAttribute(Qt::WA_OpaquePaintEvent, on);
    // Both drawn with the dorudod's own painter: a child or a sibling over it would be one
    // more paint a step, or make Qt compose the whole stack again.
    if (on) _stage->setLayers([this](QPainter& p, const QRegion&) { paintUnderLayer(p); },
                              [this](QPainter& p, const QRegion& region) { paintOverLayer(p, region); });
    else _stage->setLayers({}, {});
    // Paints anywhere in the window tell what changed under or over the dorudod.
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
    _stage->askRepaint();
}

void LauncherStage::underChanged() {
    if (_under.isNull()) return;
    _under = QImage();
    _underStale = QRegion();
    if (_on && _stage) _stage->askRepaint();
}

void LauncherStage::underChanged(const QRect& part) {
    if (_under.isNull() || !_stage) return;
    const QRect stale = part & _stage->rect();
    if (stale.isEmpty()) return;
    _underStale += stale;
    if (_on) _stage->askRepaint(stale);
}

void LauncherStage::overChanged() {
    if (_overPicture.isNull() && _lightPicture.isNull()) return;
    _overPicture = QImage();
    _lightPicture = QImage();
    if (_on && _stage) _stage->askRepaint();
}

void LauncherStage::mend(QImage& picture, const QRegion& stale, const std::function<void(QPainter&)>& paint) {
    _composing = true;
    {
        QPainter q(&picture);
        q.setClipRegion(stale);
        q.setCompositionMode(QPainter::CompositionMode_Source);
        q.fillRect(stale.boundingRect(), Qt::transparent);
        q.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paint(q);
    }
    _composing = false;
}

void LauncherStage::paintUnderLayer(QPainter& p) {
    // What lies under, laid first as a plain copy; the dorudod then draws its light over it.
    const QImage& under = picture(_under, Layer::under, painterDensity(p));
    if (!_underStale.isEmpty()) {
        // Drawn again where it changed (the status line's switch under the dorudod's foot),
        // as a whole new picture would draw it there.
        mend(_under, _underStale, [this](QPainter& q) { paintUnder(q, _underStale); });
        _underStale = QRegion();
        ++_underBakes;
        ++_underMends;
    }
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), under);
    p.restore();
}

void LauncherStage::paintOverLayer(QPainter& p, const QRegion& region) {
    const qreal ratio = painterDensity(p);
    // Only the rows of tiles a picture inks, each from its first inked tile to its last: most
    // of the box between them is clear, and a clear pixel laid over leaves the frame as it is,
    // so one draw a row costs less than one a run of tiles.
    const auto lay = [&](const QImage& picture, const QRegion& ink) {
        QRect row;
        const auto draw = [&] {
            if (!row.isEmpty())
                p.drawImage(QRectF(row), picture, QRectF(QPointF(row.topLeft()) * ratio, QSizeF(row.size()) * ratio));
        };
        for (const QRect& r : region & ink) {
            if (!row.isEmpty() && r.top() == row.top() && r.height() == row.height()) {
                row |= r;
                continue;
            }
            draw();
            row = r;
        }
        draw();
    };
    lay(picture(_overPicture, Layer::over, ratio), _overInk);
    picture(_lightPicture, Layer::light, ratio);
    QImage& light = _lightPicture;
    if (!_lightStale.isEmpty()) {
        // The light drawn again where the lamp may have changed it.
        mend(light, _lightStale, [this](QPainter& q) { paintOver(q, _isLight, _lightStale); });
        _lightStale = QRegion();
        _lightInk = inkedTiles(light);
    }
    if (_lightInk.isEmpty()) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    lay(light, _lightInk);
    p.restore();
}

bool LauncherStage::ours(const QWidget* w) const { return w == _stage || _stage->isAncestorOf(w); }

bool LauncherStage::overWidget(const QWidget* w) const { return upToWindow(w, _isOver); }

bool LauncherStage::lightWidget(const QWidget* w) const { return upToWindow(w, _isLight); }

QRect LauncherStage::stageInWindow() const { return {stageOrigin(_stage), _stage->size()}; }

const QImage& LauncherStage::picture(QImage& kept, Layer layer, qreal ratio) {
    const QSize pixels = (QSizeF(_stage->size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (!kept.isNull() && kept.devicePixelRatio() == ratio && kept.size() == pixels) return kept;
    const bool under = layer == Layer::under;
    // Under an opaque window the picture is opaque too: laid as a plain copy of its rows.
    const bool opaque = under && !_stage->window()->testAttribute(Qt::WA_TranslucentBackground);
    kept = QImage(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    kept.setDevicePixelRatio(ratio);
    kept.fill(Qt::transparent);
    _composing = true;
    {
        QPainter p(&kept);
        if (under) paintUnder(p);
        else paintOver(p, layer == Layer::over ? _isOver : _isLight);
    }
    _composing = false;
    if (layer == Layer::under) {
        ++_underBakes;
        _underStale = QRegion();
    }
    else if (layer == Layer::over) ++_overBakes;
    else ++_lightBakes;
    if (layer == Layer::over) _overInk = inkedTiles(kept);
    if (layer == Layer::light) {
        _lightInk = inkedTiles(kept);
        _lightStale = QRegion();
    }
    return kept;
}

void LauncherStage::paintUnder(QPainter& p, const QRegion& within) {
    const QRect box = stageInWindow();
    QList<QWidget*> chain;
    for (QWidget* w = _stage; w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w->isWindow()) break;
    }
    const auto draw = [&](QWidget* w, QWidget::RenderFlags flags) {
        const QPoint at = stageOrigin(w);
        QRegion part = QRegion(box.translated(-at)) & w->rect();
        if (!within.isEmpty()) part &= within.translated(box.topLeft() - at);
        if (part.isEmpty()) return;
        w->render(&p, part.boundingRect().topLeft() + at - box.topLeft(), part, flags);
    };
    // Each widget on the way down to the dorudod paints itself, then the children under the next.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        draw(chain[i], i == 0 ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        for (QObject* child : chain[i]->children()) {
            if (child == chain[i + 1]) break;
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisible() || overWidget(w) || lightWidget(w)) continue;
            draw(w, QWidget::DrawChildren);
        }
    }
}

void LauncherStage::paintOver(QPainter& p, const std::function<bool(const QWidget*)>& which, const QRegion& within) {
    const QRect box = stageInWindow();
    for (QWidget* level = _stage->parentWidget(); level; level = level->parentWidget()) {
        for (QObject* child : level->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisible() || !which(w)) continue;
            const QPoint at = stageOrigin(w);
            QRegion part = QRegion(box.translated(-at)) & w->rect();
            if (!within.isEmpty()) part &= within.translated(box.topLeft() - at);
            if (part.isEmpty()) continue;
            w->render(&p, part.boundingRect().topLeft() + at - box.topLeft(), part, QWidget::DrawChildren);
        }
        if (level->isWindow()) break;
    }
}

bool LauncherStage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::Resize && type != QEvent::PaletteChange && type != QEvent::StyleChange &&
        type != QEvent::Move)
        return false;
    if (!_on || !_stage || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (type == QEvent::Move) {
        // The dorudod carried to another place by what holds it: other things lie under and over it.
        if (w == _stage || w->isAncestorOf(_stage)) {
            _under = QImage();
            _overPicture = QImage();
            _lightPicture = QImage();
        }
        return false;
    }
    if (w == _stage) {
        // A new size, or a look switch: both sides are drawn anew.
        if (type != QEvent::Paint) {
            _under = QImage();
            _overPicture = QImage();
            _lightPicture = QImage();
        }
        return false;
    }
    if (type != QEvent::Paint || _composing || ours(w) || w->window() != _stage->window()) return false;
    // A widget over the dorudod's box that paints has changed, and so, as far as anyone can
    // tell, has its part in the box (which Qt leaves to the dorudod). Only Qt laying the stack
    // under a step of the dorudod paints no more than the dorudod asked to repaint.
    const QRect box = stageInWindow();
    const QPoint at = stageOrigin(w);
    if (!QRect(at, w->size()).intersects(box)) return false;
    const QRegion painted = static_cast<QPaintEvent*>(event)->region().translated(at);
    if ((painted - _stage->askedRepaint().translated(box.topLeft())).isEmpty()) return false;
    if (lightWidget(w)) {
        // A light repaints what it changed in circles wider than the box: the bounds of what
        // Qt painted of it around the box take in what changed inside it.
        const QRect part = painted.boundingRect().intersected(box).translated(-box.topLeft());
        if (!_lightPicture.isNull() && !part.isEmpty()) {
            _lightStale += part;
            _stage->askRepaint(part);
        }
    } else if (overWidget(w)) {
        overChanged();
    } else {
        // Only what lies in the widget's own box can have changed.
        underChanged(QRect(at, w->size()).intersected(box).translated(-box.topLeft()));
    }
    return false;
}

}  // namespace quandrel
