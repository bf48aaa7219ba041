/*
 * Opens the market's withdrawal page and words the note about holds of unknown size.
 */
#include "screens/funds/funds_moves.h"

#include <QUrl>

#include "l10n/funds_texts.h"
#include "screens/common/venue_pages.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

QString fundsWord(const char* text) { return QString::fromUtf8(text); }

constexpr const char* kWithdrawTitle = "Вывод — ";

}  // namespace

QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from) {
    const QUrl page(kMarketAddress + QStringLiteral("/ru/usercab/balance/withdrawing"));
    // The system browser is tried only when the in-app one reports that it did not open the page.
    if (!openVenueInApp(context, from, page, fundsWord(kWithdrawTitle) + kMarketHost)) openVenueTab(context, page);
    // Nothing is awaited here; this statement makes the body a coroutine.
    co_return;
}

QString holdUnknownSumText(qint64 count) {
    namespace ft = fundsTexts;
    // Russian takes the singular noun after 1, 21, 31…; English after 1 alone.
    const bool singularNoun = isRu() ? ruPluralIndex(count) == 0 : count == 1;
    // Noun and tail are chosen apart: in Russian 21 takes the singular noun but the plural tail.
    return tx(ft::holdUnknownSumBefore) + countText(count) +
           tx(singularNoun ? ft::holdUnknownSumNounOne : ft::holdUnknownSumNounMany) +
           tx(count == 1 ? ft::holdUnknownSumTailOne : ft::holdUnknownSumTailMany);
}

}  // namespace quandrel
