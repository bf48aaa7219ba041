// The report screens in the English interface: a text that has an English form reads in English,
// a text that exists only in Russian stays Russian, on the loaded, empty and failed views of every
// report (over the demo's own answers unless a row answers otherwise).
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTabBar>
#include <QtTest>
#include <map>

#include "platform/file_picker.h"
#include "platform/notices.h"
#include "report_screen_support.h"
#include "report_test_support.h"
#include "screens/analytics/analytics_hub.h"
#include "screens/analytics/business_screen.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/my_results_screen.h"
#include "screens/analytics/performance_screen.h"
#include "screens/analytics/quiet_losses_screen.h"
#include "screens/analytics/recap_screen.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "screens/analytics/selling_health_screen.h"
#include "screens/analytics/tax_report_screen.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Every text a person can read on the screen: labels, buttons, tabs, titles, section heads and
// tooltips of what is visible.
QStringList readable(const QWidget* root) {
    // Collects the texts in the order the widgets are found and keeps duplicates. The callers just
    // ask whether a text is among them, so neither matters.
    QStringList out;
    // Empty texts are dropped, which keeps the failure messages that join this list readable.
    const auto add = [&out](const QString& t) {
        if (!t.isEmpty()) out << t;
    };
    // findChildren goes through all descendants but not the root, so a text set on the root
    // itself, such as its tooltip, is not collected.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Visibility is taken relative to the root, so widgets on a hidden tab page or in a closed
        // section are passed over even though they exist.
        if (!w->isVisibleTo(root)) continue;
        // These checks are independent and not a chain of else, so one widget can add its text as
        // well as its accessible name and tooltip.
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
        // The bar and the empty view are asked for their titles directly, so finding these does
        // not depend on how the widgets draw them.
        if (auto* bar = qobject_cast<AppBar*>(w)) add(bar->titleText());
        if (auto* empty = qobject_cast<EmptyState*>(w)) add(empty->title());
        // Accessible names and tooltips count as readable too, so a Russian tooltip on an icon
        // button fails a row that lists it as absent.
        add(w->accessibleName());
        add(w->toolTip());
        // A button's menu lies hidden until it pops up.
        for (QMenu* menu : w->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            for (QAction* a : menu->actions()) add(a->text());
    }
    return out;
}

// A wanted text is the whole text, or with "*" standing for any run of characters.
bool reads(const QStringList& shown, const QString& wanted) {
    // Without a star the whole text must be equal: "Retry" does not match a longer label that
    // merely contains it.
    if (!wanted.contains(QLatin1Char('*'))) return shown.contains(wanted);
    // The parts around the stars may be empty. "Revenue: *" gives "Revenue: " and an empty end,
    // while "* · copies: *" gives an empty start, " · copies: " and an empty end.
    const QStringList parts = wanted.split(QLatin1Char('*'));
    return std::any_of(shown.begin(), shown.end(), [&](const QString& s) {
        // The first part is tied to the start and the last to the end. An empty part fits
        // everywhere, so a star at either edge leaves that edge open.
        if (!s.startsWith(parts.first()) || !s.endsWith(parts.last())) return false;
        // From here on, "at" is the first position not yet used by a matched part.
        qsizetype at = parts.first().size();
        // The middle parts must follow in order without overlapping. Taking the earliest place for
        // each leaves the most room for the rest, so no other placement has to be tried.
        for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
            at = s.indexOf(parts[i], at);
            if (at < 0) return false;
            at += parts[i].size();
        }
        // The end part must not share characters with what was matched before it. For "ab*ba" the
        // text "aba" has the right start and end, but at is 2 and 3 - 2 = 1, so it does not match.
        return at <= s.size() - parts.last().size();
    });
}

