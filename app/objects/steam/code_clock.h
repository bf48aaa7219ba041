#pragma once
// Keeps one Steam Guard code fresh for a panel while the panel is on screen: asks for the code
// and the seconds it has left, counts down once a second, asks again when it runs out, waits ten
// ticks after a failure, and neither asks nor repaints while the panel is hidden. The view shows
// the code with its countdown, a loading row or the failure; it owns no timer.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/steam_records.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class CodeClock final : public QObject {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<SteamGuardCode>()>;
    static constexpr int kBackoffTicks = 10;
    // A code lives 30 s: seconds outside 0–30 are read into it.
    static constexpr qint64 kCodeLifeSeconds = 30;

    explicit CodeClock(Fetch fetch, QObject* parent = nullptr);
    ~CodeClock() override;

    void setActiveTest(std::function<bool()> active) { _active = std::move(active); }
    // Fetches at once and starts the 1 s tick; nothing when already running.
    void start();
    // Code, seconds and error stay.
    void stop();
    // Final: a later answer is dropped and nobody is told.
    void dispose();
    void tick();

    [[nodiscard]] bool running() const { return _timer.isActive(); }
    [[nodiscard]] const std::optional<QString>& code() const { return _code; }
    [[nodiscard]] qint64 secondsLeft() const { return _seconds; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] int backoff() const { return _backoff; }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool disposed() const { return _disposed; }

    // Tests shorten the tick (0 puts 1 s back).
    static void setTickMsForTests(int ms);

Q_SIGNALS:
    void changed();

private:
    void fetch();
    void landed();

    std::function<bool()> _active = [] { return true; };
    std::optional<QString> _code;
    qint64 _seconds = 0;
    std::optional<QString> _error;
    QTimer _timer;
    int _backoff = 0;
    bool _disposed = false;
    // Declared last: its read ends quietly once the clock goes.
    Reading<SteamGuardCode> _read;
};

// The clock's code as a tile with its countdown (tap copies it), else a loading row or the
// failure. Rebuilt on each of the clock's notifications.
class CodeView final : public QWidget {
    Q_OBJECT
public:
    explicit CodeView(CodeClock* clock, QString key, QWidget* parent = nullptr);
    void tap();

private:
    void rebuild();
    QPointer<CodeClock> _clock;
    QVBoxLayout* _box = nullptr;
};

}  // namespace quandrel
