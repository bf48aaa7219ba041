#pragma once
// Gathers the skin names that views ask for one at a time and hands them on in slices, so a
// freshly built list makes a few requests instead of one per row. A name is queued once until
// it leaves; at most one timer runs.
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>

namespace quandrel {

class NameBatcher final : public QObject {
    Q_OBJECT
public:
    // What one tick releases: every queued name, cut into slices sent together; or only the
    // first slice, the rest waiting for the next tick.
    enum class Release { allSlices, oneSlice };
    using Send = std::function<void(QStringList slice)>;

    NameBatcher(std::chrono::milliseconds interval, int sliceSize, Release release, Send send,
                QObject* parent = nullptr);

    // Queues the name (once) and starts the timer when none runs.
    void add(const QString& name);
    [[nodiscard]] qsizetype queuedCount() const { return _queued.size(); }
    // Cancels the timer; queued names stay and nothing more is sent.
    void stop();
    void setInterval(std::chrono::milliseconds interval) { _timer.setInterval(interval); }

private:
    void tick();

    QTimer _timer;
    int _sliceSize;
    Release _release;
    Send _send;
    QStringList _queued;  // in the order asked
    QSet<QString> _queuedSet;
    bool _stopped = false;
};

}  // namespace quandrel
