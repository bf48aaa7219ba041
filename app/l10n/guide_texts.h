/*
 * Keeps the guide's wording as compile-time constants: Russian and English pairs first, then plain
 * Russian strings for the course controls. The steps form one ordered array, and a step's
 * zero-based position doubles as the number that other steps quote in their prose, so order is
 * part of the content. Brace words sit in titles, bodies and link labels alike and must be
 * replaced before display. The pairs use the type from the included header, while the Russian-only
 * strings are raw UTF-8 pointers that pass through g to become a QString. Nothing here changes at
 * run time.
 */
#pragma once
// The newcomer guide's texts: the introduction and the 21 steps (title and body, whose lines are
// paragraphs) in Russian and English, with the labels of their links and clips. The guide picks
// the language of its surroundings; the rest of the panel speaks Russian. A step's words in
// braces name a site or venue ({market}, {aim}, {aimName}, {tradeit}, {avan}) and are filled in
// from the hosts table.
#include "l10n/app_localizations.h"

namespace quandrel::guideTexts {

// A single paragraph: the source lines are split only for width and joined by the compiler, with a
// trailing space inside the literal and no \n, unlike the step bodies. Russian comes first and
// English second here and in every other pair below. The comma after the Russian half is all that
// keeps the languages apart: without it, adjacent literals merge and the English runs on inside
// the Russian text. There are no brace words in it, so filling in names leaves it unchanged.
inline constexpr Text kIntro{
    "Весь путь по шагам — от «я вообще не знаю, что такое скины» до первой купленной вещи, которую бот "
    "продаст сам. Что у вас уже есть, то пропускайте.",
    "The whole path, step by step — from \"I have no idea what a skin is\" to the first item you buy and the bot "
    "sells for you. Skip whatever you already have."};

// Initialised by position: the outer braces are the step, the first inner pair is the title and
// the second the body. Both fields have the same type, so swapping their order here, or the two
// pairs in an entry, still compiles and shows the body as a heading. A new field belongs at the
// end, otherwise all 21 initialisers shift. The step holds no reference to its links or clips, and
// the label constants further down name no step, so moving an entry does not move its labels
// along.
struct StepText {
    // One line without \n, but not always plain text: the titles of steps 4, 5 and 6 contain
    // {market}, so titles need the same filling as bodies or the reader sees the braces. A title
    // can also be a reference target. Step 13 sends the Russian reader to the step «Обмен через
    // Tradeit» by name, which is the title of step 15, so renaming that title means editing the
    // body of step 13 too.
    Text title;
    // Paragraphs are separated by \n, and the last one carries none: step 10 has one \n in each
    // language and so two paragraphs. Ending a body with \n would give a plain split an empty
    // extra paragraph, and leaving one out in the middle runs two paragraphs together without a
    // space. The languages need not match in count: step 4 has five paragraphs in Russian and four
    // in English, so a paragraph index from one language means nothing in the other. Anything tied
    // to a paragraph has to be set for each language.
    Text body;
};

// The numbers in the entries' comments are array indices, and the prose relies on them: step 3
// sends owners of a .maFile to step 9, step 6 points to step 8, step 8 points back to steps 3, 5,
// 6 and 7, and step 9 to step 3. Inserting, removing or moving an entry means correcting these
// references in both languages, as the compiler cannot check them. They count from zero, so a
// display that numbered the first step 1 would put each reference one off. The length is deduced
// from the entries, so take it from the array.
inline constexpr StepText kSteps[] = {
    // 0
    {{"Что это такое и на чём зарабатывают", "What this is and where the money comes from"},
     {
        "Скины — это раскраски оружия в CS2. В игре они ничего не меняют, но их покупают и продают за настоящие деньги.\n"
        "Steam — магазин игр. Скины лежат в инвентаре Steam, как вещи в рюкзаке.\n"
        "Продают всегда на маркете ({market}): там скины уходят быстрее и дороже.\n"
        "Покупают там, где дешевле: на Lis-skins и ещё четырёх площадках ({aimName}, Tradeit, Waxpeer, Avan). Бот сравнивает все пять и показывает самую низкую цену.\n"
        "Заработок — разница минус комиссии: купили за 700 ₽, продали за 1 000 ₽.\n"
        "Бот круглосуточно держит вещи по лучшей цене, сам отдаёт их покупателю и показывает, что и где стоит купить. Ваши деньги он никогда не тратит.\n"
        "Доход не гарантирован: цены падают так же, как растут.",
        "Skins are weapon finishes in CS2. They change nothing in the game, but people buy and sell them for real money.\n"
        "Steam is the games shop; skins sit in your Steam inventory like things in a backpack.\n"
        "Selling always happens on the market ({market}), where skins sell faster and dearer.\n"
        "Buying happens where it is cheaper: lis-skins and four other venues ({aimName}, Tradeit, Waxpeer, Avan). The bot compares all five and shows the lowest price.\n"
        "You earn the difference less the fees: bought for 700, sold for 1,000.\n"
        "The bot holds your items at the best price around the clock, hands them to the buyer and shows what is worth buying and where. It never spends your money.\n"
        "Income is not guaranteed: prices fall as well as rise."}},
    // 1
    {{"Что понадобится", "What you need"},
     {
        "Телефон с приложением Steam — им подтверждаются сделки. Обязательно.\n"
        "Аккаунт Steam с установленной CS2 (бесплатной версии достаточно).\n"
        "Деньги на закупку. Начать можно с любой суммы, но с 5–10 тысяч ₽ комиссии съедают меньшую долю.\n"
        "Номер телефона для привязки к Steam.\n"
        "Около часа времени — почти всё уйдёт на регистрации на чужих сайтах.",
        "A phone with the Steam app — trades are confirmed with it. Required.\n"
        "A Steam account with CS2 installed (the free version is enough).\n"
        "Money to buy with. Any amount works, but at 5–10 thousand roubles the fees take a smaller share.\n"
        "A phone number to link to Steam.\n"
        "About an hour, almost all of it signing up on other people’s sites."}},
    // 2
    {{"Аккаунт Steam", "A Steam account"},
     {
        "Если аккаунт Steam уже есть — пропустите этот шаг.\n"
        "Зарегистрируйтесь, подтвердите почту, установите Steam и войдите в него.\n"
        "Найдите в магазине Counter-Strike 2 и установите — игра бесплатная.\n"
        "Steam не даёт торговать с аккаунта, на который ни разу не клали деньги: один раз пополните кошелёк Steam примерно на 5 долларов (правило Valve).",
        "Skip this step if you already have one.\n"
        "Sign up, confirm your e-mail, install Steam and sign in.\n"
        "Find Counter-Strike 2 in the shop and install it; it is free.\n"
        "Steam does not let an account trade until money has been put on it once: top the Steam wallet up by about 5 dollars (Valve's rule)."}},
    // 3
    {{"Регистрация в Vovuzuro и мобильный аутентификатор", "Sign up to Vovuzuro and get the mobile authenticator"},
     {
        "Маркет работает только с аккаунтом Steam, у которого есть мобильный аутентификатор, поэтому этот шаг идёт раньше маркета.\n"
        "Зарегистрируйтесь в Vovuzuro по почте и паролю (веб, Windows или Android — аккаунт один) и нажмите «Подключить Steam».\n"
        "Войдите в Steam: логин (имя аккаунта, не почта), пароль и код, который Steam пришлёт на почту или покажет в своём приложении.\n"
        "Пароль нигде не хранится, вход по QR-коду не используется.\n"
        "Нажмите «Отправить SMS» — код придёт на привязанный номер. Если номера нет, добавьте его в Steam.\n"
        "Бот создаст аутентификатор, покажет код восстановления (он начинается с R) и даст сохранить .maFile.\n"
        "Запишите код и отметьте «Я записал код восстановления».\n"
        "Не включайте аутентификатор в приложении Steam «для себя»: его ключи не достать, а удалить и создать заново — это 15 дней без обменов и ещё 7.\n"
        "Если аутентификатор уже стоит на телефоне, выберите «Перенести аутентификатор в бот по SMS» (бот сам подтверждает обмены, впереди 15 дней ожидания) или «Оставить телефон — дать боту только сессию» (без ожидания, каждую продажу подтверждаете в приложении Steam).\n"
        "Если есть .maFile — нажмите «У меня уже есть аутентификатор или .maFile» и загрузите файл на шаге 9.\n"
        "СТОП НА 15 ДНЕЙ: после создания или переноса аутентификатора Steam на 15 дней запрещает обмены — маркет не примет ссылку для обмена, и аккаунт маркета не добавится.\n"
        "Дальше не идите и ничего не создавайте заново. Дата, когда можно продолжить, и код Steam Guard — на странице ожидания одобрения.",
        "The market only works with a Steam account that has the mobile authenticator, so this comes first.\n"
        "Sign up to Vovuzuro with e-mail and password (web, Windows or Android: one account) and connect Steam.\n"
        "Sign in to Steam with your login (the account name, not the e-mail), password and the code Steam sends. The password is stored nowhere; QR sign-in is never used.\n"
        "Ask for the SMS code to the linked phone (add a number in Steam if there is none).\n"
        "The bot creates the authenticator, shows the recovery code (it starts with R) and lets you save the .maFile. Write the code down and tick that you did.\n"
        "Never turn the authenticator on in the Steam app yourself: its keys cannot be obtained, and redoing it costs 15 days without trading plus 7.\n"
        "Already have it on your phone? Move it to the bot by SMS (the bot confirms trades, 15 days of waiting) or keep the phone and give the bot a session only (no waiting, you confirm each sale in the Steam app). Have a .maFile? Load it at step 9.\n"
        "STOP FOR 15 DAYS: after the authenticator is created or moved, Steam blocks trading for 15 days and the market account cannot be added. Go no further and redo nothing; the date to continue is on the waiting page."}},
    // 4
    {{"Аккаунт на {market}", "A {market} account"},
     {
        "{market} — площадка, где бот продаёт.\n"
        "Входите кнопкой «Войти через Steam» — отдельного пароля нет.\n"
        "В настройках профиля укажите ссылку для обмена Steam: без неё площадка не сможет передавать предметы.\n"
        "Положите на баланс маркета хотя бы 1 ₽ — ОБЯЗАТЕЛЬНО: проверка платёжного пароля переводит 1 ₽ туда и сразу обратно.\n"
        "Баланс открывается нажатием на сумму вверху страницы: пополнение, вывод, история.",
        "{market} is where the bot sells. Sign in through Steam; there is no separate password.\n"
        "Set your Steam trade link in the profile settings, or the venue cannot hand items over.\n"
        "Put at least 1 ₽ on the market balance — REQUIRED: the pay-password check moves 1 ₽ there and straight back.\n"
        "Click the sum at the top of the page for the balance: top-up, withdrawal, history."}},
    // 5
    {{"API-ключ {market}", "The {market} API key"},
     {
        "Ключ — длинная строка из букв и цифр: с ним бот меняет цены и выставляет предметы.\n"
        "Он в самом низу сайта {market}: подвал, первая колонка «Инструменты», верхняя ссылка API. В меню профиля его нет.\n"
        "Прямой адрес — страница API маркета, кнопка ниже.\n"
        "Нажмите кнопку, которая выдаёт ключ, и скопируйте всю строку.\n"
        "Для каждого торгового аккаунта нужен свой ключ.\n"
        "Ключом нельзя вывести деньги — для вывода нужен платёжный пароль.\n"
        "Если ключ утёк — перевыпустите его там же и впишите здесь заново.\n"
        "Заменить ключ, не удаляя аккаунт: «Аккаунты» → аккаунт → строка ключа маркета → «Заменить».\n"
        "Бот проверит, что маркет принимает новый ключ и что он от того же аккаунта; затраты, настройки и Steam Guard сохранятся.",
        "The key is a long string of letters and digits that lets the bot change prices and list items.\n"
        "It is at the very bottom of {market}: the footer, first column, the API link — not in the profile menu. The button below opens the page directly.\n"
        "Issue the key there and copy the whole string; each trading account needs its own.\n"
        "The key cannot withdraw money. If it leaks, reissue it and enter the new one; to replace it keep the account and use the market key row's Replace."}},
    // 6
    {{"Платёжный пароль {market}", "The {market} pay password"},
     {
        "Платёжный пароль — второй, отдельный пароль на маркете, которым подтверждаются переводы денег.\n"
        "Им бот берёт комиссию с уже полученной прибыли и переводит деньги между вашими аккаунтами. Торговать с ним бот не может.\n"
        "Задаётся в настройках маркета: безопасность, платёжный пароль (pay_pass).\n"
        "В приложении его вводят в мастере при добавлении аккаунта (шаг 8), на вкладке «Платёжный пароль» карточки аккаунта или в разговоре («ввести платёжный пароль»).\n"
        "После сохранения сервис переводит 1 ₽ на служебный аккаунт и сразу обратно — так видно, что пароль работает.\n"
        "Если денег нет или площадка их заморозила, проверка повторится сама, а доступ её не ждёт.\n"
        "Для проверки на балансе маркета должен лежать хотя бы 1 ₽.\n"
        "Баланс и вывод (его подтверждает этот пароль) открываются нажатием на сумму вверху страницы маркета.\n"
        "Во что обходится цепочка: около 1% за пополнение Lis-skins, 5% с продажи (уже вычтены из пришедшего) и 5% один раз при выводе. Безубыток — +6,3% к закупке, если деньги остаются на маркете, и +11,9%, если их выводить.\n"
        "Выручка приходит через несколько дней: площадка её придерживает.",
        "The pay password is a second, separate market password that confirms money transfers.\n"
        "The bot uses it to collect the fee from profit already made and to move money between your accounts; it cannot trade with it.\n"
        "Set it in the market's security settings (pay_pass) and enter it when adding the account, on the account's pay password tab or in the conversation.\n"
        "After saving, the service moves 1 ₽ to a service account and straight back; keep at least 1 ₽ on the market balance for that. Frozen or missing money only delays the check.\n"
        "The chain costs about 1% to top up lis-skins, 5% on a sale and 5% once on a withdrawal: break-even is +6.3% over the purchase if the money stays on the market, +11.9% if withdrawn.\n"
        "Proceeds arrive after a few days because the venue holds them."}},
    // 7
    {{"Где покупать: пять площадок", "A lis-skins account"},
     {
        "Везде входите через Steam — тем же аккаунтом и с той же ссылкой для обмена.\n"
        "Начните с Lis-skins, остальные площадки добавляйте, когда их называют выгодные строки.\n"
        "Lis-skins — самый большой выбор, цены в долларах. Рубли — по курсу площадки (курс USDT/RUB криптобиржи Rapira, бот читает его каждые 5 минут) плюс около 1% за пополнение; точно в рублях бот считает по вашим пополнениям из «Пополнения и курс».\n"
        "{aimName} — цены в рублях, комиссия около 1%.\n"
        "Tradeit берёт сверху около 6% при покупке за деньги и нужен для отдельной тактики «Обмен через Tradeit».\n"
        "Waxpeer не берёт комиссии с покупателя, но пополнение обходится примерно в 8%.\n"
        "Avan берёт около 2,3% за пополнение через СБП.\n"
        "Все эти комиссии уже учтены в цифре прибыли каждой строки.\n"
        "Ключ API Lis-skins обязателен. С ним бот берёт цену каждой копии из истории покупок, без него закупка, прибыль и комиссия — оценки. zirudorа первым делом напоминает о нём в каждом ответе о покупках, сделках, прибыли и комиссии, а в «Не настроено» его нельзя отложить.\n"
        "Как получить: войдите на Lis-skins тем же аккаунтом Steam и создайте ключ в разделе API профиля — на балансе в этот момент должно быть не меньше 100 $.\n"
        "Потом добавьте его в Vovuzuro: шаг мастера «Ключ lis-skins», аккаунт → «Ключ lis-skins» → «Добавить» или «добавить ключ lis-skins» в разговоре. Один ключ на аккаунт бота; он нужен только для чтения истории покупок и хранится зашифрованным.\n"
        "Кто покупает на {aimName} или Waxpeer, добавьте и их ключи.\n"
        "Покупки на Tradeit и Avan бот узнаёт по обмену Steam, которым пришла вещь, — по цене, которую площадка тогда просила.",
        "Sign in to lis-skins through Steam, with the same account and trade link.\n"
        "Prices are in dollars; roubles go at the venue's own rate plus about 1% for a top-up, and the bot counts roubles exactly from the top-ups you enter.\n"
        "The lis-skins API key is required: with it the bot takes each copy's real purchase price, without it cost, profit and fee are estimates.\n"
        "Create the key in the API section of your lis-skins profile (the balance must hold at least 100 $ at that moment), then add it in Vovuzuro: the wizard's lis-skins key step, or account → lis-skins key → Add.\n"
        "One key per bot account; it only reads the purchase history and is stored encrypted."}},
    // 8
    {{"Аккаунт маркета в Vovuzuro", "The market account in Vovuzuro"},
     {
        "Нажмите в Vovuzuro «Добавить аккаунт маркета» и укажите название, API-ключ и платёжный пароль из шагов 5 и 6, а также валюту баланса маркета (обычно RUB): неверная валюта портит всю статистику.\n"
        "Steam, подключённый на шаге 3, переходит к этому аккаунту вместе с аутентификатором.\n"
        "Следующий шаг мастера — ключ Lis-skins (шаг 7); «Далее» откроется, только когда Lis-skins примет ключ.\n"
        "Закрытый мастер найдётся снова на экране ожидания одобрения, в «Аккаунтах» и в разговоре.",
        "Add the market account in Vovuzuro with a name, the API key and pay password of steps 5 and 6, and the currency of the market balance (usually RUB): a wrong currency spoils all statistics.\n"
        "The Steam connected at step 3 moves to this account with its authenticator.\n"
        "The next wizard step is the lis-skins key; Next opens only once lis-skins accepts it. A closed wizard is found again on the waiting page, in Accounts and in the conversation."}},
    // 9
    {{"Подключение Steam к боту", "Connecting Steam to the bot"},
     {
        "Пропустите этот шаг, если Steam подключён на шаге 3.\n"
        "API-ключ ставит цену, но отдаёт вещь покупателю только Steam: без него проданное зависает, а это ведёт к блокировке продаж.\n"
        "С .maFile: аккаунт → вкладка «Steam Guard» → «Импортировать .maFile» (в мастере — «Выбрать .maFile»). Работает везде, в браузере тоже.\n"
        "Без аутентификатора или с Guard по почте: «Включить без файла» — бот создаст мобильный аутентификатор, покажет код восстановления и даст .maFile (как SDA). Нужен привязанный телефон, придёт SMS.\n"
        "С аутентификатором на телефоне: «Только сессия (подтверждать на телефоне)» — бот отправляет обмены, а вы подтверждаете их в приложении Steam.\n"
        "Для входа нужны логин, пароль и код с вкладки Steam Guard (или подтверждение в приложении Steam, когда бот его попросит).\n"
        "Если Steam показывает «Unusual sign in attempt» с вопросами — ничего не отвечайте и закройте окно.\n"
        "Вход по QR-коду не используется.\n"
        "После этого каждую продажу нужно подтвердить в приложении Steam в течение 6 минут, иначе маркет её отменит.\n"
        "Пароль Steam не хранится ни при одном из этих способов.",
        "Skip this if Steam was connected at step 3.\n"
        "The API key sets the price, but only Steam hands the item to the buyer: without it sold items stall and selling gets blocked.\n"
        "With a .maFile: account → Steam Guard → import the .maFile. With no authenticator: turn it on without a file, and the bot creates one and gives you the .maFile (an SMS comes to the linked phone).\n"
        "With the authenticator on your phone: session only, and you confirm each sale in the Steam app within 6 minutes, or the market cancels it.\n"
        "If Steam asks questions about an unusual sign-in attempt, answer nothing and close the window. QR sign-in is never used, and the Steam password is never stored."}},
    // 10
    {{"Одобрение доступа", "Access approval"},
     {
        "Когда указаны API-ключ и платёжный пароль, заявка уходит владельцу сервиса — он открывает доступ вручную.\n"
        "До одобрения бот не запускается и ваших вещей не касается.",
        "Once there is an API key and a pay password, the request goes to the service owner, who opens access by hand.\n"
        "Until then the bot does not start and does not touch your items."}},
    // 11
    {{"Как устроено приложение: zirudorа, разговор и окна", "How the app is laid out: the dorudod and the windows"},
     {
        "В центре рабочего стола — zirudorа. Её цвет — состояние бота: зелёный — работают все аккаунты, жёлтый — часть, красный — ни один. Под ней итоги за 24 часа: продажи, баланс, деньги в холде.\n"
        "Нажмите на zirudorу — откроется разговор. Спрашивайте простыми словами («что купить на 10000», «продажи за неделю», «почему не продаётся азимов»): ответ строится по цифрам самого бота, с кнопками.\n"
        "Без ключа Lis-skins (или ключей {aimName} и Waxpeer, если покупаете там) zirudorа первым делом говорит об этом в ответах о покупках, сделках, прибыли и комиссии и предлагает добавить ключ; «Что не настроено» перечисляет, чего не хватает.\n"
        "Меню разделов — кнопка «Знаки» в разговоре (на компьютере ещё цифры 1–9). Во внутреннем кольце — ежедневные разделы «Обзор», «Арбитраж», «Аналитика», «Скины», «Аккаунты», «Балансы», во внешнем — остальные (например, «Бизнес», «Пополнения и курс», «Комиссия сервиса»).\n"
        "Наведите на кнопку (на телефоне — подержите её), и zirudorа одной фразой скажет, для чего она.\n"
        "Каждый раздел открывается своим окном, открытых окон может быть несколько.\n"
        "На компьютере окно двигается за заголовок и меняет размер за края и углы. Три точки: на весь экран и обратно (верхняя), свернуть (левая), закрыть (правая, красная). Окно, отпущенное у левого или правого края, занимает половину экрана; «Раскладка окон» ставит открытые окна в ряд — главное в центре или слева — или сеткой.\n"
        "На телефоне два окна стоят одно над другим с подвижным разделителем: нажатие на имя внизу показывает это окно одно, второе нажатие — оба; окно, показанное одно, листается к следующему, ничего не теряется.\n"
        "В нижней полосе — маленькая zirudorа (разговор) и открытые окна; стрелка назад в окне возвращает на шаг.\n"
        "«Настройки» → «Только чат» открывает приложение сразу в разговоре, с разделами внутри ответов; «Настройки» → «Классический вид» даёт вид одной страницей.\n"
        "Долгое нажатие или правый щелчок по названию любого скина: «График продаж» (день, неделя или месяц), «История скина», страницы скина на маркете, Lis-skins и в Steam, «Копировать название».\n"
        "Telegram подключается в «Настройки» → «Telegram-уведомления» или словами «подключить телеграм»: туда приходят продажи, остановки и запросы Steam.\n"
        "«Маркеты» в меню zirudorы открывают сами сайты площадок окном внутри приложения (в приложениях для Windows и Android): сначала аккаунт, под которым входить, потом сайт; второй раз «Маркеты» — второе окно.\n"
        "Вход запоминается для каждого аккаунта, кнопка с именем аккаунта на вкладке переключает его, «Общий» — вход, что был раньше. Бот в эти страницы ничего не вписывает.\n"
        "Ссылки на покупку из «Арбитража» открываются так же, рядом со списком.\n"
        "В браузерной версии сайт открывается отдельным окном браузера (площадки не дают показывать себя внутри другой страницы), с общим входом браузера; с несколькими аккаунтами помогает расширение для браузера со страницы загрузок сайта (ставится вручную).",
        "The dorudod sits in the middle of the desktop; its colour is the bot's state (green: all accounts work, yellow: some, red: none), with the 24-hour totals under it.\n"
        "Tap it to talk, in plain words: what to buy for 10000, sales this week, why a skin is not selling. Answers come from the bot's own figures, with buttons.\n"
        "The section menu is the signs button in the conversation (digits 1–9 on a computer): daily sections on the inner ring, the rest on the outer one. Pointing at a button makes the dorudod say what it is for.\n"
        "Each section opens in its own window; windows move, resize, go full screen, snap to half the screen and can be laid out in a row or a grid. On a phone two windows stand one above the other.\n"
        "Settings → chat only opens the app straight into the conversation; the classic view gives one page.\n"
        "A long press or right click on a skin name gives its sales chart, history, venue pages and a copy of the name.\n"
        "Markets opens the venues' own sites in a window inside the app, under the account you pick; each account keeps its own sign-in, and the bot types nothing into these pages."}},
    // 12
    {{"Раздел «Арбитраж»: как читать список", "Your first purchase"},
     {
        "«Арбитраж» открывается из внутреннего кольца.\n"
        "Карточки площадок сверху показывают, сколько выгодных скинов у каждой и сколько они могут принести. Нажатие считает только по этой площадке; можно выбрать несколько, выбор запоминается.\n"
        "Порядок по умолчанию «лучшее — всё вместе» ставит все виды сделок в один список: первыми — те, что принесут больше всего за две недели с учётом риска и времени.\n"
        "В заголовке строки — вид сделки и «ожидаемо ≈ +N% за 2 недели»: по этой цифре упорядочен список.\n"
        "«В темпе: N» — сколько копий бот продаст за 10 дней после трейд-лока не дешевле безубытка +5%, за вычетом копий этого скина, которые уже ждут продажи.\n"
        "«можно ещё M (~D дн.)» — сколько ещё выгодных копий есть на площадках и когда продастся последняя.\n"
        "«Не брать» — только если ни одна копия не даёт +5% после всех комиссий или маркет за месяц ни разу не заплатил безубыток новой копии; строка говорит, что из двух.\n"
        "Главные цифры — цена покупки → цена, за которую вещь на самом деле продаётся на маркете, и сколько одна вещь оставляет после всех комиссий.\n"
        "Значки под названием: продажи в неделю, «≈ +N% в день» и «продастся за ~N дн.» (7 дней блокировки Steam плюс время продажи), сколько копий можно взять не дороже +5% и сколько у вас уже есть.\n"
        "Значок уровня цены: «на своём обычном уровне», «ниже обычного» (хорошо) или «выше обычного» (осторожно) — по сравнению с ценами до прошлой недели.\n"
        "«Подробнее» открывает объяснения, кнопки площадок — скин на сайте, «график» — продажи скина на маркете, долгое нажатие или правый щелчок по названию — меню скина. Внизу — «Показать ещё».\n"
        "Покупайте на аккаунт Steam, подключённый к боту.\n"
        "«предел» на кнопке площадки — самая высокая цена, при которой копия ещё приносит +5% после всех комиссий. Это расчёт, а не совет.\n"
        "«В цене N шт.» — копии не дороже самой низкой цены +5%; «≥ N» — известно не меньше N, цены остальных ещё читаются.\n"
        "Сам бот ничего не покупает.",
        "Arbitrage opens from the inner ring; the venue cards on top count the profitable skins of each venue, and a tap counts by that venue only.\n"
        "The default order puts all deal kinds in one list, those that bring most in two weeks, counting risk and time, first.\n"
        "Each row shows the expected percent for two weeks, how many copies sell at a steady pace, the buying price against the price the item really sells for, and what one item leaves after all fees.\n"
        "The badges show weekly sales, the daily percent, the days to sell (7 days of Steam lock plus selling time) and whether the price is at its usual level.\n"
        "Buy onto the Steam account connected to the bot; the bot itself buys nothing."}},
    // 13
    {{"Шесть видов сделок", "Six kinds of deals"},
     {
        "Кнопки «В „лучшем“ показывать» над списком включают и выключают по одному виду, выбор запоминается; сначала включены первые три.\n"
        "АРБИТРАЖ — купить на площадке, через 7 дней бот продаст на маркете; прибыль считается по настоящим продажам.\n"
        "СТАКАН ВЫКУПИЛИ — на маркете почти не осталось предложений, а другие площадки ещё продают по старой цене; первым в «лучшем». Зелёная строка показывает, сколько предложений осталось, что платили покупатели и что даёт цена оставшихся.\n"
        "ЦИКЛ РОСТА — скин, который в последние месяцы продавался на 20%+ дороже и вернулся назад. Такие растут снова примерно в одном случае из пяти — вдвое чаще остальных.\n"
        "ПЕРЕД РОСТОМ — прибыли сейчас почти нет, но ниже выгодной цены в стакане маркета мало копий, а покупатели в этом месяце такую цену платили; строка говорит, сколько копий и за сколько дней маркет их заберёт.\n"
        "ВЫКУП НА МАРКЕТЕ — самые дешёвые лоты самого маркета: купить с баланса маркета и выставить там же дороже. Комиссии ниже, вывода нет, та же блокировка на 7 дней.\n"
        "ОБМЕН ЧЕРЕЗ TRADEIT — купить дёшево на одной площадке, обменять на Tradeit на другой скин и продать его на маркете; подробно — в шаге «Обмен через Tradeit».",
        "The buttons above the list switch each kind in or out of the best list; the first three are on at first.\n"
        "ARBITRAGE: buy on a venue, the bot sells on the market 7 days later.\n"
        "BOOK BOUGHT OUT: the market has almost no offers left while other venues still sell at the old price.\n"
        "GROWTH CYCLE: a skin that sold 20%+ dearer in recent months and came back.\n"
        "BEFORE A RISE: little profit now, but few copies stand below a profitable price and buyers paid it this month.\n"
        "MARKET BUYBACK: the market's own cheapest lots, bought with the market balance and listed there again dearer.\n"
        "SWAP THROUGH TRADEIT: buy cheap, trade on Tradeit for another skin, sell that on the market."}},
    // 14
    {{"Метки риска и фильтры", "Risk marks and filters"},
     {
        "Главный риск — купить сегодня, а продать только через 7 дней.\n"
        "Жёлтая строка «⚠ Цена продажи выше обычной» и рядом «При откате» — что принесёт покупка, если цена вернётся. Такие цены за время блокировки теряли больше 10% в половине случаев.\n"
        "Кнопка «Скрыть убыточные при откате цены» (сначала включена) прячет сделки, которые при откате уходят в минус, и те, чья цена держится меньше чем на 8 продажах в месяц, и показывает, сколько строк спрятано.\n"
        "Когда самое дешёвое предложение маркета сильно выше того, что платят покупатели, строка показывает обе прибыли: по продажам (главная) и по цене стакана.\n"
        "Свёрнутые фильтры (цена, продажи в неделю, прибыль, качество) открываются кнопкой «Качество и фильтры по цене, спросу и прибыли» под списком видов, а на широком экране всегда открыты сбоку.\n"
        "Скин пропал — проверьте фильтры, счётчик «скрыто» и «Показать ещё».\n"
        "Разумный первый выбор: 10+ продаж в неделю, цена «на своём обычном уровне» и несколько копий.\n"
        "Зелёный значок «рост вероятен: 31% против 21%» значит, что скин ещё не вырос, но выросли его другие износы, или он ниже своего обычного уровня, или худший износ продаётся дороже. Цифры — доля таких дней в истории продаж бота, после которых цена за неделю выросла на 10% и больше, против той же доли в обычный день.\n"
        "Когда скин уже вырос, ждать дальше в среднем невыгодно, поэтому бот продаёт в первый же день роста.",
        "The main risk is buying today and selling only 7 days later.\n"
        "A yellow line warns when the selling price is above usual and shows what the purchase brings if the price returns.\n"
        "Hiding deals that lose on a pullback is on at first; it also hides prices resting on fewer than 8 sales a month.\n"
        "The folded filters (price, weekly sales, profit, quality) are always open at the side on a wide screen.\n"
        "A sensible first pick has 10+ sales a week, a price at its usual level and several copies. Once a skin has risen the bot sells on the first day of the rise."}},
    // 15
    {{"Обмен через Tradeit", "Swap through Tradeit"},
     {
        "На Tradeit у каждого скина есть цена за деньги и цена обмена — примерно в 1,77 раза выше, с той же наценкой в обе стороны, поэтому обычный обмен возвращает около 0,9 вложенного. Бот ищет исключения.\n"
        "Путь: купить дёшево на одной из площадок списка, подождать 7 дней, обменять на Tradeit на скин, который называет строка, подождать ещё 7 дней — и бот продаст этот скин на маркете.\n"
        "Tradeit засчитывает около 86% цены обмена конкретного скина; бот показывает только пары, выгодные при таком зачёте. Tradeit меняет оценку некоторых скинов — сверяйте цену в окне обмена.\n"
        "Включите одну кнопку «Обмен через Tradeit» — появятся объяснение и список.\n"
        "Переключатель «Купить и обменять (все скины)» / «Из нашего инвентаря» во втором положении показывает уже имеющиеся скины, которые выгоднее обменять, чем продать сегодня (от +5%), вместе с копиями под блокировкой и выставленными (их сначала снимают с продажи).\n"
        "Деньги связаны минимум на две недели, и цена взятого скина может сдвинуться.",
        "On Tradeit every skin has a money price and a trade price about 1.77 times higher, so an ordinary trade returns about 0.9 of the stake; the bot looks for the exceptions.\n"
        "Buy cheap on a listed venue, wait 7 days, trade it on Tradeit for the skin the row names, wait 7 days more, and the bot sells it on the market.\n"
        "Tradeit credits about 86% of a skin's trade price and changes some valuations: check the price in the trade window.\n"
        "The money is bound for at least two weeks and the taken skin's price may move."}},
    // 16
    {{"Семь дней ожидания — это нормально", "Seven days of waiting is normal"},
     {
        "Всё купленное Steam блокирует на 7 дней: вещь в инвентаре, но передать её нельзя. Это правило Valve, обойти невозможно.\n"
        "Бот видит покупку сразу, запоминает настоящую цену закупки и ставит вещь в очередь.\n"
        "Как только блокировка спадёт, он выставит её на продажу сам, в тот же час.\n"
        "Значит деньги работают циклами примерно по неделе.",
        "Steam locks everything bought for 7 days: the item is in the inventory but cannot be handed over. Valve’s rule, unavoidable.\n"
        "The bot sees the purchase at once, records the real cost, and queues the item.\n"
        "The hour the lock lifts, it lists it.\n"
        "So the money works in week-long cycles."}},
    // 17
    {{"Как бот продаёт", "How the bot sells"},
     {
        "Новую вещь бот сначала выставляет по недостижимой цене, пока изучает рынок.\n"
        "Потом несколько копий выходят вперёд, остальные ждут в запасе — покупатель никогда не видит весь запас.\n"
        "Каждые 20 секунд (когда на рынке тихо — реже) бот перечитывает маркет и держит низ стакана, но никогда не просит больше, чем покупатели действительно платят.\n"
        "Ниже безубытка он не продаёт никогда: пол — безубыток копии с первого дня на продаже. Для копии, купленной за доллары, если доллар потом подешевел, — безубыток тех же долларов по сегодняшнему курсу; в рублях это убыток ровно на разницу курса, в отчётах он показан отдельно.\n"
        "Когда весь рынок ниже пола, копия ждёт.\n"
        "Когда цена на рынке растёт, бот поднимает и вашу — но не выше того, что покупатели уже платили.\n"
        "Он отдаёт проданное покупателю и следит, чтобы ни один обмен не завис.\n"
        "В автоматическом режиме ручных настроек цены нет: две системы, которые ценят одну вещь, мешают друг другу. Единственный переключатель — продавать скин или нет.",
        "A new item is first listed at an unreachable price while the bot studies the market; then a few copies go to the front and the rest wait in reserve.\n"
        "Every 20 seconds the bot re-reads the market and holds the bottom of the book, never asking more than buyers really pay.\n"
        "It never sells below break-even; when the whole market is below that floor the copy waits, and when prices rise it raises yours.\n"
        "It hands over what is sold and watches that no trade stalls.\n"
        "Automatic mode has no manual price settings: the only switch is whether to sell the skin."}},
    // 18
    {{"Портфель: что значат цифры", "Portfolio: what the figures mean"},
     {
        "«Всего» — сколько стоят скины по сегодняшнему самому дешёвому предложению маркета; это оценка.\n"
        "«В т.ч. под трейд-локом» — часть, которую ещё нельзя продать (7 дней после покупки).\n"
        "«Вложено» — цена закупки каждой копии плюс комиссия пополнения: по чеку, если есть ключ Lis-skins, и по оценке без него.\n"
        "«Нереализованная прибыль» — что осталось бы, если продать всё сейчас по цене маркета, минус 5% за продажу, 5% за вывод и комиссия пополнения. Минус в первые дни — это нормально.\n"
        "«Вложено» чуть ниже настоящих трат из-за неопубликованного курса Lis-skins; пополнения, внесённые в «Пополнения и курс», дают ваш собственный курс.",
        "Total: what the skins are worth at today's cheapest market offer, an estimate.\n"
        "Trade-locked: the part that cannot be sold yet (7 days after purchase).\n"
        "Invested: each copy's purchase price plus the top-up fee, exact with a lis-skins key, estimated without.\n"
        "Unrealised profit: what would remain if everything sold now at the market price, less 5% for the sale, 5% for the withdrawal and the top-up fee. A minus in the first days is normal."}},
    // 19
    {{"Сколько это стоит", "What it costs"},
     {
        "Абонентской платы нет. Комиссия сервиса — 1% от того, что прибыльная продажа принесла на баланс маркета, но никогда не больше прибыли этой продажи. Прибыль меньше 3% от затрат на покупку — комиссии нет. Прибыль здесь — пришедшее на баланс минус 5% за вывод и минус цена закупки с 1% за пополнение.\n"
        "Пример: куплено за 100 000 ₽, продано за 120 000 ₽, на баланс пришло 114 000 ₽, прибыль 7 290 ₽ — комиссия 1 140 ₽. Продали дешевле примерно 115 280 ₽ — прибыль меньше 3%, комиссии нет; дешевле 111 920 ₽ — это уже ниже безубытка.\n"
        "Цена закупки неизвестна — комиссия 1% от пришедшего на баланс, кроме случая, когда оценка цены закупки показывает убыток или прибыль меньше 3%. Поэтому ключ lis-skins важен и здесь: с ним комиссия считается по вашим настоящим покупкам.\n"
        "Комиссии площадок (не наши): ~1% за пополнение lis-skins, 5% с продажи и ещё 5% при выводе на карту. Всё это уже учтено в цифре «чистыми».\n"
        "Каждое начисление видно в разделе «Комиссия сервиса».",
        "No subscription. The service fee is 1% of what a profitable sale brings to the market balance, but never more than that sale's profit. Profit under 3% of the purchase cost — no fee.\n"
        "Example: bought for 100,000, sold for 120,000, 114,000 reaches the balance, the profit is 7,290 — the fee is 1,140. Sold under 111,920 — that is under break-even, no fee.\n"
        "Platform fees (not ours): about 1% to top up lis-skins, 5% on the sale and 5% again to withdraw. All of it is already in the \"net\" figure.\n"
        "Every charge is listed under \"Service fee\"."}},
    // 20
    {{"Если что-то пошло не так", "If something is not working"},
     {
        "Вещи не появляются на продаже — проверьте 7-дневную блокировку Steam и включён ли бот.\n"
        "В «Арбитраже» пусто или мало строк — подождите минуту после обновления сервиса, проверьте фильтры и счётчик «скрыто» на кнопке риска, нажмите «Показать ещё».\n"
        "Скин исчез из списка — его раскупили на площадке, сделка перестала быть выгодной, или его скрывает фильтр. Скины с выкупленным стаканом ищите под кнопкой «Стакан выкупили».\n"
        "«Платёжный пароль не подошёл» — если речь о замороженных средствах, пароль ни при чём: площадка держит выручку несколько дней, проверка повторится сама.\n"
        "Продажи висят неотданными — Steam не подключён или сессия истекла: аккаунт → вкладка «Steam Guard» → «Паролем» (один раз войти заново).\n"
        "Скин не продаётся — откройте его карточку, там написана причина.\n"
        "Цена закупки выглядит неверной — добавьте ключ lis-skins (без него это оценка) или внесите пополнения в «Пополнения и курс».\n"
        "Ошибки ключа — ключ перевыпущен, впишите новый.\n"
        "Steam не даёт обмениваться — нет аутентификатора, с его создания или переноса не прошло 15 дней, или на кошелёк Steam ни разу не клали деньги.",
        "Nothing appears for sale — check the 7-day Steam lock and that the bot is on.\n"
        "\"Pay password did not work\" — if the message is about frozen funds, the password is not the problem: the platform holds proceeds for days and the check retries itself.\n"
        "Sales stall undelivered — Steam is not connected or the session expired: account → Steam Guard → sign in again.\n"
        "A skin is not selling — open its card; the reason is written there.\n"
        "Key errors — the key was reissued; enter the new one.\n"
        "Steam will not let you trade — no authenticator, fewer than 15 days since it was created or moved, or the Steam wallet never had money added."}},
};

// Link labels.
inline constexpr Text kSteamJoin{"Регистрация в Steam", "Sign up for Steam"};
// Only the wording is here; the address it leads to is not part of the label. Like the other
// labels that describe a role instead of a site, it has no brace word and stays correct if the
// address changes.
inline constexpr Text kWebApp{"Приложение", "The app"};
// Names the venue by its role, while steps 4 to 6 name it through {market}. The label therefore
// needs no filling and would survive a change of selling venue, but the steps around it would
// still need their menu paths and fee figures checked, because those are written out as plain
// text.
inline constexpr Text kSellingVenue{"Площадка продажи", "The selling marketplace"};
// The trade link matters in two steps. Step 4 asks for it in the market profile, since the venue
// cannot hand items over without it, and step 7 asks for the same link at the buying venues. Step
// 3 adds an order: for 15 days after the authenticator is created or moved the market does not
// accept the link, so this label is of use only once that wait is over.
inline constexpr Text kTradeLink{"Ссылка для обмена в Steam", "Your Steam trade link"};
// Step 5 depends on this link being shown with it: its text says in both languages that the button
// below opens the API page, after explaining that the key is not in the profile menu. If the link
// is dropped or moved to another step, that sentence points at nothing and has to change as well.
// The second half of the label says why to go there, because the page name alone would not tell a
// newcomer that the key is issued on it.
inline constexpr Text kApiPage{"Страница API — там выдаётся ключ", "The API page, where the key is issued"};
// A neutral label by role, the counterpart of the selling one. The four labels after it cover the
// venues that step 7 lists besides lis-skins, so each of those can be told apart by name when
// several links stand together, while this one tells the reader only what the site is for.
inline constexpr Text kBuyingVenue{"Площадка закупки", "The buying marketplace"};
// Uses {aim}, whereas the step bodies use {aimName}; they are two separate keys and both have to
// be filled. The closing brace keeps them apart: a search for "{aim}" does not match inside
// "{aimName}", so the order of replacement does not matter. The remark about roubles repeats what
// step 7 says of this venue in contrast to the dollar prices of lis-skins, so the two should
// change together.
inline constexpr Text kAimRoubles{"{aim} — цены в рублях", "{aim} — prices in roubles"};
// The only use of {tradeit}: the step bodies write Tradeit as a plain word, so a changed entry in
// the hosts table alters this label but not the prose. Buying and swaps are named apart because
// step 15 gives them different prices. For a skin with a money price of 100, the trade price is
// about 177, of which about 86% or 152 is credited; that takes a skin whose money price is about
// 152 / 1.77 = 86, which is the loss an ordinary trade makes.
inline constexpr Text kTradeitSwaps{"{tradeit} — покупка и обмен", "{tradeit} — buying and swaps"};
// A fixed name without braces, identical in both halves, so filling does not touch it and a new
// name has to be typed here. It is still a pair so that it has the same type as its neighbours and
// can stand wherever they do.
inline constexpr Text kWaxpeer{"waxpeer", "waxpeer"};
// The whole label is a brace word, so without filling the reader would see nothing but "{avan}".
// Both halves are the same because a site name is not translated. Steps 0 and 7 write Avan
// directly, so a rename in the hosts table reaches this label but leaves those bodies as they are.
inline constexpr Text kAvan{"{avan}", "{avan}"};

// Clip labels.
inline constexpr Text kClipSetup{"Первый запуск: Steam, аккаунт маркета, ключ lis-skins",
                                 "First start: Steam, the market account, the lis-skins key"};
// The Russian texts write the name with a Latin stem and Cyrillic case endings (zirudorу,
// zirudorы), and the English texts call the same thing the dorudod. To find every mention, search
// for the stem "zirudor" and for "dorudod" separately. The quoted words are an example of what the
// user types. Russian guillemets need no escaping inside a literal, but the straight quotes of the
// English half do, or the string would end early.
inline constexpr Text kClipPlan{"Zirudorа: «хочу закупиться на 100к» и план закупки",
                                "The dorudod: \"I want to buy for 100k\" and the purchase plan"};
// The two samples show both directions of an edit, one taking a venue out of the plan and one
// putting an item in. Here "tradeit" is a word the user types, not a brace word, so it is kept in
// lower case and filling leaves it alone.
inline constexpr Text kClipPlanEdit{"Правка плана словами: «без tradeit», «добавь нож»",
                                    "Editing the plan in words: \"without tradeit\", \"add a knife\""};
// The label follows the order in which steps 12 to 14 explain the section: first the row, then its
// marks, then what opens under the details button. The quoted word is the section's name as steps
// 11 and 12 give it, so if the section is renamed, this label and those steps change together, in
// both languages.
inline constexpr Text kClipArbitrage{"«Арбитраж»: строка, метки, подробности", "\"Arbitrage\": a row, its marks, the details"};
// The switch named here is the one step 17 describes as the only control in automatic mode: it
// decides whether a skin is sold at all, not at what price. Wording that suggested a price setting
// would contradict that step.
inline constexpr Text kClipSkins{"«Скины» и переключатель продажи", "\"Skins\" and the selling switch"};
// Covers two different views in one clip: figures over all sales, and the chart of one skin. Step
// 11 tells how to reach the chart, through a long press or right click on a skin's name, so a
// reader who comes from this label finds the way there.
inline constexpr Text kClipSales{"Статистика продаж и график продаж скина", "Sales statistics and a skin's sales chart"};
// The rule behind the clip is in step 19, and its example can be recalculated. A sale at 120,000
// less 5% puts 114,000 on the balance; less 5% for withdrawal that is 108,300. The purchase of
// 100,000 with a 1% top-up fee costs 100,000 / 0.99 = 101,010, so the profit is 7,290. The fee is
// 1% of 114,000, or 1,140, which is below the profit, so the cap does not apply. With a profit
// under 3% of the cost there is no fee. Changing one rate means recalculating the whole example in
// both languages.
inline constexpr Text kClipFee{"Комиссия сервиса: что и за что удержано", "The service fee: what was charged and why"};

// The site note, in the guide's language.
inline constexpr Text kFullVersion{"Полная версия на сайте", "Full version on the website"};

// The guide screen.
inline constexpr Text kScreenTitle{"Инструкция", "Guide"};
// The long line of the guide, as opposed to the one-word title above it. The English half is
// shorter and promises less, in keeping with the English bodies, which are condensed rather than
// translated sentence by sentence. Layout must therefore allow for a Russian heading about twice
// as long as the English one.
inline constexpr Text kHeading{"С нуля: от регистрации до первой продажи и всех способов заработка",
                               "From nothing to your first sale"};
// Says only what a press does. What a particular clip shows is told by the clip labels above, so
// this text can serve for any of them and needs no change when a clip is added.
inline constexpr Text kWatchVideo{"Смотреть видео", "Watch the video"};
// Tells the reader three things before the press: there is no sound, the clip is short, and it
// leaves the application for the browser. These are plain words that nothing checks, so a clip
// with sound, one longer than 30 seconds or a player inside the app would each make the note
// untrue and call for a new text.
inline constexpr Text kVideoNote{"без звука, 15–30 секунд, откроется в браузере",
                                 "no sound, 15–30 seconds, opens in the browser"};
// The two-language form of the confirmation, for places that follow the guide's language. The last
// constant below has the same Russian words as a bare pointer, so a change of wording has to be
// made in both to keep the message the same everywhere.
inline constexpr Text kLinkCopiedText{"Ссылка скопирована", "Link copied"};

// The rest of the panel speaks Russian.
[[nodiscard]] inline QString g(const char* text) { return QString::fromUtf8(text); }
// From here on the constants are bare pointers to UTF-8 bytes with no English half, so they need g
// before use: it decodes the bytes and builds a new QString on each call. This relies on the
// compiler storing narrow literals as UTF-8; with another execution character set the Cyrillic
// would come out garbled. This word is a caption without its number. Being a genitive plural, it
// reads correctly beside any count and needs no plural rules.
inline constexpr const char* kStepsFigure = "Шагов";
// A caption for a figure, like the one before it. The Russian word also means an exchange rate,
// and step 12's neighbours use it so in «Пополнения и курс»; here it is the course of lessons, as
// the next strings show. A translation must keep the two senses apart.
inline constexpr const char* kCourseFigure = "Курс";
// The marks are those of QString::arg, not the brace words used above, so the string has to go
// through g first and then take its values in order: g(kLessonOf).arg(3).arg(9) gives "урок 3 из
// 9". The first value is the lesson and the second the total. Swapping the calls would print "урок
// 9 из 3" without any warning.
inline constexpr const char* kLessonOf = "урок %1 из %2";
// The number of lessons is written into the text, while the lesson counter above receives its
// total as a value. If a lesson is added or removed, this string has to be edited by hand or the
// two will disagree on screen. The noun changes with the number in Russian (9 уроков, but 3 урока
// and 21 урок), so replacing the digit alone is not always enough.
inline constexpr const char* kCourseFold = "Курс торговли: 9 уроков";
// Ends in a space on purpose: the lesson number is meant to be joined straight after it, so that
// with 4 it reads "сейчас урок 4". Trimming the string would glue the digit to the word. The small
// first letter suits a place in the middle of a line, not the start of one.
inline constexpr const char* kCourseNow = "сейчас урок ";
// Incomplete without a lesson number, which follows the trailing space: with 4 it becomes
// "Продолжить курс — урок 4". Shown by itself it would end in the bare word for lesson, so it fits
// only where the lesson to resume is known.
inline constexpr const char* kContinueCourse = "Продолжить курс — урок ";
// Complete as it stands, with no trailing space and no number to join, so unlike the wording for
// continuing it can be shown when there is no lesson to name.
inline constexpr const char* kStartCourse = "Начать курс";
// Russian only, although the website note above exists in both languages. In a place that follows
// the guide's language use that pair instead, since this string would stay Russian among English
// texts.
inline constexpr const char* kSiteGuide = "Инструкция на сайте";
// A label for the reader, with a capital letter and a full phrase. The shorter lower-case phrase
// for the same action is a constant of its own, so the label can be reworded without touching that
// phrase.
inline constexpr const char* kCourseAgain = "Пройти курс заново";
// Worded as a short request and not as a label, and left open for a number: joined with 5 it gives
// "курс урок 5". The trailing space is part of the phrase, as without it the word and the digit
// would run together. Before rewording it, check what takes the phrase in, because a change here
// may be more than a change of wording.
inline constexpr const char* kAskLesson = "курс урок ";
// The counterpart of the lesson phrase for starting over. It takes no number and so has no
// trailing space. It shares the first word "курс" with the lesson phrase, so keep the two alike in
// form when either one changes.
inline constexpr const char* kAskAgain = "курс заново";
// The Russian-only twin of the confirmation pair above, for places that do not follow the guide's
// language. It is a pointer and not a pair, so the two cannot be exchanged without changing the
// calling code: this one goes through g.
inline constexpr const char* kLinkCopied = "Ссылка скопирована";

}  // namespace quandrel::guideTexts
