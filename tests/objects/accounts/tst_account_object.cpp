// One account's panel against the fake server: what each role sees, the Steam and key lines, the
// connection rows as the server reports them (kept while they stay), the fix of a closed
// inventory, starting the bot only after yes, the proxy form, and deleting with the typed name,
// the .maFile the server may ask for first and an unpaid fee.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "account_fixture.h"
#include "objects/accounts/account_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/overview/object_confirm.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

QString aoU8(const char* text) { return QString::fromUtf8(text); }

// Keeps the order of the list, so comparing the result checks the order of the actions as well as
// which ones are there.
QStringList aoMoreKeys(const DeskObject& o) {
    QStringList keys;
    for (const ObjAct& act : o.more) keys << act.key;
    return keys;
}

// Tied to account "a1", the id that open() gives the panel.
Json aoIssue(const char* type, const char* severity, const char* message) {
    return Json{{"type", type},       {"severity", severity}, {"accountId", "a1"},
                {"message", message}, {"detectedAt", "2026-12-19T08:00:00Z"}};
}

// Types the label into the open type-back dialog.
bool aoTypeBack(const QString& text) {
    // The search covers the widgets of the whole application because the dialog need not be a
    // child of the panel. Hidden ones are passed over, since a dialog that was closed may not be
    // destroyed yet.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("confirm-type-back") && w->isVisible()) {
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                // Setting text from code emits textChanged but not textEdited, so a dialog that
                // listened for the latter would miss this.
                edit->setText(text);
                return true;
            }
        }
    }
    // False means that no visible dialog has the field, so a QVERIFY around the call also catches
    // a dialog that never opened.
    return false;
}

// Null when no visible dialog offers a yes button. deleteAccount() uses that to check that the fee
// dialog has none when there is no host.
QWidget* aoConfirmYes() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("confirm-yes") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// The id "a1" is part of the routes, the widget names and the issues used here, so a test that
// needs another account has to set up its own answers, as missingAccount() does.
class TstAccountObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // Registers every answer the first load needs before the panel exists, then returns the panel
    // loaded. A test that wants a later read to differ registers its new answer after this call.
    std::unique_ptr<AccountObject> open(Json extra, Json connection = Json::object(), Json issues = Json::array(),
                                        Json blockers = Json::array()) {
        _f.answerAccounts({test::accountJson("a1", "Main", std::move(extra))});
        _f.server().answerJson("GET", "/accounts/health", Json{{"issues", issues}, {"healthScore", 90}});
        _f.server().answerJson("GET", "/accounts/blockers", Json{{"blockers", blockers}});
        _f.server().answerJson("GET", "/accounts/a1/connection", connection);
        auto o = std::make_unique<AccountObject>(QStringLiteral("a1"), QStringLiteral("Main"), _f._host.get());
        o->resize(700, 1200);
        o->show();
        QSignalSpy settled(o.get(), &AccountObject::settled);
        // Waits only if the load has not ended yet. Were the signal already past, wait() would sit
        // out its whole timeout.
        if (!o->loaded()) settled.wait();
        return o;
    }
    // Gives null when the row is not shown, which the tests use to check that a role or an answer
    // produces no such row.
    static ObjRow* row(const AccountObject* o, const char* name) {
        return test::shownChild<ObjRow>(o, QStringLiteral("account-row-") + QLatin1String(name) + QStringLiteral("-a1"));
    }
    // A reference into the present frame. After an action the tests call this again instead of
    // keeping the old reference, so they read the state the action left.
    static const DeskObject& frame(const AccountObject* o) { return o->frame()->object(); }

