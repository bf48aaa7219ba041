#pragma once
// The desk's section picker: the sections fly out of the dorudod and settle on two orbits around
// it, the main ones inside. Each stands as its neon sign with a label, an optional count badge,
// an optional live mark and a bar for an open window; the pointed-at one is described in a
// caption strip at the top. The launcher owns its open and close flight (paced) but never moves
// by itself: the desk calls open() and dismiss(), and answers chosen() and closeAsked().
// It takes no keys; the desk closes it on Escape.
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "shell/desktop/desk/desk_reading.h"
#include "shell/desktop/desk/launcher_geometry.h"
#include "shell/core/shell_app.h"
#include "theme/desk_style.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/orb.h"

namespace quandrel {

class BakedPaint;
class LauncherStage;
class PacedAnimation;
class ShadowText;
class ShellArt;

// One section on an orbit. It paints only; the launcher finds what the pointer is over.
// It draws itself whole, scaled and faded as it flies: its sign from the sign's own frame
// values (a lit one is a kept picture), its label, mark and badge from pictures made at the
// screen's pixel ratio whenever one of them changes. Their views are never shown.
class LauncherItem final : public QWidget {
    Q_OBJECT
public:
    LauncherItem(const ShellApp& app, int index, std::optional<QString> badge, std::optional<LiveMark> mark,
                 bool open, bool compact, QWidget* parent, const LauncherStyle& st = style::launcher);

    [[nodiscard]] const ShellApp& app() const { return _app; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] bool compact() const { return _compact; }
    [[nodiscard]] bool hot() const { return _hot; }
    [[nodiscard]] const std::optional<QString>& badge() const { return _badge; }
    [[nodiscard]] const std::optional<LiveMark>& mark() const { return _mark; }
    [[nodiscard]] bool windowOpen() const { return _open; }
    [[nodiscard]] qreal artSize() const { return _compact ? 58 : 80; }
    [[nodiscard]] ShellArt* art() const { return _art; }
    [[nodiscard]] ShadowText* label() const { return _label; }
    [[nodiscard]] QWidget* markView() const { return _markView; }
    [[nodiscard]] QWidget* badgeView() const { return _badgeView; }
    // The kept pictures of the label, mark and badge (and of an icon drawn in place of a sign),
    // in the item's coordinates; remade on the next paint after a change.
    struct Face {
        QRectF rect;
        QPixmap picture;
    };
    [[nodiscard]] const QList<Face>& faces() const { return _faces; }
    [[nodiscard]] int faceBakes() const { return _faceBakes; }
    // Pictures of the whole item at rest made so far; off, every paint draws it afresh (tests
    // compare the two).
    [[nodiscard]] int restBakes() const { return _restBakes; }
    void setKeepsPicture(bool on) {
        _keep = on;
        redraw();
    }

    // The width the label and the mark may take, centred in the box, when a neighbour's text
    // stands beside them (the item's width otherwise): the label shrinks to fit it, the mark's
    // text is cut with an ellipsis.
    void setTextRoom(qreal room);
    [[nodiscard]] qreal textRoom() const;
    // The label and the mark as laid out at the item's full width, in the box's coordinates,
    // and the width they would take then.
    [[nodiscard]] QRectF textBand() const;
    [[nodiscard]] qreal textWidth() const;
    // Where the label and the mark show now, in the item's coordinates.
    [[nodiscard]] QRectF labelRect() const;
    [[nodiscard]] QRectF markRect() const { return _markRect; }

    // Only a real change repaints and reports it.
    void setHot(bool hot);
    void setBadge(std::optional<QString> badge);
    void setMark(std::optional<LiveMark> mark);
    void setWindowOpen(bool open);

    // The item's own box (itemSize wide) inside the widget, which has room around it for the
    // halo, the sign's glow and the badge.
    [[nodiscard]] QRectF box() const;
    [[nodiscard]] int margin() const { return _margin; }
    // Puts the box's top-left at a point of the parent and draws the item scaled about the
    // box's centre at an opacity.
    void fly(QPointF boxTopLeft, qreal scale, qreal opacity);
    [[nodiscard]] qreal flightScale() const { return _scale; }
    [[nodiscard]] qreal flightOpacity() const { return _opacity; }

Q_SIGNALS:
    void hoverChanged(bool hot);
    // Anything it draws changed (the dorudod's stage keeps a picture of the items over it).
    void changed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void redraw() {
        update();
        Q_EMIT changed();
    }
    void relayout();
    void bakeFaces(qreal ratio);
    // Settled on its orbit, nothing of it easing: it may come from the kept picture.
    [[nodiscard]] bool resting() const;
    void paintItem(QPainter& p);
    [[nodiscard]] qreal haloLevel() const;
    [[nodiscard]] qreal artScale() const;
    [[nodiscard]] qreal markWidth() const;

