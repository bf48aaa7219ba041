/*
 * Holds the wording of the portfolio panels in two shapes: bare Russian UTF-8 literals, which p()
 * turns into QString, and Text pairs with Russian first and English second for lines that follow
 * the app's language. Pieces are cut around amounts and counts, so their edge spaces and leading
 * dots act as separators. The portfolio screen's texts alias many of these constants, so rewording
 * one here changes that screen too. The valuation notes describe pricing rules with their
 * percentages written out and must agree with the calculation.
 */
#pragma once
// Texts of the portfolio object. Object panels speak Russian; the few lines that carry an
// English form follow the app's language.
#include "l10n/app_localizations.h"

namespace quandrel::portfolioObjectTexts {

// Decodes the literal as UTF-8 and builds a new QString on each call. The compiler has to store
// these literals as UTF-8 too, or the Cyrillic comes out garbled.
[[nodiscard]] inline QString p(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kTitle = "Портфель";
inline constexpr const char* kNotRead = "Портфель не прочитался";
inline constexpr const char* kReading = "Считаю портфель…";
inline constexpr const char* kEmpty = "Портфель пока пуст.";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kDot = " · ";

// ---- figures and head ----
inline constexpr const char* kStock = "Сток";
inline constexpr const char* kWithHold = "Всего с холдом";
inline constexpr const char* kInvestedIn = "Вложено в ";
inline constexpr const char* kIfSoldNow = "Если продать сейчас";
inline constexpr const char* kInHoldFigure = "В холде · ";
inline constexpr const char* kApprox = "≈ ";
inline constexpr const char* kUnderLock = "под трейд-локом ";

// ---- functions ----
inline constexpr const char* kFnRefresh = "Обновить, игнорируя кэш";
inline constexpr const char* kFnSkins = "Скины на продаже";
inline constexpr const char* kFnLock = "Что в локе";
inline constexpr const char* kFnWhatIf = "Если продать всё за неделю";
// Lower-case phrases a button asks, as opposed to the kFn labels it shows. Refresh has no phrase
// here, and kAskWhatIf leaves out the week that its label mentions.
inline constexpr const char* kAskSkins = "мои скины";
inline constexpr const char* kAskLock = "что в локе";
inline constexpr const char* kAskWhatIf = "что если продать всё";

// ---- content ----
inline constexpr const char* kOtherInvested = " · вложено ";
inline constexpr const char* kOtherIfSold = " · если продать ";
inline constexpr Text kNotEstimated{"Не удалось оценить: ", "Could not estimate: "};
inline constexpr const char* kCurve = "Стоимость портфеля за 30 дней";
inline constexpr const char* kHowTitle = "Как оценено";
inline constexpr const char* kHowSummary = "холд, лок, вложено, если продать";
inline constexpr const char* kRealisableTitle = "Если продать всё";
// Joined as month, then week: kRealisableWeek brings its own leading dot, so it can be dropped
// without leaving a stray separator.
inline constexpr const char* kRealisableMonth = "за месяц ";
inline constexpr const char* kRealisableWeek = " · за неделю ";
inline constexpr const char* kStuckTitle = "Застрявший товар";
inline constexpr const char* kStuckSummary = " шт. не продаются после разблокировки";
inline constexpr const char* kAccountsTitle = "По аккаунтам";
// Chosen by number: 1 аккаунт, 3 аккаунта, 5 or 11 аккаунтов, 21 аккаунт.
inline constexpr const char* kAccountOne = "аккаунт";
inline constexpr const char* kAccountFew = "аккаунта";
inline constexpr const char* kAccountMany = "аккаунтов";

// ---- skins ----
inline constexpr const char* kSkinsHeading = "Самое ценное · ";
inline constexpr const char* kSkinOne = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
inline constexpr const char* kOrderWorth = "По стоимости";
inline constexpr const char* kOrderNet = "Если продать";
inline constexpr const char* kOrderMarkup = "По наценке";
inline constexpr const char* kOrderCount = "По количеству";
inline constexpr const char* kMore = "Ещё ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kShareTail = " портфеля";
// Label for a market price. kOurPrice replaces it when the skin has no market price now and our
// own listing price or the market's estimate is shown instead.
inline constexpr const char* kNow = "сейчас ";
inline constexpr const char* kOurPrice = "наша цена ";
// Stands in place of kCost and its amount, so an unknown purchase price is not shown as zero.
inline constexpr const char* kCostUnknown = " · закупка неизвестна";
inline constexpr const char* kCost = " · закупка ";
inline constexpr const char* kTotal = "всего ";
inline constexpr const char* kInvested = " · вложено ";
inline constexpr const char* kNet = " · чистыми ";

// ---- accounts ----
inline constexpr const char* kAccountHold = " в холде";
inline constexpr const char* kAccountLock = "под локом ";
inline constexpr const char* kAccountDegraded = "инвентарь прочитан не весь";
// A failed inventory read makes the total too low, not void: listed copies still count, while
// unlisted ones may be missing.
inline constexpr Text kDegradedTip{
    "Часть данных недоступна — не удалось прочитать инвентарь аккаунта, неучтённые непроданные копии могут "
    "отсутствовать в сумме",
    "Some data is unavailable: the market's inventory read failed for this account, so unlisted copies may not "
    "be counted"};

// ---- how it was valued ----
inline constexpr const char* kValuedNote =
    "Оценка, а не сумма покупок и не выручка: комиссии не вычтены. Скин, выставленный целиком, — по нашей самой "
    "низкой цене на маркете; скин, у которого есть невыставленные копии, — все копии по оценке маркета; под "
    "трейд-локом — по цене рынка (самое дешёвое чужое предложение, иначе прайс маркета, иначе lis-skins).";
inline constexpr Text kValuedHold{"В холде (продано, деньги идут)", "On hold (sold, money on the way)"};
inline constexpr const char* kValuedLocked = "В т.ч. под трейд-локом";
inline constexpr Text kValuedInvested{"Вложено", "Invested"};
// The 1% is added on top of the purchase price, so a copy bought for 100 counts as 101 invested.
// The same 1% is repeated in kValuedCostNoteA and in the portfolio screen's tips.
inline constexpr const char* kValuedInvestedTip = "Цена закупки каждой копии плюс 1% за пополнение.";
inline constexpr const char* kValuedIfSold = "Если продать их сейчас";
inline constexpr const char* kValuedIfSoldTip = "По цене рынка, после 5% за продажу и 5% за вывод.";
inline constexpr Text kValuedUnrealised{"Нереализованная прибыль", "Unrealised profit"};
inline constexpr const char* kValuedCostNoteA = "Вложено — цена закупки с 1% за пополнение, по ";
// Follows the number of copies with a known cost, since profit can't be worked out for the others.
// The percentage is taken from the invested sum: 10.10 of profit on 101 invested is 10%.
inline constexpr const char* kValuedCostNoteB =
    " шт. с известной ценой. Прибыль — если продать их сейчас: не дороже самого дешёвого чужого предложения, "
    "после 5% за продажу и 5% за вывод. Процент — от вложенного.";

// ---- what selling everything would fetch ----
inline constexpr const char* kBook = "По цене рынка, без учёта спроса";
// kBook ignores demand, while the month and week figures take it into account, so with many copies
// of one skin they can come out well below it.
inline constexpr const char* kMonth = "За месяц";
inline constexpr const char* kWeek = "За неделю";
inline constexpr const char* kMonthNet = "За месяц чистыми";
inline constexpr const char* kMonthNetTip = "После 5% за продажу и 5% за вывод.";
// Describes three price steps. With 20 copies, a monthly demand of 8 for us and 15 for the whole
// market, 8 go at the market price, the next 7 below the book and the last 5 at 30% off. Our own
// sales of the skin set the demand; our share of market sales is the fallback.
inline constexpr const char* kDemandNote =
    "Сколько копий уйдёт по цене рынка, решает спрос: наши продажи скина, иначе наша доля продаж рынка. Лишние "
    "идут ниже стакана, а то, что весь рынок не купит за месяц, — с уценкой 30%.";
inline constexpr const char* kBeyondA = "Сверх нашего месячного спроса — ";
inline constexpr const char* kUnknownDemandA = "У ";
// Where demand is unmeasured, the first copy keeps its full price and later ones lose 15%: three
// copies at 100 come to 100 + 85 + 85 = 270.
inline constexpr const char* kUnknownDemandB = " скинов спрос не измерен — с уценкой 15% после первой копии.";
inline constexpr const char* kShareDash = " — ";
// The 15% is part of the wording here and in the portfolio screen's kConcentrationNote and
// kShareTip. A change of threshold has to reach all three strings as well as the check that shows
// them.
inline constexpr const char* kConcentrationNote =
    "Больше 15% портфеля в одном скине: если он подешевеет, это заденет весь портфель.";

}  // namespace quandrel::portfolioObjectTexts
