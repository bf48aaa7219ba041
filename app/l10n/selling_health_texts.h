/*
 * Words the selling-health object's tabs in Russian and English, including what each tab says when
 * it has nothing to show. Notes and rows are assembled from fragments with numbers between them,
 * and the units often sit in the fragment after the number. Some texts also promise behaviour,
 * such as giving recommendations only or hiding figures backed by few sellers, and stay true only
 * while the code that computes the figures keeps to it.
 */
#pragma once
// Texts of the selling-health object: its five tabs, the side blocks of a pricing setting, the
// stale copies, the weekday-by-hour map and the price gaps between accounts.
#include "l10n/app_localizations.h"

namespace quandrel::sellingHealthTexts {

inline constexpr Text kTitle{"Здоровье продаж", "Здоровье продаж"};
inline constexpr Text kStrategies{"Стратегии", "Стратегии"};
inline constexpr Text kBenchmark{"Бенчмарк", "Бенчмарк"};
inline constexpr Text kStale{"Залежалось", "Залежалось"};
inline constexpr Text kHeatmap{"Когда продаём", "Когда продаём"};
inline constexpr Text kGaps{"Разница цен", "Разница цен"};
inline constexpr Text kFailed{"Не удалось загрузить", "Failed to load"};

// ---- the side block of one setting ----
inline constexpr Text kScore{"Оценка: ", "Score: "};
// A rate per policy and per day, which makes settings used by different numbers of policies
// comparable: 60 sales from 4 policies over 30 days give 0.5.
inline constexpr Text kPerDay{"Продаж/политику/день: ", "Sales/policy/day: "};
// Before fees, so it cannot be set against the net profit of the sales statistics, which is
// counted after them.
inline constexpr Text kMargin{"Средняя маржа (до комиссий): ", "Avg margin (before fees): "};
inline constexpr Text kSellers{"Продавцов: ", "Sellers: "};
inline constexpr Text kPolicies{"Политик: ", "Policies: "};
// Starts with a comma because it continues the kPolicies line: "Политик: 3, продаж: 12".
inline constexpr Text kSales{", продаж: ", ", sales: "};

// ---- strategies ----
inline constexpr Text kNotEnough{"Пока недостаточно данных", "Not enough data yet"};
inline constexpr Text kStrategiesLater{"Появится, когда накопится история продаж по разным настройкам политик",
                                       "Appears once there's sales history across different policy settings"};
inline constexpr Text kStrategiesNoteA{"На основе ваших продаж за последние ", "Based on your sales over the last "};
// Begins with the shortened "дн.", which fits any number of days. It also promises that nothing is
// switched automatically, so applying a recommendation without the user would make the note
// untrue.
inline constexpr Text kStrategiesNoteB{" дн. Только рекомендации — бот ничего не переключает сам",
                                       " days. Recommendations only — the bot never switches anything on its own"};
// A promise about the advice: recommendations must never suggest turning this setting off, however
// it scores.
inline constexpr Text kDecoy{"Decoy-выставление — осознанный выбор, бот никогда не порекомендует его отключить",
                             "Decoy pricing is a deliberate choice — the bot never recommends turning it off"};

// ---- benchmark ----
inline constexpr Text kBenchmarkLater{
    "Появится, когда наберётся достаточно продавцов с историей продаж по разным настройкам политик",
    "Appears once enough sellers have sales history across different policy settings"};
// Three parts around two numbers, first the days and then the fewest sellers: with 30 and 5 it
// reads "за последние 30 дн. … минимум 5 разных продавцов". Swapping the numbers would still give
// a readable but wrong sentence.
inline constexpr Text kBenchmarkNoteA{"Ваши показатели за последние ", "Your own numbers over the last "};
inline constexpr Text kBenchmarkNoteB{
    " дн. рядом с обезличенной статистикой по всей площадке. Показатель платформы виден только когда за ним стоит "
    "минимум ",
    " days next to anonymized platform-wide stats. A platform figure only shows once at least "};
inline constexpr Text kBenchmarkNoteC{" разных продавцов — иначе цифра могла бы выдать чужие личные данные",
                                      " distinct sellers back it — otherwise the number could reveal someone else's "
                                      "own data"};
inline constexpr Text kYou{"Вы", "You"};
inline constexpr Text kPlatform{"Площадка", "Platform"};
// Stands in for the platform's figure when too few sellers back it. The limit that triggers it
// should be the number named in the benchmark note.
inline constexpr Text kFewSellers{"Недостаточно продавцов, чтобы показать обезличенно",
                                  "Not enough sellers to show this anonymized"};

// ---- stale ----
inline constexpr Text kNoStale{"Залежавшихся копий нет", "No stale copies"};
inline constexpr Text kNoStaleLater{"Все выставленные копии продаются в разумные сроки",
                                    "Every listed copy is selling within a reasonable time"};
inline constexpr Text kFloor{"пол ", "пол "};
// Joins a row such as "пол 1200 · копий: 3 · висит 14 дн." The dots lead each later piece, so one
// can be left out without a stray separator.
inline constexpr Text kCopies{" · копий: ", " · copies: "};
inline constexpr Text kListedFor{" · висит ", " · listed "};
// The Russian unit brings its own space and the English one has none: "14 дн." against "14d". A
// space added by the caller would double in Russian.
inline constexpr Text kDays{" дн.", "d"};
// Ends with the dollar sign, so the price follows directly and without a currency of its own.
inline constexpr Text kLisSkins{" · lis-skins: $", " · lis-skins: $"};

// ---- heat map ----
inline constexpr Text kNoData{"Пока нет данных", "No data yet"};
inline constexpr Text kNoDataLater{"Появится, когда накопится история продаж", "Appears once there's sales history"};
// Both the 30 days and Moscow time are fixed in the text, so the sales have to be selected and
// sorted into hours the same way.
inline constexpr Text kHeatNote{"Когда за последние 30 дней проходили ваши продажи (время московское)",
                                "When your sales happened over the last 30 days (Moscow time)"};
inline constexpr Text kBestTimes{"Лучшее время: ", "Best times: "};
inline constexpr Text kSalesShort{" прод.", " прод."};
// Monday first; the same in both languages.
inline constexpr const char* kDayNames[7] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

// ---- gaps ----
inline constexpr Text kNoGaps{"Расхождений нет", "No gaps found"};
inline constexpr Text kNoGapsLater{"Цены на одинаковые скины между вашими аккаунтами выровнены",
                                   "Prices for the same skins are aligned across your accounts"};
// Takes the smallest difference that counts as a gap, as a bare number, since kGapsNoteB adds
// "%+": 5 gives "5%+".
inline constexpr Text kGapsNoteA{"Один и тот же скин выставлен на ваших аккаунтах по-разному (расхождение ",
                                 "The same skin is priced differently across your accounts (gap of "};
inline constexpr Text kGapsNoteB{"%+) — рассинхрон в ценах теряет деньги",
                                 "%+) — misaligned prices leave money on the table"};
inline constexpr Text kDearer{"дороже на ", "дороже на "};

}  // namespace quandrel::sellingHealthTexts
