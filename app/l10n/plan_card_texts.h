#pragma once
// The words of a buying plan's card: its titles, warnings, the fold that explains the plan, the
// notes on one pick and the money lines (card texts are Russian).
namespace quandrel::planCardTexts {

inline constexpr const char* kHintHead =
    "Браузер открывает одно окно на одно нажатие — так он защищается от всплывающих окон. Нажимайте «следующую» — "
    "или поставьте расширение «Vovuzuro — аккаунты» либо разрешите всплывающие окна для ";
inline constexpr const char* kHintTail = " (значок в адресной строке), и всё откроется одним нажатием.";

inline constexpr const char* kConcentratedFilled =
    "Других выгодных копий на эти деньги нет, поэтому часть скинов взяла больше пятой части бюджета. Если один из "
    "них подешевеет, это заметнее скажется на всей сумме.";
inline constexpr const char* kConcentrated =
    "Хороших сделок мало, поэтому часть скинов взяла больше пятой части бюджета. Если один из них подешевеет, это "
    "заметнее скажется на всей сумме.";

inline constexpr const char* kFoldTitle = "Как это работает";
inline constexpr const char* kFoldFilledA =
    "Бюджет тратится весь, пока есть выгодные копии: сначала те, что рынок продаст за 10 дней, потом сверх этого "
    "темпа — каждая следующая копия туда, где срок продажи выйдет короче. Каждая копия — от +";
inline constexpr const char* kFoldFilledB = "% после всех комиссий по цене сейчас. Сначала копии не дороже самой дешёвой +";
inline constexpr const char* kFoldFilledC =
    "%, дороже — только когда таких не осталось. «Только в темпе рынка» вернёт план без копий сверх темпа.";
inline constexpr const char* kFoldShareHead = "В один скин — не больше пятой части бюджета";
inline constexpr const char* kFoldShareRest =
    ". По сделкам бота большие партии одного скина давали от −20% до +38%, а последние копии партии продавались хуже "
    "первых. Разные скины берегут сумму, если какой-то из них подешевеет.";
// A pick that took more than a fifth: the line names it instead of stating a rule the plan broke.
inline constexpr const char* kFoldShareExcept = ", кроме: ";
inline constexpr const char* kOfBudget = " бюджета";
inline constexpr const char* kOneCopyOver = ": одна копия дороже пятой части, а меньше одной не купить";
inline constexpr const char* kFewDeals = ": хороших сделок мало, добрано до трети";
// The kind text's own share words, and what they become beside such a pick.
inline constexpr const char* kHowShare = "но не больше пятой части бюджета на скин";
inline constexpr const char* kHowShareUsually = "и обычно не больше пятой части бюджета на скин (исключения — ниже)";
// A fact figure with no sale price to count from.
inline constexpr const char* kNoSalePrice = "нет цены продажи";
inline constexpr const char* kTitleForecast = ", прогноз ≈";
inline constexpr const char* kNoDealHistory = "нет истории сделок";
inline constexpr const char* kFoldNoFacts =
    "Где у скина нет цены «Продать», «По факту» не из чего посчитать; где у бота нет своих сделок такого вида, "
    "«Прогноз» не из чего взять — так там и написано, а не повторена другая цифра.";
inline constexpr const char* kFoldStep1 =
    "1. Нажмите площадку у скина — откроется его страница там. На компьютере «Открыть все площадки» открывает "
    "каждый скин на всех площадках, где он выгоден.";
inline constexpr const char* kFoldStep2A = "2. Берите лоты из строки «Взять» — самые дешёвые, не дороже минимальной цены +";
inline constexpr const char* kFoldStep2B = "%. Таких не осталось — пропустите эту площадку или скин.";
inline constexpr const char* kFoldStep3A = "3. Купленное придёт в Steam с трейд-локом на 7 дней (продать можно с ";
inline constexpr const char* kFoldStep3B =
    "). Когда лок кончится, бот сам выставит его на маркет и будет держать цену.";
inline constexpr const char* kFoldFigures =
    "«Потратите» — с комиссиями площадок. «По факту» — прибыль, если продать по цене «Продать»: из неё вычтены 5% "
    "маркета и 5% вывода, а из этого — настоящая цена каждой копии с комиссией площадки; «С копии» — то же на одну "
    "копию. «Прогноз» — осторожная оценка по тому, сколько похожие сделки бота приносили на деле: цена к продаже "
    "часто бывает ниже.";
inline constexpr const char* kFoldTopUp =
    "«Закинуть на площадки» — сколько пополнить на каждой площадке под этот план, уже с её комиссиями. Где бот видит "
    "баланс по ключу площадки, он сказан рядом и вычтен; где не видит — если там уже есть деньги, закиньте разницу.";
inline constexpr const char* kFoldNoBuying = "Бот сам не покупает: покупка — ваши клики на площадке.";

inline constexpr const char* kTitleOn = "На ";
inline constexpr const char* kTitleProfit = ", прибыль ≈";
inline constexpr const char* kTitleNothing = " выгодного сейчас нет";
inline constexpr const char* kCopyOne = "копия";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";

inline constexpr const char* kArbitrageWithPicks = "Открыть в арбитраже";
inline constexpr const char* kArbitrage = "Открыть арбитраж";
inline constexpr const char* kArbitrageLabelA = "скины из ответа zirudorы (";
inline constexpr const char* kWalkFirstA = "Открыть все площадки (";
inline constexpr const char* kWalkNext = "Открыть следующую";
inline constexpr const char* kWalkAll = "все ";

// One pick.
inline constexpr const char* kAdvises = "Список советует ";
inline constexpr const char* kTaken = "; взято ";
inline constexpr const char* kKnownOnlyA = "; по цене не дороже минимальной +";
inline constexpr const char* kKnownOnlyB = "% сейчас известны только ";
inline constexpr const char* kKnownOnlyC = " шт. — ";
inline constexpr const char* kTakenOne = "взята";
inline constexpr const char* kTakenAll = "взяты все";
inline constexpr const char* kShareA = ", чтобы один скин не занимал больше ";
inline constexpr const char* kShareThird = "трети";
inline constexpr const char* kShareFifth = "пятой части";
inline constexpr const char* kShareB = " бюджета";
inline constexpr const char* kAlready = " — уже ";
inline constexpr const char* kWarn = "⚠ ";
inline constexpr const char* kPressedA = "Нажато ";
inline constexpr const char* kPressedB = " ч назад";
inline constexpr const char* kPressedChangeA = " (цена строки ";
inline constexpr const char* kPressedChangeB = "% с нажатия)";
inline constexpr const char* kPressedTail = " — дешёвые лоты могли уйти, перепроверьте цену перед покупкой";

// What a pick's venues leave unknown.
inline constexpr const char* kOn = "на ";
inline constexpr const char* kLotsUnread = " прочитаны не все лоты — дальше цены неизвестны";
inline constexpr const char* kDearerUnreadA = " цены лотов дороже ";
inline constexpr const char* kDearerUnreadB = " не прочитаны";
inline constexpr const char* kGroupA = " ещё ";
inline constexpr const char* kGroupB = " шт. в группе — цены уточняются";
inline constexpr const char* kUnits = " шт.";
inline constexpr const char* kAtLeast = "≥ ";
inline constexpr const char* kBeyondTierA = "ещё до предела, но дороже минимальной цены больше чем на ";
inline constexpr const char* kBeyondTierB = " — их план не берёт";

// Who receives.
inline constexpr const char* kNoRoom =
    "Принять покупку некуда: на аккаунтах нет места в Steam или обмен ограничен.";
inline constexpr const char* kMaFile = ".maFile";
inline constexpr const char* kNoMaFile = "без .maFile";
inline constexpr const char* kFreeSlots = "место ";
inline constexpr const char* kNoKey = "без ключа ";
inline constexpr const char* kBuyOnOneA = "Покупать на аккаунт «";
inline constexpr const char* kBuyOnOneB = "»: ";
inline constexpr const char* kBuyOnMany = "Покупать на аккаунт: ";

// Topping up.
inline constexpr const char* kTopUp = "Закинуть на площадки: ";
inline constexpr const char* kSaid = ", вы указали";
inline constexpr const char* kEnoughA = " — уже хватает (на балансе ≈ ";
inline constexpr const char* kEnoughB = ", нужно ";
inline constexpr const char* kOnBalance = " на балансе";
inline constexpr const char* kUnseenA = " (баланс ";
inline constexpr const char* kUnseenB = " бот не видит)";

}  // namespace quandrel::planCardTexts

