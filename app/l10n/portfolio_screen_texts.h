/*
 * Gives the portfolio screen its wording, partly by aliasing the portfolio object's constants and
 * partly with longer tips of its own. An alias keeps both places saying the same thing, so a line
 * that should differ only here has to become a literal of its own instead of being edited at the
 * source. Aliases keep the type of their source: const char* stays Russian and goes through ru(),
 * while Text carries both languages. Names ending in Before and After are two halves around a
 * value.
 */
#pragma once
// Texts of the portfolio screen. Its panels of money lines speak Russian in both languages
// unless a pair is given; the lines it shares with the portfolio object are taken from there.
#include "l10n/app_localizations.h"
#include "l10n/insight_panel_texts.h"
#include "l10n/portfolio_object_texts.h"

namespace quandrel::portfolioScreenTexts {

namespace pot = portfolioObjectTexts;

// Does the same UTF-8 decoding as the portfolio object's p(), under a name that marks the string
// as Russian whatever the app's language.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

// Comes from the insight panel's texts and not from pot::kTitle, which is a Russian-only string
// and could not follow the app's language.
inline constexpr Text kTitle = insightPanelTexts::kPortfolioTitle;
inline constexpr Text kRefresh{"Обновить, игнорируя кэш", "Refresh, ignoring cache"};
inline constexpr Text kLoadFailed{"Не удалось загрузить портфель", "Failed to load the portfolio"};
// Kept apart from pot::kEmpty because it is a heading: no full stop, with the explanation in
// kEmptyText below.
inline constexpr const char* kEmptyTitle = "Портфель пока пуст";
inline constexpr const char* kEmptyText =
    "Здесь появится стоимость ваших скинов и денег в холде — как только на аккаунтах будет что-то лежать.";
inline constexpr Text kNotEstimated = pot::kNotEstimated;
inline constexpr Text kByAccount{"По аккаунтам", "By account"};
inline constexpr Text kMostValuable{"Самое ценное", "Most valuable"};
inline constexpr const char* kSkinsNote =
    "Нажмите на скин — откроется вся его история: каждая копия от закупки до продажи и что лежит на складе.";

inline constexpr const char* kPieces = pot::kPieces;
inline constexpr const char* kDot = pot::kDot;
inline constexpr const char* kOf = pot::kOf;
inline constexpr const char* kOpen = " (";
inline constexpr const char* kClose = ")";

// ---- an account's card ----
inline constexpr const char* kDegradedRu =
    "Часть данных недоступна — не удалось прочитать инвентарь аккаунта, неучтённые непроданные копии могут "
    "отсутствовать в сумме";
// The English warning is split because a market's name goes in the middle; kDegradedEnAfter begins
// with the possessive 's and must touch that name without a space. The Russian text names no
// market and stays whole.
inline constexpr const char* kDegradedEnBefore = "Some data unavailable — ";
inline constexpr const char* kDegradedEnAfter =
    "'s inventory read failed for this account, so unlisted copies may not be counted";
// "В т.ч." means the locked sum is already part of the account's figure, so a reader should not
// add it again. Held money is different: kAccountPlus shows it as an addition.
inline constexpr const char* kAccountLocked = "в т.ч. под трейд-локом ";
inline constexpr const char* kAccountPlus = "+ ";
inline constexpr const char* kAccountHold = pot::kAccountHold;

// ---- a currency's totals ----
inline constexpr Text kWithHold{"Всего с учётом холда", "Total including hold"};
// Only the opening half needs two languages. The value goes between the brackets, and kTotalAfter
// is the same bracket in both.
inline constexpr Text kTotalBefore{"Всего (", "Total ("};
inline constexpr const char* kTotalAfter = ")";
inline constexpr const char* kApprox = pot::kApprox;
inline constexpr const char* kValuedNote = pot::kValuedNote;
inline constexpr Text kHold = pot::kValuedHold;
inline constexpr const char* kLocked = pot::kValuedLocked;
inline constexpr Text kInvested = pot::kValuedInvested;
// The bracket opened here is closed in kInvestedTipAfter, so the two halves have to be used
// together with a name between them.
inline constexpr const char* kInvestedTipBefore =
    "Цена закупки каждой копии (чек lis-skins по курсу lis-skins, цена ";
inline constexpr const char* kInvestedTipAfter = " и др.) плюс 1% за пополнение.";
inline constexpr const char* kIfSold = pot::kValuedIfSold;
// The lower of two prices is used: listed by us at 100 with a rival at 95, a copy counts as 95;
// listed at 90, it stays at 90. The 5% sale and 5% withdrawal fees come off afterwards.
inline constexpr const char* kIfSoldTip =
    "Те же копии по цене рынка — самому дешёвому чужому предложению, если оно ниже нашей цены, иначе по нашей цене "
    "(у скина с невыставленными копиями — по оценке маркета); после 5% за продажу и 5% за вывод.";
inline constexpr Text kUnrealised = pot::kValuedUnrealised;
inline constexpr const char* kCostNoteBefore = pot::kValuedCostNoteA;
inline constexpr const char* kCostNoteAfter = pot::kValuedCostNoteB;

// ---- what selling everything would fetch ----
inline constexpr const char* kRealisableCaption = "Если продать всё за месяц";
inline constexpr const char* kBook = pot::kBook;
// Warns that this sum can differ from the portfolio total above it, because listed copies are
// valued there at our prices and here at the market's. The order of the sources matters: a rival
// offer from the last day, then the market's price list, then lis-skins.
inline constexpr const char* kBookTip =
    "Каждая копия по цене рынка: самое дешёвое чужое предложение за последние сутки, иначе прайс маркета, иначе "
    "цена lis-skins. Это не итог портфеля выше — там выставленные копии по нашим ценам.";
inline constexpr const char* kMonth = pot::kMonth;
inline constexpr const char* kWeek = pot::kWeek;
inline constexpr const char* kMonthNet = pot::kMonthNet;
inline constexpr const char* kMonthNetTip = pot::kMonthNetTip;
inline constexpr const char* kDemandNote = pot::kDemandNote;
inline constexpr const char* kBeyondBefore = pot::kBeyondA;
inline constexpr const char* kUnknownBefore = pot::kUnknownDemandA;
inline constexpr const char* kUnknownAfter = pot::kUnknownDemandB;
inline constexpr const char* kShareDash = pot::kShareDash;
// Plain separators for a tip listing several entries, a colon after a name and a comma between
// items; both carry their own trailing space.
inline constexpr const char* kShareTipMiddle = ": ";
inline constexpr const char* kShareTipComma = ", ";
// Own wording instead of an alias of pot::kConcentrationNote, so rewording that one does not
// change this line.
inline constexpr const char* kConcentrationNote = "Больше 15% портфеля в одном скине: его падение заденет весь портфель.";

// ---- a skin's row ----
inline constexpr const char* kShareTail = pot::kShareTail;
inline constexpr const char* kShareTip =
    "В этом скине больше 15% стоимости портфеля: если он подешевеет, это заденет весь портфель.";
inline constexpr const char* kNow = pot::kNow;
inline constexpr const char* kOurPrice = pot::kOurPrice;
inline constexpr const char* kCostUnknown = pot::kCostUnknown;
inline constexpr const char* kCost = pot::kCost;
// The percentage compares the market price with the purchase price before fees: bought at 100 and
// now at 112 shows +12%, though selling would bring in less than that.
inline constexpr const char* kUnitTipMarket =
    "Сейчас — цена рынка: самое дешёвое чужое предложение за последние сутки, иначе прайс маркета, иначе цена "
    "lis-skins; под трейд-локом — так же. Процент — насколько она выше закупки, до комиссий.";
// Replaces kUnitTipMarket when there is no market price, and goes with the kOurPrice label instead
// of kNow.
inline constexpr const char* kUnitTipOurs =
    "Цены рынка для этого скина сейчас нет — взята наша цена выставления или оценка маркета.";
inline constexpr const char* kTotal = pot::kTotal;
inline constexpr const char* kInvestedPart = pot::kInvested;
inline constexpr const char* kNet = pot::kNet;
// Goes in front of kNetTip when the cost is known for only some of the copies, for example 3 of 5.
// kNetTipPartAfter ends with a space so that kNetTip can follow directly.
inline constexpr const char* kNetTipPartBefore = "Вложено и «чистыми» — по ";
inline constexpr const char* kNetTipPartAfter = " шт.: у остальных цена закупки неизвестна. ";
// Also stands alone when the cost of every copy is known. Of the three percentages, the 1% top-up
// belongs to buying and the two of 5% to selling and withdrawing.
inline constexpr const char* kNetTip =
    "Чистыми — если продать сейчас по цене рынка, после 5% за продажу, 5% за вывод и 1% за пополнение.";

}  // namespace quandrel::portfolioScreenTexts
