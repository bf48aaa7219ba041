/*
 * Supplies card wording as plain C strings with static lifetime, both complete sentences and
 * fragments to be joined around amounts, counts, dates and names. The fragments carry their own
 * spaces, separators, brackets and even word endings, so a card reads correctly only if matching
 * pieces are joined in order. Two of these pointers cannot be added with +; one side has to be a
 * std::string already. Re-wording works on finished text, so changing a word here also changes
 * what it receives. kWeekdays starts at Monday, so a std::tm weekday needs (d + 6) % 7: Sunday, 0,
 * becomes 6.
 */
#pragma once
// The Russian words of the holdings cards: the portfolio, the money held after sales, the skins on
// sale, the stock advice, the forecast and the profit change (card texts are Russian; the card
// language re-words finished cards).
namespace quandrel::holdingsTexts {

// Shared pieces.
inline constexpr const char* kPieces = " шт";
// Equals kPieces followed by kDot, so a change to either of those has to be repeated here.
inline constexpr const char* kPiecesDot = " шт · ";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kArrow = " → ";
inline constexpr const char* kAndMore = "И ещё ";
// Russian nouns after a number take one of three forms, and the four noun sets below follow the
// same scheme. One serves 1, 21 and 31; Few serves 2 to 4 and 22 to 24; Many serves 0, 5 to 20 and
// 25. The last two digits decide before the last one does: 11 is "11 дней", though 21 is "21
// день".
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kSkinOne = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
inline constexpr const char* kSaleOne = "продажа";
inline constexpr const char* kSaleFew = "продажи";
inline constexpr const char* kSaleMany = "продаж";
inline constexpr const char* kCopyOne = "копия";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";
inline constexpr const char* kSoon = "скоро";
// Monday first.
inline constexpr const char* kWeekdays[7] = {"пн", "вт", "ср", "чт", "пт", "сб", "вс"};

// Steps.
inline constexpr const char* kStepPortfolio = "Портфель";
// In this group the kStep words are capitalised like labels, while the kAsk words are lower-case
// phrases like a typed question. Not every label has such a phrase.
inline constexpr const char* kStepInLock = "Что в локе";
inline constexpr const char* kAskInLock = "что в локе";
inline constexpr const char* kStepBalances = "Балансы";
inline constexpr const char* kStepWhatHold = "Что такое удержание";
// Uses a different noun from its label, so the phrase cannot be made by lower-casing
// kStepWhatHold. kAskWhatSell and kAskMostProfitable also add a word to theirs.
inline constexpr const char* kAskWhatHold = "что такое холд";
inline constexpr const char* kStepSkins = "Скины";
inline constexpr const char* kStepWhatSell = "Что продать";
inline constexpr const char* kAskWhatSell = "что продать сейчас";
inline constexpr const char* kStepSalesStats = "Статистика продаж";
inline constexpr const char* kStepBestDeals = "Лучшие сделки";
inline constexpr const char* kAskBestDeals = "лучшие сделки";
inline constexpr const char* kStepMostProfitable = "Самые прибыльные";
inline constexpr const char* kAskMostProfitable = "самые прибыльные скины";

// Portfolio.
inline constexpr const char* kPortfolioWaiting = "Считаю портфель…";
inline constexpr const char* kPortfolioEmpty = "Портфель пока пуст";
inline constexpr const char* kPortfolioTitle = "Портфель: ";
inline constexpr const char* kOnSaleAtOurPrices = "Скины по нашим ценам на продаже";
inline constexpr const char* kOfThemLocked = "Из них в локе";
inline constexpr const char* kSoldHeld = "Продано, деньги в удержании";
// Leaves a bracket open for the count, and kCostedAfter closes it: 12 gives "(12 шт)". The label
// names two figures, purchase cost and proceeds after fees, in the order its arrow shows.
inline constexpr const char* kCostedBefore = "Закупка → если продать сейчас, после комиссий (";
inline constexpr const char* kCostedAfter = " шт)";
inline constexpr const char* kValueOver30 = "Стоимость за 30 дней";

// Settlements.
inline constexpr const char* kSettlementWaiting = "Смотрю, когда придут деньги…";
inline constexpr const char* kHeldTitle = "В удержании ";
inline constexpr const char* kSoldStillHeld = "Продано, деньги ещё в удержании";
inline constexpr const char* kNextComes = "Ближайшие придут";
// Explains a total shown without a split by day, so it does not belong beside the kByDay
// breakdown.
inline constexpr const char* kNoDaysYet = "По дням сервер пока не разбивает — это общая сумма.";
inline constexpr const char* kComes = "Придёт ";
inline constexpr const char* kOver = " за ";
inline constexpr const char* kByDay = "По дням";
inline constexpr const char* kNothingHeld = "В удержании денег нет";
inline constexpr const char* kAllOnBalance = "Всё проданное уже на балансе маркета.";

// Skins on sale.
inline constexpr const char* kListedWaiting = "Смотрю, что на продаже…";
inline constexpr const char* kListedTitle = "На продаже ";
inline constexpr const char* kNothingListed = "Сейчас на продаже ничего нет";
inline constexpr const char* kAtOurPrices = "По нашим ценам";
// Locked copies are worded apart from those on sale, because they cannot be sold until the lock
// ends.
inline constexpr const char* kLockedLater = "В локе, выйдут на продажу позже";

// Stock money.
inline constexpr const char* kStockLead = "Ещё на руках: ≈";
// Follows the amount that comes after kStockLead. The rouble or other currency sign has to come
// with the amount, since neither piece holds one.
inline constexpr const char* kStockComes = " придёт на баланс маркета, когда продастся";
inline constexpr const char* kStockLocked = "в локе ";
// Stands between a count and its value: after kStockLocked, 5 copies worth 900 read "в локе 5 шт
// ≈900". kStockLastOpen may then follow directly, as it brings its own comma.
inline constexpr const char* kStockPiecesAbout = " шт ≈";
inline constexpr const char* kStockLastOpen = ", последние откроются ";
inline constexpr const char* kStockShowcase = "на витрине ≈";
// Tells the reader that copies with no competitor price are left out of the estimate, so the sum
// can cover less than the whole stock.
inline constexpr const char* kStockUnvalued = " шт без цены соперника не оценены";
// Begins with the full stop that ends the sentence before it, so the preceding piece must not end
// with one.
inline constexpr const char* kStockTail = ". Оценка по цене соперника, не обещание.";

// Stock advice.
inline constexpr const char* kAdvisorWaiting = "Разбираю склад…";
// A skin's name goes between this and kEllipsis. The trailing space is needed here, while the
// ellipsis attaches straight to the name.
inline constexpr const char* kLooking = "Смотрю ";
inline constexpr const char* kEllipsis = "…";
inline constexpr const char* kYouHaveNo = "У вас нет ";
inline constexpr const char* kNeitherListedNorHeld = "Ни на продаже, ни в запасе. Цены по нему — на карточке скина.";
inline constexpr const char* kStepPrices = "Цены";
inline constexpr const char* kNothingToAdvise = "Советовать нечего";
inline constexpr const char* kNothingOnSaleOrHeld = "На продаже и в запасе ничего нет";
inline constexpr const char* kNoKnownProfit = "Ни у одного скина нет известной прибыли или заметной проблемы.";
inline constexpr const char* kGroupSell = "Продать — в плюсе по нынешней цене";
inline constexpr const char* kGroupHold = "Держать — продать сейчас нельзя или в минус";
inline constexpr const char* kGroupCheck = "Проверить";
// The leading spaces indent the line under its group, and the number of entries not listed
// follows.
inline constexpr const char* kGroupMore = "   и ещё ";
// Opens the summary, which is why only the next two pieces start with a separator: 4, 7 and 2 give
// "Продать 4 · держать 7 · проверить 2". Leaving out the first part would start the line with a
// dot.
inline constexpr const char* kAdvisorSell = "Продать ";
inline constexpr const char* kAdvisorHold = " · держать ";
inline constexpr const char* kAdvisorCheck = " · проверить ";
inline constexpr const char* kBotPrices = "Цены ставит бот сам; это подсказка, где может понадобиться ваша рука.";
inline constexpr const char* kStepWhyPrice = "Почему такая цена";
// Left open at the end for a skin's name, so it is not a complete question by itself.
inline constexpr const char* kAskWhyPrice = "почему такая цена у ";

// Forecast.
inline constexpr const char* kPeriodMonth = "месяц";
// The period words are in the form that both "на" and "за" require, which is why the week is
// "неделю" and not "неделя". One word therefore fits kForecastWaiting, kForecastTitle,
// kForecastLead and kShortBefore.
inline constexpr const char* kPeriodDay = "день";
inline constexpr const char* kPeriodWeek = "неделю";
inline constexpr const char* kForecastWaiting = "Считаю прогноз на ";
// With no sales in the window there is no pace to carry forward, so this wording replaces the
// forecast.
inline constexpr const char* kForecastNothing = "Прогнозировать не из чего: за 30 дней продаж нет";
inline constexpr const char* kForecastTitle = "Прогноз на ";
inline constexpr const char* kForecastAbout = ": ≈";
// Describes the estimate as a plain average carried over: 60 sales in 30 days are 2 a day, or 14
// for a week. At that pace 28 copies on sale last 2 weeks, the kind of figure kWeeks follows.
inline constexpr const char* kForecastLead = "Это оценка, не обещание: средний темп последних 30 дней, перенесённый на ";
inline constexpr const char* kSales = "Продаж";
inline constexpr const char* kAbout = "≈";
inline constexpr const char* kRevenue = "Выручка";
inline constexpr const char* kNetProfit = "Чистая прибыль";
inline constexpr const char* kOver30 = "За 30 дней было";
inline constexpr const char* kOnSaleNow = "Сейчас на продаже";
inline constexpr const char* kInLock = "В локе";
inline constexpr const char* kLockedLaterShort = " шт — выйдут на продажу позже";
inline constexpr const char* kStockLasts = "Запаса на продаже при этом темпе";
inline constexpr const char* kWeeks = " нед.";
inline constexpr const char* kShortBefore = "Запаса меньше, чем уходит за ";
inline constexpr const char* kShortAfter = ": без новых закупок выйдет меньше.";
// Joined with kKnownOf and kKnownAfter around two counts: 8 and 10 give "Прибыль известна по 8 из
// 10 продаж — у остальных нет закупки."
inline constexpr const char* kKnownBefore = "Прибыль известна по ";
inline constexpr const char* kKnownOf = " из ";
inline constexpr const char* kKnownAfter = " продаж — у остальных нет закупки.";

// Profit change.
inline constexpr const char* kCompareMonth = "Сравниваю этот месяц с прошлым…";
inline constexpr const char* kCompareWeek = "Сравниваю эту неделю с прошлой…";
inline constexpr const char* kNoSalesIn = "За ";
// The noun form is fixed, so it suits numbers such as 7, 14, 30 or 60 but not 1 or 3. kDaysWord
// and kDaysBefore share this limit.
inline constexpr const char* kNoSalesTail = " дней продаж нет — сравнивать нечего";
inline constexpr const char* kFell = "Прибыль упала на ";
inline constexpr const char* kGrew = "Прибыль выросла на ";
inline constexpr const char* kThisMonth = "этот месяц";
inline constexpr const char* kThisWeek = "эта неделя";
// Stops in the middle of a word, and the ending must agree with the period: kThisMonth needs
// kEndMonth for "прошлого", kThisWeek needs kEndWeek for "прошлой". The endings have no leading
// space, and adding one would split the word.
inline constexpr const char* kAgainstLast = " против прошл";
inline constexpr const char* kEndMonth = "ого";
inline constexpr const char* kEndWeek = "ой";
// Cut in the same way, but the endings differ from those of kAgainstLast: kSameMonth completes "в
// прошлом месяце" and kSameWeek "в прошлую неделю".
inline constexpr const char* kSameAs = "Прибыль та же, что в прошл";
inline constexpr const char* kSameMonth = "ом месяце";
inline constexpr const char* kSameWeek = "ую неделю";
inline constexpr const char* kLastDays = "Последние ";
inline constexpr const char* kDaysWord = " дней";
inline constexpr const char* kDaysBefore = " дней до этого";
inline constexpr const char* kLastMonth = "прошлый месяц";
inline constexpr const char* kLastWeek = "прошлая неделя";
// The current period's count goes first and the earlier one after kAgainst: 12 and 20 give "Продаж
// меньше: 12 против 20". Reversing them would contradict the word "меньше".
inline constexpr const char* kFewerSales = "Продаж меньше: ";
inline constexpr const char* kMoreSales = "Продаж больше: ";
inline constexpr const char* kAgainst = " против ";
inline constexpr const char* kPerSaleAverage = "С одной продажи в среднем";
inline constexpr const char* kChangedMost = "Сильнее всего изменились:";
// Limits the profit figures to sales with a known purchase cost, so they can rest on fewer sales
// than the counts shown with kFewerSales or kMoreSales.
inline constexpr const char* kCostedOnly = "Прибыль — по продажам с известной закупкой: ";
inline constexpr const char* kAnd = " и ";

}  // namespace quandrel::holdingsTexts
