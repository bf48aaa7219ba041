// Rules 39 to 49: sections, sites, movers, settings, selling switches, stop and start, withdrawal, listed items.
#include "shell/router/rule_chain_internal.h"

namespace quandrel::chain {

void fillControlRules(RuleTable& table) { (void)table; }

}  // namespace quandrel::chain
