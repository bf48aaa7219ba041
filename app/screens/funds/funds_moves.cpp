#include "screens/funds/funds_moves.h"

#include <QUrl>

#include "screens/common/venue_pages.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

QString fundsWord(const char* text) { return QString::fromUtf8(text); }

constexpr const char* kWithdrawTitle = "Вывод — ";

}  // namespace

QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from) {
    const QUrl page(kMarketAddress + QStringLiteral("/ru/usercab/balance/withdrawing"));
    if (!openVenueInApp(context, from, page, fundsWord(kWithdrawTitle) + kMarketHost)) openVenueTab(context, page);
    co_return;
}

QString holdUnknownSumText(qint64 count) {
    if (count == 1) return fundsWord("холд неизвестен у 1 аккаунта — в сумме без него");
    return fundsWord("холд неизвестен у ") + QString::number(count) + fundsWord(" аккаунтов — в сумме без них");
}

}  // namespace quandrel
