/*
 * Drives the widgets that lead to a skin's sales chart, and the sheet that shows it, with clicks
 * and drags on live windows. Before each test a signed-in scope is built, a 1000 × 800 window
 * becomes the host of overlays, and a recorder goes into the scope's services slot. Widgets given
 * that scope's context end up calling the recorder, and the tests read what it noted. Sheets are
 * opened from coroutines, so the tests wait for them instead of looking at once.
 */
#include <QtTest>
#include <QLabel>
#include <QPushButton>

#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "platform/sheets.h"
#include "story_fixture.h"
#include "test_registry.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"
#include "widgets/skin_story/sales_chart_view.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kOpenerSkin = QStringLiteral("AK-47 | Redline (Field-Tested)");

// Records what the views ask of the skin services, and whether a sheet was still up then.
class RecordingServices final : public SkinServices {
public:
    QStringList charts;
    QStringList dives;
    // Starts true so that a check for false passes only after a history was really asked for.
    bool sheetUpAtDive = true;
    QWidget* host = nullptr;
    void showSalesChart(QWidget*, const QString& name) override { charts << name; }
    void showSkinDive(QWidget*, const QString& name, const std::optional<RecentSale>& sale) override {
        dives << name;
        // QVERIFY returns from this function when it fails, which leaves the flag below as it was.
        QVERIFY(!sale);
        sheetUpAtDive = false;
        for (auto* s : host->findChildren<ModalSheet*>())
            if (s->isVisible()) sheetUpAtDive = true;
    }
};

}  // namespace

// The ways into a skin's chart: the "график" link, the tap wrapper and its tooltip, and the
// chart sheet whose history button closes it before the history opens.
class TstChartOpeners final : public QObject, SignedInStory {
    Q_OBJECT

