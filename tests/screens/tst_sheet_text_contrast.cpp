// Every text of the demo's sheets and dialogs reads on the sheet's surface: each shown label,
// button and field held to the theme's least contrast against what is painted under it, in the
// dark and light looks and after a switch of look with the sheet open. The sheets are laid over
// the window as the app lays them, above the root view that takes the look (the window itself
// keeps the application's palette).
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "screens/skins/skin_board_rules.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skins_screen.h"
#include "test_registry.h"
#include "text_contrast.h"
#include "models/balance_records.h"
#include "models/item_records.h"
#include "models/market_account.h"
#include "screens/funds/transfer_dialog.h"
#include "screens/skins/skin_filter_sheet.h"
#include "services/action_confirm.h"
#include "widgets/action_confirm_dialog.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/items/purchase_price.h"
#include "widgets/skin_story/sales_chart_sheet.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "widgets/skin_story/skin_copies.h"
#include "widgets/skin_story/skin_dive.h"
#include "l10n/team_decision_texts.h"
#include "models/team_proposals.h"
#include "platform/date_sheets.h"
#include "screens/analytics/health_dialogs.h"
#include "screens/entry/pending/pending_dialogs.h"
#include "screens/funds/emergency_sale.h"
#include "screens/funds/limit_dialogs.h"
#include "screens/funds/sweep_dialogs.h"
#include "screens/team/board_tab.h"
#include "screens/team/proposal_screen.h"
#include "screens/team/team_views.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/items/explain_line.h"
#include "widgets/items/settings_history.h"
#include "objects/framework/object_forms.h"
#include "screens/accounts/venue_keys.h"
#include "screens/funds/checkout_history_sheet.h"
#include "widgets/gates/guard_codes_sheet.h"

using namespace quandrel;

namespace {

const char* const kContrastSkin = "AK-47 | Redline (Field-Tested)";

const AppTheme& stcLook(const QString& name) { return name == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light(); }

// The runner's window with the app's root view in it: the root takes the look, the window
// keeps what the application gives every window.
struct LookWindow {
    QWidget window;
    QWidget* root;
    LookWindow(const AppTheme& look, QSize size) : root(new QWidget(&window)) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(root);
        look.applyTo(root);
        OverlayHost::set(root);
        window.resize(size);
        window.show();
    }
    ~LookWindow() { OverlayHost::set(nullptr); }
};

// Rows: the look the sheet opens in and the one it is read in (a switch while it is open).
void lookRows() {
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("read");
    QTest::newRow("dark") << "dark" << "dark";
    QTest::newRow("light") << "light" << "light";
    QTest::newRow("dark-to-light") << "dark" << "light";
    QTest::newRow("light-to-dark") << "light" << "dark";
}

TrackedItem stcItem() {
    return TrackedItem::fromJson(Json{{"id", "it-7"},
                                      {"marketAccountId", "acc-7f3a-main"},
                                      {"marketHashName", kContrastSkin},
                                      {"minPrice", 221000},
                                      {"undercutStep", 100},
                                      {"enabled", true},
                                      {"frontVisibleCount", 3},
                                      {"purchasePrice", 198000},
                                      {"version", 12}});
}

std::vector<AccountBalance> stcBalances() {
    return BalancesAnswer::fromJson(test::demoAnswers().at("GET /accounts/balances")).balances();
}

QCoro::Task<> stcNothing() { co_return; }
QCoro::Task<std::optional<LineExplanation>> stcExplanation(QString) {
    co_return LineExplanation::fromJson(Json{{"kind", "price"},
                                             {"title", "Цена снижена"},
                                             {"what", "Бот перебил конкурента на шаг."},
                                             {"action", "person"},
                                             {"todo", "Проверьте нижний порог."}});
}

