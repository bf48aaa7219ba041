// The conversation view: what it does when it opens and closes (the briefing, the server's copy
// restored once per thread, the visit saved), and its cards: what a step's address opens and the
// sign a card shows.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "network_wait.h"
#include "shell/core/chat_design.h"

#include "l10n/app_localizations.h"
#include "services/api_exception.h"
#include "platform/async_utils.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/plan_runner.h"
#include "platform/preferences.h"
#include "shell/answers/market/briefing_card.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_card.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

namespace {

// A view over a thread holding one card.
struct OracleCardFixture {
    test::ScopeFixture f;
    // The view keeps a pointer to this thread. Members are destroyed in reverse order, so the
    // thread has to stay declared above the view to outlive it.
    OracleThread thread;
    std::unique_ptr<OracleView> view;
    OracleEntryPtr entry;

    // The card is in the thread before the view is built, so the view starts from a thread that is
    // not empty. It gets no live store and no user id, which leaves the card and the given actions
    // as the only inputs of a test.
    OracleCardFixture(IntentAnswer card, OracleView::Actions actions, QList<ShellApp> sections = {}) {
        entry = OracleEntry::answer(std::move(card));
        thread.append(entry);
        view = std::make_unique<OracleView>(nullptr, std::move(sections), &thread, std::nullopt, std::move(actions));
        view->resize(800, 600);
        // A child widget counts as visible only when its window is shown. Without this, a check
        // that a card is hidden would pass for every card.
        view->show();
        QCoreApplication::processEvents();
    }
    // Asks the view on each call instead of keeping the pointer, because a changed entry is drawn
    // as a new widget.
    [[nodiscard]] QWidget* card() const { return view->entryWidget(entry); }
};

// The step carries a label and an address and no other way to act, so whether it gets a button
// depends on the address alone.
IntentAnswer urlCard(const QString& url) {
    IntentAnswer card;
    card.title = QStringLiteral("Страница");
    IntentStep step;
    step.label = QStringLiteral("Открыть");
    step.url = url;
    card.steps.append(step);
    return card;
}

// A press that shows progress, then waits for the gate to open before it gives its card (or fails).
QCoro::Task<IntentAnswer> gatedPress(PlanRunner runner, const bool* gate, int* presses, bool fail) {
    // A QCoro task runs at once up to its first suspension. The count is therefore already raised
    // when the click that started it returns, and a test can compare it without waiting.
    ++*presses;
    // Reported before the first wait, so the progress card can be checked straight after the
    // click, while the gate is still shut.
    if (runner.progress) runner.progress(QStringLiteral("Шаг 1"), {QStringLiteral("строка")});
    while (!*gate) co_await sleepFor(std::chrono::milliseconds(1));
    // Thrown only after the gate opens, so the failure reaches the view from a resumed coroutine
    // and not from inside the click. The message is what the failure card is expected to show as
    // its line.
    if (fail) throw ApiException(QStringLiteral("Маркет отказал"), 400);
    IntentAnswer done;
    done.title = QStringLiteral("Готово");
    co_return done;
}

// The counterpart of gatedPress for a step that ends in a text instead of a card. It reports no
// progress; the count rises before the first wait, and the gate then decides when it ends.
QCoro::Task<QString> gatedRun(const bool* gate, int* runs, bool fail) {
    ++*runs;
    while (!*gate) co_await sleepFor(std::chrono::milliseconds(1));
    if (fail) throw ApiException(QStringLiteral("Сервер занят"), 503);
    co_return QStringLiteral("Сделано");
}

IntentAnswer stepCard(IntentStep step) {
    IntentAnswer card;
    card.title = QStringLiteral("Карточка");
    card.steps.append(std::move(step));
    return card;
}

// The card's main action: its first step.
QAbstractButton* firstStep(QWidget* card) {
    // Gives null both for a missing card and for a card without such a button, so callers can use
    // the result as the test for "no button shown".
    return card ? card->findChild<QAbstractButton*>(QStringLiteral("desk-main-action")) : nullptr;
}

// Every step button of a card: the main action and the further ones.
qsizetype stepButtons(QWidget* card) {
    // Needs a card that is not null, unlike firstStep, so check the card first. The search goes
    // through all levels below the card, and buttons with other names, such as those for rating,
    // are left out by the filter.
    const QList<QAbstractButton*> all = card->findChildren<QAbstractButton*>();
    return std::count_if(all.begin(), all.end(), [](const QAbstractButton* b) {
        return b->objectName() == QLatin1String("desk-main-action") || b->objectName().startsWith(QLatin1String("desk-step-"));
    });
}

// A view opened over the live store on the fake server, with every wait of the view shortened.
struct OpenedViewFixture {
    // Declared first and so destroyed last: the thread and the view both go before the store and
    // the fake server they work with.
    test::LiveFixture lf;
    OracleThread thread;
    std::unique_ptr<OracleView> view;

