/*
 * Draws and runs a radial launcher: section items on two orbits around the dorudod, with a light
 * beneath and a caption strip. Setters keep their values while it is closed. open() builds the
 * items and starts a flight; each tick sets _t, and frame() puts every layer at that moment;
 * dismiss() flies back and ends in tearDown(). placeLayers() must run before frame(), which reads
 * the positions it works out. The children let the pointer through, so the launcher alone finds
 * the item under it, lights it and reports a choice.
 */
#include "shell/desktop/frame/launcher.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/paced_animation.h"
#include "shell/desktop/frame/launcher_stage.h"
#include "shell/desktop/frame/shell_art.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/scenery/baked_paint.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/motion_scope.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/shadow_text.h"
#include "widgets/kit/scenery/thin_lines.h"

namespace quandrel {

namespace {

// Applied in the sign's branch of paintItem only: an 80 px sign grows to 86.4 px, while an icon
// without a sign keeps its size.
constexpr qreal kHotZoom = 1.08;

// The pointer is the launcher's alone: nothing inside an item or the dorudod takes it.
void passPointerThrough(QWidget* root) {
    root->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reaches only the descendants that exist now, so a view made later, as in setBadge and
    // setMark, needs its own call.
    for (QWidget* w : root->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A mark's text stays on its item's one line, cut with an ellipsis where it is too long.
void elideMarkText(QWidget* view, const LiveMark& mark, qreal width) {
    auto* text = view->findChild<QLabel*>(QStringLiteral("live-mark-text"));
    if (!text) return;
    // The cut starts from the mark's full text, not from what the label shows, so a text shortened
    // earlier grows back when its room widens.
    const QString full = mark.text.value_or(QString());
    const QFontMetricsF fm(text->font());
    const bool cut = fm.horizontalAdvance(full) > width;
    const QString shown = cut ? fm.elidedText(full, Qt::ElideRight, width) : full;
    if (shown == text->text()) return;
    text->setToolTip(cut ? full : QString());
    text->setText(shown);
    // The layout may still hold the size hint of the former text, and relayout() places the mark
    // by that hint.
    if (view->layout()) view->layout()->invalidate();
}

QWidget* fittedMark(const LiveMark& mark, bool compact, qreal width, QWidget* parent) {
    QWidget* view = mark.build(compact, parent);
    elideMarkText(view, mark, width);
    return view;
}

// The red count pill at an item's art.
class LauncherBadgePill final : public QWidget {
public:
    LauncherBadgePill(QString text, QWidget* parent, const LauncherStyle& st)
        : QWidget(parent), _st(st), _text(std::move(text)) {
        setObjectName(QStringLiteral("launcher-badge"));
        _font = AppTheme::textFont(_st.badgeSize, _st.badgeWeight);
        const QFontMetricsF fm(_font);
        const int h = int(std::ceil(fm.height())) + 2;
        // At least as wide as it is high: with h = 16, a text 5 px wide asks for 15 and gets 16,
        // which makes a circle, while one of 14 px gets 24.
        const int w = std::max(h, int(std::ceil(fm.horizontalAdvance(_text))) + 10);
        setFixedSize(w, h);
    }
    [[nodiscard]] const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(_st.badgeFill));
        const QRectF r = QRectF(rect());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setFont(_font);
        p.setPen(QColor::fromRgba(_st.badgeInk));
        p.drawText(r, Qt::AlignCenter, _text);
    }

private:
    // Held by reference, so the style passed in must outlive the pill.
    const LauncherStyle& _st;
    QString _text;
    QFont _font;
};

// The two orbits and the triangle inside the inner one, growing with the flight.
class LauncherOrbitLines final : public QWidget {
public:
    explicit LauncherOrbitLines(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("launcher-orbits"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFrame(qreal t, QColor color, const LauncherGeometry& geometry) {
        // frame() calls this for every change, also for ones the lines do not show, so equal
        // values must not cost a repaint.
        if (t == _t && color == _color && geometry == _geometry) return;
        _t = t;
        _color = color;
        _geometry = geometry;
        update();
    }
    // Paints of one frame drawn from the kept picture, and pictures made.
    [[nodiscard]] int bakes() const { return _bakes; }
    [[nodiscard]] bool holdsPicture() const { return !_picture.isNull(); }
    // A closed launcher's picture (a megabyte at the desk's size) goes; the next still frame
    // bakes it again.
    void dropPicture() { _picture = QImage(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_t <= 0.02) return;
        QPainter p(this);
        const qreal ratio = painterDensity(p);
        // Everything drawLines() depends on, plus the density, so that a picture made for one
        // screen scale is not copied at another. The 32-bit colour fits a qreal exactly.
        const QList<qreal> key{_t, qreal(_color.rgba()), _geometry.center.x(), _geometry.center.y(),
                               _geometry.outer.width(), _geometry.outer.height(), _geometry.inner.width(),
                               _geometry.inner.height(), ratio};
        // While the launcher flies every frame is new and is drawn straight; once a frame is
        // painted again (the dorudod turning under an open launcher repaints what lies beneath
        // it sixty times a second) it is kept as a picture and copied.
        if (key != _key) {
            _key = key;
            _picture = QImage();
            drawLines(p);
            return;
        }
        // The second paint of a frame makes the picture and later ones copy it. After
        // dropPicture() the key still stands, so the same frame painted again bakes at once.
        if (_picture.isNull()) {
            const QRectF bounds = linesBounds();
            _pictureAt = bounds.topLeft();
            _picture = QImage((bounds.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            _picture.fill(Qt::transparent);
            _picture.setDevicePixelRatio(ratio);
            QPainter bake(&_picture);
            bake.translate(-_pictureAt);
            drawLines(bake);
            ++_bakes;
        }
        p.drawImage(_pictureAt, _picture);
    }

private:
    // The outer orbit at full size with room for its stroke: every line lies inside it.
    [[nodiscard]] QRectF linesBounds() const {
        const QSizeF outer = _geometry.outer;
        // The orbit sizes are half-axes: an outer size of 300 by 200 around (500, 400) gives the
        // rectangle from (200, 200) to (800, 600), before 3 px are added on each side.
        const QRectF r(_geometry.center - QPointF(outer.width(), outer.height()), outer * 2);
        return QRectF(r.adjusted(-3, -3, 3, 3).toAlignedRect());
    }
    void drawLines(QPainter& p) const {
        const qreal e = launcher_ease::out(_t);
        const QSizeF inner = _geometry.inner * e;
        const QSizeF outer = _geometry.outer * e;
        p.setRenderHint(QPainter::Antialiasing);
        const auto ring = [&](QSizeF axes, qreal opacity) {
            if (axes.width() <= 0 || axes.height() <= 0) return;
            strokeThinEllipse(p, _geometry.center, axes.width(), axes.height(), 1, withOpacity(_color, opacity));
        };
        ring(inner, 0.2 * e);
        ring(outer, 0.12 * e);
        if (inner.width() > 0 && inner.height() > 0) {
            QPointF corners[3];
            for (int i = 0; i < 3; ++i) {
                // The angles are -90, 30 and 150 degrees; y grows downwards, so the first corner
                // points up. Scaling by the two half-axes keeps the corners on the inner orbit
                // even when it is an ellipse.
                const qreal a = (-90.0 + 120.0 * i) * std::numbers::pi / 180;
                corners[i] = _geometry.center + QPointF(inner.width() * std::cos(a), inner.height() * std::sin(a));
            }
            QPainterPath triangle;
            for (int i = 0; i < 3; ++i) {
                triangle.moveTo(corners[i]);
                triangle.lineTo(corners[(i + 1) % 3]);
            }
            strokeThinLines(p, triangle, 1, withOpacity(_color, 0.16 * e));
        }
    }

    // Below any real progress, so the first setFrame() always counts as a change.
    qreal _t = -1;
    QColor _color;
    LauncherGeometry _geometry;
    QList<qreal> _key;
    QImage _picture;
    QPointF _pictureAt;
    int _bakes = 0;
};

}  // namespace

// ---------------------------------------------------------------- one item

LauncherItem::LauncherItem(const ShellApp& app, int index, std::optional<QString> badge, std::optional<LiveMark> mark,
                           bool open, bool compact, QWidget* parent, const LauncherStyle& st)
    : QWidget(parent), _app(app), _index(index), _badge(std::move(badge)), _mark(std::move(mark)), _open(open), _st(st),
      _compact(compact), _margin(int(std::ceil(0.42 * (compact ? 58 : 80))) + 4),
      _art(new ShellArt(app, compact ? 58 : 80, std::nullopt,
                        {.hot = false, .animate = !PacedAnimation::motionReduced(), .index = index, .bloom = true}, this)),
      _stash(new QWidget(this)),
      _label(new ShadowText(app.label(), AppTheme::textFont(compact ? st.compactLabelSize : st.labelSize, st.labelWeight),
                            QColor::fromRgba(st.label), 6,
                            1, _stash)),
      _halo(new PacedAnimation(140, this)), _zoom(new PacedAnimation(180, this)) {
    setObjectName(QStringLiteral("launcher-item-") + app.id);
    _stash->setObjectName(QStringLiteral("launcher-item-views"));
    // The label, mark and badge live under a hidden parent. They are laid out there and rendered
    // into pictures, but never paint themselves, so the item can scale and fade them together.
    _stash->hide();
    _label->setObjectName(QStringLiteral("launcher-label"));
    _label->setShrinkToFit(true);
    _label->setAlignment(Qt::AlignHCenter);
    if (NeonGlyph* sign = _art->sign()) {
        // The sign stays shown so that it switches on and eases; the item draws it.
        sign->setHostDrawn(true);
        connect(sign, &NeonGlyph::frameChanged, this, &LauncherItem::redraw);
    } else {
        _art->setParent(_stash);  // an icon is still: one more face
    }
    connect(_halo, &PacedAnimation::tick, this, &LauncherItem::redraw);
    connect(_zoom, &PacedAnimation::tick, this, &LauncherItem::redraw);
    if (_badge) _badgeView = new LauncherBadgePill(*_badge, _stash, _st);
    if (_mark) {
        _markView = fittedMark(*_mark, _compact, _compact ? 76 : 96, _stash);
        _markWidth = markWidth();
    }
    relayout();
    passPointerThrough(this);
}

// The widget is larger than this box by _margin on each side, room for what reaches past it, such
// as the halo. The margin is ceil(0.42 * 80) + 4 = 38 px in the full form and ceil(0.42 * 58) + 4
// = 29 px in the compact one.
QRectF LauncherItem::box() const { return {qreal(_margin), qreal(_margin), _compact ? 76.0 : 96.0, _boxHeight}; }

// Stacks the art, label, mark and open bar from the top down, and takes the text band and the box
// height from the result. A new badge, mark or text room ends here. The label and mark are centred
// on the item in the room they have, while the band spans the item's full width.
void LauncherItem::relayout() {
    const qreal w = _compact ? 76 : 96;
    const qreal a = artSize();
    const qreal m = _margin;
    const QRectF artBox(m + (w - a) / 2, m, a, a + 8);
    // The sign's own box lands on the art box's top; its glow and reflection reach past it.
    const QRectF sign = _art->sign() ? _art->sign()->signBox() : QRectF(0, 0, a, a);
    _art->move(QPointF(artBox.topLeft() - sign.topLeft()).toPoint());
    qreal y = artBox.bottom() + 3;
    const qreal bandTop = y;
    const qreal room = textRoom();
    const int labelHeight = _label->sizeHint().height();
    _label->setGeometry(int(std::lround(m + (w - room) / 2)), int(std::lround(y)), int(std::floor(room)), labelHeight);
    y += labelHeight;
    qreal fullBottom = y;
    if (_markView) {
        y += 2;
        // A text is cut to the room its neighbours leave: shrunk, it would no longer read.
        elideMarkText(_markView, *_mark, room);
        // Held to the room it has: a wider mark (a full row of dots) is drawn scaled to fit
        // rather than running into the neighbours.
        const QSize s = _markView->sizeHint();
        _markView->setGeometry(int(std::lround(m + (w - s.width()) / 2)), int(std::lround(y)), s.width(), s.height());
        if (_markView->layout()) _markView->layout()->activate();
        const qreal fit = s.width() > room ? room / s.width() : 1.0;
        _markRect = QRectF(m + (w - fit * s.width()) / 2, y, fit * s.width(), fit * s.height());
        // The band counts the mark at the height it has in the item's full width, not in the
        // present room, so the fit does not shift with a room set earlier. A mark of 120 by 20 in
        // a room of 60 is drawn 10 high, but counts as 96 / 120 * 20 = 16.
        fullBottom = y + (s.width() > w ? w / s.width() : 1.0) * s.height();
        y += _markRect.height();
    }
    _band = QRectF(0, bandTop - m, w, fullBottom - bandTop);
    // A full item with a label 20 px high and no mark comes to 88 + 3 + 20 + 6 = 117 px.
    y += 3 + 3;  // the gap and the open bar
    _boxHeight = y - m;
    if (_badgeView) {
        const QPointF corner(artBox.right() + 4, artBox.top() - 4);
        _badgeView->move(QPointF(corner.x() - _badgeView->width(), corner.y()).toPoint());
    }
    const QSize whole(int(std::ceil(w + 2 * m)), int(std::ceil(_boxHeight + 2 * m)));
    resize(whole);
    _stash->setGeometry(QRect(QPoint(0, 0), whole));
    if (_art->layout()) _art->layout()->activate();
    // No real density is 0, so the next paint finds a mismatch and bakes the faces again.
    _facesRatio = 0;
    redraw();
}

qreal LauncherItem::textRoom() const {
    const qreal w = _compact ? 76 : 96;
    return _room > 0 ? std::min(_room, w) : w;
}

void LauncherItem::setTextRoom(qreal room) {
    const qreal w = _compact ? 76 : 96;
    // Never below half the item: a label smaller than that no longer reads.
    const qreal r = room >= w ? 0 : std::max(room, w / 2);
    // A change under half a pixel is not worth a new layout and new pictures.
    if (std::abs(r - _room) < 0.5) return;
    _room = r;
    relayout();
}

QRectF LauncherItem::textBand() const { return _band; }

qreal LauncherItem::textWidth() const {
    const qreal w = _compact ? 76 : 96;
    // Measured without regard to the room set now: fitItemTexts() works the room out from this
    // width, and would otherwise feed on its own last result.
    qreal out = std::min(w, QFontMetricsF(_label->font()).horizontalAdvance(_label->text()));
    if (_markView) out = std::max(out, std::min(w, _markWidth));
    return out;
}

qreal LauncherItem::markWidth() const {
    // As wide as the mark is before its text is cut to the room: the room is worked out from it.
    const auto* text = _markView->findChild<QLabel*>(QStringLiteral("live-mark-text"));
    if (!text) return _markView->sizeHint().width();
    qreal width = std::ceil(QFontMetricsF(text->font()).horizontalAdvance(_mark->text.value_or(QString())));
    for (const QWidget* part : _markView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (part != text) width = std::max(width, qreal(part->sizeHint().width()));
    return width;
}

QRectF LauncherItem::labelRect() const {
    const QRectF at(_label->geometry());
    // The label shrinks its text to fit, so the letters can be narrower than the font's own
    // measure: 80 px at a scale of 0.75 show as 60.
    const qreal scale = _label->scaleAt(_label->width());
    const qreal shown = std::min(at.width(), scale * QFontMetricsF(_label->font()).horizontalAdvance(_label->text()));
    return QRectF(at.center().x() - shown / 2, at.y(), shown, at.height());
}

void LauncherItem::bakeFaces(qreal ratio) {
    // Renders the still views into pictures for one density. Their geometry in the stash serves as
    // the place in the item, because the stash covers the item from its origin. The art is among
    // them only when it has no sign; paintItem draws a sign live.
    _faces.clear();
    _facesRatio = ratio;
    // The kept picture in paintEvent compares this count to learn that the faces under it have
    // changed.
    ++_faceBakes;
    QList<QWidget*> views;
    if (!_art->sign()) views << _art;
    views << _label;
    if (_markView) views << _markView;
    if (_badgeView) views << _badgeView;
    for (QWidget* view : views) {
        const QRect at = view->geometry();
        if (at.isEmpty()) continue;
        const QRectF shown = view == _markView ? _markRect : QRectF(at);
        QPixmap picture(QSize(int(std::ceil(at.width() * ratio)), int(std::ceil(at.height() * ratio))));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        // Children are drawn but the window background is not, so the picture stays transparent
        // around the view.
        view->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        // A mark scaled to fit is scaled once here. Rendered straight at a density below 1, its
        // text would keep its size and be cut at the picture's edge.
        if (shown.width() < at.width() - 0.01) {
            const QSize device(std::max(1, int(std::ceil(shown.width() * ratio))),
                               std::max(1, int(std::ceil(shown.height() * ratio))));
            picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            picture.setDevicePixelRatio(ratio);
        }
        _faces.append({shown, picture});
    }
}

void LauncherItem::setHot(bool hot) {
    if (hot == _hot) return;
    // Both levels must be read before _hot flips, since they depend on it. A pointer that leaves
    // while the halo is at 0.4 then starts the fade at 0.4 rather than at 1.
    _haloFrom = haloLevel();
    _zoomFrom = artScale();
    _hot = hot;
    if (motionReducedAt(this)) {
        _halo->stop();
        _zoom->stop();
    } else {
        _halo->forward(0);
        _zoom->forward(0);
    }
    _label->setColor(hot ? QColor(Qt::white) : QColor::fromRgba(_st.label));
    // The label's colour is part of a baked face, so the new colour would not show without another
    // bake.
    _facesRatio = 0;
    _art->setHot(hot);
    redraw();
    Q_EMIT hoverChanged(hot);
}

void LauncherItem::setBadge(std::optional<QString> badge) {
    if (badge == _badge) return;
    _badge = std::move(badge);
    delete _badgeView;
    _badgeView = nullptr;
    if (_badge) {
        _badgeView = new LauncherBadgePill(*_badge, _stash, _st);
        passPointerThrough(_badgeView);
    }
    relayout();
}

void LauncherItem::setMark(std::optional<LiveMark> mark) {
    if (mark == _mark) return;
    _mark = std::move(mark);
    delete _markView;
    _markView = nullptr;
    if (_mark) {
        _markView = fittedMark(*_mark, _compact, _compact ? 76 : 96, _stash);
        _markWidth = markWidth();
        passPointerThrough(_markView);
    }
    relayout();
}

void LauncherItem::setWindowOpen(bool open) {
    if (open == _open) return;
    _open = open;
    redraw();
}

qreal LauncherItem::haloLevel() const {
    const qreal to = _hot ? 1 : 0;
    return _halo->isRunning() ? _haloFrom + (to - _haloFrom) * _halo->value() : to;
}

qreal LauncherItem::artScale() const {
    const qreal to = _hot ? kHotZoom : 1;
    return _zoom->isRunning() ? _zoomFrom + (to - _zoomFrom) * launcher_ease::out(_zoom->value()) : to;
}

void LauncherItem::fly(QPointF boxTopLeft, qreal scale, qreal opacity) {
    // The caller gives the box's corner, and the widget starts one margin before it. A move alone
    // changes nothing inside the item, so it asks for no redraw.
    move(QPointF(boxTopLeft - QPointF(_margin, _margin)).toPoint());
    if (scale == _scale && opacity == _opacity) return;
    _scale = scale;
    _opacity = opacity;
    redraw();
}

bool LauncherItem::resting() const {
    // At rest means that the next paint would give the same pixels: full size and opacity, no halo
    // or zoom under way, and a sign that is not switching on, pulsing or partway through its
    // hover.
    if (_opacity != 1 || std::abs(_scale - 1) > 1e-4 || _halo->isRunning() || _zoom->isRunning()) return false;
    const NeonGlyph* sign = _art->sign();
    if (!sign) return true;
    const qreal hover = sign->painter().hover;
    return !sign->isSwitchingOn() && !sign->isPulsing() && (hover == 0 || hover == 1);
}

void LauncherItem::paintEvent(QPaintEvent*) {
    if (_opacity <= 0) return;
    QPainter p(this);
    // The density painted at, also when the item is rendered into an image of its own.
    const qreal ratio = painterDensity(p);
    if (_facesRatio != ratio) bakeFaces(ratio);
    if (!_keep || !resting()) {
        // The kept picture was made at rest and cannot stand for a moving frame, so its memory
        // goes until the item rests again.
        _rest = QImage();
        paintItem(p);
        return;
    }
    // At rest the whole item is one kept picture: the dorudod turning under the open launcher
    // repaints the items over it with every step.
    const NeonGlyph* sign = _art->sign();
    const NeonGlyphPainter signNow = sign ? sign->painter() : NeonGlyphPainter{};
    // Lists all that can change the look of a resting item. Whatever else paintItem comes to read
    // must be compared here too, or the old picture stays on screen.
    const bool same = !_rest.isNull() && _rest.devicePixelRatio() == ratio && _restSize == size() && _restHot == _hot &&
                      _restOpen == _open && _restFaces == _faceBakes && !signNow.shouldRepaint(_restSign);
    if (!same) {
        _rest = QImage((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        _rest.setDevicePixelRatio(ratio);
        _rest.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn onto the item.
            QPainter rp(&_rest);
            paintItem(rp);
        }
        _restSize = size();
        _restHot = _hot;
        _restOpen = _open;
        _restFaces = _faceBakes;
        _restSign = signNow;
        ++_restBakes;
    }
    p.drawImage(QPointF(0, 0), _rest);
}

void LauncherItem::paintItem(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setOpacity(_opacity);
    // The flight scales the whole item about its box's centre.
    if (std::abs(_scale - 1) > 1e-4) {
        const QPointF centre = box().center();
        p.translate(centre);
        p.scale(_scale, _scale);
        p.translate(-centre);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    const qreal w = _compact ? 76 : 96;
    const qreal a = artSize();
    const QRectF artBox(_margin + (w - a) / 2, _margin, a, a + 8);
    if (const qreal halo = haloLevel(); halo > 0) {
        const qreal r = 0.75 * a;  // the box's shorter half, grown by half again
        QRadialGradient glow(artBox.center(), r);
        glow.setColorAt(0, withOpacity(_app.accent, 0.42));
        glow.setColorAt(1, withOpacity(_app.accent, 0));
        p.setOpacity(_opacity * halo);
        p.setBrush(glow);
        p.drawEllipse(artBox.center(), r, r);
        p.setOpacity(_opacity);
    }
    if (_open) {
        // Lies in the last 3 px of the box, which relayout() sets aside whether or not the bar
        // shows, so opening a window moves nothing.
        const QRectF bar(_margin + (w - 16) / 2, _margin + _boxHeight - 3, 16, 3);
        p.setBrush(_app.accent);
        p.drawRoundedRect(bar, 1.5, 1.5);
    }
    if (const NeonGlyph* sign = _art->sign()) {
        const QRectF at = sign->signBox().translated(QPointF(sign->mapTo(this, QPoint(0, 0))));
        p.save();
        // The zoom stays between save and restore, so the label, mark and badge drawn afterwards
        // keep their size.
        if (const qreal zoom = artScale(); std::abs(zoom - 1) > 1e-4) {
            p.translate(at.center());
            p.scale(zoom, zoom);
            p.translate(-at.center());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        sign->painter().paint(p, at);
        p.restore();
    }
    for (const Face& face : std::as_const(_faces)) p.drawPixmap(face.rect.topLeft(), face.picture);
}

// ---------------------------------------------------------------- the caption strip

LauncherCaption::LauncherCaption(QWidget* parent) : QWidget(parent), _fade(new PacedAnimation(kFadeMs, this)) {
    setObjectName(QStringLiteral("launcher-caption"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_fade, &PacedAnimation::tick, this, [this] {
        // A tick that finds the fade ended frees the face that was fading out.
        if (!_fade->isRunning()) _oldFace = QPixmap();
        update();
    });
}

void LauncherCaption::setIdle(std::optional<OrbIdle> idle) {
    const bool same = idle.has_value() == _idle.has_value() &&
                      (!idle || (idle->caption == _idle->caption && idle->figure == _idle->figure &&
                                 idle->figureColor == _idle->figureColor && idle->compact == _idle->compact));
    _idle = std::move(idle);
    // The new idle state is stored in any case, but redrawn only if it differs and no section is
    // shown. When a section goes, refresh() draws the latest one.
    if (!same && !_section) refresh();
}

void LauncherCaption::setSection(const std::optional<ShellApp>& section) {
    const std::optional<QString> id = section ? std::optional(section->id) : std::nullopt;
    // Compared by id, so setting the section already shown does not start the fade again.
    if (id == _sectionId) return;
    _section = section;
    _sectionId = id;
    refresh();
}

void LauncherCaption::setOpacity(qreal opacity) {
    if (opacity == _opacity) return;
    _opacity = opacity;
    update();
}

void LauncherCaption::refresh() {
    _oldFace = _face;
    _face = faceFor(_section);
    // Without an earlier face there is nothing to fade from, and with reduced motion the new face
    // stands at once.
    if (!_oldFace.isNull() && !motionReducedAt(this)) {
        _fade->forward(0);
    } else {
        _fade->stop();
        _oldFace = QPixmap();
    }
    update();
}

void LauncherCaption::resizeEvent(QResizeEvent*) {
    // A face is made for one strip width. After a resize it is made anew, and the old one is
    // dropped instead of fading out at the wrong width.
    _face = faceFor(_section);
    _oldFace = QPixmap();
    update();
}

QPixmap LauncherCaption::faceFor(const std::optional<ShellApp>& section) const {
    const int w = width();
    // A null picture means that nothing is drawn: here for a strip without size, further down for
    // a missing idle state or an idle view without height.
    if (w <= 0 || height() <= 0) return {};
    const qreal dpr = devicePixelRatioF();
    const auto blank = [dpr](QSize size) {
        QPixmap pm(size * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        return pm;
    };
    if (section) {
        const LauncherStyle& st = style::launcher;
        const QFont titleFont = AppTheme::textFont(st.captionTitleSize, st.captionTitleWeight);
        const QFont lineFont = AppTheme::textFont(st.captionLineSize);
        const QFontMetricsF tm(titleFont), lm(lineFont);
        const qreal padX = 14, padY = 7;
        const qreal most = std::min<qreal>(kPanelMaxWidth, w);
        // Where a strip of 200 px is the tighter limit, the text may take 200 - 28 = 172 px. A
        // widest line of 100 px gives a panel of 128 px. The floor of 1 keeps the room positive on
        // a very narrow strip.
        const qreal room = std::max<qreal>(1, most - 2 * padX);
        const QString title = tm.elidedText(section->title, Qt::ElideRight, room);
        const QString line = lm.elidedText(section->description, Qt::ElideRight, room);
        const qreal pw = std::min(most, std::max(tm.horizontalAdvance(title), lm.horizontalAdvance(line)) + 2 * padX);
        const qreal ph = 2 * padY + tm.height() + 1 + lm.height();
        QPixmap pm = blank(QSize(int(std::ceil(pw)), int(std::ceil(ph))));
        SmoothPainter p(&pm);
        // Inset by half a pixel, so the 1 px border falls on whole pixels and is not cut at the
        // picture's edge.
        const QRectF panel(0.5, 0.5, pw - 1, ph - 1);
        p.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
        p.setBrush(QColor::fromRgba(st.captionPanel));
        p.drawRoundedRect(panel, 10, 10);
        p.setFont(titleFont);
        p.setPen(section->accent);
        p.drawText(QRectF(padX, padY, pw - 2 * padX, tm.height()), Qt::AlignHCenter | Qt::AlignVCenter, title);
        p.setFont(lineFont);
        p.setPen(Qt::white);
        p.drawText(QRectF(padX, padY + tm.height() + 1, pw - 2 * padX, lm.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                   line);
        return pm;
    }
    if (!_idle) return {};
    // The idle view is built, measured, rendered once and deleted on return; only its picture
    // stays. A view that gives no height for the width falls back on its size hint.
    std::unique_ptr<QWidget> view(_idle->build(nullptr));
    int h = view->hasHeightForWidth() ? view->heightForWidth(w) : -1;
    if (h <= 0) h = view->sizeHint().height();
    if (h <= 0) return {};
    view->resize(w, h);
    if (view->layout()) view->layout()->activate();
    QPixmap pm = blank(QSize(w, h));
    view->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

void LauncherCaption::paintEvent(QPaintEvent*) {
    if (_opacity <= 0) return;
    QPainter p(this);
    // A quarter of the way through, the old face is drawn at 0.75 and the new one at 0.25, each
    // times the strip's own opacity.
    const qreal f = _fade->isRunning() ? _fade->value() : 1;
    const auto face = [&](const QPixmap& pm, qreal opacity) {
        if (pm.isNull() || opacity <= 0) return;
        const QSizeF s = pm.deviceIndependentSize();
        p.setOpacity(_opacity * opacity);
        p.drawPixmap(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), pm);
    };
    face(_oldFace, 1 - f);
    face(_face, f);
}

// ---------------------------------------------------------------- the launcher

namespace {
// Read in the constructor, so a change reaches only launchers made after it.
int gLauncherReleaseMs = Launcher::kReleaseMs;
}  // namespace

void Launcher::setReleaseMsForTests(int ms) { gLauncherReleaseMs = ms; }

Launcher::Launcher(PacedAnimation* pace, QWidget* parent, const LauncherStyle& st)
    : QWidget(parent), _st(st), _color(QColor::fromRgba(st.accent)), _pace(pace),
      // Not made with this widget as parent: the flight must not pause while the launcher is
      // hidden, since it is hidden exactly until its opening starts.
      _forward(new PacedAnimation(kOpenMs)), _reverse(new PacedAnimation(kCloseMs)),
      _light(new BakedPaint({}, QString(), this)), _orbits(new LauncherOrbitLines(this)),
      _orb(new Orb(pace, _color, 96, 0, std::nullopt, 0, this)), _caption(new LauncherCaption(this)),
      _stage(new LauncherStage(
          _orb->dorudod(), [](const QWidget* w) { return qobject_cast<const LauncherItem*>(w) != nullptr; }, this)) {
    setObjectName(QStringLiteral("launcher"));
    setMouseTracking(true);
    // This parent is for ownership alone: the flights are deleted with the launcher.
    _forward->setParent(this);
    _reverse->setParent(this);
    connect(_forward, &PacedAnimation::tick, this, &Launcher::onTick);
    connect(_reverse, &PacedAnimation::tick, this, &Launcher::onTick);
    _light->setObjectName(QStringLiteral("launcher-sign-light"));
    _light->hide();
    _orb->setObjectName(QStringLiteral("launcher-orb"));
    passPointerThrough(_orb);
    // Nothing translucent over the dorudod: the orb's tap square (unused here) goes under it.
    _orb->dorudod()->raise();
    _longPress.setSingleShot(true);
    _longPress.setInterval(kLongPressMs);
    connect(&_longPress, &QTimer::timeout, this, [this] {
        if (!_pressed) return;
        // The flag turns the coming release into the end of the highlight instead of a choice, and
        // keeps pointAt() from moving the highlight meanwhile.
        _longPressed = true;
        _pressed->setHot(true);
    });
    _release.setSingleShot(true);
    _release.setInterval(gLauncherReleaseMs);
    connect(&_release, &QTimer::timeout, this, [this] {
        // The caches go only if the launcher is still closed when the delay ends.
        if (_built) return;
        NeonGlyphPainter::dropCachedGlows();
        _light->dropBaked();
        _orb->dorudod()->dropKeptFrames();
        static_cast<LauncherOrbitLines*>(_orbits)->dropPicture();
    });
    hide();
}

bool Launcher::orbitsHoldPicture() const { return static_cast<const LauncherOrbitLines*>(_orbits)->holdsPicture(); }

Launcher::~Launcher() {
    // Stopped while the launcher is still whole, since their ticks lead to onTick(), which touches
    // the items and layers.
    _forward->stop();
    _reverse->stop();
}

namespace {
// What of a section the items draw; a desk rebuild with the same rows keeps the items.
QStringList sectionPrint(const QList<ShellApp>& apps) {
    // The separator character keeps neighbouring fields apart: without it, "ab" with "c" and "a"
    // with "bc" would give the same print.
    QStringList out;
    for (const ShellApp& a : apps)
        out << a.id + QChar(1) + a.title + QChar(1) + a.label() + QChar(1) + a.description + QChar(1) +
                   QString::number(a.accent.rgba()) + QChar(1) + a.glyph.value_or(QString()) + QChar(1) +
                   QString::number(a.primary) + QChar(1) + a.icon;
    return out;
}
}  // namespace

void Launcher::setSections(const QList<ShellApp>& apps) {
    const bool same = sectionPrint(apps) == sectionPrint(_apps);
    // The list is replaced even when the prints match, as a section may differ in something the
    // items do not draw. While closed nothing more is needed: the next build works from this list.
    _apps = apps;
    if (!same) ++_fitRevision;
    if (same || !_built) return;
    buildItems();
    placeLayers();
    frame();
}

std::optional<LiveMark> Launcher::markOf(const QString& id) const {
    for (const auto& [section, mark] : _marks)
        if (section == id) return mark;
    return std::nullopt;
}

void Launcher::setMarks(const DeskMarks& marks) {
    _marks = marks;
    ++_fitRevision;
    // The items take their marks first, because the fit below measures their text bands.
    for (LauncherItem* each : _items) each->setMark(markOf(each->app().id));
    if (!_built) return;
    // A mark makes its item taller: the orbits may have to make room for it. Trying the forms
    // may make the items anew (hidden until flown): then they are placed and flown again too.
    const LauncherGeometry was = _geometry;
    const int builds = _itemBuilds;
    fitGeometry();
    if (_geometry == was && _itemBuilds == builds) {
        fitItemTexts();
    } else {
        placeLayers();
        frame();
    }
}

void Launcher::setBadges(const QHash<QString, QString>& badges) {
    // A badge hangs at the art's corner and changes neither the text band nor the box height, so
    // unlike a mark it needs no new fit.
    _badges = badges;
    for (LauncherItem* each : _items) {
        const auto it = _badges.constFind(each->app().id);
        each->setBadge(it == _badges.cend() ? std::nullopt : std::optional(*it));
    }
}

void Launcher::setOpenIds(const QSet<QString>& ids) {
    _openIds = ids;
    for (LauncherItem* each : _items) each->setWindowOpen(_openIds.contains(each->app().id));
}

void Launcher::setColor(QColor color) {
    if (color == _color) return;
    _color = color;
    if (_built) frame();
}

void Launcher::setIdle(std::optional<OrbIdle> idle) { _caption->setIdle(std::move(idle)); }

void Launcher::setDim(bool dim) {
    if (dim == _dim) return;
    _dim = dim;
    update();
    // The dim fill lies beneath the orb, so the stage has to learn that what it keeps from there
    // is out of date.
    _stage->underChanged();
}

void Launcher::setReflection(qreal reflection) {
    _reflection = reflection;
    _orb->setReflection(reflection);
}

void Launcher::setSignLight(bool on) {
    if (on == _signLight) return;
    _signLight = on;
    if (_built) {
        placeLayers();
        frame();
    }
}

// ---- the flight

bool Launcher::isWanted() const { return _built && !_closing; }

void Launcher::open() {
    if (isWanted()) return;
    _closing = false;
    _reverse->stop();
    build();
    // This also turns a closing launcher round: build() returns at once because the items still
    // stand, and the flight goes on from the progress reached, say from 0.6 to 1.
    _forward->forward(_t);
    setMoving(true);
    frame();
}

void Launcher::dismiss() {
    if (!isWanted()) return;
    _closing = true;
    _forward->stop();
    _longPress.stop();
    _pressed = nullptr;
    _pressedBackdrop = false;
    unsetCursor();
    // The reverse animation counts up while _t falls, so its start is mirrored: at _t = 0.7 it
    // begins at 0.3, which onTick() turns back into 0.7.
    _reverse->forward(1 - _t);
    setMoving(true);
    frame();
}

void Launcher::jumpTo(qreal t, bool closing) {
    _forward->stop();
    _reverse->stop();
    setMoving(false);
    // A value that is not finite counts as 0, and 0 takes the launcher down. Any other value shows
    // one still moment; with closing set it stays there, as no animation carries it on.
    _t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    _closing = closing;
    if (_t <= 0) {
        if (_built) tearDown();
        return;
    }
    build();
    frame();
}

void Launcher::onTick() {
    const bool closing = _closing;
    _t = closing ? 1 - _reverse->value() : _forward->value();
    // The tick that ends a flight finds neither animation running. A closing flight that has
    // reached 0 goes to tearDown() and skips frame(), since no items are left to place.
    if (!_forward->isRunning() && !_reverse->isRunning()) {
        setMoving(false);
        if (closing && _t <= 0) {
            tearDown();
            return;
        }
    }
    frame();
}

void Launcher::setMoving(bool moving) {
    if (moving == _moving) return;
    _moving = moving;
    syncStage();
    Q_EMIT movingChanged(moving);
}

void Launcher::syncStage(bool restack) {
    // The stage works from kept pictures, so it is on only when the launcher stands fully open,
    // with no flight and a real size.
    const bool on = _keepStage && _built && !_moving && !_closing && _t >= 1 && width() > 0 && height() > 0;
    // restack is for items made while the stage's state stays the same: they are new children on
    // top, and the stacking order has to be set again.
    if (on == _stage->isOn() && !restack) return;
    _stage->setOn(on);
    // Standing open, the orb lies over the items, which its stage draws over the dorudod;
    // flying, the items fly over it.
    if (on) {
        _orb->raise();
        _caption->raise();
    } else {
        // Each lower() goes beneath all the others, so the last one called ends at the bottom:
        // light, orbits, orb, caption, and the items above them.
        _caption->lower();
        _orb->lower();
        _orbits->lower();
        _light->lower();
    }
}

void Launcher::build() {
    if (_built) return;
    _built = true;
    // Reopened within the delay, the launcher still has its cached pictures, so their release is
    // called off.
    _release.stop();
    _hoveredId.reset();
    _caption->setSection(std::nullopt);
    show();
    placeLayers();  // builds the items in the form the desk leaves room for
}

void Launcher::tearDown() {
    _built = false;
    _closing = false;
    _t = 0;
    _longPress.stop();
    qDeleteAll(_items);
    _items.clear();
    _takes.clear();
    _hoveredId.reset();
    _caption->setSection(std::nullopt);
    // The hovered id is already cleared here, so the orb goes back to the launcher's own colour
    // and does not open next time in a section's accent.
    _orb->setColor(_color);
    syncStage();
    hide();
    // The signs' pictures and the sign light are megabytes: opened again soon, the launcher
    // finds them; opened later, it makes them again as on its first opening.
    _release.start();
    // The signals go out last, when the launcher is already closed and hidden.
    Q_EMIT progressChanged(0);
    Q_EMIT closed();
}

void Launcher::buildItems() {
    // _items, _placed and _takes share one order, which frame(), itemAt() and fitItemTexts() rely
    // on by index. New items stay hidden until frame() flies them, so a rebuild has to be followed
    // by placement and a frame.
    ++_itemBuilds;
    qDeleteAll(_items);
    _items.clear();
    _placed = placeLauncherItems(_geometry, _apps);
    for (const PlacedItem& placed : std::as_const(_placed)) {
        const QString& id = placed.app.id;
        const auto badge = _badges.constFind(id);
        auto* made = new LauncherItem(placed.app, placed.index,
                                      badge == _badges.cend() ? std::nullopt : std::optional(*badge), markOf(id),
                                      _openIds.contains(id), _geometry.compact(), this, _st);
        connect(made, &LauncherItem::hoverChanged, this, [this, made](bool hot) { onItemHover(made, hot); });
        connect(made, &LauncherItem::changed, _stage, &LauncherStage::overChanged);
        made->hide();
        _items.append(made);
    }
    _takes = QList<bool>(_items.size(), false);
    // The highlight's id outlives a rebuild if its section is still there; item() already searches
    // the new items.
    if (_hoveredId && !item(*_hoveredId)) _hoveredId.reset();
    syncStage(true);  // new items stand over the orb
}

void Launcher::fitGeometry() {
    // The given orbits where every item fits the desk apart from the others; otherwise orbits
    // made to fit, in the compact form when the full one cannot; the given ones when none can.
    const LauncherGeometry given = layoutNow();
    const QSizeF area(size());
    // The answer is kept with all it came from: the given orbits, the area and the revision that
    // setSections() and setMarks() raise. While these stand, no form is tried again, which matters
    // because a trial can remake every item.
    if (!_fit || !(_fit->given == given) || _fit->area != area || _fit->revision != _fitRevision) {
        std::optional<LauncherGeometry> chosen;
        for (const bool compact : {given.compact(), true}) {
            _geometry = given;
            _geometry.itemSize = compact ? LauncherGeometry::kCompactItem : LauncherGeometry::kFullItem;
            // The items must be in the form on trial, because the heights of their real labels and
            // marks decide whether it fits.
            if (_items.size() != _apps.size() || (!_items.isEmpty() && _items.first()->compact() != compact)) buildItems();
            // The distance from the box's top to its place on the orbit, half the art box: (80 +
            // 8) / 2 = 44 and (58 + 8) / 2 = 33. A text band ending at 130 in a full item thus
            // reaches 86 px below that place.
            const qreal lift = compact ? 33 : 44;
            QList<ItemReach> inner, outer;
            for (const LauncherItem* each : std::as_const(_items))
                (each->app().primary ? inner : outer).append({lift, each->textBand().bottom() - lift});
            if ((chosen = fitLauncher(_geometry, area, inner, outer)) || compact) break;
        }
        _fit = Fit{given, area, _fitRevision, chosen.value_or(given)};
    }
    _geometry = _fit->fitted;
    // When the compact trial failed too, the items are compact while the answer is the given form,
    // so they may have to be made once more to match.
    if (_items.size() != _apps.size() || (!_items.isEmpty() && _items.first()->compact() != _geometry.compact()))
        buildItems();
    _placed = placeLauncherItems(_geometry, _apps);
}

void Launcher::fitItemTexts() {
    if (_items.size() != _placed.size()) return;
    // On a narrow desk neighbouring items stand closer than their labels and marks are wide:
    // each text keeps to the room its neighbours beside it leave.
    constexpr qreal kTextGap = 6;
    const qreal half = _geometry.itemSize / 2;
    const qreal lift = _geometry.itemSize >= 90 ? 44 : 33;
    QList<QRectF> bands;
    for (qsizetype i = 0; i < _items.size(); ++i)
        bands << _items[i]->textBand().translated(_placed[i].at - QPointF(half, lift));
    for (qsizetype i = 0; i < _items.size(); ++i) {
        qreal room = _geometry.itemSize;
        for (qsizetype j = 0; j < _items.size(); ++j) {
            // Only items whose text bands share some height can collide; one wholly above or below
            // takes no room away.
            if (j == i || bands[i].bottom() <= bands[j].top() || bands[j].bottom() <= bands[i].top()) continue;
            const qreal dx = std::abs(_placed[i].at.x() - _placed[j].at.x());
            // Texts of 90 and 80 px with centres 80 px apart need 85 + 6 = 91, so each gets 80 - 6
            // = 74, and two halves of 74 plus the gap fill the 80 exactly. With centres 95 px
            // apart nothing is cut.
            if ((_items[i]->textWidth() + _items[j]->textWidth()) / 2 + kTextGap <= dx) continue;
            room = std::min(room, dx - kTextGap);
        }
        _items[i]->setTextRoom(room);
    }
}

void Launcher::placeLayers() {
    // The fit comes first because the lines below read its orbits and places. The items are not
    // moved here; frame() does that.
    fitGeometry();
    fitItemTexts();

    _discs.clear();
    QRectF cover;
    for (const PlacedItem& placed : std::as_const(_placed)) {
        Disc d;
        d.center = placed.at - QPointF(0, 8);
        // For an item size of 96 the glow's radius is 100.8 px around a primary section and 86.4
        // px around another.
        d.radius = (placed.app.primary ? 1.05 : 0.9) * _geometry.itemSize;
        d.color = placed.app.accent;
        d.opacity = placed.app.primary ? 0.13 : 0.10;
        _discs.append(d);
        cover = cover.united(QRectF(d.center - QPointF(d.radius, d.radius), QSizeF(2 * d.radius, 2 * d.radius)));
    }
    _lightRect = cover.intersected(QRectF(rect()));
    if (_signLight && !_lightRect.isEmpty()) {
        const QRect at = _lightRect.toAlignedRect().intersected(rect());
        // The painter captures copies of the origin and the discs instead of the launcher, so a
        // later change of _discs cannot alter what it paints. The discs are in launcher
        // coordinates, hence the shift by the origin.
        const QPointF origin = at.topLeft();
        const QList<Disc> discs = _discs;
        _light->setGeometry(at);
        _light->setPainter(
            [discs, origin](QPainter& p, QSizeF) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.translate(-origin);
                for (const Disc& d : discs) {
                    QRadialGradient glow(d.center, d.radius);
                    glow.setColorAt(0, withOpacity(d.color, d.opacity));
                    glow.setColorAt(0.45, withOpacity(d.color, 0.35 * d.opacity));
                    glow.setColorAt(1, withOpacity(d.color, 0));
                    p.setBrush(glow);
                    p.drawEllipse(d.center, d.radius, d.radius);
                }
            },
            signLightTag());
        _light->show();
    } else {
        _light->hide();
    }

    _orbits->setGeometry(rect());
    _caption->setGeometry(12, 0, std::max(0, width() - 24), 62);  // the 50 px strip 6 px down, room to spare
    if (_orb->orbSize() != _geometry.orbSize) _orb->setOrbSize(_geometry.orbSize);
    const qreal half = _geometry.orbSize / 2;
    _orb->moveSquareTo(QPointF(_geometry.center - QPointF(half, half)).toPoint());
}

QString Launcher::signLightTag() const {
    if (!_signLight || _lightRect.isEmpty()) return {};
    const QRect at = _lightRect.toAlignedRect().intersected(rect());
    // Names the picture by its corner and its colours: two pure red discs in a rectangle starting
    // at (40, 20) give "signs:40,20:4294901760,4294901760".
    QStringList colours;
    for (const Disc& d : _discs) colours << QString::number(d.color.rgba());
    return QStringLiteral("signs:") + QString::number(at.x()) + QLatin1Char(',') + QString::number(at.y()) +
           QLatin1Char(':') + colours.join(QLatin1Char(','));
}

void Launcher::frame() {
    if (!_built) return;
    const bool empty = width() <= 0 || height() <= 0;
    const int n = int(_items.size());
    for (int i = 0; i < n; ++i) {
        LauncherItem* each = _items[i];
        const ItemFlight f = launcherItemFlight(_geometry, _placed.value(i).at, each->index(), n, _t, _closing);
        // itemAt() reads this list, so an item too early in its flight, or any item of a closing
        // launcher, cannot be pointed at or pressed.
        _takes[i] = !empty && f.takesPointer && !_closing;
        if (empty || f.opacity <= 0) {
            each->hide();
            continue;
        }
        each->fly(f.topLeft, f.scale, f.opacity);
        each->show();
    }
    static_cast<LauncherOrbitLines*>(_orbits)->setFrame(_t, _color, _geometry);
    _light->setOpacity(_t);
    _orb->setColor(dorudodColor());
    _orb->setEnergy(launcher_ease::inOut(_t));
    _caption->setOpacity(launcher_ease::out(_t));
    // The dim fill deepens with _t, so the launcher repaints its own ground in each frame; without
    // dimming there is nothing of its own to paint.
    if (_dim) update();
    _stage->underChanged();
    _stage->overChanged();
    syncStage();
    // Items that fly in under a still pointer light up as they arrive.
    if (!_closing && underMouse()) pointAt(QPointF(mapFromGlobal(QCursor::pos())));
    Q_EMIT progressChanged(_t);
}

// ---- what it shows

std::optional<QString> Launcher::hoveredId() const { return _hoveredId; }

LauncherItem* Launcher::item(const QString& id) const {
    for (LauncherItem* each : _items)
        if (each->app().id == id) return each;
    return nullptr;
}

QPointF Launcher::orbitPoint(const QString& id) const {
    for (const PlacedItem& placed : _placed)
        if (placed.app.id == id) return placed.at;
    // An id that is not placed answers with the middle of the orbits.
    return _geometry.center;
}

QColor Launcher::dorudodColor() const {
    if (_hoveredId)
        if (const LauncherItem* hovered = item(*_hoveredId)) return hovered->app().accent;
    return _color;
}

QColor Launcher::catcherFill() const {
    if (!_dim) return Qt::transparent;
    QColor fill = QColor::fromRgba(_st.catcher);
    // Replaces the alpha of the style's colour with 0.66 times the eased progress.
    fill.setAlphaF(float(0.66 * launcher_ease::out(_t)));
    return fill;
}

void Launcher::paintEvent(QPaintEvent*) {
    const QColor fill = catcherFill();
    if (fill.alpha() == 0) return;
    QPainter p(this);
    p.fillRect(rect(), fill);
}

void Launcher::resizeEvent(QResizeEvent*) {
    // A closed launcher has nothing to place; build() fits it to the size it has by then.
    if (!_built) return;
    placeLayers();
    frame();
}

// ---- the pointer

void Launcher::onItemHover(LauncherItem* source, bool hot) {
    const QString& id = source->app().id;
    // When the pointer goes from one item to the next, pointAt() puts out the old one before it
    // lights the new, so the id is cleared and then set. The comparison below keeps an item going
    // dark from clearing an id that belongs to another.
    if (hot) _hoveredId = id;
    else if (_hoveredId == id) _hoveredId.reset();
    const LauncherItem* shown = _hoveredId ? this->item(*_hoveredId) : nullptr;
    _caption->setSection(shown ? std::optional(shown->app()) : std::nullopt);
    _orb->setColor(dorudodColor());
}

LauncherItem* Launcher::itemAt(QPointF at) const {
    // Runs from the last item to the first, because later siblings lie on top and the one seen
    // there should win.
    for (qsizetype i = _items.size() - 1; i >= 0; --i) {
        const LauncherItem* each = _items[i];
        if (!_takes.value(i) || each->isHidden()) continue;
        // Tests the box and not the whole widget, whose margins overlap those of its neighbours.
        if (each->box().translated(each->pos()).contains(at)) return _items[i];
    }
    return nullptr;
}

void Launcher::pointAt(std::optional<QPointF> at) {
    // A long press holds its item lit until it ends.
    if (_pressed && _longPressed) return;
    LauncherItem* under = at ? itemAt(*at) : nullptr;
    if (under != _pointed) {
        if (_pointed) _pointed->setHot(false);
        _pointed = under;
        if (under) under->setHot(true);
    }
    if (under) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void Launcher::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (_closing || !_built) return;
    pointAt(event->position());
}

void Launcher::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (_closing || !_built || event->button() != Qt::LeftButton) return;
    _pressed = itemAt(event->position());
    // Remembers a press that began beside the items; its release asks for the launcher to be
    // closed.
    _pressedBackdrop = !_pressed;
    _longPressed = false;
    if (_pressed) _longPress.start();
}

void Launcher::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    _longPress.stop();
    if (_closing || !_built || event->button() != Qt::LeftButton) return;
    if (LauncherItem* pressed = _pressed) {
        // Cleared before the signal below, so a slot that comes back into the launcher finds no
        // press under way.
        _pressed = nullptr;
        if (_longPressed) {
            _longPressed = false;
            // A long press ends by putting its item out, and nothing is chosen.
            pressed->setHot(false);
            if (_pointed == pressed) _pointed = nullptr;
            return;
        }
        // A copy: a slot may rebuild the items, the pressed one with them.
        const ShellApp app = pressed->app();
        // Only a release over the pressed item chooses it; sliding off before letting go cancels
        // the press.
        if (itemAt(event->position()) == pressed) Q_EMIT chosen(app, orbitPoint(app.id));
    } else if (_pressedBackdrop) {
        _pressedBackdrop = false;
        Q_EMIT closeAsked();
    }
}

void Launcher::leaveEvent(QEvent*) {
    // While closing, the highlight is left as it is, since the items are about to be deleted.
    if (_built && !_closing) pointAt(std::nullopt);
}

}  // namespace quandrel
