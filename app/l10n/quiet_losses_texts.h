/*
 * Words a weekly report on earnings, frozen money and missed sales, with every string a Text pair,
 * Russian first and English second. Sentences are cut at their numbers into Before, Mid or Of, and
 * After pieces, and one joining order serves both languages. Since word order differs, the same
 * words may sit before the number in Russian and after it in English, so a piece has to be judged
 * together with its neighbours. Editing or dropping one piece can break the sentence in just one
 * language.
 */
#pragma once
// Texts of the quiet-losses overview ("Сводка") and its cards.
#include "l10n/app_localizations.h"

namespace quandrel::quietLossesTexts {

inline constexpr Text kFailed{"Не удалось загрузить отчёт", "Could not load the report"};

// ---- earnings ----
inline constexpr Text kEarned{"заработано за 7 дней", "earned in the last 7 days"};
// Identical in both languages but still a pair, so it is picked the same way as its neighbours.
inline constexpr Text kNoteMark{"~ ", "~ "};
inline constexpr Text kLegacy{"старый запас до бота: ", "pre-bot stock: "};
// The forecast rests on stock actually on hand, so empty shelves lower it; kStockoutBefore then
// gives the share of earnings lost that way.
inline constexpr Text kForecastBefore{"С того, что реально на складе: ", "From stock actually on hand: "};
inline constexpr Text kForecastAfter{" за следующую неделю.", " next week."};
inline constexpr Text kStockoutBefore{"Теряем ", "Losing "};
inline constexpr Text kStockoutAfter{"% заработка просто потому, что полки пустые.", "% of the earnings simply to empty shelves."};

// ---- hold and frozen money ----
inline constexpr Text kHold{"В холде у площадки", "In the platform’s settlement hold"};
// Used while some accounts are still unread: "посчитано по 3 из 5 аккаунтов". It tells the reader
// that the hold sum is incomplete.
inline constexpr Text kHoldPartBefore{"посчитано по ", "counted across "};
inline constexpr Text kOf{" из ", " of "};
inline constexpr Text kHoldPartAfter{" аккаунтов — остальные ещё не опрашивались",
                                     " accounts — the rest have not been read yet"};
// Used once the count covers all accounts. It needs its own tail because Russian changes the case:
// "аккаунтов" after "из 5", but "аккаунтам" after "по всем 5".
inline constexpr Text kHoldAllBefore{"по всем ", "across all "};
inline constexpr Text kHoldAllAfter{" аккаунтам", " accounts"};
inline constexpr Text kFrozenIn{" заморожено в ", " frozen in "};
inline constexpr Text kFrozenCopies{" копиях, которые не продаются", " copies that are not selling"};
// Turns frozen stock into a weekly cost at the return of the stock that does sell: 200 frozen at
// 3% a week reads as 6 a week given up.
inline constexpr Text kFrozenCostBefore{"При доходности работающего склада это ", "At the return the working stock earns, that is "};
inline constexpr Text kFrozenCostAfter{" в неделю мимо кассы.", " a week given up."};

// ---- quiet losses ----
inline constexpr Text kQuietLosses{"Тихие потери", "Quiet losses"};
inline constexpr Text kFellThrough{"Сорвавшиеся сделки", "Sales that fell through"};
// The count has its words before it in Russian and after it in English: "Обменов не принято: 3"
// against "3 trade offers never accepted".
inline constexpr Text kStaleBefore{"Обменов не принято: ", ""};
inline constexpr Text kStaleAfter{" — выручкой они больше не считаются", " trade offers never accepted — no longer counted as revenue"};
// The 7 days are part of the heading in both languages, so a different reporting period means
// editing both halves.
inline constexpr Text kMissedPrice{"Недобрали до конкурента (7 дн.)", "Price not asked for (7d)"};
inline constexpr Text kPushedOut{"Вытеснены из стакана", "Pushed out of the book"};
inline constexpr Text kContested{"Спорные скины", "Contested skins"};
inline constexpr Text kContestedNote{"Правила толкали цену в обе стороны — бот перестал их трогать",
                                     "The rules pushed the price both ways, so the bot stopped touching them"};

// ---- what the bot did ----
inline constexpr Text kBotDid{"Что делал бот", "What the bot did"};
inline constexpr Text kLeadBefore{"Удержание дна: сработало ", "Holding the bottom: "};
inline constexpr Text kLeadOf{" из ", " of "};
// English carries "worked" in this piece, while Russian has already said "сработало" in
// kLeadBefore. With 4 of 6 and 2 pending it gives "4 of 6 worked, 2 awaiting judgement"; leaving
// the piece out when nothing is pending would lose "worked" in English alone.
inline constexpr Text kLeadPending{", ждут оценки ", " worked, "};
inline constexpr Text kLeadPendingAfter{"", " awaiting judgement"};
inline constexpr Text kDecisionsBefore{"Автокоррекций порога оценено ", ""};
// Takes the judged count before it and the pending count after it: "8 automatic floor changes
// judged, 3 pending".
inline constexpr Text kDecisionsMid{", ждут ", " automatic floor changes judged, "};
inline constexpr Text kDecisionsAfter{"", " pending"};
inline constexpr Text kNotQuiet{"Суточные пересчёты идут не в самый тихий час — стоит перенести.",
                                "The daily sweeps are not running in the quietest hour — worth moving."};
inline constexpr Text kQuiet{"Суточные пересчёты идут в действительно тихий час.",
                             "The daily sweeps run in a genuinely quiet hour."};
inline constexpr Text kBlindBefore{"Без реальных данных о продажах выставлено ", ""};
// The first value is a percentage and the second the number of prices it is taken from: 12% of 50
// means 6 prices were set without sales data.
inline constexpr Text kBlindMid{"% цен (из ", "% of prices set with no real sales data (of "};
inline constexpr Text kBlindAfter{")", ")"};
inline constexpr Text kSourcesBefore{"Источники цен не отвечают: ", "Price sources not answering: "};
// Begins by closing the sentence that lists the sources, so the list itself must not end with a
// full stop.
inline constexpr Text kSourcesAfter{". Сравнение с этими площадками сейчас не работает.",
                                    ". Comparison against those venues is not working right now."};

// ---- the three lists ----
inline constexpr Text kMovedAway{"Рынок ушёл от нас", "The market moved away"};
inline constexpr Text kFallingThrough{"Сделки срываются", "Sales falling through"};
inline constexpr Text kCheaperHere{"Дешевле, чем на других площадках", "Cheaper than other venues"};
// Takes the number of cheaper offers first and our copies second in both languages, though the
// Russian opens with words and the English with the number.
inline constexpr Text kPushedBefore{"дешевле нас ", ""};
inline constexpr Text kPushedMid{" предложений, у нас ", " offers are cheaper than us, we hold "};
inline constexpr Text kPushedAfter{" копий", ""};
// The count comes before this piece and its share of sales after it: 5 failures out of 50 sales
// give "5 … (10%)".
inline constexpr Text kFailedMid{" продаж не дошли (", " sales never completed ("};
inline constexpr Text kFailedAfter{"%)", "%)"};
inline constexpr Text kWeAsk{"мы просим ", "we ask "};
// A venue follows here, not an amount. The Russian "дороже на" could introduce either, and the
// English "dearer on" settles it.
inline constexpr Text kDearerOn{" · дороже на ", " · dearer on "};
inline constexpr Text kWeHold{" · у нас ", " · we hold "};
inline constexpr Text kPieces{" шт.", ""};

}  // namespace quandrel::quietLossesTexts
