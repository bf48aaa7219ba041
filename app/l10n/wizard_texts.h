/*
 * Holds the wizard's wording as compile-time constants, with no logic of its own. A Text carries
 * the Russian wording first and the English second, while a plain const char* has one Russian
 * wording. Sentences with a value inside are cut into Before and After or numbered pieces, which
 * have to be joined in order with the value between them. Spaces, quotes and brackets at a cut
 * belong to the pieces, so nothing may be trimmed before joining. Being inline, the constants can
 * be included from many sources without clashing at link time.
 */
#pragma once
// Texts of the setup wizard: its frame, the market account form and the Steam, lis-skins and
// closing steps. Texts that name a site host come in pieces; the host stands between them.
#include "l10n/app_localizations.h"

namespace quandrel::wizardTexts {

// ---- frame ----
inline constexpr Text skip{"Пропустить", "Skip"};
inline constexpr Text guide{"Не знаете, с чего начать? Подробная инструкция", "Not sure where to start? Read the guide"};
// "Шаг N из 4": the number stands between the pieces.
inline constexpr Text stepBefore{"Шаг ", "Step "};
// With 2 in the middle the pieces give "Шаг 2 из 4" and "Step 2 of 4". The total is part of the
// wording, so a change in the number of steps has to be made here by hand, in both languages.
inline constexpr Text stepAfter{" из 4", " of 4"};
inline constexpr Text next{"Далее", "Next"};

// ---- step 0: Steam first ----
inline constexpr Text steamFirstHeading{"Сначала подключите Steam", "Connect Steam first"};
// Claims two things at once, the connection and the authenticator, so it is true only when both
// are in place; steamFirstWhy is the wording for a user who has yet to do this.
inline constexpr Text steamFirstReady{"Steam подключён, аутентификатор создан.",
                                      "Steam is connected and the authenticator is created."};
// Adjacent literals are glued together by the compiler with nothing added, so the space that ends
// a source line is what keeps two words apart. This holds for the other long texts below too.
inline constexpr Text steamFirstWhy{
    "Маркет работает только с аккаунтом Steam, у которого включён мобильный аутентификатор. Бот создаст его сам — "
    "это первый шаг.",
    "The market works only with a Steam account that has the mobile authenticator on. The bot creates it itself — "
    "this is the first step."};
inline constexpr Text steamFirstContinue{"Продолжить", "Continue"};
inline constexpr Text connectSteam{"Подключить Steam", "Connect Steam"};
inline constexpr Text haveAuthenticator{"У меня уже есть аутентификатор или .maFile",
                                        "I already have an authenticator or a .maFile"};
// Asked before a Steam setup already attached to a market account is dropped.
inline constexpr Text forgetSteam{"Вход в этот аккаунт Steam будет забыт. Продолжить?",
                                  "The sign-in to this Steam account will be forgotten. Continue?"};
inline constexpr Text cancel{"Отмена", "Cancel"};

// ---- step 1: the market account ----
inline constexpr Text addHeadingBefore{"Добавьте аккаунт ", "Add a "};
// English puts a word after the host, "Add a " + host + " account", so the heading needs a piece
// on each side of it.
inline constexpr Text addHeadingAfter{"", " account"};
inline constexpr Text addExplainBefore{
    "API-ключ лежит в подвале ", "The API key is in your profile settings on "};
// Opens with the punctuation that follows the host, a colon in Russian and a full stop in English,
// so no space may be put between the host and this piece.
inline constexpr Text addExplainAfter{
    ": прокрутите страницу в самый низ, колонка «Инструменты» → «API» (в меню профиля его нет). Steam Guard для "
    "автоматических сделок настроим следующим шагом — можно пропустить и сделать позже.",
    ". We'll set up Steam Guard for automatic trades in the next step — you can skip it and do it later."};
inline constexpr Text nameLabel{"Название (для себя)", "Name (for yourself)"};
inline constexpr Text keyLabelBefore{"API-ключ ", ""};
// The host leads in English (host + " API key") and ends the label in Russian ("API-ключ " +
// host). Both pieces have to be used whatever the language.
inline constexpr Text keyLabelAfter{"", " API key"};
inline constexpr Text payPasswordLabel{"Платёжный пароль", "Payment password"};
inline constexpr Text payPasswordHelpBefore{"Задаётся в настройках ", "Set it in your "};
// Tells the user what will happen to their money: a 1 RUB transfer out and back as proof, then use
// for the fee alone. It also says that access does not wait for the proof. If the service changes
// any of this, both wordings have to follow.
inline constexpr Text payPasswordHelpAfter{
    ". Сохраните его здесь — бот проверит пароль контрольным переводом 1 ₽ туда и обратно, когда на балансе "
    "появятся свободные деньги. Ждать этого не нужно: доступ открывают и без проверки. Дальше пароль используется "
    "только для удержания комиссии с прибыли.",
    " settings. Save it here and the bot proves it with a 1 RUB transfer out and straight back, as soon as there are "
    "free funds on the balance. You do not have to wait for that: access is granted without it. After that the "
    "password is only used to collect the fee on profit."};
inline constexpr Text currencyLabel{"Валюта", "Currency"};
inline constexpr Text fillNameAndKey{"Заполните название и API-ключ", "Fill in the name and API key"};
inline constexpr Text enterPayPasswordBefore{"Укажите платёжный пароль ", "Enter the "};
// Same split as the key label: "Enter the " + host + " payment password" in English, with the host
// at the end in Russian.
inline constexpr Text enterPayPasswordAfter{"", " payment password"};
// The server's reason stands between the pieces.
inline constexpr Text payPasswordNotSavedBefore{"Аккаунт добавлен, но платёжный пароль не сохранился (",
                                                "The account was added, but the payment password was not saved ("};
// Closes the bracket that payPasswordNotSavedBefore opens, so the two change together. The account
// already exists when this is shown, which is why the user is sent to the account screen and not
// told to submit the form again. The tab is quoted by name, so renaming it means editing this
// text.
inline constexpr Text payPasswordNotSavedAfter{
    "). Укажите его на экране аккаунта во вкладке «Платёжный пароль».",
    "). Set it on the account screen, in the «Pay password» tab."};

// ---- step 2: Steam connection ----
inline constexpr Text steamHeading{"Подключение Steam", "Connect Steam"};
// The account's label stands between the pieces.
inline constexpr Text steamExplainBefore{"Аккаунт «", "Account \""};
// Starts with the closing quote of the label: a label Main gives «Main» in Russian and "Main" in
// English. The three ways listed match the captions chooseMaFile, enableWithoutFile and
// sessionOnly, so adding or dropping a way means changing the count and the list here.
inline constexpr Text steamExplainAfter{
    "» создан. Подключите Steam — без этого бот не сможет передавать проданные вещи и не запустится. Три способа: "
    "загрузить .maFile — бот сам подтверждает сделки; подключить Steam Guard без файла; или просто войти в Steam и "
    "подтверждать каждую сделку в приложении Steam на телефоне.",
    "\" created. Connect Steam — without it the bot cannot hand over sold items and will not start. Three ways: "
    "upload a .maFile and the bot confirms trades itself; connect Steam Guard without a file; or just sign in to "
    "Steam and confirm each trade in the Steam app on your phone."};
inline constexpr Text sessionConnected{"Сессия подключена", "Session connected"};
inline constexpr Text guardConnected{"Steam Guard подключён", "Steam Guard connected"};
// One text in both languages: Steam's name, the account's label and the market host stand between.
inline constexpr const char* waitingSteam1 = "Steam «";
// The full order is waitingSteam1, Steam's name, waitingSteam2, the account's label,
// waitingSteam3, the market host, waitingSteam4. Each « is closed by the piece after it, so
// swapping the two names still gives well-formed but false text.
inline constexpr const char* waitingSteam2 = "» уже подключён заранее — подключать его снова не нужно. Он перенесётся на «";
inline constexpr const char* waitingSteam3 = "» сам, как только ";
// Names the condition for the move, the API key belonging to the same Steam account, and the way
// out when the key is refused: replace it on the account's card.
inline constexpr const char* waitingSteam4 =
    " подтвердит, что ключ API этого аккаунта принадлежит тому же Steam. Если ключ не принят, замените его в "
    "карточке аккаунта: после замены Steam перенесётся сразу.";
inline constexpr const char* checkAgain = "Проверить снова";
inline constexpr Text chooseMaFile{"Выбрать .maFile", "Choose .maFile"};
// Ends in a colon and a space, ready for the chosen file's name to follow directly.
inline constexpr Text chosenFile{"Выбран: ", "Chosen: "};
inline constexpr Text enableWithoutFile{"Включить без файла", "Enable without a file"};
// This caption is quoted in loginStepsTitle, loginStepsBody and tipShield, in places by its first
// words only. Renaming the button means editing those texts too, or they will point at a button
// that is not there.
inline constexpr Text sessionOnly{"Только сессия (подтверждать на телефоне)", "Session only (confirm on phone)"};
inline constexpr Text skipAndContinue{"Пропустить и продолжить", "Skip and continue"};
inline constexpr Text loginStepsTitle{"«Только сессия»: как войти в Steam", "\"Session only\": how to sign in to Steam"};
// One string with a line break after each instruction but the last, so whatever shows it must keep
// the breaks or split on them. The order follows the sign-in: button, login and password, code,
// warnings, then the confirmations that come with later sales.
inline constexpr Text loginStepsBody{
    "Нажмите «Только сессия (подтверждать на телефоне)».\n"
    "Введите логин Steam (имя аккаунта, не почту и не ник) и пароль.\n"
    "Откройте приложение Steam на телефоне → Steam Guard и введите сюда 5-значный код. Если Steam Guard у вас по "
    "почте — введите код из письма.\n"
    "Если бот сам попросит подтвердить вход в приложении Steam — нажмите там «Подтвердить вход»; иначе вводите только "
    "код. Если Steam покажет «Unusual sign in attempt» и спросит, где и зачем вы входите, — ничего не выбирайте, "
    "закройте экран и напишите нам: на такие одобрения Steam отвечает блокировкой аккаунта.\n"
    "Вход по QR-коду бот не использует и никогда не попросит — если кто-то прислал вам QR «от Vovuzuro», это "
    "мошенники.\n"
    "Дальше каждую продажу подтверждайте в приложении Steam в течение 6 минут, иначе маркет отменит сделку.",
    "Tap \"Session only\".\n"
    "Enter the Steam login (the account name, not the email or nickname) and the password.\n"
    "Open the Steam app on your phone → Steam Guard and type the 5-character code here. If your Steam Guard is by "
    "email, type the code from the email.\n"
    "Do not approve the sign-in in the Steam app — only the code. If Steam shows \"Unusual sign in attempt\" and asks "
    "where and why you are signing in, pick nothing, close the screen and contact us: Steam answers such approvals "
    "by locking the account.\n"
    "The bot never uses QR sign-in and will never ask for it — a QR code \"from Vovuzuro\" is a scam.\n"
    "From then on, confirm each sale in the Steam app within 6 minutes, or the market cancels the trade."};
// Gives no figure, so the size limit can change without touching this text.
inline constexpr Text maFileTooLarge{"Файл слишком большой для .maFile", "The file is too large for a .maFile"};

// ---- step 3: the lis-skins key (one text in both languages) ----
inline constexpr const char* lisHeading = "Ключ lis-skins — обязательно";
// Promises that the key only reads the purchase history and is stored encrypted. It also explains
// the cost of going without: purchase price, profit and fee become market estimates.
inline constexpr const char* lisExplain =
    "С ключом бот берёт цену каждой купленной копии из вашей истории покупок на lis-skins. Без него цена закупки, "
    "прибыль и комиссия сервиса — только оценка рынка. Ключ только читает историю покупок: бот ничего не покупает и "
    "не выводит. Хранится в зашифрованном виде.";
// The lis-skins host and the account's label stand between the pieces.
inline constexpr const char* lisTipSignIn1 = "Войдите на ";
// Joined as lisTipSignIn1, host, lisTipSignIn2, label, lisTipSignIn3. The last piece closes the
// quote opened here and ends the sentence.
inline constexpr const char* lisTipSignIn2 = " через Steam — тем же аккаунтом, что подключён к «";
inline constexpr const char* lisTipSignIn3 = "».";
// The 100 $ is a condition for creating the key on the site, needed only at that moment; this is
// wording and checks nothing.
inline constexpr const char* lisTipKey =
    "В профиле откройте раздел «API» и создайте ключ. На балансе lis-skins в этот момент должно быть не меньше 100 $ "
    "— держать их там потом не нужно.";
inline constexpr const char* lisTipPaste = "Скопируйте ключ целиком и вставьте ниже.";
// Says both checked and saved, so it fits only after both have succeeded.
inline constexpr const char* lisSaved = "Ключ lis-skins проверен и сохранён: цены закупки считаются по вашим покупкам.";
inline constexpr Text lisKeyLabel{"API-ключ lis-skins", "API-ключ lis-skins"};
inline constexpr const char* lisSave = "Проверить и сохранить";
inline constexpr const char* lisTooShort = "Вставьте ключ целиком — он длинный.";

// ---- step 4: how the bot works from here ----
inline constexpr Text closingHeading{"Дальше бот всё делает сам", "From here the bot does everything"};
inline constexpr Text tipAuto{
    "Бот сам находит всё, что лежит на аккаунте, и выставляет на продажу по рыночной цене. Выбирать предметы и "
    "задавать цену или порог не нужно.",
    "The bot finds everything on the account and lists it at the market price. No picking items, no prices or floors "
    "to set."};
// The 7 days are Steam's trade lock, written into both wordings as plain text.
inline constexpr Text tipLock{
    "Купленное Steam держит 7 дней под трейд-локом. Бот запомнит цену закупки и выставит эти вещи сам, как только "
    "блокировка спадёт.",
    "Steam trade-locks new purchases for 7 days. The bot records what they cost and lists them itself the moment the "
    "lock lifts."};
// Two conditions stand before the start, a finished setup and the approved access, so a bot that
// is not running yet may simply be waiting for the second.
inline constexpr Text tipStart{
    "Бот запустится сам, как только аккаунт настроен и создатель сервиса одобрил доступ. Нажимать ничего не нужно.",
    "The bot starts on its own once the account is set up and the service's creator has approved access. Nothing to "
    "press."};
// The 6 minutes also stand in the last line of loginStepsBody, in both languages. Change the
// figure in both texts together, or the wizard will give two different deadlines.
inline constexpr Text tipShield{
    "С .maFile сделки подтверждаются автоматически. Если подключили «Только сессию» — подтверждайте каждую продажу в "
    "приложении Steam в течение 6 минут.",
    "With a .maFile trades are confirmed automatically. With \"Session only\", confirm each sale in the Steam app "
    "within 6 minutes."};
inline constexpr Text tipPause{
    "Хотите оставить какой-то скин себе — выключите у него продажу в списке «Скины». Это единственное, что делается "
    "вручную.",
    "Want to keep a skin? Switch its selling off in the Skins list. That is the only thing done by hand."};
// The sum of 5 000 ₽ is repeated in firstPlan and, without the space and the sign, in
// firstPlanRequest. All three have to name the same sum, or the plan asked for will differ from
// the one promised.
inline constexpr const char* tipBasket =
    "Бот продаёт то, что лежит на аккаунте. Первую закупку сделайте сами: zirudorа соберёт план на 5 000 ₽ из списка "
    "«Арбитраж» — покупаете вы, бот ничего не покупает.";
inline constexpr const char* firstPlan = "План первой закупки на 5 000 ₽";
// Worded as a user's question, unlike the captions around it, and Russian whatever the interface
// language.
inline constexpr const char* firstPlanRequest = "что купить на 5000";
inline constexpr Text done{"Готово", "Done"};

}  // namespace quandrel::wizardTexts
