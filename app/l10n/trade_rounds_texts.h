/*
 * Gives the trade rounds object its headings, row pieces and explanations, with a helper that
 * makes a QString from a UTF-8 literal. A round is a copy bought and already sold, and most lines
 * set its forecast against its result. Rows are joined from pieces in which amounts, percentages
 * and days stand between the constants, so spaces and separators sit inside the literals.
 */
#pragma once
// Texts of the trade rounds object. It shows its Russian texts whatever the app's language is.
#include <QString>

namespace quandrel::tradeRoundsTexts {

// Allocates a new QString from UTF-8 on each call, so a piece used many times in a long list is
// decoded each time.
[[nodiscard]] inline QString rt(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "прогноз при покупке против того, что вышло";
inline constexpr const char* kSummaryJoin = " · ";
// Goes with kDaysShort around a number: « за 30 дн.». The abbreviation fits any count, so no
// plural form has to be chosen.
inline constexpr const char* kFor = " за ";
inline constexpr const char* kDaysShort = " дн.";
inline constexpr const char* kReading = "Считаю круги…";
inline constexpr const char* kDays30 = "30 дней";
inline constexpr const char* kDays60 = "60 дней";
inline constexpr const char* kYear = "Год";

// Three plural forms for a count: 1 and 21 take «круг», 2 to 4 and 23 take «круга», 5 to 20 take
// «кругов», including 11 to 14.
inline constexpr const char* kRoundOne = "круг";
inline constexpr const char* kRoundFew = "круга";
inline constexpr const char* kRoundMany = "кругов";

inline constexpr const char* kNet = "Чистыми";
inline constexpr const char* kRoiFact = "ROI факт";
inline constexpr const char* kRoiForecast = "ROI прогноз";
inline constexpr const char* kToSale = "До продажи";
inline constexpr const char* kAbout = "~";

// Tells the user what counts as a round: a copy bought by receipt and already sold. A copy still
// under trade lock is therefore no reason to expect a line here.
inline constexpr const char* kEmpty =
    "Кругов пока нет. Круг — это купленная по чеку копия, которая уже продана: они появятся, когда первые такие "
    "копии выйдут из трейд-лока и продадутся.";

// The total for one currency reads across kCurrencyAfter, kNetAfter and kForecastAfter: «RUB: 1200
// чистыми, ROI факт 8% · прогноз 10%».
inline constexpr const char* kCurrencyAfter = ": ";
inline constexpr const char* kNetAfter = " чистыми, ROI факт ";
inline constexpr const char* kForecastAfter = " · прогноз ";
// Two counts fit between the three pieces, first the rounds with a forecast and then the total:
// «Прогноз есть у 12 из 15 кругов.».
inline constexpr const char* kForecastedA = "Прогноз есть у ";
inline constexpr const char* kForecastedB = " из ";
inline constexpr const char* kForecastedC = " кругов.";

inline constexpr const char* kHow = "Как считается";
// States the fees in words: 5% and 5% off a sale, 1% on top of a purchase, so 1000 spent counts as
// 1010. It also lists where a forecast comes from, in order of preference. A change to the fees or
// to that order in the calculation has to be repeated here.
inline constexpr const char* kHowText =
    "Все суммы чистые: продажа после 5% маркета и 5% вывода, закупка с 1% пополнения lis-skins. Прогноз — то, что "
    "показывал арбитраж, когда вы пошли покупать (нажатие «Lis» или добавление в очередь). Если такой записи нет — "
    "прогноз списка покупок в тот момент, цена рынка или наши продажи этого скина за неделю до покупки. Это история, "
    "а не приговор: у любой вещи бывают и плюс, и минус.";

inline constexpr const char* kBySkin = "По скинам";
// Each tail of a skin's line brings its own separator or bracket, so the forecast in brackets can
// be left out without leaving a stray mark. If kSkinForecastA is used, kSkinForecastB has to close
// it.
inline constexpr const char* kRoi = " · ROI ";
inline constexpr const char* kSkinForecastA = " (прогноз ";
inline constexpr const char* kSkinForecastB = ")";
inline constexpr const char* kAboutDays = " · ~";
inline constexpr const char* kPerDay = " в день";
inline constexpr const char* kRecent = "Последние круги: ";
inline constexpr const char* kNoRecent = "—";
inline constexpr const char* kAccuracyA = "Продали на ";
inline constexpr const char* kAccuracyB = " от прогноза.";
inline constexpr const char* kLossA = "В минус ";
inline constexpr const char* kLossB = " кругов.";
inline constexpr const char* kEveryCopy = "Каждая копия скина";
inline constexpr const char* kMoreSkins = "Ещё скины · ";

inline constexpr const char* kAll = "Все круги";
inline constexpr const char* kMore = "Ещё · ";

// Begins a row that goes on with a venue, kAt and a price, then kSoldFor, a price and kNetTail:
// «купил на X за 500 · продал за 700 чистыми».
inline constexpr const char* kBoughtOn = "купил на ";
inline constexpr const char* kAt = " за ";
// Marks a cost that is approximate: the venue's price with 1% added.
inline constexpr const char* kListCost = " (≈ цена площадки, с 1%)";
inline constexpr const char* kSoldFor = " · продал за ";
inline constexpr const char* kNetTail = " чистыми";
inline constexpr const char* kRowForecast = " · прогноз ";
inline constexpr const char* kOpen = " (";
inline constexpr const char* kClose = ")";
inline constexpr const char* kArrow = " → ";
inline constexpr const char* kDaysDot = " дн. · ";
inline constexpr const char* kRowRoi = "ROI ";

// Both venue names are in the case that «купил на » calls for, giving «купил на своём аккаунте».
// They would read wrongly as headings.
inline constexpr const char* kVenueOwn = "своём аккаунте";
inline constexpr const char* kVenueOther = "другом сайте";

// These notes name the origin of a row's forecast and match the sources listed in kHowText;
// kSourceNone covers a round that has none. A new source needs a note here and a mention there.
inline constexpr const char* kSourceSeen = "прогноз — как показывал арбитраж";
inline constexpr const char* kSourceList = "прогноз списка покупок";
inline constexpr const char* kSourceMarket = "прогноз по цене рынка";
inline constexpr const char* kSourceHistory = "прогноз по нашим продажам той недели";
inline constexpr const char* kSourceNone = "прогноза нет";

inline constexpr const char* kAsk = "Спросить zirudorу";
inline constexpr const char* kAskHint = "Что брать, а что нет — по этим кругам";
// Worded as a question in the user's own voice, unlike kAsk and kAskHint, which are a label and
// its explanation.
inline constexpr const char* kAskText = "что лучше покупать по моим кругам сделок";

}  // namespace quandrel::tradeRoundsTexts
