#pragma once
// What a typed request can ask the assistant to do, in this order; the last three are refused.

namespace quandrel {

enum class ActionKind { transfer, spend, openOffers, hideIssues, withdraw, notOffered, itemsNotMoved, onlyNow };

}  // namespace quandrel
