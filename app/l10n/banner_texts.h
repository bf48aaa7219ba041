/*
 * Supplies banners and dialogs with text pairs, Russian first and English second, from which tx()
 * picks one. Sentences that hold a number, name or address are split into pieces around it, and
 * the pieces carry the spaces and punctuation at the join. Where both halves hold the same Russian
 * text, an edit has to be made twice or the two languages drift apart. Long texts are adjacent
 * string literals, which the compiler joins with nothing between them, so the space before a
 * closing quote is part of the sentence.
 */
#pragma once
// Texts of the small banners and their dialogs: the lis-skins key banner and dialog, the
// automatic mode banner, the update and venue resume bars, the team role choice and the team
// tile. Where only Russian is written, both languages show it.
#include "l10n/app_localizations.h"

namespace quandrel::bannerTexts {

// ---- lis-skins key banner ----
inline constexpr Text keyTitleAll{"Добавьте ключ lis-skins", "Добавьте ключ lis-skins"};
// "Нет ключа lis-skins на " n " из " m " аккаунтов"
inline constexpr Text keyTitleSomeBefore{"Нет ключа lis-skins на ", "Нет ключа lis-skins на "};
inline constexpr Text keyTitleSomeOf{" из ", " из "};
// The noun is fixed in the form used after «из»: 2 and 5 give «Нет ключа lis-skins на 2 из 5
// аккаунтов».
inline constexpr Text keyTitleSomeAfter{" аккаунтов", " аккаунтов"};
inline constexpr Text keyText{
    "Без ключа бот не знает, за сколько вы купили предметы на lis-skins: цена закупки, прибыль и комиссия на этих "
    "аккаунтах считаются по оценке рынка. С ключом — точно по вашим покупкам.",
    "Без ключа бот не знает, за сколько вы купили предметы на lis-skins: цена закупки, прибыль и комиссия на этих "
    "аккаунтах считаются по оценке рынка. С ключом — точно по вашим покупкам."};
// Starts with a space because it continues after another sentence, and ends with one because the
// account goes next; keyBrokenAfter completes it.
inline constexpr Text keyBrokenBefore{" У ", " У "};
inline constexpr Text keyBrokenAfter{" ключ перестал работать — замените его.",
                                     " ключ перестал работать — замените его."};
inline constexpr Text keyAdd{"Добавить ключ", "Добавить ключ"};

// ---- lis-skins key dialog ----
inline constexpr Text keyDialogTitle{"Ключ API lis-skins", "Ключ API lis-skins"};
inline constexpr Text keyAccount{"Аккаунт бота", "Аккаунт бота"};
// Suffix for an account's name, starting with its own dash. This one and keyAccountHas contradict
// each other, so an account gets at most one of them.
inline constexpr Text keyAccountBroken{" — ключ не работает", " — ключ не работает"};
inline constexpr Text keyAccountHas{" — ключ есть", " — ключ есть"};
inline constexpr Text keyHowTo{"Как получить ключ", "Как получить ключ"};
// Step 1 names the venue's site between its two halves.
inline constexpr Text keyStep1Before{"Зайдите на ", "Зайдите на "};
// Goes on right after the site's name, hence the leading space. It states the rule of one key per
// Steam account, which is why the dialog also has to name the bot account.
inline constexpr Text keyStep1After{
    " через Steam — тем же Steam-аккаунтом, что подключён к этому аккаунту бота. Один ключ lis-skins = один "
    "Steam-аккаунт, поэтому для каждого аккаунта бота нужен свой.",
    " через Steam — тем же Steam-аккаунтом, что подключён к этому аккаунту бота. Один ключ lis-skins = один "
    "Steam-аккаунт, поэтому для каждого аккаунта бота нужен свой."};
inline constexpr Text keyStep2{"Откройте в профиле lis-skins раздел «API» и создайте ключ.",
                               "Откройте в профиле lis-skins раздел «API» и создайте ключ."};
// The balance is needed only at the moment the key is created, and the text says so to keep users
// from leaving the money there. The figure is the venue's condition written out by hand, so it has
// to be edited here if that condition changes.
inline constexpr Text keyStep3{
    "Чтобы lis-skins выдал ключ, на балансе этого аккаунта lis-skins должно быть не меньше 100 $ в момент создания "
    "ключа. Держать их там постоянно не нужно — потом деньги можно тратить, ключ продолжит работать.",
    "Чтобы lis-skins выдал ключ, на балансе этого аккаунта lis-skins должно быть не меньше 100 $ в момент создания "
    "ключа. Держать их там постоянно не нужно — потом деньги можно тратить, ключ продолжит работать."};
inline constexpr Text keyStep4{
    "Скопируйте ключ целиком и вставьте ниже. Бот проверит его и сразу пересчитает цены закупки по вашим покупкам.",
    "Скопируйте ключ целиком и вставьте ниже. Бот проверит его и сразу пересчитает цены закупки по вашим покупкам."};
inline constexpr Text keyOpen{"Открыть ", "Открыть "};
inline constexpr Text keyField{"API-ключ lis-skins", "API-ключ lis-skins"};
// A promise about the key: it reads the purchase history, buys and withdraws nothing, and is
// stored encrypted. Any new use of the key makes this text false unless it is updated too.
inline constexpr Text keyNote{
    "Ключ используется только для чтения истории ваших покупок. Бот ничего не покупает и не выводит с lis-skins. "
    "Хранится в зашифрованном виде.",
    "Ключ используется только для чтения истории ваших покупок. Бот ничего не покупает и не выводит с lis-skins. "
    "Хранится в зашифрованном виде."};
inline constexpr Text keyCancel{"Отмена", "Отмена"};
inline constexpr Text keySave{"Проверить и сохранить", "Проверить и сохранить"};
inline constexpr Text keyTooShort{"Вставьте ключ целиком.", "Вставьте ключ целиком."};
inline constexpr Text keySaved{"Ключ сохранён. Цены закупки пересчитываются по вашим покупкам на lis-skins.",
                               "Ключ сохранён. Цены закупки пересчитываются по вашим покупкам на lis-skins."};

// ---- automatic mode banner ----
inline constexpr Text autoOnTitle{"Автоматический режим включён", "Automatic mode is on"};
inline constexpr Text autoOffTitle{"Ручной режим", "Manual mode"};
// This pair and autoOffText describe the two sides of one switch, namely who sets the price and
// the floor, so they should change together.
inline constexpr Text autoOnText{
    "Бот сам считает цену, порог и лестницу decoy, сам берёт новые предметы в работу и сам их выставляет. Менять "
    "цены вручную не нужно и нельзя — так цена на рынке не ломается.",
    "The bot sets the price, the floor and the decoy ladder itself, picks up new items and lists them on its own. "
    "Manual pricing is neither needed nor available — that is what keeps the market price intact."};
inline constexpr Text autoOffText{
    "Цену и порог задаёте вы. Бот только удерживает вашу цену ниже конкурента, не пересчитывая её сам.",
    "You set the price and the floor. The bot only keeps your price under the competition, it does not recompute "
    "it."};
inline constexpr Text autoLocked{
    "Ручной режим доступен только создателю бота — так один пользователь не может сбить цену всем остальным.",
    "Manual mode is available to the creator of the bot only, so one user cannot drag the price down for everyone "
    "else."};
inline constexpr Text autoSwitchName{"Автоматический режим", "Automatic mode"};
inline constexpr Text autoLeaveTitle{"Выключить автоматический режим?", "Turn automatic mode off?"};
// Warns about other people's accounts as well, because the harm of a wrong manual price is not
// limited to the user who set it.
inline constexpr Text autoLeaveText{
    "Появятся ручные кнопки цены и порога. Ошибка в ручной цене видна всему рынку и тянет цену вниз на всех "
    "аккаунтах, включая чужие.",
    "Manual price and floor controls will appear. A mistake in a manual price is visible to the whole market and "
    "drags the price down on every account, including other people’s."};
inline constexpr Text autoLeaveCancel{"Отмена", "Cancel"};
inline constexpr Text autoLeaveConfirm{"Выключить", "Turn off"};

// ---- update banner and venue resume bar ----
inline constexpr Text updateClose{"Закрыть", "Закрыть"};
// "Скачивается версия " version ". Приложение перезапустится само."
inline constexpr Text updateDownloadingBefore{"Скачивается версия ", "Скачивается версия "};
// Starts with the full stop that ends the sentence about the version, so the version is put in
// without one.
inline constexpr Text updateDownloadingAfter{". Приложение перезапустится само.", ". Приложение перезапустится само."};
// "Доступна версия " version " (у вас " current ")"
inline constexpr Text updateAvailableBefore{"Доступна версия ", "Доступна версия "};
inline constexpr Text updateAvailableYours{" (у вас ", " (у вас "};
// Closes the bracket that updateAvailableYours opens; leaving out the current version means
// leaving out both pieces.
inline constexpr Text updateAvailableAfter{")", ")"};
inline constexpr Text updateNow{"Обновить", "Обновить"};
inline constexpr Text resumeAfterTitle{" свёрнут — нажмите, чтобы вернуться", " свёрнут — нажмите, чтобы вернуться"};
inline constexpr Text resumeClose{"Закрыть", "Закрыть"};

// ---- team role choice ----
inline constexpr Text teamHeading{"Команда", "Команда"};
inline constexpr Text teamDeveloperBefore{"Разработчик в «Фарне»", "Разработчик в «Фарне»"};
inline constexpr Text teamDeveloperAfter{": пишет код", ": пишет код"};
inline constexpr Text teamMemberBefore{"Участник «Фарны»", "Участник «Фарны»"};
inline constexpr Text teamMemberAfter{": читает код, комментирует, предлагает задачи",
                                      ": читает код, комментирует, предлагает задачи"};
inline constexpr Text teamNoAccess{"Нет доступа к коду команды", "Нет доступа к коду команды"};
inline constexpr Text teamAs{" как ", " как "};
inline constexpr Text teamNone{"Нет", "Нет"};
inline constexpr Text teamMember{"Участник", "Участник"};
inline constexpr Text teamDeveloper{"Разработчик", "Разработчик"};
inline constexpr Text teamRoleOf{"Роль в команде: ", "Роль в команде: "};
inline constexpr Text teamMakeDeveloperTitle{"Сделать разработчиком?", "Сделать разработчиком?"};
// The leading space follows the person's name, which opens the sentence. The text lists what a
// developer may do and reserves accepting changes for the owner. It only describes these rights,
// so a change to them elsewhere must be carried over here by hand.
inline constexpr Text teamMakeDeveloperText{
    " войдёт в «Фарну» разработчиком: раздел «Команда» в боте и git команды под аккаунтом бота — читать код, "
    "отправлять ветки, открывать предложения, отзывы и задачи. В бот изменения принимает только владелец.",
    " войдёт в «Фарну» разработчиком: раздел «Команда» в боте и git команды под аккаунтом бота — читать код, "
    "отправлять ветки, открывать предложения, отзывы и задачи. В бот изменения принимает только владелец."};
inline constexpr Text teamMakeDeveloper{"Сделать разработчиком", "Сделать разработчиком"};
inline constexpr Text teamMakeMemberTitle{"Сделать участником команды?", "Сделать участником команды?"};
// Either this or teamMemberStays goes between the person's name and teamMakeMemberText: someone
// without access «войдёт», while a developer moved to member «останется». Neither has a space at
// its start, so the one after the name has to be added when the sentence is joined.
inline constexpr Text teamMemberJoins{"войдёт в «Фарну»", "войдёт в «Фарну»"};
inline constexpr Text teamMemberStays{"останется в «Фарне»", "останется в «Фарне»"};
inline constexpr Text teamMakeMemberText{
    " участником: раздел «Команда» и git команды под аккаунтом бота — читать код, комментировать, предлагать задачи. "
    "Отправлять код, брать и переносить задачи могут только разработчики.",
    " участником: раздел «Команда» и git команды под аккаунтом бота — читать код, комментировать, предлагать задачи. "
    "Отправлять код, брать и переносить задачи могут только разработчики."};
// Fits only someone who could write code until now, that is, a developer becoming a member; a
// newcomer has no such access to lose.
inline constexpr Text teamWriteCloses{" Запись кода в git команды закроется сразу.",
                                      " Запись кода в git команды закроется сразу."};
inline constexpr Text teamMakeMember{"Сделать участником", "Сделать участником"};
inline constexpr Text teamRemoveTitle{"Закрыть доступ к «Фарне»?", "Закрыть доступ к «Фарне»?"};
inline constexpr Text teamRemoveText{
    " будет удалён из «Фарны»: вход в git команды заблокируется сразу, раздел «Команда» закроется, начатые входы "
    "через аккаунт бота перестанут действовать.",
    " будет удалён из «Фарны»: вход в git команды заблокируется сразу, раздел «Команда» закроется, начатые входы "
    "через аккаунт бота перестанут действовать."};
inline constexpr Text teamRemove{"Закрыть доступ", "Закрыть доступ"};
inline constexpr Text teamCancel{"Отмена", "Отмена"};

// ---- team development tile ----
inline constexpr Text tileTitle{"Командная разработка", "Team development"};
// Takes the place of the address sentence when no address is set; joining the pieces below around
// an empty one would leave a gap in the text.
inline constexpr Text tileNoUrl{"Адрес git команды ещё не задан на сервере.",
                                "The team git address is not set on the server yet."};
// "Git команды «" name "»: " url " — вход кнопкой «Vovuzuro» тем же паролем, что в боте."
inline constexpr Text tileUrlBefore{"Git команды «", "The team git of «"};
inline constexpr Text tileUrlMiddle{"»: ", "»: "};
// Both languages use the same order: opening words with the quote mark, the name, the closing
// quote and colon, the address, then this tail. A translation that needs another order would not
// fit these pieces.
inline constexpr Text tileUrlAfter{" — вход кнопкой «Vovuzuro» тем же паролем, что в боте.",
                                   " — sign in with the «Vovuzuro» button and the same password as in the bot."};
// Ends in a space so that whatever failed to open can follow directly.
inline constexpr Text tileCannotOpen{"Не удалось открыть ", "Не удалось открыть "};

}  // namespace quandrel::bannerTexts