// Opens one of the demo's sheets and dialogs over the window.
void stcOpen(const QString& dialog, const AppContext& ctx, QWidget* over) {
    const QString name = QString::fromLatin1(kContrastSkin);
    if (dialog == QLatin1String("purchase-price")) {
        PurchasePriceDialog::Send send = [](qint64) { return stcNothing(); };
        (void)test::start(showSkinPurchasePriceDialog(QStringLiteral("RUB"), name, 198000, std::move(send), over));
    } else if (dialog == QLatin1String("edit-floor")) {
        (void)test::start(showEditFloorDialog(over, ctx, QStringLiteral("RUB"), stcItem(), name));
    } else if (dialog == QLatin1String("list-item")) {
        ListItemArgs args;
        args.subtitle = name;
        args.currencyOf = [](const std::optional<QString>&) { return QStringLiteral("RUB"); };
        args.quantity = 3;
        args.marketHashName = name;
        args.accountId = QStringLiteral("acc-7f3a-main");
        args.submit = [](ListingValues) { return stcNothing(); };
        (void)test::start(showListItemDialog(ctx, std::move(args), over));
    } else if (dialog == QLatin1String("transfer")) {
        std::vector<AccountBalance> all = stcBalances();
        std::vector<MarketAccount> accounts;
        for (const Json& a : test::demoAnswers().at("GET /accounts").at("accounts")) accounts.push_back(MarketAccount::fromJson(a));
        const AccountBalance source = all.front();
        (void)test::start(runTransferDialog(ctx, source, std::move(all), std::nullopt, over, AccountRights::of(accounts)));
    } else if (dialog == QLatin1String("confirm")) {
        ActionConfirmAsk ask;
        ask.action = QStringLiteral("transfer");
        ask.message = QStringLiteral("Введите код из письма");
        ask.sentTo = QStringLiteral("u***@mail.ru");
        ask.refusal = QStringLiteral("Код не подошёл");
        (void)test::start(showActionConfirmDialog(ask, {}, over));
    } else if (dialog == QLatin1String("skin-filter")) {
        (void)test::start(showSkinFilterSheet(SkinFilter::empty(), [](const SkinFilter&) { return qint64(12); }, over));
    } else if (dialog == QLatin1String("sales-chart")) {
        (void)test::start(openSalesChartSheet(over, ctx, name));
    } else if (dialog == QLatin1String("skin-dive")) {
        (void)test::start(openSkinDive(over, ctx, name, std::nullopt));
    } else if (dialog == QLatin1String("trade-limit")) {
        (void)test::start(openDailyTradeLimitDialog(ctx, stcBalances().front(), over));
    } else if (dialog == QLatin1String("auto-buy-cap")) {
        (void)test::start(openAutoBuyCapDialog(ctx, stcBalances().front(), over));
    } else if (dialog == QLatin1String("pay-password")) {
        (void)test::start(openPayPasswordDialog(ctx, stcBalances().front(), over));
    } else if (dialog == QLatin1String("sweep")) {
        (void)test::start(askSweep(stcBalances(), over));
    } else if (dialog == QLatin1String("emergency-sale")) {
        (void)test::start(askEmergencySale(stcBalances().front(), over));
    } else if (dialog == QLatin1String("date")) {
        (void)test::start(pickDate(QDate(2026, 1, 1), QDate(2026, 12, 15), QDate(2026, 12, 3), over));
    } else if (dialog == QLatin1String("time")) {
        (void)test::start(pickTime(QTime(9, 30), over));
    } else if (dialog == QLatin1String("date-range")) {
        (void)test::start(pickDateRange(QDate(2026, 1, 1), QDate(2026, 12, 15),
                                        DayRange{QDate(2026, 12, 1), QDate(2026, 12, 7)}, over));
    } else if (dialog == QLatin1String("team-new-task")) {
        (void)test::start(askNewTask(over));
    } else if (dialog == QLatin1String("team-reject")) {
        namespace tdt = teamDecisionTexts;
        (void)test::start(askTeamText(over, tdt::kReject, tdt::kRejectHint, tx(tdt::kRejectTitleA) + QStringLiteral("38?"),
                                      true, tx(tdt::kRejectNote)));
    } else if (dialog == QLatin1String("team-accept-code")) {
        const Proposal proposal = ProposalDetail::fromJson(test::demoAnswers().at("GET /team/proposals/38")).proposal;
        (void)test::start(askAcceptCode(over, proposal));
    } else if (dialog == QLatin1String("confirm-sheet")) {
        ConfirmAsk ask;
        ask.title = QStringLiteral("Удалить запись?");
        ask.text = QStringLiteral("Запись пропадёт из списка.");
        ask.cancel = QStringLiteral("Отмена");
        ask.action = QStringLiteral("Удалить");
        ask.name = QStringLiteral("stc-confirm");
        (void)test::start(confirmSheet(ask, over));
    } else if (dialog == QLatin1String("report-message")) {
        (void)test::start(reportMessage(QStringLiteral("stc-report"), QStringLiteral("С возвращением"),
                                        QStringLiteral("За неделю продано 12 копий."), QStringLiteral("Закрыть"), over));
    } else if (dialog == QLatin1String("explain-line")) {
        ExplainFn explain = stcExplanation;
        (void)test::start(showLineExplanation(std::move(explain), QStringLiteral("Цена снижена до 2 210 ₽"), over));
    } else if (dialog == QLatin1String("entry-pay-password")) {
        (void)test::start(askPayPassword(over));
    } else if (dialog == QLatin1String("account-deletion")) {
        (void)test::start(confirmAccountDeletion(over));
    } else if (dialog == QLatin1String("checkout-history")) {
        openCheckoutHistorySheet(ctx, stcBalances().front(), over);
    } else if (dialog == QLatin1String("guard-codes")) {
        (void)test::start(showGuardCodesSheet(ctx, over));
    } else if (dialog == QLatin1String("venue-key")) {
        const MarketAccount account = MarketAccount::fromJson(test::demoAnswers().at("GET /accounts").at("accounts").at(0));
        (void)test::start(showVenueKeyDialog(ctx, QPointer<QWidget>(over), account, marketKeySpec()));
    } else if (dialog == QLatin1String("object-confirm")) {
        (void)test::start(objConfirm(over, QStringLiteral("Снять все копии с продажи?"), QStringLiteral("Снять с продажи"),
                                     QStringLiteral("Снять"), true, QStringLiteral("СНЯТЬ")));
    } else if (dialog == QLatin1String("object-tell")) {
        QList<ObjToldLine> lines{{QStringLiteral("Продано 3 копии"), tone::green},
                                 {QStringLiteral("Не продано 1"), tone::red},
                                 {QStringLiteral("Ждут 2"), tone::muted}};
        (void)test::start(objTell(over, QStringLiteral("Итог"), QStringLiteral("Что вышло"), lines, QStringLiteral("Закрыть")));
    } else if (dialog == QLatin1String("settings-history")) {
        (void)test::start(openSettingsHistoryDialog(over, ctx, stcItem(), QStringLiteral("RUB")));
    }
}

}  // namespace

