// The opened skin: its summary cut at 60 characters, and the purchase price edited for the
// market name (a saved price replaces the estimate and its line alone, and reloads the board; a
// refused one stays).
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "objects/framework/hub_pieces.h"
#include "objects/money/skin_opened.h"
#include "platform/overlay_host.h"
#include "utils/money_text.h"
#include "widgets/items/purchase_price.h"
#include "skins_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using test::Reply;
using test::RowSpec;

namespace {

QString opU8(const char* text) { return QString::fromUtf8(text); }

// Lists the texts of the labels that show inside w. Pending events run first and deferred
// deletions after them, so a label just replaced does not appear beside its successor.
[[maybe_unused]] QStringList texts(const QWidget& w) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w)) out << l->text();
    return out;
}

// Looks through all widgets of the application, so it does not matter which parent the dialog has.
// A dialog that is closed but not yet deleted is passed over by isVisible(); null means none is
// open.
PurchasePriceDialog* shownPriceDialog() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<PurchasePriceDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

}  // namespace

// Holds the fixture and the reload counter that the opened panels report to. A panel made by
// opened() keeps a pointer to this object in its callback, so it must not outlive the test.
class TstSkinOpened final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;
    // Counts the calls of the callback that stands in for the board's reload. QtTest uses one
    // object for all tests and data rows, so init() sets it back to zero.
    int _changed = 0;

    // Sets the answer to the panel's question, shows the panel and returns it once that answer has
    // arrived, or null after ten seconds. Callers must check for null.
    std::unique_ptr<SkinOpened> opened(const SkinBoardRow& row, const Reply& why) {
        _f.server().answer("GET", QStringLiteral("/accounts/why-not-selling"), why);
        auto p = std::make_unique<SkinOpened>(row, QStringLiteral("RUB"), [this]() -> QCoro::Task<> {
            ++_changed;
            co_return;
        });
        QSignalSpy arrived(p.get(), &SkinOpened::whyArrived);
        p->show();
        // whyDone() is asked first: if the answer is in already, the signal will not come again
        // and the wait would run to its end.
        if (!p->whyDone() && !arrived.wait(10000)) return nullptr;
        return p;
    }

    static Json whyJson(const QString& explanation) {
        Json w = Json::object();
        w["explanation"] = explanation.toStdString();
        w["alsoTrue"] = Json::array({"Конкурент снизил цену"});
        return w;
    }

private Q_SLOTS:
    void init() {
        _f.up();
        _changed = 0;
    }
    void cleanup() {
        // editCost() makes a local panel the overlay host. Clearing it here also covers a test
        // that a failed check ends early, so no pointer to a destroyed panel is left for the next
        // one.
        OverlayHost::set(nullptr);
        _f.down();
    }

    void summary_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shownLength");
        QTest::newRow("60 whole") << 60 << 60;
        // The limit includes the ellipsis: 61 letters become 59 letters and "…", 60 characters in
        // all.
        QTest::newRow("61 cut") << 61 << 60;
    }
    void summary() {
        QFETCH(int, length);
        QFETCH(int, shownLength);
        const QString text(length, QLatin1Char('a'));
        const QString s = skinWhySummary(text);
        QCOMPARE(s.size(), shownLength);
        QCOMPARE(s.endsWith(QStringLiteral("…")), length > 60);
    }

    // The purchase price goes out for the market name; a saved one replaces the estimate at
    // once and reloads the board, a refused one stays in the dialog and changes nothing.
    void editCost_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << 200;
        QTest::newRow("refused") << 400;
    }
    // Opens the price dialog from the panel's button, enters a price and follows both outcomes.
    // The end is shared: which widgets were remade, and what the one request carried.
    void editCost() {
        QFETCH(int, status);
        const char* name = "AK-47 | Redline (Field-Tested)";
        Json row = test::skinRowJson({name});
        row["costMinor"] = 90000;
        row["costEstimated"] = true;
        auto p = opened(SkinBoardRow::fromJson(row), Reply::json(whyJson(opU8("Цена выше лидера"))));
        QVERIFY(p);
        // Both lines are remembered before the edit, to tell later which of them was made anew.
        const QPointer<QWidget> why = p->findChild<QWidget*>(QStringLiteral("skin-why"));
        const QPointer<QWidget> cost = p->findChild<QWidget*>(QStringLiteral("skin-cost"));
        QVERIFY(why && cost);
        OverlayHost::set(p.get());
        const bool saved = status == 200;
        _f.server().answer("POST", QStringLiteral("/items/purchase-price"),
                           saved ? Reply::json(Json{{"updated", 3}})
                                 : Reply::json(Json{{"error", "bad"}, {"message", "Нельзя"}}, status));
        auto* edit = p->findChild<QAbstractButton*>(QStringLiteral("skins-cost-") + opU8(name));
        QVERIFY(edit);
        edit->click();
        // The dialog opens through the event loop after the click, hence the repeated check.
        QTRY_VERIFY(shownPriceDialog());
        PurchasePriceDialog* dialog = shownPriceDialog();
        QVERIFY(dialog->field()->text().isEmpty());  // an estimate is not offered as the price
        // The comma is the decimal sign: "1234,50" is 123450 in minor units, the number looked for
        // in the panel and in the request body.
        dialog->field()->setText(QStringLiteral("1234,50"));
        dialog->save();
        if (saved) {
            // A saved price calls the reload once, and by then the dialog is closed.
            QTRY_COMPARE(_changed, 1);
            QVERIFY(!shownPriceDialog());
            const QStringList shown = texts(*p);
            QVERIFY2(shown.contains(priceText(123450, QStringLiteral("RUB"))), qPrintable(shown.join(u'|')));
            QVERIFY(!shown.join(u'|').contains(opU8("(оценка)")));
        } else {
            // After a refusal the dialog stays open with an error, no reload is called and the old
            // line keeps its estimate mark. cancel() then closes the dialog for the last check of
            // the test.
            QTRY_VERIFY(!dialog->error().isEmpty());
            QCOMPARE(_changed, 0);
            QVERIFY(texts(*p).join(u'|').contains(opU8("(оценка)")));
            dialog->cancel();
        }
        // Only the price's line is made anew; the fold keeps its widget, and so its open state.
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("skin-why")), why.data());
        // After a save the old line is gone or replaced, so the comparison is false; after a
        // refusal it is still the same widget.
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("skin-cost")) == cost.data(), !saved);
        QTRY_COMPARE(_f.server().count("POST", QStringLiteral("/items/purchase-price")), 1);
        Json body;
        // body stays null when no such request is found, and the check after the loop then stops
        // the test before at() can throw.
        for (const auto& r : _f.server().requests())
            if (r.method == "POST" && r.path == QLatin1String("/items/purchase-price")) body = r.json();
        QVERIFY2(body.is_object(), body.dump().c_str());
        QCOMPARE(QString::fromStdString(body.at("marketHashName").get<std::string>()), opU8(name));
        QCOMPARE(body.at("purchasePrice").get<qint64>(), qint64(123450));
        QCOMPARE(QString::fromStdString(body.at("currency").get<std::string>()), QStringLiteral("RUB"));
        QTRY_VERIFY(!shownPriceDialog());
    }
};

QUANDREL_TEST(TstSkinOpened);
#include "tst_skin_opened.moc"
