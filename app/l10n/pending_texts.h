#pragma once
// Texts of the approval wait: the screen, its account cards and set-up actions, the Steam
// banners it shows, and the fallback texts of the Steam and account calls it makes.
#include "l10n/app_localizations.h"

namespace quandrel::pendingTexts {

// ---- fallback texts of the calls ----
inline constexpr Text importMaFileFailed{"Не удалось импортировать mafile", "Failed to import the maFile"};
inline constexpr Text steamStateFailed{"Не удалось загрузить состояние Steam", "Could not load the Steam state"};
inline constexpr Text guardCodeFailed{"Не удалось получить код", "Could not get the code"};
inline constexpr Text tradeLinkFailed{"Не удалось получить ссылку для обмена", "Could not get the trade link"};

// ---- the authenticator file picker ----
inline constexpr Text maFileFilter{"Файл аутентификатора Steam", "Steam authenticator file"};
inline constexpr Text anyFileFilter{"Все файлы", "All files"};

// ---- title bar ----
inline constexpr Text title{"Ожидает одобрения", "Waiting for approval"};
inline constexpr Text guide{"Инструкция", "Guide"};
inline constexpr Text checkNow{"Проверить", "Check now"};
inline constexpr Text logOut{"Выйти", "Log out"};

// ---- body ----
inline constexpr Text fullGuide{"Подробная инструкция: как всё настроить с нуля",
                                "The full guide: setting everything up from scratch"};
inline constexpr Text connectSteam{"Подключить Steam", "Connect Steam"};
inline constexpr Text addAccount{"Добавить аккаунт", "Add account"};
inline constexpr const char* support = "Что-то не получается? Поддержка";

// Steps; the market's address stands between the two halves.
inline constexpr Text stepSteam{"Steam и мобильный аутентификатор", "Steam and the mobile authenticator"};
inline constexpr Text stepAccountBefore{"Аккаунт ", "A "};
inline constexpr Text stepAccountAfter{" с API-ключом", " account with its API key"};
inline constexpr Text payPasswordBefore{"Платёжный пароль ", "The "};
inline constexpr Text payPasswordAfter{"", " pay password"};
inline constexpr Text stepApproval{"Одобрение создателем сервиса", "Approval by the service creator"};
inline constexpr Text stepApprovalWaiting{"Данные переданы. Экран сменится сам, как только доступ одобрят.",
                                          "Everything is in. This screen changes by itself once access is approved."};

// Hero.
inline constexpr Text heroBefore{
    "Бот заработает, как только создатель сервиса одобрит ваш доступ. Для одобрения добавьте аккаунт ",
    "The bot starts working as soon as the service creator approves your access. To be approved, add a "};
inline constexpr Text heroAfter{" с API-ключом и платёжным паролем — создатель получит уведомление.",
                                " account with its API key and pay password — the creator is notified."};

// Team door.
inline constexpr Text teamIn{"Вы в команде «", "You are in the team «"};
inline constexpr Text teamText{
    "Торговля откроется после одобрения, а командная работа — уже сейчас: предложения, задачи, лента и люди.",
    "Trading opens after approval; team work is open now: proposals, tasks, the feed and the people."};
inline constexpr Text openTeam{"Открыть «Команду»", "Open «Team»"};

// ---- account card ----
inline constexpr Text deleteAccount{"Удалить аккаунт", "Delete account"};
inline constexpr Text payPasswordWaiting{"Платёжный пароль сохранён, проверка пройдёт позже",
                                         "Pay password saved, verification will follow"};
inline constexpr Text changePayPassword{"Изменить платёжный пароль", "Change pay password"};
inline constexpr Text setPayPassword{"Указать платёжный пароль", "Set pay password"};
inline constexpr Text checkPayPassword{"Проверить платёжный пароль", "Check pay password"};
inline constexpr Text steamLogin{"Войти в Steam по паролю", "Sign in to Steam with a password"};
inline constexpr Text chooseMaFile{"Выбрать .maFile", "Choose .maFile"};
inline constexpr Text steamOpenId{"Войти через Steam (подтвердить аккаунт)", "Sign in through Steam (verify account)"};
inline constexpr Text steamBoundNote{
    "Steam-аккаунт подтверждён — но этот вход только проверяет, что аккаунт ваш. Чтобы бот мог передавать вещи "
    "покупателям, нужен вход по паролю с кодом Steam Guard или файл .maFile.",
    "The Steam account is verified — but that sign-in only proves the account is yours. For the bot to hand items "
    "to buyers it needs a password sign-in with a Steam Guard code, or a .maFile."};

// ---- pay password dialog ----
inline constexpr Text payPasswordTitle{"Платёжный пароль", "Pay password"};
inline constexpr Text payPasswordTextBefore{"Задаётся в настройках ", "Set it in your "};
inline constexpr Text payPasswordTextAfter{
    ". Сохраните его здесь — бот проверит пароль контрольным переводом 1 ₽ туда и обратно, когда на балансе "
    "появятся свободные деньги. Ждать этого не нужно: доступ открывают и без проверки. Дальше пароль используется "
    "только для удержания комиссии с прибыли.",
    " settings. Save it here and the bot proves it with a 1 RUB transfer out and straight back, as soon as there "
    "are free funds on the balance. You do not have to wait for that: access is granted without it. After that the "
    "password is only used to collect the fee on profit."};
inline constexpr Text cancel{"Отмена", "Cancel"};
inline constexpr Text save{"Сохранить", "Save"};

// ---- delete dialog ----
inline constexpr Text deleteTitle{"Удалить аккаунт?", "Delete account?"};
inline constexpr Text deleteText{"Бот остановится, все настройки и Steam Guard данные для этого аккаунта будут удалены.",
                                 "The bot will stop, and all settings and Steam Guard data for this account will be "
                                 "deleted."};

// ---- trade hold banner ----
inline constexpr Text holdTitle{"Steam ограничил обмен до ", "Steam holds trading until "};
inline constexpr Text holdTextBefore{
    "После создания или переноса мобильного аутентификатора Steam 15 дней не даёт обмениваться. Пока ограничение "
    "не закончится, маркет не примет ссылку для обмена и аккаунт маркета не добавить — дальше по инструкции идти "
    "бесполезно. Ничего не удаляйте и не пересоздавайте: это только продлит ожидание. Вернитесь ",
    "After a mobile authenticator is created or moved, Steam blocks trading for 15 days. Until then the market will "
    "not accept the trade link and the market account cannot be added — following the guide further is pointless. "
    "Do not remove or recreate anything: that only restarts the wait. Come back on "};
inline constexpr Text holdTextAfter{" — бот всё помнит, аутентификатор уже у него.",
                                    " — the bot keeps everything, the authenticator is already with it."};

// ---- Steam Guard code card ----
inline constexpr Text codeTitle{"Steam Guard — код для входа", "Steam Guard — sign-in code"};
inline constexpr Text codeText{
    "Аутентификатор теперь у бота. Когда Steam просит код подтверждения при входе — введите этот. Нажмите на код, "
    "чтобы скопировать.",
    "The bot now holds the authenticator. When Steam asks for a confirmation code at sign-in, type this one. Tap "
    "the code to copy it."};
inline constexpr Text codeChangesIn{"Сменится через ", "Changes in "};
inline constexpr Text secondsShort{" с", " s"};
inline constexpr Text codeCopied{"Код скопирован", "Code copied"};
inline constexpr Text getTradeLink{"Получить ссылку для обмена", "Get the trade link"};
inline constexpr Text tradeLinkBefore{"Ссылка для обмена — вставьте её в профиль на ", "Trade link — paste it into your "};
inline constexpr Text tradeLinkAfter{"", " profile"};
inline constexpr Text copyTradeLink{"Скопировать ссылку", "Copy the link"};
inline constexpr Text tradeLinkCopied{"Ссылка для обмена скопирована", "Trade link copied"};

// ---- pages opened from the screen that come later ----
inline constexpr Text setupWizardTitle{"Первая настройка", "First-time setup"};
inline constexpr Text steamFirstTitle{"Steam и мобильный аутентификатор", "Steam and the mobile authenticator"};
inline constexpr Text sessionOnlyTitle{"Подключение сессии", "Connect a session"};
inline constexpr Text enableGuardTitle{"Включение Steam Guard", "Enable Steam Guard"};

}  // namespace quandrel::pendingTexts
