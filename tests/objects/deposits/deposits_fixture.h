#pragma once
// What the deposits object's suites share: a signed-in scope against the fake server with a fixed
// objects' clock, the answers the ledger reads, and the picker sheets worked as a user would.
#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTimeEdit>

#include "async_test.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"
#include "platform/date_sheets.h"
#include "platform/sheets.h"

namespace quandrel::test {

inline const QDateTime kDepositsNow(QDate(2026, 12, 15), QTime(14, 30));  // local

struct DepositPanels : SignedInPanels {
    void up() {
        prepareOnce();
        signedInStart();
        setObjectClock([] { return kDepositsNow; });
    }
    void down() {
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    QWidget* host() { return _host.get(); }
    void answerDeposits(const Json& deposits, const Json& today = Json{{"rate", 90.0}}) {
        server().answerJson("GET", "/accounts/venue-deposits", Json{{"deposits", deposits}, {"cbrToday", today}});
    }
};

// The picker card of that kind once its sheet is up, or null. The sheet goes over the window
// holding the keys: here the panel's own, shown after the overlay host.
template <class T>
T* pickerUp() {
    T* card = nullptr;
    const auto shown = [&card] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* c = qobject_cast<T*>(w); c && c->isVisible()) return bool(card = c);
        return false;
    };
    [&] { QTRY_VERIFY(shown()); }();
    return card;
}

// Presses "Выбрать" (true) or "Отмена" on the picker that is up.
inline void endPick(PickerCard* card, bool choose) {
    QPushButton* b = choose ? card->chooseButton() : card->cancelButton();
    b->click();
}

}  // namespace quandrel::test
