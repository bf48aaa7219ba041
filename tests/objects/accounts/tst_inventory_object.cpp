// One account's inventory over the fake server: the counts, chips and status lines, forty rows a
// press and back to forty on a keystroke or a filter, the locked group, the float of a single
// copy, the selling switch asked first and its notice, failed reads, and answers too large or
// odd to draw as they come.
#include <QLineEdit>
#include <QtTest>

#include "account_fixture.h"
#include "objects/accounts/account_openers.h"
#include "objects/accounts/inventory_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "models/record_readers.h"
#include "objects/overview/object_confirm.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "demo_answers.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"

using namespace quandrel;

namespace {

// The expected texts are Cyrillic held as UTF-8 bytes, so they have to be decoded as UTF-8; read
// as Latin-1 they would match no label.
QString ivU8(const char* text) { return QString::fromUtf8(text); }

// With no ids given, one is made up per copy from the first eight bytes of the name and an index:
// "AWP | Asiimov …" with total 2 gives "AWP | As-0" and "AWP | As-1". Two groups whose names begin
// alike would share ids, so pass ids yourself where they matter, as the float tests do.
Json invGroup(const std::string& name, int total, int unlisted, Json assets = Json::array()) {
    if (assets.empty())
        for (int i = 0; i < total; ++i) assets.push_back(name.substr(0, 8) + "-" + std::to_string(i));
    return Json{{"marketHashName", name}, {"total", total}, {"unlisted", unlisted}, {"assetIds", assets}};
}

Json invAnswer(std::vector<Json> groups) {
    Json items = Json::array();
    for (Json& g : groups) items.push_back(std::move(g));
    return Json{{"items", items}};
}

// n groups "Skin 0" … with distinct counts, all listed.
Json manyGroups(int n, int nameLength = 0) {
    std::vector<Json> groups;
    for (int i = 0; i < n; ++i) {
        std::string name = "Skin " + std::to_string(i);
        if (nameLength > 0) name += std::string(size_t(nameLength), 'x');
        // The totals run from 2 to 8 and start over: group 0 has 2 copies, group 6 has 8, group 7
        // has 2 again. None has a single copy, and unlisted stays 0, so the whole list passes the
        // "listed" filter, which the paging test counts on.
        groups.push_back(invGroup(name, 2 + i % 7, 0, Json::array({"a" + std::to_string(i)})));
    }
    return invAnswer(std::move(groups));
}

// The currency is fixed to RUB here, apart from the account's own, which lets a test set the two
// against each other.
Json board(std::vector<Json> rows) {
    Json list = Json::array();
    for (Json& r : rows) list.push_back(std::move(r));
    return Json{{"currency", "RUB"}, {"rows", list}};
}

// Both paths name account a1, the same id that serve() announces and shown() opens; changing one
// means changing all of them.
const QString kInv = QStringLiteral("/accounts/a1/inventory");
const QString kLocked = QStringLiteral("/accounts/a1/locked-copies");

// Inventory rows and locked rows are the same widget type, so the object name's prefix tells them
// apart. Views are settled before counting, because a search, a filter or a press redraws the
// list, and rows that exist but are hidden under the root are left out.
int shownRows(const QWidget* root, const QString& prefix) {
    test::settleViews();
    int n = 0;
    for (const ObjRow* r : root->findChildren<ObjRow*>())
        if (r->objectName().startsWith(prefix) && r->isVisibleTo(root)) ++n;
    return n;
}

}  // namespace

