#pragma once
// One of the user's own market accounts as an order names it: its id and the user's label.
// Two references are the same account when their ids are equal.
#include <QList>
#include <QString>

namespace quandrel {

struct AccountRef final {
    QString id;
    QString label;
    bool operator==(const AccountRef& other) const { return id == other.id; }
};

using AccountRefs = QList<AccountRef>;

}  // namespace quandrel