namespace quandrel::planSessionTexts {

inline constexpr const char* kPicking = "Подбираю, что купить на ";
inline constexpr const char* kEditing = "Меняю план…";
inline constexpr const char* kSetting = "Собираю сет ";
inline constexpr const char* kHowCounted = "Как посчитано";
inline constexpr const char* kEllipsis = "…";
inline constexpr const char* kCheap = "Дёшево";
inline constexpr const char* kCheapAsk = "новый план: дёшево закупиться на ";
inline constexpr const char* kPopular = "Ходовые";
inline constexpr const char* kPopularAsk = "новый план: ходовые закупиться на ";
inline constexpr const char* kBest = "Лучшее";
inline constexpr const char* kBestAsk = "новый план: что купить на ";
inline constexpr const char* kNamedA = "вы назвали ";
inline constexpr const char* kNamedB = " — по одной копии разных";
inline constexpr const char* kCapOneA = "портфель разнообразнее: не больше ";
inline constexpr const char* kCapOne = "одной копии";
inline constexpr const char* kCapMany = " копий";
inline constexpr const char* kCapOneB = " одного скина";
// A plan note that the why line makes needless.
inline constexpr const char* kEnoughDeals = "Хороших сделок хватило";
inline constexpr const char* kInPlan = "В плане";
inline constexpr const char* kInSteam = "В Steam";

}  // namespace quandrel::planSessionTexts