    // The scale multiplies the view's waits: with 0.001 the 8 s restore wait becomes 8 ms. It is
    // set here, before open() builds a view, and a test that needs the real wait passes 1.0.
    explicit OpenedViewFixture(double timeScale = 0.001) {
        lf.fresh();
        OracleView::setTimeScaleForTests(timeScale);
        lf.answerTick();
        // An empty stored thread is the default answer. A test that wants turns calls storedTurns
        // again before open(), since the view reads them after opening.
        storedTurns(Json::array());
    }
    ~OpenedViewFixture() {
        // Closing a view may write to the preferences, which belong to the scope held by the live
        // fixture, so the view must go before lf.done().
        view.reset();
        // The scale is static and would otherwise carry over into the tests that run next in the
        // same process.
        OracleView::setTimeScaleForTests(1.0);
        lf.done();
    }
    void storedTurns(Json turns) { lf.server().answerJson("GET", "/oracle/thread", Json{{"turns", std::move(turns)}}); }
    void open() {
        // Can be called again over the same thread, which is how a reopened chat is played. Reset
        // the view first: a plain assignment would build the new view before it destroys the old
        // one, and both would be alive together. The id "u1" ends up in the names of the saved
        // preferences.
        view = std::make_unique<OracleView>(lf.live.get(), QList<ShellApp>{}, &thread, QStringLiteral("u1"),
                                            OracleView::Actions{});
        view->resize(800, 600);
    }
    // Figures arrive: the live data counts as loaded from here on.
    void load() {
        // The figure is set before the signal, so whoever listens to changed() already reads the
        // new value.
        lf.live->daySold = 3;
        Q_EMIT lf.live->changed();
    }
    // Counts what reached the fake server, so a read the view skipped is told apart from one that
    // merely changed nothing.
    [[nodiscard]] int threadReads() const { return lf.rest.server->count("GET", "/oracle/thread"); }
    [[nodiscard]] Preferences& prefs() const { return lf.scope->scope->get<Preferences>(); }
};

Json storedTurn(const char* id, const char* role, const char* text, const char* title = nullptr) {
    Json t{{"id", id}, {"role", role}, {"text", text}, {"source", "app"}, {"createdAt", "2026-12-14T18:40:12.000Z"}};
    // Without a title the key is absent, not null, so a turn can be stored with its text alone.
    if (title) t["title"] = title;
    return t;
}

}  // namespace