// Each test lays out the server's answers with serve(), then opens the panel with shown(), in that
// order, since showing the panel starts the reads. The fixture is brought up and taken down around
// every test and every data row, so request counts and answers don't carry over from one to the
// next.
class TstInventoryObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // Gives the panel the four reads it may make: the account, its inventory, the board of prices
    // and switches, and the locked copies. The defaults are an empty board, nothing locked and no
    // extra account fields, so a test names only what it is about. A later answer set on the same
    // path, as in failedReads(), takes the place of the one given here.
    void serve(const Json& inventory, const Json& boardAnswer = board({}),
               const Json& locked = Json{{"total", 0}, {"skins", Json::array()}}, Json account = Json::object()) {
        _f.answerAccounts({test::accountJson("a1", "Main", std::move(account))});
        _f.server().answerJson("GET", kInv, inventory);
        _f.server().answerJson("GET", "/items/board", boardAnswer);
        _f.server().answerJson("GET", kLocked, locked);
    }
    // Returns null when the reads don't finish in ten seconds. QVERIFY can't be used here, because
    // it leaves with a bare return and this method has a value to give back, so each caller checks
    // the pointer itself. The loaded signal comes after a failed inventory read too, which
    // failedReads() needs.
    std::unique_ptr<InventoryObject> shown(int width = 900) {
        auto o = std::make_unique<InventoryObject>(QStringLiteral("a1"));
        // Taking a parent hides a widget, so this has to come before show(). The caller's pointer
        // still owns the panel and deletes it at the end of the test, before cleanup() takes the
        // host down; Qt then drops it from the parent's children.
        o->setParent(_f._host.get());
        o->resize(width, 1200);
        // The spy is connected before show(), or a read that ended quickly could signal with
        // nobody listening and the wait would run out.
        QSignalSpy loaded(o.get(), &InventoryObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        test::settleViews();
        return o;
    }
    static ObjRow* row(const InventoryObject& o, const QString& name) {
        return test::shownChild<ObjRow>(&o, QStringLiteral("inventory-row-") + name);
    }
    // An empty string stands for no button on show, which lets hugeAnswers() compare one value for
    // both the long list and the one that fits.
    static QString moreLabel(const InventoryObject& o) {
        auto* b = test::shownChild<ObjButton>(&o, QStringLiteral("inventory-more"));
        return b ? b->spec().label : QString();
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    // Runs after a failed test as well, so a notice left by one test can't be read as the next
    // one's.
    void cleanup() {
        Notices::hide();
        _f.down();
    }

    // The status line and the filters of one group; unlisted above the copies reads as all
    // unlisted, never as a negative number on sale.
    void groupLines_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("unlisted");
        QTest::addColumn<bool>("selling");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("notListed");
        QTest::newRow("all unlisted") << 3 << 3 << true << ivU8("3 шт. · не выставлено 3") << false << true;
        QTest::newRow("all on sale") << 2 << 0 << true << ivU8("2 шт. · на продаже 2") << true << false;
        QTest::newRow("some of each, off") << 5 << 2 << false
                                           << ivU8("5 шт. · на продаже 3 · не выставлено 2 · продажа выключена")
                                           << true << true;
        // Five unlisted out of two copies is cut to two, which leaves 2 - 2 = 0 on sale: the line
        // has no part for sale and the "listed" filter drops the group.
        QTest::newRow("unlisted above total") << 2 << 5 << true << ivU8("2 шт. · не выставлено 2") << false << true;
        // Both counts are raised to zero, so the group is neither listed nor unlisted and passes
        // "all" alone.
        QTest::newRow("negative counts") << -1 << -4 << true << ivU8("0 шт.") << false << false;
    }
    void groupLines() {
        QFETCH(int, total);
        QFETCH(int, unlisted);
        QFETCH(bool, selling);
        QFETCH(QString, status);
        QFETCH(bool, listed);
        QFETCH(bool, notListed);
        InventoryGroup g;
        g.marketHashName = QStringLiteral("AK-47 | Slate (Field-Tested)");
        g.total = total;
        g.unlisted = unlisted;
        // The status line and the filters get the group after shownGroup() has brought its counts
        // into range, not the raw one; the last two data rows hold because of this step.
        const InventoryGroup drawn = shownGroup(g);
        QCOMPARE(inventoryStatus(drawn, selling), status);
        QCOMPARE(passesInventoryFilter(drawn, QStringLiteral("listed")), listed);
        QCOMPARE(passesInventoryFilter(drawn, QStringLiteral("unlisted")), notListed);
        QVERIFY(passesInventoryFilter(drawn, QStringLiteral("all")));
    }

    void floatWords_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("all three") << R"({"available":true,"paintWear":0.008314,"paintSeed":412,"statTrakKills":17})"
                                   << ivU8("флоат 0.008314 · паттерн 412 · StatTrak™: 17");
        QTest::newRow("wear only") << R"({"available":true,"paintWear":0.25})" << ivU8("флоат 0.250000");
        // The flag outweighs the figure: a wear sent along with "available": false is not shown.
        QTest::newRow("not available") << R"({"available":false,"paintWear":0.25})"
                                       << ivU8("Steam не отдал флоат этой копии");
        QTest::newRow("available, nothing") << R"({"available":true})" << ivU8("Steam не отдал флоат этой копии");
    }
    void floatWords() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        // The namespace is spelled out because this slot has the same name and would hide the free
        // function.
        QCOMPARE(quandrel::floatWords(ItemFloatInfo::fromJson(Json::parse(answer.toStdString()))), text);
    }

    // With no groups there is nothing to narrow, so the search field and the filter chips must be
    // gone as well, not just the rows.
    void emptyInventory() {
        serve(invAnswer({}));
        const auto o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), ivU8("На аккаунте пока нет предметов, которые видит маркет.")));
        QVERIFY(!test::shownChild<QLineEdit>(o.get(), QStringLiteral("inventory-search")));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inventory-filter")));
    }

    // Counts over all groups in the chips and the subtitle, the locked total beside them.
    void countsAndSubtitle() {
        // The time is 14:05 local on the fixture's day, sent as UTC. The panel has to turn it back
        // to local time to print 14:05, so the expected text doesn't depend on the time zone of
        // the machine.
        const QString today = QDateTime(test::kAccountsNow.date(), QTime(14, 5)).toUTC().toString(Qt::ISODate);
        const Json locked = Json::parse(QString::fromUtf8(R"j({"skins":[{"marketHashName":"AWP | Asiimov (Field-Tested)",
            "count":2,"unlocks":[{"at":"%1","count":1}],"undated":1},{"marketHashName":"Glock-18 | Vogue (Field-Tested)",
            "count":1,"unlocks":[{"at":"%1"}]}]})j").arg(today).toStdString());
        // Copies are 6 + 2 + 4 = 12 in 3 skins, and 2 + 1 = 3 are locked. Redline has 5 on sale
        // and 1 not, so it counts in both chips: on sale are Redline and Asiimov, not listed are
        // Redline and the case. That is why the chips add up to more than 3.
        serve(invAnswer({invGroup("AK-47 | Redline (Field-Tested)", 6, 1), invGroup("AWP | Asiimov (Field-Tested)", 2, 0),
                         invGroup("Dreams & Nightmares Case", 4, 4)}),
              board({}), locked);
        const auto o = shown();
        QVERIFY(o);
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), ivU8("3 скинов · 12 копий · в локе 3"));
        const QStringList texts = test::shownTexts(o.get());
        for (const char* t : {"Все 3", "На продаже 2", "Не выставлены 2", "В локе Steam", "3 шт.",
                              "2 шт. · 1 — 14:05, 1 без даты", "1 шт. · откроется 14:05"})
            QVERIFY2(texts.contains(ivU8(t)), t);
        // Most copies first.
        QList<ObjRow*> rows;
        for (ObjRow* r : o->findChildren<ObjRow*>())
            if (r->isVisibleTo(o.get()) && r->objectName().startsWith(QLatin1String("inventory-row-"))) rows << r;
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.front()->objectName(), QStringLiteral("inventory-row-AK-47 | Redline (Field-Tested)"));
        // The search narrows the locked list too; the filter does not.
        o->pick(QStringLiteral("unlisted"));
        // Redline and the case have unlisted copies, Asiimov has none. Both locked skins stay,
        // since the filter is about selling and not about locks.
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 2);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-locked-")), 2);
        // The spaces and the capitals are there on purpose: the search trims and ignores case, so
        // this still finds "Glock-18 | Vogue" among the locked skins. No inventory group has that
        // word, so the rows go to zero and the hint to try another name appears.
        o->search(QStringLiteral("  GLOCK "));
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 0);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-locked-")), 1);
        QVERIFY(test::showsText(o.get(), ivU8("Ничего не нашлось — попробуйте другое название или другой фильтр.")));
    }

    // 95 visible: 40 and 55 more, a press gives 80 and 15 more, a letter or a filter goes back to 40.
    void fortyAPress() {
        serve(manyGroups(95));
        const auto o = shown();
        QVERIFY(o);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 40);
        QCOMPARE(moreLabel(*o), ivU8("Показать ещё 55"));
        test::shownChild<ObjButton>(o.get(), QStringLiteral("inventory-more"))->click();
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 80);
        QCOMPARE(moreLabel(*o), ivU8("Показать ещё 15"));
        auto* field = test::shownChild<QLineEdit>(o.get(), QStringLiteral("inventory-search"));
        QVERIFY(field);
        field->setFocus();
        // Every name starts with "Skin", so the letter leaves all 95 groups matching. The drop
        // from 80 rows to 40 therefore comes from the reset of the page and not from a shorter
        // list.
        QTest::keyClick(field, Qt::Key_S);
        QCOMPARE(o->shown(), 40);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 40);
        // The field survives the redraw with what was typed.
        QCOMPARE(test::shownChild<QLineEdit>(o.get(), QStringLiteral("inventory-search"))->text(), QStringLiteral("s"));
        // Takes the limit above forty again; without it the check after the filter would pass even
        // if the filter reset nothing.
        o->more();
        // All the groups are fully listed, so the filter keeps the 95 and the button reads 95 - 40
        // = 55 once more.
        static_cast<QAbstractButton*>(test::shownChild<QWidget>(o.get(), QStringLiteral("choice-listed")))->click();
        QCOMPARE(o->filter(), QStringLiteral("listed"));
        QCOMPARE(o->shown(), 40);
        QCOMPARE(moreLabel(*o), ivU8("Показать ещё 55"));
    }

    // A board row's prices, the switch off in yellow, and a viewer without the switch.
    void boardRow_data() {
        QTest::addColumn<bool>("viewer");
        QTest::newRow("owner") << false;
        QTest::newRow("viewer") << true;
    }
    void boardRow() {
        QFETCH(bool, viewer);
        const std::string name = "AK-47 | Redline (Field-Tested)";
        // Three copies with one unlisted give 2 on sale. The board says the switch is off, which
        // adds the last words of the status line and its warning colour; the account's role
        // decides only whether the switch itself is drawn.
        serve(invAnswer({invGroup(name, 3, 1)}),
              board({Json{{"marketHashName", name}, {"selling", false}, {"ourPriceMinor", 250000},
                          {"rivalPriceMinor", 249000}, {"soldMonth", 4}, {"locked", 2}}}),
              Json{{"skins", Json::array()}}, viewer ? Json{{"role", "viewer"}} : Json::object());
        const auto o = shown();
        QVERIFY(o);
        ObjRow* r = row(*o, QString::fromStdString(name));
        QVERIFY(r);
        QVERIFY(!r->isOpen());
        QCOMPARE(r->detail()->text(), ivU8("3 шт. · на продаже 2 · не выставлено 1 · продажа выключена"));
        QCOMPARE(r->detail()->palette().color(QPalette::WindowText), QColor::fromRgba(objtone::warning));
        QVERIFY(test::showsText(o.get(), ivU8("цена бота")));
        r->tap();
        const QStringList texts = test::shownTexts(o.get());
        QVERIFY(texts.contains(ivU8("На этом аккаунте: 3 шт., на продаже 2, не выставлено 1.")));
        // Only the words around the two prices are matched, so the way money is written can change
        // without breaking this test.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith(ivU8("Цена бота ")) && t.contains(ivU8(" · дешевле всех у других ")) &&
                   t.endsWith(ivU8(" · продано за месяц: 4 · в локе на всех аккаунтах: 2"));
        }));
        // A viewer reads the same figures but gets no switch at all, not a disabled one. For the
        // owner it starts unchecked, as the board row says.
        auto* toggle = test::shownChild<QCheckBox>(o.get(), QStringLiteral("inventory-selling-") + QString::fromStdString(name));
        QCOMPARE(toggle != nullptr, !viewer);
        if (toggle) QVERIFY(!toggle->isChecked());
    }

    // The bot's price is the board's, in the board's currency, whatever the account's is.
    void priceInBoardCurrency() {
        const std::string name = "AK-47 | Vulcan (Field-Tested)";
        serve(invAnswer({invGroup(name, 2, 0)}), board({Json{{"marketHashName", name}, {"ourPriceMinor", 75245}}}),
              Json{{"skins", Json::array()}}, Json{{"currency", "USD"}});
        const auto o = shown();
        QVERIFY(o);
        // Both texts come from the same formatter with the same amount, so what differs between
        // them is the currency: RUB from the board must be there, USD from the account must not.
        QVERIFY(test::showsText(o.get(), moneyText(75245, QStringLiteral("RUB"))));
        QVERIFY(!test::showsText(o.get(), moneyText(75245, QStringLiteral("USD"))));
    }

    // Off asks with the danger wording; refused sends nothing, confirmed tells what came off.
    void switchOff_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("notice");
        // The notice and the failed count don't matter in this row: the test returns before either
        // is looked at.
        QTest::newRow("refused") << false << 0 << QString();
        QTest::newRow("some failed") << true << 1 << ivU8("Снято с продажи: 4, не вышло: 1");
        // With nothing failed the second half of the notice is left out, rather than saying 0.
        QTest::newRow("none failed") << true << 0 << ivU8("Снято с продажи: 4");
    }
    void switchOff() {
        QFETCH(bool, yes);
        QFETCH(int, failed);
        QFETCH(QString, notice);
        const std::string name = "AWP | Asiimov (Field-Tested)";
        serve(invAnswer({invGroup(name, 4, 0)}), board({Json{{"marketHashName", name}, {"selling", true}}}));
        _f.server().answerJson("POST", "/items/selling", Json{{"unlisted", 4}, {"failed", failed}});
        const auto o = shown();
        QVERIFY(o);
        row(*o, QString::fromStdString(name))->tap();
        // Counted after the first load, so that the one extra read caused by the switch can be
        // told from it.
        const int reads = _f.server().count("GET", kInv);
        // Listening starts before the click, because the signal comes at the end of the chain of
        // question, request and answer that the click sets off.
        QSignalSpy switched(o.get(), &InventoryObject::switched);
        auto* sw = test::shownChild<QCheckBox>(o.get(), QStringLiteral("inventory-selling-") + QString::fromStdString(name));
        QVERIFY(sw);
        sw->click();
        QTRY_COMPARE(test::confirmTitle(), ivU8("Снять AWP | Asiimov (Field-Tested) с продажи?"));
        QVERIFY(test::answerConfirm(yes));
        if (!yes) {
            // An empty title means that the question has closed. The request count is read after
            // that, when the refusal has been taken in; the skin must also be free again for
            // another try.
            QTRY_COMPARE(test::confirmTitle(), QString());
            QCOMPARE(_f.server().count("POST", "/items/selling"), 0);
            QVERIFY(!o->pending(QString::fromStdString(name)));
            return;
        }
        QVERIFY(switched.wait());
        const Json sent = test::lastRequest(_f.server(), "POST", "/items/selling")->json();
        // The whole body is compared, so a field added to the request has to be added here too.
        QCOMPARE(sent, (Json{{"marketHashName", name}, {"selling", false}}));
        QCOMPARE(Notices::currentText(), notice);
        const test::RecordedRequest* again = test::lastRequest(_f.server(), "GET", kInv);
        QTRY_COMPARE(_f.server().count("GET", kInv), reads + 1);
        // The reread carries force=1, as a retry by hand does in failedReads(); a plain read would
        // lack the parameter and give an empty string here.
        QCOMPARE(again->queryValue(QStringLiteral("force")).value_or(QString()), QStringLiteral("1"));
        QVERIFY(!o->pending(QString::fromStdString(name)));
    }

    // Turning selling on asks first as well. When the server refuses, the panel still signals the
    // end, shows the server's own message in the notice and frees the skin; a skin left pending
    // would keep its switch busy.
    void switchOnFails() {
        const std::string name = "AWP | Asiimov (Field-Tested)";
        serve(invAnswer({invGroup(name, 4, 4)}), board({Json{{"marketHashName", name}, {"selling", false}}}));
        _f.server().answer("POST", "/items/selling", test::Reply::json(Json{{"message", "Сервер занят"}}, 503));
        const auto o = shown();
        QVERIFY(o);
        QSignalSpy switched(o.get(), &InventoryObject::switched);
        // Started without waiting for its end: the call goes on only after the question is
        // answered, and the answer is given further down in this same test.
        launch(o->setSelling(QString::fromStdString(name), true));
        QTRY_COMPARE(test::confirmTitle(), ivU8("Снова продавать AWP | Asiimov (Field-Tested)?"));
        QVERIFY(test::answerConfirm(true));
        QTRY_COMPARE(switched.size(), 1);
        QVERIFY(Notices::currentText().contains(ivU8("Сервер занят")));
        QVERIFY(!o->pending(QString::fromStdString(name)));
    }

    // One copy of a skin with a float offers it; a sticker or a case does not; fold and open
    // shows the button again.
    void floatOfOneCopy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offered");
        QTest::newRow("knife") << ivU8("★ Karambit | Doppler (Factory New)") << true;
        QTest::newRow("sticker") << ivU8("Sticker | Natus Vincere | Paris 2023") << false;
    }
    void floatOfOneCopy() {
        QFETCH(QString, name);
        QFETCH(bool, offered);
        QCOMPARE(hasNoFloat(name), !offered);
        // The id has a space in it, so the request path must carry it encoded, as 77%2001. Sent
        // raw, it would not match the answer set up below.
        serve(invAnswer({invGroup(name.toStdString(), 1, 1, Json::array({"77 01"}))}));
        _f.server().answerJson("GET", QStringLiteral("/accounts/a1/items/77%2001/float"),
                               Json{{"available", true}, {"paintWear", 0.008314}, {"paintSeed", 412}});
        const auto o = shown();
        QVERIFY(o);
        ObjRow* r = row(*o, name);
        r->tap();
        auto* ask = test::shownChild<ObjButton>(o.get(), QStringLiteral("inventory-float-ask"));
        // The single copy is the same in both rows; the name alone decides whether the button is
        // drawn, by the rule checked above with hasNoFloat().
        QCOMPARE(ask != nullptr, offered);
        if (!offered) return;
        auto* line = o->findChild<FloatLine*>();
        QSignalSpy read(line, &FloatLine::settled);
        ask->click();
        QVERIFY(read.wait());
        QVERIFY(test::showsText(o.get(), ivU8("флоат 0.008314 · паттерн 412")));
        QVERIFY(!test::shownChild<ObjButton>(o.get(), QStringLiteral("inventory-float-ask")));
        // A redraw and a new read keep the answer while the row stays open.
        o->search(QString());
        QVERIFY(test::showsText(o.get(), ivU8("флоат 0.008314 · паттерн 412")));
        // The forced read replaces the groups and redraws the list, and the answer has to come
        // through that too.
        QVERIFY(test::settle(o->load(true)).ok());
        QVERIFY(test::showsText(o.get(), ivU8("флоат 0.008314 · паттерн 412")));
        // The first tap folds the row and the second opens it, which lets go of the float that was
        // read. The button is back, but nothing is asked again by itself: the count below stays at
        // 1.
        row(*o, name)->tap();
        row(*o, name)->tap();
        QVERIFY(test::shownChild<ObjButton>(o.get(), QStringLiteral("inventory-float-ask")));
        QTRY_COMPARE(_f.server().count("GET", QStringLiteral("/accounts/a1/items/77%2001/float")), 1);
    }

    // The line settles on a failure as it does on an answer, so the wait ends either way and the
    // text tells which one it was. Only the start is matched, as the reason after it may be worded
    // differently.
    void floatFails() {
        const std::string name = "★ Karambit | Doppler (Factory New)";
        serve(invAnswer({invGroup(name, 1, 1, Json::array({"9"}))}));
        _f.server().answer("GET", "/accounts/a1/items/9/float", test::Reply::json(Json{{"message", "Steam молчит"}}, 502));
        const auto o = shown();
        QVERIFY(o);
        row(*o, QString::fromStdString(name))->tap();
        auto* line = o->findChild<FloatLine*>();
        QSignalSpy read(line, &FloatLine::settled);
        test::shownChild<ObjButton>(o.get(), QStringLiteral("inventory-float-ask"))->click();
        QVERIFY(read.wait());
        QVERIFY(test::showsPart(o.get(), ivU8("Флоат не прочитался: ")));
    }

    // Nothing read: the error row, whose retry forces the read; once read, a failure changes nothing.
    void failedReads() {
        serve(invAnswer({}));
        // Takes the place of the inventory answer from serve(), reply by reply: the first load
        // fails, the first refresh brings one group, the second refresh fails again.
        _f.server().answerSequence("GET", kInv,
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503),
                                    test::Reply::json(invAnswer({invGroup("AK-47 | Slate (Field-Tested)", 2, 0)})),
                                    test::Reply::json(Json{{"message", "Сервер занят"}}, 503)});
        _f.server().answer("GET", kLocked, test::Reply::json(Json{{"message", "x"}}, 500));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::showsPart(o.get(), ivU8("Инвентарь не прочитался: ")));
        // The locked read fails as well, but that drops its section quietly; the error row speaks
        // for the inventory alone.
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inventory-locked")));
        QSignalSpy loaded(o.get(), &InventoryObject::loaded);
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait());
        QCOMPARE(test::lastRequest(_f.server(), "GET", kInv)->queryValue(QStringLiteral("force")).value_or(QString()),
                 QStringLiteral("1"));
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 1);
        o->frame()->object().onRefresh();
        // The spy's wait() needs a new signal each time, so the one from the first refresh can't
        // satisfy it. The row from the good read stays and no error takes its place.
        QVERIFY(loaded.wait());
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), 1);
        QVERIFY(!test::showsPart(o.get(), ivU8("Инвентарь не прочитался")));
    }

    // 20,000 groups: forty rows and the rest behind the button; 5,000-letter names: cut titles in a
    // panel that still fits 420 px, the search still over the whole name.
    void hugeAnswers_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("rows");
        QTest::newRow("20,000 groups") << 20000 << 0 << 40;
        QTest::newRow("5,000-letter names") << 30 << 5000 << 30;
    }
    void hugeAnswers() {
        QFETCH(int, groups);
        QFETCH(int, nameLength);
        QFETCH(int, rows);
        serve(manyGroups(groups, nameLength));
        const auto o = shown(420);
        QVERIFY(o);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), rows);
        // For 20,000 groups the button says 20000 - 40 = 19960; with 30 groups all are drawn,
        // there is no button and the label is empty.
        QCOMPARE(moreLabel(*o), groups > rows ? ivU8("Показать ещё ") + QString::number(groups - rows) : QString());
        QVERIFY(o->frame()->minimumSizeHint().width() <= 420);
        // Zero-width spaces are taken out before counting, as they add to the length of the string
        // without being letters to read.
        for (const QLabel* l : o->findChildren<QLabel*>(QStringLiteral("obj-row-title")))
            if (l->isVisibleTo(o.get())) QVERIFY(QString(l->text()).remove(QChar(0x200B)).size() <= 120);
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()).section(QLatin1Char(' '), 0, 1),
                 QString::number(groups) + ivU8(" скинов"));
        // The names in the first data row have no x in them, so the search below would find
        // nothing there.
        if (nameLength == 0) return;
        o->search(QStringLiteral("xxxx"));
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-row-")), rows);
    }

    // More than forty locked skins: forty rows and the note of the rest.
    void lockedBeyondForty() {
        Json skins = Json::array();
        // Each skin has one copy and no date, so the total of 45 pieces is also the number of
        // skins, and 45 - 40 = 5 are left for the note.
        for (int i = 0; i < 45; ++i) skins.push_back(Json{{"marketHashName", "Locked " + std::to_string(i)}, {"count", 1}, {"undated", 1}});
        serve(invAnswer({}), board({}), Json{{"skins", skins}});
        const auto o = shown();
        QVERIFY(o);
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-locked-")), 40);
        QVERIFY(test::showsText(o.get(), ivU8("И ещё 5 скинов в локе — уточните поиск.")));
        QVERIFY(test::showsText(o.get(), ivU8("45 шт.")));
        // The limit is shared: the same step that adds inventory rows takes the locked list to
        // eighty, which covers all 45 and removes the note.
        o->more();
        QCOMPARE(shownRows(o.get(), QStringLiteral("inventory-locked-")), 45);
        QVERIFY(!test::showsPart(o.get(), ivU8("И ещё ")));
    }

    // The opener builds this panel for its kind, handed the account.
    void openedByKind() {
        serve(invAnswer({invGroup("AK-47 | Slate (Field-Tested)", 2, 0)}));
        // Declared before the services, whose callback writes to it by reference, so it outlives
        // them.
        std::optional<ShownObject> shownObject;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shownObject](const ShownObject& s) { shownObject = s; });
        auto* inside = new QWidget(_f._host.get());
        // The host is set up over the widget before the opener is called with that widget, so the
        // opener's request to show an object reaches the callback above.
        InlineHost host(services, inside);
        QVERIFY(test::settle(showInventoryObject(inside, QStringLiteral("a1"), QStringLiteral("Main"))).ok());
        QVERIFY(shownObject);
        std::unique_ptr<QWidget> built(shownObject->line.build());
        QVERIFY(built);
        // findChild() looks below a widget and never at the widget itself, so the cast covers the
        // case where the built widget is the panel.
        QVERIFY(built->findChild<InventoryObject*>() || qobject_cast<InventoryObject*>(built.get()));
    }

    // Every single copy with a float in the demo's inventories has its float answer.
    void demoFloats() {
        const Json& answers = test::demoAnswers();
        int offered = 0;
        for (const Json& a : answers.at("GET /accounts").at("accounts")) {
            const std::string base = "GET /accounts/" + a.at("id").get<std::string>();
            QVERIFY2(answers.contains(base + "/inventory"), base.c_str());
            for (const InventoryGroup& g : readInventoryAnswer(answers.at(base + "/inventory"))) {
                // The same conditions under which the float button makes sense: one copy, an id to
                // ask by, and a skin that has a float.
                if (g.total != 1 || g.assetIds.isEmpty() || hasNoFloat(g.marketHashName)) continue;
                const std::string path = base + "/items/" + g.assetIds.front().toStdString() + "/float";
                QVERIFY2(answers.contains(path), path.c_str());
                ++offered;
            }
        }
        // Keeps the test from passing on demo data where no copy meets the conditions and the loop
        // checks nothing.
        QVERIFY(offered >= 1);
    }
};

QUANDREL_TEST(TstInventoryObject);
#include "tst_inventory_object.moc"
