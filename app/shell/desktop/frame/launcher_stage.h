#pragma once
// A turning dorudod as one opaque piece: a kept picture of what lies under it, the dorudod
// itself, and a kept picture of what stands over it (the open launcher's items, the desk orb's
// caption), then of the light added over it (the desk's lamp). Drawn translucent, each step of
// the turning dorudod made Qt repaint every layer under it and every widget over it; opaque, Qt
// repaints the dorudod alone. Off while what is around it moves: then every frame is new.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <functional>

class QPainter;
class QWidget;

namespace quandrel {

class HoloDorudod;

class LauncherStage final : public QObject {
    Q_OBJECT
public:
    // `isOver` tells the widgets drawn over the dorudod, `isLight` those that add their light
    // over all of it (drawn last, added as they add it).
    LauncherStage(HoloDorudod* stage, std::function<bool(const QWidget*)> isOver, QObject* parent = nullptr,
                  std::function<bool(const QWidget*)> isLight = {});
    ~LauncherStage() override;

    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return _on; }
    // What lies under or over the dorudod changed: its picture is made again at the next paint.
    void underChanged();
    // Only this part of what lies under it (the stage's units) changed: that part of its
    // picture is drawn again, and that part of the dorudod repainted.
    void underChanged(const QRect& part);
    void overChanged();
    // Pictures made so far (of the one under it, whole or in part).
    [[nodiscard]] int underBakes() const { return _underBakes; }
    [[nodiscard]] int overBakes() const { return _overBakes; }
    [[nodiscard]] int lightBakes() const { return _lightBakes; }
    // Of those under it, the ones drawn again only in part.
    [[nodiscard]] int underMends() const { return _underMends; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's widgets in the stage's box, bottom to top, as the backing store lays them.
    enum class Layer { under, over, light };
    // Within a part of the stage (all of it when empty).
    void paintUnder(QPainter& p, const QRegion& within = {});
    void paintOver(QPainter& p, const std::function<bool(const QWidget*)>& which, const QRegion& within = {});
    void paintUnderLayer(QPainter& p);
    // Clears a kept picture where it went stale and draws that part again through `paint`.
    void mend(QImage& picture, const QRegion& stale, const std::function<void(QPainter&)>& paint);
    void paintOverLayer(QPainter& p, const QRegion& region);
    [[nodiscard]] bool ours(const QWidget* w) const;
    [[nodiscard]] bool overWidget(const QWidget* w) const;
    [[nodiscard]] bool lightWidget(const QWidget* w) const;
    [[nodiscard]] QRect stageInWindow() const;
    const QImage& picture(QImage& kept, Layer layer, qreal ratio);

    QPointer<HoloDorudod> _stage;
    std::function<bool(const QWidget*)> _isOver, _isLight;
    bool _on = false;
    bool _composing = false;
    QImage _under, _overPicture, _lightPicture;
    QRegion _underStale, _lightStale;  // the parts of the pictures under and over it to draw again
    QRegion _overInk, _lightInk;  // the tiles of the pictures over the dorudod that hold any ink
    int _underBakes = 0, _overBakes = 0, _lightBakes = 0, _underMends = 0;
};

}  // namespace quandrel
