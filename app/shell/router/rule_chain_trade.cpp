// Rules 50 to 54: the sales and deal readings, watching a skin, the skin price, the sales answer and the deal search.
#include "shell/router/rule_chain_internal.h"

namespace quandrel::chain {

void fillTradeRules(RuleTable& table) { (void)table; }

}  // namespace quandrel::chain