private Q_SLOTS:
    void init() {
        _f.up();
        // Notices is reached through static calls, so a text from an earlier row could still stand
        // when a test compares currentText(), and one case expects it to be empty.
        Notices::hide();
    }
    void cleanup() {
        // The picker set by deleteAccount() is static and captures that test's locals by
        // reference. Clearing it here, which also happens after a failed check, keeps it from
        // being called once those locals are gone.
        FilePicker::setSavePickerForTests({});
        _f.down();
    }

    void roles_data() {
        QTest::addColumn<bool>("asOperator");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("primaryLabel");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<bool>("keyRows");
        QTest::addColumn<bool>("manualFold");
        QTest::addColumn<bool>("switchable");
        QTest::addColumn<QString>("switchNote");
        // Shared by the rows where the bot runs and the user may stop it. A viewer and a stopped
        // bot get other texts.
        const QString running = aoU8("Держит цены лотов. Остановка спросит подтверждение");
        QTest::newRow("operator owner without Steam")
            << true << R"({})" << aoU8("Работает") << "account-steam-a1" << aoU8("Подключить Steam")
            << QStringList{"account-mode", "account-proxy", "account-delete"} << true << false << true << running;
        // A viewer gets no further actions, no key or pay rows and no working switch, but the
        // primary action still leads to Steam, under a neutral label.
        QTest::newRow("viewer without Steam")
            << false << R"({"role":"viewer","ownerLabel":"Иван"})"
            << aoU8("Работает · только просмотр · Иван") << "account-steam-a1" << aoU8("Steam аккаунта") << QStringList{} << false << false
            << false << aoU8("Запускает и останавливает владелец");
        // The same refused key as in the owner's row below, yet the primary action stays on Steam:
        // a co-author sees the problem but is not offered its fix. Deleting is missing from the
        // actions too.
        QTest::newRow("co-author with a refused market key")
            << false << R"({"role":"editor","marketKey":{"working":false},"hasSteamSession":true})"
            << aoU8("Работает · соавтор") << "account-steam-a1" << aoU8("Steam аккаунта") << QStringList{"account-proxy"} << true << false << true << running;
        // The manual fold depends on autoMode being false, while the "account-mode" action depends
        // on the operator flag, so this owner has the first without the second.
        QTest::newRow("owner in manual mode, no operator")
            << false << R"({"running":false,"autoMode":false,"steamGuardEnabled":true})"
            << aoU8("Остановлен · ручной режим") << "account-steam-a1" << aoU8("Steam аккаунта")
            << QStringList{"account-proxy", "account-delete"} << true << true << true
            << aoU8("Остановлен. Запуск спросит подтверждение");
        // For the owner the refused key takes the primary place from Steam, because the bot's
        // problem comes before the ordinary action.
        QTest::newRow("owner with a refused market key")
            << false << R"({"marketKey":{"working":false},"steamGuardEnabled":true})" << aoU8("Работает")
            << "account-fix-a1" << aoU8("Заменить ключ")
            << QStringList{"account-proxy", "account-delete"} << true << false << true << running;
        // The expected subtitle stops after "цикл " because the words that follow depend on the
        // time of the cycle. The test compares the beginning only.
        QTest::newRow("operator owner, ran a cycle")
            << true << R"({"lastCycleAt":"2026-12-19T08:55:00Z","steamGuardEnabled":true})" << aoU8("Работает · цикл ")
            << "account-steam-a1" << aoU8("Steam аккаунта") << QStringList{"account-mode", "account-proxy", "account-delete"} << true << false
            << true << running;
    }
    void roles() {
        QFETCH(bool, asOperator);
        QFETCH(QString, account);
        QFETCH(QString, subtitle);
        QFETCH(QString, primary);
        QFETCH(QString, primaryLabel);
        QFETCH(QStringList, more);
        QFETCH(bool, keyRows);
        QFETCH(bool, manualFold);
        QFETCH(bool, switchable);
        QFETCH(QString, switchNote);
        if (asOperator) {
            // A copy is changed and handed back through setState before the panel is opened, so
            // the role is in place when the panel is first built.
            AuthState s = holder<AuthController>().state();
            s.user->isOperator = true;
            holder<AuthController>().setState(s);
        }
        const auto o = open(Json::parse(account.toStdString()));
        const DeskObject& f = frame(o.get());
        QVERIFY2(f.subtitle.value_or(QString()).startsWith(subtitle), qPrintable(f.subtitle.value_or(QString())));
        QVERIFY(f.primary);
        QCOMPARE(f.primary->key, primary);
        QCOMPARE(f.primary->label, primaryLabel);
        QCOMPARE(aoMoreKeys(f), more);
        QCOMPARE(row(o.get(), "keys") != nullptr, keyRows);
        // The keys and pay rows are shown or hidden together, so one column covers both.
        QCOMPARE(row(o.get(), "pay") != nullptr, keyRows);
        QVERIFY(row(o.get(), "inventory") && row(o.get(), "log") && row(o.get(), "steam"));
        QCOMPARE(test::shownChild<QWidget>(o.get(), QStringLiteral("fold-account-manual-a1")) != nullptr, manualFold);
        auto* box = test::shownChild<QCheckBox>(o.get(), QStringLiteral("account-switch-a1"));
        QVERIFY(box);
        // The expectation is read from the raw JSON text, so a row must spell "running":false
        // without a space. A row that leaves it out counts as running.
        QCOMPARE(box->isChecked(), !account.contains(QLatin1String(R"("running":false)")));
        QVERIFY(test::showsText(o.get(), switchNote));
        // The problem stands as a note for everyone; only the owner gets its fix.
        if (account.contains(QLatin1String(R"("working":false)")))
            QVERIFY(test::showsText(o.get(), aoU8("Маркет не принимает API-ключ")));
        // The named checkbox sits inside the ObjSwitch, and the tap has to go to the switch. The
        // static_cast depends on that nesting, so a widget put between the two would break it.
        auto* sw = box->parentWidget();
        QVERIFY(sw);
        // Stops and starts are added up, so the same check fits a running and a stopped bot.
        const int before = _f.server().count("POST", "/accounts/a1/stop") + _f.server().count("POST", "/accounts/a1/start");
        static_cast<ObjSwitch*>(sw)->tap();
        // A usable switch must ask first, and the answer here is no. A viewer's tap asks nothing.
        // Both ways end with no dialog open and the same number of requests as before.
        if (switchable) {
            QTRY_VERIFY(!test::confirmTitle().isEmpty());
            QVERIFY(test::answerConfirm(false));
        }
        QTRY_COMPARE(test::confirmTitle(), QString());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/stop") + _f.server().count("POST", "/accounts/a1/start"), before);
    }

    void steamRow_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<uint>("dot");
        QTest::newRow("Guard") << R"({"steamGuardEnabled":true})" << aoU8("Guard у бота — продажи подтверждаются сами")
                               << uint(objtone::positive);
        // With Guard a needed relogin replaces the text and turns the dot from positive to danger.
        QTest::newRow("Guard, relogin") << R"({"steamGuardEnabled":true,"steamSessionNeedsRelogin":true})"
                                        << aoU8("просит войти заново") << uint(objtone::danger);
        QTest::newRow("session") << R"({"hasSteamSession":true})" << aoU8("только сессия — продажи подтверждаете вы")
                                 << uint(objtone::warning);
        // Without Guard a needed relogin changes the dot alone: the text is the same as in the row
        // above, because the user confirms the sales either way.
        QTest::newRow("session, relogin") << R"({"hasSteamSession":true,"steamSessionNeedsRelogin":true})"
                                          << aoU8("только сессия — продажи подтверждаете вы") << uint(objtone::danger);
        QTest::newRow("none") << R"({})" << aoU8("не подключён — проданное не передаётся") << uint(objtone::danger);
    }
    void steamRow() {
        QFETCH(QString, account);
        QFETCH(QString, detail);
        QFETCH(uint, dot);
        const auto o = open(Json::parse(account.toStdString()));
        ObjRow* r = row(o.get(), "steam");
        QVERIFY(r);
        QCOMPARE(r->spec().text.value_or(QString()), detail);
        // A missing dot is compared as 0, so a row that lost its dot fails here instead of passing
        // unnoticed.
        QCOMPARE(r->spec().dot.value_or(0), QRgb(dot));
    }

    void keysAndPay_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<uint>("keysDot");
        QTest::addColumn<uint>("payDot");
        // A refusal by the market outranks everything else in the keys line: the purchase key that
        // is configured here is not even named. The pay dot is judged separately and stays
        // positive.
        QTest::newRow("market refused, pay verified")
            << R"({"marketKey":{"working":false},"lisSkinsKey":{"configured":true},"payPasswordVerified":true,"hasPayPassword":true})"
            << aoU8("маркет не принимает ключ") << uint(objtone::danger) << uint(objtone::positive);
        // A purchase key reported as not working is treated as if it were absent, so the market is
        // left alone, which is a warning and not yet a danger.
        QTest::newRow("lis failing: market alone, pay failed")
            << R"({"lisSkinsKey":{"configured":true,"working":false},"payPasswordCheckStatus":"failed"})"
            << aoU8("только маркет — ключей площадок закупки нет") << uint(objtone::warning) << uint(objtone::danger);
        // A configured key with no "working" field still counts; it takes an explicit false to
        // drop it. A pay password that is present but not verified gives a warning.
        QTest::newRow("all three, pay unchecked")
            << R"({"lisSkinsKey":{"configured":true},"aimMarketKey":{"configured":true,"working":true},"waxpeerKey":{"configured":true},"hasPayPassword":true})"
            << aoU8("маркет · lis-skins · Aim Market · waxpeer") << uint(objtone::positive) << uint(objtone::warning);
        // One working purchase key is enough for a positive dot, even though the other is refused
        // and left out of the text. With no pay fields at all the pay dot is also a warning.
        QTest::newRow("waxpeer refused")
            << R"({"lisSkinsKey":{"configured":true},"waxpeerKey":{"configured":true,"working":false}})"
            << aoU8("маркет · lis-skins") << uint(objtone::positive) << uint(objtone::warning);
    }
    void keysAndPay() {
        QFETCH(QString, account);
        QFETCH(QString, keys);
        QFETCH(uint, keysDot);
        QFETCH(uint, payDot);
        const auto o = open(Json::parse(account.toStdString()));
        QCOMPARE(row(o.get(), "keys")->spec().text.value_or(QString()), keys);
        QCOMPARE(row(o.get(), "keys")->spec().dot.value_or(0), QRgb(keysDot));
        QCOMPARE(row(o.get(), "pay")->spec().dot.value_or(0), QRgb(payDot));
    }

    void connectionRows_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("egress");
        QTest::addColumn<uint>("egressDot");
        QTest::addColumn<QString>("egressFold");
        QTest::addColumn<QString>("link");
        // The window is cut, not rounded: 15.9 is told as 15 minutes, where rounding would give
        // 16.
        QTest::newRow("proxy refused, window cut to whole minutes")
            << R"({"egress":{"via":"proxy","health":"refused","windowMin":15.9}})"
            << aoU8("через свой адрес выхода · Steam отказывает этому адресу") << uint(objtone::danger)
            << aoU8("Запросы этого аккаунта к Steam идут через свой адрес выхода (прокси). Сам адрес и пароль прокси "
                    "нигде не показываются. Состояние — за последние 15 минут.")
            << QString();
        // An empty object still makes a row, filled with defaults: the direct way out, a window of
        // 30 minutes and no dot, which the test sees as 0.
        QTest::newRow("empty egress, no colour")
            << R"({"egress":{}})" << aoU8("напрямую с сервера · за полчаса запросов к Steam не было") << 0u
            << aoU8("Запросы этого аккаунта к Steam идут напрямую с сервера бота. Отдельный адрес выхода можно задать "
                    "в «Прокси Steam» (для опытных). Состояние — за последние 30 минут.")
            << QString();
        // An egress that is not an object makes no row, and the link's row is built regardless.
        // Trouble that began the same day is told by its time alone, while the last success, a day
        // earlier, gets its date: 18.12 20:05.
        QTest::newRow("egress a text, link refused today and alarmed")
            << R"({"egress":"direct","tradeLink":{"working":"refused","troubleSince":"2026-12-19T06:30:00Z","workedAt":"2026-12-18T20:05:00Z","alarmed":true}})"
            << QString() << 0u << QString() << aoU8("маркет её не принимает с 06:30 — проверьте ссылку в профиле ");
    }
    void connectionRows() {
        QFETCH(QString, connection);
        QFETCH(QString, egress);
        QFETCH(uint, egressDot);
        QFETCH(QString, egressFold);
        QFETCH(QString, link);
        const auto o = open(Json::object(), Json::parse(connection.toStdString()));
        ObjRow* e = row(o.get(), "egress");
        // An empty expected text stands for "this row must not exist", so one column says both
        // whether the row is there and what it reads.
        QCOMPARE(e != nullptr, !egress.isEmpty());
        if (e) {
            QCOMPARE(e->spec().text.value_or(QString()), egress);
            QCOMPARE(e->spec().dot.value_or(0), QRgb(egressDot));
            // The explanation is in the row's fold, so the row has to be tapped before its text
            // can be found.
            e->tap();
            QVERIFY(test::showsText(o.get(), egressFold));
        }
        ObjRow* l = row(o.get(), "tradelink");
        QCOMPARE(l != nullptr, !link.isEmpty());
        if (l) {
            QVERIFY2(l->spec().text.value_or(QString()).startsWith(link), qPrintable(l->spec().text.value_or(QString())));
            QCOMPARE(l->spec().dot.value_or(0), QRgb(objtone::danger));
            l->tap();
            QVERIFY(test::showsText(o.get(), aoU8("Ссылка, которая работала, перестала приниматься. Если её меняли не "
                                                  "вы — смените пароль Steam и проверьте ключи Steam Web API.")));
            const QStringList texts = test::shownTexts(o.get());
            // Only the beginning and the end of this sentence are fixed here; what stands between
            // them is left open.
            QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
                return t.startsWith(aoU8("Ссылку для обмена задают на ")) &&
                       t.endsWith(aoU8(" Последний раз работала 18.12 20:05."));
            }));
        }
        // The proxy group tells the way out only when the server told it; the rows' figures stay,
        // so the open row keeps its widget.
        const QPointer<ObjRow> opened = e ? e : l;
        // The row is held in a QPointer, which turns null if the widget is deleted. The comparison
        // below therefore passes only if the row was kept, even if a new one were made at the same
        // address.
        o->openProxy(true);
        QCOMPARE(row(o.get(), e ? "egress" : "tradelink"), opened.data());
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("account-proxy-a1")));
        const QStringList texts = test::shownTexts(o.get());
        const bool now = std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(aoU8("Сейчас: ")); });
        QCOMPARE(now, !egress.isEmpty());
        // The proxy group repeats the text of the egress row word for word and closes it with a
        // full stop, so the two places cannot tell different things.
        if (now) QVERIFY(texts.contains(aoU8("Сейчас: ") + egress + u'.'));
    }

    void issueNoteWithoutProblem() {
        const auto o = open(Json::object(), Json::object(),
                            Json::array({aoIssue("stale_prices", "warning", "Цены давно не обновлялись")}));
        // The text comes from the health answer while the account has no refused key, so an issue
        // has to be shown on its own and not just as an addition to a known problem.
        QVERIFY(test::showsText(o.get(), aoU8("Цены давно не обновлялись")));
    }

    void closedInventoryFix_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << true;
        QTest::newRow("still closed") << false;
    }
    void closedInventoryFix() {
        QFETCH(bool, opened);
        // The blocker is there when the panel opens, and it alone makes the check the primary
        // action: Guard is on in this account and no key is refused.
        const Json blocker = Json{{"accountId", "a1"}, {"kind", "steam_inventory_private"}, {"message", "closed"}};
        const auto o = open(Json{{"steamGuardEnabled", true}}, Json::object(), Json::array(), Json::array({blocker}));
        QVERIFY(frame(o.get()).primary);
        QCOMPARE(frame(o.get()).primary->label, aoU8("Я открыл — проверить"));
        // These answers are registered after open(), so they serve the check and not the first
        // load. The inventory is the same empty list in both rows.
        _f.server().answerJson("GET", "/accounts/a1/inventory", Json{{"items", Json::array()}});
        _f.server().answerJson("GET", "/accounts/blockers",
                               Json{{"blockers", opened ? Json::array() : Json::array({blocker})}});
        QSignalSpy settled(o.get(), &AccountObject::settled);
        frame(o.get()).primary->run();
        QVERIFY(settled.wait());
        const test::RecordedRequest* inventory = test::lastRequest(_f.server(), "GET", "/accounts/a1/inventory");
        QVERIFY(inventory);
        // The check has to ask for the inventory with force=1, not repeat a plain read.
        QCOMPARE(inventory->queryValue(QStringLiteral("force")).value_or(QString()), QStringLiteral("1"));
        // The verdict follows the second read of the blockers. As the inventory answer does not
        // differ between the rows, an empty inventory must not be taken for a closed one.
        QTRY_COMPARE(Notices::currentText(), aoU8(opened ? "Инвентарь открыт — бот снова видит предметы"
                                                         : "Инвентарь всё ещё закрыт — проверьте настройки приватности Steam"));
    }

    void startAfterYes() {
        const auto o = open(Json{{"running", false}});
        _f.server().answerJson("POST", "/accounts/a1/start", Json{{"status", Json{{"running", true}, {"lastCycleAt", "2026-12-19T11:00:00Z"}}}});
        // Made after open(), so the load that opened the panel is not taken for the end of the
        // start.
        QSignalSpy settled(o.get(), &AccountObject::settled);
        // The tap brings up the question and nothing more; the POST is sent after the yes given
        // below.
        static_cast<ObjSwitch*>(test::shownChild<QCheckBox>(o.get(), QStringLiteral("account-switch-a1"))->parentWidget())->tap();
        QTRY_COMPARE(test::confirmTitle(), aoU8("Запустить бота на «Main»?"));
        QVERIFY(test::answerConfirm(true));
        QVERIFY(settled.wait());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/start"), 1);
        QCOMPARE(Notices::currentText(), aoU8("Аккаунт «Main» запущен"));
        // The panel must take input again once the start has ended, otherwise its actions would
        // stay locked.
        QVERIFY(!o->acting());
    }

    void proxyForm() {
        const auto o = open(Json::object());
        o->openProxy(true);
        auto* field = test::shownChild<QLineEdit>(o.get(), QStringLiteral("proxy-field-a1"));
        QVERIFY(field);
        auto* form = test::shownChild<ObjSecretForm>(o.get(), QStringLiteral("proxy-form-a1"));
        QVERIFY(form);
        _f.server().answerJson("POST", "/accounts/a1/steam-proxy", Json{{"egressIp", "203.0.113.7"}});
        // Eleven characters as typed but seven once trimmed, so the length is judged without the
        // surrounding spaces.
        field->setText(QStringLiteral("  1234567  "));
        // The task ends without an error although the form refused the value. The refusal is found
        // in error(), and the zero count of POSTs shows that nothing left the form.
        QVERIFY(test::settle(form->submit()).ok());
        QCOMPARE(_f.server().count("POST", "/accounts/a1/steam-proxy"), 0);
        QCOMPARE(form->error().value_or(QString()), aoU8("Слишком коротко — проверьте, что скопировано целиком"));
        // Counted just before the valid submit, so the one extra read expected below is the reload
        // that a saved proxy causes.
        const int connectionReads = _f.server().count("GET", "/accounts/a1/connection");
        field->setText(QStringLiteral("  socks5://u:p@h:1080  "));
        QVERIFY(test::settle(form->submit()).ok());
        // The spaces around the address are removed before sending, so a value pasted with blanks
        // still works.
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a1/steam-proxy")->json()["proxyUrl"],
                 Json("socks5://u:p@h:1080"));
        // The address shown is the egressIp from the server's answer, not something taken from the
        // text that was typed.
        QCOMPARE(form->note().value_or(QString()), aoU8("Прокси сохранён: Steam видит адрес 203.0.113.7"));
        QTRY_COMPARE(_f.server().count("GET", "/accounts/a1/connection"), connectionReads + 1);
        // A proxy address can hold a password, so the field is emptied after saving while the form
        // itself stays open.
        QVERIFY(field->text().isEmpty());
        QVERIFY(o->proxyOpen());
    }

    void deleteAccount_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("save");
        QTest::newRow("deleted") << QString() << false << false;
        QTest::newRow("export .maFile first, saved") << "export_mafile_first" << false << true;
        QTest::newRow("export .maFile first, save cancelled") << "export_mafile_first" << false << false;
        QTest::newRow("fee pending, no host") << "service_fee_pending" << false << false;
        QTest::newRow("fee pending, asking host") << "service_fee_pending" << true << false;
    }
    void deleteAccount() {
        QFETCH(QString, error);
        QFETCH(bool, host);
        QFETCH(bool, save);
        QTemporaryDir dir;
        // An empty path stands for a cancelled save dialog. Otherwise the file goes into the
        // temporary directory, which is removed when the test ends.
        const QString saveTo = save ? dir.filePath(QStringLiteral("out.maFile")) : QString();
        bool offered = false;
        QString offeredTitle, offeredName;
        // Title and name are taken by value, so they are copied into the coroutine and stay valid
        // for as long as it runs.
        FilePicker::setSavePickerForTests([&](QString title, QString name) -> QCoro::Task<std::optional<QString>> {
            offered = true;
            offeredTitle = title;
            offeredName = name;
            co_return saveTo.isEmpty() ? std::nullopt : std::optional<QString>(saveTo);
        });
        // Both refusals are a 409 with the same message. They differ in the "error" code alone, so
        // it is the code that decides which dialog follows.
        if (error.isEmpty())
            _f.server().answerJson("DELETE", "/accounts/a1", Json::object());
        else
            _f.server().answerJson("DELETE", "/accounts/a1",
                                   Json{{"error", error.toStdString()}, {"message", "Сначала оплатите комиссию"}}, 409);
        // The steamid here is what the suggested file name is built from: 7656119 gives
        // "7656119.maFile".
        _f.server().answerJson("GET", "/accounts/a1/steam-guard/mafile", Json{{"steamid", "7656119"}, {"shared_secret", "x"}});
        // Declared before the services, the host and the panel, so it is destroyed after them and
        // the callback that captures it by reference never outlives it.
        QStringList asked;
        InlineServices services;
        services.ask = HostCall<const QString&>::of([&asked](const QString& q) { asked << q; });
        std::unique_ptr<InlineHost> inlineHost;
        if (host) inlineHost = std::make_unique<InlineHost>(services, nullptr, _f._host.get());
        auto o = open(Json::object());
        // With a host attached the fee dialog can offer a yes that passes a question on; without
        // one there is nobody to ask.
        if (inlineHost) inlineHost->attachTo(o.get());
        QSignalSpy settled(o.get(), &AccountObject::settled);
        // Launched and not awaited, because the deletion pauses at dialogs that this same function
        // has to answer further down.
        launch(o->deleteAccount());
        QTRY_COMPARE(test::confirmTitle(), aoU8("Удалить «Main» из бота?"));
        // The button waits for the exact name.
        QVERIFY(aoTypeBack(QStringLiteral("Mai")));
        QVERIFY(aoConfirmYes() && !aoConfirmYes()->isEnabled());
        // The name is compared without the spaces around it, so " Main " opens the button, while
        // "Mai" above does not.
        QVERIFY(aoTypeBack(QStringLiteral(" Main ")));
        QVERIFY(test::answerConfirm(true));
        if (error.isEmpty()) {
            QVERIFY(settled.wait());
            QVERIFY(o->deleted());
            QCOMPARE(frame(o.get()).subtitle.value_or(QString()), aoU8("Удалён из бота"));
            QVERIFY(test::showsText(o.get(), aoU8("Аккаунт «Main» удалён из бота. На маркете с ним ничего не случилось.")));
            // A deleted account has nothing left to act on or to read again, so the frame loses
            // both its actions and its refresh.
            QVERIFY(frame(o.get()).more.isEmpty() && !frame(o.get()).onRefresh);
            return;
        }
        if (error == QLatin1String("export_mafile_first")) {
            QTRY_COMPARE(test::confirmTitle(), aoU8("Сначала сохраните .maFile"));
            QVERIFY(test::answerConfirm(true));
            QTRY_VERIFY(offered);
            QCOMPARE(offeredTitle, aoU8("Экспорт .maFile"));
            // Checks the name offered to the picker; the test's own picker ignores it and returns
            // its prepared path.
            QCOMPARE(offeredName, QStringLiteral("7656119.maFile"));
            QTRY_COMPARE(_f.server().count("GET", "/accounts/a1/steam-guard/mafile"), 1);
            // Saved or not, the account stays and the panel takes input again.
            QTRY_VERIFY(!o->acting());
            QVERIFY(!o->deleted());
            // Exporting the file does not repeat the deletion. The user has to start it again,
            // which is why the action must still be on offer in the next check.
            QTRY_COMPARE(_f.server().count("DELETE", "/accounts/a1"), 1);
            QVERIFY(aoMoreKeys(frame(o.get())).contains(QStringLiteral("account-delete")));
            // A cancelled save is passed over in silence: no notice appears, neither of success
            // nor of failure.
            QCOMPARE(Notices::currentText(), saveTo.isEmpty() ? QString() : aoU8(".maFile сохранён — храните его в надёжном месте"));
            if (!saveTo.isEmpty()) {
                QFile saved(saveTo);
                QVERIFY(saved.open(QIODevice::ReadOnly));
                // The space after the colon matters: the file is written as spaced JSON, and a
                // compact form would not contain this text.
                QVERIFY(saved.readAll().contains("\"steamid\": \"7656119\""));
            }
            return;
        }
        QTRY_COMPARE(test::confirmTitle(), aoU8("Есть неоплаченная комиссия"));
        // Without a host the dialog only informs, so it has no yes button, and the next line can
        // do nothing but close it.
        QCOMPARE(aoConfirmYes() != nullptr, host);
        QVERIFY(test::answerConfirm(host));
        QVERIFY(settled.wait());
        // A yes sends exactly one question to the host. Closing the dialog sends none, and in both
        // cases the account stays.
        QCOMPARE(asked, host ? QStringList{aoU8("моя комиссия")} : QStringList{});
        QVERIFY(!o->deleted() && !o->acting());
    }

    void missingAccount() {
        // The list holds another account only. open() cannot be used here because it always
        // answers with "a1", so the other answers are registered by hand.
        _f.answerAccounts({test::accountJson("a2", "Other")});
        _f.server().answerJson("GET", "/accounts/health", Json{{"issues", Json::array()}, {"healthScore", 90}});
        _f.server().answerJson("GET", "/accounts/blockers", Json{{"blockers", Json::array()}});
        AccountObject o(QStringLiteral("a1"), QStringLiteral("Main"));
        o.show();
        // The panel is built directly, without the wait in open(), so the text shown during the
        // first read can still be seen.
        QTRY_VERIFY(test::showsText(&o, aoU8("Читаю аккаунт…")));
        // loaded() tells that the read has ended, not that the account was found, so it turns true
        // here as well.
        QTRY_VERIFY(o.loaded());
        // The server's list has no such account, so the name in this text can come only from the
        // one given to the constructor.
        QVERIFY(test::showsText(&o, aoU8("Аккаунта «Main» нет среди ваших — возможно, его удалили из бота.")));
    }
};

QUANDREL_TEST(TstAccountObject);
#include "tst_account_object.moc"
