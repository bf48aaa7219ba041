#pragma once
// What the skins object tests share: the money objects' signed-in scope on the fake server and
// its fixed clock, and board rows made from a few fields.
#include <QApplication>
#include <QAbstractButton>

#include "../money/money_fixture.h"
#include "models/skin_board_row.h"

namespace quandrel::test {

struct RowSpec {
    const char* name;
    qint64 listed = 1;
    bool selling = true;
    qint64 held = 1;
    qint64 locked = 0;
    const char* state = "leading";
    std::optional<qint64> our = 1000;
};

inline Json skinRowJson(const RowSpec& r) {
    Json o = Json::object();
    o["marketHashName"] = r.name;
    o["listed"] = r.listed;
    o["selling"] = r.selling;
    o["held"] = r.held;
    o["locked"] = r.locked;
    o["state"] = r.state;
    if (r.our) o["ourPriceMinor"] = *r.our;
    return o;
}

inline Json boardJson(const std::vector<Json>& rows, bool cold = false) {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["cold"] = cold;
    b["rows"] = Json::array();
    for (const Json& r : rows) b["rows"].push_back(r);
    return b;
}

inline SkinBoardRow skinRow(const RowSpec& r) { return SkinBoardRow::fromJson(skinRowJson(r)); }

// Presses the named button of the confirmation once it is up.
inline bool pressConfirm(const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible()) {
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
    }
    return false;
}

}  // namespace quandrel::test
