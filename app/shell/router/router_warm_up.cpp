#include "shell/router/router_warm_up.h"

#include "shell/router/object_words.h"
#include "shell/router/oracle_memory.h"
#include "shell/router/trading_words.h"
#include "shell/router/understand.h"

namespace quandrel {

QStringList routerWarmUpAsks() {
    return {
        QStringLiteral("жзщъ хщфы"),
        QStringLiteral("qzxv wjkq"),
        QStringLiteral("сколько стоит AK-47 Redline"),
        QStringLiteral("продажи за неделю"),
        QStringLiteral("покажи баланс и что в локе"),
    };
}

void warmUpRouter(ShellLive* live, const QList<ShellApp>& sections) {
    // The chat-only rules run only in that mode, so the asks may not reach them.
    warmObjectWords(live);
    warmTradingWords();
    OracleMemory scratch;
    for (const QString& ask : routerWarmUpAsks()) (void)understandAll(ask, live, sections, scratch);
}

}  // namespace quandrel
