#pragma once
// A horizontal deck of pages, one per viewport. Pages are asked for only while on screen (the
// current one, or the two a move or a swipe shows), so a deck of hundreds builds what is seen;
// the pager does not own them: a page asked for again keeps its widget and its inner state.
#include <QPointer>
#include <QWidget>
#include <functional>


namespace quandrel {

class PacedAnimation;

class Pager final : public QWidget {
    Q_OBJECT
public:
    // The page at an index while it is on screen; null leaves it empty.
    using Build = std::function<QWidget*(int index)>;

    explicit Pager(QWidget* parent = nullptr);

    void setBuild(Build build);
    // The number of pages; the position is clamped to them.
    void setCount(int count);
    [[nodiscard]] int count() const { return _count; }
    // Whether the user may drag between pages.
    void setSwipe(bool swipe) { _swipe = swipe; }
    [[nodiscard]] bool swipes() const { return _swipe; }

    // The page position, a real index (between two pages during a move).
    [[nodiscard]] qreal position() const { return _pos; }
    [[nodiscard]] int nearest() const;
    // Laid out with pages: moves and lands may act on it.
    [[nodiscard]] bool attached() const { return _count > 0 && width() > 0; }
    [[nodiscard]] bool moving() const;

    void animateTo(int index, int durationMs);
    void jumpTo(int index);
    // Asks again for the pages on screen (a page may now be another widget).
    void refresh();
    // Drags the deck by a distance in pixels, as a swipe does; `settle` lands it on a page.
    void dragBy(qreal dx);
    void settle(qreal velocity = 0);

Q_SIGNALS:
    // The page the deck came to rest on, after a swipe or a move.
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPosition(qreal pos);
    void rested();
    Build _build;
    int _count = 0;
    qreal _pos = 0;
    int _restedAt = 0;
    bool _swipe = false;
    bool _dragging = false;
    QPoint _last;
    qint64 _lastMs = 0;
    qreal _velocity = 0;
    // Moves run on the frame clock with the rest of the app's motion.
    PacedAnimation* _move = nullptr;
    qreal _moveFrom = 0;
    qreal _moveTo = 0;
    QList<QPointer<QWidget>> _shown;
};

}  // namespace quandrel