    std::unique_ptr<QWidget> _host;
    // The scope's slot is given this object's address, so it is a member that outlives the scope
    // of each test.
    RecordingServices _services;

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        PacedAnimation::setMotionReduced(true);
    }
    void init() {
        signedInStart();
        _host = std::make_unique<QWidget>();
        _host->resize(1000, 800);
        OverlayHost::set(_host.get());
        _host->show();
        _services.charts.clear();
        _services.dives.clear();
        _services.host = _host.get();
        _f->scope->get<SkinServicesSlot>().install(&_services);
    }
    void cleanup() {
        // The slot is emptied while the scope still exists, since signedInStop destroys it, and
        // the overlay host is cleared before its window goes.
        _f->scope->get<SkinServicesSlot>().install(nullptr);
        OverlayHost::set(nullptr);
        _host.reset();
        signedInStop();
    }

    void theLinkAndTheTapOpenTheChartOfTheirSkin() {
        SalesChartButton link(kOpenerSkin, _f->context());
        QCOMPARE(link.objectName(), "sales-chart-button-" + kOpenerSkin);
        QCOMPARE(link.text(), QStringLiteral("график"));
        QVERIFY(link.minimumWidth() >= 44 && link.minimumHeight() >= 44);
        QTest::mouseClick(&link, Qt::LeftButton);

        auto* icon = new QLabel(QStringLiteral("icon"));
        SkinChartTap tap(kOpenerSkin, icon, _f->context());
        tap.resize(80, 80);
        tap.show();
        // anywhere on the box, not only on the child
        QTest::mouseClick(&tap, Qt::LeftButton, {}, QPoint(78, 78));
        QCOMPARE(_services.charts, (QStringList{kOpenerSkin, kOpenerSkin}));
        QCOMPARE(DelayedTip::of(&tap)->delayMs(), 500);
        QCOMPARE(tap.toolTip(), QStringLiteral("График продаж на маркете"));
    }

    // A window under 600 px is a touch screen: the tap's box grows to 24 × 24 round a small child
    // kept at its start, and a press anywhere on it opens the chart; elsewhere the box is the child's.
    void onATouchScreenTheTapGrowsRoundASmallChild_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QSize>("box");
        QTest::newRow("touch") << 400 << QSize(24, 24);
        QTest::newRow("desktop") << 800 << QSize(10, 10);
    }
    void onATouchScreenTheTapGrowsRoundASmallChild() {
        QFETCH(int, windowWidth);
        QFETCH(QSize, box);
        QWidget window;
        window.resize(windowWidth, 300);
        QPixmap picture(10, 10);
        picture.fill(Qt::cyan);
        auto* icon = new QLabel;
        icon->setPixmap(picture);
        auto* tap = new SkinChartTap(kOpenerSkin, icon, _f->context(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tap->adjustSize();
        QCOMPARE(tap->size(), box);
        QCOMPARE(icon->mapTo(tap, QPoint(0, 0)), QPoint(0, 0));
        // The press lands 2 px inside the far corner: at (22, 22) on touch, well off the 10 × 10
        // picture, and at (8, 8), on the picture, otherwise.
        QTest::mouseClick(tap, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() - 2));
        QCOMPARE(_services.charts, QStringList{kOpenerSkin});
    }

    void theSheetClosesBeforeTheHistoryOpens() {
        // The server drops the chart request, so the button, the view and its period have to be
        // there without any chart data.
        _rest.server->answer("GET", "/items/sales-chart", Reply::hangUp());
        launch(openSalesChartSheet(_host.get(), _f->context(), kOpenerSkin));
        QPushButton* copies = nullptr;
        QTRY_VERIFY((copies = _host->findChild<QPushButton*>("sales-chart-copies")) != nullptr);
        QCOMPARE(copies->text(), QStringLiteral("Мои закупки и продажи этого скина"));
        auto* sheet = _host->findChild<DraggableSheet*>();
        QVERIFY(sheet);
        QCOMPARE(sheet->share(), 0.78);
        QVERIFY(_host->findChild<SalesChartView*>());
        QCOMPARE(_host->findChild<SalesChartView*>()->period(), ChartPeriod::week);
        QTest::mouseClick(copies, Qt::LeftButton);
        QTRY_COMPARE(_services.dives, QStringList{kOpenerSkin});
        // The flag was taken inside showSkinDive, at the moment of the request; a look at the
        // sheet here would come too late to tell the order.
        QVERIFY(!_services.sheetUpAtDive);
    }

    void theSheetDragsBetweenItsLimits_data() {
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("closed");
        // Dragging by dy takes dy / 800 off the starting share of 0.78: 80 gives 0.68 and 304
        // gives exactly 0.40. 600 would give 0.03, so the share stops at 0.40, but having been
        // dragged that far the sheet closes when released.
        QTest::newRow("up past the top stops at 96 %") << -2000.0 << 0.96 << false;
        QTest::newRow("a little down") << 80.0 << 0.68 << false;
        QTest::newRow("down to the least stays") << 304.0 << 0.40 << false;
        QTest::newRow("far down closes") << 600.0 << 0.40 << true;
    }
    void theSheetDragsBetweenItsLimits() {
        QFETCH(double, dy);
        QFETCH(double, share);
        QFETCH(bool, closed);
        auto* content = new QWidget;
        auto* sheet = new DraggableSheet(content, 0.78);
        bool done = false;
        connect(sheet, &ModalSheet::finished, this, [&done] { done = true; });
        // The sheet comes in as a parameter because parameters are copied into the coroutine's
        // frame; a capture would live in the lambda, a temporary gone after this statement.
        launch([](DraggableSheet* s) -> QCoro::Task<> { co_await ModalSheet::present(s); }(sheet));
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(content->height(), 624);  // 78 % of 800
        sheet->dragBy(dy);
        QVERIFY(qAbs(sheet->share() - share) < 1e-9);
        QCOMPARE(content->width(), 760);  // full width up to a readable maximum
        sheet->release();
        QCOMPARE(done, closed);
        // A sheet left open would keep its coroutine waiting, and the handler above refers to a
        // local of this function.
        if (!closed) sheet->finish();
    }
};

QUANDREL_TEST(TstChartOpeners);
#include "tst_chart_openers.moc"
