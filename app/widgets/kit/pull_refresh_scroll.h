#pragma once
// A scroll area that reloads when pulled down at its top: the wheel (or a touchpad) turned on
// past the top, or a drag down from a press at the top. A small spinner shows from the moment
// the pull is enough until the owner says the reload is done.
#include <QCoro/QCoroTask>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "widgets/kit/kept_column.h"

namespace quandrel {

class Spinner;

// How a kept body lays its parts out.
struct KeptBody final {
    QMargins margins;
    int spacing = 0;
    int endStretch = 0;
    // Bodies of one name but another kind (a list, a failure) are not refilled into each other.
    QString kind;
    // Given to the column made for the body (see KeptColumn).
    KeptColumn::BeforeDrop beforeDrop;
};

class PullRefreshScroll final : public QScrollArea {
    Q_OBJECT
public:
    // How far the content is pulled past its top before it reloads, px; a wheel notch pulls 40.
    static constexpr int kPullThreshold = 96;
    static constexpr int kNotchPull = 40;
    // A pause this long between wheel steps ends a wheel pull.
    static constexpr int kWheelPauseMs = 350;

    explicit PullRefreshScroll(QWidget* content = nullptr, QWidget* parent = nullptr);
    // The scroll most pages stand on: named, its content as wide as the view with no horizontal
    // bar, and a pull that reads again through `read` while `owner` is there; while `takesPull`
    // says no, a pull only ends its spinner.
    [[nodiscard]] static PullRefreshScroll* rereading(QObject* owner, const QString& name,
                                                      std::function<QCoro::Task<>()> read,
                                                      std::function<bool()> takesPull = {});

    // Off once the reload has ended; on shows the spinner and holds off further pulls.
    void setRefreshing(bool refreshing);
    [[nodiscard]] bool isRefreshing() const { return _refreshing; }
    // The pull so far, px (0 when none is under way).
    [[nodiscard]] int pull() const { return _pull; }
    // The round mark at the top that shows the pull and the spinner.
    [[nodiscard]] QWidget* indicator() const { return _indicator; }

    // Puts a freshly built body in place of the old one, keeping the scroll position.
    void replaceContent(QWidget* body);
    // Places the parts in the kept column that stands as the body named `name`, in place; a body
    // of another kind gives way to a new column, put in with the one call once its parts are in.
    KeptColumn* placeKept(const QString& name, const KeptBody& how, const QList<KeptPart>& parts);
    // The kept column standing as the body named `name`, or none.
    [[nodiscard]] KeptColumn* keptBody(const QString& name) const;
    // Awaits the pull's reload, then ends the spinner whatever the reload did; an owner gone
    // while it ran ends both.
    QCoro::Task<> finishPull(QObject* owner, QCoro::Task<> reload);

    // The clock the wheel pause is read from, in ms; tests give a fake one (empty: the real one).
    static void setClockForTests(std::function<qint64()> nowMs);

Q_SIGNALS:
    void refreshRequested();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] bool atTop() const;
    void setPull(int px);
    void trigger();
    void place();

    bool _refreshing = false;
    int _pull = 0;
    // The wheel: the last step's time, and whether this run of steps scrolled the content
    // (a fling that reaches the top does not pull on).
    qint64 _lastWheelMs = -1;
    bool _wheelScrolled = false;
    // The drag: where the press at the top was, or none.
    std::optional<qreal> _dragFrom;
    QWidget* _indicator;
    Spinner* _spinner;
};

}  // namespace quandrel
