#pragma once
// Start-up checks driven by the environment, for the bundle test and the start-up benchmark.
// Both end the run by closing the window once they have their answer.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace quandrel {

class HostWindow;

// QUANDREL_SELFTEST_REPORT=<file>: once the window is shown and the app has named the screen it
// settles on, past the splash of the session restore (or 3 s have passed), writes the window's title, visibility, geometry, screen and the
// arguments the app received as JSON, then closes the window.
class SelfTestReport final : public QObject {
    Q_OBJECT

public:
    SelfTestReport(HostWindow* window, QString path, QStringList arguments);

private:
    void poll();
    void write();

    QPointer<HostWindow> _window;
    QString _path;
    QStringList _arguments;
    QElapsedTimer _waiting;
};

// QUANDREL_BENCH_FIRST_FRAME=1: prints the time from process start to the first frame painted
// on screen after the window is shown (printFirstFrameLine), then, once the sign-in screen has
// painted, "sign-in-frame since-start-ms=<ms> cpu-ms=<ms>", and closes the window.
class FirstFrameProbe final : public QObject {
    Q_OBJECT

public:
    explicit FirstFrameProbe(HostWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportSignIn();

    QPointer<HostWindow> _window;
    bool _painted = false;
    bool _signInPainted = false;
};

// QUANDREL_BENCH_FOOTPRINT=1: the memory benchmark's guide. It announces on stdout when the
// sign-in screen has settled, presses the demo button on the command "demo", announces the demo
// home once settled, walks the desk on "walk", opens and closes fifty windows on "windows", leaves
// and enters the demo ten times on "visits", opens and closes the first section's window n times
// in a row on "churn <n>", and closes the window on "quit" (see BenchCommands).
class FootprintProbe final : public QObject {
    Q_OBJECT

public:
    static constexpr int kSettleMs = 1500;

    explicit FootprintProbe(HostWindow* window);

private:
    void awaitScreen(const QString& name);
    void poll();
    void onCommand(const QString& line);
    // Types the walk's requests into the desk's ask field one by one, then announces "Walked".
    void walkNext();
    // Types a request into the desk's ask field and sends it; false without a field.
    bool askOn(QWidget* desk, const QString& text);
    // Opens the launcher's sections as windows, over and over, closing them after each round,
    // then announces "Windowed" with every window closed.
    void windowsNext();
    // One window at a time, the launcher's first section, closed by Escape once its page is built
    // and gone before the next, saying every fifty windows how far it has come; then announces
    // "Churned".
    void churnNext();
    // Leaves the demo by its bar's button and enters it again, ten times, then announces "Visited".
    void visitsNext();
    // Presses the launcher's next section; false once it cannot.
    bool openFromLauncher(QWidget* desk, int number);
    // The frame's close button: a hover first (the buttons grow under the pointer), a press later.
    void closeFrame(QWidget* frame);
    [[nodiscard]] QWidget* visibleDesk() const;
    [[nodiscard]] bool skipSlides();

    QPointer<HostWindow> _window;
    int _walked = 0;
    // The answer cards shown once the requests were asked, before the windows close the conversation.
    int _cards = 0;
    int _opened = 0;
    int _mostShown = 0;
    int _sections = 0;
    int _visits = 0;
    int _churns = 0;
    int _churnsWanted = 0;
    int _churnRetries = 0;       // rounds started again after a step stuck past its bound
    bool _churnRetried = false;  // the round being closed is one started again, not a window
    enum class Churn { idle, launching, opening, closing } _churn = Churn::idle;
    QElapsedTimer _churnStep;
    bool _closing = false;
    QString _awaited;
    // What follows the awaited screen instead of its announcement.
    std::function<void()> _then;
    QElapsedTimer _waiting;
};

// Installs the probes the environment asks for.
void installStartupProbes(HostWindow* window, const QStringList& arguments);

}  // namespace quandrel
