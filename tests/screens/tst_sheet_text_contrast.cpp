// Every text of the demo's sheets and dialogs reads on the sheet's surface: each shown label,
// clamped text, button and field held to the theme's least contrast against what is painted
// under it, in the dark and light looks and after a switch of look with the sheet open. The
// sheets are laid over the window as the app lays them, above the root view that takes the look
// (the window itself keeps the application's palette). A dialog a screen or a server's answer
// opens is opened that way and brought to the state it is read in (typed, refused, waiting).
#include <QCheckBox>
#include <QCoro/QCoroSignal>
#include <QFile>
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
#include <QTemporaryDir>
#include "models/admin_users.h"
#include "platform/file_picker.h"
#include "screens/funds/blacklisted_buyers_screen.h"
#include "screens/settings/admin_user_actions.h"
#include "screens/settings/collaborators_screen.h"
#include "screens/settings/settings_account.h"
#include "screens/settings/settings_keys.h"
#include "state/accounts_controller.h"
#include "widgets/gates/blocker_fix.h"
#include "widgets/gates/statement_import.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

// The caller's own check after a fix, held open while the card is read and let go by the row.
class StcHeldCheck final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    // Carries no result: stcCheckUntil waits for it, and the dialogs slot emits it once the card
    // has been read.
    void letGo();
};

namespace {

// The skin has to be one the demo board lists, because skinSheet looks for its row by this exact
// name.
const char* const kContrastSkin = "AK-47 | Redline (Field-Tested)";

// Any name other than "dark" gives the light look, so a misspelt name in a row would not be
// noticed here.
const AppTheme& stcLook(const QString& name) { return name == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light(); }

// The runner's window with the app's root view in it: the root takes the look, the window
// keeps what the application gives every window.
struct LookWindow {
    // The order of the two members matters: root is created as a child of window, so window must
    // be constructed before it. The window also deletes root, which is why a plain pointer is
    // enough.
    QWidget window;
    QWidget* root;
    LookWindow(const AppTheme& look, QSize size) : root(new QWidget(&window)) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(root);
        // The look goes on the root alone, before anything is shown. OverlayHost is then pointed
        // at the same widget, so sheets laid over it are found where the app would put them.
        look.applyTo(root);
        OverlayHost::set(root);
        window.resize(size);
        window.show();
    }
    // The destructor's body runs before the members are destroyed, so the host is cleared while
    // root still exists and is not left pointing at a deleted widget.
    ~LookWindow() { OverlayHost::set(nullptr); }
};

// Rows: the look the sheet opens in and the one it is read in (a switch while it is open).
void lookRows() {
    // When the two columns differ, the sheet is built in the first look and switched to the second
    // before its texts are read. This catches colours that were fixed at creation.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("read");
    QTest::newRow("dark") << "dark" << "dark";
    QTest::newRow("light") << "light" << "light";
    QTest::newRow("dark-to-light") << "dark" << "light";
    QTest::newRow("light-to-dark") << "light" << "dark";
}

// Its account id is the main demo account's, the one the other helpers here use as well, so
// requests made for this item ask about an account the demo knows.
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

// Parsed anew at each call, so a caller may move the vector away. Callers take front() directly,
// so the demo's answer must hold at least one balance.
std::vector<AccountBalance> stcBalances() {
    return BalancesAnswer::fromJson(test::demoAnswers().at("GET /accounts/balances")).balances();
}

// Finishes at once without a result; it stands in for sending where a dialog needs a callback but
// the test does not look at what was sent.
QCoro::Task<> stcNothing() { co_return; }
// Answers without waiting and fills the action and the to-do line too, so the dialog has all of
// these texts to show.
QCoro::Task<std::optional<LineExplanation>> stcExplanation(QString) {
    co_return LineExplanation::fromJson(Json{{"kind", "price"},
                                             {"title", "Цена снижена"},
                                             {"what", "Бот перебил конкурента на шаг."},
                                             {"action", "person"},
                                             {"todo", "Проверьте нижний порог."}});
}

