#pragma once
// A turning dorudod as one opaque piece: a kept picture of what lies under it, the dorudod
// itself, and a kept picture of what stands over it (the open launcher's items). Drawn
// translucent, each step of the turning dorudod made Qt repaint every layer under it and every
// widget over it; opaque, Qt repaints the dorudod alone. Off while what is around it moves: then every frame is new.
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
    // `isOver` tells the widgets drawn over the dorudod.
    LauncherStage(HoloDorudod* stage, std::function<bool(const QWidget*)> isOver, QObject* parent = nullptr);
    ~LauncherStage() override;

    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return _on; }
    // What lies under or over the dorudod changed: its picture is made again at the next paint.
    void underChanged();
    void overChanged();
    // Pictures made so far.
    [[nodiscard]] int underBakes() const { return _underBakes; }
    [[nodiscard]] int overBakes() const { return _overBakes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's widgets in the stage's box, bottom to top, as the backing store lays them.
    void paintUnder(QPainter& p, qreal ratio);
    void paintOver(QPainter& p);
    void paintUnderLayer(QPainter& p);
    void paintOverLayer(QPainter& p, const QRegion& region);
    [[nodiscard]] bool ours(const QWidget* w) const;
    [[nodiscard]] bool overWidget(const QWidget* w) const;
    [[nodiscard]] QRect stageInWindow() const;
    const QImage& picture(QImage& kept, bool under, qreal ratio);

    QPointer<HoloDorudod> _stage;
    std::function<bool(const QWidget*)> _isOver;
    bool _on = false;
    bool _composing = false;
    QImage _under, _overPicture;
    QRegion _overInk;  // the tiles of the items' picture that hold any ink
    int _underBakes = 0, _overBakes = 0;
};

}  // namespace quandrel
