// Builds the money object over sample balances (its account panel and transfer form open) in the
// light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/money/money_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// Serves a made-up set of balances from the fake server and draws the money object over them with
// one account's row tapped and its transfer form open. The helper builds one balance and derives
// the fields that hang together, and money() puts four of them into the answer, signs in, fixes
// the clock and waits for the object to report its data before opening anything. The server's
// address, the answers and the clock must all be set before the object is built, since it reads
// them from shared holders.
Json galleryBalance(const char* id, const char* label, qint64 money, qint64 hold, const char* currency, bool pay) {
    Json b = Json::object();
    b["accountId"] = id;
    b["label"] = label;
    b["money"] = money;
    b["hold"] = hold;
    // Count and date follow the held sum: a hold of 1234500 gives 7 and a settlement date, a hold
    // of 0 gives 0 and null. The key is there in both cases.
    b["holdCount"] = hold > 0 ? 7 : 0;
    b["nextSettlementAt"] = hold > 0 ? Json("2026-12-21T09:00:00Z") : Json();
    // Goes by the first letter of the id. Of the four ids used here only "main" begins with "m",
    // so it alone has deliveries pending; a new id with that letter would get them too.
    b["awaitingDelivery"] = id[0] == 'm' ? 187000 : 0;
    b["awaitingDeliveryCount"] = id[0] == 'm' ? 2 : 0;
    b["currency"] = currency;
    b["hasPayPassword"] = pay;
    return b;
}

}  // namespace

class GalleryObjectsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void money_data() {
        test::galleryRows({});
    }
    void money() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // Puts "now" 45 hours before the settlement time in the balances, so any time left is the
        // same on every run.
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        Json answer = Json::object();
        // One account with a hold, one without, one with nothing and no pay password, and one in
        // another currency.
        answer["balances"] = Json::array({galleryBalance("main", "Основной RUB", 4823150, 1234500, "RUB", true),
                                          galleryBalance("cases", "Склад кейсов", 91200, 0, "RUB", true),
                                          galleryBalance("new", "Новый, без Steam", 0, 0, "RUB", false),
                                          galleryBalance("usd", "Долларовый", 215430, 0, "USD", true)});
        answer["failedAccounts"] = Json::array();
        rest.server->answerJson("GET", "/accounts/balances", answer);
        // An empty history for the one account whose panel is opened below.
        Json history = Json::object();
        history["history"] = Json::array();
        rest.server->answerJson("GET", "/accounts/main/checkout-history", history);

        test::ObjectGround ground(width, 1600);
        // The sum asked for, 2000000, is within the 4823150 of "main" but above the 91200 of
        // "cases".
        auto* object = new MoneyObject(nullptr, WithdrawAmount{QStringLiteral("RUB"), 2000000});
        QWidget* holder = ground.holder;
        QScrollArea& page = ground.page;
        // The cast isn't checked, so the ground's holder must keep a vertical box layout.
        auto* column = static_cast<QVBoxLayout*>(holder->layout());
        column->addWidget(object);
        column->addStretch(1);
        page.setWidget(holder);
        // Listens before the page is shown, so a signal sent during showing isn't missed.
        QSignalSpy loaded(object, &MoneyObject::loaded);
        page.show();
        QVERIFY(loaded.wait(10000));
        if (auto* row = object->findChild<ObjRow*>(QStringLiteral("balance-main"))) row->tap();
        object->openTransfer(QStringLiteral("main"));
        // Widgets dropped with deleteLater() may otherwise still be there in the picture, because
        // plain event processing at this level doesn't delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleForShot(holder, 100);
        // Grabs the holder, not the scroll area, so what lies below the visible part is in the
        // picture too.
        const QImage shot = holder->grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/objects-money-%1-%2.png").arg(look).arg(width)));
        // Clears the fixed time, which is shared and would otherwise stay for later code.
        setObjectClock({});
        rest.done();
    }
};

QUANDREL_TEST(GalleryObjectsTest);
#include "tst_gallery_objects.moc"
