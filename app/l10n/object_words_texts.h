/*
 * Names the objects that typed requests open, in two registers: a short title and, where the title
 * alone would say too little, a longer line text. Names ending in Before are openings that an
 * account name or a number completes, and kQuoteAfter closes those that open a quotation mark. The
 * last part is a table that gives each analytics fold its title by key. Everything is raw UTF-8
 * that ow() decodes.
 */
#pragma once
// The titles and line texts of the objects a short typed request opens, and of the views of one
// account's pieces, the settings pieces, the team room and the reports. Object panels speak Russian.
#include <QString>

namespace quandrel::objectWordsTexts {

// Takes one UTF-8 piece and returns a new QString; pieces with a name between them are decoded and
// then concatenated.
[[nodiscard]] inline QString ow(const char* text) { return QString::fromUtf8(text); }

// The views of the settings, account and report pieces: title, then line text where it differs.
inline constexpr const char* kBlacklist = "Чёрный список покупателей";
inline constexpr const char* kCollaborators = "Соавторы";
// Line text of the entry above it. An entry with no Text partner, such as kBlacklist or
// kRiskLimit, has just the one wording.
inline constexpr const char* kCollaboratorsText = "Соавторы ваших аккаунтов";
inline constexpr const char* kConsolidation = "Сбор денег на один аккаунт";
inline constexpr const char* kMyResults = "Мои результаты";
inline constexpr const char* kRiskLimit = "Лимит риска";
inline constexpr const char* kSecurity = "Безопасность";
inline constexpr const char* kSecurityText = "Безопасность входа";
inline constexpr const char* kSetup = "Подключение по шагам";
inline constexpr const char* kSetupText = "Подключение: Steam, маркет, Guard, ключ lis-skins";
inline constexpr const char* kSteamFirst = "Начать со Steam";
inline constexpr const char* kSteamFirstText = "Steam до аккаунта маркета";
// The title form ends in a separator and needs nothing after the name: «Steam · Main».
inline constexpr const char* kSteamBefore = "Steam · ";
// The line form opens a quotation mark, so kQuoteAfter must follow the name: «Steam аккаунта
// «Main»». The log, inventory, key and payment password pairs below work the same way.
inline constexpr const char* kSteamTextBefore = "Steam аккаунта «";
inline constexpr const char* kActivity = "Журнал действий";
inline constexpr const char* kActivityText = "Кто что делал с вашими аккаунтами";
inline constexpr const char* kLogBefore = "Журнал · ";
inline constexpr const char* kLogTextBefore = "Журнал аккаунта «";
// Has no separator form; the name is always quoted here, so this too needs kQuoteAfter.
inline constexpr const char* kAccountBefore = "Аккаунт «";
inline constexpr const char* kInventoryBefore = "Инвентарь · ";
inline constexpr const char* kInventoryTextBefore = "Инвентарь и предметы аккаунта «";
inline constexpr const char* kKeysBefore = "Ключи · ";
inline constexpr const char* kKeysTextBefore = "Ключи площадок аккаунта «";
inline constexpr const char* kPayPasswordBefore = "Платёжный пароль · ";
inline constexpr const char* kPayPasswordTextBefore = "Платёжный пароль аккаунта «";
// Closes every Before text that ends in «. Put after one that ends in a separator, it would leave
// a stray mark.
inline constexpr const char* kQuoteAfter = "»";
inline constexpr const char* kTaxReport = "Налоговый отчёт";
inline constexpr const char* kTradeRounds = "Круги сделок";
inline constexpr const char* kTradeRoundsText = "Круги сделок: прогноз против факта";
inline constexpr const char* kTeamBoard = "Доска задач";
inline constexpr const char* kTeamBoardText = "Доска задач «Фарны»";
inline constexpr const char* kTeamFeed = "Лента «Фарны»";
inline constexpr const char* kTeamPeople = "Люди «Фарны»";
// The number follows the sign with no space, as in «Предложение №12»; kTaskBefore is built alike.
inline constexpr const char* kProposalBefore = "Предложение №";
inline constexpr const char* kTaskBefore = "Задача №";

// The forms and sections the object words open.
inline constexpr const char* kAddAccountTitle = "Добавить аккаунт маркета";
inline constexpr const char* kAccounts = "Аккаунты";
inline constexpr const char* kAddAccountText = "Аккаунты: форма нового аккаунта";
inline constexpr const char* kConnectSteamTitle = "Подключить Steam — в карточке аккаунта";
inline constexpr const char* kTransferTitle = "Перевод между аккаунтами";
inline constexpr const char* kBalances = "Балансы";
inline constexpr const char* kBalancesText = "Балансы и переводы";
inline constexpr const char* kSupport = "Поддержка";
inline constexpr const char* kSupportText = "Поддержка: частые проблемы и обращение";
// Longer than kSecurity above: it names the settings as well, so the two are not interchangeable.
inline constexpr const char* kSecurityTitle = "Настройки · безопасность";
inline constexpr const char* kPickAccount = "Выберите аккаунт — у каждого своё";

// The trading words' cards.
inline constexpr const char* kSteamArbitrage = "Арбитраж Steam";
// Takes one of the five Words texts below, which are lower case because they continue this line:
// «Сделки: цикл роста».
inline constexpr const char* kDealsBefore = "Сделки: ";
inline constexpr const char* kFlipWords = "выкуп на маркете";
inline constexpr const char* kSwapWords = "обмен через Tradeit";
inline constexpr const char* kCycleWords = "цикл роста";
inline constexpr const char* kSweepWords = "стакан выкупили";
inline constexpr const char* kPumpWords = "перед ростом";
inline constexpr const char* kWatchedDeals = "Избранные сделки";
// Ends in a colon and a space, ready for what is taken off sale; kTakeOffSwitch is a complete
// title and takes nothing after it.
inline constexpr const char* kTakeOffBefore = "Снять с продажи: ";
inline constexpr const char* kTakeOffSwitch = "Снять с продажи — переключатель скина";
inline constexpr const char* kPausedSkins = "Скины на паузе";
inline constexpr const char* kAttentionSkins = "Скины, которым нужно внимание";
inline constexpr const char* kLockedSkins = "Скины в трейд-локе";
// This and the next two differ only in the period they name, so the words must match the range the
// opened view really covers.
inline constexpr const char* kSalesAllTime = "Продажи за всё время";
inline constexpr const char* kSalesYear = "Продажи за год";
inline constexpr const char* kSales30 = "Продажи за 30 дней";
inline constexpr const char* kSalesCsv = "Экспорт продаж в CSV";
inline constexpr const char* kSalesTop = "Топ по выручке";
inline constexpr const char* kSalesAccounts = "Прибыль по аккаунтам";
inline constexpr const char* kAnalytics = "Аналитика";
inline constexpr const char* kSellingHealth = "Здоровье продаж";
inline constexpr const char* kBenchmark = "Бенчмарк продаж";
inline constexpr const char* kStale = "Что залежалось";
inline constexpr const char* kHeatmap = "Когда продаём";
inline constexpr const char* kGaps = "Разница цен между аккаунтами";
inline constexpr const char* kCrafts = "Крафты";

// The fixed titles of the analytics folds.
struct FocusTitle {
    // The key a fold is found by. It is a C string, so compare its characters, not the pointer:
    // equal literals need not share an address.
    const char* focus;
    // Shown to the user and free to be reworded, whereas a changed focus breaks the match with
    // whoever asks for it.
    const char* title;
};
// Twelve rows: three portfolio, five perf and four biz, each prefix grouping the folds of one
// kind. There is no closing empty row, so walk the array by its own size. Keys must stay unique,
// since a search from the top would never reach a second row with the same key. A key that is
// absent has no title here, and the caller has to allow for that.
inline constexpr FocusTitle kFocusTitles[] = {
    {"portfolio-stuck", "Застрявший товар"},
    {"portfolio-realisable", "Если продать всё"},
    {"portfolio-accounts", "Портфель по аккаунтам"},
    {"perf-power", "Ценовая власть"},
    {"perf-hours", "Когда покупают"},
    {"perf-idle", "Замороженные деньги"},
    {"perf-decisions", "Решения бота"},
    {"perf-dead", "Мёртвый сток"},
    {"biz-flow", "Путь денег"},
    {"biz-turnover", "Оборот капитала"},
    {"biz-venues", "Доходность по площадкам"},
    {"biz-cohorts", "Закупки по неделям"},
};

}  // namespace quandrel::objectWordsTexts
