#include "screens/funds/funds_moves.h"

#include <QUrl>

#include "screens/common/venue_pages.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

QString fundsWord(const char* text) { return QString::fromUtf8(text); }

constexpr const char* kUnknownGeneral = "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.";
constexpr const char* kSamePress = " Повторное нажатие отправит этот же перевод, а не второй.";
constexpr const char* kWithdrawTitle = "Вывод";

}  // namespace

std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId) {
    const AccountBalance* target = nullptr;
    for (const AccountBalance& b : all)
        if (b.accountId() == targetId) target = &b;
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : all) {
        if (b.accountId() == targetId) continue;
        if (target && b.currency() != target->currency()) continue;
        out.push_back(b);
    }
    return out;
}

std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all, const AccountBalance& source) {
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : all)
        if (b.accountId() != source.accountId() && b.currency() == source.currency()) out.push_back(b);
    return out;
}

QString transferUnknownText(const QString& message) {
    const QString lower = message.toLower();
    const bool tells = lower.contains(QStringLiteral("провер")) && lower.contains(QStringLiteral("баланс"));
    return (tells ? message : fundsWord(kUnknownGeneral)) + fundsWord(kSamePress);
}

QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from) {
    const QUrl page(kMarketAddress + QStringLiteral("/balance/withdraw"));
    if (!openVenueInApp(context, from, page, fundsWord(kWithdrawTitle))) openVenueTab(context, page);
    co_return;
}

}  // namespace quandrel