    ShellApp _app;
    int _index;
    std::optional<QString> _badge;
    std::optional<LiveMark> _mark;
    bool _open;
    const LauncherStyle& _st;
    bool _compact;
    bool _hot = false;
    int _margin;
    qreal _boxHeight = 0;
    qreal _scale = 1, _opacity = 1;
    ShellArt* _art;
    QWidget* _stash;  // the never-shown views the faces are made from
    ShadowText* _label;
    QWidget* _badgeView = nullptr;
    QWidget* _markView = nullptr;
    qreal _markWidth = 0;  // the mark's own width, before its text is cut to the room
    QRectF _markRect;  // where the mark shows, held to the item's width
    qreal _room = 0;   // 0: the item's width
    QRectF _band;      // the label and the mark at full width, box coordinates
    QList<Face> _faces;
    qreal _facesRatio = 0;  // 0: to be made
    int _faceBakes = 0;
    PacedAnimation* _halo;
    PacedAnimation* _zoom;
    qreal _haloFrom = 0, _zoomFrom = 1;
    QImage _rest;  // the item at rest, for that size, state, faces and sign frame
    QSize _restSize;
    bool _restHot = false, _restOpen = false;
    int _restFaces = -1;
    NeonGlyphPainter _restSign;
    int _restBakes = 0;
    bool _keep = true;
};

// The strip at the top: the idle caption, or the pointed-at section's title and description,
// cross-faded on every change.
class LauncherCaption final : public QWidget {
    Q_OBJECT
public:
    explicit LauncherCaption(QWidget* parent);
    void setIdle(std::optional<OrbIdle> idle);
    void setSection(const std::optional<ShellApp>& section);
    void setOpacity(qreal opacity);
    // The section shown, none while the idle caption is.
    [[nodiscard]] std::optional<QString> shownId() const { return _sectionId; }
    [[nodiscard]] bool fading() const;

    static constexpr int kFadeMs = 140;
    static constexpr qreal kPanelMaxWidth = 620;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh();
    [[nodiscard]] QPixmap faceFor(const std::optional<ShellApp>& section) const;
    std::optional<OrbIdle> _idle;
    std::optional<ShellApp> _section;
    std::optional<QString> _sectionId;
    QPixmap _face, _oldFace;
    PacedAnimation* _fade;
    qreal _opacity = 1;
};

class Launcher final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenMs = 340;
    static constexpr int kCloseMs = 260;
    static constexpr int kLongPressMs = 500;
    static constexpr int kReleaseMs = 1000;
    // Tests: the wait before a closed launcher lets its pictures go, for launchers made after.
    static void setReleaseMsForTests(int ms);

    // `pace` is the desk's 24 s turning clock, handed to the dorudod.
    explicit Launcher(PacedAnimation* pace, QWidget* parent = nullptr, const LauncherStyle& st = style::launcher);
    ~Launcher() override;

    // ---- what the desk gives ----
    // The section-table rows for the signed-in user, in table order, without the inner ones.
    void setSections(const QList<ShellApp>& apps);
    void setMarks(const DeskMarks& marks);
    // Section id to its short badge text (the desk gives counts above 0 only).
    void setBadges(const QHash<QString, QString>& badges);
    // Sections that have a window, minimized ones included.
    void setOpenIds(const QSet<QString>& ids);
    // The fleet colour: the orbit lines, and the dorudod while nothing is pointed at.
    void setColor(QColor color);
    void setIdle(std::optional<OrbIdle> idle);
    // Darkens the desk behind while a window is shown.
    void setDim(bool dim);
    void setReflection(qreal reflection);
    // The sections' coloured light on the wall (off in economy mode).
    void setSignLight(bool on);
    void setPace(PacedAnimation* pace);

    // ---- the flight ----
    // Opens unless opening or open; closes unless closing or closed. Either reverses a running
    // flight from where it is.
    void open();
    void dismiss();
    // A still frame at progress t, opening or closing (the gallery and the bench); 0 closes at once.
    void jumpTo(qreal t, bool closing = false);
    [[nodiscard]] qreal progress() const { return _t; }
    [[nodiscard]] bool isWanted() const;  // opening or open
    [[nodiscard]] bool isShownNow() const { return _built; }
    [[nodiscard]] bool isClosing() const { return _closing; }
    // The flight runs; window frames hold their heavy bodies back meanwhile.
    [[nodiscard]] bool moving() const { return _moving; }

