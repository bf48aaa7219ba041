/*
 * Times window repaints through an application event filter, gathers them for a second and judges
 * each batch as strained, calm or neither. Runs of equal verdicts move the measured level, and
 * apply() derives the level in force from it and from economy mode. Strained batches at the top
 * level also feed a longer window that can end in the economy offer. State sits in one
 * process-wide struct, while the notifier object owns the timers and emits the signals.
 */
#include "platform/frame_governor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/preferences.h"
#include "platform/state_scope.h"

namespace quandrel {
namespace {

const QString kEconomyKey = QStringLiteral("perf.economy");
const QString kOldOfferedKey = QStringLiteral("perf.economy.offered");

struct PerfState {
    int level = 0;
    bool economy = false;
    bool suggest = false;
    ShellPerf::Clock clock;

    std::optional<QString> userId;
    bool economyLoaded = false;
    bool listening = false;
    // What the repaints say, kept apart from the level in force so that switching economy off
    // returns to it.
    int measured = 0;
    int strainedRun = 0;
    int calmRun = 0;
    QTimer* strainTimer = nullptr;
    int strainedBatches = 0;
    int calmBatches = 0;
    // When the offer was last declined; empty when it never was.
    std::optional<qint64> offeredAt;
    int offerWindowMs = ShellPerf::kOfferWindowMs;