// Turns UTF-8 literals into the string lists of the rows, so Russian and English texts can stand
// side by side in one list.
QStringList tr8(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// Runs the screen's task to its end (rethrowing its failure).
inline QCoro::Task<> rteSettle(QCoro::Task<> task, std::exception_ptr& failure, bool& done) {
    // A failure is stored instead of leaving this coroutine, so that awaitScreenTask can throw it
    // on the test's own stack. The two references point into that function, which must stay alive
    // while this runs.
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike. If it were set on success alone, a failing task
    // would be reported as a timeout after 20 seconds.
    done = true;
}
// Lets plain test code wait for a coroutine: the task is wrapped, the event loop runs until the
// flag is set, and a stored exception is then thrown again.
void awaitScreenTask(QCoro::Task<> task) {
    std::exception_ptr failure;
    bool done = false;
    // The returned task is kept in a local, so the wrapper is owned for as long as the wait below
    // lasts.
    auto settling = rteSettle(std::move(task), failure, done);
    // The polling also runs the event loop, which the replies and dialogs that the task waits for
    // depend on.
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

// Most tests here are tables. Each data function adds its rows to the same four columns and
// check() runs them, so a new report usually needs a name in open() and some rows. The dialogs and
// the exports have flows of their own.
class TstReportTextsEnglish final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

    // Each GET the demo answers, with the answer for its path and query as sent, else the one for
    // its path alone.
    void serveDemo() {
        // Used as a set: several demo keys may share a path and differ in the query, and each path
        // needs just one handler.
        std::map<QString, bool> paths;
        for (const auto& [key, answer] : demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            // "GET /a/b?days=7" loses its first four characters and everything from the question
            // mark on, which leaves "/a/b". Keys of other methods are passed over.
            if (k.startsWith(QLatin1String("GET /"))) paths[k.mid(4).section(QLatin1Char('?'), 0, 0)] = true;
        }
        for (const auto& [path, unused] : paths) {
            // The handler captures nothing and looks the answer up on each request, so one handler
            // can serve every query sent to its path.
            _world->server->on("GET", path, [](const RecordedRequest& r) {
                // Builds the key as the demo writes it, such as "GET /a/b?days=7&page=1". The
                // parameters keep the order in which they were sent, so the same ones in another
                // order do not find that key.
                QString key = QStringLiteral("GET ") + r.path;
                for (int i = 0; i < r.query.size(); ++i)
                    key += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + r.query[i].first + QLatin1Char('=') +
                           r.query[i].second;
                const Json& all = demoAnswers();
                const auto it = all.find(key.toStdString());
                // A query without an answer of its own gets the one for the bare path. That entry
                // has to exist then, because at() throws on a missing key.
                return Reply::json(it != all.end() ? *it : all.at("GET " + r.path.toStdString()));
            });
        }
    }

    // Builds the screen, shows it and waits until it has settled into a view.
    void open(const QString& screen, QWidget*& built) {
        // Rows name a screen, sometimes with a suffix for its width, tab or period. The widget
        // comes back through the reference, since one of the names ends on a different screen from
        // the one built first.
        const AppContext context = _world->context();
        // The width is set before the screen is built, so a narrow screen is laid out at 420 px
        // from the start and not squeezed later.
        _world->navigator->resize(screen.endsWith(QLatin1String("-narrow")) ? 420 : 1280, 900);
        // Matching by prefix lets "sales", "sales-narrow", "sales-week" and "sales-top" share one
        // screen. A name that fits none of the branches opens the hub, so a misspelt one shows up
        // as missing texts.
        if (screen.startsWith(QLatin1String("sales"))) built = new SalesStatsScreen(context);
        else if (screen == QLatin1String("tax")) built = new TaxReportScreen(context);
        else if (screen.startsWith(QLatin1String("rounds"))) built = new TradeRoundsScreen(context);
        else if (screen.startsWith(QLatin1String("health-"))) built = new SellingHealthScreen(context);
        else if (screen == QLatin1String("crafts")) built = new CraftAdvisorScreen(context);
        else if (screen == QLatin1String("results")) built = new MyResultsScreen(context);
        else if (screen == QLatin1String("performance")) built = new PerformanceScreen(context);
        else if (screen == QLatin1String("business")) built = new BusinessScreen(context);
        else if (screen == QLatin1String("quiet")) built = new OverviewScreen(context);
        else if (screen == QLatin1String("recap")) built = new RecapScreen(context);
        else built = new AnalyticsHubScreen(context);
        _world->show(built, screen);
        // The number after "health-" is the tab's index: "health-3" gives 3, the tab with the sale
        // times.
        if (auto* health = qobject_cast<SellingHealthScreen*>(built)) health->showTab(screen.mid(7).toInt());
        if (auto* sales = qobject_cast<SalesStatsScreen*>(built); sales && screen == QLatin1String("sales-week")) {
            // The first load has to finish before the period is changed, so that the week's
            // request does not cross with it.
            QTRY_VERIFY_WITH_TIMEOUT(!sales->loading(), 20000);
            sales->setDays(7);
        }
        if (auto* sales = qobject_cast<SalesStatsScreen*>(built); sales && screen == QLatin1String("sales-top")) {
            QTRY_VERIFY_WITH_TIMEOUT(!sales->loading(), 20000);
            sales->openTop();
            // openTop leads to another screen, so the caller must read the one now on top and not
            // the statistics beneath it.
            built = _world->top();
        }
        if (auto* rounds = qobject_cast<TradeRoundsScreen*>(built); rounds && screen == QLatin1String("rounds-all")) {
            // The tab is switched once the report has arrived. Index 1 is the list of all rounds,
            // which the "rounds all" row reads.
            QTRY_VERIFY_WITH_TIMEOUT(rounds->report().has_value(), 20000);
            rounds->tabs()->setCurrentIndex(1);
        }
    }

    // A row: the screen; its answers ("" serves the demo, "fail" serves nothing so every load
    // fails, else a JSON object of path to the changes made to the demo's answer of that path);
    // texts that must show, texts that must not.
    static void columns() {
        // Every data function that feeds check() calls this before its first row, as QtTest needs
        // the columns in place before rows are added. The names must match those fetched in
        // check().
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
    }

    void check() {
        QFETCH(QString, screen);
        QFETCH(QString, answers);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // With "fail" not even the demo's routes are set up, so every request of the screen goes
        // wrong and its error view appears.
        if (answers != QLatin1String("fail")) {
            serveDemo();
            if (!answers.isEmpty()) {
                const Json own = parseJson(answers.toUtf8());
                for (const auto& [path, patch] : own.items()) {
                    // The row's JSON is a merge patch: named fields replace the demo's, arrays are
                    // replaced whole, and the rest stays. So {"items": []} empties the list and
                    // leaves every other field of the answer alone.
                    Json answer = demoAnswer(("GET " + path).c_str());
                    answer.merge_patch(patch);
                    // Set after serveDemo, which has already put a handler on the same path, since
                    // the row needs its changed answer to be the one given.
                    _world->server->answerJson("GET", QString::fromStdString(path), answer);
                }
            }
        }
        QWidget* shown = nullptr;
        open(screen, shown);
        // A failed wait inside open() returns from open() alone, so the test has to stop here by
        // itself.
        if (QTest::currentTestFailed()) return;
        QVERIFY(shown);
        // Each text is waited for up to 20 seconds, and the screen is read again at every try
        // because its content arrives with the loads.
        for (const QString& text : present)
            QTRY_VERIFY2_WITH_TIMEOUT(reads(readable(shown), text),
                                      qPrintable(QStringLiteral("not shown: ") + text + QStringLiteral("\nshown: ") +
                                                 readable(shown).join(QStringLiteral(" | "))),
                                      20000);
        // The absent texts are checked after all present ones have appeared. On a screen still
        // loading nearly every text is absent, so checking earlier would prove nothing.
        const QStringList all = readable(shown);
        for (const QString& text : absent) QVERIFY2(!reads(all, text), qPrintable(QStringLiteral("shown: ") + text));
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    // The world starts in English, while the interface language is shared by the whole process.
    // cleanup() therefore sets it back to Russian for the tests that follow.
    void init() { _world = reportWorld("en"); }
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // Sales statistics
    void sales_data() {
        columns();
        // The present list mixes both languages on purpose: texts with an English form must use
        // it, and those without one must still appear in Russian. The absent list holds the
        // Russian originals of the translated ones.
        QTest::newRow("sales") << "sales" << ""
                               << tr8({"Top by revenue", "Tax report", "Export to CSV", "Export for dispute",
                                       "What is left after every fee: the market’s 5% on the sale and 5% on "
                                       "withdrawal. Purchases include lis-skins’ 1% top-up.",
                                       "These sales are already counted in the profit above — *",
                                       // Russian only
                                       "Круги сделок", "По аккаунтам", "Где теряются деньги", "Сутки", "Как посчитано",
                                       "Другой период", "Продажи за сутки · *", "чистыми за сутки*",
                                       "Скин", "Прибыль"})
                               << tr8({"Топ по выручке", "Налоговый отчёт", "Экспорт в CSV", "Экспорт для спора"});
        // At 420 px the two exports are still expected. They are found even inside a closed menu,
        // since readable() also lists the actions of a button's menu.
        QTest::newRow("sales narrow") << "sales-narrow" << ""
                                      << tr8({"Ещё", "Круги сделок", "Tax report", "Export to CSV", "купил ",
                                              "Продажи за сутки · *"})
                                      << tr8({"Налоговый отчёт", "Экспорт в CSV", "More"});
        // "* pcs. · *" is listed as absent because this line has no English form: the count must
        // stay in "шт.".
        QTest::newRow("sales top") << "sales-top" << "" << tr8({"Top by revenue", "За сутки", "* шт. · чистыми "})
                                   << tr8({"Топ по выручке", "* pcs. · *"});
        // Changing the period gives the list an English title, while the period's own name, "7
        // дней", stays Russian.
        QTest::newRow("sales week") << "sales-week" << "" << tr8({"All sales · *", "7 дней"})
                                    << tr8({"Все продажи · *", "7 days"});
        QTest::newRow("sales failed") << "sales" << "fail" << tr8({"Failed to load stats", "Retry"})
                                      << tr8({"Не удалось загрузить статистику", "Повторить"});
        // Both the statistics and the history are emptied, so no part of the screen has a sale to
        // show. The heading "Top by revenue" is expected even then.
        QTest::newRow("sales none")
            << "sales"
            << R"({"/accounts/sales/stats": {"totals": [], "topSkins": [], "recent": []},
                  "/accounts/sales/history": {"total": 0, "sales": []}})"
            << tr8({"За сутки продаж ещё не было. Бот продаёт дальше — загляните позже или выберите период длиннее.",
                    "Продаж за этот период нет.", "Top by revenue"})
            << tr8({"За этот период продаж нет."});
    }
    void sales() { check(); }

    // Tax report
    void tax_data() {
        columns();
        QTest::newRow("tax") << "tax" << ""
                             << tr8({"Self-employment report", "By month", "Export to CSV", "Revenue: *", "Before fees: *",
                                     "Net profit: *", "* sales (RUB)",
                                     // Russian only: the cost note
                                     "~ посчитано по *"})
                             << tr8({"Отчёт для самозанятости", "По месяцам", "Выручка: *", "Чистая прибыль: *"});
        // The months and the totals are both emptied, and the view must then explain itself in
        // English.
        QTest::newRow("tax none") << "tax" << R"({"/accounts/sales/tax-report": {"months": [], "totals": []}})"
                                  << tr8({"No confirmed sales yet", "Stats will appear once the bot confirms its first sale."})
                                  << tr8({"Пока нет подтверждённых продаж"});
        QTest::newRow("tax failed") << "tax" << "fail" << tr8({"Failed to load stats", "Retry"}) << tr8({"Повторить"});
    }
    void tax() { check(); }

    // Trade rounds: Russian in every language
    void rounds_data() {
        columns();
        // Here the roles are turned round: the Russian texts must show, and the absent list holds
        // English forms that would appear if a part of the screen were translated alone.
        QTest::newRow("rounds") << "rounds" << ""
                                << tr8({"Круги сделок", "По скинам", "Все круги", "60 дн.", "30 дней", "Год",
                                        "последние круги: *"})
                                << tr8({"60 d.", "60 days", "Year"});
        QTest::newRow("rounds all") << "rounds-all" << "" << tr8({"купил на *"}) << QStringList();
        QTest::newRow("rounds none")
            << "rounds"
            << R"({"/accounts/trade-rounds": {"days": 60, "totals": [], "skins": [], "totalRounds": 0, "rounds": []}})"
            << tr8({"Кругов пока нет"}) << QStringList();
        // The error view follows its screen: "Повторить" here, while the translated reports show
        // "Retry".
        QTest::newRow("rounds failed") << "rounds" << "fail" << tr8({"Не удалось загрузить", "Повторить"})
                                       << tr8({"Failed to load", "Retry"});
    }
    void rounds() { check(); }

    // Selling health
    void health_data() {
        columns();
        // The absent patterns end in a star, so a Russian label is caught whatever number it
        // shows.
        QTest::newRow("health strategies")
            << "health-0" << ""
            << tr8({"Selling health", "Strategies", "Benchmark", "Stale", "When we sell", "Price gaps",
                    "Based on your sales over the last *", "Score: *", "Sales/policy/day: *", "Policies: *"})
            << tr8({"Здоровье продаж", "Стратегии", "Оценка: *", "Политик: *"});
        QTest::newRow("health benchmark") << "health-1" << ""
                                          << tr8({"You", "Platform", "Your own numbers over the last *", "Sellers: *"})
                                          << tr8({"Вы", "Площадка", "Продавцов: *"});
        // One row of the list reads in two languages: the copies line is English, while the price
        // floor "пол *" stays Russian.
        QTest::newRow("health stale") << "health-2" << ""
                                      << tr8({"* · copies: *", "пол *"})
                                      << tr8({"* · копий: *"});
        // Just the item list is emptied, which leads to the view that says nothing is stale.
        QTest::newRow("health stale none") << "health-2" << R"({"/items/stale": {"items": []}})"
                                           << tr8({"No stale copies", "Every listed copy is selling within a reasonable time"})
                                           << tr8({"Залежавшихся копий нет"});
        QTest::newRow("health heat map") << "health-3" << ""
                                         << tr8({"When your sales happened over the last 30 days (Moscow time)",
                                                 "Best times: *"})
                                         << tr8({"Лучшее время: *"});
        // The absent list is empty because "дороже на *" is expected in Russian on this tab.
        QTest::newRow("health gaps") << "health-4" << ""
                                     << tr8({"The same skin is priced differently across your accounts (gap of *",
                                             "дороже на *"})
                                     << QStringList();
        QTest::newRow("health failed") << "health-0" << "fail" << tr8({"Failed to load", "Retry"})
                                       << tr8({"Не удалось загрузить", "Повторить"});
    }
    void health() { check(); }

    // Crafts
    void crafts_data() {
        columns();
        QTest::newRow("crafts") << "crafts" << ""
                                << tr8({"Crafts", "Prepare for craft", "Possible outputs", "Crafting versus selling: *",
                                        "Trade-up contracts buildable from your own owned inventory*"})
                                << tr8({"Крафты", "Подготовить к крафту", "Возможные результаты"});
        // With the catalogue loaded, an empty list means that there is nothing to craft.
        QTest::newRow("crafts none")
            << "crafts" << R"({"/items/craft-recommendations": {"datasetLoaded": true, "candidates": [], "failedAccounts": []}})"
            << tr8({"No craft candidates yet"}) << tr8({"Пока нет вариантов крафта"});
        // The same empty list with datasetLoaded false has a different meaning: the catalogue is
        // not ready, so the screen says so and offers a retry.
        QTest::newRow("crafts catalogue loading")
            << "crafts" << R"({"/items/craft-recommendations": {"datasetLoaded": false, "candidates": [], "failedAccounts": []}})"
            << tr8({"Skin catalog is still loading", "Retry"}) << tr8({"Каталог скинов ещё загружается"});
        QTest::newRow("crafts failed") << "crafts" << "fail" << tr8({"Failed to load", "Retry"}) << tr8({"Повторить"});
    }
    void crafts() { check(); }

    // My results: Russian in every language
    void results_data() {
        columns();
        // The screen has no English texts, so the row just checks that the Russian ones stay in an
        // English interface.
        QTest::newRow("results") << "results" << ""
                                 << tr8({"Мои результаты", "Цель месяца", "Прошлый месяц", "Этот месяц",
                                         "Присылать 1-го числа", "Снять цель"})
                                 << QStringList();
    }
    void results() { check(); }

    // Performance
    void performance_data() {
        columns();
        // "profit, weekly average (окно 30 дней)" is a single text in two languages: the part with
        // an English form is translated and the window in brackets is not. It has no star, so it
        // must match in full.
        QTest::newRow("performance")
            << "performance" << ""
            << tr8({"Performance", "30 d.", "7 days", "90 days", "Pricing power", "When buyers buy", "earning", "restock", "not selling",
                    "profit, weekly average (окно 30 дней)", "* sales/wk · *",
                    // Russian only
                    "Зарабатывают — докупить", "Сейчас выгодно: *"})
            << tr8({"Доходность", "Ценовая власть", "Когда покупают", "30 дн.", "7 дней"});
        QTest::newRow("performance failed") << "performance" << "fail" << tr8({"Could not load the report", "Retry"})
                                            << tr8({"Не удалось загрузить отчёт"});
    }
    void performance() { check(); }

    // Business: Russian in every language
    void business_data() {
        columns();
        // "Посчитано в *" ends in a time that changes, hence the star.
        QTest::newRow("business") << "business" << ""
                                  << tr8({"7 дней", "30 дней", "90 дней", "Посчитано в *", "Календарь прибыли"})
                                  << tr8({"30 days"});
        QTest::newRow("business failed") << "business" << "fail" << tr8({"Отчёт не загрузился", "Повторить"})
                                         << tr8({"Retry", "Failed to load"});
    }
    void business() { check(); }

    // Quiet losses
    void quiet_data() {
        columns();
        // The name "quiet" opens OverviewScreen, so the losses and the summary of the bot's work
        // are looked for on one screen.
        QTest::newRow("quiet") << "quiet" << ""
                               << tr8({"Quiet losses", "What the bot did", "earned in the last 7 days",
                                       "Sales that fell through", "In the platform’s settlement hold"})
                               << tr8({"Тихие потери", "Что делал бот", "заработано за 7 дней"});
        QTest::newRow("quiet failed") << "quiet" << "fail" << tr8({"Could not load the report", "Retry"})
                                      << tr8({"Не удалось загрузить отчёт"});
    }
    void quiet() { check(); }

    // Recap
    void recap_data() {
        columns();
        QTest::newRow("recap") << "recap" << "" << tr8({"Period recap", "30 d."})
                               << tr8({"Итоги периода", "30 дн."});
        // Emptying the totals as well as the lists leaves the recap without sales, so the empty
        // view must appear in place of the slides.
        QTest::newRow("recap none")
            << "recap" << R"({"/accounts/sales/stats": {"totals": [], "topSkins": [], "recent": []}})"
            << tr8({"Nothing to show yet", "No sales in the selected period — check back later."})
            << tr8({"Пока нечего показать"});
        QTest::newRow("recap failed") << "recap" << "fail" << tr8({"Failed to load the recap", "Retry"})
                                      << tr8({"Не удалось загрузить итоги"});
    }
    void recap() { check(); }

    // The hub: the business tile alone stays Russian
    void hub_data() {
        columns();
        // "hub" is matched by no branch of open() and gets the hub as the last choice. "Бизнес" is
        // wanted in Russian among the English tiles.
        QTest::newRow("hub") << "hub" << ""
                             << tr8({"Overview", "Performance", "Portfolio", "Sales stats", "Selling health",
                                     "Crafts", "Бизнес"})
                             << tr8({"Аналитика", "Сводка", "Крафты"});
    }
    void hub() { check(); }



    // The dialogs, the save dialog's title and the notices that follow, in English.
    void dialogs_data() {
        // The name serves twice: it picks the flow that opens the dialog and is the name under
        // which the dialog is then looked up.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("dispute") << "dispute-sheet" << tr8({"Trade export for dispute", "Copy", "Close"})
                                 << tr8({"Экспорт сделки для спора", "Скопировать", "Закрыть"});
        QTest::newRow("craft confirm") << "craft-confirm"
                                       << tr8({"Prepare for craft?", "Cancel", "Prepare", "To craft \"*"})
                                       << tr8({"Подготовить к крафту?", "Отмена", "Для крафта «*"});
        QTest::newRow("craft not fully prepared") << "craft-partly" << tr8({"Not fully prepared", "Close"})
                                                  << tr8({"Подготовлено не полностью"});
        // Russian in every language.
        QTest::newRow("goal") << "results-goal-dialog" << tr8({"Цель на месяц", "Отмена", "Сохранить", "Сумма, ₽"})
                              << tr8({"Cancel", "Save"});
    }
    void dialogs() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        serveDemo();
        QWidget* built = nullptr;
        // Filled when the test starts the flow itself through a screen's method. The craft dialogs
        // open from a click, so there is no task to hold for them.
        std::optional<QCoro::Task<>> running;
        if (dialog == QLatin1String("dispute-sheet")) {
            open(QStringLiteral("sales"), built);
            auto* sales = qobject_cast<SalesStatsScreen*>(built);
            // The sale is used by its id, so the wait covers the end of the load, a list that is
            // not empty, and an id on its first entry.
            QTRY_VERIFY(!sales->loading() && !sales->sales().empty() && sales->sales().front().id);
            // A copy, so it stays valid if the screen replaces its list while the dialog is open.
            const RecentSale sale = sales->sales().front();
            // The path contains the sale's id, so the answer can be set just after the sales have
            // loaded, and it must be there before the export starts.
            _world->server->answerJson("GET", QStringLiteral("/accounts/trades/") + *sale.id + QStringLiteral("/export"),
                                       Json{{"text", "Trade 1"}});
            // Started but not waited for: the flow goes on until the dialog is closed, which
            // happens further down, so waiting here would never end.
            running.emplace(sales->exportForDispute(sale));
            QTRY_VERIFY(fundsShown("dispute-sheet"));
        } else if (dialog.startsWith(QLatin1String("craft"))) {
            // A partly done preparation: 3 copies were free already and 4 came off sale, which
            // makes 7 of the 10 needed, while 3 failed. With ready false the second dialog follows
            // the confirmation.
            if (dialog == QLatin1String("craft-partly"))
                _world->server->answerJson("POST", QStringLiteral("/items/craft-prepare"),
                                           Json{{"ready", false},
                                                {"message", "7 of 10 taken off sale"},
                                                {"accountLabel", "Main"},
                                                {"requiredCopies", 10},
                                                {"alreadyAvailableCount", 3},
                                                {"unlistSucceeded", 4},
                                                {"unlistFailed", 3},
                                                {"totalAvailableNow", 7}});
            open(QStringLiteral("crafts"), built);
            // The buttons' names start alike and differ in their endings, so the first match is
            // taken, whichever candidate it belongs to.
            const QRegularExpression prepare(QStringLiteral("^craft-prepare-"));
            QTRY_VERIFY(!built->findChildren<KitButton*>(prepare).isEmpty());
            QTest::mouseClick(built->findChildren<KitButton*>(prepare).front(), Qt::LeftButton);
            QTRY_VERIFY(fundsShown("craft-confirm"));
            if (dialog == QLatin1String("craft-partly")) {
                // Confirming closes the first question and leads to the prepared answer, which
                // brings up the dialog that this row is about.
                tapShown(QStringLiteral("craft-confirm-confirm"));
                QTRY_VERIFY(fundsShown("craft-partly"));
            }
        } else {
            open(QStringLiteral("results"), built);
            auto* results = qobject_cast<MyResultsScreen*>(built);
            // Waits for a part of the loaded screen before the goal is edited, so the dialog does
            // not open over a screen still loading.
            QTRY_VERIFY(results->findChild<QWidget*>("results-vacation"));
            running.emplace(results->editGoal());
            QTRY_VERIFY(fundsShown(dialog));
        }
        QWidget* box = fundsShown(dialog);
        QVERIFY(box);
        // Reads the box alone, so texts of the screen behind it can neither satisfy the present
        // list nor break the absent one.
        const QStringList shown = readable(box);
        for (const QString& text : present)
            QVERIFY2(reads(shown, text), qPrintable(QStringLiteral("not shown: ") + text + QStringLiteral("\nshown: ") +
                                                    shown.join(QStringLiteral(" | "))));
        for (const QString& text : absent) QVERIFY2(!reads(shown, text), qPrintable(QStringLiteral("shown: ") + text));
        // Closing it ends the flow; the dispute's copy says so in English.
        if (dialog == QLatin1String("dispute-sheet")) tapShown(QStringLiteral("dispute-copy"));
        else if (dialog == QLatin1String("craft-confirm")) tapShown(QStringLiteral("craft-confirm-cancel"));
        else if (dialog == QLatin1String("craft-partly")) tapShown(QStringLiteral("craft-partly-close"));
        else tapShown(QStringLiteral("results-goal-cancel"));
        QTRY_VERIFY(!fundsShown(dialog));
        // With the dialog gone the flow can run to its end. A failure inside it is thrown here and
        // fails the test.
        if (running) awaitScreenTask(std::move(*running));
        if (dialog == QLatin1String("dispute-sheet")) QCOMPARE(Notices::currentText(), QStringLiteral("Export copied to clipboard"));
    }

    // The save dialog is titled in English and a saved file says so in English.
    void exports_data() {
        // Each row ties a screen to the path its file is fetched from and to the title that the
        // save dialog must carry.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("sales") << "sales" << "/accounts/sales/export.csv" << "Save sales report";
        QTest::newRow("tax") << "tax" << "/accounts/sales/tax-report.csv" << "Save tax report";
    }
    void exports() {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, title);
        serveDemo();
        // A small CSV body is enough, as the test checks the dialog and the notice and does not
        // read the saved file.
        _world->server->answer("GET", path, Reply::raw("a;b\r\n", 200, "text/csv"));
        // The file goes into a temporary folder that is removed with this object, so the folder
        // has to outlive the export.
        QTemporaryDir dir;
        QString asked;
        // Stands in for the system's save dialog: it notes the title it was given and answers at
        // once with a path in the temporary folder, keeping the suggested file name.
        FilePicker::setSavePickerForTests([&](QString t, QString name) -> QCoro::Task<std::optional<QString>> {
            asked = t;
            co_return dir.path() + QLatin1Char('/') + name;
        });
        QWidget* built = nullptr;
        open(screen, built);
        std::optional<QCoro::Task<>> running;
        // The screen's own type decides which export runs. Both wait for the load to finish first.
        if (auto* sales = qobject_cast<SalesStatsScreen*>(built)) {
            QTRY_VERIFY(!sales->loading());
            running.emplace(sales->exportCsv());
        } else if (auto* tax = qobject_cast<TaxReportScreen*>(built)) {
            QTRY_VERIFY(!tax->loading());
            running.emplace(tax->exportCsv());
        }
        // Guards the dereference below: if neither cast fits, no export was started.
        QVERIFY(running);
        awaitScreenTask(std::move(*running));
        // The picker refers to this test's local variables, so it is taken away before they go out
        // of scope.
        FilePicker::setSavePickerForTests({});
        // The text starts empty, so equality also proves that the picker was asked at all.
        QCOMPARE(asked, title);
        QCOMPARE(Notices::currentText(), QStringLiteral("Report saved"));
    }
};

QUANDREL_TEST(TstReportTextsEnglish);
#include "tst_report_texts_english.moc"
