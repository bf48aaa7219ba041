#pragma once
// A proposal's screenshots: the thumbnails of the preview strip, fetched only while they are in
// view and kept in a small shared memory of decoded pictures, and the enlarged picture that the
// user pans and zooms up to five times.
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <list>
#include <map>
#include <set>

#include "screens/team/team_views.h"

namespace quandrel {

// Decoded thumbnails by address, shared by the strips a screen builds over its life (each
// reload builds the strip again): at most `keep` pictures are held, the least recently shown
// dropped first, and at most `running` fetches go at once, each for a thumbnail still in view
// when its turn comes, so hundreds of screenshots neither hang the screen nor fill its memory.
class TeamShotCache final : public QObject {
    Q_OBJECT
public:
    explicit TeamShotCache(TeamImageLoad load, int keep = 40, int running = 3, QObject* parent = nullptr);

    // The picture decoded at that width, marked as just shown; null when not held.
    [[nodiscard]] const QImage* find(const QString& address, int width);
    [[nodiscard]] bool failed(const QString& address) const { return _failed.contains(address); }
    // Asks for the picture on behalf of a thumbnail; dropped when the thumbnail is gone or out
    // of view by the time a fetch is free.
    void want(const QString& address, int width, QWidget* thumb);
    [[nodiscard]] const TeamImageLoad& loader() const { return _load; }
    [[nodiscard]] int held() const { return int(_order.size()); }
    [[nodiscard]] int fetching() const { return _running; }

Q_SIGNALS:
    // A picture came (or failed) for that address.
    void settled(const QString& address);

private:
    struct Wish {
        QString address;
        int width = 0;
        QPointer<QWidget> thumb;
    };
    void pump();
    QCoro::Task<> fetch(QString address, int width);
    TeamImageLoad _load;
    int _keep;
    int _maxRunning;
    int _running = 0;
    std::deque<Wish> _queue;
    std::set<QString> _asked;  // address@width queued or fetching
    std::list<QString> _order;  // address@width, most recently shown first
    std::map<QString, std::pair<QImage, std::list<QString>::iterator>> _images;
    std::set<QString> _failed;
};

// One thumbnail, 220 × 150 ("team-shot-" + index): the picture cropped to fill once it has come,
// a grey mark when it cannot; a tap enlarges it.
class TeamShotThumb final : public QAbstractButton {
    Q_OBJECT
public:
    TeamShotThumb(int index, QString address, QPointer<TeamShotCache> cache, QWidget* parent = nullptr);
    [[nodiscard]] const QString& address() const { return _address; }
    [[nodiscard]] bool showsPicture() const;
    [[nodiscard]] bool showsFailure() const;
    [[nodiscard]] int decodeWidth() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _address;
    QPointer<TeamShotCache> _cache;
};

// The enlarged picture ("team-shot-zoom"): fitted whole at first, panned by dragging and zoomed
// by the wheel, a pinch or a double click, up to five times; the whole picture is decoded here.
class TeamShotZoom final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMaxZoom = 5.0;
    TeamShotZoom(QString address, TeamImageLoad load, QWidget* parent = nullptr);
    [[nodiscard]] qreal zoom() const { return _zoom; }
    // Zooms by a factor about a point of the view, within 1 … kMaxZoom.
    void zoomBy(qreal factor, QPointF at);
    [[nodiscard]] bool loaded() const { return !_picture.isNull(); }
    [[nodiscard]] bool failed() const { return _failed; }
    [[nodiscard]] QAbstractButton* closeButton() const { return _close; }
    // Where the picture is drawn now.
    [[nodiscard]] QRectF pictureRect() const;

Q_SIGNALS:
    void closeRequested();
    void settled();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> load(TeamImageLoad load);
    void clampPan();
    QString _address;
    QImage _picture;
    bool _failed = false;
    qreal _zoom = 1.0;
    QPointF _pan;  // the picture's centre moved from the view's centre, in view pixels
    QPointF _dragFrom;
    bool _dragging = false;
    QAbstractButton* _close;
    QWidget* _spinner;
};

// Opens the enlarged picture over the window, 12 from its edges; returns once it is closed.
QCoro::Task<> enlargeTeamShot(QWidget* context, QString address, TeamImageLoad load);

// The strip of thumbnails, 150 high, scrolling sideways.
[[nodiscard]] QWidget* teamShotStrip(const QStringList& shots, TeamShotCache* cache);

}  // namespace quandrel
