// The Steam, account, inventory, log and journal objects where objects open: each as a new
// entry of the conversation with its title, sign, accent, id and line text, its panel the real
// object handed the account.
#include <QtTest>

#include "async_test.h"
#include "objects/accounts/account_log_object.h"
#include "objects/admin/admin_object.h"
#include "state/auth_controller.h"
#include "objects/accounts/account_object.h"
#include "objects/accounts/account_openers.h"
#include "objects/accounts/accounts_object.h"
#include "objects/accounts/activity_object.h"
#include "objects/accounts/inventory_object.h"
#include "objects/steam/steam_account_object.h"
#include "objects/steam/steam_first_object.h"
#include "objects/steam/steam_openers.h"
#include "objects/team/team_board_object.h"
#include "objects/team/team_feed_people.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_room_object.h"
#include "objects/team/team_task_object.h"
#include "objects/team/team_proposal_object.h"
#include "scope_fixture.h"
#include "screens/analytics/tax_report_screen.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "l10n/app_localizations.h"
#include "objects/accounts/keys_object.h"
#include "objects/analytics/performance_object.h"
#include "objects/analytics/report_object.h"
#include "objects/deposits/deposits_object.h"
#include "shell/router/trading_words.h"
#include "objects/messages/report_openers.h"
#include "objects/messages/trade_rounds_object.h"
#include "objects/money/sales_object.h"
#include "objects/deals/deals_panel.h"
#include "shell/cards/chat_cards.h"
#include "shell/router/trading_words.h"
#include "shell/cards/object_focus.h"
#include "objects/messages/messages_object.h"
#include "objects/messages/messages_openers.h"
#include "objects/messages/thread_object.h"
#include "objects/messages/support_object.h"
#include "objects/messages/tax_report_object.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/object_words.h"
#include "shell/router/understand.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "panel_stand_ins.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QList<ObjectPanelAsk>& openerAsks() {
    static QList<ObjectPanelAsk> list;
    return list;
}

// It matches the signature of a panel builder: it notes the request and returns a bare widget,
// which then belongs to the caller.
QWidget* askedPanel(const ObjectPanelAsk& ask) {
    openerAsks().append(ask);
    return new QWidget;
}

// The real object inside the built panel, or null.
template <class T>
const T* realPanel(QWidget* panel) {
    if (const auto* own = qobject_cast<T*>(panel)) return own;
    return panel->findChild<T*>();
}

QCoro::Task<> opened(const QString& which, QWidget* inside) {
    // One pair serves each opener that takes arguments, and the tests look for "a7" and "Main 2"
    // again in the built panel. For the thread the pair is a user's id and name instead of an
    // account's.
    const QString id = QStringLiteral("a7"), label = QStringLiteral("Main 2");
    if (which == QLatin1String("steam")) return showSteamObject(inside, id, label);
    if (which == QLatin1String("account")) return showAccountObject(inside, id, label);
    if (which == QLatin1String("inventory")) return showInventoryObject(inside, id, label);
    if (which == QLatin1String("account-log")) return showAccountLogObject(inside, id, label);
    if (which == QLatin1String("activity")) return showActivityObject(inside);
    if (which == QLatin1String("team-board")) return showTeamBoardObject(inside);
    if (which == QLatin1String("team-feed")) return showTeamFeedObject(inside);
    if (which == QLatin1String("team-people")) return showTeamPeopleObject(inside);
    if (which == QLatin1String("trade-rounds")) return showTradeRoundsObject(inside);
    // This opener takes the name before the id, the reverse of the account openers above. Both are
    // strings, so a swap would compile; the thread branch of opensAsAnEntry catches it by checking
    // userId and name separately.
    if (which == QLatin1String("thread")) return showThreadObject(inside, label, id);
    if (which == QLatin1String("tax-report")) return showTaxReportObject(inside);
    // A name not listed above ends here as well as "steam-first", so a new row needs its own line;
    // without one it opens the Steam start and fails on its title.
    return showSteamFirstObject(inside);
}

}  // namespace