// Opens one of the demo's sheets and dialogs over the window.
void stcOpen(const QString& dialog, const AppContext& ctx, QWidget* over) {
    // A name that matches no branch opens nothing. The dialogs slot relies on this: it passes the
    // same name here and to stcOpenFlow, and one of the two acts. The started tasks are not
    // awaited, since they last as long as their dialogs stay open.
    const QString name = QString::fromLatin1(kContrastSkin);
    if (dialog == QLatin1String("purchase-price")) {
        PurchasePriceDialog::Send send = [](qint64) { return stcNothing(); };
        (void)test::start(showSkinPurchasePriceDialog(QStringLiteral("RUB"), name, 198000, std::move(send), over));
    } else if (dialog == QLatin1String("edit-floor")) {
        (void)test::start(showEditFloorDialog(over, ctx, QStringLiteral("RUB"), stcItem(), name));
    } else if (dialog == QLatin1String("list-item")) {
        ListItemArgs args;
        args.subtitle = name;
        // The currency is given through a callback that ignores the account it is asked about, so
        // prices are in roubles whichever account the dialog picks.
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
        // This is a copy, not a reference, because the whole vector is moved into the same call; a
        // reference to its first element could not be relied on there.
        const AccountBalance source = all.front();
        (void)test::start(runTransferDialog(ctx, source, std::move(all), std::nullopt, over, AccountRights::of(accounts)));
    } else if (dialog == QLatin1String("confirm")) {
        ActionConfirmAsk ask;
        ask.action = QStringLiteral("transfer");
        ask.message = QStringLiteral("Введите код из письма");
        ask.sentTo = QStringLiteral("u***@mail.ru");
        // The refusal is part of the question itself, so the error line can be read without a
        // server turning a code down.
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
        // The proposal comes from the demo's own answer for number 38, so the demo must keep that
        // entry for this row to open.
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
        // Unlike its neighbours this opener is a plain call with no task to start.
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
        // Three lines in three tones, so green, red and muted text are each measured against the
        // sheet's surface.
        QList<ObjToldLine> lines{{QStringLiteral("Продано 3 копии"), tone::green},
                                 {QStringLiteral("Не продано 1"), tone::red},
                                 {QStringLiteral("Ждут 2"), tone::muted}};
        (void)test::start(objTell(over, QStringLiteral("Итог"), QStringLiteral("Что вышло"), lines, QStringLiteral("Закрыть")));
    } else if (dialog == QLatin1String("settings-history")) {
        (void)test::start(openSettingsHistoryDialog(over, ctx, stcItem(), QStringLiteral("RUB")));
    }
}

// The error body the server answers a refusal with.
Json stcRefusal(const char* code, const char* message) { return Json{{"error", code}, {"message", message}}; }

// A screen as the navigator shows it, over the root view.
template <class W>
W* stcOnRoot(W* screen) {
    // The screen is placed in the root set by LookWindow and not in the window, since the root
    // carries the look. It needs a LookWindow to be alive, because the host is used without a null
    // check.
    QWidget* root = OverlayHost::get();
    if (!root->layout()) new QVBoxLayout(root);
    root->layout()->addWidget(screen);
    // The parent is already on screen, and a child added to a visible parent is not shown right
    // then, so it is shown by hand before the caller uses it.
    screen->show();
    return screen;
}

// The check itself: under way until the row lets it go.
QCoro::Task<> stcCheckUntil(QPointer<StcHeldCheck> until) {
    // A check that is already gone finishes at once instead of waiting for a signal that could not
    // come.
    if (until) co_await qCoro(until.data(), &StcHeldCheck::letGo);
}