    // The repaints of the current second.
    QList<double> frames;
    QTimer* batchTimer = nullptr;
    // Layout time waiting to be added to the next repaint.
    double pendingLayoutMs = 0;
    int measuringDepth = 0;
    bool judging = true;
};

PerfState& perf() {
    static PerfState s;
    return s;
}

// The store of the installed scope; none when no scope exists (a failure, swallowed).
Preferences* perfStore() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

}  // namespace

// Reaches the state through perf() and not notifier(), whose static is still being initialised
// while this runs.
ShellPerf::ShellPerf() {
    auto& s = perf();
    s.strainTimer = new QTimer(this);
    s.strainTimer->setSingleShot(true);
    connect(s.strainTimer, &QTimer::timeout, this, &ShellPerf::strainWindowEnded);
    s.batchTimer = new QTimer(this);
    s.batchTimer->setSingleShot(true);
    s.batchTimer->setInterval(1000);
    connect(s.batchTimer, &QTimer::timeout, this, &ShellPerf::flushFrames);
}

ShellPerf& ShellPerf::notifier() {
    static ShellPerf* governor = new ShellPerf;  // lives for the process
    return *governor;
}

int ShellPerf::level() { return perf().level; }
bool ShellPerf::economy() { return perf().economy; }
bool ShellPerf::suggestEconomy() { return perf().suggest; }
int ShellPerf::measured() { return perf().measured; }

int ShellPerf::gapMsFor(int level) {
    switch (std::clamp(level, 0, 2)) {
    case 0: return 0;
    case 1: return 32;
    default: return 64;
    }
}

QString ShellPerf::offeredAtKey(const std::optional<QString>& userId) {
    return userId ? QStringLiteral("perf.economy.offered.at.") + *userId : QStringLiteral("perf.economy.offered.at");
}

void ShellPerf::setClock(Clock clock) { perf().clock = std::move(clock); }

qint64 ShellPerf::now() {
    const auto& clock = perf().clock;
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void ShellPerf::start(const std::optional<QString>& userId) {
    auto& s = perf();
    auto& self = notifier();
    // A missing id keeps the previous user; a different one makes loadEconomy() read again.
    if (userId && userId != s.userId) {
        s.userId = userId;
        s.economyLoaded = false;
    }
    loadEconomy();
    if (!s.listening && QCoreApplication::instance()) {
        s.listening = true;
        QCoreApplication::instance()->installEventFilter(&self);
    }
}

void ShellPerf::loadEconomy() {
    auto& s = perf();
    if (s.economyLoaded) return;
    // Set before reading, so a listener of economyChanged that calls back in returns at once.
    s.economyLoaded = true;
    if (Preferences* store = perfStore()) {
        const QString key = offeredAtKey(s.userId);
        s.offeredAt = store->intValue(key);
        // The older flag had no time: it counts as a decline made now.
        if (!s.offeredAt && store->boolValue(kOldOfferedKey, false)) {
            s.offeredAt = now();
            // Stored so that the rest period runs from this moment; otherwise each new run would
            // stamp the old flag afresh.
            store->setInt(key, *s.offeredAt);
        }
        const bool on = store->boolValue(kEconomyKey, false);
        if (on != s.economy) {
            s.economy = on;
            Q_EMIT notifier().economyChanged(on);
        }
    }
    notifier().apply();
}

void ShellPerf::reloadEconomy() {
    perf().economyLoaded = false;
    loadEconomy();
}

void ShellPerf::setEconomy(bool on) {
    // Loading first keeps a later load from overwriting this choice with the stored one.
    loadEconomy();
    auto& s = perf();
    auto& self = notifier();
    if (on != s.economy) {
        s.economy = on;
        Q_EMIT self.economyChanged(on);
    }
    if (on) self.setSuggest(false);
    self.apply();
    if (Preferences* store = perfStore()) store->setBool(kEconomyKey, on);
}

void ShellPerf::answerSuggestion(bool accept) {
    auto& s = perf();
    auto& self = notifier();
    self.setSuggest(false);
    self.resetStrain();
    if (accept) {
        setEconomy(true);
        return;
    }
    s.offeredAt = now();
    if (Preferences* store = perfStore()) store->setInt(offeredAtKey(s.userId), *s.offeredAt);
}

void ShellPerf::_onTimings(const QList<double>& costs) {
    if (costs.size() < kMinBatch) return;
    _judge(costs);
}

// Strained means at least a third of the frames exceed the budget: with 10 frames, 4 over is
// enough (12 >= 10) and 3 is not (9 < 10). The budget grows with the measured level, 20, 28.8 then
// 57.6 ms, since paced animations repaint less often there.
ShellPerf::Batch ShellPerf::_judge(const QList<double>& costs) {
    auto& s = perf();
    auto& self = notifier();
    const auto n = costs.size();
    if (n == 0) return Batch::neither;
    const double budget = std::max(20.0, 0.9 * gapMsFor(s.measured));
    const auto over = std::count_if(costs.begin(), costs.end(), [budget](double c) { return c > budget; });
    QList<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[n / 2];
    const bool strained = 3 * over >= n;
    // Calm is stricter than not strained: at level 2 a single 30 ms frame is within budget yet
    // makes the batch neither, which breaks both runs.
    const bool calm = !strained && median < 9 && sorted.last() <= 20;
    if (strained) {
        ++s.strainedRun;
        s.calmRun = 0;
    } else if (calm) {
        ++s.calmRun;
        s.strainedRun = 0;
    } else {
        s.strainedRun = 0;
        s.calmRun = 0;
    }
    // Going up takes 2 strained batches in a row, going down 30 calm ones. The run restarts after
    // each step, so climbing from 0 to 2 takes four strained batches.
    if (s.strainedRun >= 2 && s.measured < 2) {
        ++s.measured;
        s.strainedRun = 0;
        self.apply();
    } else if (s.calmRun >= 30 && s.measured > 0) {
        --s.measured;
        s.calmRun = 0;
        self.apply();
    }
    // Comes after the level change, so the batch that lifts the level to 2 already counts towards
    // the offer.
    if (strained || calm) self.strainBatch(strained);
    return strained ? Batch::strained : (calm ? Batch::calm : Batch::neither);
}

void ShellPerf::setLevel(int level) {
    perf().measured = std::clamp(level, 0, 2);
    notifier().apply();
}

void ShellPerf::apply() {
    auto& s = perf();
    // Economy pins the level: measured 1 gives 2 while it is on and 1 again once it is off.
    const int inForce = s.economy ? 2 : s.measured;
    if (inForce != s.level) {
        s.level = inForce;
        Q_EMIT levelChanged(inForce);
    }
    // An offer makes sense only at measured level 2 without economy, so any strain gathered so far
    // is dropped.
    if (s.measured < 2 || s.economy) resetStrain();
}

void ShellPerf::resetStrain() {
    auto& s = perf();
    s.strainTimer->stop();
    s.strainedBatches = 0;
    s.calmBatches = 0;
}

bool ShellPerf::paused() const {
    const auto& at = perf().offeredAt;
    return at && now() - *at < kOfferRestMs;
}

void ShellPerf::strainBatch(bool strained) {
    auto& s = perf();
    if (s.measured != 2 || s.economy || s.suggest || paused()) return;
    if (strained) {
        s.calmBatches = 0;
        ++s.strainedBatches;
        // The first strained batch opens the window. Later ones must not call start() again, which
        // would restart the countdown.
        if (!s.strainTimer->isActive()) s.strainTimer->start(s.offerWindowMs);
        return;
    }
    // Ten calm batches since the last strained one end the window early.
    if (++s.calmBatches >= 10) resetStrain();
}

void ShellPerf::strainWindowEnded() {
    auto& s = perf();
    // Read before resetStrain() zeroes it.
    const int seen = s.strainedBatches;
    resetStrain();
    // Six strained batches are needed, and the conditions are checked again because they may have
    // changed since the window opened.
    if (seen >= 6 && s.measured == 2 && !s.economy && !paused()) setSuggest(true);
}

void ShellPerf::setSuggest(bool on) {
    auto& s = perf();
    if (on == s.suggest) return;
    s.suggest = on;
    Q_EMIT suggestEconomyChanged(on);
}

// Qt Widgets reports no frame timings, so a frame is the work of one repaint of a window:
// the layout that went before it, the paint and the flush.
bool ShellPerf::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::UpdateRequest && type != QEvent::LayoutRequest) return false;
    const bool window = watched->isWindowType() ||
                        (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow());
    auto& s = perf();
    // The sendEvent() below passes through this filter again. The depth lets that inner delivery
    // reach its target instead of recursing, and keeps nested repaints inside the outer
    // measurement.
    if (!window || s.measuringDepth > 0) return false;
    ++s.measuringDepth;
    QElapsedTimer clock;
    clock.start();
    // Delivered in full (object filters, the window's layout) inside the clock; the outer
    // delivery then stops here.
    QCoreApplication::sendEvent(watched, event);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    --s.measuringDepth;
    // A 5 ms layout followed by a 12 ms repaint is recorded as one frame of 17 ms, and the
    // exchange clears the layout time for the next.
    if (type == QEvent::LayoutRequest) s.pendingLayoutMs += ms;
    else recordFrame(ms + std::exchange(s.pendingLayoutMs, 0.0));
    // The event has already been delivered above; returning false would deliver it twice.
    return true;
}

