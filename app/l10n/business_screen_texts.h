/*
 * Provides the report screen's headings, explanations and sentence pieces as constant Text pairs.
 * Many are fragments: a space or separator at either end belongs to the text, and the screen gets
 * a full phrase only by placing values between them. Several names also exist in businessTexts
 * with another type and often another wording, so unqualified use with both namespaces opened in
 * one scope is ambiguous. kMonths is the exception to the pair form: a zero-based array of plain
 * literals, so month 1 is at index 0.
 */
#pragma once
// Texts of the business report screen and its sections beyond those it shares with the business
// object (business_texts.h). The report speaks Russian in every language, so both halves of each
// pair are the Russian text.
#include "l10n/app_localizations.h"

namespace quandrel::businessScreenTexts {

// The failed view's button; the kit's own one would follow the language.
inline constexpr Text kRetry{"Повторить", "Повторить"};

// Followed by a time and then kPullToRecount, which brings its own separator: "Посчитано в 14:05 ·
// потяните вниз, чтобы пересчитать".
inline constexpr Text kCountedAt{"Посчитано в ", "Посчитано в "};
inline constexpr Text kPullToRecount{" · потяните вниз, чтобы пересчитать", " · потяните вниз, чтобы пересчитать"};

// ---- headline ----
inline constexpr Text kHeadlineFor{"За ", "За "};
// Genitive plural, which suits periods such as 7, 30 or 90. A period of 21 or 22 would need
// another word form.
inline constexpr Text kHeadlineDays{" дней", " дней"};
// Stops in the middle of its last sentence. The period length and kHeadlineAboutDays must follow,
// so 30 ends it as "Проценты — к прошлым 30 дням". The text also defines the profit figure: net of
// fees, and only for sales whose purchase cost is known.
inline constexpr Text kHeadlineAbout{
    "Прибыль — после всех комиссий маркета и пополнения, по продажам с известной закупкой. Проценты — к прошлым ",
    "Прибыль — после всех комиссий маркета и пополнения, по продажам с известной закупкой. Проценты — к прошлым "};
// Dative, as "к прошлым" demands, so it cannot be swapped with kHeadlineDays: the same 30 is "30
// дням" here and "30 дней" there.
inline constexpr Text kHeadlineAboutDays{" дням", " дням"};
inline constexpr Text kToPrevious{" к прошлым ", " к прошлым "};
inline constexpr Text kPerSale{"Прибыль с продажи", "Прибыль с продажи"};
inline constexpr Text kWas{"было ", "было "};
inline constexpr Text kJoin{" · ", " · "};
// Starts without a separator, while the constant of the same name in businessTexts carries " · "
// in front. Inside a longer line this one needs kJoin before it.
inline constexpr Text kEstimatedCost{"закупка по оценке: ", "закупка по оценке: "};

// ---- calendar ----
inline constexpr Text kCalendar{"Календарь прибыли", "Календарь прибыли"};
// Fixes two facts in words: days are cut by Moscow time, and green means gain while red means
// loss. A change of time zone or colours in the calendar has to be repeated here.
inline constexpr Text kCalendarAbout{"Каждый день по московскому времени: зелёный — заработали, красный — потеряли",
                                     "Каждый день по московскому времени: зелёный — заработали, красный — потеряли"};
inline constexpr Text kBestDay{"Лучший день: ", "Лучший день: "};
// Leaves out the word for "day", so it reads properly only after kBestDay has named it.
inline constexpr Text kWorstDay{"Худший: ", "Худший: "};
inline constexpr Text kDaysWithSales{"Дней с продажами: ", "Дней с продажами: "};
inline constexpr Text kComma{", ", ", "};

// ---- money path ----
inline constexpr Text kFlowAbout{"От закупки до баланса. Склад — по цене закупки с пополнением; продажи и холд — сколько пришло",
                                 "От закупки до баланса. Склад — по цене закупки с пополнением; продажи и холд — сколько пришло"};
// Begins with a comma because it continues an amount already printed; at the start of a line it
// would look broken.
inline constexpr Text kNextRelease{", ближайшие ", ", ближайшие "};
inline constexpr Text kAt{" в ", " в "};
inline constexpr Text kReadBalances{"откройте «Балансы», чтобы прочитать", "откройте «Балансы», чтобы прочитать"};
// Two ordinary spaces, a quieter divider than the dot in kJoin.
inline constexpr Text kDetailGap{"  ", "  "};

// ---- turnover ----
inline constexpr Text kTurnoverAbout{"Сколько раз за год склад превращается в продажи при нынешнем темпе",
                                     "Сколько раз за год склад превращается в продажи при нынешнем темпе"};
inline constexpr Text kTurnsPerYear{"оборотов в год", "оборотов в год"};
inline constexpr Text kStockLasts{"хватит склада", "хватит склада"};
// Spells out the division behind the figure: an average stock of 90000 with 3000 of purchase cost
// sold per day lasts 30 days. With no sales the divisor is zero and the figure has no meaning.
inline constexpr Text kStockLastsTip{"Средний склад делится на то, сколько закупки уходит с продажами в день",
                                     "Средний склад делится на то, сколько закупки уходит с продажами в день"};
inline constexpr Text kCogs{"закупка проданного", "закупка проданного"};
inline constexpr Text kAvgStock{"средний склад по закупке", "средний склад по закупке"};

// ---- return groups ----
inline constexpr Text kBandsAbout{"Сколько денег приносит рубль в каждом ценовом диапазоне и сколько дней он занят",
                                  "Сколько денег приносит рубль в каждом ценовом диапазоне и сколько дней он занят"};
inline constexpr Text kVenuesAbout{"Где выгоднее покупать: доходность и срок от покупки до продажи",
                                   "Где выгоднее покупать: доходность и срок от покупки до продажи"};
inline constexpr Text kHeld{"держали ", "держали "};
// Opens a bracket that no constant in this namespace closes, so the code that appends the value
// must add the ")" too.
inline constexpr Text kP75Open{" (¾ — до ", " (¾ — до "};
inline constexpr Text kInMinus{"в минус ", "в минус "};
// Has no percent sign, unlike kPerDay in businessTexts; the number placed before it must bring its
// own.
inline constexpr Text kPerDay{" в день", " в день"};

// ---- cohorts ----
inline constexpr Text kCohortsAbout{"Что стало с купленным за каждую неделю: продано, на руках, сколько принесло",
                                    "Что стало с купленным за каждую неделю: продано, на руках, сколько принесло"};
inline constexpr Text kSoldPart{"продано ", "продано "};
inline constexpr Text kOnHands{"на руках ", "на руках "};
inline constexpr Text kRoi{"доходность ", "доходность "};
inline constexpr Text kInDays{"за ", "за "};
// First half of a sentence around a count, finished by kGoneAfter: 4 gives "Ещё 4 шт. ушли с
// аккаунтов…". A zero count would still read as if something had left.
inline constexpr Text kGoneBefore{"Ещё ", "Ещё "};
inline constexpr Text kGoneAfter{" шт. ушли с аккаунтов без записи о продаже (крафт, вывод, новая карточка в Steam) — в счёт не входят.",
                                 " шт. ушли с аккаунтов без записи о продаже (крафт, вывод, новая карточка в Steam) — в счёт не входят."};

// ---- best and worst skins ----
inline constexpr Text kSkinsAbout{"Пять лучших и пять худших скинов периода и почему",
                                  "Пять лучших и пять худших скинов периода и почему"};

// ---- forecast ----
inline constexpr Text kForecastAbout{"Сколько из обещанного арбитражем принесли купленные по нему копии, по неделям продажи",
                                     "Сколько из обещанного арбитражем принесли купленные по нему копии, по неделям продажи"};
// Describes absent data, which is different from a forecast that came true by 0 percent.
inline constexpr Text kNoForecastRounds{"Пока нет проданных копий, купленных по строке арбитража.",
                                        "Пока нет проданных копий, купленных по строке арбитража."};
inline constexpr Text kCameTrue{"Сбылось ", "Сбылось "};

// ---- exactness ----

// ---- the server's text lists ----
inline constexpr Text kCapitalAbout{
    "Сколько склад терял за худшие недели, доллары на площадках по сегодняшнему курсу и деньги под заявками",
    "Сколько склад терял за худшие недели, доллары на площадках по сегодняшнему курсу и деньги под заявками"};
// States who may see the section. The string enforces nothing, so the rule has to hold where the
// section is built.
inline constexpr Text kProjectAbout{"Видно только создателю: серверы, доля на участника команды и резерв из комиссии",
                                    "Видно только создателю: серверы, доля на участника команды и резерв из комиссии"};

// Short month names of the report's day and week labels.
inline constexpr const char* kMonths[12] = {"янв", "фев", "мар", "апр", "мая", "июн",
                                            "июл", "авг", "сен", "окт", "ноя", "дек"};

}  // namespace quandrel::businessScreenTexts