// The dialogs the demo opens from a screen or a flow that asks the server first: what the
// server answers them, then the opener the app calls.
void stcOpenFlow(const QString& dialog, test::ObjectGalleryScope& demo, QWidget* over, const QString& statementFile) {
    // Each branch sets up the server's answers before calling the opener, because some dialogs
    // send their request on opening. Others are only prepared here and get their answer later,
    // when stcDrive presses the button.
    const AppContext ctx = demo.scope.context();
    test::FakeServer& server = demo.server();
    if (dialog == QLatin1String("password-change")) {
        // This refusal is not met on opening; it answers the save that stcDrive sends.
        server.answer("POST", QStringLiteral("/auth/change-password"),
                      test::Reply::json(stcRefusal("invalid_current_password", "wrong"), 400));
        auto* block = stcOnRoot(new SettingsAccountBlock(ctx));
        block->findChild<KitButton*>(QStringLiteral("settings-change-password"))->click();
    } else if (dialog == QLatin1String("collaborator-invite")) {
        auto* screen = stcOnRoot(new CollaboratorsScreen(ctx));
        (void)test::start(screen->openInviteDialog());
    } else if (dialog == QLatin1String("api-key-new")) {
        (void)test::start(showNewApiKey(QStringLiteral("vz_live_7f3a9c2e5b8d41f6a0c3e9b7d2f5a8c1")));
    } else if (dialog == QLatin1String("blacklist-add")) {
        auto* screen = stcOnRoot(new BlacklistedBuyersScreen(ctx));
        (void)test::start(screen->openAddDialog());
    } else if (dialog == QLatin1String("admin-user-delete")) {
        const AdminUser user = AdminUser::fromJson(test::demoAnswers().at("GET /admin/users").at("users").at(0));
        (void)test::start(askAdminUserDelete(user, over));
    } else if (dialog == QLatin1String("sweep-progress")) {
        // Holding the answer keeps the sweep at its first transfer, which is the state the
        // progress dialog is read in.
        server.answer("POST", QStringLiteral("/accounts/transfer"), test::Reply::json(Json{{"ok", true}}).held(QStringLiteral("leg")));
        // each leg asks who may move money: the accounts list is read first, as the screen has it
        AccountsController& accounts = ctx.get<AccountsHolder>().controller();
        (void)test::start(accounts.load());
        // The sweep must not start until the accounts have been read. A failed wait leaves this
        // helper but not the test that called it, so the caller checks for failure itself.
        QTRY_VERIFY(accounts.state().listRead);
        // One source account is chosen, which gives one leg; the dialog then reads "0 из 1", the
        // text stcStateTexts looks for.
        std::vector<AccountBalance> legs = sweepLegs(stcBalances(), {QStringLiteral("acc-7f3a-cases")});
        QVERIFY(!legs.empty());
        (void)test::start(runSweep(ctx, std::move(legs), QStringLiteral("acc-7f3a-main"), over));
        QTRY_COMPARE(server.heldCount(QStringLiteral("leg")), 1);
    } else if (dialog == QLatin1String("emergency-sale-wait") || dialog == QLatin1String("emergency-sale-failed")) {
        // Both emergency sale rows use the same path and differ in the answer: held, the dialog
        // stays waiting; refused with 400, it shows its failure.
        const QString path = QStringLiteral("/accounts/acc-7f3a-main/emergency-sell");
        if (dialog == QLatin1String("emergency-sale-wait"))
            server.answer("POST", path, test::Reply::json(Json::object()).held(QStringLiteral("sale")));
        else
            server.answer("POST", path, test::Reply::json(stcRefusal("market_refused", "Маркет не принял заявку"), 400));
        (void)test::start(runEmergencySale(ctx, stcBalances().front(), EmergencyChoice{false, 15.0}, over));
    } else if (dialog == QLatin1String("steam-sign-in") || dialog == QLatin1String("steam-sign-in-code")) {
        const QString at = QStringLiteral("/accounts/acc-7f3a-main/steam-guard/web-login");
        // The password step succeeds and allows a code from the device, which leads to the code
        // page; the code itself is then refused. The plain steam-sign-in row stops before either
        // request.
        server.answerJson("POST", at + QStringLiteral("/password"),
                          Json{{"token", "wl-1"}, {"acceptsDeviceCode", true}, {"acceptsDeviceConfirmation", true}});
        server.answer("POST", at + QStringLiteral("/code"), test::Reply::json(stcRefusal("invalid_code", "Steam не принял код"), 400));
        (void)test::start(openSteamSignIn(over, QStringLiteral("acc-7f3a-main"), QStringLiteral("Основной RUB")));
    } else if (dialog == QLatin1String("blocker-fix-key")) {
        const Blocker blocker = BlockersAnswer::fromJson(test::demoAnswers().at("GET /accounts/blockers")).blockers.at(0);
        // The address prepared below is for a market key, so the first blocker in the demo must be
        // of that kind. Checking it here makes a reordered demo fail with a clear cause.
        QCOMPARE(blocker.kind, QStringLiteral("market_key"));
        server.answer("POST", QStringLiteral("/accounts/") + blocker.accountId + QStringLiteral("/market-key"),
                      test::Reply::json(stcRefusal("invalid_key", "Маркет не принял ключ"), 400));
        BlockerFix::OnFixed onFixed = [] { return stcNothing(); };
        (void)test::start(showBlockerFixDialog(ctx, nullptr, blocker, std::move(onFixed)));
    } else if (dialog == QLatin1String("blocker-fix-password")) {
        // Built by hand and not taken from the demo's answer, so this row has a payment password
        // blocker whatever the demo lists.
        const Blocker blocker{QStringLiteral("pay_password"), QStringLiteral("acc-7f3a-cases"), QStringLiteral("Склад кейсов"),
                              QStringLiteral("Маркет не принял платёжный пароль")};
        server.answerJson("POST", QStringLiteral("/accounts/acc-7f3a-cases/pay-password"),
                          Json{{"check", Json{{"status", "verified"}, {"verified", true}}}});
        // The check is a child of the window, so it goes when the window does, and the dialogs
        // slot can find it there as a direct child. The guarded pointer keeps the callback from
        // using it after that.
        const QPointer<StcHeldCheck> until(new StcHeldCheck(over));
        BlockerFix::OnFixed onFixed = [until] { return stcCheckUntil(until); };
        (void)test::start(showBlockerFixDialog(ctx, nullptr, blocker, std::move(onFixed)));
    } else if (dialog == QLatin1String("statement-import")) {
        // The first payment can be ticked and carries a guess: 1000000 minor units are 10 000
        // roubles, which at 91.5 make about 109.29 dollars, or 10929 cents. The second is already
        // added and has no guess, so both kinds of line appear.
        const Json payments = Json::array(
            {Json{{"clientId", "p1"}, {"venue", "lis-skins"}, {"paidAt", "2026-12-10T09:30:00Z"}, {"rubMinor", 1000000},
                  {"description", "Оплата LIS-SKINS.COM"}, {"alreadyAdded", false}, {"rateGuess", 91.5}, {"usdCentsGuess", 10929}},
             Json{{"clientId", "p2"}, {"venue", "tradeit"}, {"paidAt", "2026-12-02T10:00:00Z"}, {"rubMinor", 450000},
                  {"description", "TRADEIT.GG"}, {"alreadyAdded", true}}});
        server.answerJson("POST", QStringLiteral("/accounts/venue-deposits/statement"),
                          Json{{"payments", payments}, {"otherPayments", 2}});
        // The path is captured by value because the picker is called later, when the import asks
        // for its file. cleanup() removes this picker again.
        FilePicker::setPickerForTests([statementFile]() -> QCoro::Task<std::optional<QString>> { co_return statementFile; });
        (void)test::start(importBankStatement(ctx, over));
    }
}

