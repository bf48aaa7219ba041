/*
 * Turns short row specs into board JSON, which a test can serve as an answer or, through
 * skinBoardOf, parse with SkinBoard::fromJson to check the rules without a server. Signing in and
 * fixing the clock act on state outside the test object, so they have to happen before the code
 * that reads it.
 */
#pragma once
// What the skins board's tests share: board rows as the server sends them, a signed-in world on
// the loopback server with the board's clock fixed, and finders for what shows over the window.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "screens/funds/funds_test_support.h"
#include "screens/skins/skin_board_rules.h"
#include "state/auth_controller.h"

namespace quandrel::test {

inline const QString kSkinBoardPath = QStringLiteral("/items/board");
inline const QString kSkinSellingPath = QStringLiteral("/items/selling");
inline const QString kSkinBulkPath = QStringLiteral("/items/selling-bulk");
inline const QString kSkinZeroPath = QStringLiteral("/items/aggressive-sale");
inline const QString kSkinWhyPath = QStringLiteral("/accounts/why-not-selling");
inline const QString kSkinCostPath = QStringLiteral("/items/purchase-price");
// Given in UTC, so results don't shift with the time zone of the machine.
inline const QDateTime kSkinsNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// The defaults describe one held, listed and selling item; a test names the item and changes what
// it is about.
struct SkinRowSpec {
    const char* name;
    qint64 listed = 1;
    qint64 held = 1;
    qint64 locked = 0;
    bool selling = true;
    const char* state = nullptr;
    std::optional<qint64> ours = std::nullopt;
};

inline Json skinRowJson(const SkinRowSpec& s) {
    Json r = Json::object();
    r["marketHashName"] = s.name;
    r["listed"] = s.listed;
    r["held"] = s.held;
    r["locked"] = s.locked;
    r["selling"] = s.selling;
    // Unset state and price are left out rather than written as null. The optional is tested, not
    // its value, so a price of 0 is still sent.
    if (s.state) r["state"] = s.state;
    if (s.ours) r["ourPriceMinor"] = *s.ours;
    return r;
}

inline Json skinBoardJson(std::vector<Json> rows, bool cold = false) {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["cold"] = cold;
    // Set to an array first, so a board without rows carries [] and not a missing field.
    b["rows"] = Json::array();
    for (Json& r : rows) b["rows"].push_back(std::move(r));
    return b;
}

inline SkinBoard skinBoardOf(std::vector<Json> rows) { return SkinBoard::fromJson(skinBoardJson(std::move(rows))); }

// Keeps the given order, so a test can compare sorting. The pointers must not be null.
inline QStringList skinNames(const QList<const SkinBoardRow*>& rows) {
    QStringList out;
    for (const SkinBoardRow* r : rows) out << r->marketHashName;
    return out;
}

inline QStringList skinNames(const QList<SkinBoardRow>& rows) {
    QStringList out;
    for (const SkinBoardRow& r : rows) out << r.marketHashName;
    return out;
}

// Puts the state in directly, without a sign-in request.
inline void signInOperator(bool isOperator) {
    AppUser u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("u1@example.test");
    u.isOperator = isOperator;
    AuthState s;
    s.token = QStringLiteral("tok-u1");
    s.user = u;
    holder<AuthController>().setState(s);
}

// The board's clock fixed for as long as it lives.
struct SkinsClock {
    SkinsClock() { setSkinsClock([] { return kSkinsNow; }); }
    // Sets an empty function rather than the previous clock, so two of these must not overlap.
    ~SkinsClock() { setSkinsClock({}); }
};

}  // namespace quandrel::test
