/*
 * Gives the accounts dashboard its words in two forms: Text pairs with Russian first and English
 * second, and plain UTF-8 literals in Russian alone. Values enter the texts in different ways:
 * some are fragments joined around a value, some hold the markers %1 and %2 for the caller to
 * replace, and some are word forms to be chosen by a count. Both languages of a Text use the same
 * markers, so one piece of filling code serves either. Spaces and separators at the ends of
 * fragments are part of the wording and must survive an edit.
 */
#pragma once
// Texts of the accounts dashboard: its list and rows, the fleet line, the report pills, the trend
// cards, the fleet actions and the health issues screen. Plain strings exist in Russian only.
#include "l10n/app_localizations.h"

namespace quandrel::dashboardTexts {

// ---- the screen and its list ----
inline constexpr Text kAddAccount{"Добавить аккаунт", "Add account"};
inline constexpr const char* kMoreTip = "Ещё";
inline constexpr Text kMenuCheck{"Проверить моих ботов", "Check my bots"};
inline constexpr const char* kMenuLegend = "Что значат цвета";
inline constexpr Text kMenuStartAll{"Запустить все", "Start all"};
inline constexpr Text kMenuStopAll{"Остановить все", "Stop all"};
inline constexpr Text kLoadFailedTitle{"Не удалось загрузить аккаунты", "Could not load the accounts"};
inline constexpr Text kNoAccountsTitle{"Пока нет аккаунтов", "No accounts yet"};
// The word put between this and kNoAccountsB stands after "аккаунт" in Russian but before
// "account" in English, so the noun sits in a different fragment in each language.
inline constexpr Text kNoAccountsA{"Добавьте аккаунт ", "Add a "};
inline constexpr Text kNoAccountsB{", чтобы начать перебивать цены.", " account to start undercutting prices."};

// ---- one account's row ----
inline constexpr const char* kTrading = "Торгует";
inline constexpr const char* kStoppedDot = "Остановлен";
inline constexpr const char* kWorks = "Работает";
inline constexpr const char* kCycle = "цикл ";
inline constexpr const char* kGuardOk = "Guard в порядке";
inline constexpr const char* kNoGuard = "вход в Steam без Guard";
inline constexpr Text kViewOnly{"Только просмотр", "View only"};
inline constexpr Text kSharedBy{"Общий: ", "Shared: "};
inline constexpr const char* kPerWeek = " / 7 дн.";
// Complete as it stands, so the tail can be left off. With the tail, kProfitTipBy, 8,
// kProfitTipOf, 10 and kProfitTipSales add " — по 8 из 10 продаж", telling the reader that the
// profit covers 8 of the 10 sales.
inline constexpr const char* kProfitTip = "Прибыль за 7 дней после всех комиссий";
inline constexpr const char* kProfitTipBy = " — по ";
inline constexpr const char* kProfitTipOf = " из ";
inline constexpr const char* kProfitTipSales = " продаж";
inline constexpr const char* kSwitchNameA = "Бот на «";
inline constexpr const char* kSwitchNameB = "»";
inline constexpr const char* kSwitchStopTip = "Остановить бота на этом аккаунте";
inline constexpr const char* kSwitchStartTip = "Запустить бота на этом аккаунте";

// ---- the fleet line ----
inline constexpr const char* kOf = " из ";
// The Russian verb agrees with the count: 1 and 21 take this form, while 2, 5 and 11 take
// kTradesMany. The pair kNeedsOne and kNeedsMany follows the same rule and is completed by kYou,
// as in "3 требуют вас".
inline constexpr const char* kTradesOne = "торгует";
inline constexpr const char* kTradesMany = "торгуют";
inline constexpr const char* kNeedsOne = "требует";
inline constexpr const char* kNeedsMany = "требуют";
inline constexpr const char* kYou = " вас";
// A trade ban is worded apart from "требует вас" because, as the tip says, the user cannot lift
// it. The legend keeps the same split, with the ban under yellow and not red.
inline constexpr const char* kUnderBan = " под трейд-баном";
inline constexpr const char* kUnderBanTip = "Steam ограничил обмен до даты — исправить нельзя, бот ждёт сам";
inline constexpr const char* kAutoShort = "Авто";
inline constexpr const char* kAutoLong = "Автоматический режим";
inline constexpr const char* kAutoAllTip = "Бот сам ведёт цены, пороги и выставление на всех аккаунтах";
inline constexpr const char* kAutoSome = "Авто: ";
inline constexpr const char* kAutoSomeTip = "Не все аккаунты на автопилоте";
inline constexpr const char* kWeek = "за 7 дней ";
inline constexpr const char* kPortfolioPart = "портфель ";

// ---- the report pills ----
inline constexpr Text kHealth{"Здоровье", "Health"};
// Russian needs three forms. Counts ending in 1 except 11 take this one (1, 21), those ending in 2
// to 4 except 12 to 14 take kProblemFew (3, 22), and the rest take kProblemMany (0, 5, 11, 12).
inline constexpr const char* kProblemOne = "проблема";
inline constexpr const char* kProblemFew = "проблемы";
inline constexpr const char* kProblemMany = "проблем";
inline constexpr const char* kNoDeals = "Сделок пока нет";
// Ends in a space so that a figure can follow at once; kDealsUpTo brings its own separator and can
// be dropped together with its figure.
inline constexpr const char* kDeals = "Сделки ";
inline constexpr const char* kDealsUpTo = " · до ";
inline constexpr Text kDealsTip{"Арбитраж: лис-скинс → маркет", "Arbitrage: lis-skins → market"};
inline constexpr Text kPortfolio{"Портфель", "Portfolio"};
inline constexpr const char* kRevenue = "Выручка 30 дн. ";
inline constexpr Text kRecap{"Итоги периода", "Period recap"};
inline constexpr const char* kAnalytics = "Аналитика";
inline constexpr Text kAnalyticsTip{"Аналитика: что купить, что залежалось, какая стратегия работает",
                                    "Insights: what to buy, what's stale, which strategy works"};

// ---- the trend cards ----
inline constexpr Text kPortfolioTrend{"Тренд портфеля", "Portfolio trend"};
inline constexpr Text kMovers{"Движения рынка", "Market movers"};
inline constexpr Text kTracked{"Отслеживается скинов ботом: ", "Skins tracked by the bot: "};
inline constexpr Text kMoversSpan{"За 24 часа, по всем аккаунтам бота", "Last 24h, across every account on this bot"};

// ---- the fleet actions ----
inline constexpr Text kCancel{"Отмена", "Cancel"};
inline constexpr Text kConfirm{"Подтвердить", "Confirm"};
inline constexpr Text kStartAllTitle{"Запустить все аккаунты?", "Start all accounts?"};
inline constexpr Text kStopAllTitle{"Остановить все аккаунты?", "Stop all accounts?"};
inline constexpr Text kStartAllText{"Бот начнёт перебивать цены на всех %1 аккаунтах.",
                                    "The bot will start undercutting prices on all %1 accounts."};
// Stopping ends the undercutting but does not take lots off the market, so items can still sell at
// their last price.
inline constexpr Text kStopAllText{
    "Бот перестанет перебивать цены на всех %1 аккаунтах. Уже выставленные лоты останутся на маркете.",
    "The bot will stop undercutting prices on all %1 accounts. Already-listed items stay on the market."};
// The two counts may differ, since a fleet action can succeed on part of the accounts: 3 and 5
// read as "Accounts changed: 3 of 5".
inline constexpr Text kChanged{"Изменено аккаунтов: %1 из %2", "Accounts changed: %1 of %2"};
inline constexpr Text kAutoSubtitle{"%1 из %2 аккаунтов на автопилоте", "%1 of %2 accounts on autopilot"};
inline constexpr Text kAutoOnTitle{"Включить автоматический режим для всех аккаунтов?",
                                   "Turn on auto mode for all accounts?"};
inline constexpr Text kAutoOffTitle{"Выключить автоматический режим для всех аккаунтов?",
                                    "Turn off auto mode for all accounts?"};
inline constexpr Text kAutoOnText{
    "Бот сам начнёт брать новые предметы из инвентаря под наблюдение на всех %1 аккаунтах.",
    "The bot will start taking new inventory items under management on all %1 accounts."};
// Switching auto mode off is weaker than stopping the bots: new items are no longer picked up, but
// tracked ones go on being repriced, whereas kStopAllText announces the end of undercutting
// itself.
inline constexpr Text kAutoOffText{
    "Бот перестанет сам брать новые предметы под наблюдение на всех %1 аккаунтах. Уже отслеживаемые предметы "
    "продолжат переоцениваться как обычно.",
    "The bot will stop taking new items under management on all %1 accounts. Items already tracked keep getting "
    "repriced as usual."};
// Counterpart of kNowOpen for an inventory that is still closed. It promises a recheck within a
// minute, so the user has nothing more to press after opening the inventory.
inline constexpr const char* kStillPrivate =
    "Инвентарь всё ещё закрыт. Откройте его в Steam — бот проверит сам в течение минуты.";
inline constexpr const char* kNowOpen = "Инвентарь открыт — бот снова торгует.";
inline constexpr Text kChecking{
    "Проверяем аккаунты и делаем живые запросы к маркету — это может занять немного времени.",
    "Checking accounts and making live requests to the marketplace — this may take a moment."};
inline constexpr Text kAllGood{"Всё в порядке", "All good"};
inline constexpr Text kIssuesFound{"Обнаружены проблемы", "Issues found"};
// Order matters when filling: accounts first, issues second. Values 4 and 0 give "Accounts
// checked: 4. Issues found: 0."
inline constexpr Text kCheckCounts{"Проверено аккаунтов: %1. Найдено проблем: %2.",
                                   "Accounts checked: %1. Issues found: %2."};
inline constexpr Text kLegendTitle{"Индикатор здоровья аккаунта", "Account health indicator"};
inline constexpr const char* kLegendGreen = "Торгует: бот работает, ничего не мешает.";
// What separates red from yellow is who can act: red needs the user and points to a button in the
// row, while yellow is a restriction or warning where the bot waits by itself.
inline constexpr const char* kLegendRed =
    "Требует вас: исправить можете только вы — кнопка с исправлением стоит прямо в строке.";
inline constexpr const char* kLegendYellow =
    "Ограничение или предупреждение: например, трейд-бан Steam до даты. Бот ждёт сам.";
inline constexpr const char* kLegendGrey = "Остановлен: включите переключатель, чтобы бот снова торговал.";

// ---- the health issues screen ----
inline constexpr Text kIssuesTitle{"Требует внимания", "Needs attention"};
inline constexpr Text kMarkAll{"Прочитать все", "Mark all as read"};
inline constexpr Text kMarkOne{"Отметить прочитанным", "Mark as read"};
inline constexpr Text kIssuesFailed{"Не удалось загрузить", "Failed to load"};
// Reports a successful check with an empty result; a list that could not be read has its own text
// in kIssuesFailed, and the two must not be swapped.
inline constexpr Text kNoIssues{"Проблем не найдено ни на одном аккаунте.", "No issues found on any account."};
inline constexpr Text kNotMarked{"Не удалось отметить прочитанными: %1", "Could not mark as read: %1"};
inline constexpr Text kRetry{"Повторить", "Retry"};
inline constexpr const char* kStart = "Запустить";
inline constexpr const char* kImportMaFile = "Импортировать .maFile";
// Wraps an account name together with kOpenB, which closes the quote; kOpenAccount is the wording
// that needs no name.
inline constexpr const char* kOpenA = "Открыть «";
inline constexpr const char* kOpenB = "»";
inline constexpr const char* kOpenAccount = "Открыть аккаунт";

}  // namespace quandrel::dashboardTexts