// Brings an open dialog to the state it is read in: what a user types, and the answer the
// server gives to it.
void stcDrive(const QString& dialog, QWidget* content) {
    // Returns null for an unknown name, and the callers use the result directly, so the names here
    // must match the dialog's object names.
    const auto field = [content](const char* name) { return content->findChild<TextField*>(QString::fromLatin1(name)); };
    const auto button = [content](const char* name) { return content->findChild<KitButton*>(QString::fromLatin1(name)); };
    // Accepts a widget that does not exist yet and answers false, so it can be polled while a
    // dialog is still building the part it is waiting for.
    const auto shown = [content](const char* name) {
        const QWidget* w = content->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    if (dialog == QLatin1String("password-change")) {
        field("password-current")->setText(QStringLiteral("old-secret"));
        field("password-new")->setText(QStringLiteral("new-secret-2026"));
        button("password-save")->click();
        QTRY_VERIFY(shown("password-error"));
        // The error can be up while the request is still winding down, so the dialog is also
        // waited on until it is no longer busy, and the texts are read in their resting state.
        QTRY_VERIFY(!qobject_cast<PasswordChangeDialog*>(content)->busy());
    } else if (dialog == QLatin1String("collaborator-invite")) {
        // the chosen rights show their boxes; an address without an at sign is refused in place
        auto* roles = content->findChild<SegmentedChoice*>(QStringLiteral("collaborator-role"));
        // Two steps to the right move from the first role to the third, the one with rights of its
        // own, whose boxes then appear.
        QTest::keyClick(roles, Qt::Key_Right);
        QTest::keyClick(roles, Qt::Key_Right);
        QTRY_VERIFY(shown("collaborator-right-canManageBot"));
        field("collaborator-email")->setText(QStringLiteral("anna.mail.ru"));
        button("collaborator-send")->click();
        QTRY_VERIFY(shown("collaborator-error"));
    } else if (dialog == QLatin1String("blacklist-add")) {
        // Too short to be a SteamID64, which has 17 digits, so it is refused and the error line
        // appears.
        field("blocked-steam-id")->setText(QStringLiteral("7656"));
        field("blocked-reason")->setText(QStringLiteral("Отменил три обмена подряд"));
        button("blocked-dialog-action")->click();
        QTRY_VERIFY(shown("blocked-dialog-error"));
    } else if (dialog == QLatin1String("admin-user-delete")) {
        TextField* email = field("admin-delete-email");
        // The address to type back is taken from the field's own placeholder, so the text matches
        // whichever user the demo lists first, and the delete button becomes enabled.
        email->setText(email->edit()->placeholderText());
        QTRY_VERIFY(button("admin-delete-confirm")->isEnabled());
    } else if (dialog == QLatin1String("emergency-sale-failed")) {
        QTRY_VERIFY(shown("emergency-failure"));
    } else if (dialog == QLatin1String("steam-sign-in")) {
        // Only the name is filled and nothing is sent, so the dialog stays on its first page.
        field("steam-login-name")->setText(QStringLiteral("alexey_trades"));
    } else if (dialog == QLatin1String("steam-sign-in-code")) {
        auto* login = content->findChild<WebSteamLogin*>();
        field("steam-login-name")->setText(QStringLiteral("alexey_trades"));
        field("steam-login-password")->setText(QStringLiteral("steam-secret"));
        button("steam-login-next")->click();
        // The code field is used only after the page has moved on to the code stage, which needs
        // the answer to the password step.
        QTRY_VERIFY(login->stage() == WebSteamLogin::Stage::code);
        field("steam-login-code")->setText(QStringLiteral("F7K2M"));
        button("steam-login-code-next")->click();
        // Both conditions are needed: the error shows that the refused code came back, and not
        // being busy shows that the page has settled with it.
        QTRY_VERIFY(login->error().has_value() && !login->busy());
    } else if (dialog == QLatin1String("blocker-fix-key") || dialog == QLatin1String("blocker-fix-password")) {
        auto* card = content->findChild<BlockerFix*>();
        card->field()->setText(QStringLiteral("3f9c1e7a2b5d"));
        button("blocker-fix-submit")->click();
        if (dialog == QLatin1String("blocker-fix-key")) {
            QTRY_VERIFY(!card->errorLine().isEmpty() && !card->busy());
        } else {
            // The success line appears while the caller's check is still held open, so the card
            // stays up long enough to be read; it closes after the signal in the dialogs slot.
            QTRY_VERIFY(!card->successLine().isEmpty());
        }
        QTRY_VERIFY(shown("blocker-fix-status"));
    } else if (dialog == QLatin1String("statement-import")) {
        content->findChild<QCheckBox*>(QStringLiteral("statement-tick-0"))->click();
        QTRY_VERIFY(shown("statement-usd-0"));
        // The dollar field appears after the tick. The typed sum uses a decimal comma and equals
        // the guess of 10929 cents, so the sum and the estimate can both be looked for as 109,29.
        field("statement-usd-0")->setText(QStringLiteral("109,29"));
        QTRY_VERIFY(button("statement-save")->isEnabled());
    }
}

// What the state a dialog was brought to shows, among the texts read: a state that never came
// would leave its texts unread.
QStringList stcStateTexts(const QString& dialog) {
    // Built once, on the first call. A dialog that is missing here has no special state to prove
    // and gets an empty list, so the loop in the dialogs slot adds nothing for it.
    static const QHash<QString, QStringList> texts{
        {QStringLiteral("password-change"), {QStringLiteral("Неверный текущий пароль")}},
        // the role choice paints its own labels, the chosen one and the others
        {QStringLiteral("collaborator-invite"),
         {QStringLiteral("Настройка авто-выкупа"), QStringLiteral("Введите корректный email"), QStringLiteral("Только просмотр"),
          QStringLiteral("Полный доступ"), QStringLiteral("Настраиваемый")}},
        {QStringLiteral("transfer"), {QStringLiteral("Мой аккаунт"), QStringLiteral("Другой ключ")}},
        {QStringLiteral("api-key-new"), {QStringLiteral("Он показывается только один раз")}},
        {QStringLiteral("blacklist-add"), {QStringLiteral("Введите корректный SteamID64"), QStringLiteral("7656")}},
        {QStringLiteral("admin-user-delete"), {QStringLiteral("Удалить, даже если"), QStringLiteral("demo@vovuzuro.app")}},
        {QStringLiteral("sweep-progress"), {QStringLiteral("Переводим"), QStringLiteral("0 из 1")}},
        {QStringLiteral("emergency-sale-wait"), {QStringLiteral("Это может занять")}},
        {QStringLiteral("emergency-sale-failed"), {QStringLiteral("Не удалось выполнить экстренную продажу")}},
        {QStringLiteral("steam-sign-in"), {QStringLiteral("Вход выполняется через наш сервер"), QStringLiteral("alexey_trades")}},
        {QStringLiteral("steam-sign-in-code"),
         {QStringLiteral("Steam не принял код"), QStringLiteral("Если вместо кнопки Steam"), QStringLiteral("F7K2M")}},
        {QStringLiteral("blocker-fix-key"), {QStringLiteral("Маркет не принял ключ"), QStringLiteral("3f9c1e7a2b5d")}},
        {QStringLiteral("blocker-fix-password"), {QStringLiteral("Пароль подтверждён")}},
        {QStringLiteral("statement-import"),
         {QStringLiteral("Lis-skins · "), QStringLiteral("уже добавлено"), QStringLiteral("≈ 109,29 $"), QStringLiteral("109,29")}},
    };
    return texts.value(dialog);
}

// Dialogs whose spinner is the state they are read in.
bool stcWaits(const QString& dialog) {
    // Their server answers are held and not released, so waiting for the spinner to go would run
    // into the timeout.
    return dialog == QLatin1String("sweep-progress") || dialog == QLatin1String("emergency-sale-wait");
}

}  // namespace

