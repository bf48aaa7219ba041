// Rules 55 to 66: lock, portfolio, bot state, accounts, balances, money and sections named loosely.
#include "shell/router/rule_chain_internal.h"

namespace quandrel::chain {

void fillOwnRules(RuleTable& table) { (void)table; }

}  // namespace quandrel::chain
