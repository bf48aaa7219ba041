#pragma once
// Hands the heap's freed pages back to the system once the app rests after work. glibc keeps
// what a burst of work (answers read, cards and windows made) frees inside the heap, so without
// this the app's resident memory keeps its highest mark. Input is what starts work here: a trim
// follows a second without any, once per such pause, so an app left alone costs nothing. The
// shared thread pool's idle threads end after the same rest.
#include <QObject>
#include <QTimer>

namespace quandrel {

class MemoryTrim final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRestMs = 1000;

    // Watches the application's input from now on; once per process.
    static void install();
    // The one in use, if installed.
    [[nodiscard]] static MemoryTrim* instance();
    // Trims at once: after a burst of frees that no rest may follow (a session's caches let go).
    void trimNow() { trim(); }
    // How many times the heap was trimmed (tests).
    [[nodiscard]] int trims() const { return _trims; }
    // Tests shorten the rest.
    void setRestForTests(int ms) { _rest.setInterval(ms); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MemoryTrim();
    void trim();

    QTimer _rest;
    int _trims = 0;
};

}  // namespace quandrel