// Two tests share one method: open in one look, wait for the content, switch the look if the row
// asks for it, let the painting settle, then measure the texts. skinSheet goes through the real
// board, while dialogs runs the openers above over a bare window.
class TstSheetTextContrast final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        // The current look, the language and the file picker are set through static calls, so what
        // one row leaves behind would otherwise reach the next.
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        FilePicker::setPickerForTests({});
    }

    // The skin's sheet over the demo's board: its head, lines, chart, copies and the bot's read.
    void skinSheet_data() { lookRows(); }
    void skinSheet() {
        QFETCH(QString, opened);
        QFETCH(QString, read);
        // The demo's moment is fixed and the same moment is given to the skins clock below, so
        // ages and dates on the sheet do not change with the day of the run.
        test::ObjectGalleryScope demo(opened, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        demo.serveEveryDemoGet();
        // These paths answer by their query, so they are served separately from the general demo
        // answers set up just before.
        demo.serveDemoByQuery({"/items/board/copies", "/accounts/why-not-selling", "/items/sales-chart"});
        setSkinsClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC); });
        LookWindow w(stcLook(opened), QSize(1280, 900));
        auto* screen = new SkinsScreen(demo.scope.context());
        w.root->setLayout(new QVBoxLayout);
        w.root->layout()->addWidget(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_VERIFY(screen->body() == SkinsScreen::Body::list);
        std::optional<SkinBoardRow> row;
        // The row is looked for among the visible ones and checked before use: an empty optional
        // fails the test here and is not dereferenced below.
        for (const SkinBoardRow& r : screen->visibleRows())
            if (r.marketHashName == QLatin1String(kContrastSkin)) row = r;
        QVERIFY(row);
        // Not awaited, because the call lasts as long as the sheet is open.
        launch(screen->openDetail(*row, screen->board()->currency));
        QTRY_VERIFY(w.window.findChild<SkinDetailSheet*>());
        auto* sheet = w.window.findChild<SkinDetailSheet*>();
        // The sheet fills in parts that load on their own, so both the bot's read and the copies
        // are waited for; texts arriving later would not be measured.
        QTRY_VERIFY(!sheet->diagnosing());
        QTRY_VERIFY(!sheet->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^skin-copy-"))).isEmpty());
        // The switch comes after loading, so widgets that already exist have to take the new
        // colours; switching earlier would let some be built in the right look from the start.
        if (read != opened) stcLook(read).applyTo(w.root);
        test::settleForShot(&w.window, 50);

        const test::TextReading texts = test::readTexts(sheet);
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        QCOMPARE(texts.unseen, 0);
        // An empty list of failures would also come from a sheet that showed nothing, so one known
        // text from each part must be among those measured.
        for (const char* start : {"Копии на складе", "Продажи на маркете", "№ ", "Закупка ", "Наша цена", "Разбор бота"})
            QVERIFY2(texts.measuredText(QString::fromUtf8(start)), start);
        // The sheet is finished while its window and the demo are still alive, so the call
        // launched above does not outlast them.
        if (auto* s = w.window.findChild<ModalSheet*>()) s->finish();
        setSkinsClock({});
    }

    // The other sheets and dialogs the demo opens, each with what the demo answers.
    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("read");
        // The first 30 names are opened by stcOpen and the 13 after the comment by stcOpenFlow. A
        // new name needs a branch in one of them, or its row fails waiting for a sheet.
        const char* const dialogs[] = {"purchase-price", "edit-floor",    "list-item",       "transfer",
                                       "confirm",        "sales-chart",   "skin-dive",       "skin-filter",
                                       "trade-limit",    "auto-buy-cap",  "pay-password",    "sweep",
                                       "emergency-sale", "date",          "time",            "date-range",
                                       "team-new-task",  "team-reject",   "team-accept-code", "confirm-sheet",
                                       "report-message", "explain-line",  "entry-pay-password", "account-deletion",
                                       "settings-history", "checkout-history", "guard-codes", "venue-key",
                                       "object-confirm", "object-tell",
                                       // opened from a screen, or after the server answered
                                       "password-change", "collaborator-invite", "api-key-new", "blacklist-add",
                                       "admin-user-delete", "sweep-progress", "emergency-sale-wait",
                                       "emergency-sale-failed", "steam-sign-in", "steam-sign-in-code",
                                       "blocker-fix-key", "blocker-fix-password", "statement-import"};
        // Every dialog is run in four pairs of looks, 43 times 4 or 172 rows, with names such as
        // "sweep-dark-light" that tell the dialog, the look it opens in and the look it is read
        // in.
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
        // Declared after the demo, so the window and its dialogs are destroyed first, while the
        // server and the context they use still exist.
        LookWindow w(stcLook(opened), QSize(1280, 900));
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The statement the file picker hands over.
        QTemporaryDir files;
        const QString statement = files.filePath(QStringLiteral("statement.csv"));
        if (dialog == QLatin1String("statement-import")) {
            // The file object lives in this block only, so the text is written out and the file
            // closed before the import is given its path. The directory removes it at the end of
            // the row.
            QFile file(statement);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("date;amount;payee\n10.12.2026;-10000,00;LIS-SKINS.COM\n");
        }
        stcOpen(dialog, demo.scope.context(), &w.window);
        stcOpenFlow(dialog, demo, &w.window, statement);
        // The checks inside the helpers return from the helper alone; without this test the slot
        // would carry on with a dialog that was not set up.
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(w.window.findChild<ModalSheet*>());
        ModalSheet* sheet = w.window.findChild<ModalSheet*>();
        QTRY_VERIFY(sheet->isVisible());
        // What each asks at its first show has come in.
        if (!stcWaits(dialog))
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // The spinners are looked up afresh at each poll, so one that appears after
                    // the first look still holds the reading back. Hidden ones do not count.
                    for (const Spinner* s : sheet->content()->findChildren<Spinner*>())
                        if (s->isVisible()) return false;
                    return true;
                }(),
                5000);
        // Typing starts after the first loads are over, so a late answer does not replace what was
        // typed.
        stcDrive(dialog, sheet->content());
        if (QTest::currentTestFailed()) return;
        // Typed text is read too.
        if (auto* typed = sheet->content()->findChild<QLineEdit*>(QStringLiteral("confirm-type-back"))) typed->setText(QStringLiteral("СН"));
        // Only the explanation dialog has this stage; it is waited on so that the explanation is
        // read and not the text shown while it is pending.
        if (auto* explained = sheet->content()->findChild<ExplainLineDialog*>())
            QTRY_VERIFY(explained->stage() != ExplainLineDialog::Stage::pending);
        if (read != opened) stcLook(read).applyTo(w.root);
        test::settleForShot(&w.window, 50);

        // The content is read and not the sheet around it, because the dialog's own texts are what
        // the row is about.
        const test::TextReading texts = test::readTexts(sheet->content());
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        // Guards against a pass with nothing read, which an empty list of failures alone would
        // allow.
        QVERIFY(!texts.measured.isEmpty());
        QCOMPARE(texts.unseen, 0);
        // Shows that the state set up by stcDrive was really on screen: for the sign-in code row,
        // for example, the refusal and the typed code must both be among the texts measured.
        for (const QString& start : stcStateTexts(dialog)) QVERIFY2(texts.measuredText(start), qPrintable(start));
        // A check still under way ends first: the dialog then closes itself, and nothing waits on.
        const QPointer<ModalSheet> open(sheet);
        // Present in the blocker-fix-password row alone. It is searched among the window's direct
        // children because that is where stcOpenFlow put it.
        if (auto* until = w.window.findChild<StcHeldCheck*>(QString(), Qt::FindDirectChildrenOnly)) {
            Q_EMIT until->letGo();
            // Letting the check go ends the callback, after which the card closes by itself. The
            // sheet may be hidden or already deleted by then, and the guarded pointer covers both.
            QTRY_VERIFY(!open || !open->isVisible());
        }
        // Dialogs that do not close themselves are finished here, before the window and the demo
        // go away at the end of the slot.
        if (open) open->finish();
    }
};

QUANDREL_TEST(TstSheetTextContrast);
#include "tst_sheet_text_contrast.moc"