// Objects are reached here by three roads: an opener called from a widget inside an InlineHost,
// typed words turned into a card, and an entry of the section list. All of them end in a line
// whose build() makes the panel, in most tests inside an ObjectScope, and realPanel then tells by
// type whether the real object came out. Tests of typed words and sections replace the plain scope
// by a LiveFixture of their own.
class TstDeskOpeners final : public QObject {
    Q_OBJECT
    static void signInAnOperator() {
        // The whole user is replaced by a new one with only an id and the operator flag, so
        // nothing of the earlier user remains, a team role included. The change goes to the
        // controller that holder finds at that moment, so it has to follow the set-up of the scope
        // the test uses.
        AppUser user;
        user.id = QStringLiteral("op1");
        user.isOperator = true;
        AuthState state = holder<AuthController>().state();
        state.user = user;
        holder<AuthController>().setState(state);
    }
    // Held by pointer so that a test can drop it early and set up a LiveFixture in its place;
    // cleanup() then resets an empty pointer, which does nothing.
    std::unique_ptr<test::ScopeFixture> _scope;
    // Stand-ins that record what the openers hand these kinds (none stands in now).
    const test::PanelStandIns _panels = test::standInPanels({}, askedPanel);

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        openerAsks().clear();
    }
    void cleanup() { _scope.reset(); }

    void opensAsAnEntry_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        // The entry's heading and the text of its line are separate strings: the Steam row has
        // «Steam · Main 2» for the first and «Steam аккаунта «Main 2»» for the second.
        QTest::addColumn<QString>("lineTitle");
        QTest::addColumn<bool>("handsTheAccount");
        QTest::addColumn<QString>("section");
        QTest::addColumn<uint>("accent");
        const QString accounts = QStringLiteral("accounts");
        // The colours are written as alpha, red, green, blue. The leading FF makes them opaque and
        // has to be there, because the comparison goes through QColor::fromRgba, which keeps the
        // alpha it is given.
        const uint cyan = 0xFF2EE6F0, grey = 0xFFA3B0C2, violet = 0xFF9D7BFF;
        QTest::newRow("steam") << "steam" << QString::fromUtf8("Steam · Main 2") << "steam-account"
                               << QString::fromUtf8("Steam аккаунта «Main 2»") << true << accounts << cyan;
        QTest::newRow("account") << "account" << QString::fromUtf8("Аккаунт «Main 2»") << "account"
                                 << QString::fromUtf8("Аккаунт «Main 2»") << true << accounts << cyan;
        QTest::newRow("inventory") << "inventory" << QString::fromUtf8("Инвентарь · Main 2") << "inventory"
                                   << QString::fromUtf8("Инвентарь и предметы аккаунта «Main 2»") << true
                                   << QStringLiteral("skins") << violet;
        QTest::newRow("account log") << "account-log" << QString::fromUtf8("Журнал · Main 2") << "account-log"
                                     << QString::fromUtf8("Журнал аккаунта «Main 2»") << true << accounts << grey;
        QTest::newRow("activity") << "activity" << QString::fromUtf8("Журнал действий") << "activity"
                                  << QString::fromUtf8("Кто что делал с вашими аккаунтами") << false << accounts
                                  << grey;
        // No account exists yet at this point, so neither the heading nor the line carries a
        // label, unlike the Steam row above.
        QTest::newRow("steam first") << "steam-first" << QString::fromUtf8("Начать со Steam") << "steam-first"
                                     << QString::fromUtf8("Steam до аккаунта маркета") << false << accounts << cyan;
        const QString team = QStringLiteral("team");
        const uint yellow = 0xFFF2E35C;
        QTest::newRow("team board") << "team-board" << QString::fromUtf8("Доска задач") << "team-board"
                                    << QString::fromUtf8("Доска задач «Фарны»") << false << team << yellow;
        QTest::newRow("team feed") << "team-feed" << QString::fromUtf8("Лента «Фарны»") << "team-feed"
                                   << QString::fromUtf8("Лента «Фарны»") << false << team << yellow;
        QTest::newRow("team people") << "team-people" << QString::fromUtf8("Люди «Фарны»") << "team-people"
                                     << QString::fromUtf8("Люди «Фарны»") << false << team << yellow;
        QTest::newRow("trade rounds") << "trade-rounds" << QString::fromUtf8("Круги сделок") << "trade-rounds"
                                      << QString::fromUtf8("Круги сделок: прогноз против факта") << false
                                      << QStringLiteral("analytics") << cyan;
        // The label turns up as the other person's name, and the entry belongs to the messages
        // section with its violet accent, not to the accounts.
        QTest::newRow("thread") << "thread" << QString::fromUtf8("Переписка · Main 2") << "thread"
                                << QString::fromUtf8("Переписка с Main 2") << false << QStringLiteral("messages") << violet;
        // The sales object's tax-report button opens it so.
        QTest::newRow("tax report") << "tax-report" << QString::fromUtf8("Налоговый отчёт") << "tax-report"
                                    << QString::fromUtf8("Налоговый отчёт") << false << QStringLiteral("report")
                                    << uint(0xFF45E89A);
    }
    void opensAsAnEntry() {
        QFETCH(QString, which);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QString, lineTitle);
        QFETCH(bool, handsTheAccount);
        QFETCH(QString, section);
        QFETCH(uint, accent);
        std::optional<ShownObject> shown;
        InlineServices services;
        // The service gets a reference, so the shown object is copied out for the checks that
        // follow the call. If the opener does not use the service, the optional stays empty and
        // the test stops at its first check.
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        // The opener is handed only the inner widget, and the host around it is what connects it
        // to showObject. With no host above it the call could not reach the lambda.
        InlineHost host(services, inside);
        QVERIFY(test::settle(opened(which, inside)).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, title);
        QCOMPARE(shown->section, section);
        QCOMPARE(shown->accent, QColor::fromRgba(accent));
        QCOMPARE(shown->line.id, kind);
        QCOMPARE(shown->line.title, lineTitle);
        // The line carries a recipe and not a widget: build() makes a new panel, which the test
        // owns and deletes at its end.
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(scope->panel());
        if (which == QLatin1String("steam-first")) {
            QVERIFY(qobject_cast<SteamFirstObject*>(scope->panel()) || scope->panel()->findChild<SteamFirstObject*>());
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("steam")) {
            const auto* steam = realPanel<SteamAccountObject>(scope->panel());
            QVERIFY(steam);
            // The right type alone is not enough: an object opened for the wrong account would
            // pass it, so the id given to the opener is compared as well.
            QCOMPARE(steam->accountId(), QStringLiteral("a7"));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("thread")) {
            const auto* thread = realPanel<ThreadObject>(scope->panel());
            QVERIFY(thread);
            // Id and name are checked one by one because the opener takes them in the opposite
            // order to the account openers.
            QCOMPARE(thread->userId(), QStringLiteral("a7"));
            QCOMPARE(thread->name(), QStringLiteral("Main 2"));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("account")) {
            const auto* account = realPanel<AccountObject>(scope->panel());
            QVERIFY(account);
            QCOMPARE(account->accountId(), QStringLiteral("a7"));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("inventory")) {
            const auto* inventory = realPanel<InventoryObject>(scope->panel());
            QVERIFY(inventory);
            QCOMPARE(inventory->accountId(), QStringLiteral("a7"));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which.startsWith(QLatin1String("team-"))) {
            // The three team rows share one branch. The last alternative stands for the people
            // object, so a further "team-" row would be measured against that type unless it gets
            // a condition of its own.
            const bool real = which == QLatin1String("team-board")  ? bool(realPanel<TeamBoardObject>(scope->panel()))
                              : which == QLatin1String("team-feed") ? bool(realPanel<TeamFeedObject>(scope->panel()))
                                                                    : bool(realPanel<TeamPeopleObject>(scope->panel()));
            QVERIFY(real);
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("trade-rounds")) {
            // Outside chat-only mode this kind is built as the TradeRoundsScreen. The typed
            // request for the same kind, made in chat-only mode, expects a TradeRoundsObject.
            QVERIFY(realPanel<TradeRoundsScreen>(scope->panel()));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("tax-report")) {
            // The same split by mode as for the trade rounds: the screen here, the TaxReportObject
            // when the words are typed in chat-only mode.
            QVERIFY(realPanel<TaxReportScreen>(scope->panel()));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        if (which == QLatin1String("account-log") || which == QLatin1String("activity")) {
            QVERIFY(which == QLatin1String("activity") ? bool(realPanel<ActivityObject>(scope->panel()))
                                                       : bool(realPanel<AccountLogObject>(scope->panel())));
            QVERIFY(openerAsks().isEmpty());
            return;
        }
        QCOMPARE(openerAsks().size(), 1);
        QCOMPARE(openerAsks()[0].kind, kind);
        const auto* account = openerAsks()[0].recordAs<AccountPanelArgs>();
        QCOMPARE(account != nullptr, handsTheAccount);
        if (account) QCOMPARE(*account, (AccountPanelArgs{QStringLiteral("a7"), QStringLiteral("Main 2")}));
    }

    // In chat-only mode the typed requests reach the real objects, the account handed on.
    void typedRequestsOpenTheRealObjects_data() {
        // The words as a user types them. Labels and numbers in them have to fit the accounts set
        // up in the test and the numbers checked at its end: 53 for the task and 44 for the
        // proposal.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::newRow("account") << QString::fromUtf8("аккаунт Основной RUB") << "account";
        QTest::newRow("keys") << QString::fromUtf8("ключи Склад кейсов") << "account-keys";
        QTest::newRow("log") << QString::fromUtf8("журнал Основной RUB") << "account-log";
        QTest::newRow("inventory") << QString::fromUtf8("инвентарь Основной RUB") << "inventory";
        QTest::newRow("steam") << QString::fromUtf8("steam Долларовый") << "steam-account";
        QTest::newRow("journal") << QString::fromUtf8("журнал действий") << "activity";
        QTest::newRow("team board") << QString::fromUtf8("доска задач") << "team-board";
        QTest::newRow("team task") << QString::fromUtf8("задача 53") << "team-task";
        QTest::newRow("proposal") << QString::fromUtf8("предложение 44") << "team-proposal";
        QTest::newRow("trade rounds") << QString::fromUtf8("круги сделок") << "trade-rounds";
        QTest::newRow("messages") << QString::fromUtf8("сообщения") << "messages";
        QTest::newRow("support") << QString::fromUtf8("поддержка") << "support";
        QTest::newRow("tax report") << QString::fromUtf8("налоговый отчёт") << "tax-report";
        QTest::newRow("deposits") << QString::fromUtf8("открой пополнения и курс") << "deposits";
        QTest::newRow("users, for an operator") << QString::fromUtf8("пользователи") << "admin";
    }
    void typedRequestsOpenTheRealObjects() {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        // The plain scope goes first, so that the LiveFixture sets up its own without another one
        // still in place.
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        // The mode is set before any words are understood or panels built, since it decides which
        // type a kind such as trade-rounds is built as.
        live.scope->scope->get<ChatOnlyMode>().set(true);
        std::vector<MarketAccount> accounts;
        // The labels are what the typed words name and the ids are what the panels must receive:
        // «steam Долларовый» has to end at a3, and «инвентарь Основной RUB» at a1.
        for (const auto& [id, label] : {std::pair{"a1", "Основной RUB"}, std::pair{"a2", "Склад кейсов"}, std::pair{"a3", "Долларовый"}}) {
            MarketAccount a = test::liveAccount(id, true);
            a.label = QString::fromUtf8(label);
            accounts.push_back(a);
        }
        live.live->setAccounts(std::move(accounts), 0);
        AppLocalizationsRu ru;
        // The team's requests are heard only by a team member.
        const std::optional<QString> teamRole =
            kind.startsWith(QLatin1String("team-")) ? std::optional<QString>(QStringLiteral("member")) : std::nullopt;
        const bool asOperator = kind == QLatin1String("admin");
        // The sign-in precedes the list of offered apps and the building of the panel;
        // usersAreForOperatorsOnly shows that the admin panel is refused to anyone else.
        if (asOperator) signInAnOperator();
        // The words are matched against what this user is offered. A team row passes the role
        // "member" and the admin row passes the operator flag; the other rows pass neither.
        const QList<ShellApp> offered = shellApps(ru, asOperator, teamRole);
        const QString heard = heardOf(typed);
        // Words for a piece of an object are tried first, and the general object words only when
        // those give no card. A request that both understand is thus answered by the first.
        std::optional<IntentAnswer> card = pieceWordsIntent(heard, live.live.get(), offered);
        if (!card) card = objectWordsIntent(heard, live.live.get(), offered);
        QVERIFY(card);
        // The request must open one thing and nothing beside it. get_if gives null for any other
        // sort of line, so a card of mere text fails at the next check.
        QCOMPARE(card->lines.size(), 1);
        const auto* line = std::get_if<InlineViewLine>(&card->lines[0]);
        QVERIFY(line);
        QCOMPARE(line->id, kind);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && scope->panel());
        QWidget* panel = scope->panel();
        // Objects that take an argument are checked for its value too: the account's id found by
        // its label, or the number read out of the typed words. For the others the type suffices.
        if (kind == QLatin1String("account")) {
            const auto* account = realPanel<AccountObject>(panel);
            QVERIFY(account);
            QCOMPARE(account->accountId(), QStringLiteral("a1"));
        } else if (kind == QLatin1String("account-keys")) {
            QVERIFY(realPanel<KeysObject>(panel));
        } else if (kind == QLatin1String("steam-account")) {
            const auto* steam = realPanel<SteamAccountObject>(panel);
            QVERIFY(steam);
            QCOMPARE(steam->accountId(), QStringLiteral("a3"));
        } else if (kind == QLatin1String("inventory")) {
            const auto* inventory = realPanel<InventoryObject>(panel);
            QVERIFY(inventory);
            QCOMPARE(inventory->accountId(), QStringLiteral("a1"));
        } else if (kind == QLatin1String("messages")) {
            QVERIFY(realPanel<MessagesObject>(panel));
        } else if (kind == QLatin1String("account-log")) {
            QVERIFY(realPanel<AccountLogObject>(panel));
        } else if (kind == QLatin1String("team-board")) {
            QVERIFY(realPanel<TeamBoardObject>(panel));
        } else if (kind == QLatin1String("team-task")) {
            const auto* task = realPanel<TeamTaskObject>(panel);
            QVERIFY(task);
            // The number is taken from «задача 53», so this shows that the words are parsed as
            // well as recognised.
            QCOMPARE(task->number(), 53);
        } else if (kind == QLatin1String("team-proposal")) {
            const auto* proposal = realPanel<TeamProposalObject>(panel);
            QVERIFY(proposal);
            QCOMPARE(proposal->number(), 44);
        } else if (kind == QLatin1String("trade-rounds")) {
            QVERIFY(realPanel<TradeRoundsObject>(panel));
        } else if (kind == QLatin1String("support")) {
            QVERIFY(realPanel<SupportObject>(panel));
        } else if (kind == QLatin1String("tax-report")) {
            QVERIFY(realPanel<TaxReportObject>(panel));
        } else if (kind == QLatin1String("deposits")) {
            QVERIFY(realPanel<DepositsObject>(panel));
        } else if (asOperator) {
            QVERIFY(realPanel<AdminObject>(panel));
        } else {
            // Only "activity" gets this far, as every other kind in the table has a branch above.
            // A new row needs its own branch, or it is expected to be the journal.
            QVERIFY(realPanel<ActivityObject>(panel));
        }
        QVERIFY(openerAsks().isEmpty());
        // The panel is destroyed before live.done(), while the services it was built on still
        // exist.
        built.reset();
        live.done();
    }

    // In chat-only mode the trading words reach the summary and performance objects, a fold's
    // words under that fold's focus.
    void tradingRequestsOpenTheRealObjects_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("focus");  // empty: none
        // The kind in the line is "summary", but the object behind it is a ReportObject, as the
        // choice of type below shows.
        QTest::newRow("quiet losses") << QString::fromUtf8("тихие потери") << "summary" << QString();
        QTest::newRow("performance") << QString::fromUtf8("эффективность") << "performance" << QString();
        // The kind is the same as in the row above; only the focus differs, so the words for one
        // fold open the whole performance object directed at that fold.
        QTest::newRow("pricing power") << QString::fromUtf8("ценовая власть") << "performance" << "perf-power";
    }
    void tradingRequestsOpenTheRealObjects() {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QString, focus);
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        live.scope->scope->get<ChatOnlyMode>().set(true);
        // Both forms of the request are passed: the one heardOf gives for matching and the text as
        // it was typed.
        const std::optional<IntentAnswer> card = tradingWordsCard(heardOf(typed), typed, live.live.get());
        QVERIFY(card);
        QCOMPARE(card->lines.size(), 1);
        const auto* line = std::get_if<InlineViewLine>(&card->lines[0]);
        QVERIFY(line);
        QCOMPARE(line->id, kind);
        std::unique_ptr<QWidget> built(line->build());
        QVERIFY(built);
        // The two results have unrelated pointer types, so one is cast to const QWidget* to give
        // the conditional a common type. Null from either means that the wrong object was built.
        const QWidget* object = kind == QLatin1String("summary") ? static_cast<const QWidget*>(realPanel<ReportObject>(built.get()))
                                                                 : realPanel<PerformanceObject>(built.get());
        QVERIFY(object);
        // An object without a focus reads as an empty string, which is how the first two rows
        // expect none.
        QCOMPARE(ObjectFocus::of(object).value_or(QString()), focus);
        // The performance object opens on 30 days whether or not a fold is named. For the summary
        // row the pointer is null and the check is passed over.
        if (const auto* perf = realPanel<PerformanceObject>(built.get())) QCOMPARE(perf->days(), 30);
        QVERIFY(openerAsks().isEmpty());
        built.reset();
        live.done();
    }

    // The deals openers hand the deals object one record: the request, the first rows with their
    // count and lower-bound flag, at least 8 rows at first, the preset kinds or the watched list.
    void dealsOpenersOpenTheDealsObject_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("kinds");  // empty: none given
        QTest::addColumn<bool>("watched");
        // A zero means that the opener brings no first rows, and the checks on them are skipped.
        QTest::addColumn<qint64>("count");
        QTest::newRow("что купить") << QStringLiteral("buying") << QStringList{} << false << qint64(0);
        QTest::newRow("сделки перед ростом") << QString::fromUtf8("сделки перед ростом") << QStringList{"pump"} << false << qint64(0);
        QTest::newRow("мои звёздочки") << QString::fromUtf8("мои звёздочки") << QStringList{} << true << qint64(0);
        // The total of 412 is far above the three rows handed over, so the count cannot be
        // mistaken for the number of rows.
        QTest::newRow("the card") << QStringLiteral("card") << QStringList{} << false << qint64(412);
    }
    void dealsOpenersOpenTheDealsObject() {
        QFETCH(QString, how);
        QFETCH(QStringList, kinds);
        QFETCH(bool, watched);
        QFETCH(qint64, count);
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        live.scope->scope->get<ChatOnlyMode>().set(true);
        std::optional<InlineViewLine> line;
        // Three roads lead to the same object: a named view for buying, the chat card made from
        // ready rows, and typed words for the other two rows. Each leaves its line in the same
        // variable, so the checks below are shared.
        if (how == QLatin1String("buying")) {
            line = tradingViewFor(how, live.live.get(), live.scope->context());
        } else if (how == QLatin1String("card")) {
            QList<BuyRecommendation> rows;
            for (const char* n : {"A", "B", "C"}) rows << BuyRecommendation::fromJson(test::liveRec(n, 10, 100));
            // The true after the count says that 412 is a lower bound; it has to arrive as
            // countAtLeast in the record. The empty DealQuery adds no conditions, so the card row
            // expects no kinds and no watched list.
            const IntentAnswer card = chatDealsCard(QStringLiteral("Арбитраж"), DealQuery{}, rows, count, true, live.live.get(), {});
            // A card may hold text lines beside the view, so all lines are looked through and the
            // view is kept. If there is none, the optional stays empty and the test stops after
            // the branches.
            for (const auto& l : card.lines)
                if (const auto* v = std::get_if<InlineViewLine>(&l)) line = *v;
        } else {
            const std::optional<IntentAnswer> card = tradingWordsCard(heardOf(how), how, live.live.get());
            QVERIFY(card);
            for (const auto& l : card->lines)
                if (const auto* v = std::get_if<InlineViewLine>(&l)) line = *v;
        }
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("deals"));
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && scope->panel());
        const auto* panel = realPanel<DealsPanel>(scope->panel());
        QVERIFY(panel);
        // The panel's state keeps the record it was opened with, so the test reads what the opener
        // handed over without waiting for any deals to load.
        const DealsObject& d = panel->state().descriptor();
        QVERIFY(d.first >= 8);
        // A record without kinds compares as an empty list, so the rows with no preset need no
        // case of their own.
        QCOMPARE(d.kinds.value_or(QStringList{}), kinds);
        QCOMPARE(d.onlyWatched, watched);
        if (count > 0) {
            QVERIFY(d.initial);
            // The record keeps the three rows and the total apart. The panel's own state must
            // start from 412 as well, not from the number of rows it has.
            QCOMPARE(d.initial->rows.size(), 3);
            QCOMPARE(d.initial->count, count);
            QVERIFY(d.initial->countAtLeast);
            QCOMPARE(panel->state().count, count);
        }
        QVERIFY(openerAsks().isEmpty());
        built.reset();
        live.done();
    }

    // The sales object's rounds function opens the real trade rounds object as a new entry.
    void salesRoundsOpenTheRealObject() {
        // This test keeps the plain scope from init() and leaves chat-only mode alone, which is
        // why it expects the TradeRoundsScreen at the end and not the chat-only object.
        std::optional<ShownObject> shown;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        // The sales object is made without a parent, then wrapped by the focus and the host in
        // turn. The host lives on the stack and takes the widgets inside it along when the test
        // ends.
        auto* sales = new SalesObject(nullptr, 7);
        // The focus "rounds" has to be around the sales object for its rounds button, named
        // sales-focus-rounds, to be found.
        auto* focus = new ObjectFocus(QStringLiteral("rounds"), sales);
        InlineHost host(services, focus);
        host.show();
        // The button is waited for, because it need not be there at the moment the host is shown;
        // the click below dereferences what findChild returns.
        QTRY_VERIFY(sales->findChild<QAbstractButton*>(QStringLiteral("sales-focus-rounds")));
        sales->findChild<QAbstractButton*>(QStringLiteral("sales-focus-rounds"))->click();
        // The click does not return the new entry; it arrives through showObject, possibly after
        // the click has returned, so the test waits for it.
        QTRY_VERIFY(shown);
        QCOMPARE(shown->line.id, QStringLiteral("trade-rounds"));
        QCOMPARE(shown->title, QString::fromUtf8("Круги сделок"));
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && scope->panel());
        QVERIFY(realPanel<TradeRoundsScreen>(scope->panel()));
    }

    // The section list's «Аккаунты» and the typed add-account request both open the accounts
    // object; the request opens it with the form unfolded.
    void accountsOpenTheAccountsObject_data() {
        // Two sources share one table: an empty text takes the line of the section list, any other
        // goes through the understanding of typed words.
        QTest::addColumn<QString>("typed");  // empty: the section's own line
        QTest::addColumn<bool>("adding");
        QTest::newRow("section list") << QString() << false;
        QTest::newRow("add account") << QString::fromUtf8("добавить аккаунт") << true;
    }
    void accountsOpenTheAccountsObject() {
        QFETCH(QString, typed);
        QFETCH(bool, adding);
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        live.scope->scope->get<ChatOnlyMode>().set(true);
        live.live->setAccounts({test::liveAccount("a1", true)}, 0);
        std::optional<InlineViewLine> line;
        if (typed.isEmpty()) {
            // The context is dereferenced at once, so the call has to come after live.fresh() has
            // put the scope up.
            line = deskObjectFor(QStringLiteral("accounts"), live.live.get(), *openerContext());
        } else {
            AppLocalizationsRu ru;
            // The apps are those of an ordinary user, no operator and no team role, so adding an
            // account needs neither right.
            const std::optional<IntentAnswer> card =
                objectWordsIntent(heardOf(typed), live.live.get(), shellApps(ru, false, std::nullopt));
            QVERIFY(card);
            QCOMPARE(card->lines.size(), 1);
            if (const auto* view = std::get_if<InlineViewLine>(&card->lines[0])) line = *view;
        }
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("accounts"));
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && scope->panel());
        const auto* accounts = realPanel<AccountsObject>(scope->panel());
        QVERIFY(accounts);
        // Type and id are the same for both rows; only this flag shows that the typed request
        // reached the object and unfolded the form.
        QCOMPARE(accounts->adding(), adding);
        built.reset();
        live.done();
    }

    // The section list's entries whose objects take no arguments open the real objects.
    // The users' words and panel are an operator's only; the server checks the right again.
    void usersAreForOperatorsOnly() {
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        live.scope->scope->get<ChatOnlyMode>().set(true);
        AppLocalizationsRu ru;
        // For an ordinary user the word is not understood at all: there is no card, as opposed to
        // a card with a refusal.
        const std::optional<IntentAnswer> card =
            objectWordsIntent(heardOf(QString::fromUtf8("пользователи")), live.live.get(), shellApps(ru, false, std::nullopt));
        QVERIFY(!card);
        // The panel is also asked for directly by its kind, past the words, and must come back
        // null. Hiding the word alone would leave this way open.
        QVERIFY(!ObjectPanels::build(ObjectPanelAsk{QStringLiteral("admin")}));
        signInAnOperator();
        // The same request succeeds once an operator is signed in, so the right is looked up at
        // each build and not remembered from the refusal before.
        std::unique_ptr<QWidget> panel(ObjectPanels::build(ObjectPanelAsk{QStringLiteral("admin")}));
        QVERIFY(qobject_cast<AdminObject*>(panel.get()));
        // The panel goes before the fixture that carries its services, as in the other live tests.
        panel.reset();
        live.done();
    }

    void sectionEntriesOpenTheRealObjects_data() {
        // Each name serves twice: it asks for the section's line and is also the id that line must
        // have.
        QTest::addColumn<QString>("section");
        QTest::newRow("support") << QStringLiteral("support");
        QTest::newRow("messages") << QStringLiteral("messages");
        QTest::newRow("team") << QStringLiteral("team");
        QTest::newRow("deposits") << QStringLiteral("deposits");
    }
    void sectionEntriesOpenTheRealObjects() {
        QFETCH(QString, section);
        _scope.reset();
        test::LiveFixture live;
        live.fresh();
        live.scope->scope->get<ChatOnlyMode>().set(true);
        // The section name is the whole request: these objects need no account, number or focus.
        const std::optional<InlineViewLine> line = deskObjectFor(section, live.live.get(), *openerContext());
        QVERIFY(line);
        QCOMPARE(line->id, section);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && scope->panel());
        // Exactly one of these four conditions holds for a row. A section added to the table needs
        // a line of its own here, as only that line checks the type of its object.
        if (section == QLatin1String("support")) QVERIFY(realPanel<SupportObject>(scope->panel()));
        if (section == QLatin1String("messages")) QVERIFY(realPanel<MessagesObject>(scope->panel()));
        // The section's id is plain "team" and opens the team's room; the board, the feed and the
        // people have ids of their own.
        if (section == QLatin1String("team")) QVERIFY(realPanel<TeamRoomObject>(scope->panel()));
        if (section == QLatin1String("deposits")) QVERIFY(realPanel<DepositsObject>(scope->panel()));
        QVERIFY(openerAsks().isEmpty());
        built.reset();
        live.done();
    }
};

QUANDREL_TEST(TstDeskOpeners);
#include "tst_desk_openers.moc"