// Qt Test calls each function ending in _data to fill a table and then runs its namesake once per
// row, with init() and cleanup() around every row. QFETCH finds a column by its name and type, so
// a column renamed or retyped in one of the two functions must be changed in the other as well.
class TstOracleView final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // The expected titles and messages are compared as Russian text, so the language is set again
    // before every row.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }
    // The opener set in stepAddressOpens captures that function's local lists by reference. It has
    // to be dropped before another test could call it.
    void cleanup() { SystemBrowser::setOpener({}); }

    // A fresh thread opens with the briefing in place of the greeting, now or when the figures
    // come; a question asked before that keeps the thread as it is.
    void briefingOnAFreshThread_data() {
        QTest::addColumn<bool>("loadedAtOpen");
        // Read only when the data comes after opening; with loadedAtOpen true the value has no
        // effect.
        QTest::addColumn<bool>("askedFirst");
        QTest::addColumn<bool>("briefed");
        QTest::newRow("live data loaded at open") << true << false << true;
        QTest::newRow("live data comes later") << false << false << true;
        QTest::newRow("asked before the data came") << false << true << false;
    }
    void briefingOnAFreshThread() {
        QFETCH(bool, loadedAtOpen);
        QFETCH(bool, askedFirst);
        QFETCH(bool, briefed);
        OpenedViewFixture fx;
        if (loadedAtOpen) fx.load();
        fx.open();
        if (!loadedAtOpen) {
            // Opening without figures must leave the thread fresh, since that is what lets the
            // briefing still take the greeting's place later.
            QVERIFY(fx.thread.fresh());
            if (askedFirst) {
                fx.thread.append(OracleEntry::asked(QStringLiteral("привет")));
                // Appending and announcing are separate steps: the view learns of the new entry
                // from this call.
                fx.thread.notifyChanged();
            }
            fx.load();
        }
        // The stored thread is read in every row, briefing or not. Waiting for that one read keeps
        // the checks below from running before the view has got that far.
        QTRY_COMPARE(fx.threadReads(), 1);
        const QList<OracleEntryPtr>& entries = fx.thread.entries();
        QVERIFY(!entries.isEmpty());
        // A card marks the briefing, while the greeting is an entry with a said text. The first
        // entry is therefore enough to tell which of the two the thread holds.
        const bool card = entries.first()->card().has_value();
        QCOMPARE(card, briefed);
        if (briefed) {
            // Exactly one entry: the briefing took the greeting's place and was not added after
            // it.
            QCOMPARE(entries.size(), 1);
            // The title is taken from briefingCard over the same store, so the test follows its
            // wording instead of repeating it.
            QCOMPARE(entries.first()->card()->title, briefingCard(*fx.lf.live).title);
            QVERIFY(fx.view->entryWidget(entries.first()));
        } else {
            // The greeting and the question, in that order. The figures that arrived afterwards
            // neither replaced the first nor added a third.
            QCOMPARE(entries.size(), 2);
            QVERIFY(entries.first()->saidText().has_value());
            QCOMPARE(entries.last()->asked(), std::optional<QString>("привет"));
        }
    }

    // The server's copy is read by the first view of a thread only: a view opened again finds
    // the entries as they were.
    void reopenKeepsTheEntries() {
        OpenedViewFixture fx;
        fx.storedTurns(Json::array({storedTurn("t1", "user", "Что лучше продать сейчас?"),
                                    storedTurn("t2", "dorudod", "Сейчас выгоднее всего выставить нож.")}));
        // Loaded before opening, so the restore has no reason to wait for data.
        fx.load();
        fx.open();
        // The thread may hold the greeting or the briefing before the stored turns arrive, so "not
        // empty" is not enough. A question in first place shows that the restore has happened.
        QTRY_VERIFY(!fx.thread.entries().isEmpty() && fx.thread.entries().first()->asked().has_value());
        QCOMPARE(fx.threadReads(), 1);
        // A copy on purpose: entries() gives the thread's own list, and a reference would show the
        // same list on both sides of the later comparison.
        const QList<OracleEntryPtr> before = fx.thread.entries();
        fx.view.reset();
        fx.open();
        // Lets requests already started come to an end. Comparing the count at once could pass
        // simply because a second read had not reached the server yet.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(fx.threadReads(), 1);
        // The list holds pointers, so this asks for the very same entries, not for new ones with
        // equal text.
        QCOMPARE(fx.thread.entries(), before);
        // The answer is drawn again (a question is no page of its own on the desk).
        QVERIFY(fx.view->entryWidget(before.last()));
    }

    // Without live data the restore waits (8 s, shortened here), then brings back the stored
    // texts without answering the questions again; live data that comes during the wait
    // restores at once, with the question answered again from today's figures.
    void restoreWaitsForTheLiveData_data() {
        QTest::addColumn<double>("timeScale");
        QTest::addColumn<bool>("loadDuringWait");
        // At 0.001 the wait lasts 8 ms, so the timer is what restores the texts.
        QTest::newRow("no live data: texts after the wait") << 0.001 << false;
        // At full scale the wait is 8 s, longer than the 5 s a QTRY check allows by default. A
        // restore seen within the check must therefore come from the data and not from the timer.
        QTest::newRow("live data during the wait: recomputed") << 1.0 << true;
    }
    void restoreWaitsForTheLiveData() {
        QFETCH(double, timeScale);
        QFETCH(bool, loadDuringWait);
        OpenedViewFixture fx(timeScale);
        fx.storedTurns(Json::array({storedTurn("t1", "user", "Сколько я заработал за неделю?"),
                                    storedTurn("t2", "dorudod", "Чистыми 12 380 ₽.", "Заработок за неделю")}));
        fx.open();
        // The read has to reach the server before the figures are loaded; otherwise the second row
        // would test data that was there from the start.
        QTRY_COMPARE(fx.threadReads(), 1);
        if (loadDuringWait) fx.load();
        QTRY_VERIFY(fx.thread.entries().size() >= 2 && fx.thread.entries().first()->asked().has_value());
        const QList<OracleEntryPtr>& entries = fx.thread.entries();
        QCOMPARE(entries[0]->asked(), std::optional<QString>("Сколько я заработал за неделю?"));
        if (loadDuringWait) {
            // A stored text would come back as a said text. Its absence shows that the answer was
            // computed anew and not copied from the server.
            QVERIFY(!entries[1]->saidText().has_value());
            QTRY_VERIFY(!entries[1]->isPending() && entries[1]->card().has_value());
            const AnswerLine& last = entries[1]->card()->lines.last();
            // Checked before the std::get below, which throws when the line is of another kind.
            QVERIFY(std::holds_alternative<NoteLine>(last));
            QCOMPARE(std::get<NoteLine>(last).text, QStringLiteral("Пересчитано по текущим данным, когда чат открылся снова."));
        } else {
            // The stored title and text become one said text, joined by a line break: "Заработок
            // за неделю" above "Чистыми 12 380 ₽.".
            QCOMPARE(entries[1]->saidText(), std::optional<QString>("Заработок за неделю\nЧистыми 12 380 ₽."));
        }
        // Restored once only, though the listener and the timer could both fire.
        const qsizetype restored = fx.thread.entries().size();
        // In the first row the timer has already restored the thread and this is the first data to
        // arrive; in the second it is a repeated signal. Neither may restore again.
        fx.load();
        QVERIFY(test::passTimersDueWithin(20));  // the shortened restore timer would be due by then
        QCOMPARE(fx.thread.entries().size(), restored);
        // The total alone could hide an entry swapped for a repeated question, so the questions
        // are counted as well.
        QCOMPARE(std::count_if(fx.thread.entries().begin(), fx.thread.entries().end(),
                               [](const OracleEntryPtr& e) { return e->asked().has_value(); }),
                 1);
    }


    // The desk look rates a card once; rated down, the reason chips follow and take a reason.
    void deskRatesAnAnswer() {
        OpenedViewFixture fx;
        fx.lf.server().answerJson("POST", "/oracle/feedback", Json{{"id", "fb-1"}});
        // The id "fb-1" given by the first answer is part of this address, so the reason can only
        // be sent once the rating has been answered.
        fx.lf.server().answerJson("POST", "/oracle/feedback/fb-1/reason", Json::object());
        fx.thread.append(OracleEntry::asked(QStringLiteral("сколько денег")));
        IntentAnswer money;
        money.title = QStringLiteral("Деньги");
        money.lines.append(QStringLiteral("На маркете 1 000 ₽"));
        const OracleEntryPtr card = OracleEntry::answer(money);
        card->setQuestion(QStringLiteral("сколько денег"));
        fx.thread.append(card);
        fx.open();
        auto* thumbs = fx.view->entryWidget(card)->findChild<Thumbs*>();
        QVERIFY(thumbs);
        // Checked before rating, so that the line found later is known to come from the thumb and
        // not to have been there all along.
        QVERIFY(!fx.view->entryWidget(card)->findChild<DislikeReasonLine*>());
        thumbs->choose(false);
        QTRY_COMPARE(card->thumb(), std::optional<bool>(false));
        // The widget is looked up again because rating may redraw the card. Pointers taken before
        // the rating, such as thumbs, are not used from here on.
        QTRY_VERIFY(fx.view->entryWidget(card) && fx.view->entryWidget(card)->findChild<DislikeReasonLine*>());
        auto* reasons = fx.view->entryWidget(card)->findChild<DislikeReasonLine*>();
        // Must come before chips().first(), which needs a list that is not empty.
        QVERIFY(!reasons->chips().isEmpty());
        QTest::mouseClick(reasons->chips().first(), Qt::LeftButton);
        QTRY_VERIFY(card->reason().has_value());
    }

    // A closing view saves the visit and the issues seen only when the live data is loaded.
    void closingSavesTheVisit_data() {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("live data loaded") << true;
        QTest::newRow("no live data") << false;
    }
    void closingSavesTheVisit() {
        QFETCH(bool, loaded);
        OpenedViewFixture fx;
        fx.open();
        if (loaded) {
            Json asset = test::liveIssue("warning", "Предмет застрял");
            // Added by hand so that the two issues differ in their asset: the first has none, this
            // one has "as-7".
            asset["assetId"] = "as-7";
            fx.lf.live->setIssues({test::liveIssue("error", "Бот остановлен"), asset});
            Q_EMIT fx.lf.live->changed();
        }
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // Destroying the view is what closes it here; the visit and the issues are written during
        // this call, so they can be read right after it.
        fx.view.reset();
        const std::optional<qint64> at = fx.prefs().intValue(QStringLiteral("oracle.lastVisit.u1"));
        const std::optional<QStringList> seen = fx.prefs().stringList(QStringLiteral("oracle.seenIssues.u1"));
        QCOMPARE(at.has_value(), loaded);
        QCOMPARE(seen.has_value(), loaded);
        // Without live data both values are absent, and the checks below would read empty
        // optionals.
        if (!loaded) return;
        QVERIFY(*at >= before);
        // Each issue is saved as three parts split by "|", the last being the asset id or "-" when
        // there is none. The two differ in severity and text, yet the saved keys differ only in
        // the last part, so neither severity nor wording enters the key.
        QCOMPARE(*seen, (QStringList{"bot_stopped|a1|-", "bot_stopped|a1|as-7"}));
    }

    void stepAddressOpens_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasInApp");
        QTest::addColumn<bool>("inAppOpens");
        // wantInApp says that the in-app browser is asked, not that it succeeds. Together with
        // wantSystem it can therefore be true in the same row.
        QTest::addColumn<bool>("wantInApp");
        QTest::addColumn<bool>("wantSystem");
        QTest::newRow("known host, in-app browser") << "https://market.csgo.com/item/1" << true << true << true << false;
        QTest::newRow("known sub-domain") << "https://www.lis-skins.com/ru/" << true << true << true << false;
        QTest::newRow("known host, no in-app browser") << "https://market.csgo.com/item/1" << false << false << false << true;
        // Both are wanted: the in-app browser is asked first and returns false, and the same
        // address then goes to the system browser.
        QTest::newRow("known host, in-app refuses") << "https://tradeit.gg/" << true << false << true << true;
        QTest::newRow("other host") << "https://example.org/page" << true << true << false << true;
        // The known name is only the beginning of this host, which really ends in example.org.
        // Matching by "contains" would wrongly open it in the app.
        QTest::newRow("look-alike host") << "https://evilmarket.csgo.com.example.org/" << true << true << false << true;
        QTest::newRow("plain http") << "http://example.org/" << true << true << false << true;
        // Neither browser is wanted from here down, apart from web addresses: a scheme other than
        // http or https, or an address without a host, gives a step no button at all.
        QTest::newRow("file") << "file:///etc/passwd" << true << true << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << true << true << false << false;
        QTest::newRow("custom scheme") << "steam://run/730" << true << true << false << false;
        QTest::newRow("no host") << "https:///nothing" << true << true << false << false;
        QTest::newRow("empty") << "" << true << true << false << false;
    }
    void stepAddressOpens() {
        QFETCH(QString, url);
        QFETCH(bool, hasInApp);
        QFETCH(bool, inAppOpens);
        QFETCH(bool, wantInApp);
        QFETCH(bool, wantSystem);
        QList<QUrl> system, inApp;
        // Records the address instead of starting a real browser, and returns true to report it as
        // opened.
        SystemBrowser::setOpener([&](const QUrl& u) {
            system.append(u);
            return true;
        });
        OracleView::Actions actions;
        if (hasInApp) {
            // Set only in rows with an in-app browser. Otherwise the action stays empty, and the
            // view has to go to the system browser even for a known host.
            actions.openInApp = [&](const QUrl& u) {
                inApp.append(u);
                return inAppOpens;
            };
        }
        OracleCardFixture fx(urlCard(url), std::move(actions));
        QVERIFY(fx.card());
        QAbstractButton* step = firstStep(fx.card());
        // An address that opens nowhere gets no button.
        QCOMPARE(step != nullptr, wantInApp || wantSystem);
        // Rows that want no button end here; the comparison above has already checked them.
        if (!step) return;
        step->click();
        // Exact counts, so an address opened twice, or in both browsers when one accepted it,
        // fails the row.
        QCOMPARE(inApp.size(), wantInApp ? 1 : 0);
        QCOMPARE(system.size(), wantSystem ? 1 : 0);
        if (wantInApp) QCOMPARE(inApp.first(), QUrl(url));
        if (wantSystem) QCOMPARE(system.first(), QUrl(url));
    }

    // Only the steps the conversation can carry out get a button: a chart or a bare label shows
    // none, nor a step whose handler is missing; a press, a ready card, a task and a dismiss need
    // no handler of the desk.
    void stepsWithoutHandlerAreNotShown_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withActions");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sales chart") << "chart" << true << false;
        QTest::newRow("plan") << "plan" << false << true;
        QTest::newRow("ready answer") << "answer" << false << true;
        QTest::newRow("task") << "run" << false << true;
        // This kind matches none of the branches in the test, so the step keeps its label and
        // nothing else.
        QTest::newRow("label only") << "nothing" << true << false;
        QTest::newRow("section") << "open" << true << true;
        QTest::newRow("section, no opener") << "open" << false << false;
        QTest::newRow("question") << "ask" << true << true;
        // The conversation asks itself: a question needs nothing of the desk.
        QTest::newRow("question, no desk hooks") << "ask" << false << true;
        QTest::newRow("command") << "action" << true << true;
        QTest::newRow("command, no runner") << "action" << false << false;
        QTest::newRow("dismiss, no runner") << "dismiss" << false << true;
    }
    void stepsWithoutHandlerAreNotShown() {
        QFETCH(QString, kind);
        QFETCH(bool, withActions);
        QFETCH(bool, shown);
        IntentStep step;
        step.label = QStringLiteral("Кнопка");
        if (kind == QLatin1String("chart")) step.chart = QStringLiteral("AWP | Asiimov (Field-Tested)");
        // The step is never pressed in this test. It only has to be set, so its body may return an
        // empty card at once; the same holds for the run step below.
        if (kind == QLatin1String("plan")) step.plan = [](PlanRunner) -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
        // A pointer to an empty answer is enough: what counts for the button is that an answer is
        // attached, not what it holds.
        if (kind == QLatin1String("answer")) step.answer = std::make_shared<const IntentAnswer>();
        if (kind == QLatin1String("run")) step.run = []() -> QCoro::Task<QString> { co_return QString(); };
        if (kind == QLatin1String("open")) step.open = QStringLiteral("report");
        if (kind == QLatin1String("ask")) step.ask = QStringLiteral("продажи за неделю");
        if (kind == QLatin1String("action")) step.action = StepAction::parse(QStringLiteral("startAll"));
        // Also an action, like the command above, but one that the conversation carries out
        // itself. This is why it is shown with no command handler while startAll is not.
        if (kind == QLatin1String("dismiss")) step.action = StepAction{StepAction::Kind::dismiss, {}};
        IntentAnswer card;
        card.title = QStringLiteral("Карточка");
        card.steps.append(step);
        OracleView::Actions actions;
        if (withActions) {
            // Empty bodies will do, since only the presence of a handler decides whether the
            // button appears.
            actions.openSection = [](const QString&) {};
            actions.command = [](StepAction) -> QCoro::Task<> { co_return; };
        }
        OracleCardFixture fx(card, std::move(actions));
        QVERIFY(fx.card());
        QCOMPARE(stepButtons(fx.card()), shown ? 1 : 0);
    }

    // Putting a question back into the desk's line: its text, the caret at the end, the focus.
    void editPutsTheTextIntoTheLine() {
        IntentAnswer first;
        first.title = QStringLiteral("Первая");
        OracleCardFixture fx(first, {});
        fx.view->activateWindow();
        // Keyboard focus is given only within an active window, so the focus check at the end
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(fx.view.get()));
        const QString text = QStringLiteral("сколько стоит нож");
        fx.view->editInput(text);
        auto* field = qobject_cast<QPlainTextEdit*>(fx.view->askField());
        QVERIFY(field);
        QCOMPARE(field->toPlainText(), text);
        // Both numbers count UTF-16 units, so for this text the caret stands at 17, after the last
        // letter. The cast is needed because QCOMPARE wants both sides of one type.
        QCOMPARE(field->textCursor().position(), int(text.size()));
        QTRY_VERIFY(field->hasFocus());
    }

    // A card with neither a title nor a line is never drawn.
    void emptyCardIsNotDrawn() {
        IntentAnswer empty;
        // A section and a glyph are set to show that they do not make a card worth drawing when it
        // has no title and no lines.
        empty.section = QStringLiteral("portfolio");
        empty.glyph = QStringLiteral("overview");
        OracleCardFixture fx(empty, {});
        // The entry still has a widget, but a hidden one, and the search below shows that no desk
        // card was built for it. Callers of entryWidget cannot take a widget as proof that
        // something is on the screen.
        QVERIFY(fx.card());
        QVERIFY(!fx.card()->isVisible());
        const QList<DeskCard*> cards = fx.view->findChildren<DeskCard*>();
        QCOMPARE(std::count_if(cards.begin(), cards.end(), [&fx](DeskCard* c) { return c->entry() == fx.entry; }), 0);
    }

    // A card that settles taller than its waiting form is still shown whole at the end of the view.
    void settledCardStaysInView() {
        // The whole thread in one scrolling column is the current look's.
        ChatDesign::setForTests(ChatDesign::current);
        // A failed QVERIFY returns from the function early; the guard puts the look back on that
        // path too. The fixture is declared after it and so is destroyed before the look changes
        // back.
        const auto back = qScopeGuard([] { ChatDesign::setForTests(std::nullopt); });
        IntentAnswer first;
        first.title = QStringLiteral("Первая");
        OracleCardFixture fx(first, {});
        // A low window and thirty cards make the thread taller than the view, without which there
        // would be nothing to scroll.
        fx.view->resize(800, 320);
        for (int i = 0; i < 30; ++i) {
            IntentAnswer earlier;
            earlier.title = QStringLiteral("Ответ %1").arg(i);
            fx.thread.append(OracleEntry::answer(earlier));
        }
        const OracleEntryPtr waiting = OracleEntry::answer(IntentAnswer{});
        waiting->setPending(true);
        fx.thread.append(waiting);
        // One call announces all the entries appended above, so the view does not have to redraw
        // for each of them.
        fx.thread.notifyChanged();
        auto* scroll = fx.view->findChild<QScrollArea*>(QStringLiteral("chat-thread"));
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The view must already stand at the end before the card grows; the test is about staying
        // there, not about getting there.
        QTRY_COMPARE(bar->value(), bar->maximum());
        IntentAnswer tall;
        tall.title = QStringLiteral("Готово");
        for (int i = 0; i < 20; ++i) tall.lines.append(QStringLiteral("Строка ответа %1").arg(i));
        // Remembered so that the growth can be seen. Comparing the position with the maximum too
        // early would pass on the old layout, where the two are already equal.
        const int before = bar->maximum();
        // The answer is set before the entry stops being pending, so it is never announced as
        // settled while still empty.
        waiting->setAnswer(tall);
        waiting->setPending(false);
        fx.thread.notifyChanged();
        QTRY_VERIFY(bar->maximum() > before);
        QCoreApplication::processEvents();
        QTRY_COMPARE(bar->value(), bar->maximum());
    }


    // A redraw keeps the widgets of entries that did not change; a changed entry is drawn anew.
    void unchangedEntriesKeepTheirWidgets() {
        IntentAnswer first;
        first.title = QStringLiteral("Первая");
        OracleCardFixture fx(first, {});
        // Kept as a plain pointer because the test is about identity: the same widget, not one
        // that looks alike.
        QWidget* kept = fx.card();
        QVERIFY(kept);
        const OracleEntryPtr waiting = OracleEntry::pending();
        fx.thread.append(waiting);
        fx.thread.notifyChanged();
        QWidget* pending = fx.view->entryWidget(waiting);
        QVERIFY(pending);
        QCOMPARE(fx.card(), kept);
        IntentAnswer second;
        second.title = QStringLiteral("Вторая");
        waiting->setAnswer(second);
        waiting->setPending(false);
        fx.thread.notifyChanged();
        QCOMPARE(fx.card(), kept);
        // The old pointer is only compared, never followed, since the widget it named has been
        // replaced.
        QVERIFY(fx.view->entryWidget(waiting) != pending);
    }

    // A chart line is drawn as a chart, not as its caption; the lines around it stay text.
    void chartLineIsDrawn() {
        IntentAnswer card;
        card.title = QStringLiteral("История цены");
        card.lines.append(QStringLiteral("До"));
        card.lines.append(ChartLine{{100, 120, 90, 130}, QStringLiteral("Цена за месяц"), false, {}});
        card.lines.append(QStringLiteral("После"));
        OracleCardFixture fx(card, {});
        QVERIFY(fx.card());
        const auto charts = fx.card()->findChildren<AnswerChart*>();
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts.first()->line().points, (QList<double>{100, 120, 90, 130}));
        // A chart with no height would still be found among the children, though nothing of it
        // could be seen.
        QVERIFY(charts.first()->height() > 0);
        auto* column = fx.card()->findChild<QWidget*>(QStringLiteral("desk-card-lines"));
        QVERIFY(column);
        // Direct children only, so that widgets nested inside a line are not counted as lines of
        // their own.
        const QList<QWidget*> lines = column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Two lines remain beside the chart, "До" and "После". The chart's caption drawn as a text
        // line would make it three.
        QCOMPARE(std::count_if(lines.begin(), lines.end(), [](QWidget* w) { return !qobject_cast<AnswerChart*>(w); }), 2);
    }

    // A card's sign is its glyph's neon sign even when the view knows no sections; a glyph
    // without a sign shows the section's icon.
    void cardSign_data() {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<bool>("withSections");
        QTest::addColumn<bool>("wantNeon");
        QTest::addColumn<QString>("want");  // the sign's id or the icon's name
        QTest::newRow("sign, no sections") << "buying" << false << true << QString("buying");
        QTest::newRow("sign, sections") << "overview" << true << true << QString("overview");
        // Traced: "shop" is no sign itself, but it is the id of a section whose glyph is "skins",
        // so that sign is drawn, ahead of the section's icon "storefront".
        QTest::newRow("no sign, its section's sign") << "shop" << true << true << QString("skins");
        // The section "cart" has no glyph, so the search goes one step further and ends at its
        // icon.
        QTest::newRow("no sign, its section's icon") << "cart" << true << false << "shopping_cart";
        // The same glyph as two rows above, but with no sections to look it up in, so the fallback
        // icon is shown.
        QTest::newRow("no sign, no section") << "shop" << false << false << "help_outline";
        QTest::newRow("empty glyph") << "" << true << false << "help_outline";
    }
    void cardSign() {
        QFETCH(QString, glyph);
        QFETCH(bool, withSections);
        QFETCH(bool, wantNeon);
        QFETCH(QString, want);
        IntentAnswer card;
        card.title = QStringLiteral("Карточка");
        card.glyph = glyph;
        QList<ShellApp> sections;
        if (withSections) {
            ShellApp shop;
            shop.id = QStringLiteral("shop");
            shop.icon = QStringLiteral("storefront");
            shop.glyph = QStringLiteral("skins");
            sections.append(shop);
            ShellApp cart;
            cart.id = QStringLiteral("cart");
            cart.icon = QStringLiteral("shopping_cart");
            sections.append(cart);
        }
        OracleCardFixture fx(card, {}, sections);
        QVERIFY(fx.card());
        QWidget* sign = fx.card()->findChild<QWidget*>(QStringLiteral("desk-card-sign"));
        QVERIFY(sign);
        auto* neon = qobject_cast<NeonGlyph*>(sign);
        // Which class the sign widget has tells which way was taken: a neon sign or a plain icon.
        QCOMPARE(neon != nullptr, wantNeon);
        if (neon) {
            QCOMPARE(neon->glyph(), want);
            // The right id alone could still belong to a sign with nothing to draw.
            QVERIFY(neon->hasPath());
            return;
        }
        auto* icon = qobject_cast<IconView*>(sign);
        QVERIFY(icon);
        QCOMPARE(icon->iconName(), want);
    }

    void pressGivesTheEntryARunner_data() {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // No lines are expected because the finished card brings only a title; the progress line
        // "строка" must not be left on it.
        QTest::newRow("card replaces the entry's") << false << "Готово" << QStringList{};
        QTest::newRow("failure card") << true << "Не получилось" << QStringList{"Маркет отказал"};
    }
    void pressGivesTheEntryARunner() {
        QFETCH(bool, fail);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        bool gate = false;
        int presses = 0;
        IntentStep step;
        step.label = QStringLiteral("Перевести");
        const bool* g = &gate;
        int* p = &presses;
        // The lambda is no coroutine itself. It hands its values to gatedPress, whose parameters
        // are copied into the coroutine's frame, so the waiting run does not depend on the lambda,
        // which belongs to a card that is replaced meanwhile. The gate and the counter are
        // declared above the fixture and outlive the view.
        step.plan = [g, p, fail](PlanRunner runner) { return gatedPress(std::move(runner), g, p, fail); };
        OracleCardFixture fx(stepCard(step), {});
        const qsizetype before = fx.thread.entries().size();
        QAbstractButton* button = firstStep(fx.card());
        QVERIFY(button);
        button->click();
        QCOMPARE(presses, 1);
        // While the gate is shut the entry is busy and already shows the progress card: the step's
        // title, its one line and no steps to press.
        QVERIFY(fx.view->isBusy(fx.entry));
        QCOMPARE(fx.entry->card()->title, QStringLiteral("Шаг 1"));
        // gatedPress passes only a title and lines, and the pressed card had no glyph, so this one
        // is filled in on the view's side.
        QCOMPARE(fx.entry->card()->glyph, QStringLiteral("overview"));
        QCOMPARE(fx.entry->card()->lines.size(), 1);
        QVERIFY(fx.entry->card()->steps.isEmpty());
        // A press while the run is at work is ignored.
        if (QAbstractButton* again = firstStep(fx.card())) again->click();
        // This click goes to the button found before the run started, the one above to whatever
        // button the card shows now. Neither may start a second run.
        button->click();
        QCOMPARE(presses, 1);
        gate = true;
        QTRY_VERIFY(!fx.view->isBusy(fx.entry));
        QCOMPARE(fx.entry->card()->title, title);
        QStringList shown;
        // A line can be of several kinds; lineText turns each into text so that the whole list can
        // be compared at once.
        for (const AnswerLine& l : fx.entry->card()->lines) shown << lineText(l);
        QCOMPARE(shown, lines);
        if (fail) QCOMPARE(fx.entry->card()->accent, QRgb(0xFFFF4F73));
        // Progress and result both went into the pressed entry, so the thread is as long as
        // before. A run step and a ready card behave differently, as the next tests show.
        QCOMPARE(fx.thread.entries().size(), before);
    }

    void runActionSaysItsText_data() {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("said");
        QTest::newRow("text") << false << "Сделано";
        // Built with errorTextFor, so the row follows the way that function words an error instead
        // of fixing its text here.
        QTest::newRow("failure") << true << "Не получилось: " + errorTextFor(QStringLiteral("Сервер занят"));
    }
    void runActionSaysItsText() {
        QFETCH(bool, fail);
        QFETCH(QString, said);
        bool gate = false;
        int runs = 0;
        IntentStep step;
        step.label = QStringLiteral("Сделать");
        const bool* g = &gate;
        int* r = &runs;
        step.run = [g, r, fail] { return gatedRun(g, r, fail); };
        OracleCardFixture fx(stepCard(step), {});
        const qsizetype before = fx.thread.entries().size();
        QAbstractButton* button = firstStep(fx.card());
        QVERIFY(button);
        button->click();
        // The second click comes while the first run still waits at its gate, so it must not start
        // another.
        button->click();
        QCOMPARE(runs, 1);
        gate = true;
        // The pressed card leaves the thread once the run ends. With the length unchanged below,
        // this means that its place was taken by the said text, on success and on failure alike.
        QTRY_VERIFY(!fx.thread.holds(fx.entry));
        QCOMPARE(fx.thread.entries().size(), before);
        QVERIFY(fx.thread.entries().last()->saidText().has_value());
        QCOMPARE(*fx.thread.entries().last()->saidText(), said);
    }

    void dismissAndAttachedCard() {
        IntentStep dismiss;
        dismiss.label = QStringLiteral("Отмена");
        dismiss.action = StepAction{StepAction::Kind::dismiss, {}};
        OracleCardFixture gone(stepCard(dismiss), {});
        // Counted after opening, so the check does not depend on what else the view may have put
        // into the thread.
        const qsizetype held = gone.thread.entries().size();
        QAbstractButton* d = firstStep(gone.card());
        QVERIFY(d);
        d->click();
        QVERIFY(!gone.thread.holds(gone.entry));
        QCOMPARE(gone.thread.entries().size(), held - 1);

        IntentStep show;
        show.label = QStringLiteral("Показать");
        IntentAnswer attached;
        attached.title = QStringLiteral("Вложенная");
        show.answer = std::make_shared<const IntentAnswer>(attached);
        OracleCardFixture fx(stepCard(show), {});
        const qsizetype before = fx.thread.entries().size();
        QAbstractButton* s = firstStep(fx.card());
        QVERIFY(s);
        s->click();
        // Two more entries: the step's label as if the user had asked it, then the ready card.
        // With "before" as their number earlier, they stand at before and before + 1.
        QCOMPARE(fx.thread.entries().size(), before + 2);
        QCOMPARE(fx.thread.entries()[before]->asked(), std::optional<QString>("Показать"));
        // The ready card settles paced, as every card does.
        const OracleEntryPtr shown = fx.thread.entries()[before + 1];
        QTRY_VERIFY(!shown->isPending() && shown->card().has_value());
        QCOMPARE(shown->card()->title, QStringLiteral("Вложенная"));
        // The pressed card stays, unlike after a dismiss or a run, so its button remains in the
        // conversation.
        QVERIFY(fx.thread.holds(fx.entry));
    }
};

// The moc include below must stay: the class is declared with Q_OBJECT in a source file, and its
// meta-object code is compiled only through that include.
QUANDREL_TEST(TstOracleView);
#include "tst_oracle_view.moc"