class TstSheetTextContrast final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The skin's sheet over the demo's board: its head, lines, chart, copies and the bot's read.
    void skinSheet_data() { lookRows(); }
    void skinSheet() {
        QFETCH(QString, opened);
        QFETCH(QString, read);
        test::ObjectGalleryScope demo(opened, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        demo.serveEveryDemoGet();
        demo.serveDemoByQuery({"/items/board/copies", "/accounts/why-not-selling", "/items/sales-chart"});
        setSkinsClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC); });
        LookWindow w(stcLook(opened), QSize(1280, 900));
        auto* screen = new SkinsScreen(demo.scope.context());
        w.root->setLayout(new QVBoxLayout);
        w.root->layout()->addWidget(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_VERIFY(screen->body() == SkinsScreen::Body::list);
        std::optional<SkinBoardRow> row;
        for (const SkinBoardRow& r : screen->visibleRows())
            if (r.marketHashName == QLatin1String(kContrastSkin)) row = r;
        QVERIFY(row);
        launch(screen->openDetail(*row, screen->board()->currency));
        QTRY_VERIFY(w.window.findChild<SkinDetailSheet*>());
        auto* sheet = w.window.findChild<SkinDetailSheet*>();
        QTRY_VERIFY(!sheet->diagnosing());
        QTRY_VERIFY(!sheet->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^skin-copy-"))).isEmpty());
        if (read != opened) stcLook(read).applyTo(w.root);
        test::settleForShot(&w.window, 50);

        const test::TextReading texts = test::readTexts(sheet);
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        QCOMPARE(texts.unseen, 0);
        for (const char* start : {"Копии на складе", "Продажи на маркете", "№ ", "Закупка ", "Наша цена", "Разбор бота"})
            QVERIFY2(texts.measuredText(QString::fromUtf8(start)), start);
        if (auto* s = w.window.findChild<ModalSheet*>()) s->finish();
        setSkinsClock({});
    }

    // The other sheets and dialogs the demo opens, each with what the demo answers.
    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("read");
        const char* const dialogs[] = {"purchase-price", "edit-floor",    "list-item",       "transfer",
                                       "confirm",        "sales-chart",   "skin-dive",       "skin-filter",
                                       "trade-limit",    "auto-buy-cap",  "pay-password",    "sweep",
                                       "emergency-sale", "date",          "time",            "date-range",
                                       "team-new-task",  "team-reject",   "team-accept-code", "confirm-sheet",
                                       "report-message", "explain-line",  "entry-pay-password", "account-deletion",
                                       "settings-history", "checkout-history", "guard-codes", "venue-key",
                                       "object-confirm", "object-tell"};
        const char* const looks[][2] = {{"dark", "dark"}, {"light", "light"}, {"dark", "light"}, {"light", "dark"}};
        for (const char* d : dialogs)
            for (const auto& l : looks)
                QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(QLatin1String(d), QLatin1String(l[0]), QLatin1String(l[1]))))
                    << d << l[0] << l[1];
    }
    void dialogs() {
        QFETCH(QString, dialog);
        QFETCH(QString, opened);
        QFETCH(QString, read);
        test::ObjectGalleryScope demo(opened, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        demo.serveEveryDemoGet();
        demo.serveDemoByQuery({"/items/board/copies", "/items/sales-chart", "/items/market-price"});
        demo.serveDemo({"/accounts/sales/history"});
        LookWindow w(stcLook(opened), QSize(1280, 900));
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        stcOpen(dialog, demo.scope.context(), &w.window);
        QTRY_VERIFY(w.window.findChild<ModalSheet*>());
        ModalSheet* sheet = w.window.findChild<ModalSheet*>();
        QTRY_VERIFY(sheet->isVisible());
        // What each asks at its first show has come in.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Spinner* s : sheet->content()->findChildren<Spinner*>())
                    if (s->isVisible()) return false;
                return true;
            }(),
            5000);
        // Typed text is read too.
        if (auto* typed = sheet->content()->findChild<QLineEdit*>(QStringLiteral("confirm-type-back"))) typed->setText(QStringLiteral("СН"));
        if (auto* explained = sheet->content()->findChild<ExplainLineDialog*>())
            QTRY_VERIFY(explained->stage() != ExplainLineDialog::Stage::pending);
        if (read != opened) stcLook(read).applyTo(w.root);
        test::settleForShot(&w.window, 50);

        const test::TextReading texts = test::readTexts(sheet->content());
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        QVERIFY(!texts.measured.isEmpty());
        QCOMPARE(texts.unseen, 0);
        sheet->finish();
    }
};

QUANDREL_TEST(TstSheetTextContrast);
#include "tst_sheet_text_contrast.moc"
