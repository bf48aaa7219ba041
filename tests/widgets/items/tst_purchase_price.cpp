/*
 * Checks how an item's purchase cost is shown on a chip and how the purchase price dialog reads,
 * refuses and saves a typed amount. Items are built from JSON with or without the two cost fields,
 * and the dialog talks to a fake server whose recorded requests prove what was or was not sent.
 * Refusals of typed text are settled during the click and checked at once; saves and server errors
 * come back through the event loop and are waited for. Amounts are in minor units throughout.
 */
#include <QtTest>
#include <QLabel>
#include <QLineEdit>

#include "async_test.h"
#include "item_tools_fixture.h"
#include "models/money_rules.h"
#include "state/items_controller.h"
#include "test_registry.h"
#include "typed_price_rows.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Adds only the keys that have a value, so a missing price is an absent key. The purchase price is
// a bare number, while the effective cost is an object with its own estimated mark; that mark has
// no effect when effective is empty.
TrackedItem itemWith(std::optional<qint64> purchase, std::optional<qint64> effective, bool estimated) {
    Json o = trackedItemJson("it-1", "AK-47 | Redline (Field-Tested)");
    if (purchase) o["purchasePrice"] = *purchase;
    if (effective) o["effectiveCost"] = Json{{"minor", *effective}, {"estimated", estimated}};
    return TrackedItem::fromJson(o);
}

// Finds a button by its object name and gives null if there is none. Callers use the result
// unchecked, so renaming a button crashes these cases instead of failing a comparison.
KitButton* priceButton(QWidget* w, const char* name) { return w->findChild<KitButton*>(QString::fromLatin1(name)); }

}  // namespace

class TstPurchasePrice final : public QObject {
    Q_OBJECT
    ItemToolsFixture _f;

private Q_SLOTS:
    void initTestCase() { ItemToolsFixture::prepareOnce(); }
    // The fixture starts and stops around every case and every data row, so request counts begin
    // at zero each time.
    void init() { _f.start(); }
    void cleanup() { _f.stop(); }

