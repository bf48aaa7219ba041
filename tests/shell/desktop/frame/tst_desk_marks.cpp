/*
 * Checks the small marks that the live figures put on the desk's tiles, and the text that sums
 * those figures up. Most tests set fields of a fresh ShellLive by hand, call deskMarks and pick
 * one mark by its tile's id; a tile with nothing to say has no entry at all, which differs from a
 * mark without text or trace. The last tests build a mark's widget and compare readings with each
 * other, not with fixed wording.
 */
#include <QLabel>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "models/buy_recommendation.h"
#include "shell/desktop/desk/desk_reading.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// The store asks a callable for its client. This one gives none, so the figures come only from
// what a test writes into the fields.
std::shared_ptr<ApiClient> noClient() { return nullptr; }

// Returns a copy, so the mark outlives the temporary list that callers pass in. nullopt means the
// tile has no entry.
std::optional<LiveMark> markOf(const DeskMarks& marks, const QString& id) {
    for (const auto& [key, mark] : marks) {
        if (key == id) return mark;
    }
    return std::nullopt;
}

// Passing nullopt as the percent makes deals whose profit is unknown, as opposed to zero.
QList<BuyRecommendation> deals(int n, std::optional<double> percent = 20.0) {
    QList<BuyRecommendation> list;
    for (int i = 0; i < n; ++i) {
        BuyRecommendation r;
        r.marketHashName = QStringLiteral("AK-47 | Redline %1").arg(i);
        r.lisSkinsNetProfitPercent = percent;
        list.append(r);
    }
    return list;
}

MarketAccount account(const char* id, bool running) {
    MarketAccount a;
    a.id = QString::fromLatin1(id);
    a.label = a.id;
    a.running = running;
    return a;
}

}  // namespace

class TstDeskMarks final : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellLive> _live;

