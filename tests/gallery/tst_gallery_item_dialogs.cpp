// The floor editor (top, and scrolled to its back-test and comparison), and the settings
// history, over a window in the light and dark looks, wide and narrow, saved as PNGs under the
// build folder (gallery/) for people to look at.
#include <QtTest>
#include <QScrollArea>
#include <QScrollBar>

#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/policy_backtest.h"
#include "widgets/items/settings_history.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// The item both dialogs open on. Its id is part of the settings-history path registered below, so
// the two have to change together. The floor of 221000 lies 23000 above the purchase price of
// 198000.
Json floorGalleryItem() {
    return Json{{"id", "it-7"},
                {"marketAccountId", "acc-7f3a-main"},
                {"marketHashName", "AK-47 | Redline (Field-Tested)"},
                {"minPrice", 221000},
                {"undercutStep", 100},
                {"enabled", true},
                {"frontVisibleCount", 3},
                {"purchasePrice", 198000},
                {"holdBelowCost", true},
                {"autoFloorEnabled", true},
                {"lastAutoFloorAdjustedAt", "2026-03-04T21:10:00Z"},
                {"thinMarketSpreadPct", 1.7},
                {"version", 12}};
}

// The counts agree with each other: 7 cleared and 2 priced out make the 9 sales, and 7 of 9 is
// 77.8 percent. Only the currency, the estimated revenue and the margin vary.
Json floorGalleryLine(const char* currency, qint64 revenue, qint64 margin) {
    return Json{{"currency", currency},         {"salesConsidered", 9},      {"estimatedClearedCount", 7},
                {"estimatedPricedOutCount", 2}, {"clearRatePercent", 77.8}, {"estimatedRevenue", revenue},
                {"actualRevenue", 1968000},     {"estimatedMargin", margin}};
}

// Makes the reply depend on the step, so that scenarios with different steps show different
// figures. A step of 100 gives a score of 64.2 - 5 = 59.2, a revenue of 2006000 and a margin of
// 171000. The cast keeps the fraction, as 10 / 20 in integers would be 0. Steps above 1284 would
// take the score below zero.
Json floorGallerySimulation(qint64 step) {
    return Json{{"windowDays", 30},
                {"snapshotCount", 1440},
                {"salesConsidered", 9},
                {"latestHypotheticalTarget", {{"price", 228400}, {"currency", "RUB"}, {"asOf", "2026-03-05T09:00:00Z"}}},
                {"saleProbability",
                 {{"available", true},
                  {"scorePercent", 64.2 - double(step) / 20},
                  {"dataScope", "item"},
                  {"sampleSize", 212},
                  {"soldWithinDays", 7},
                  {"methodology", "Доля выставленных по похожей цене копий, что продались за 7 дней"}}},
                {"perCurrency", Json::array({floorGalleryLine("RUB", 2010000 - step * 40, 174000 - step * 30)})},
                {"caveat", "Оценка по прошлым ценам конкурентов: будущий рынок может вести себя иначе."}};
}

// Newest entry first. The top one repeats the floor, visible count and hold setting of
// floorGalleryItem(), so the history ends at the item's current state.
Json floorGalleryHistory() {
    auto entry = [](const char* id, const char* at, qint64 floor, Json extra) {
        Json e{{"id", id}, {"minPrice", floor}, {"enabled", true}, {"createdAt", at}};
        // Keys in `extra` replace the defaults: h-4 turns `enabled` to false, while an empty
        // object leaves the entry as it is.
        for (auto it = extra.begin(); it != extra.end(); ++it) e[it.key()] = it.value();
        return e;
    };
    return Json{{"history", Json::array({
        entry("h-6", "2026-03-05T09:30:00Z", 221000, Json{{"frontVisibleCount", 3}, {"holdBelowCost", true}}),
        entry("h-5", "2026-03-03T18:05:00Z", 215000, Json{{"frontVisibleCount", 3}, {"autoBuyEnabled", true}}),
        entry("h-4", "2026-02-27T12:40:00Z", 209900, Json{{"enabled", false}}),
        entry("h-3", "2026-02-20T07:00:00Z", 205000, Json::object()),
        entry("h-2", "2026-02-11T15:15:00Z", 199000, Json{{"holdBelowCost", true}}),
        entry("h-1", "2026-02-01T10:00:00Z", 189000, Json::object()),
    })}};
}

}  // namespace

class GalleryItemDialogsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // Swallows the exceptions handed to the reporter, so that nothing is reported from a test
        // run.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        // Pins local time to UTC+3, so that pictures don't follow the machine's zone. The floor
        // change at 21:10 UTC on 4 March falls at 00:10 on 5 March in local time.
        qputenv("TZ", "Europe/Moscow");
    }

    void dialogs_data() { test::galleryRows({.pages = {"editor", "editor-results", "editor-options", "history"}}); }
    void dialogs() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        test::FakeServer server;
        holder<ServerReach>().resetForTests();
        // The server is new for each row, so its address has to be set again before the sign-in
        // and before a dialog reads from it.
        holder<ServerUrlHolder>().set(server.baseUrl());
        test::signInAs(QStringLiteral("u1"));
        server.answerJson("GET", "/items/suggested-decoy-count",
                          Json{{"suggestedFrontVisibleCount", 5}, {"basis", "depth"}, {"distinctCompetitorPrices", 6},
                               {"recentSaleCount", 31}});
        // Answers from the step in the request, so each scenario gets its own figures. The body
        // must carry `undercutStep` as a number, or get() throws.
        server.on("POST", "/items/simulate-policy", [](const test::RecordedRequest& r) {
            return test::Reply::json(floorGallerySimulation(r.json()["undercutStep"].get<qint64>()));
        });
        server.answerJson("GET", "/items/it-7/settings-history", floorGalleryHistory());

        const AppTheme& theme = look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light();
        QWidget host;
        theme.applyTo(&host);
        host.resize(width, 900);
        OverlayHost::set(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const TrackedItem item = TrackedItem::fromJson(floorGalleryItem());
        std::shared_ptr<test::Outcome<bool>> result;
        if (page == QLatin1String("history")) {
            // Started and not settled, because the dialog's result comes only once it is closed.
            // The outcome is kept until the end of the row, where its finish is awaited.
            result = test::start(openSettingsHistoryDialog(&host, f.context(), item, QStringLiteral("RUB")));
            QTRY_VERIFY(host.findChild<SettingsHistoryDialog*>());
            QTRY_VERIFY(host.findChild<QWidget*>(QStringLiteral("history-list")));
        } else {
            result = test::start(showEditFloorDialog(&host, f.context(), QStringLiteral("RUB"), item,
                                                     QStringLiteral("AK-47 | Redline (Field-Tested)")));
            QTRY_VERIFY(host.findChild<EditFloorDialog*>());
            auto* editor = host.findChild<EditFloorDialog*>();
            // The first half guards the second while the suggestion has not been made yet.
            QTRY_VERIFY(editor->findChild<DecoyCountSuggestion*>() &&
                        editor->findChild<DecoyCountSuggestion*>()->isVisible());
            if (page == QLatin1String("editor-options")) {
                // The options at the end of the column, with a refused gap under them.
                editor->findChild<TextField*>(QStringLiteral("edit-floor-gap"))->setText(QStringLiteral("0"));
                editor->save();
                // Lets the refusal's text take its place in the layout first. Otherwise the scroll
                // bar's maximum could still be the old one and the end of the column would be cut
                // off.
                QCoreApplication::processEvents();
                auto* scroll = editor->findChild<QScrollArea*>(QStringLiteral("edit-floor-scroll"));
                QVERIFY(scroll);
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            }
            if (page == QLatin1String("editor-results")) {
                auto* section = editor->findChild<PolicyBacktestSection*>();
                section->backtest();
                section->addScenario();
                // The step fields share one object name, so last() is taken for the row that
                // addScenario() has just added. The text has to be in before compare() runs.
                section->findChildren<TextField*>(QStringLiteral("scenario-step")).last()->setText(QStringLiteral("3"));
                section->compare();
                QTRY_VERIFY(section->comparisonResults().has_value());
                QTRY_VERIFY(section->backtestResult().has_value());
                QCoreApplication::processEvents();
                auto* scroll = editor->findChild<QScrollArea*>(QStringLiteral("edit-floor-scroll"));
                auto* cards = editor->findChild<QWidget*>(QStringLiteral("comparison-row"));
                QVERIFY(scroll && cards);
                QCoreApplication::processEvents();
                // Scrolls just far enough to show the comparison, with 40 px to spare above or
                // below. The events processed before this give the new cards their final position.
                scroll->ensureWidgetVisible(cards, 0, 40);
            }
        }
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        test::settleForShot(&host, 50);
        const QImage image = host.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/item-dialogs-%1-%2-%3.png").arg(page, look).arg(width);
        QVERIFY(test::savePng(image, file));
        QVERIFY2(hasContent(image), qPrintable(file));

        // The dialog lies within the window.
        QWidget* dialog = page == QLatin1String("history") ? static_cast<QWidget*>(host.findChild<SettingsHistoryDialog*>())
                                                           : static_cast<QWidget*>(host.findChild<EditFloorDialog*>());
        // The corner is mapped into the window's coordinates. right() is left + width - 1, so a
        // dialog 420 wide at 0 in a 420 window ends at 419 and passes. Only the horizontal edges
        // are checked.
        const QRect r(dialog->mapTo(&host, QPoint(0, 0)), dialog->size());
        QVERIFY2(r.left() >= 0 && r.right() < width, qPrintable(file));
        // Closing the sheet lets the dialog's task end. It must be done before this function
        // returns, because the window, server and scope it works with are locals.
        if (auto* sheet = host.findChild<ModalSheet*>()) sheet->finish();
        QTRY_VERIFY(result->done);
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(GalleryItemDialogsTest);
#include "tst_gallery_item_dialogs.moc"
