/*
 * Supplies the words for two places that treat language differently. The first namespace holds
 * two-language Text pairs; the second holds plain Russian C strings, which ru() turns into QString
 * for display. Many of the Russian strings are fragments that are joined around a name, a sum or a
 * period, so their edge spaces and quotation marks are part of the contract. The name cancel
 * exists in both namespaces with different types, so code that imports both has to qualify it.
 */
#pragma once
// Texts of the conversation's inline panels and of chat-only mode.
#include "l10n/app_localizations.h"

namespace quandrel::inline_texts {

inline constexpr Text cancel{"Отмена", "Cancel"};
inline constexpr Text retry{"Ещё раз", "Try again"};
inline constexpr Text justNow{"только что", "just now"};
// The number goes in front and the leading space separates it: 5 gives "5 мин назад" or "5 min
// ago". There is no marker here, so QString::arg would have nowhere to put the number. justNow has
// no such space because it stands alone.
inline constexpr Text minutesAgo{" мин назад", " min ago"};
inline constexpr Text hoursAgo{" ч назад", " h ago"};
inline constexpr Text daysAgo{" дн. назад", " d ago"};

}  // namespace quandrel::inline_texts

// The mode's cards and the chat's own cards speak Russian, as the router's do.
namespace quandrel::chat_mode_texts {

// Decodes the bytes as UTF-8 and returns a new QString that owns its data. The literals therefore
// have to be compiled as UTF-8, or the Cyrillic comes out garbled. A null pointer gives a null
// QString.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* modeOnTitle = "Сейчас включён режим «Только чат»";
inline constexpr const char* modeTitle = "Режим «Только чат»";
// Names the settings screen in quotation marks, in the inflected form of the homeSettings label.
// Renaming that screen means editing this sentence too.
inline constexpr const char* modeLine =
    "В нём приложение — это разговор: всё, что открывалось окнами, я показываю прямо в ответе. Включается здесь или в "
    "«Настройках».";
inline constexpr const char* turnOff = "Выключить";
inline constexpr const char* turnOn = "Включить";
inline constexpr const char* cancel = "Отмена";
inline constexpr const char* offDone = "Режим «Только чат» выключен.";
inline constexpr const char* onDone = "Режим «Только чат» включён.";
// Answers a request that would change nothing, while onDone and offDone report a change that was
// made. Mixing them up would tell the user that something was switched when it was not.
inline constexpr const char* alreadyOn = "Режим «Только чат» уже включён";
inline constexpr const char* alreadyOff = "Режим «Только чат» и так выключен";
// Refers to the «Знаки» button by its label, as askOnLine does. The button and both sentences have
// to change together.
inline constexpr const char* alreadyOnLine = "Меню и окна — под кнопкой «Знаки» наверху.";
inline constexpr const char* alreadyOffLine = "Сейчас приложение — рабочий стол с zirudorой и окнами.";
inline constexpr const char* askOn = "Включить режим «Только чат»?";
inline constexpr const char* askOff = "Выключить режим «Только чат»?";
inline constexpr const char* askOnLine =
    "Приложение будет открываться сразу в этом разговоре, а сделки, продажи, аккаунты и скины я покажу прямо в ответе — "
    "без окон. Меню останется под кнопкой «Знаки».";
inline constexpr const char* askOffLine =
    "Вернётся рабочий стол: zirudorа, меню знаков и окна разделов. Разговор останется под zirudorой.";
inline constexpr const char* onDoneLong = "Режим «Только чат» включён. Спрашивайте — покажу всё прямо здесь.";
inline constexpr const char* offDoneLong = "Режим «Только чат» выключен — вернулся рабочий стол.";

inline constexpr const char* proposalPrefix = "Предложение ";
inline constexpr const char* withdrawTitle = "Вывод денег";
inline constexpr const char* withdrawSum = "Вывести ";
inline constexpr const char* dealsFor = "Сделки: ";
inline constexpr const char* portfolio = "Портфель";
inline constexpr const char* inLock = "Что в локе";
// The same words as inLock, but in lower case, for use as a phrase and not as a title. Reword the
// two together.
inline constexpr const char* inLockAsk = "что в локе";
inline constexpr const char* onSale = "Скины на продаже";
inline constexpr const char* salesDay = "Продажи за сутки";
// Needs a period after it, whereas salesDay is already complete. salesPanel leaves out the
// preposition, so the text that follows it must read correctly without one.
inline constexpr const char* salesFor = "Продажи за ";
inline constexpr const char* salesPanel = "Продажи ";
inline constexpr const char* onMarket = "На маркете ";
inline constexpr const char* balances = "Балансы";
// Asserts that nothing is wrong, so it fits only once the accounts were checked and no problem was
// found; accounts is the neutral label.
inline constexpr const char* accountsFine = "Аккаунты · всё в порядке";
inline constexpr const char* accounts = "Аккаунты";
// The 50–100% band is written into the sentence. If the rule that marks a deal as risky uses other
// limits, this text has to follow.
inline constexpr const char* riskyLine =
    "Рискованные: прибыль 50–100% с одной продажи по сегодняшней цене, но такие скины продаются редко (смотрите "
    "продажи в неделю), и цена продажи может не удержаться до конца трейд-лока. Брать понемногу; бот сам не покупает.";
inline constexpr const char* pendingNoteOpen = "«";
// Brings its own closing quotation mark: pendingNoteOpen, the section's name, then this. Adding
// quoteClose as well would double the mark.
inline constexpr const char* pendingNoteClose =
    "» ещё переделывается под разговор. Спросите меня о нём своими словами — отвечу здесь.";
// Leaves the quotation mark open, as openOpen does. Both are finished by the name and quoteClose,
// so «Портфель» gives "Открыть «Портфель»".
inline constexpr const char* askAboutOpen = "Спросить о «";
inline constexpr const char* openOpen = "Открыть «";
inline constexpr const char* quoteClose = "»";

}  // namespace quandrel::chat_mode_texts