private Q_SLOTS:
    // Texts are compared in Russian, where the plural form depends on the number.
    void initTestCase() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }
    // A new store for every row, so no figure is carried over from the one before.
    void init() { _live = std::make_unique<ShellLive>(nullptr, noClient); }
    void cleanup() { _live.reset(); }

    void nothingKnownGivesNoMarks() { QVERIFY(deskMarks(*_live, std::nullopt).isEmpty()); }

    void dealsCountAndPlural_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bars");
        QTest::newRow("one") << 1 << "1 сделка" << 1;
        QTest::newRow("two") << 2 << "2 сделки" << 2;
        QTest::newRow("five") << 5 << "5 сделок" << 5;
        // From here on the bars stop at eight, while the text goes on counting.
        QTest::newRow("twelve") << 12 << "12 сделок" << 8;
        QTest::newRow("twenty-one") << 21 << "21 сделка" << 8;
        QTest::newRow("sixty: 60+ with the real count's plural") << 60 << "60+ сделок" << 8;
        // The number is capped but the word still follows the real count: 61 takes the singular
        // form, as 21 does, whereas 60 takes the form of many.
        QTest::newRow("sixty-one") << 61 << "60+ сделка" << 8;
    }
    void dealsCountAndPlural() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(int, bars);
        _live->deals = deals(count);
        const auto mark = markOf(deskMarks(*_live, std::nullopt), "buying");
        QVERIFY(mark);
        QCOMPARE(mark->text.value_or(""), text);
        QCOMPARE(mark->trace.size(), bars);
        QCOMPARE(mark->traceKind, MiniTraceKind::bars);
        QCOMPARE(mark->color.rgba(), QRgb(0xFFF2E35C));
    }

    // A negative or an unknown percent becomes a bar of zero height instead of being dropped: two
    // deals at -5, one unknown and one at 31.5 give four bars, in the order of the deals.
    void dealBarsNeverNegative() {
        _live->deals = deals(2, -5.0) + deals(1, std::nullopt) + deals(1, 31.5);
        const auto mark = markOf(deskMarks(*_live, std::nullopt), "buying");
        QCOMPARE(mark->trace, (QList<qreal>{0, 0, 0, 31.5}));
    }

    void health_data() {
        QTest::addColumn<int>("issues");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("loaded and empty") << 0 << true << "в порядке" << QRgb(0xFF45E89A);
        // The empty text stands for "no mark expected". Its colour is never compared, because the
        // test returns before that.
        QTest::newRow("not loaded: no mark") << 0 << false << QString() << QRgb(0);
        QTest::newRow("three") << 3 << true << "3 дела" << QRgb(0xFFFF4F73);
        QTest::newRow("eleven") << 11 << true << "11 дел" << QRgb(0xFFFF4F73);
        QTest::newRow("twenty-one") << 21 << true << "21 дело" << QRgb(0xFFFF4F73);
    }
    void health() {
        QFETCH(int, issues);
        QFETCH(bool, loaded);
        QFETCH(QString, text);
        QFETCH(QRgb, color);
        if (loaded) _live->daySold = 0;  // the store counts as loaded once any figure came
        // The list is copied, extended and handed back through setIssues rather than changed in
        // place. The added issues are empty objects, since the mark is expected to depend only on
        // how many there are.
        std::vector<Json> listed = _live->issues;
        for (int i = 0; i < issues; ++i) listed.push_back(Json::object());
        _live->setIssues(std::move(listed));
        const auto mark = markOf(deskMarks(*_live, std::nullopt), "health");
        QCOMPARE(mark.has_value(), !text.isEmpty());
        if (!mark) return;
        QCOMPARE(mark->text.value_or(""), text);
        QCOMPARE(mark->color.rgba(), color);
        // The trace is checked against the same generator with the same count; with no issues
        // there must be no trace.
        QCOMPARE(mark->trace, issues > 0 ? pulseValues(issues) : QList<qreal>{});
    }

    void overviewNeedsASaleToday() {
        _live->dayProfitMinor = 150000;
        _live->daySold = 0;
        // A profit alone is not enough: with no sale today the tile stays without a mark.
        QVERIFY(!markOf(deskMarks(*_live, std::nullopt), "overview"));
        _live->daySold = 2;
        TraceRun onlyBase;  // a run without points and a zero base: the trace is the leading 0 alone
        auto mark = markOf(deskMarks(*_live, onlyBase), "overview");
        QVERIFY(mark);
        // One value makes no line, so the trace is dropped while the mark stays.
        QVERIFY(mark->trace.isEmpty());
        QCOMPARE(mark->color.rgba(), QRgb(0xFF45E89A));
        TraceRun run;
        run.baseMinor = 500;
        run.points = {TracePoint{QDateTime::currentDateTime(), 800, 300}, TracePoint{QDateTime::currentDateTime(), 700, -100}};
        mark = markOf(deskMarks(*_live, run), "overview");
        // Zero leads, then the base, then the first figure of each point as it stands. These are
        // already running totals, 500 + 300 = 800 and 800 - 100 = 700, so adding the steps again
        // would be wrong.
        QCOMPARE(mark->trace, (QList<qreal>{0, 500, 800, 700}));
        _live->dayProfitMinor = -100;
        // The colour follows the sign of the day's profit; the two sales still stand, so the mark
        // is there.
        QCOMPARE(markOf(deskMarks(*_live, std::nullopt), "overview")->color.rgba(), QRgb(0xFFFF4F73));
    }

    void balancesBarsOnlyWithAHold() {
        _live->marketMinor = 1234500;
        auto mark = markOf(deskMarks(*_live, std::nullopt), "balances");
        QVERIFY(mark);
        QVERIFY(mark->trace.isEmpty());
        QVERIFY(mark->text.value_or("").contains(QStringLiteral("₽")));
        _live->holdMinor = 0;
        // A hold of zero counts like an unknown one: a second bar of no height would say nothing.
        QVERIFY(markOf(deskMarks(*_live, std::nullopt), "balances")->trace.isEmpty());
        _live->holdMinor = 20000;
        QCOMPARE(markOf(deskMarks(*_live, std::nullopt), "balances")->trace, (QList<qreal>{1234500, 20000}));
    }

    // Balances whose sum leaves 64 bits still mark the tile, with "—" and no bars.
    void balancesThatDoNotFit() {
        _live->marketMinor.reset();
        _live->holdMinor = 20000;
        // This flag tells a sum too large to hold from one that is merely unknown. The hold is set
        // as well, to show that even then no bars are drawn.
        _live->marketUnfit = true;
        const auto mark = markOf(deskMarks(*_live, std::nullopt), "balances");
        QVERIFY(mark);
        QCOMPARE(mark->text, std::optional<QString>(noAmountText()));
        QVERIFY(mark->trace.isEmpty());
    }

    void accountsAsDotsAndTheOrder() {
        _live->accounts = {account("a", true), account("b", false)};
        _live->unread = 4;
        _live->weekProfitMinor = -50000;
        _live->marketMinor = 100;
        const DeskMarks marks = deskMarks(*_live, std::nullopt);
        QStringList ids;
        for (const auto& [id, m] : marks) ids.append(id);
        // The figures are set in a different order from the one expected, so the order comes from
        // deskMarks. Health is listed although there are no issues, because the figures make the
        // store count as loaded. With no deals and no sales today, "buying" and "overview" are
        // absent.
        QCOMPARE(ids, (QStringList{"balances", "accounts", "report", "health", "messages"}));
        const auto dots = markOf(marks, "accounts")->dots;
        // One dot per account in the accounts' order, green for running and red for stopped.
        QCOMPARE(dots, (QList<QColor>{QColor::fromRgba(0xFF45E89A), QColor::fromRgba(0xFFFF4F73)}));
        QVERIFY(!markOf(marks, "accounts")->text);
        QCOMPARE(markOf(marks, "messages")->text.value_or(""), QString("4 новых"));
        QCOMPARE(markOf(marks, "report")->color.rgba(), QRgb(0xFFFF4F73));
        QVERIFY(markOf(marks, "report")->text.value_or("").endsWith(QStringLiteral(" за 7 дней")));
    }

    void markViewShowsTwelveDotsOrTheText() {
        LiveMark dots;
        dots.color = Qt::cyan;
        // More dots than the view shows, together with a text, to check both the cap and that dots
        // take the place of the text.
        for (int i = 0; i < 15; ++i) dots.dots.append(Qt::green);
        dots.text = QStringLiteral("не видно");
        // The widget is built without a parent, so the test owns it and has to delete it.
        std::unique_ptr<QWidget> view(dots.build(true));
        QVERIFY(view->findChild<QWidget*>("live-mark-dots"));
        QVERIFY(!view->findChild<QLabel*>("live-mark-text"));
        QVERIFY(!view->findChild<QWidget*>("live-mark-trace"));
        // 12 x 9 = 108, plus 4, gives 112; all fifteen dots would need 139.
        QCOMPARE(view->findChild<QWidget*>("live-mark-dots")->width(),
                 int(std::ceil(12 * (6 + 3.0))) + 4);  // 12 dots of 6 with 1.5 on each side
        LiveMark text;
        text.text = QStringLiteral("3 дела");
        text.color = Qt::red;
        text.trace = pulseValues(3);
        std::unique_ptr<QWidget> second(text.build(false));
        QCOMPARE(second->findChild<QLabel*>("live-mark-text")->text(), QString("3 дела"));
        QVERIFY(second->findChild<QWidget*>("live-mark-trace"));
    }

    void readingFollowsFiguresAndMarksOnlyWhileTheLauncherShows() {
        DeskFigures figures;
        // One moment serves every call, so two readings can differ only through the input that was
        // changed.
        const QDateTime now = QDateTime::currentDateTime();
        const QString empty = deskReading(figures, std::nullopt, now, std::nullopt);
        figures.weekProfitText = QStringLiteral("+1 000 ₽");
        figures.weekProfitMinor = 100000;
        const QString withProfit = deskReading(figures, std::nullopt, now, std::nullopt);
        QVERIFY(withProfit != empty);
        figures.weekProfitMinor = -100000;
        QVERIFY(deskReading(figures, std::nullopt, now, std::nullopt) != withProfit);  // the sign counts
        figures.healthCount = 0;
        const QString withHealth = deskReading(figures, std::nullopt, now, std::nullopt);
        figures.healthCount = 2;
        QVERIFY(deskReading(figures, std::nullopt, now, std::nullopt) != withHealth);
        // The time of the last news counts too: half a minute ago must read differently from ten
        // minutes ago.
        QVERIFY(deskReading(figures, now.addSecs(-30), now, std::nullopt) !=
                deskReading(figures, now.addSecs(-600), now, std::nullopt));
        // The two lists differ only in the text of one mark, so a difference between the readings
        // has to come from that text.
        DeskMarks one{{QStringLiteral("messages"), LiveMark{QStringLiteral("1 новых"), Qt::magenta, {}, {}, {}}}};
        DeskMarks two{{QStringLiteral("messages"), LiveMark{QStringLiteral("2 новых"), Qt::magenta, {}, {}, {}}}};
        QVERIFY(deskReading(figures, std::nullopt, now, one) != deskReading(figures, std::nullopt, now, two));
        // Equal input must give an equal reading, or the inequalities above would prove nothing.
        QCOMPARE(deskReading(figures, std::nullopt, now, one), deskReading(figures, std::nullopt, now, one));
    }
};

QUANDREL_TEST(TstDeskMarks);
#include "tst_desk_marks.moc"
