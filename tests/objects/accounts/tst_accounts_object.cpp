// The accounts panel against the fake server: its shapes while loading, empty and with accounts,
// the figures and subtitle, the rows in the one order of accounts, what a viewer's row offers,
// the further actions by how many accounts the user owns, the bot switch only after yes, the
// self-check dialog, the form opened for a Steam account set up first and what follows an add.
#include <QCheckBox>
#include <QtTest>

#include "account_fixture.h"
#include "platform/launcher.h"
#include "objects/accounts/accounts_object.h"
#include "platform/launcher.h"
#include "objects/accounts/add_account_form.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/object_confirm.h"
#include "objects/steam/pending_steam_setups.h"
#include "platform/notices.h"
#include "services/setup_gap_hides.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// Cyrillic literals are several bytes per letter, so they have to be decoded as UTF-8. Latin-1
// decoding would make each byte a character of its own.
QString asU8(const char* text) { return QString::fromUtf8(text); }

// Keeps the order of the actions, so comparing the whole list catches a moved, missing or extra
// action alike.
QStringList asMoreKeys(const DeskObject& o) {
    QStringList keys;
    for (const ObjAct& act : o.more) keys << act.key;
    return keys;
}

// The message may stay empty. Tests here choose the kind alone, except where a ban carries its end
// date as text.
Json asBlocker(const char* id, const char* kind, const char* message = "") {
    return Json{{"accountId", id}, {"kind", kind}, {"message", message}};
}

// Holds a single window of 7 days. The profit is in minor units and may be negative, and the id
// doubles as the label.
Json asWeek(const char* id, qint64 profit) {
    return Json{{"accountId", id}, {"label", id}, {"windows", Json::array({Json{{"days", 7}, {"profitMinor", profit}}})}};
}

// tradeHoldUntil holds words instead of a date, so whatever reads this setup has to cope with a
// value that does not parse as one.
Json asSetup(const char* id, const char* name) {
    return Json{{"id", id},          {"stage", "guard_ready"}, {"accountName", name}, {"guardOn", false},
                {"attached", false}, {"line", "Строка"},       {"next", "add_market_account"}, {"maFile", false},
                {"tradeHoldUntil", "когда-нибудь"}};
}

// Builds the expected text with moneyText itself, so the tests pin the amount, its currency and
// its sign rather than the spelling of the money format.
QString asSigned(qint64 minor, const char* currency) {
    return moneyText(minor, QString::fromLatin1(currency), MoneyStyle{.showSign = true});
}

}  // namespace

// A test first calls answer() to ready the server, then builds the panel, then compares what
// frame() reports or what is painted. QtTest runs init() and cleanup() around each test, and again
// for each row of its _data slot.
class TstAccountsObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // Call this before the panel is built, because building it starts the reads. Parts left out
    // answer with empty arrays. A test that needs another answer for one path sets it after this
    // call, so that the later answer takes the place of the one given here.
    void answer(std::vector<Json> accounts, Json blockers = Json::array(), Json pnl = Json::array(),
                Json missed = Json::array(), Json issues = Json::array()) {
        _f.answerAccounts(std::move(accounts));
        _f.server().answerJson("GET", "/accounts/blockers", Json{{"blockers", blockers}});
        _f.server().answerJson("GET", "/accounts/health", Json{{"issues", issues}, {"healthScore", 90}});
        _f.server().answerJson("GET", "/accounts/pnl-by-account", Json{{"accounts", pnl}});
        _f.server().answerJson("GET", "/accounts/missed-sales", Json{{"accounts", missed}});
        _f.server().answerJson("GET", "/steam-setup/list", Json{{"setups", Json::array()}});
    }
    // Pass wait as false when a read is made to hang, since settled() would not come. The caller
    // owns the panel as a local, so it is gone before cleanup() takes the fixture down.
    std::unique_ptr<AccountsObject> open(bool adding = false, bool wait = true) {
        auto o = std::make_unique<AccountsObject>(nullptr, adding, _f._host.get());
        o->resize(900, 1400);
        o->show();
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        // The spy is attached only after show(), so a load that has already ended would leave
        // nothing to wait for. loaded() covers that case.
        if (wait && !o->loaded()) settled.wait();
        test::settleViews();
        return o;
    }
    static const DeskObject& frame(const AccountsObject* o) { return o->frame()->object(); }
    // Sorts by painted position, because findChildren() follows the widget tree and would say
    // nothing about what the user sees. Both rows are mapped into the panel's coordinates, as
    // their y values compare only within one common parent.
    static QStringList rowOrder(const AccountsObject* o) {
        QList<ObjRow*> rows;
        // isVisibleTo() asks about the chain up to the panel only, so a row inside a hidden part
        // is left out while the state of the panel's own window does not matter.
        for (ObjRow* r : o->findChildren<ObjRow*>())
            if (r->isVisibleTo(o) && r->objectName().startsWith(QLatin1String("account-"))) rows << r;
        std::sort(rows.begin(), rows.end(), [o](ObjRow* a, ObjRow* b) {
            return a->mapTo(o, QPoint()).y() < b->mapTo(o, QPoint()).y();
        });
        QStringList ids;
        // Drops the prefix "account-", which is 8 characters long: "account-B" gives "B".
        for (ObjRow* r : rows) ids << r->objectName().mid(8);
        return ids;
    }

