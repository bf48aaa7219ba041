// The object panels' cost on the UI thread. The skins object over a cached 500-row board at
// 1280 and 420 px: opened and painted (p50, aim ≤ 40 ms), a tab switch with its repaint (≤ 10 ms),
// every row shown twenty at a time (p50 of a press ≤ 40 ms, as an open; the slowest printed) and scrolled through
// a frame at a time (≤ 8 ms a frame); the money object
// opened over cached balances (≤ 30 ms); 3,000 sales sorted each way (≤ 15 ms). Exits 1 when a
// figure misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <functional>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "objects/framework/trade_cache.h"
#include "objects/money/money_fixture.h"
#include "objects/money/money_object.h"
#include "objects/money/sales_list.h"
#include "objects/money/skins_object.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"

using namespace quandrel;
using test::Reply;

namespace {

double p50(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int gMisses = 0;

void report(const QString& figure, double value, double aim) {
    const bool met = value <= aim;
    if (!met) ++gMisses;
    qInfo("%-58s %9.3f ms   (aim ≤ %g)%s", qPrintable(figure), value, aim, met ? "" : "  MISSED");
}

const char* const kWeapons[] = {"AK-47", "M4A1-S", "AWP", "USP-S", "Glock-18", "Desert Eagle", "P250", "MP9"};
const char* const kFinishes[] = {"Redline", "Asiimov", "Slate", "Fade", "Printstream", "Kill Confirmed", "Neo-Noir"};
const char* const kWears[] = {"Factory New", "Minimal Wear", "Field-Tested", "Well-Worn", "Battle-Scarred"};
const char* const kStates[] = {"leading", "leading", "undercut", "stuck", "paused", "leading", "blocked", "noStock"};

Json board500() {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["cold"] = false;
    b["rows"] = Json::array();
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("%1 | %2 %3 (%4)")
                                 .arg(QString::fromLatin1(kWeapons[i % 8]), QString::fromLatin1(kFinishes[i % 7]))
                                 .arg(i)
                                 .arg(QString::fromLatin1(kWears[i % 5]));
        Json r = Json::object();
        r["marketHashName"] = name.toStdString();
        const bool paused = i % 9 == 4;
        r["listed"] = paused ? 0 : 1 + i % 4;
        r["selling"] = !paused;
        r["held"] = 2 + i % 5;
        r["locked"] = i % 6 == 0 ? 1 : 0;
        r["state"] = kStates[i % 8];
        r["ourPriceMinor"] = 15'000 + (i * 7919) % 900'000;
        r["rivalPriceMinor"] = 14'900 + (i * 7919) % 900'000;
        r["profitPerSaleMinor"] = (i * 131) % 40'000 - 8'000;
        r["soldMonth"] = i % 13;
        r["daysListed"] = i % 40;
        b["rows"].push_back(r);
    }
    return b;
}

std::vector<RecentSale> sales3000() {
    std::vector<RecentSale> out;
    out.reserve(3000);
    const QDateTime start(QDate(2026, 9, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 3000; ++i) {
        RecentSale s;
        s.id = QStringLiteral("sale-%1").arg(i);
        s.marketHashName = QStringLiteral("%1 | %2 (%3)")
                               .arg(QString::fromLatin1(kWeapons[i % 8]), QString::fromLatin1(kFinishes[(i / 8) % 7]),
                                    QString::fromLatin1(kWears[i % 5]));
        s.price = 10'000 + (i * 7919) % 500'000;
        s.currency = QStringLiteral("RUB");
        if (i % 7) s.netProfit = (i * 131) % 30'000 - 6'000;
        if (i % 5) s.costMinor = *s.price - 4'000;
        s.confirmedAt = start.addSecs(qint64(i) * 2591);
        out.push_back(std::move(s));
    }
    return out;
}

void waitExposed(QWidget& w) {
    QElapsedTimer t;
    t.start();
    while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Lays out and paints what is pending, as a frame would, with the queued calls a turn of the loop
// runs before it paints (a widget's show put off by its layout among them).
void frame(QWidget& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.repaint();
}

// The p50 of 15 openings of a panel: the last one goes before the clock starts (its teardown is
// not this one's open). Settled, each waits too until what the first frame left to the next turns
// (a body shown later, deferred deletes) is done and painted.
double openings(QScrollArea& area, const std::function<QWidget*()>& make, bool settled) {
    std::vector<double> open;
    for (int i = 0; i < 15; ++i) {
        delete area.takeWidget();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        area.setWidget(make());
        frame(area);
        if (settled) {
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            frame(area);
        }
        open.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return p50(open);
}

}  // namespace

class BenchObjects final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

private Q_SLOTS:
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(board500()));
        std::vector<Json> balances;
        for (int i = 0; i < 6; ++i) {
            const QByteArray id = "acc-" + QByteArray::number(i);
            balances.push_back(test::balanceJson(id.constData(), 1'000'000 + i * 370'000, i % 3 ? "RUB" : "USD"));
        }
        _f.server().answer("GET", QStringLiteral("/accounts/balances"), Reply::json(test::balancesAnswer(balances)));
        // The board goes into the request cache once; every object below opens from it.
        SkinsObject warm(nullptr);
        QSignalSpy loaded(&warm, &SkinsObject::loaded);
        warm.show();
        QVERIFY(loaded.wait(10000));
    }
    void cleanupTestCase() { _f.down(); }

    void skins() {
        for (int width : {1280, 420}) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            report(QStringLiteral("skins, opened from the cache, %1 px").arg(width),
                   openings(area, [] { return new SkinsObject(nullptr); }, false), 40);

            auto* o = static_cast<SkinsObject*>(area.widget());
            std::vector<double> tabs;
            const QString keys[] = {QStringLiteral("paused"), QStringLiteral("attention"), QStringLiteral("all"),
                                    QStringLiteral("selling")};
            for (int i = 0; i < 24; ++i) {
                QElapsedTimer t;
                t.start();
                o->pick(keys[i % 4]);
                frame(area);
                tabs.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("skins, tab switch, %1 px").arg(width), p50(tabs), 10);

            o->pick(QStringLiteral("all"));
            std::vector<double> more;
            while (o->shown() < o->visible().size()) {
                QElapsedTimer t;
                t.start();
                o->showMore();
                frame(area);
                more.push_back(double(t.nsecsElapsed()) / 1e6);
                QCoreApplication::processEvents();
            }
            report(QStringLiteral("skins, 20 rows more, %1 px").arg(width), p50(more), 40);
            qInfo("%-58s %9.3f ms", qPrintable(QStringLiteral("skins, 20 rows more, the slowest, %1 px").arg(width)),
                  *std::max_element(more.begin(), more.end()));
            // The rows' layout settles over a few turns before the scroll bar knows the height.
            for (int i = 0; i < 5; ++i) {
                frame(area);
                QCoreApplication::processEvents();
            }
            std::vector<double> scroll;
            QScrollBar* bar = area.verticalScrollBar();
            for (int y = 0; y < bar->maximum(); y += 120) {
                QElapsedTimer t;
                t.start();
                bar->setValue(y);
                frame(area);
                scroll.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            QVERIFY2(!scroll.empty(), "the shown rows did not outgrow the view");
            report(QStringLiteral("skins, %1 rows scrolled, a frame, %2 px").arg(o->visible().size()).arg(width),
                   p50(scroll), 8);
        }
    }

    void money() {
        for (int width : {1280, 420}) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            // The desktop's live store holds the balances: the objects open over what it read.
            const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
            ShellLive live(client, [client] { return client; });
            QVERIFY(test::settle(live.readBalances()).ok());
            const auto opened = [&area, &live](bool settled) {
                return openings(area, [&live] { return new MoneyObject(&live); }, settled);
            };
            report(QStringLiteral("money, opened, %1 px").arg(width), opened(false), 30);
            report(QStringLiteral("money, opened and settled, %1 px").arg(width), opened(true), 30);
        }
    }

    void salesSort() {
        const std::vector<RecentSale> sales = sales3000();
        std::vector<double> took;
        for (int i = 0; i < 20; ++i) {
            const SalesSort sort = SalesSort(i % 5);
            QElapsedTimer t;
            t.start();
            const auto sorted = sortedSales(sales, sort, i % 2 == 0);
            took.push_back(double(t.nsecsElapsed()) / 1e6);
            QVERIFY(sorted.size() == sales.size());
        }
        report(QStringLiteral("3000 sales sorted"), p50(took), 15);
    }

};

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchObjects bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    return failed != 0 || gMisses != 0 ? 1 : 0;
}
#include "bench_objects.moc"
