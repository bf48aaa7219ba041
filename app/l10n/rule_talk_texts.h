/*
 * Words the conversational cards: greeting and status, pointers to settings and skins, and the
 * questions before an account is stopped or started. Many constants are halves of a sentence, with
 * an account name or a count placed between them by the caller. Opening and closing quotation
 * marks often sit in different constants, so halves have to be paired as intended. The
 * explanations quote commands and button labels found elsewhere here, which ties their wording
 * together.
 */
#pragma once
// Texts of the chain's talk, knowledge and control cards. Cards are made in Russian whatever the
// language; the card language re-words finished cards, so these are Russian constants only.
#include <QString>

namespace quandrel::rule_talk_texts {

[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

// ---- greeting, how are you, thanks, help ----
inline constexpr const char* greetingTitle = "Привет! Я — zirudorа бота";
// Joined with two counts and a noun: 3 and 5 give "Торгуют 3 из 5 аккаунтов".
inline constexpr const char* tradingBefore = "Торгуют ";
inline constexpr const char* tradingOf = " из ";
// After "из" the noun is in the genitive, so this form suits totals ending in 1 except 11: "из 1
// аккаунта", "из 21 аккаунта". Totals such as 2 or 5 need the next form: "из 2 аккаунтов".
inline constexpr const char* accountsFew = "аккаунта";
inline constexpr const char* accountsMany = "аккаунтов";
// Starts a line that continues with a count, daySoldFor and a sum, then optionally daySoldProfit,
// which brings its own comma: "За сутки продано 4 на 900, прибыль 120".
inline constexpr const char* daySoldBefore = "За сутки продано ";
inline constexpr const char* daySoldFor = " на ";
inline constexpr const char* daySoldProfit = ", прибыль ";
inline constexpr const char* attentionBefore = "Требует внимания: ";
inline constexpr const char* statusAskBack = "А у вас? Спросите, что посмотреть: сделки, продажи, цены.";
inline constexpr const char* bestDeals = "Лучшие сделки";
inline constexpr const char* bestDealsAsk = "лучшие сделки";
inline constexpr const char* whatIsWrong = "Что не так";
inline constexpr const char* whatIsWrongAsk = "что с аккаунтами";
inline constexpr const char* weekSales = "Продажи за неделю";
inline constexpr const char* weekSalesAsk = "продажи за неделю";
// One of two answers to the same question; the next constant is for when something needs
// attention, so that a problem is not hidden behind a cheerful reply.
inline constexpr const char* statusFine = "У меня всё хорошо";
inline constexpr const char* statusAttention = "Работаю, но кое-что требует внимания";
inline constexpr const char* thanksTitle = "Пожалуйста! Чем ещё помочь?";
inline constexpr const char* whatCanYouDo = "Что ты умеешь";
inline constexpr const char* whatCanYouDoAsk = "что ты умеешь";
inline constexpr const char* whoAmI =
    "Я — zirudorа бота: вижу всё, что происходит в боте и на рынке CS2, и отвечаю на вопросы о нём.";
// The one built-in fact a price word still reaches.
inline constexpr const char* transferFactTitle = "Перевод денег между своими аккаунтами";

// ---- settings and selling switches ----
inline constexpr const char* settingsTitle = "Это в «Настройках»";
// Makes clear that these switches do not stop or start the bot, since "turn off" could be taken
// either way.
inline constexpr const char* settingsLine =
    "Уведомления в Telegram, язык и вид приложения включаются там. Бота это не останавливает и не запускает.";
inline constexpr const char* settingsStep = "Настройки";
inline constexpr const char* offSaleTitle = "Снять с продажи — в «Скинах»";
// Describes the effect of one skin's switch: present listings are withdrawn and no new ones are
// made. Other skins are not touched.
inline constexpr const char* offSaleLine =
    "У каждого скина там свой переключатель продажи: выключите его, и бот снимет лоты этого скина и перестанет их "
    "выставлять.";
inline constexpr const char* openSkins = "Открыть «Скины»";
inline constexpr const char* offSaleChatBefore = "Снять с продажи: ";
// The form for when no skin is known; offSaleChatBefore ends in a colon and a space and needs a
// name after it.
inline constexpr const char* offSaleChatEmpty = "Снять с продажи — переключатель скина";

// ---- how to stop or start ----
inline constexpr const char* howToggleLine =
    "В «Аккаунтах» у каждого аккаунта свой переключатель: бот торгует только на включённых.";
// Quotes the command "останови бота" and the button "Остановить". The button's text is stopStep
// and the command also appears in wholeBotLine, so renaming either means changing this sentence
// too. It also promises that nothing stops before the button is pressed.
inline constexpr const char* howStopSay =
    "Или скажите мне «останови бота» — я покажу карточку, и бот остановится только после нажатия «Остановить».";
inline constexpr const char* howStopOneSkin =
    "Снять с продажи один скин — его переключатель в «Скинах»: остальное продолжит торговать.";
// The counterpart for starting, tied in the same way to the label in startStep and to the promise
// that a press is needed.
inline constexpr const char* howStartSay =
    "Или скажите мне «запусти бота» — я покажу карточку, и бот запустится только после нажатия «Запустить».";
inline constexpr const char* accountsStep = "Аккаунты";
inline constexpr const char* skinsStep = "Скины";
inline constexpr const char* howStopTitle = "Как остановить бота";
inline constexpr const char* howStartTitle = "Как запустить бота";

// ---- stop or start one account ----
inline constexpr const char* stopOneBefore = "Остановить бота на «";
// The name and askAfter follow: "Запустить бота на «" + "Main" + "»?" reads "Запустить бота на
// «Main»?". The stop question shares the same ending.
inline constexpr const char* startOneBefore = "Запустить бота на «";
inline constexpr const char* askAfter = "»?";
// Limits the effect to the chosen account, in contrast with stopAllLine, which is said of every
// account.
inline constexpr const char* stopOneLine = "Остальные аккаунты продолжат торговать.";
inline constexpr const char* startOneLine = "Бот начнёт держать цены лотов этого аккаунта.";
inline constexpr const char* stopStep = "Остановить";
inline constexpr const char* startStep = "Запустить";
inline constexpr const char* cancel = "Отмена";
// Continues with the name and then one of the next two endings, which close the quotation mark
// themselves. askAfter does not fit here, as it would turn the statement into a question.
inline constexpr const char* accountBefore = "Аккаунт «";
inline constexpr const char* alreadyStopped = "» уже остановлен";
inline constexpr const char* alreadyTrading = "» уже торгует";

// ---- stop or start without a name ----
inline constexpr const char* oneSkinTitle = "Остановить продажу одного скина — в «Скинах»";
// Answers a request to stop one skin by pointing to its switch, so that it is not mistaken for
// stopping an account; wholeBotLine then offers the wider command.
inline constexpr const char* oneSkinLine =
    "У каждого скина там свой переключатель продажи: выключите его, и бот снимет лоты этого скина. Остальное "
    "продолжит торговать.";
inline constexpr const char* wholeBotLine = "Остановить бота целиком — скажите «останови бота».";
// Ends with a space so that an account name completes the command, as in "останови Main".
inline constexpr const char* stopAsk = "останови ";
inline constexpr const char* whichTitle = "Какой аккаунт остановить?";
// Covers a name that matched no account: the user may name it again or press a choice, so the text
// expects choices below it.
inline constexpr const char* whichLine = "Аккаунта с таким именем я не нашла. Назовите его или нажмите:";
inline constexpr const char* stopAllTitle = "Остановить бота на всех аккаунтах?";
inline constexpr const char* stopAllLine = "Лоты будут сняты с продажи, пока бот снова не запустят.";
inline constexpr const char* stopAllStep = "Остановить все";
// The number of stopped accounts goes inside the brackets: 2 gives "Запустить бота на
// остановленных аккаунтах (2)?".
inline constexpr const char* startAllBefore = "Запустить бота на остановленных аккаунтах (";
inline constexpr const char* startAllAfter = ")?";
// Replaces that question when no account is stopped, where the count would be 0.
inline constexpr const char* allTrading = "Все аккаунты уже торгуют";

// ---- listed items ----
inline constexpr const char* onSaleTitle = "Что на продаже";

}  // namespace quandrel::rule_talk_texts