    void chipTellsTheCostAndItsKind_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("purchase");   // -1: none
        QTest::addColumn<qint64>("effective");  // -1: none
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // The kinds travel through the data table as int, which needs no metatype for the enum;
        // the test casts chip.kind() the same way.
        const int none = int(CostKind::none), est = int(CostKind::estimated), exact = int(CostKind::exact);
        // The item has both a purchase price of 130000 and an effective cost of 125000. The chip
        // shows the latter, 1 250 ₽, with the mark for an estimate.
        QTest::newRow("estimated wins over a purchase price")
            << "ru" << qint64(130000) << qint64(125000) << true << est << QString("закупка ≈ 1 250 ₽ · авто, по lis-skins");
        QTest::newRow("effective not estimated is exact") << "ru" << qint64(-1) << qint64(125000) << false << exact
                                                          << QString("закупка 1 250 ₽");
        // Below 100 roubles the kopecks are shown, 9950 as 99,50 ₽, while 125000 reads 1 250 ₽
        // with no decimals.
        QTest::newRow("purchase price alone, kopecks under 100 roubles")
            << "ru" << qint64(9950) << qint64(-1) << false << exact << QString("закупка 99,50 ₽");
        QTest::newRow("neither") << "ru" << qint64(-1) << qint64(-1) << false << none << QString("закупка не указана");
        QTest::newRow("neither, English") << "en" << qint64(-1) << qint64(-1) << false << none << QString("cost not set");
        QTest::newRow("estimated, English") << "en" << qint64(-1) << qint64(125000) << true << est
                                            << QString("cost ≈ 1 250 ₽ · auto, from lis-skins");
    }
    void chipTellsTheCostAndItsKind() {
        QFETCH(QString, language);
        QFETCH(qint64, purchase);
        QFETCH(qint64, effective);
        QFETCH(bool, estimated);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Set before the chip is built, so its text is made in the row's language.
        AppLocalizations::setCurrentLanguage(language);
        // A table column holds a plain number, so a negative value is turned back into an absent
        // one here.
        const TrackedItem item = itemWith(purchase < 0 ? std::nullopt : std::optional<qint64>(purchase),
                                          effective < 0 ? std::nullopt : std::optional<qint64>(effective), estimated);
        PurchasePriceChip chip(item, QStringLiteral("RUB"));
        QCOMPARE(int(chip.kind()), kind);
        QString shown = chip.text();
        // The narrow and the ordinary no-break space become plain spaces, so the expected texts
        // can be written with normal blanks.
        shown.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(shown, text);
    }

    void fieldStartsWithThePurchasePrice() {
        // 13050 minor units appear as 130.50, with a dot, although a comma may be typed as well.
        PurchasePriceDialog withPrice(_f.context(), "RUB", itemWith(13050, std::nullopt, false));
        QCOMPARE(withPrice.field()->text(), QString("130.50"));
        // An estimated cost is not offered as a starting value: the field stays empty, so an
        // estimate cannot be saved as a real price by just pressing save.
        PurchasePriceDialog without(_f.context(), "RUB", itemWith(std::nullopt, 125000, true));
        QCOMPARE(without.field()->text(), QString());
    }

    // Only a price above zero is sent; anything else is refused in place and nothing goes out.
    // Only nothing or zero is asked to be above zero; any other text gets the reader's reason.
    void saveSendsThePriceAloneOrRefuses_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");  // -1: refused
        QTest::addColumn<QString>("why");
        const QString aboveZero = QStringLiteral("Введите цену больше нуля");
        const QString digitsOnly = QStringLiteral("Только цифры и одна запятая или точка: например, 1500 или 1500,50");
        // One decimal is enough: 130,5 is read as 130.50 and sent as 13050.
        QTest::newRow("comma on roubles") << "RUB" << "130,5" << qint64(13050) << QString();
        QTest::newRow("blanks around") << "RUB" << "  99.99 " << qint64(9999) << QString();
        // Dollars have three decimals here, so 12.345 is sent as 12345. The same text in roubles
        // would have one digit too many.
        QTest::newRow("dollars in thousandths") << "USD" << "12.345" << qint64(12345) << QString();
        QTest::newRow("empty: the dialog cannot clear") << "RUB" << "" << qint64(-1) << aboveZero;
        // A no-break space counts as blank too, so this gets the answer for an empty field and not
        // the one about digits.
        QTest::newRow("blank") << "RUB" << QString::fromUtf8("  \u00A0") << qint64(-1) << aboveZero;
        QTest::newRow("zero") << "RUB" << "0" << qint64(-1) << aboveZero;
        QTest::newRow("zero with kopecks") << "RUB" << "0,00" << qint64(-1) << aboveZero;
        QTest::newRow("exponent") << "RUB" << "1e4" << qint64(-1) << digitsOnly;
        // Refused for its form, as 1e4 is: the letter alone decides, so the size of the number
        // never matters.
        QTest::newRow("past any number") << "RUB" << "1e309" << qint64(-1) << digitsOnly;
        QTest::newRow("with the rouble sign") << "RUB" << QString::fromUtf8("1,500 ₽") << qint64(-1) << digitsOnly;
        QTest::newRow("grouped, with the sign") << "RUB" << QString::fromUtf8("1 500 ₽") << qint64(-1) << digitsOnly;
        // The same 1,500 is refused for a different reason in each currency. Roubles allow two
        // decimals, so three are too many; dollars allow three, so it could mean 1.5 or 1500 and
        // the reader asks which.
        QTest::newRow("1,500 of roubles: three decimals")
            << "RUB" << "1,500" << qint64(-1) << QStringLiteral("После запятой — не больше 2 знаков для этой валюты");
        QTest::newRow("1,500 of dollars: either") << "USD" << "1,500" << qint64(-1)
                                                  << QStringLiteral("«1,500» читается и как 1,5, и как 1500 — напишите 1,5 или 1500");
        QTest::newRow("negative") << "RUB" << "-5" << qint64(-1) << QStringLiteral("Сумма не может быть отрицательной");
        // U+2212 is taken for a minus sign and gets the message about negative amounts, not the
        // one about digits.
        QTest::newRow("typographic minus") << "RUB" << QString::fromUtf8("\u2212" "5") << qint64(-1)
                                           << QStringLiteral("Сумма не может быть отрицательной");
        QTest::newRow("both marks") << "RUB" << "1,234.56" << qint64(-1)
                                    << QStringLiteral("Одна запятая или точка, без разделителей разрядов: например, 1234,56");
        QTest::newRow("two commas") << "RUB" << "12,5,3" << qint64(-1) << digitsOnly;
        QTest::newRow("words") << "RUB" << "сто" << qint64(-1) << digitsOnly;
    }
    void saveSendsThePriceAloneOrRefuses() {
        QFETCH(QString, currency);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        _f.server->answerJson("PUT", "/items/it-1", Json{{"item", trackedItemJson("it-1", "AK-47 | Redline (Field-Tested)")}});
        // The item list is answered as well, so a reload of it after the save would get a reply.
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array()}});
        PurchasePriceDialog dialog(_f.context(), currency, itemWith(std::nullopt, std::nullopt, false));
        // The spy is attached before the click, so the signal cannot be missed.
        QSignalSpy finished(&dialog, &PurchasePriceDialog::finished);
        dialog.show();
        dialog.field()->setText(typed);
        QTest::mouseClick(priceButton(&dialog, "purchase-price-save"), Qt::LeftButton);
        // The refusal happens within the click, so nothing is waited for. The typed text must stay
        // in the field as it was, blanks included.
        if (sent < 0) {
            QCOMPARE(dialog.error(), why);
            QCOMPARE(_f.server->count("PUT", "/items/it-1"), 0);
            QCOMPARE(dialog.field()->text(), typed);
            QVERIFY(!dialog.saving());
            return;
        }
        QTRY_COMPARE(finished.size(), 1);
        // The signal's first argument is true for a save.
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QTRY_COMPARE(_f.server->count("PUT", "/items/it-1"), 1);
        // No version, no other setting.
        Json body;
        // The list also holds requests with other methods, so the PUT is picked out; the count
        // above has already shown there is just one.
        for (const RecordedRequest& r : _f.server->requests())
            if (r.method == "PUT") body = r.json();
        QCOMPARE(body, Json({{"purchasePrice", sent}}));
    }

    // A typed price reads exactly: a refused one says why under the field (zero in the dialog's
    // own words, a text that is no amount at all in the reader's) and nothing is sent.
    void priceReadsExactly_data() {
        addTypedPriceColumns();
        addTypedPriceRows(QStringLiteral("price"));
    }
    void priceReadsExactly() {
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        _f.server->answerJson("PUT", "/items/it-1", Json{{"item", trackedItemJson("it-1", "AK-47 | Redline (Field-Tested)")}});
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array()}});
        PurchasePriceDialog dialog(_f.context(), "RUB", itemWith(std::nullopt, std::nullopt, false));
        QSignalSpy finished(&dialog, &PurchasePriceDialog::finished);
        dialog.show();
        dialog.field()->setText(typed);
        QTest::mouseClick(priceButton(&dialog, "purchase-price-save"), Qt::LeftButton);
        if (sent == kPriceRefused) {
            // Three sources for the message: zero gets the dialog's own words, a row without a
            // reason gets the general text for an unreadable amount, and any other row gets its
            // own reason.
            const bool own = typed == QLatin1String("0");
            QCOMPARE(dialog.error(), own ? QString("Введите цену больше нуля") : why.isEmpty() ? amountUnreadText() : why);
            QVERIFY(!dialog.saving());
            QCOMPARE(finished.size(), 0);
            QCOMPARE(_f.server->count("PUT", "/items/it-1"), 0);
            return;
        }
        QTRY_COMPARE(finished.size(), 1);
        // saved() gives the amount in minor units, the same number that was expected to be sent.
        QCOMPARE(dialog.saved(), std::optional<qint64>(sent));
    }

    void refusalShowsUnderTheFieldAndKeepsTheText() {
        // The server refuses with a 400, so this covers an amount that reads well here but is not
        // accepted there.
        _f.server->answer("PUT", "/items/it-1",
                          Reply::raw(R"({"error":"bad","message":"Цена слишком большая"})", 400, "application/json"));
        PurchasePriceDialog dialog(_f.context(), "RUB", itemWith(std::nullopt, std::nullopt, false));
        QSignalSpy finished(&dialog, &PurchasePriceDialog::finished);
        dialog.show();
        dialog.field()->setText("5000");
        dialog.save();
        // True right after save(), before the answer can be handled. While it lasts, cancel is
        // disabled and the save button shows as busy.
        QVERIFY(dialog.saving());
        QVERIFY(!priceButton(&dialog, "purchase-price-cancel")->isEnabled());
        QVERIFY(priceButton(&dialog, "purchase-price-save")->isBusy());
        dialog.save();  // a second tap while saving sends nothing more
        QTRY_VERIFY(!dialog.saving());
        // Counted after the answer is in, so a request from the second save() would have shown up
        // as a two.
        QTRY_COMPARE(_f.server->count("PUT", "/items/it-1"), 1);
        QVERIFY(!dialog.error().isEmpty());
        QCOMPARE(dialog.field()->text(), QString("5000"));
        // After a refusal the dialog stays open and usable: the text is kept, cancel works again
        // and finished has not been emitted, so the user can correct the price and retry.
        QVERIFY(priceButton(&dialog, "purchase-price-cancel")->isEnabled());
        QCOMPARE(finished.size(), 0);
    }

    void openedDialogCompletesWithItsOutcome_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void openedDialogCompletesWithItsOutcome() {
        QFETCH(bool, save);
        _f.server->answerJson("PUT", "/items/it-1", Json{{"item", trackedItemJson("it-1", "AK-47 | Redline (Field-Tested)")}});
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array()}});
        // The dialog opens inside the host widget, and the returned outcome is filled once it
        // closes. The dialog is looked up without a wait, so it must already exist when the call
        // returns.
        auto out = start(showPurchasePriceDialog(_f.context(), "RUB", itemWith(13050, std::nullopt, false), _f.host.get()));
        auto* dialog = _f.host->findChild<PurchasePriceDialog*>();
        QVERIFY(dialog);
        if (save)
            dialog->save();
        else
            dialog->cancel();
        QTRY_VERIFY(out->done);
        // The outcome's value is true after a save and false after a cancel, and only the save
        // leaves a PUT on the server.
        QCOMPARE(*out->value, save);
        QTRY_COMPARE(_f.server->count("PUT", "/items/it-1"), save ? 1 : 0);
    }
};

// As the class with Q_OBJECT lives in this .cpp, its .moc output has to be included at the end,
// after the class is complete.
QUANDREL_TEST(TstPurchasePrice);
#include "tst_purchase_price.moc"
