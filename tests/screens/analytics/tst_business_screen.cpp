// The business screen: the period bar and its loads, the pull that asks a fresh count, the
// failed first and later loads, a slow answer of an earlier period dropped, one or two columns by
// the body's width, the server's text lists, and a report of many bands.
#include <QAbstractButton>
#include <QtTest>

#include "report_screen_support.h"
#include "screens/analytics/business_screen.h"
#include "screens/analytics/business_sections.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kBusinessPath = QStringLiteral("/accounts/business");

Json businessOf(int days) {
    Json r = demoAnswer("GET /accounts/business");
    r["days"] = days;
    r["generatedAt"] = "2026-12-15T09:05:00.000Z";
    r["capitalLines"] = Json::array();
    r.erase("projectLines");
    return r;
}

}  // namespace

class TstBusinessScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BusinessScreen> _screen;

    // Answers each period with its own report, unless a test routes it otherwise.
    void serveByDays() {
        _world->server->on("GET", kBusinessPath, [](const RecordedRequest& r) {
            return Reply::json(businessOf(r.queryValue("days").value_or("0").toInt()));
        });
    }
    void open(int width = 1280) {
        _world->navigator->resize(width, 900);
        _screen = qobject_cast<BusinessScreen*>(buildSectionPage(QStringLiteral("business"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("BusinessScreen"));
        QTRY_VERIFY(_screen->report() && !_screen->loading());
    }
    PeriodPills* pills() const { return _screen->findChild<PeriodPills*>("biz-period"); }
    void tapPeriod(int days) {
        PeriodPills* bar = pills();
        QVERIFY(bar);
        QAbstractButton* segment = bar->segment(days);
        QVERIFY(segment);
        QTest::mouseClick(segment, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    void cleanup() { _world.reset(); }

    // 30 days at start; another period asks for its days without fresh; the one shown asks nothing.
    void periodsAndTheirLoads() {
        serveByDays();
        open();
        std::vector<RecordedRequest> gets = getsOf(*_world->server, kBusinessPath);
        QCOMPARE(gets.size(), std::size_t(1));
        QCOMPARE(gets[0].queryValue("days"), QString("30"));
        QVERIFY(!gets[0].queryValue("fresh"));
        QCOMPARE(pills()->days(), 30);
        QCOMPARE(shownLabel(_screen, "biz-generated"),
                 QString::fromUtf8("Посчитано в 09:05 · потяните вниз, чтобы пересчитать"));
        tapPeriod(30);
        QCoreApplication::processEvents();
        QCOMPARE(getsOf(*_world->server, kBusinessPath).size(), std::size_t(1));
        tapPeriod(7);
        QTRY_VERIFY(_screen->report() && _screen->report()->days == 7 && !_screen->loading());
        gets = getsOf(*_world->server, kBusinessPath);
        QCOMPARE(gets.size(), std::size_t(2));
        QCOMPARE(gets[1].queryValue("days"), QString("7"));
        QVERIFY(!gets[1].queryValue("fresh"));
        QCOMPARE(pills()->days(), 7);
        QCOMPARE(shownLabel(_screen, "biz-headline-subtitle").endsWith(QString::fromUtf8("к прошлым 7 дням")), true);
    }

    // While another period loads, the report shown stays and the same bar marks the new period
    // with its progress line; the answer ends the line and keeps that bar.
    void barStaysWhileLoading() {
        serveByDays();
        open();
        QPointer<PeriodPills> bar = pills();
        QPointer<QWidget> headline = _screen->findChild<QWidget*>("biz-headline");
        _world->server->on("GET", kBusinessPath, [](const RecordedRequest& r) {
            return Reply::json(businessOf(r.queryValue("days").value_or("0").toInt())).held("slow");
        });
        tapPeriod(90);
        QTRY_COMPARE(_world->server->heldCount("slow"), 1);
        QVERIFY(bar && headline);
        QCOMPARE(pills(), bar.data());
        QCOMPARE(bar->days(), 90);
        QVERIFY(bar->busy());
        QCOMPARE(_screen->report()->days, qint64(30));
        _world->server->release("slow");
        QTRY_VERIFY(!_screen->loading());
        QCOMPARE(pills(), bar.data());
        QVERIFY(!bar->busy());
        QCOMPARE(_screen->report()->days, qint64(90));
        QCOMPARE(shownLabel(_screen, "biz-headline-subtitle").endsWith(QString::fromUtf8("к прошлым 90 дням")), true);
    }

    // A pull asks the server to count anew; the spinner ends with the load.
    void pullAsksFresh() {
        serveByDays();
        open();
        Q_EMIT _screen->scroll()->refreshRequested();
        QTRY_COMPARE(getsOf(*_world->server, kBusinessPath).size(), std::size_t(2));
        QCOMPARE(getsOf(*_world->server, kBusinessPath)[1].queryValue("fresh"), QString("1"));
        QTRY_VERIFY(!_screen->loading());
    }

    // A failed first load shows its failure with a retry that asks without fresh; a failed later
    // load keeps the report shown and only ends the bar's progress line.
    void failures() {
        _world->server->answerSequence("GET", kBusinessPath,
                                       {Reply::json(errorJson("down", "Сервер считает"), 500),
                                        Reply::json(businessOf(30)), Reply::json(errorJson("down", "Нет"), 500)});
        _screen = qobject_cast<BusinessScreen*>(buildSectionPage(QStringLiteral("business"), _world->context()));
        _world->show(_screen.data(), QStringLiteral("BusinessScreen"));
        QTRY_VERIFY(_screen->findChild<EmptyState*>("biz-list"));
        auto* failed = _screen->findChild<EmptyState*>("biz-list");
        QCOMPARE(failed->title(), QString::fromUtf8("Отчёт не загрузился"));
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_VERIFY(_screen->report() && !_screen->loading());
        QVERIFY(!getsOf(*_world->server, kBusinessPath)[1].queryValue("fresh"));
        tapPeriod(90);
        QTRY_VERIFY(!_screen->loading());
        QVERIFY(_screen->errorText());
        QCOMPARE(_screen->report()->days, 30);
        QVERIFY(!_screen->findChild<EmptyState*>());
        QVERIFY(_screen->findChild<QWidget*>("biz-headline"));
        QVERIFY(!pills()->busy());
    }

    // A slow answer of a period left behind is dropped: the report is the one marked. The pull's
    // spinner ends when that slow load has ended.
    void newestPeriodWins() {
        serveByDays();
        open();
        _world->server->on("GET", kBusinessPath, [](const RecordedRequest& r) {
            const int days = r.queryValue("days").value_or("0").toInt();
            Reply reply = Reply::json(businessOf(days));
            return r.queryValue("fresh") ? reply.held("slow") : reply;
        });
        PullRefreshScroll* scroll = _screen->scroll();
        scroll->setRefreshing(true);
        Q_EMIT scroll->refreshRequested();
        QTRY_COMPARE(_world->server->heldCount("slow"), 1);
        tapPeriod(90);
        QTRY_VERIFY(_screen->report()->days == 90 && !_screen->loading());
        _world->server->release("slow");
        QTRY_VERIFY(!scroll->isRefreshing());
        QCOMPARE(_screen->report()->days, 90);
        QCOMPARE(pills()->days(), 90);
        QVERIFY(!_screen->loading());
    }

    void columnsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("two");
        QTest::newRow("999") << 999 << false;
        QTest::newRow("1000") << 1000 << true;
        QTest::newRow("420") << 420 << false;
    }
    void columnsByWidth() {
        QFETCH(int, width);
        QFETCH(bool, two);
        QCOMPARE(BusinessScreen::twoColumnsFor(width), two);
    }

    // In two columns the bands stand beside the headline; in one, under it.
    void columnsLaidOut() {
        serveByDays();
        open(1280);
        QTRY_VERIFY(_screen->twoColumns());
        auto* headline = _screen->findChild<QWidget*>("biz-headline");
        auto* bands = _screen->findChild<QWidget*>("biz-bands");
        QVERIFY(headline && bands);
        QTRY_VERIFY(bands->mapTo(_screen, QPoint()).x() > headline->mapTo(_screen, QPoint()).x() + headline->width() / 2);
        _world->navigator->resize(420, 900);
        QTRY_VERIFY(!_screen->twoColumns());
        headline = _screen->findChild<QWidget*>("biz-headline");
        bands = _screen->findChild<QWidget*>("biz-bands");
        QTRY_VERIFY(bands->mapTo(_screen, QPoint()).y() > headline->mapTo(_screen, QPoint()).y() + headline->height() - 1);
    }

    // The server's lists show only when present, one line each, as plain text.
    void serverTextLists() {
        _world->server->on("GET", kBusinessPath, [](const RecordedRequest&) {
            Json r = businessOf(30);
            r["capitalLines"] = Json::array({"<b>Худшая неделя</b>: −12 000 ₽", "Доллары: 1 200 $"});
            r["projectLines"] = Json::array({"Серверы: 3 000 ₽"});
            return Reply::json(r);
        });
        open();
        auto* capital = _screen->findChild<QWidget*>("biz-capital-risk");
        QVERIFY(capital);
        QVERIFY(_screen->findChild<QWidget*>("biz-project-expenses"));
        bool plain = false;
        for (QLabel* l : capital->findChildren<QLabel*>())
            if (l->text().startsWith("<b>")) plain = l->textFormat() == Qt::PlainText;
        QVERIFY(plain);
        serveByDays();
        tapPeriod(7);
        QTRY_VERIFY(_screen->report()->days == 7);
        QVERIFY(!_screen->findChild<QWidget*>("biz-capital-risk"));
        QVERIFY(!_screen->findChild<QWidget*>("biz-project-expenses"));
    }

    // Bad input: fifty bands with odd keys make fifty rows; an unreadable time leaves the line out.
    void manyBandsAndOddKeys() {
        _world->server->on("GET", kBusinessPath, [](const RecordedRequest&) {
            Json r = businessOf(30);
            r["generatedAt"] = "yesterday";
            Json bands = Json::array();
            for (int i = 0; i < 50; ++i) {
                Json b = r["bands"][0];
                b["key"] = i % 2 ? std::string("00-") + std::to_string(i) : std::string("99999999999999999999-1");
                bands.push_back(b);
            }
            r["bands"] = bands;
            return Reply::json(r);
        });
        open();
        auto* bands = _screen->findChild<QWidget*>("biz-bands");
        QVERIFY(bands);
        QCOMPARE(bands->findChildren<QWidget*>(QRegularExpression("^biz-bands-\\d+$")).size(), 50);
        QCOMPARE(bands->findChild<BusinessBlockRow*>("biz-bands-0")->block().title, QString("99999999999999999999-1"));
        QVERIFY(shownLabel(_screen, "biz-generated").isEmpty());
    }
};

QUANDREL_TEST(TstBusinessScreen);
#include "tst_business_screen.moc"
