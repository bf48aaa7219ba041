/*
 * Reads the message kinds form and the bank statement answer into read-only records, and builds
 * the bodies that change the form. Both readers pick the object entries out of a list through
 * blockObjectsAt and fill gaps with defaults, so callers see plain values. The records have no
 * setters: a change comes from reading a new answer or, for a payment, from taking a marked copy.
 */
#include "models/settings_blocks.h"

namespace quandrel {
namespace {

// A value as text whatever its kind (codes are compared as texts); empty when missing or null.
QString blockTextAt(const Json& o, std::string_view key) {
    const Json* v = jr::field(o, key);
    return v ? textFormAnyDepth(*v) : QString();
}

// The object entries of a list; anything that is no list reads as none.
std::vector<const Json*> blockObjectsAt(const Json& o, std::string_view key) {
    // The pointers lead into the caller's JSON, which must outlive the returned list.
    std::vector<const Json*> out;
    if (const Json* list = jr::lenArray(o, key)) {
        for (const Json& e : *list)
            if (e.is_object()) out.push_back(&e);
    }
    return out;
}

}  // namespace

MessageKindsForm MessageKindsForm::fromJson(const Json& o) {
    MessageKindsForm f;
    for (const Json* e : blockObjectsAt(o, "kinds"))
        f._kinds.push_back({blockTextAt(*e, "kind"), blockTextAt(*e, "title"), blockTextAt(*e, "example"),
                            blockTextAt(*e, "choice")});
    for (const Json* e : blockObjectsAt(o, "choices"))
        f._choices.push_back({blockTextAt(*e, "choice"), blockTextAt(*e, "title")});
    f._quietHours = jr::trueOnly(o, "quietHours");
    f._quietFrom = jr::lenCut(o, "quietFrom").value_or(0);
    f._quietTo = jr::lenCut(o, "quietTo").value_or(7);
    f._note = jr::lenString(o, "note").value_or(QString());
    return f;
}

// The code itself becomes the key: kind "sale" with choice "off" gives {"kinds": {"sale": "off"}},
// so one body changes one kind.
Json MessageKindsForm::kindChange(const QString& kind, const QString& choice) {
    Json one = Json::object();
    one[kind.toStdString()] = fromQString(choice);
    Json body = Json::object();
    body["kinds"] = std::move(one);
    return body;
}

Json MessageKindsForm::quietHoursChange(bool on) {
    Json body = Json::object();
    body["quietHours"] = on;
    return body;
}

StatementPayment StatementPayment::fromJson(const Json& o) {
    StatementPayment p;
    p._clientId = jr::lenString(o, "clientId").value_or(QString());
    if (auto venue = jr::lenString(o, "venue")) p._venue = std::move(*venue);
    // A default QDateTime would be invalid; this stand-by date is valid, but it can't be told from
    // a payment really dated then.
    p._paidAt = jr::lenTime(o, "paidAt").value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime));
    p._rubMinor = jr::lenCut(o, "rubMinor").value_or(0);
    p._description = jr::lenString(o, "description").value_or(QString());
    p._alreadyAdded = jr::trueOnly(o, "alreadyAdded");
    // The two guesses stay optional so that no guess differs from a guess of 0, unlike rubMinor,
    // where absent becomes 0.
    p._rateGuess = jr::lenNumber(o, "rateGuess");
    p._usdCentsGuess = jr::lenCut(o, "usdCentsGuess");
    return p;
}

// The original stays unmarked, so the caller has to put the copy in its place.
StatementPayment StatementPayment::recorded() const {
    StatementPayment copy = *this;
    copy._alreadyAdded = true;
    return copy;
}

BankStatement BankStatement::fromJson(const Json& o) {
    BankStatement s;
    for (const Json* e : blockObjectsAt(o, "payments")) s._payments.push_back(StatementPayment::fromJson(*e));
    s._otherPayments = jr::lenCut(o, "otherPayments").value_or(0);
    // Kept as text, so a number 12 becomes "12"; when missing or null the initial "0" stays.
    if (const Json* rows = jr::field(o, "rowsRead")) s._rowsRead = textFormAnyDepth(*rows);
    return s;
}

}  // namespace quandrel
