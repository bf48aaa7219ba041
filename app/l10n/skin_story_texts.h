/*
 * Provides the wording for a skin's past: what the market sold, what each copy in stock cost and
 * what earlier sales earned. Longer messages are cut into A and B halves or heads and tails, and a
 * period, date, price or count goes between them. Several groups run in parallel for day, week and
 * month, and the same member of each group has to be used for a message to stay consistent.
 * Separate texts keep "no sales" apart from "sales unknown", which are different answers for the
 * reader.
 */
#pragma once
// Texts of the sales chart, its sheet, the skin history and the copies lists. The chart and the
// history read Russian in both languages; the inline copies have both forms.
#include "l10n/app_localizations.h"

namespace quandrel::story {

// Graph
inline constexpr const char* kOurAsk = "наша ";
// Lower case with a trailing space, as a price follows at once: "соперник 12.40".
inline constexpr const char* kRivalAsk = "соперник ";
inline constexpr const char* kDayAgo = "сутки назад";
inline constexpr const char* kHalfDayAgo = "12 ч назад";
inline constexpr const char* kNow = "сейчас";
inline constexpr const char* kToday = "сегодня";
inline constexpr const char* kMedian = "медиана ";
// Marks figures as coming from the bot's own records, not from the market.
inline constexpr const char* kByBot = "по записям бота";

// View
inline constexpr const char* kTitle = "Продажи на маркете";
// For each period there are three forms: this short name, a "за ..." phrase that fits inside a
// sentence, and a "к ..." phrase that ends a comparison. For a week they are kWeek, kForWeek and
// kToPrevWeek.
inline constexpr const char* kDay = "День";
inline constexpr const char* kWeek = "Неделя";
inline constexpr const char* kMonth = "Месяц";
inline constexpr const char* kForDay = "за сутки";
inline constexpr const char* kForWeek = "за неделю";
inline constexpr const char* kForMonth = "за месяц";
inline constexpr const char* kSalesOf = "продаж ";
inline constexpr const char* kMedianLabel = "медиана цены";
// Replaces a comparison when the earlier period offers no base; a percentage change from zero, for
// one, has no value.
inline constexpr const char* kNoCompare = "не с чем сравнить";
inline constexpr const char* kToPrevDay = "к прошлым суткам";
inline constexpr const char* kToPrevWeek = "к прошлой неделе";
inline constexpr const char* kToPrevMonth = "к прошлому месяцу";
inline constexpr const char* kLoadFailed = "Не удалось загрузить график: ";
inline constexpr const char* kRetry = "Повторить";
// For missing data: with kForDay between the halves it reads "Маркет не отдал продажи за сутки —
// сколько их было, неизвестно". It must not stand in for a true zero.
inline constexpr const char* kUnknownA = "Маркет не отдал продажи ";
inline constexpr const char* kUnknownB = " — сколько их было, неизвестно";
// For a known zero: kForWeek between the halves gives "Продаж на маркете за неделю нет".
inline constexpr const char* kEmptyA = "Продаж на маркете ";
inline constexpr const char* kEmptyB = " нет";
inline constexpr const char* kJustNow = "только что";
// The abbreviated units need no Russian plural forms, so 1, 2 and 5 all read correctly.
inline constexpr const char* kMinAgo = " мин назад";
inline constexpr const char* kHoursAgo = " ч назад";
// Names the source before the age: kAgeStored, 5 and kMinAgo give "по записям бота · 5 мин назад".
inline constexpr const char* kAgeStored = "по записям бота · ";
inline constexpr const char* kAgeMarket = "маркет · ";
inline constexpr const char* kNoteStored = "Маркет сейчас не ответил — показаны дневные медианы, которые бот записывал сам.";
inline constexpr const char* kNoteSalesFrom = "Маркет отдаёт последние продажи: поштучно — с ";
inline constexpr const char* kNoteStoredDays = " — по дневной медиане из записей бота (без мин./макс.).";
inline constexpr const char* kNoteGaps = "Не за каждый день есть данные.";
// Starts with a space, so it can be added straight after a finished sentence.
inline constexpr const char* kNoteAlfa = " Alfa Skins — на маркете в общем счёте, в расчётах бота не учитываются.";
// Moscow is three hours ahead of UTC, so a UTC day starting at 00:00 starts there at 03:00. If the
// days were grouped by another zone, this sentence would have to change too.
inline constexpr const char* kNoteUtc = "Дни — по UTC: с 03:00 до 03:00 по Москве.";
inline constexpr const char* kNoteOurAsk = "наша цена ";
inline constexpr const char* kNoteRivalAsk = "дешевле всех у других ";

// Sheet and openers
inline constexpr const char* kChartLink = "график";
inline constexpr const char* kMyRounds = "Мои закупки и продажи этого скина";

// Copies
inline constexpr const char* kCopiesFailed = "Не удалось загрузить копии";
inline constexpr const char* kNoCopies = "Копий на складе нет.";
// The compiler joins the adjacent literals with nothing between them, so the space that ends the
// first one is what separates the two sentences.
inline constexpr const char* kCopiesNote =
    "Прибыль у невыставленных копий — если продать сегодня по нашей текущей цене. Жёлтым — цена закупки по оценке. "
    "С ключом lis-skins на аккаунте у каждой копии будет её точный чек.";
inline constexpr const char* kProtectedUntil = "защита обмена до ";
inline constexpr const char* kNotListed = "не выставлена";
inline constexpr const char* kArrived = " · пришла ";
// Follows a cost that is an estimate: "Закупка 12.50 (примерно)". Without it, a guessed price
// would look like one from a receipt.
inline constexpr const char* kApprox = " (примерно)";
inline constexpr const char* kCostUnknown = "Цена закупки неизвестна";
inline constexpr const char* kCost = "Закупка ";
inline constexpr Text kUnlisted{"Невыставлено: ", "Unlisted: "};
// Continues kUnlisted after its number, hence the leading comma: 3 and 5 give "Unlisted: 3,
// already listed: 5".
inline constexpr Text kAlreadyListed{", уже выставлено: ", ", already listed: "};
inline constexpr Text kAllListed{
    "Все копии уже выставлены — индивидуальные данные по ним в этом виде недоступны",
    "All copies are already listed — individual data for them isn't available in this view"};
// Same Russian word as kRetry, but with an English form, since the inline copies follow the chosen
// language.
inline constexpr Text kCopiesRetry{"Повторить", "Retry"};
inline constexpr Text kFullCopies{"Открыть полный список копий", "Open full copies view"};
inline constexpr Text kUnavailable{"Недоступно", "Not available"};
inline constexpr Text kSeed{"Паттерн (seed): ", "Pattern (seed): "};

// Skin history
inline constexpr const char* kThisSaleTag = "эта продажа";
// Lower case, for use as a tag; kThisSale is the same phrase as a heading.
inline constexpr const char* kYear = "Скин за год";
inline constexpr const char* kSoldKnown = "Продано копий с известной закупкой";
inline constexpr const char* kProfitTotal = "Прибыль всего, чистыми";
// Stands in for a total, because amounts in different currencies can't be added. It sends the
// reader to the copies "below", so it has to be shown above them.
inline constexpr const char* kMixed = "в разных валютах — смотрите по копиям ниже";
inline constexpr const char* kAvgRoi = "Средняя доходность к закупке";
inline constexpr const char* kUsualDays = "Обычно лежит до продажи";
inline constexpr const char* kRoiPerDay = "Доходность в день";
inline constexpr const char* kExpected = "Ожидали при покупке";
inline constexpr const char* kAccuracy = "Точность прогноза";
inline constexpr const char* kLossShare = "В убыток";
inline constexpr const char* kThisSale = "Эта продажа";
inline constexpr const char* kBoughtFor = "Куплено за";
inline constexpr const char* kBuyerPaid = "Покупатель заплатил";
inline constexpr const char* kCameIn = "Пришло на маркет";
inline constexpr const char* kNetProfit = "Прибыль чистыми";
inline constexpr const char* kWhyLoss = "Почему убыток";
inline constexpr const char* kWhen = "Когда";
inline constexpr const char* kAccount = "Аккаунт";
inline constexpr const char* kHistoryFailed = "Не удалось загрузить историю: ";
inline constexpr const char* kNeverSold = "Ещё не продавалась";
// Covers two cases, no sale at all in the year and sales whose cost is unknown, so it is right
// without telling them apart.
inline constexpr const char* kNeverSoldText =
    "За год нет продаж этого скина с известной закупкой: он ещё не продавался, или у проданных копий нет ни чека, ни цены "
    "площадки на день прихода.";
inline constexpr const char* kNoRound = "Круг не посчитать";
// Here the sales exist but profit can't be worked out: it needs a receipt or the venue's price on
// the day the copy arrived.
inline constexpr const char* kNoRoundText =
    "У продаж этого скина нет известной закупки: ни чека, ни цены площадки на день прихода.";
inline constexpr const char* kInStock = "На складе сейчас";
inline constexpr const char* kEachCopy = "Каждая копия: ";

}  // namespace quandrel::story
