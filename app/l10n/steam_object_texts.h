#pragma once
// Texts of the Steam arbitrage object. Object panels speak Russian.
#include <QString>

namespace quandrel::steamObjectTexts {

[[nodiscard]] inline QString st(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kCounting = "Считаю круг через Steam…";
inline constexpr const char* kNotLoaded = "Расчёт не загрузился";
inline constexpr const char* kTitle = "Арбитраж Steam";
inline constexpr const char* kRateFigure = "1 ₽ кошелька Steam на маркете";
inline constexpr const char* kRouble = " ₽";
inline constexpr const char* kRateCounting = "считается";
inline constexpr const char* kCycleFigure = "Полный круг";
inline constexpr const char* kSellFigure = "Наши скины через Steam";
inline constexpr const char* kCaption =
    "Лис → Steam → Steam → маркет: расчёт, без покупок. Кошелёк Steam не выводится — это способ перегнать деньги в "
    "маркет.";
inline constexpr const char* kCapBefore = " Кошелёк не больше ";
inline constexpr const char* kCapAfter = ".";
inline constexpr const char* kCheckingBefore = "Steam ещё проверяет ";
inline constexpr const char* kCheckingMiddle = " скинов — список дополнится. Уже проверено: ";
inline constexpr const char* kCheckingAfter = ".";
inline constexpr const char* kCycleTitle = "Полный круг: купить на лисе";
inline constexpr const char* kCycleEmpty = "Сейчас нет скинов, на которых круг через Steam выгоднее прямой продажи.";
inline constexpr const char* kExitsTitle = "Что купить в Steam и продать на маркете";
inline constexpr const char* kExitsEmpty = "Подходящих скинов пока нет.";
inline constexpr const char* kExitsHint = "Сколько рублей маркета даёт рубль кошелька Steam на каждом скине.";
inline constexpr const char* kSellTitle = "Наши скины: выгоднее продать через Steam";
inline constexpr const char* kSellEmpty = "Среди ваших скинов таких сейчас нет.";
inline constexpr const char* kClosing =
    "Комиссия Steam — 5% + 10% сверх суммы продавца; маркет берёт 5% за продажу. Бот сам ничего не покупает и не "
    "выставляет в Steam.";
inline constexpr const char* kMore = "Ещё ";

// cycle rows
inline constexpr const char* kLis = "Лис ";
inline constexpr const char* kToSteam = " → Steam ";
inline constexpr const char* kSoldDayOpen = " (продано за сутки ";
inline constexpr const char* kClose = ")";
inline constexpr const char* kMarketSells = "На маркете продаётся за ~";
inline constexpr const char* kDirect = "Сразу на маркет было бы ";
inline constexpr const char* kOnLis = " · на лисе ";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kPerCopy = " с копии";
// exits rows
inline constexpr const char* kBuySteamFrom = "Купить в Steam от ";
inline constexpr const char* kSellMarketAt = " → продать на маркете ~";
inline constexpr const char* kSteamSoldDay = "В Steam продано за сутки ";
inline constexpr const char* kOnMarket = " · на маркете ";
inline constexpr const char* kPerWeek = "/нед";
inline constexpr const char* kSuspicious = "⚠ Курс подозрительно высок — проверьте цену на маркете вручную";
inline constexpr const char* kTimes = "×";
inline constexpr const char* kPerSteamRouble = "за 1 ₽ Steam";
// sell rows
inline constexpr const char* kSteam = "Steam ";
inline constexpr const char* kMarket = " · маркет ";
inline constexpr const char* kViaSteam = "С копии: через Steam ";
inline constexpr const char* kDirectly = ", напрямую ";
inline constexpr const char* kInStock = "На складе ";
inline constexpr const char* kTradableNow = " шт., можно продать в Steam сейчас: ";
inline constexpr const char* kToMarketSale = "к продаже на маркете";

}  // namespace quandrel::steamObjectTexts
