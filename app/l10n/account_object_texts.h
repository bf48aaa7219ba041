/*
 * Holds the Russian wording of one account's panel: its status line, its rows, the questions asked
 * before an action and the messages after it. Sentences with a name in them are cut in two, the A
 * part ending with an opening quote and the B part beginning with the closing one. Nothing here
 * uses %1 markers, so the text is built by joining, and every space or full stop at a cut belongs
 * to one of the fragments. Changing one part means reading it together with its partner.
 */
#pragma once
// Texts of one account's panel. Russian only: the panel has no English form.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::accountObjectTexts {

using objectTexts::a;

// Carries a space on both sides, so the parts it divides need none of their own.
inline constexpr const char* kSep = " · ";
inline constexpr const char* kRunning = "Работает";
inline constexpr const char* kStopped = "Остановлен";
inline constexpr const char* kCycle = "цикл ";
inline constexpr const char* kManualMode = "ручной режим";
inline constexpr const char* kViewOnly = "только просмотр";
inline constexpr const char* kCoAuthor = "соавтор";
inline constexpr const char* kRefreshing = " · обновляю…";

inline constexpr const char* kDeletedSubtitle = "Удалён из бота";
// With the name Main the two parts read "Аккаунт «Main» удалён из бота…"; the second part also
// says that nothing happened on the marketplace.
inline constexpr const char* kAccountA = "Аккаунт «";
inline constexpr const char* kDeletedB = "» удалён из бота. На маркете с ним ничего не случилось.";

inline constexpr const char* kConnectSteam = "Подключить Steam";
inline constexpr const char* kSteamOfAccount = "Steam аккаунта";

inline constexpr const char* kBotSwitch = "Бот на аккаунте";
inline constexpr const char* kOwnerSwitches = "Запускает и останавливает владелец";
// Both switch texts announce a question, so flipping the switch must not take effect before the
// answer.
inline constexpr const char* kSwitchRunning = "Держит цены лотов. Остановка спросит подтверждение";
inline constexpr const char* kSwitchStopped = "Остановлен. Запуск спросит подтверждение";

inline constexpr const char* kSteam = "Steam";
inline constexpr const char* kSteamRelogin = "просит войти заново";
// The two connected states differ in who confirms a sale: with Guard the bot does, with only a
// session the user has to. In the third, without Steam, sold items are not handed over.
inline constexpr const char* kSteamGuard = "Guard у бота — продажи подтверждаются сами";
inline constexpr const char* kSteamSession = "только сессия — продажи подтверждаете вы";
inline constexpr const char* kSteamNone = "не подключён — проданное не передаётся";
inline constexpr const char* kTradeLink = "Ссылка для обмена";
// Meant for a link that used to work and then stopped, not for one that was missing from the
// start; that change is what makes the advice about the password and Web API keys fit.
inline constexpr const char* kLinkAlarm =
    "Ссылка, которая работала, перестала приниматься. Если её меняли не вы — смените пароль Steam и проверьте "
    "ключи Steam Web API.";
// The place where the link is set goes between the two parts. The second part promises that the
// bot neither stores nor shows the link, so the link itself must not be printed in this panel.
inline constexpr const char* kLinkWhereA = "Ссылку для обмена задают на ";
inline constexpr const char* kLinkWhereB = " в настройках профиля — бот её не хранит, не меняет и здесь не показывает.";
inline constexpr const char* kLinkWorked = "Последний раз работала ";
inline constexpr const char* kLinkChecked = "Маркет проверен ";
inline constexpr const char* kEgress = "Выход в Steam";
// Ends with "за последние ", leaving room for a number and then kMinutes: 30 gives "за последние
// 30 минут." The address and password of the proxy are promised to stay hidden, so neither belongs
// in the text around it.
inline constexpr const char* kEgressProxy =
    "Запросы этого аккаунта к Steam идут через свой адрес выхода (прокси). Сам адрес и пароль прокси нигде не "
    "показываются. Состояние — за последние ";
// Ends the same way as the proxy text, so one number and kMinutes complete either of them.
inline constexpr const char* kEgressDirect =
    "Запросы этого аккаунта к Steam идут напрямую с сервера бота. Отдельный адрес выхода можно задать в «Прокси "
    "Steam» (для опытных). Состояние — за последние ";
inline constexpr const char* kMinutes = " минут.";
inline constexpr const char* kVenueKeys = "Ключи площадок";
inline constexpr const char* kMarketRefused = "маркет не принимает ключ";
inline constexpr const char* kMarket = "маркет";
// Takes the place of a list of venues when the account has no purchase venue keys.
inline constexpr const char* kOnlyMarket = "только маркет — ключей площадок закупки нет";
inline constexpr const char* kPayPassword = "Платёжный пароль";
inline constexpr const char* kInventory = "Инвентарь и предметы";
inline constexpr const char* kInventoryDetail = "что лежит на аккаунте и что продаётся";
inline constexpr const char* kLog = "Журнал";
inline constexpr const char* kLogDetail = "что бот делал на этом аккаунте";

inline constexpr const char* kManual = "Ручной режим";
inline constexpr const char* kTrackNew = "Сам брать новые предметы";
inline constexpr const char* kTrackNewDetail = "Новый скин в инвентаре бот выставит сам";
inline constexpr const char* kListUnlisted = "Выставлять невыставленное";
inline constexpr const char* kListUnlistedDetail = "Копии без лота бот выставит при обходе";

