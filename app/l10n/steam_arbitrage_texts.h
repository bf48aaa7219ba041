#pragma once
// Texts of the Steam arbitrage screen: Russian in every language. The row pieces it shares with
// the Steam object are taken from there.
#include <QString>

#include "l10n/app_localizations.h"
#include "l10n/steam_object_texts.h"

namespace quandrel::steamArbitrageTexts {

namespace sot = steamObjectTexts;

[[nodiscard]] inline QString sa(const char* text) { return QString::fromUtf8(text); }

inline constexpr Text kTitle{sot::kTitle, sot::kTitle};
inline constexpr Text kRefresh{"Обновить", "Обновить"};
inline constexpr const char* kLoadFailed = "Не удалось загрузить расчёт";
inline constexpr const char* kRetry = "Повторить";

// ---- the intro ----
inline constexpr const char* kIntroTitle = "Лис → Steam → Steam → маркет";
inline constexpr const char* kStep1 = "1. Купить скин на lis-skins.";
inline constexpr const char* kStep2 = "2. Через 7 дней защиты обмена продать его в Steam — в кошелёк придёт цена ÷ 1,15.";
inline constexpr const char* kStep3 = "3. На эти деньги купить в Steam скин, который на маркете стоит почти столько же.";
inline constexpr const char* kStep4Before = "4. Через 7 дней защиты продать его на ";
inline constexpr const char* kStep4After = " и вывести.";
inline constexpr const char* kRateBefore = "Сейчас 1 ₽ из кошелька Steam = ";
inline constexpr const char* kRateAfter = " ₽ на балансе маркета";
inline constexpr const char* kRateCounting = "Курс кошелька Steam считается — жду ответа Steam.";
inline constexpr const char* kRateUnknown =
    "Курс кошелька Steam пока не посчитан — нет данных о ценах Steam или продажах на маркете.";
inline constexpr const char* kIntroNoteBefore =
    "Круг занимает от 14 дней, цены за это время могут сдвинуться. Кошелёк Steam вмещает не больше ";
inline constexpr const char* kIntroNoteAfter = ". Бот ничего здесь не покупает и не выставляет сам.";
inline constexpr const char* kCheckingBefore = sot::kCheckingBefore;
inline constexpr const char* kCheckingMiddle =
    " скинов — по одному раз в 4 секунды, чтобы не получить блокировку. Уже проверено: ";
inline constexpr const char* kCheckingAfter = ".";

// ---- the sections ----
inline constexpr const char* kCycleTitle = sot::kCycleTitle;
inline constexpr const char* kCycleEmpty =
    "Сейчас нет скинов, где круг через Steam заметно выгоднее обычной продажи на маркете.";
inline constexpr const char* kExitsTitle = sot::kExitsTitle;
inline constexpr const char* kExitsText =
    "Скины, у которых цена в Steam близка к цене на маркете, а на маркете их регулярно покупают.";
inline constexpr const char* kExitsEmpty = sot::kExitsEmpty;
inline constexpr const char* kSellTitle = sot::kSellTitle;
inline constexpr const char* kSellEmpty = sot::kSellEmpty;
inline constexpr const char* kFooter =
    "Каждая строка сверена с самим Steam (цена и продажи за сутки); цена маркета — по реальным продажам, а не по "
    "лотам. Проценты — после всех комиссий: 1% пополнения лиса, 15% Steam, 5% продажи и 5% вывода на маркете.";

// ---- rows ----
inline constexpr const char* kLis = sot::kLis;
inline constexpr const char* kToSteam = sot::kToSteam;
inline constexpr const char* kSoldDayOpen = sot::kSoldDayOpen;
inline constexpr const char* kClose = sot::kClose;
inline constexpr const char* kMarketSells = sot::kMarketSells;
inline constexpr const char* kDirect = sot::kDirect;
inline constexpr const char* kPercent = "%";
inline constexpr const char* kOnLis = sot::kOnLis;
inline constexpr const char* kPieces = sot::kPieces;
inline constexpr const char* kPlus = "+";
inline constexpr const char* kPerCopy = sot::kPerCopy;
inline constexpr const char* kBuySteamFrom = sot::kBuySteamFrom;
inline constexpr const char* kSellMarketAt = sot::kSellMarketAt;
inline constexpr const char* kSteamSoldDay = sot::kSteamSoldDay;
inline constexpr const char* kOnMarket = sot::kOnMarket;
inline constexpr const char* kPerWeek = sot::kPerWeek;
inline constexpr const char* kSuspicious = "Подозрительно выгодно — проверьте вручную, в курс не входит";
inline constexpr const char* kTimes = sot::kTimes;
inline constexpr const char* kPerSteamRouble = sot::kPerSteamRouble;
inline constexpr const char* kSteam = sot::kSteam;
inline constexpr const char* kMarket = sot::kMarket;
inline constexpr const char* kViaSteam = sot::kViaSteam;
inline constexpr const char* kDirectly = sot::kDirectly;
inline constexpr const char* kInStock = sot::kInStock;
inline constexpr const char* kTradableNow = sot::kTradableNow;
inline constexpr const char* kToMarketSale = sot::kToMarketSale;

}  // namespace quandrel::steamArbitrageTexts
