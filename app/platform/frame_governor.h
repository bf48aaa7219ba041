#pragma once
// The frame-rate governor: one per process, so everything is static. It times the repaints of
// the app's windows, judges them a second at a time and keeps a strain level: 0 smooth, 1 paced,
// 2 strained. Paced animations read the level to space their repaints; loops stand still at 2.
// When the device stays strained at the top it offers economy mode, which pins the level at 2;
// the choice is kept on the device ("perf.economy"), a declined offer rests 7 days per user.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace quandrel {

class ShellPerf final : public QObject {
    Q_OBJECT
public:
    // ---- what paced views read ----
    [[nodiscard]] static int level();
    [[nodiscard]] static bool economy();
    [[nodiscard]] static bool suggestEconomy();
    // The least time between two repaints of a paced animation at the current level.
    [[nodiscard]] static int gapMs() { return gapMsFor(level()); }
    [[nodiscard]] static int gapMsFor(int level);
    // Loops and one-off transitions may move while the level is below 2.
    [[nodiscard]] static bool mayMove() { return level() < 2; }
    // The object that carries the change signals.
    [[nodiscard]] static ShellPerf& notifier();

    // ---- the desktop and the settings ----
    // Arms the governor for the signed-in user and starts timing repaints (once per process).
    static void start(const std::optional<QString>& userId);
    // Reads the stored choice once per user; the settings screen calls it when it opens.
    static void loadEconomy();
    // Reads the stored choice again (a demo's change to it was dropped).
    static void reloadEconomy();
    static void setEconomy(bool on);
    // The offer's two buttons: accepted turns economy on; declined rests the offer 7 days.
    static void answerSuggestion(bool accept);
    [[nodiscard]] static QString offeredAtKey(const std::optional<QString>& userId);

    // The clock of the offer's time stamps, in milliseconds since the epoch; none restores the
    // system clock.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);
    [[nodiscard]] static qint64 now();

    // ---- the measuring side ----
    // One second of frame costs (ms): batches under 6 frames are ignored.
    static void _onTimings(const QList<double>& costs);
    enum class Batch { strained, calm, neither };
    static Batch _judge(const QList<double>& costs);
    // Sets the measured level directly (benches and views' tests), as a run of judgements would.
    static void setLevel(int level);
    [[nodiscard]] static int measured();

    static constexpr int kMinBatch = 6;
    static constexpr qint64 kOfferRestMs = 604'800'000;  // 7 days
    static constexpr int kOfferWindowMs = 180'000;

    // Tests: a shorter observation window, and everything back to its first state.
    static void setOfferWindowMsForTests(int ms);
    static void resetForTests();
    // Tests of views that need a given level: the repaints' own costs (a loaded machine's) are
    // not judged while off, so the level stays where the test put it. Reset turns it on again.
    static void setJudgingForTests(bool on);

Q_SIGNALS:
    void levelChanged(int level);
    void economyChanged(bool on);
    void suggestEconomyChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShellPerf();
    void apply();
    void resetStrain();
    void strainBatch(bool strained);
    void strainWindowEnded();
    [[nodiscard]] bool paused() const;
    void setSuggest(bool on);
    void recordFrame(double costMs);
    void flushFrames();
};

// The older name, still used by views that only read the level.
using FrameGovernor = ShellPerf;

}  // namespace quandrel
