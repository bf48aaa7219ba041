/*
 * Provides the page's headings, help lines, access levels, rights and messages as pairs, Russian
 * first and English second. The help lines quote the access level labels, and the rights spell out
 * what a custom level can be made of, so these three groups have to stay in agreement.
 */
#pragma once
// Texts of the collaborators page and its invitation dialog, in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::collaboratorsScreenTexts {

inline constexpr Text kTitle{"Соавторы", "Collaborators"};
inline constexpr Text kInvite{"Пригласить", "Invite"};
inline constexpr Text kHelp1{"Пригласите другого зарегистрированного пользователя к своим аккаунтам целиком (не к одному аккаунту).",
                             "Invite another registered user onto your whole set of accounts (not just one)."};
// Quotes the viewer label word for word in both languages; renaming the label means changing this
// line as well.
inline constexpr Text kHelp2{"«Только просмотр» видит аккаунты, инвентарь и статистику, но не может ничего менять.",
                             "\"Viewer\" can see accounts, inventory and stats but can't change anything."};
// The Russian quotation equals the editor label, but the English one is shorter: the label adds
// «(full access)».
inline constexpr Text kHelp3{"«Полный доступ» может всё, что можете вы, кроме удаления ваших аккаунтов.",
                             "\"Editor\" can do everything you can, except delete your accounts."};
inline constexpr Text kHelp4{"«Настраиваемый» — выберите вручную, что именно разрешено.",
                             "\"Custom\" lets you pick exactly what's allowed."};
// Says that loading failed, so it must not be replaced by the empty-list text below, which tells
// the user that nobody has been invited.
inline constexpr Text kFailed{"Не удалось загрузить", "Failed to load"};
inline constexpr Text kRetry{"Повторить", "Retry"};
inline constexpr Text kNobody{"Пока никого не приглашали", "No collaborators invited yet"};
inline constexpr Text kRevoke{"Отозвать доступ", "Revoke access"};
inline constexpr Text kViewer{"Только просмотр", "Viewer"};
inline constexpr Text kEditor{"Полный доступ", "Editor (full access)"};
inline constexpr Text kCustom{"Настраиваемый", "Custom"};
inline constexpr Text kEmailField{"Email соавтора", "Collaborator's email"};
inline constexpr Text kCancel{"Отмена", "Cancel"};
inline constexpr Text kBadEmail{"Введите корректный email", "Enter a valid email"};
inline constexpr Text kSent{"Приглашение отправлено", "Invitation sent"};
// One entry covers four powers at once, so they are granted or withheld together; a power split
// off in the code would need its own line. Money and Steam Guard stand apart below, so running the
// bot does not read as including them.
inline constexpr Text kCanBot{"Запуск/остановка бота, настройки аккаунта, лимит сделок, срочная продажа",
                              "Start/stop the bot, account settings, trade limit, emergency sell"};
inline constexpr Text kCanAutoBuy{"Настройка авто-выкупа", "Configure auto-buy"};
inline constexpr Text kCanMoney{"Платёжный пароль и переводы между аккаунтами",
                                "Payment password and transfers between accounts"};
inline constexpr Text kCanGuard{"Steam Guard: коды, подтверждения сделок, повторный вход",
                                "Steam Guard: codes, trade confirmations, relogin"};

}  // namespace quandrel::collaboratorsScreenTexts
