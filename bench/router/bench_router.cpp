// The router's cost per typed request with the shipped 1,920 skin names and warm patterns, and the
// same requests' pattern work alone (the matches and replacements they made, replayed on the same
// texts), and the order reader alone over typed orders. Prints each request with its card's title and its
// p50, then the figures beside their aims.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/state_scope.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "router_table.h"
#include "shell/live/live_fixture.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/router/object_words.h"
#include "shell/words/skin_catalog.h"
#include "shell/router/router_warm_up.h"
#include "shell/router/understand.h"
#include "utils/json.h"
#include "utils/patterns.h"

using namespace quandrel;

namespace {

// The parentheses matter: u8("x") calls this function, while u8"x" would be a literal prefix.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Typed orders and near-orders in three languages, read by the order reader alone.
QStringList orders() {
    QStringList list;
    for (const char* r :
         {"переведи все деньги на acc2", "переведи половину баланса с acc1 на acc2", "переведи 500 на основной",
          "как перевести деньги на акк 2?", "перевел деньги на acc2", "переведи на английский",
          "переведи деньги другу 500р", "перекинь скины на другой аккаунт", "переведи на acc2 после продажи",
          "скинь 5000 на сбер", "переведи 0,5 на карту", "скрой все предупреждения",
          "открой 3 предложения в браузере", "покажи топ на лисе", "потрать 20000 на скины",
          "купил за 800 продам за 1000", "transfer all money to acc2", "send money to my friend",
          "open 4 deals in the browser", "hide all warnings", "перекажи всі гроші на acc2",
          "сховай попередження", "відкрий 3 пропозиції у браузері", "сколько у меня всего"})
        list.append(u8(r));
    return list;
}

// Short requests the chat-only words open objects for, and near-misses they must turn down.
QStringList objectAsks() {
    // Appended to the shared request table in figures(), so these also count in the understand
    // figures, not only in the one for objectWordsIntent.
    QStringList list;
    for (const char* r : {"как добавить аккаунт?", "перевод между аккаунтами", "ключи alpha", "ключи alpha2",
                          "steam guard alpha", "платёжный пароль", "журнал действий", "покажи баланс",
                          "какой у меня баланс", "арбитраж через стим", "сделки перед ростом", "мои звёздочки",
                          "take ak-47 redline off the sale", "путь денег", "застрявший товар", "залежалось",
                          "что такое арбитраж через стим", "продажи за год"})
        list.append(u8(r));
    return list;
}

QString paste4000() {
    QString p;
    while (p.size() < 4000) p += u8("Добрый день, подскажите, почему продажи упали и сколько денег на балансе? ");
    // The loop adds whole sentences and overshoots; the cut makes it exactly 4,000 UTF-16 units.
    return p.left(4000);
}

// Left uncut, so it ends on a whole line: 1,819 lines of 55 characters make 100,045.
QString log100k() {
    QString log;
    while (log.size() < 100000) log += QStringLiteral("2024-05-01 12:00:01 ERROR HTTP 429 on GET /items/board\n");
    return log;
}

// Takes the nearest sample and does not interpolate: for p = 0.5, 15 samples give index 7 and 4
// samples give index 2, the upper of the middle two. The vector is a copy, so sorting leaves the
// caller's order alone. It must not be empty, since size() - 1 would wrap around.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The aim is only text printed beside the value: nothing here compares the two, so a missed aim
// does not change the exit code.
void report(const char* figure, double value, const char* unit, const char* aim) {
    qInfo("%-52s %10.3f %s   (aim %s)", figure, value, unit, aim);
}

// Runs recorded pattern work again, without the router's own code around it, as the base that
// understand's time is divided by.
double replayMs(const QList<PatternWork>& work) {
    QElapsedTimer t;
    t.start();
    int seen = 0;
    for (const PatternWork& w : work) {
        if (w.replace) {
            // A replacement has to find every match in the text, so all of them are walked here;
            // the replaced text itself is not built.
            auto it = w.re.globalMatch(w.text);
            while (it.hasNext()) seen += int(it.next().capturedLength());
        } else {
            // A plain match stops at the first hit, so one call repeats it.
            seen += w.re.match(w.text).hasMatch() ? 1 : 0;
        }
    }
    // The count never goes below zero; reading it gives the matching a visible use, so the
    // optimizer cannot drop it.
    if (seen < 0) qInfo("unreachable");
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

// All figures come from one slot, because its steps depend on each other: the catalogue and
// accounts are set first, then the warm-up is timed, then the repeated requests. QTest calls init
// before the slot and cleanup after it.
class BenchRouter final : public QObject {
    Q_OBJECT
    test::LiveFixture _f;

private Q_SLOTS:
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void figures() {
        _f.live->catalog = std::make_shared<SkinCatalog>(bench::shippedSkinKeys());
        // "alpha" trades; "beta" stands stopped, its market key rejected.
        MarketAccount alpha = test::liveAccount("a1", true);
        // The requests name "alpha", so the label must match them; "alpha2" in the table is a
        // near-miss that fits neither account.
        alpha.label = QStringLiteral("alpha");
        MarketAccount beta = test::liveAccount("a2", false);
        beta.label = QStringLiteral("beta");
        beta.marketKeyWorking = false;
        _f.live->setAccounts({alpha, beta}, 0);
        const QList<ShellApp> sections = shellApps(l10n(), true, std::nullopt);
        ShellLive* live = _f.live.get();
        // The desk build starts in chat-only mode, where the object and trading words are live.
        StateScope::installed()->get<ChatOnlyMode>().set(true);
        // The shared table comes first and this bench's own requests after it; the printed lines
        // follow that order.
        const QStringList asks = bench::routerRequests() + objectAsks();

        // What the app does once it is idle after its first frame, and the first typed request
        // after it: that request must find its patterns compiled.
        {
            QElapsedTimer t;
            t.start();
            // Must stay ahead of the loops below. Any earlier understand call would already have
            // compiled patterns, and both first-use figures would come out too small.
            warmUpRouter(live, sections);
            report("idle warm-up of the rule chain (once per run)", double(t.nsecsElapsed()) / 1e6, "ms", "off the first keystroke");
            // Restarted after the report, so that printing the first figure is not counted in the
            // second.
            t.restart();
            OracleMemory memory;
            (void)understandAll(QStringLiteral("сколько стоит AWP Asiimov"), live, sections, memory);
            report("first request of a run, after the warm-up", double(t.nsecsElapsed()) / 1e6, "ms", "<= 16 ms");
        }
        // Warm the catalogue's caches for the table too.
        for (const QString& r : asks) (void)understand(r, live, sections);

        // Holds one median per request, so the figure reported from it is a median of medians: a
        // single slow request shows in its own printed line but hardly moves the summary.
        std::vector<double> each;
        std::vector<double> ratios;
        for (const QString& r : asks) {
            std::vector<double> runs;
            QString card;
            for (int i = 0; i < 15; ++i) {
                QElapsedTimer t;
                t.start();
                const IntentAnswer a = understand(r, live, sections);
                runs.push_back(double(t.nsecsElapsed()) / 1e6);
                if (i == 0) card = a.title;
            }
            const double p50 = percentile(runs, 0.5);
            qInfo("%-46s → %-70s %8.3f ms", qPrintable(r.left(46)), qPrintable(card.left(70)), p50);
            each.push_back(p50);
            // Recording starts after the 15 timed runs, so its cost stays out of p50. One more run
            // is enough to collect the matches this request makes.
            PatternRecorder::start();
            (void)understand(r, live, sections);
            const QList<PatternWork> work = PatternRecorder::stop();
            std::vector<double> replays;
            for (int i = 0; i < 15; ++i) replays.push_back(replayMs(work));
            const double alone = percentile(replays, 0.5);
            // With 1.2 ms for the request and 0.4 ms for its patterns the ratio is 3, within the
            // 5x aim. A request whose replay measures zero is left out here, as it cannot be
            // divided by, but still counts in the per-request figure.
            if (alone > 0) ratios.push_back(p50 / alone);
        }
        report("understand, per request (p50 over the table)", percentile(each, 0.5), "ms", "<= 2 ms");
        report("understand against its pattern work alone (p50)", percentile(ratios, 0.5), "x", "<= 5x");

        {
            std::vector<double> words;
            for (const QString& r : asks) {
                // Prepared outside the clock, so only objectWordsIntent is timed.
                const QString heard = heardOf(r);
                std::vector<double> runs;
                for (int i = 0; i < 15; ++i) {
                    QElapsedTimer t;
                    t.start();
                    (void)objectWordsIntent(heard, live, sections);
                    runs.push_back(double(t.nsecsElapsed()) / 1e6);
                }
                words.push_back(percentile(runs, 0.5));
            }
            report("objectWordsIntent, per request (p50 over the table)", percentile(words, 0.5), "ms", "(no aim)");
        }

        {
            // The orders name acc1 and acc2 and write the third label in lower case; no order
            // names the fourth account.
            const AccountRefs accounts = {AccountRef{u8("o1"), u8("acc1")}, AccountRef{u8("o2"), u8("acc2")},
                                          AccountRef{u8("o3"), u8("Основной")},
                                          AccountRef{u8("o4"), u8("shop77 reserve")}};
            const QStringList table = orders();
            // An untimed pass, so that work done only on a first call does not land in the timed
            // runs.
            for (const QString& o : table) (void)readAction(o, accounts);
            std::vector<double> reads;
            for (const QString& o : table) {
                std::vector<double> runs;
                for (int i = 0; i < 15; ++i) {
                    QElapsedTimer t;
                    t.start();
                    (void)readAction(o, accounts);
                    runs.push_back(double(t.nsecsElapsed()) / 1e6);
                }
                reads.push_back(percentile(runs, 0.5));
            }
            report("readAction, per order (p50 over the order table)", percentile(reads, 0.5), "ms", "<= 0.2 ms");
        }

        const QString paste = paste4000();
        std::vector<double> pasted;
        // There is no untimed pass here; the median of five is the third fastest, so one slow
        // first run does not set the figure.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            (void)understand(paste, live, sections);
            pasted.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        report("a 4,000-character paste (p50)", percentile(pasted, 0.5), "ms", "(no aim)");

        const QString log = log100k();
        // A fresh memory, apart from the one in the warm-up block, so the log does not meet what
        // that request left behind. It is timed once, so this figure is a single sample and not a
        // median.
        OracleMemory memory;
        QElapsedTimer t;
        t.start();
        (void)understandAll(log, live, sections, memory);
        report("a 100,000-character log through understandAll", double(t.nsecsElapsed()) / 1e6, "ms", "bounded");
    }
};

// The order of the locals matters. The environment is set before QApplication and the scope exist,
// so neither starts from the real home; the scope is installed before the bench and its fixture
// are built. Destruction runs backwards, so the temporary home is removed last, after everything
// that may use it.
int main(int argc, char** argv) {
    // A store of its own: a fresh HOME and the program's scope, as the app's main makes one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    // A platform chosen by the caller is kept; otherwise the bench needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StateScope scope;
    StateScope::install(&scope);
    BenchRouter bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_router.moc"
