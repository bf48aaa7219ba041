#include "shell/router/router_warm_up.h"

#include "shell/router/oracle_memory.h"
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
    OracleMemory scratch;
    for (const QString& ask : routerWarmUpAsks()) (void)understandAll(ask, live, sections, scratch);
}

}  // namespace quandrel
