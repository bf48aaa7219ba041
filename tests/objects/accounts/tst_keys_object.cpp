// One account's keys: which of the four count as working, what a viewer may not touch, the
// balances the venue rows carry, the market key's form, and a venue key removed only after yes
// (the other rows kept meanwhile).
#include <QLineEdit>
#include <QtTest>

#include "account_fixture.h"
#include "objects/accounts/keys_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/overview/object_confirm.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString keU8(const char* text) { return QString::fromUtf8(text); }

// Owns the panel, so the rows it hands out live no longer than this object; keep it in a local for
// the whole test.
struct ShownKeys {
    std::unique_ptr<KeysObject> object;
    ObjRow* row(const char* id) const {
        return test::shownChild<ObjRow>(object.get(), QStringLiteral("keys-row-") + QLatin1String(id));
    }
};

}  // namespace

// Tests open the panel with open() and look for rows by their short ids: market, lis, aim and
// waxpeer. The account's JSON fields are the whole input, and each test or data row gets a fresh
// fixture.
class TstKeysObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // The extra fields go into account a1, the one that the panel is opened for. Answers for
    // changing or removing a key are set by the tests after this returns, before they press
    // anything.
    ShownKeys open(Json extra) {
        _f.answerAccounts({test::accountJson("a1", "Main", std::move(extra))});
        ShownKeys k{std::make_unique<KeysObject>(QStringLiteral("a1"), QStringLiteral("Main"))};
        k.object->resize(700, 900);
        k.object->show();
        QSignalSpy settled(k.object.get(), &KeysObject::settled);
        // The panel may have finished already by the time the spy exists, and then no further
        // signal would come; the check avoids waiting for nothing. No events run between the check
        // and the spy's creation, so an end can't slip through there.
        if (!k.object->loaded()) settled.wait();
        return k;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void summary_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("subtitle");
        const QString edit = keU8(" · нажмите на площадку — поле откроется под ней");
        // The lis-skins and waxpeer keys say only that they are configured, with no word on
        // working, and still count: 4 of 4.
        QTest::newRow("four working")
            << R"({"marketKey":{"working":true},"lisSkinsKey":{"configured":true},"aimMarketKey":{"configured":true,"working":true},"waxpeerKey":{"configured":true}})"
            << keU8("4 из 4 работают") + edit;
        QTest::newRow("nothing and the market key failing")
            << R"({"marketKey":{"working":false}})" << keU8("0 из 4 работают") + edit;
        QTest::newRow("not configured but said working")
            << R"({"lisSkinsKey":{"configured":false,"working":true}})" << keU8("1 из 4 работают") + edit;
        // A viewer gets another ending: no hint to press a venue, since the rows don't unfold, but
        // a note that the owner changes the keys.
        QTest::newRow("viewer, three working")
            << R"({"role":"viewer","lisSkinsKey":{"configured":true},"waxpeerKey":{"configured":true,"working":false},"aimMarketKey":{"configured":true}})"
            << keU8("3 из 4 работают · ключи меняет владелец");
    }
    void summary() {
        QFETCH(QString, account);
        QFETCH(QString, subtitle);
        const ShownKeys k = open(Json::parse(account.toStdString()));
        QCOMPARE(k.object->frame()->object().subtitle.value_or(QString()), subtitle);
    }

    void rows_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QString lisNote =
            keU8("Без ключа lis-skins цены закупки, прибыль и комиссия — только оценка. Ключ нужен лишь для чтения ваших покупок.");
        // The lis-skins note is for an owner without that key. The balance is written with two
        // decimals and its currency, 12.5 as "12.50 USD".
        QTest::newRow("refused market key, owner")
            << R"({"marketKey":{"working":false},"aimMarketKey":{"configured":true,"balance":12.5,"balanceCurrency":"USD"}})"
            << false << QStringList{keU8("не принимается — вставьте новый"), QStringLiteral("12.50 USD"), keU8("нет ключа"), lisNote}
            << QStringList{};
        // The same refused key seen by a viewer: neither the lis-skins note nor a remove button.
        // No currency came with the balance, so the number stands alone.
        QTest::newRow("refused market key, viewer")
            << R"({"role":"viewer","marketKey":{"working":false},"aimMarketKey":{"configured":true,"balance":12.5}})"
            << true << QStringList{QStringLiteral("12.50")} << QStringList{lisNote, keU8("Убрать")};
        // A key reported as working and one merely configured are worded differently, here
        // lis-skins against waxpeer, though the summary above counts both kinds.
        QTest::newRow("balances and states")
            << R"({"marketKey":{"working":true},"lisSkinsKey":{"configured":true,"working":true,"balanceUsd":3},"waxpeerKey":{"configured":true,"balanceUsd":0.5}})"
            << false << QStringList{keU8("работает"), keU8("сохранён"), QStringLiteral("$3.00"), QStringLiteral("$0.50")}
            << QStringList{lisNote};
        QTest::newRow("no lis balance")
            << R"({"lisSkinsKey":{"configured":true}})" << false << QStringList{keU8("сохранён")}
            << QStringList{keU8("баланс")};
    }
    void rows() {
        QFETCH(QString, account);
        QFETCH(bool, viewer);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const ShownKeys k = open(Json::parse(account.toStdString()));
        const QStringList texts = test::shownTexts(k.object.get());
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t));
        // The list is searched for whole labels, not parts of them, so an absent text must be
        // written exactly as a label would show it.
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t));
        // Found by plain text search in the row's JSON. It works while the data is written without
        // spaces after the colon and no key but the market one is given as failing; a new data row
        // has to keep to both.
        const bool refused = account.contains(QLatin1String(R"("working":false)"));
        // For an owner a refused market key opens its row unasked, so the field for a new key is
        // in sight; a viewer's row stays shut.
        QCOMPARE(k.row("market")->isOpen(), refused && !viewer);
        // A viewer's rows never unfold: no form anywhere.
        for (const char* id : {"market", "lis", "aim", "waxpeer"}) {
            if (!viewer) continue;
            k.row(id)->tap();
            QVERIFY(k.object->findChildren<ObjSecretForm*>().isEmpty());
        }
    }

    // The failing key has the row open from the start, so the field is there without a tap.
    void marketKey() {
        const ShownKeys k = open(Json{{"marketKey", Json{{"working", false}}}});
        _f.server().answerJson("POST", "/accounts/a1/market-key", Json::object());
        auto* field = test::shownChild<QLineEdit>(k.object.get(), QStringLiteral("key-field-market"));
        QVERIFY(field);
        auto* form = k.object->findChild<ObjSecretForm*>();
        // Five letters once trimmed. The form turns this down itself: submit() still settles as
        // ok, no request goes out, and the refusal shows in error().
        field->setText(QStringLiteral(" short "));
        QVERIFY(test::settle(form->submit()).ok());
        QCOMPARE(_f.server().count("POST", "/accounts/a1/market-key"), 0);
        QVERIFY(form->error());
        const int reads = _f.server().count("GET", "/accounts");
        field->setText(QStringLiteral("  abcdefghijkl  "));
        QVERIFY(test::settle(form->submit()).ok());
        // The spaces around the key are gone from the request; sent as typed, it would differ from
        // the expected twelve letters.
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a1/market-key")->json()["apiKey"],
                 Json("abcdefghijkl"));
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), reads + 1);
        // The note is read from the same form after the accounts were read again, so the redraw
        // must keep this widget and its words.
        QCOMPARE(form->note().value_or(QString()), keU8("Ключ маркета принят"));
    }

    void removeKey_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("refused") << false;
        QTest::newRow("confirmed") << true;
    }
    void removeKey() {
        QFETCH(bool, yes);
        const ShownKeys k = open(Json{{"waxpeerKey", Json{{"configured", true}}}});
        _f.server().answerJson("DELETE", "/accounts/a1/waxpeer-key", Json::object());
        // Taken after opening, so a confirmed removal shows as one more read and a refused one as
        // none.
        const int reads = _f.server().count("GET", "/accounts");
        // The remove button sits inside the row, which starts folded when the key isn't failing.
        k.row("waxpeer")->tap();
        auto* button = test::shownChild<ObjButton>(k.object.get(), QStringLiteral("key-remove-waxpeer"));
        QVERIFY(button);
        QSignalSpy settled(k.object.get(), &KeysObject::settled);
        // These pointers turn null if a widget is deleted, so a rebuilt row shows up below as a
        // mismatch and not as a read of freed memory.
        const QPointer<ObjRow> market = k.row("market"), lis = k.row("lis");
        QVERIFY(market && lis);
        button->click();
        QTRY_COMPARE(test::confirmTitle(), keU8("Убрать ключ waxpeer?"));
        QVERIFY(test::answerConfirm(yes));
        if (!yes) {
            QTRY_COMPARE(test::confirmTitle(), QString());
            QVERIFY(!k.object->removing());
            // After a refusal the key is left alone: no delete request, no new read of the
            // accounts, and the panel isn't marked as removing.
            QCOMPARE(_f.server().count("DELETE", "/accounts/a1/waxpeer-key"), 0);
            QTRY_COMPARE(_f.server().count("GET", "/accounts"), reads);
            return;
        }
        QVERIFY(settled.wait());
        QTRY_COMPARE(_f.server().count("DELETE", "/accounts/a1/waxpeer-key"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), reads + 1);
        QVERIFY(!k.object->removing());
        // The rows whose figures stayed through the busy button keep their widgets.
        QCOMPARE(k.row("market"), market.data());
        QCOMPARE(k.row("lis"), lis.data());
    }

    void missingAccount() {
        // The answer has just account a2, so a1 is looked for and not found. That still counts as
        // loaded, and the message uses the name handed to the panel, as the answer has none for
        // it.
        _f.answerAccounts({test::accountJson("a2", "Other")});
        KeysObject o(QStringLiteral("a1"), QStringLiteral("Main"));
        o.show();
        // Looked at right after show(), before the read has ended; any wait placed in front of it
        // would let the waiting text be replaced.
        QVERIFY(test::showsText(&o, keU8("Читаю аккаунт…")));
        QTRY_VERIFY(o.loaded());
        QVERIFY(test::showsText(&o, keU8("Аккаунта «Main» нет среди ваших — возможно, его удалили из бота.")));
    }
};

QUANDREL_TEST(TstKeysObject);
#include "tst_keys_object.moc"
