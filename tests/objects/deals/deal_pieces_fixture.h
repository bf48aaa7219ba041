#pragma once
// What the tests of the deals object's pieces share: a signed-in scope against the fake server,
// a deals state built directly (no panel), recommendations made from a few fields, and the
// widgets shown anywhere (the object sheets sit above the host).
#include <QApplication>
#include <QDate>
#include <QTime>
#include <memory>

#include "async_test.h"
#include "objects/deals/deals_object.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"

namespace quandrel::test {

inline const QDateTime kDealsNow(QDate(2026, 12, 19), QTime(12, 0));  // local

struct DealPieces : SignedInPanels {
    std::unique_ptr<DealsObjectState> state;
    QWidget* page = nullptr;  // where the pieces under test are put

    void up(bool asOperator = false) {
        prepareOnce();
        signedInStart(asOperator);
        setObjectClock([] { return kDealsNow; });
        state = std::make_unique<DealsObjectState>(DealsObject{});
        page = new QWidget(_host.get());
        page->resize(900, 700);
        page->show();
    }
    void down() {
        state.reset();
        page = nullptr;
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }

    // A deal that can go into the purchase run (cost, profit and currency known).
    static BuyRecommendation deal(const QString& name) {
        BuyRecommendation r;
        r.marketHashName = name;
        r.currency = QStringLiteral("RUB");
        r.unitCostMinor = 100000;
        r.netProfitMinor = 15000;
        r.expectedSaleMinor = 125000;
        r.lisSkinsNetProfitPercent = 15;
        r.salesPerWeek = 12;
        return r;
    }

    // The shown widget of that kind and name anywhere in the app (sheets included).
    template <class T>
    static T* anywhere(const QString& name) {
        settleViews();
        for (QWidget* top : QApplication::topLevelWidgets())
            for (T* w : top->findChildren<T*>(name))
                if (w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace quandrel::test