    // ---- what it shows ----
    // The orbits the area gives, before the items are fitted into it.
    [[nodiscard]] LauncherGeometry layoutNow() const { return LauncherGeometry::of(QSizeF(size())); }
    [[nodiscard]] std::optional<QString> hoveredId() const;
    [[nodiscard]] QList<LauncherItem*> items() const { return _items; }
    [[nodiscard]] LauncherItem* item(const QString& id) const;
    [[nodiscard]] QPointF orbitPoint(const QString& id) const;
    [[nodiscard]] Orb* orb() const { return _orb; }
    [[nodiscard]] LauncherCaption* caption() const { return _caption; }
    [[nodiscard]] BakedPaint* signLightLayer() const { return _light; }
    // Whether the orbit lines keep their still frame as a picture (tests).
    [[nodiscard]] bool orbitsHoldPicture() const;
    // The dorudod drawn with kept pictures of what lies under and over it, while the launcher
    // stands open.
    [[nodiscard]] LauncherStage* stage() const { return _stage; }
    // Off, the dorudod is drawn translucent over the layers as while the launcher flies (tests
    // compare the two).
    void setKeepsStage(bool on) {
        _keepStage = on;
        syncStage(true);
    }
    [[nodiscard]] QColor dorudodColor() const;
    // The backdrop catcher's fill now (transparent without dim).
    [[nodiscard]] QColor catcherFill() const;
    // The sign light's tag and the discs it holds, in the area's coordinates.
    struct Disc {
        QPointF center;
        qreal radius = 0;
        QColor color;
        qreal opacity = 0;
    };
    [[nodiscard]] QList<Disc> signDiscs() const { return _discs; }
    [[nodiscard]] QString signLightTag() const;

Q_SIGNALS:
    // An item was tapped: the section and its place on its orbit.
    void chosen(const ShellApp& app, QPointF at);
    // The empty desk or the dorudod was tapped.
    void closeAsked();
    void movingChanged(bool moving);
    void progressChanged(qreal t);
    // Fully closed and emptied; the next opening starts with nothing pointed at.
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void build();
    void tearDown();
    void buildItems();
    void fitGeometry();
    void placeLayers();
    void fitItemTexts();
    void frame();
    void onTick();
    void setMoving(bool moving);
    // The stage on while the launcher stands still and open, and the layers stacked for it.
    void syncStage(bool restack = false);
    void onItemHover(LauncherItem* item, bool hot);
    void pointAt(std::optional<QPointF> at);
    [[nodiscard]] LauncherItem* itemAt(QPointF at) const;
    [[nodiscard]] std::optional<LiveMark> markOf(const QString& id) const;

    const LauncherStyle& _st;
    QList<ShellApp> _apps;
    DeskMarks _marks;
    QHash<QString, QString> _badges;
    QSet<QString> _openIds;
    QColor _color;
    std::optional<OrbIdle> _idle;
    bool _dim = false;
    qreal _reflection = 0;
    bool _signLight = true;
    QPointer<PacedAnimation> _pace;

    PacedAnimation* _forward;
    PacedAnimation* _reverse;
    qreal _t = 0;
    bool _closing = false;
    bool _built = false;
    bool _moving = false;

    LauncherGeometry _geometry;
    // The last fit of the orbits into the desk: measuring a form builds its items, so a fit is
    // worked out again only when the desk, the given orbits or the items' texts change.
    struct Fit {
        LauncherGeometry given;
        QSizeF area;
        int revision = 0;
        LauncherGeometry fitted;
    };
    std::optional<Fit> _fit;
    int _fitRevision = 0;
    QList<PlacedItem> _placed;
    QList<Disc> _discs;
    QRectF _lightRect;
    QList<LauncherItem*> _items;
    int _itemBuilds = 0;  // how many times the items were made
    QList<bool> _takes;                 // per item: far enough out to take the pointer
    std::optional<QString> _hoveredId;  // the section the caption and the dorudod show
    QPointer<LauncherItem> _pointed;  // the item under the pointer
    QPointer<LauncherItem> _pressed;
    bool _pressedBackdrop = false;
    bool _longPressed = false;
    QTimer _longPress;
    // Closed a while, the launcher lets go of its signs' pictures and its sign light.
    QTimer _release;

    BakedPaint* _light;
    QWidget* _orbits;
    Orb* _orb;
    LauncherCaption* _caption;
    LauncherStage* _stage;
    bool _keepStage = true;
};

}  // namespace quandrel
