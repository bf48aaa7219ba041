#pragma once
// The horizontal swipe across the one window a small desk shows: the window follows the finger
// at 35 %, and a swipe of 72 px or 550 px/s shows the previous or next window, which slides in
// from 30 % of its width on the side it comes from. Every window of the desk is wrapped in it.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class PacedAnimation;
class PanWatch;
class ShellController;

class SectionSwipe final : public QWidget {
    Q_OBJECT
public:
    SectionSwipe(ShellController* controller, int windowId, QWidget* child, QWidget* parent = nullptr);
    ~SectionSwipe() override;

    static constexpr qreal kDistance = 72;  // px
    static constexpr qreal kSpeed = 550;    // px/s
    static constexpr qreal kFollow = 0.35;
    static constexpr qreal kArrivingShare = 0.3;
    static constexpr int kSettleMs = 240;
    static constexpr qreal kFirstWidth = 390;  // before the first layout

    void setController(ShellController* controller);
    [[nodiscard]] QWidget* child() const { return _child; }
    [[nodiscard]] int windowId() const { return _windowId; }
    // Horizontal drags count only on a small desk showing this one window of several.
    [[nodiscard]] bool swipeEnabled() const;
    [[nodiscard]] qreal shift() const { return _shift; }
    [[nodiscard]] bool arriving() const { return _arriving; }
    [[nodiscard]] bool settling() const;
    [[nodiscard]] qreal lastWidth() const { return _width; }
    // The opacity the window is drawn with now.
    [[nodiscard]] qreal shownOpacity() const;

    // The gesture's steps, as the pointer drives them: a horizontal movement, the release with
    // its horizontal velocity (px/s, 0 when unknown), and a cancel.
    void dragUpdate(qreal dx);
    void dragEnd(qreal velocity);
    void dragCancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PacedAnimation& settle();
    void springBack();
    void onSwiped();
    void onSettleTick();
    void apply();
    QPointer<ShellController> _controller;
    int _windowId;
    QWidget* _child;
    PanWatch* _watch;
    PacedAnimation* _settle = nullptr;
    qreal _drag = 0;
    qreal _shift = 0;
    qreal _startShift = 0;
    bool _arriving = false;
    qreal _width = kFirstWidth;
};

}  // namespace quandrel