private Q_SLOTS:
    void init() {
        _f.up();
        // Notices are reached through static calls and belong to no panel, so a text left by an
        // earlier test could otherwise be read as this one's.
        Notices::hide();
    }
    void cleanup() { _f.down(); }

    void whileTheFirstLoadRuns() {
        answer({});
        test::Reply hang;
        hang.hang = true;
        // Only the blockers read hangs and the other parts still answer. That one part is enough
        // to hold the panel in its first load.
        _f.server().answer("GET", "/accounts/blockers", hang);
        const auto o = open(false, false);
        QTRY_VERIFY(o->busy());
        const DeskObject& f = frame(o.get());
        QVERIFY(f.figures.isEmpty());
        QVERIFY(!f.subtitle);
        QCOMPARE(f.primary->label, asU8("Добавить первый аккаунт"));
        QVERIFY(!asMoreKeys(f).contains(QStringLiteral("accounts-self-check")));
        QVERIFY(test::showsText(o.get(), asU8("Читаю аккаунты…")));
        QVERIFY(o->findChild<PendingSteamSetups*>());
        // Until the load ends, an empty list is not yet known to be truly empty, so the add form
        // has to stay away. emptyAfterTheLoad() checks that it comes once the answers are in.
        QVERIFY(!o->findChild<AddAccountForm*>());
    }

    void emptyAfterTheLoad() {
        answer({});
        const auto o = open();
        // open() passes adding as false, so this form comes from the empty list alone. It offers
        // no cancel, unlike the form addedThenTheSteamStep() opens next to an existing account.
        auto* form = test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form"));
        QVERIFY(form);
        QVERIFY(!test::shownChild<QWidget>(form, QStringLiteral("add-cancel")));
        QVERIFY(!test::showsText(o.get(), asU8("Читаю аккаунты…")));
        QCOMPARE(frame(o.get()).primary->label, asU8("Добавить первый аккаунт"));
    }

    void figures_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("bothRun");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("values");
        // The week figure is the sum over both accounts: 10000 and -30000 give -20000, shown with
        // its sign.
        QTest::newRow("roubles, all run")
            << "RUB" << true << QStringList{asU8("Торгуют"), asU8("Требуют вас"), asU8("Прибыль за 7 дней")}
            << QStringList{asU8("2 из 2"), "0", asSigned(-30000 + 10000, "RUB")};
        // The same two profits in dollars give no total figure at all, and the list of figures is
        // one shorter. The stopped second account makes it 1 of 2.
        QTest::newRow("dollars only: no week figure")
            << "USD" << false << QStringList{asU8("Торгуют"), asU8("Требуют вас")} << QStringList{asU8("1 из 2"), "0"};
    }
    void figures() {
        QFETCH(QString, currency);
        QFETCH(bool, bothRun);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, values);
        const Json extra{{"currency", currency.toStdString()}};
        Json second = extra;
        // Only the second account has its running state set here. The first keeps what accountJson
        // gives it, which counts as running in both rows.
        second["running"] = bothRun;
        answer({test::accountJson("a1", "One", extra), test::accountJson("a2", "Two", second)}, Json::array(),
               Json::array({asWeek("a1", 10000), asWeek("a2", -30000)}));
        const auto o = open();
        QStringList shownLabels, shownValues;
        // Labels and values are gathered whole, so an extra figure fails the comparison as surely
        // as a missing one.
        for (const ObjFigure& f : frame(o.get()).figures) {
            shownLabels << f.label;
            shownValues << f.value;
        }
        QCOMPARE(shownLabels, labels);
        QCOMPARE(shownValues, values);
        // Each row keeps its own week in its own currency.
        QVERIFY(test::showsText(o.get(), asSigned(-30000, currency.toLatin1().constData())));
        QCOMPARE(frame(o.get()).subtitle.value_or(QString()), asU8("нажмите на аккаунт — всё о нём"));
    }

    // Must-act first, then the other problems, then the rest, each in list order.
    void rowsInTheOneOrder() {
        // B and D have blockers the user must act on, C has a trade ban and A has none. That gives
        // B and D, then C, then A, with B ahead of D because the list has it first.
        answer({test::accountJson("A", "A"), test::accountJson("B", "B"), test::accountJson("C", "C"),
                test::accountJson("D", "D")},
               Json::array({asBlocker("B", "market_key"), asBlocker("C", "trade_restricted", "бан до 02.01.2027"),
                            asBlocker("D", "pay_password")}));
        const auto o = open();
        QCOMPARE(rowOrder(o.get()), (QStringList{"B", "D", "C", "A"}));
        QStringList ids;
        // The panel's own list is compared as well as the painted rows, so the two cannot drift
        // apart unnoticed.
        for (const MarketAccount& a : o->shownAccounts()) ids << a.id;
        QCOMPARE(ids, (QStringList{"B", "D", "C", "A"}));
        const DeskObject& f = frame(o.get());
        // Index 1 is the figure for accounts that need the user. It counts B and D but not C,
        // because a trade ban is a problem without being a must-act one.
        QCOMPARE(f.figures[1].value, QStringLiteral("2"));
        QCOMPARE(f.figures[1].color, objtone::danger);
        QVERIFY(f.subtitle->startsWith(asU8("1 под трейд-баном · ")));
        // The owner gets the fix of a must-act problem; the row is tinted.
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("fix-B")));
        QCOMPARE(test::shownChild<ObjRow>(o.get(), QStringLiteral("account-B"))->spec().tint.value_or(0), objtone::danger);
        // A row without a problem has no tint set at all, which is not the same as a tint of 0.
        QVERIFY(!test::shownChild<ObjRow>(o.get(), QStringLiteral("account-A"))->spec().tint);
    }

    void twoTradeBansWhileLoading() {
        answer({test::accountJson("a1", "One"), test::accountJson("a2", "Two")},
               Json::array({asBlocker("a1", "trade_restricted"), asBlocker("a2", "trade_restricted")}));
        const auto o = open();
        // The first load has to finish before health is made to hang. Only then does the panel
        // hold known bans while a second read is running.
        test::Reply hang;
        hang.hang = true;
        _f.server().answer("GET", "/accounts/health", hang);
        // Launched without waiting for it, because the hanging health read keeps this load from
        // ending within the test.
        launch(o->load());
        QTRY_VERIFY(o->busy());
        // The ban count stays from the first load, and only the tail of the subtitle changes while
        // the read runs.
        QCOMPARE(frame(o.get()).subtitle.value_or(QString()), asU8("2 под трейд-баном · обновляю…"));
    }

    void viewerRow_data() {
        QTest::addColumn<bool>("problem");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no problem") << false << asU8("Работает · Steam не подключён · просмотр · Иван");
        // An empty detail means that the row text is not compared. This case is about the missing
        // fix button.
        QTest::newRow("with a problem") << true << QString();
    }
    void viewerRow() {
        QFETCH(bool, problem);
        QFETCH(QString, detail);
        // market_key is a must-act blocker, for which an owner gets a fix button in
        // rowsInTheOneOrder(). The viewer role alone has to take that button away.
        answer({test::accountJson("a1", "Shared", Json{{"role", "viewer"}, {"ownerLabel", "Иван"}})},
               problem ? Json::array({asBlocker("a1", "market_key")}) : Json::array());
        const auto o = open();
        ObjRow* r = test::shownChild<ObjRow>(o.get(), QStringLiteral("account-a1"));
        QVERIFY(r);
        if (!detail.isEmpty()) QCOMPARE(r->spec().text.value_or(QString()), detail);
        auto* toggle = test::shownChild<QCheckBox>(o.get(), QStringLiteral("switch-a1"));
        QVERIFY(toggle);
        // The switch stays in a viewer's row but cannot be used, so the row still shows whether
        // the bot runs.
        QVERIFY(!toggle->isEnabled());
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("fix-a1")));
    }

    void furtherActions_data() {
        QTest::addColumn<int>("owned");
        QTest::addColumn<bool>("all");
        // With the shared account added below there are two accounts here, yet no start-all or
        // stop-all. Only owned accounts count towards those actions.
        QTest::newRow("one owned") << 1 << false;
        QTest::newRow("two owned and one shared") << 2 << true;
    }
    void furtherActions() {
        QFETCH(int, owned);
        QFETCH(bool, all);
        std::vector<Json> accounts;
        // Gives ids for at most two owned accounts, o1 and then o2. A data row with three would
        // repeat o2.
        for (int i = 0; i < owned; ++i) accounts.push_back(test::accountJson(i ? "o2" : "o1", "Own"));
        accounts.push_back(test::accountJson("s1", "Shared", Json{{"role", "editor"}}));
        answer(std::move(accounts));
        const auto o = open();
        QStringList expected{"accounts-steam-first", "accounts-setup"};
        // The two bulk actions sit between setup and self-check. The order is part of what is
        // compared.
        if (all) expected << "accounts-start-all" << "accounts-stop-all";
        expected << "accounts-self-check" << "accounts-collaborators" << "accounts-activity" << "accounts-blacklist"
                 << "accounts-consolidation" << "accounts-risk-limit";
        QCOMPARE(asMoreKeys(frame(o.get())), expected);
    }

    void missedSalesAndIssueNotes() {
        // The line for a2 is a number where text belongs. It must not be painted as "5", and it
        // must not keep the good line of a1 or the health note of a2 from showing.
        answer({test::accountJson("a1", "One"), test::accountJson("a2", "Two")}, Json::array(), Json::array(),
               Json::array({Json{{"accountId", "a1"}, {"line", "Упущено 3 продажи"}},
                            Json{{"accountId", "a2"}, {"line", 5}}}),
               Json::array({Json{{"type", "stale_prices"},
                                 {"severity", "warning"},
                                 {"accountId", "a2"},
                                 {"message", "Цены давно не обновлялись"},
                                 {"detectedAt", "2026-12-19T08:00:00Z"}}}));
        const auto o = open();
        QVERIFY(test::showsText(o.get(), asU8("Упущено 3 продажи")));
        QVERIFY(!test::showsText(o.get(), QStringLiteral("5")));
        QVERIFY(test::showsText(o.get(), asU8("Цены давно не обновлялись")));
    }

    // A read again whose one part fails keeps what the last read brought for that part.
    void aFailedPartKeepsItsLastAnswer_data() {
        // Each path feeds exactly one of the three texts in kept, so every row breaks one part
        // while the other two go on answering.
        QTest::addColumn<QString>("path");
        QTest::newRow("missed sales") << QStringLiteral("/accounts/missed-sales");
        QTest::newRow("week profits") << QStringLiteral("/accounts/pnl-by-account");
        QTest::newRow("health issues") << QStringLiteral("/accounts/health");
    }
    void aFailedPartKeepsItsLastAnswer() {
        QFETCH(QString, path);
        answer({test::accountJson("a1", "One"), test::accountJson("a2", "Two")}, Json::array(),
               Json::array({asWeek("a1", 125000)}), Json::array({Json{{"accountId", "a1"}, {"line", "Упущено 3 продажи"}}}),
               Json::array({Json{{"type", "stale_prices"},
                                 {"severity", "warning"},
                                 {"accountId", "a2"},
                                 {"message", "Цены давно не обновлялись"},
                                 {"detectedAt", "2026-12-19T08:00:00Z"}}}));
        const auto o = open();
        const QStringList kept{asU8("Упущено 3 продажи"), asSigned(125000, "RUB"), asU8("Цены давно не обновлялись")};
        // Checked before the failure as well, so that the second pass shows the texts were kept
        // and not merely brought late.
        for (const QString& text : kept) QVERIFY2(test::showsText(o.get(), text), qPrintable(text));
        // Replaces the answer only after the first load, because there has to be an earlier answer
        // to fall back on.
        _f.server().answerJson("GET", path, Json{{"message", "Сервер занят"}}, 503);
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        launch(o->load());
        // A load with a failed part still has to end in settled(). Without that signal the test
        // stops here.
        QVERIFY(settled.wait());
        test::settleViews();
        for (const QString& text : kept) QVERIFY2(test::showsText(o.get(), text), qPrintable(text));
    }

    void switchOnlyAfterYes() {
        answer({test::accountJson("a1", "Main")});
        _f.server().answerJson("POST", "/accounts/a1/stop", Json{{"status", Json{{"running", false}}}});
        const auto o = open();
        auto* toggle = test::shownChild<QCheckBox>(o.get(), QStringLiteral("switch-a1"));
        // The account starts out running, so the click below asks to stop it and the stop path is
        // the one to count.
        QVERIFY(toggle && toggle->isChecked());
        QCOMPARE(toggle->toolTip(), asU8("Остановить бота на этом аккаунте"));
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        toggle->click();
        QTRY_COMPARE(test::confirmTitle(), asU8("Остановить бота на «Main»?"));
        QVERIFY(test::answerConfirm(false));
        // Saying no still ends in settled(), so the signal marks the end of the exchange and not a
        // change. The count runs on: 1 after no, 2 after yes.
        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(_f.server().count("POST", "/accounts/a1/stop"), 0);
        // click() flips a QCheckBox by itself, so after no the tick has to be put back. The switch
        // is looked up afresh because a render may have replaced the widget behind toggle.
        QVERIFY(test::shownChild<QCheckBox>(o.get(), QStringLiteral("switch-a1"))->isChecked());
        test::shownChild<QCheckBox>(o.get(), QStringLiteral("switch-a1"))->click();
        QTRY_VERIFY(!test::confirmTitle().isEmpty());
        QVERIFY(test::answerConfirm(true));
        QTRY_COMPARE(settled.count(), 2);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/stop"), 1);
        QCOMPARE(Notices::currentText(), asU8("Аккаунт «Main» остановлен"));
        // The mark that the account is being switched has to be gone once the stop has ended.
        QVERIFY(!o->switching(QStringLiteral("a1")));
    }

    // The lines of the dialog that is up, in their order.
    static QList<QLabel*> toldLines() {
        // Searches all widgets of the application, so it finds the dialog wherever it is parented.
        // The visibility check passes over one that is closed but not yet deleted.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("obj-confirm") && w->isVisible())
                return w->findChildren<QLabel*>(QStringLiteral("obj-told-line"));
        // With no dialog up the list is empty, so callers compare its size before they index into
        // it.
        return {};
    }

    void selfCheckWithOnlyWarnings() {
        answer({test::accountJson("a1", "Main")});
        // pass is false although no check is an error. The title counts errors only and so reads
        // 0, while both checks are still listed. The second has no account label and is shown
        // without the quoted name in front.
        _f.server().answerJson(
            "POST", "/accounts/self-check",
            Json{{"pass", false},
                 {"healthScore", 80},
                 {"accountsChecked", 1},
                 {"checkedAt", "2026-12-19T11:00:00Z"},
                 {"checks", Json::array({Json{{"type", "stale_prices"},
                                              {"severity", "warning"},
                                              {"accountId", "a1"},
                                              {"accountLabel", "Main"},
                                              {"message", "Цены давно не обновлялись"},
                                              {"detectedAt", "2026-12-19T08:00:00Z"}},
                                         Json{{"type", "proxy"},
                                              {"severity", "info"},
                                              {"message", "Прокси отвечает медленно"},
                                              {"detectedAt", "2026-12-19T08:00:00Z"}}})}});
        const auto o = open();
        // Taken after open(), whose own reads would otherwise pass for the read that follows the
        // dialog.
        const int reads = _f.server().count("GET", "/accounts");
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        // Launched and not waited for, because the dialog it brings up is answered further down in
        // this same test.
        launch(o->selfCheck());
        QTRY_COMPARE(test::confirmTitle(), asU8("Нашлось: 0"));
        QVERIFY(!test::confirmTitle().isEmpty());
        // One line per check in the server's order, each yellow short of an error.
        const QList<QLabel*> told = toldLines();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told[0]->text(), asU8("«Main»: Цены давно не обновлялись"));
        QCOMPARE(told[1]->text(), asU8("Прокси отвечает медленно"));
        // The label's palette holds the tone as the current theme shows it, so the expected colour
        // goes through shown() too.
        const QColor yellow = AppTheme::current().shown(objtone::warning);
        for (QLabel* l : told) QCOMPARE(l->palette().color(QPalette::WindowText), yellow);
        QVERIFY(test::answerConfirm(false));
        QTRY_VERIFY(settled.count() >= 1);
        // Closing the dialog reads the accounts again.
        QTRY_VERIFY(_f.server().count("GET", "/accounts") > reads);
    }

    void selfCheckErrorsAreRed() {
        answer({test::accountJson("a1", "Main")});
        // Type and account are the same for every check, so only the severity can account for a
        // difference in colour or in the count.
        const auto check = [](const char* severity, const char* message) {
            return Json{{"type", "key"}, {"severity", severity}, {"accountId", "a1"}, {"accountLabel", "Main"},
                        {"message", message}, {"detectedAt", "2026-12-19T08:00:00Z"}};
        };
        _f.server().answerJson("POST", "/accounts/self-check",
                               Json{{"pass", false},
                                    {"healthScore", 40},
                                    {"accountsChecked", 1},
                                    {"checkedAt", "2026-12-19T11:00:00Z"},
                                    {"checks", Json::array({check("error", "Ключ отозван"),
                                                            check("warning", "Мало скинов"),
                                                            check("error", "Steam не отвечает")})}});
        const auto o = open();
        launch(o->selfCheck());
        // Two of the three checks are errors, so the title says 2 while the dialog still lists
        // three lines.
        QTRY_COMPARE(test::confirmTitle(), asU8("Нашлось: 2"));
        const QList<QLabel*> told = toldLines();
        QCOMPARE(told.size(), 3);
        const QColor red = AppTheme::current().shown(objtone::danger);
        const QColor yellow = AppTheme::current().shown(objtone::warning);
        // Red, yellow, red follows the server's order. Sorting by severity would put the two reds
        // together.
        QCOMPARE(told[0]->palette().color(QPalette::WindowText), red);
        QCOMPARE(told[1]->palette().color(QPalette::WindowText), yellow);
        QCOMPARE(told[2]->palette().color(QPalette::WindowText), red);
        QVERIFY(test::answerConfirm(false));
    }

    // An optional gap is put off for a week from its row and leaves the list; a required one
    // offers no «Позже» and keeps its row.
    void gapPutOffForAWeek() {
        answer({test::accountJson("a1", "Main")});
        // The rows, their buttons and the hides go by key and not by id: "telegram" gives
        // gap-telegram, while the id telegram_missing appears in no widget name.
        _f.server().answerJson(
            "GET", "/accounts/setup-gaps",
            Json{{"gaps", Json::array({Json{{"id", "telegram_missing"}, {"key", "telegram"}, {"required", false},
                                            {"message", "Уведомления о продажах"}},
                                       Json{{"id", "pay_password_missing"}, {"key", "pay:a1"}, {"accountId", "a1"},
                                            {"accountLabel", "Main"}, {"required", true},
                                            {"message", "Без пароля деньги не вывести"}}})}});
        // Declared ahead of the panel, which is handed its address, so the panel is destroyed
        // first. The second argument looks the client up again at each call.
        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        // The gaps are read before the panel exists, so its first render already has both of them.
        QVERIFY(test::settle(live.refreshSetupGaps()).ok());
        QCOMPARE(live.openSetupGaps().size(), std::size_t(2));
        // Built by hand because open() passes a null live object, and the gaps come from this one.
        auto o = std::make_unique<AccountsObject>(&live, false, _f._host.get());
        o->resize(900, 1400);
        o->show();
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        QVERIFY(o->loaded() || settled.wait());
        test::settleViews();
        // One gap is required: the fold starts open.
        auto* optional = test::shownChild<ObjRow>(o.get(), QStringLiteral("gap-telegram"));
        auto* required = test::shownChild<ObjRow>(o.get(), QStringLiteral("gap-pay:a1"));
        QVERIFY(optional && required);
        // The later button belongs to an open row. Only a closed row is tapped, so the test does
        // not depend on which rows start open.
        if (!optional->isOpen()) optional->tap();
        if (!required->isOpen()) required->tap();
        test::settleViews();
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("gap-later-pay:a1")));
        auto* later = test::shownChild<ObjButton>(o.get(), QStringLiteral("gap-later-telegram"));
        QVERIFY(later);
        QCOMPARE(later->spec().label, asU8("Позже — напомнить через неделю"));
        // A QPointer turns null when its widget is deleted. The comparison at the end therefore
        // shows that the very same row lived on, not a new one under the same name.
        const QPointer<ObjRow> kept = required;
        later->click();
        QTRY_VERIFY(holder<SetupGapHides>().hidden(QStringLiteral("telegram")));
        // The list is rebuilt a few times as the rereads come back: ask what it holds, not what
        // is painted at one moment.
        QTRY_VERIFY(!o->findChild<QWidget*>(QStringLiteral("gap-telegram")));
        // The gap that stays keeps its row through the renders, open as it was.
        QCOMPARE(test::shownChild<ObjRow>(o.get(), QStringLiteral("gap-pay:a1")), kept.data());
        QVERIFY(kept->isOpen());
        // The server still answers with both gaps. The count falls from 2 to 1 because the hidden
        // one is left out of the open list.
        QCOMPARE(live.openSetupGaps().size(), std::size_t(1));
    }

    void formForOneSetupThenAnother() {
        answer({test::accountJson("a1", "Main")});
        _f.server().answerJson("GET", "/steam-setup/list",
                               Json{{"setups", Json::array({asSetup("s1", "first_steam"), asSetup("s2", "second_steam")})}});
        const auto o = open();
        // Attaching a setup brings up the add form, although the panel was opened without it, and
        // fills the label from the Steam account name.
        o->attach(SteamSetupView::fromJson(asSetup("s1", "first_steam")));
        auto* form = test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form"));
        QVERIFY(form);
        QCOMPARE(form->labelField()->text(), QStringLiteral("first_steam"));
        QVERIFY(test::showsText(o.get(), asU8("Аккаунт маркета для Steam first_steam")));
        // Attached while the form for the first setup is still open. The title and the label must
        // both move on, or the new account would be added under the wrong Steam name.
        o->attach(SteamSetupView::fromJson(asSetup("s2", "second_steam")));
        QTRY_VERIFY(!test::showsText(o.get(), asU8("Аккаунт маркета для Steam first_steam")));
        // Looked up again, since the pointer from before may belong to a form that has been
        // replaced.
        form = test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form"));
        QVERIFY(form);
        QCOMPARE(form->labelField()->text(), QStringLiteral("second_steam"));
        QCOMPARE(frame(o.get()).primary->label, asU8("Свернуть форму"));
        // Folding the form also lets go of the attached setup, so attaching() has to turn false
        // together with it.
        o->flipAdding();
        QVERIFY(!o->attaching());
        QTRY_VERIFY(!test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form")));
        QCOMPARE(frame(o.get()).primary->label, asU8("Добавить аккаунт"));
    }

    // Added without Steam: the form folds, the Steam step follows, and "Позже" drops it.
    void addedThenTheSteamStep() {
        answer({test::accountJson("a1", "Main")});
        const auto o = open(true);
        QCOMPARE(frame(o.get()).primary->label, asU8("Свернуть форму"));
        auto* form = test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form"));
        QVERIFY(form);
        QVERIFY(test::shownChild<QWidget>(form, QStringLiteral("add-cancel")));
        // The new account's id, a9, comes back in this answer. The payment password goes to a path
        // built from that id, so both answers are set before submit().
        _f.server().answerJson("POST", "/accounts", Json{{"account", test::accountJson("a9", "Second")}});
        _f.server().answerJson("POST", "/accounts/a9/pay-password", Json::object());
        form->labelField()->setText(QStringLiteral("Second"));
        form->keyField()->setText(QStringLiteral("KEY-0123456789"));
        form->payField()->setText(QStringLiteral("pw"));
        // Attached before submit(), because the reread that follows the add could end before a spy
        // made later was listening.
        QSignalSpy settled(o.get(), &AccountsObject::settled);
        QVERIFY(test::settle(form->submit()).ok());
        // justAdded() holds the new account until later() is called. The Steam step hangs on it,
        // not on adding(), which is already false by then.
        QVERIFY(o->justAdded());
        // The add reads the accounts again.
        QTRY_VERIFY(settled.count() >= 1);
        QVERIFY(!o->adding());
        QTRY_VERIFY(test::shownChild<SteamNextStep>(o.get(), QStringLiteral("steam-next-step")));
        QTRY_VERIFY(!test::shownChild<AddAccountForm>(o.get(), QStringLiteral("add-account-form")));
        QVERIFY(test::settle(test::shownChild<SteamNextStep>(o.get(), QStringLiteral("steam-next-step"))->later()).ok());
        QVERIFY(!o->justAdded());
        QTRY_VERIFY(!test::shownChild<SteamNextStep>(o.get(), QStringLiteral("steam-next-step")));
        // Putting the Steam step off must not send the account again, so there is still one add.
        QTRY_COMPARE(_f.server().count("POST", "/accounts"), 1);
    }

    void fiveHundredAccounts() {
        std::vector<Json> accounts;
        std::vector<std::string> ids;
        for (int i = 0; i < 500; ++i) ids.push_back("x" + std::to_string(i));
        // accountJson takes C strings, so the ids stay in their own vector while the pointers are
        // in use.
        for (const std::string& id : ids) accounts.push_back(test::accountJson(id.c_str(), id.c_str()));
        answer(std::move(accounts));
        const auto o = open();
        QCOMPARE(o->shownAccounts().size(), size_t(500));
        QCOMPARE(frame(o.get()).figures[0].value, asU8("500 из 500"));
        // The ids run from x0 to x499. Finding the last row shows that the list is neither cut
        // short nor split into pages.
        QVERIFY(test::shownChild<ObjRow>(o.get(), QStringLiteral("account-x499")));
    }
};

QUANDREL_TEST(TstAccountsObject);
#include "tst_accounts_object.moc"
