// Rules 21 to 38: small talk, knowledge, insight, calculator and plan asks, and the readings the rest leans on.
#include "shell/router/rule_chain_internal.h"

namespace quandrel::chain {

void fillTalkRules(RuleTable& table) { (void)table; }

}  // namespace quandrel::chain