void ShellPerf::recordFrame(double costMs) {
    auto& s = perf();
    s.frames.append(costMs);
    // The second starts with its first frame, so an idle app runs no timer and produces no empty
    // batches.
    if (!s.batchTimer->isActive()) s.batchTimer->start();
}

void ShellPerf::flushFrames() {
    // Frames are taken even while judging is off, so they do not pile up for a later batch.
    QList<double> costs = std::exchange(perf().frames, {});
    if (perf().judging) _onTimings(costs);
}

void ShellPerf::setOfferWindowMsForTests(int ms) { perf().offerWindowMs = ms > 0 ? ms : kOfferWindowMs; }

void ShellPerf::setJudgingForTests(bool on) { perf().judging = on; }

// Clears the state in memory only; stored preferences stay. The listening flag is left alone
// because the event filter remains installed. The final apply() announces the drop to level 0 if
// it was higher.
void ShellPerf::resetForTests() {
    auto& s = perf();
    auto& self = notifier();
    s.judging = true;
    s.strainTimer->stop();
    s.batchTimer->stop();
    s.frames.clear();
    s.userId.reset();
    s.economyLoaded = false;
    s.measured = 0;
    s.strainedRun = s.calmRun = 0;
    s.strainedBatches = s.calmBatches = 0;
    s.offeredAt.reset();
    s.offerWindowMs = kOfferWindowMs;
    s.clock = nullptr;
    self.setSuggest(false);
    if (s.economy) {
        s.economy = false;
        Q_EMIT self.economyChanged(false);
    }
    self.apply();
}

}  // namespace quandrel
