// A skin's detail sheet against the loopback server: its detail lines, the cost editor (an
// estimate not offered, what is refused before sending, the server's words under the field, a
// saved price shown at once and the board reloaded) and the bot's read, asked once per opening.
#include <QLineEdit>
#include <QtTest>

#include "platform/launcher.h"
#include "screens/skins/skin_detail_sheet.h"
#include "skins_board_support.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Starts from a complete row and lets each key in `extra` add to it or replace a value, so a test
// names just the figures it cares about. Going through fromJson keeps the client's own parsing in
// play.
SkinBoardRow sdtRow(const Json& extra) {
    Json r = skinRowJson({"AK-47 | Redline (Field-Tested)"});
    for (const auto& [k, v] : extra.items()) r[k] = v;
    return SkinBoardRow::fromJson(r);
}

// The pointer is a parameter, so it is copied into the coroutine's frame. The lambda in open() is
// not a coroutine itself, so nothing here depends on its closure still being alive.
QCoro::Task<> sdtCount(int* calls) {
    ++*calls;
    co_return;
}

}  // namespace

class TstSkinDetailSheet final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // Turns null by itself when the sheet is deleted; cleanup() only resets the world.
    QPointer<SkinDetailSheet> _sheet;
    // A member, not a local of open(), because the sheet's callback keeps a pointer to it for as
    // long as the sheet lives.
    int _changes = 0;

    // The read's answer is set before the sheet exists, because opening the sheet is what sends
    // the request. It returns once that read has ended, so a test starts with the read settled,
    // whether it worked or failed.
    void open(const Json& extra, const Json& why = Json{{"explanation", "Цена выше конкурента"}}, int whyStatus = 200) {
        _world->server->answerJson("GET", kSkinWhyPath, why, whyStatus);
        _changes = 0;
        int* calls = &_changes;
        _sheet = _world->show(new SkinDetailSheet(_world->context(), sdtRow(extra), QStringLiteral("RUB"),
                                                  [calls]() -> QCoro::Task<> { return sdtCount(calls); }),
                              QStringLiteral("sheet"));
        QTRY_VERIFY(!_sheet->diagnosing());
    }
    QString lineValue(const char* name) const {
        auto* l = _sheet->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() {
        _world.reset();
    }

    void lines() {
        // Amounts are in minor units: 752450 shows as 7 524,50 with a narrow space between
        // thousands, and 953600 as 9 536 because zero kopecks are dropped. A floor of 0 is a real
        // value and shows as such, while an absent rival or cost gets words.
        open(Json{{"ourPriceMinor", 752450}, {"floorMinor", 0}, {"steamPriceMinor", 953600}, {"listed", 4}, {"soldMonth", 7}});
        QCOMPARE(lineValue("detail-ours"), QStringLiteral("7\u202F524,50\u00A0₽"));
        QCOMPARE(lineValue("detail-rival"), QStringLiteral("Конкурентов нет"));
        QCOMPARE(lineValue("detail-floor"), QStringLiteral("0\u00A0₽"));
        QCOMPARE(lineValue("detail-steam"), QStringLiteral("9\u202F536\u00A0₽"));
        QCOMPARE(lineValue("detail-cost"), QStringLiteral("Неизвестна"));
        QCOMPARE(lineValue("detail-listed"), QStringLiteral("4"));
        QCOMPARE(lineValue("detail-sold"), QStringLiteral("7"));
        // No daysListed in the answer means no line at all, unlike the cost, which says it is
        // unknown.
        QCOMPARE(lineValue("detail-days"), QStringLiteral("<none>"));
    }

    // An estimate shows with " ≈" and the editor opens empty.
    void estimateNotOffered() {
        open(Json{{"costMinor", 66543}, {"costEstimated", true}, {"daysListed", 24}});
        QCOMPARE(_sheet->costText(), QStringLiteral("665,43\u00A0₽ ≈"));
        QCOMPARE(lineValue("detail-days"), QStringLiteral("24"));
        launch(_sheet->editCost());
        QTRY_VERIFY(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        QCOMPARE(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field"))->text(), QString());
        tapShown(QStringLiteral("purchase-price-cancel"));
        QTRY_VERIFY(!fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        QCOMPARE(_world->server->count("POST", kSkinCostPath), 0);
    }

    // Seven and a half roubles with a comma: 750 sent; the line then shows the exact price, the
    // notice says so and the board reloads; the bot's read is not asked again.
    void saveCost() {
        // A cost that is not estimated is offered for editing: 10000 minor units fill the field as
        // 100.00, with a point, though the line itself shows a comma.
        open(Json{{"costMinor", 10000}});
        _world->server->answerJson("POST", kSkinCostPath, Json{{"updated", 3}});
        // The spy is made before the save is tapped, so the signal cannot slip by unseen.
        QSignalSpy saved(_sheet.data(), &SkinDetailSheet::costSaved);
        launch(_sheet->editCost());
        QTRY_VERIFY(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        QCOMPARE(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field"))->text(), QStringLiteral("100.00"));
        fundsShown<QLineEdit>(QStringLiteral("purchase-price-field"))->setText(QStringLiteral("7,5"));
        tapShown(QStringLiteral("purchase-price-save"));
        QVERIFY(saved.wait());
        const Json body = lastBody(*_world->server, "POST", kSkinCostPath);
        QCOMPARE(body.value("purchasePrice", 0), 750);
        QCOMPARE(body.value("currency", std::string()), std::string("RUB"));
        QCOMPARE(body.value("marketHashName", std::string()), std::string("AK-47 | Redline (Field-Tested)"));
        // costText() changes with the save and is checked at once; the label is polled, since it
        // may be redrawn a little later. The price carries no ≈ now.
        QCOMPARE(_sheet->costText(), QStringLiteral("7,50\u00A0₽"));
        QTRY_COMPARE(lineValue("detail-cost"), QStringLiteral("7,50\u00A0₽"));
        QCOMPARE(Notices::currentText(), QStringLiteral("Цена закупки сохранена"));
        QTRY_COMPARE(_changes, 1);
        // The single request is the one open() caused. A second would mean that saving had asked
        // for the read again.
        QTRY_COMPARE(_world->server->count("GET", kSkinWhyPath), 1);
    }

    void refused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        // An empty field and a zero share one message, while letters and an amount too large have
        // their own.
        const QString own = QStringLiteral("Введите цену больше нуля");
        const QString digitsOnly = QStringLiteral("Только цифры и одна запятая или точка: например, 1500 или 1500,50");
        QTest::newRow("zero") << "0" << own;
        QTest::newRow("words") << "семь" << digitsOnly;
        QTest::newRow("empty") << "" << own;
        // A general number parser would accept this as a number, so the case shows that the
        // characters themselves are checked.
        QTest::newRow("1e30") << "1e30" << digitsOnly;
        // About 10^20, past what 64 signed bits hold (about 9.2 * 10^18) even before roubles
        // become kopecks.
        QTest::newRow("20 digits") << "99999999999999999999" << QStringLiteral("Такой суммы не бывает — проверьте цифры");
    }
    void refused() {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        open(Json::object());
        launch(_sheet->editCost());
        QTRY_VERIFY(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        fundsShown<QLineEdit>(QStringLiteral("purchase-price-field"))->setText(typed);
        tapShown(QStringLiteral("purchase-price-save"));
        QTRY_COMPARE(shownText(QStringLiteral("purchase-price-error")), error);
        // The refusal is made on the client: the error is already shown and no request has gone
        // out.
        QCOMPARE(_world->server->count("POST", kSkinCostPath), 0);
        tapShown(QStringLiteral("purchase-price-cancel"));
    }

    // The server's words stand under the field; the dialog stays for another try.
    void serverRefusal() {
        open(Json::object());
        // Set before the save, so the POST meets this refusal; the 403 body carries the words
        // expected under the field.
        _world->server->answerJson("POST", kSkinCostPath,
                                   errorJson("demo_read_only", "Это демо на выдуманных данных: изменения не сохраняются."), 403);
        launch(_sheet->editCost());
        QTRY_VERIFY(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        fundsShown<QLineEdit>(QStringLiteral("purchase-price-field"))->setText(QStringLiteral("12"));
        tapShown(QStringLiteral("purchase-price-save"));
        QTRY_COMPARE(shownText(QStringLiteral("purchase-price-error")),
                     QStringLiteral("Это демо на выдуманных данных: изменения не сохраняются."));
        QVERIFY(fundsShown<QLineEdit>(QStringLiteral("purchase-price-field")));
        // The typed 12 must not reach the sheet, and the board's callback must not run, as nothing
        // was saved.
        QCOMPARE(_sheet->costText(), QStringLiteral("Неизвестна"));
        QCOMPARE(_changes, 0);
        tapShown(QStringLiteral("purchase-price-cancel"));
    }

    // A failed read leaves the section out: no spinner, no heading.
    void readFails() {
        // A failed read has to end the waiting state as well, or open() would never see
        // diagnosing() turn false.
        open(Json::object(), errorJson("boom", "нет"), 500);
        QVERIFY(!_sheet->diagnosis());
        QVERIFY(!_sheet->findChild<QWidget*>(QStringLiteral("skin-detail-why")));
        QTRY_VERIFY(!_sheet->findChild<QWidget*>(QStringLiteral("skin-detail-diagnosing")));
    }

    void readParts() {
        open(Json::object(), Json{{"explanation", "Цена выше конкурента"}});
        QTRY_VERIFY(_sheet->findChild<QWidget*>(QStringLiteral("skin-detail-why")));
        QCOMPARE(lineValue("skin-detail-explanation"), QStringLiteral("Цена выше конкурента"));
        // The extra facts and the suggestion are optional: an answer without them makes no empty
        // labels.
        QVERIFY(!_sheet->findChild<QLabel*>(QStringLiteral("skin-detail-also")));
        QVERIFY(!_sheet->findChild<QLabel*>(QStringLiteral("skin-detail-suggestion")));
        // A second sheet with the optional parts filled in: each entry of alsoTrue gets its own
        // label, and the explanation carries markup to show that it is kept as plain text.
        open(Json::object(), Json{{"explanation", "<b>x</b>"}, {"alsoTrue", {"раз", "два"}}, {"suggestion", "Снизьте пол"}});
        QTRY_COMPARE(_sheet->findChildren<QLabel*>(QStringLiteral("skin-detail-also")).size(), 2);
        QCOMPARE(lineValue("skin-detail-suggestion"), QStringLiteral("Снизьте пол"));
        QCOMPARE(_sheet->findChild<QLabel*>(QStringLiteral("skin-detail-explanation"))->textFormat(), Qt::PlainText);
        // The read must ask about this very skin, so the full market name, wear included, is
        // looked for in the recorded queries.
        bool asked = false;
        for (const RecordedRequest& r : _world->server->requests())
            if (r.path == kSkinWhyPath && r.queryValue(QStringLiteral("marketHashName")) == QStringLiteral("AK-47 | Redline (Field-Tested)"))
                asked = true;
        QVERIFY(asked);
    }
};

// The class has Q_OBJECT and lives in a .cpp, so its moc output must be included after the class
// for the test to link.
QUANDREL_TEST(TstSkinDetailSheet);
#include "tst_skin_detail_sheet.moc"