inline constexpr const char* kToManual = "Перейти в ручной режим";
inline constexpr const char* kToManualHint = "Цены и пороги задаёте сами. Спрошу перед этим";
inline constexpr const char* kToAuto = "Вернуть автоматический режим";
inline constexpr const char* kToAutoHint = "Бот снова сам решает цены";
inline constexpr const char* kProxy = "Прокси Steam";
inline constexpr const char* kProxyHint = "Отдельный адрес выхода в Steam — для опытных";
inline constexpr const char* kDelete = "Удалить из бота";
inline constexpr const char* kDeleteHint = "Спрошу и попрошу ввести название";

// Start and stop have their own opening but share kTitleB: Main gives "Запустить бота на «Main»?".
inline constexpr const char* kStartTitleA = "Запустить бота на «";
inline constexpr const char* kStopTitleA = "Остановить бота на «";
inline constexpr const char* kTitleB = "»?";
inline constexpr const char* kStartBody = "Бот начнёт держать цены лотов этого аккаунта.";
// Warns of the real effect: stopping takes this account's lots off sale until the next start, and
// the other accounts go on trading.
inline constexpr const char* kStopBody =
    "Лоты этого аккаунта будут сняты с продажи, пока бота не запустят снова. Остальные аккаунты продолжат торговать.";
inline constexpr const char* kStart = "Запустить";
inline constexpr const char* kStop = "Остановить";
// Begins with the closing quote, so an opening with « and the name has to stand before it, as
// kAccountA provides.
inline constexpr const char* kStartedB = "» запущен";
inline constexpr const char* kStoppedB = "» остановлен";

inline constexpr const char* kAutoTitle = "Вернуть автоматический режим?";
inline constexpr const char* kAutoBodyA = "Бот снова сам решает цены и пороги на «";
// Only closes the quote and the sentence; the manual text needs a longer second part because its
// sentence goes on after the name.
inline constexpr const char* kAutoBodyB = "».";
inline constexpr const char* kAutoYes = "Включить авто";
inline constexpr const char* kManualTitle = "Перейти в ручной режим?";
inline constexpr const char* kManualBodyA = "Цены и пороги на «";
inline constexpr const char* kManualBodyB = "» придётся задавать самому — бот перестанет решать их за вас.";
inline constexpr const char* kManualYes = "Перейти";
inline constexpr const char* kAutoOn = "Автоматический режим включён";
inline constexpr const char* kManualOn = "Ручной режим включён";

// The two outcomes of looking at the inventory again after a privacy change: still closed, or
// visible to the bot.
inline constexpr const char* kStillPrivate = "Инвентарь всё ещё закрыт — проверьте настройки приватности Steam";
inline constexpr const char* kNowOpen = "Инвентарь открыт — бот снова видит предметы";

inline constexpr const char* kDeleteTitleA = "Удалить «";
// Does not reuse kTitleB, because here the sentence continues after the name: "Удалить «Main» из
// бота?".
inline constexpr const char* kDeleteTitleB = "» из бота?";
// Prepares the user for a confirmation code, which the server may or may not ask for.
inline constexpr const char* kDeleteBody =
    "Бот остановится на этом аккаунте и забудет его ключи. На маркете ничего не удаляется. Сервер может попросить "
    "код подтверждения.";
inline constexpr const char* kDeleteYes = "Удалить";
inline constexpr const char* kDeletedSaidB = "» удалён из бота";
inline constexpr const char* kMaFileFirst = "Сначала сохраните .maFile";
// The bot created this authenticator and its keys are kept nowhere else, so deleting the account
// before the .maFile is exported would lose them for good. The export has to come first.
inline constexpr const char* kMaFileFirstBody =
    "Аутентификатор этого аккаунта создан ботом, и его ключи нигде больше не хранятся. Сохраните .maFile — потом "
    "аккаунт можно удалить.";
inline constexpr const char* kLater = "Позже";
inline constexpr const char* kExportMaFile = "Экспорт .maFile";
inline constexpr const char* kFeePending = "Есть неоплаченная комиссия";
inline constexpr const char* kUnderstood = "Понятно";
inline constexpr const char* kOpenFee = "Открыть комиссию";
inline constexpr const char* kAskFee = "моя комиссия";

inline constexpr const char* kProxyNow = "Сейчас: ";
// Shows the expected form, with login, password, address and port in one socks5 line. The check
// that the proxy reaches Steam comes before saving, so a proxy that fails it is not stored.
inline constexpr const char* kProxyAbout =
    "Отдельный адрес выхода в Steam для этого аккаунта (socks5://логин:пароль@адрес:порт). Бот проверит, что прокси "
    "достаёт до Steam, до того как сохранить; адрес с паролем нигде не показывается.";
inline constexpr const char* kProxyLabel = "Адрес прокси";
inline constexpr const char* kProxyFieldHint = "socks5://…";
inline constexpr const char* kProxySave = "Проверить и сохранить";
inline constexpr const char* kSaved = "Сохранено";
// Ends with a space for the address Steam saw; kProxySaved is complete without one.
inline constexpr const char* kProxySavedSees = "Прокси сохранён: Steam видит адрес ";
inline constexpr const char* kProxySaved = "Прокси сохранён";
// Removing the proxy does not cut the account off from Steam: its requests then go directly from
// the server.
inline constexpr const char* kProxyRemove = "Убрать прокси — напрямую";
inline constexpr const char* kProxyRemoved = "Прокси убран: Steam напрямую";
inline constexpr const char* kHide = "Скрыть";

}  // namespace quandrel::accountObjectTexts
