/*
 * Supplies the wording of the setup cards and of the inline input field as compile-time constants,
 * with setupText turning one of them into a QString. A sentence with a variable part is cut into
 * pieces, marked A, B, C or Tail where it has several, and reads correctly when they are joined in
 * that order around a host, an account or a number. The pieces carry their own spaces, quotes and
 * full stops, so trimming one changes the joined sentence. Nothing runs at startup and no state is
 * shared. Amounts, waiting times and button names recur across cards as plain text, so a change to
 * one needs a search for its twins.
 */
#pragma once
// The texts of the setup answers (guides, venue keys, gaps) and of the inline setup field.
// Russian in both languages: the guides are the Russian wordings of the newcomer guide, and the
// setup cards are not re-worded. Hosts and brand names stand between the pieces; they come from
// utils/server_hosts.h.
#include <QString>

namespace quandrel::setupTexts {

// Reads up to the terminating zero and decodes the bytes as UTF-8, so the literals must be
// compiled with a UTF-8 execution charset; under a Windows code page the Cyrillic would come out
// garbled. The result is a new QString on each call, and a null pointer gives a null QString. Byte
// and character counts differ: «Ключ » is 5 characters but 9 bytes, so measure or cut the text
// after conversion, not before.
[[nodiscard]] inline QString setupText(const char* text) { return QString::fromUtf8(text); }

// ---- fix labels ----
inline constexpr const char* kKeyWord = "Ключ ";
// Complete words, made to follow kKeyWord, whose trailing space is the separator: «Ключ » +
// «waxpeer» gives «Ключ waxpeer». A venue known by its host goes into the same place.
inline constexpr const char* kLisVenue = "lis-skins";
inline constexpr const char* kWaxpeerVenue = "waxpeer";
inline constexpr const char* kPayPasswordLabel = "Платёжный пароль";
inline constexpr const char* kTelegramLabel = "Telegram";

// ---- guide cards ----
inline constexpr const char* kGuideLisTitle = "Как получить ключ lis-skins";
// The number five is tied to the guide text: kVenues2 to kVenues6 describe one venue each, and
// kVenues1 says «все пять». Adding or dropping a venue means changing this title, that sentence
// and the list together.
inline constexpr const char* kGuideVenuesTitle = "Где покупать: пять площадок";
// The trailing space waits for the marketplace host, unlike kPayPasswordLabel, which is complete
// as it stands. The same holds for kGuideTradeTitle below.
inline constexpr const char* kGuidePayTitle = "Платёжный пароль ";
inline constexpr const char* kGuideSteamTitle = "Подключение Steam к боту";
inline constexpr const char* kGuideTradeTitle = "Аккаунт на ";
inline constexpr const char* kGuideOtherTitle = "Инструкция";
inline constexpr const char* kOpenLis = "Открыть lis-skins";
inline constexpr const char* kOpenMarket = "Открыть маркет";
inline constexpr const char* kSteamLink = "Ссылка в Steam";
inline constexpr const char* kWholeGuide = "Вся инструкция";

// The venue guide text: the first paragraph, then the key paragraph.
inline constexpr const char* kVenues1 =
    "Везде вход через Steam — тем же аккаунтом, что подключён к боту, и с той же ссылкой для обмена. Заводить все "
    "пять сразу не нужно: начните с lis-skins, остальные добавляйте, когда в списке появятся выгодные строки с их "
    "названием.";
// Starts with a dash because the venue name is put in front of it; kVenues3 to kVenues6 are built
// the same way. Shown without a name, the paragraph would open with a stray dash, and swapping two
// names would attach the wrong fee to a venue.
inline constexpr const char* kVenues2 =
    " — самый большой выбор. Цены там в долларах; рубли площадка считает по своему курсу, по курсу криптобиржи Rapira "
    "(USDT/RUB) — бот сам читает его каждые 5 минут, плюс около 1% за пополнение. Бот это учитывает, а рубли до "
    "копейки считает по вашим пополнениям из «Пополнения и курс».";
inline constexpr const char* kVenues3 = " — цены сразу в рублях, комиссия около 1%.";
inline constexpr const char* kVenues4 =
    " — покупка за деньги стоит около 6% сверху. Здесь же работает отдельная тактика «Обмен через Tradeit» (см. ниже).";
inline constexpr const char* kVenues5 =
    " — сама площадка с покупателя комиссию не берёт, но завести на неё деньги стоит около 8%.";
inline constexpr const char* kVenues6 = " — около 2,3% за пополнение через СБП.";
inline constexpr const char* kVenues7 =
    "Все эти комиссии уже сидят в цифре прибыли в списке: строка сравнивает площадки по тому, сколько реально уйдёт "
    "из кармана.";

// Promises that this step cannot be postponed, which kRequiredNote repeats on the gap card. If the
// key ever becomes optional, both texts and kGapsRequiredLead have to change together.
inline constexpr const char* kKeys1 =
    "API-КЛЮЧ LIS-SKINS — обязательный шаг: без него цифры закупок неполные. С ключом бот берёт цену каждой купленной "
    "копии прямо из вашей истории покупок; без него цена закупки, прибыль и комиссия — оценка. Пока ключа нет, "
    "zirudorа в каждом ответе о закупках, сделках, прибыли и комиссии сначала скажет о нём, а в «Не настроено» его "
    "нельзя отложить.";
inline constexpr const char* kKeys2a = "1. Войдите на ";
inline constexpr const char* kKeys2b = " тем же Steam-аккаунтом, что подключён к аккаунту бота.";
// The 100 $ applies at the moment the key is created, not afterwards. kLisMissing2 gives the same
// amount and the same condition on the gap card, so the two must stay equal.
inline constexpr const char* kKeys3 =
    "2. В профиле откройте раздел API и создайте ключ. Для выдачи ключа на балансе должно быть не меньше 100 $ в "
    "момент создания; держать их постоянно не нужно.";
inline constexpr const char* kKeys4 =
    "3. В Vovuzuro: шаг мастера «Ключ lis-skins», аккаунт → «Ключ lis-skins» → «Добавить» или прямо в разговоре с "
    "zirudorой — «добавить ключ lis-skins». Бот проверит ключ и сразу пересчитает закупки. Ключ нужен для каждого "
    "аккаунта бота отдельно, используется только для чтения истории покупок и хранится зашифрованным.";
// Four pieces around three slots, all taking the same venue name: «Покупаете на » X « или waxpeer
// — … «Ключ » X «» или «Ключ waxpeer», … а цены » X « видны в арбитраже.» The quote opened at the
// end of kKeys5b is closed by the first character of kKeys5c, so neither piece can be used alone.
inline constexpr const char* kKeys5a = "Покупаете на ";
inline constexpr const char* kKeys5b = " или waxpeer — их ключи тоже обязательны: аккаунт → «Ключ ";
inline constexpr const char* kKeys5c =
    "» или «Ключ waxpeer», или в разговоре с zirudorой. С ними эти покупки считаются по тому, что вы заплатили, а "
    "цены ";
inline constexpr const char* kKeys5d = " видны в арбитраже.";
inline constexpr const char* kKeys6 =
    "Покупки на tradeit и avan бот узнаёт сам — по обмену в Steam, которым пришла вещь, — и записывает цену, которую "
    "площадка просила в тот момент.";

inline constexpr const char* kPay1 = "Это второй, отдельный пароль на той же площадке — им подтверждаются переводы денег.";
inline constexpr const char* kPay2 =
    "Им бот удерживает комиссию с уже полученной прибыли и переводит деньги между вашими аккаунтами. Торговать с ним "
    "нельзя.";
// Begins with an arrow because the marketplace host is the first stop of the path: host, then
// settings, security and payment password. kPayStep1B describes the same path in the gap card and
// has to follow any change in the site's menu.
inline constexpr const char* kPay3 = " → Настройки → безопасность → платёжный пароль (pay_pass).";
inline constexpr const char* kPay4 =
    "Ввести его в приложении: в мастере при добавлении аккаунта (шаг 8), в карточке аккаунта на вкладке «Платёжный "
    "пароль» или прямо в разговоре с zirudorой — «ввести платёжный пароль».";
// The order matters here: the password is saved first and tested by the transfer afterwards. That
// is why kPay6 can promise a later retry and kFieldPayLater can report a saved password whose
// check is still pending.
inline constexpr const char* kPay5 =
    "После сохранения сервис переведёт 1 ₽ на служебный счёт и сразу вернёт — так проверяется, что пароль рабочий.";
inline constexpr const char* kPay6 =
    "Если денег нет или площадка их заморозила — ничего страшного: проверка повторится сама, и доступ её не ждёт.";
// The host goes between the two pieces. The 1 ₽ is also written in kPay5, kTrade4b, kPayStep2,
// kPayTip, kFieldPayHelp and kFieldPayDone; changing the test amount in one place would leave the
// others asking for a different balance.
inline constexpr const char* kPay7a = "Важно: чтобы проверка прошла, на балансе ";
inline constexpr const char* kPay7b = " должен лежать хотя бы 1 ₽. Он списывается и сразу возвращается.";
inline constexpr const char* kPay8 =
    "Баланс площадки открывается по клику на сумму сверху страницы: там же пополнение, вывод и история. Вывод "
    "подтверждается именно этим платёжным паролем.";
// The two break-even figures follow from the fees in the same text. An item bought for 100 costs
// 101 with the 1% top-up; 101 / 0.95 = 106.3 covers the 5% sale fee, and 106.3 / 0.95 = 111.9 also
// covers the 5% withdrawal. The divisions matter, since adding the percentages would give 6 and
// 11. If a fee changes, both results must be worked out again.
inline constexpr const char* kPay9 =
    "Что теряется по дороге: пополнение lis-skins ~1%, продажа 5% (уже вычтены из зачисленного), вывод 5% один раз. "
    "Отсюда безубыточность: +6,3% к закупке, если деньги остаются на маркете, и +11,9%, если выводите.";
inline constexpr const char* kPay10 =
    "Выручка попадает на баланс не сразу: площадка придерживает её несколько дней. Это её правило, не задержка бота.";

// The step number is plain text and follows the numbering of the guide, as does the «шаг 8» of the
// wizard in kPay4. Inserting a step before either one makes the reference point to the wrong
// place.
inline constexpr const char* kSteam1 = "Если Steam подключили на шаге 3 — этот шаг уже сделан, пропустите его.";
inline constexpr const char* kSteam2 =
    "Цену назначает API-ключ, а отдаёт вещь покупателю только Steam. Без этого проданное зависнет, а это ведёт к "
    "блокировке продаж.";
// This and the next two texts are alternatives, not a sequence: the user already has a file, has
// no mobile authenticator yet, or keeps it on the phone. In the third case the bot sends trades
// but the user confirms them, and the six-minute limit in kSteam7 concerns that confirmation.
inline constexpr const char* kSteam3 =
    "Есть файл .maFile — аккаунт → вкладка «Steam Guard» → «Импортировать .maFile» (в мастере — «Выбрать .maFile»). "
    "Работает везде, в том числе в браузере.";
inline constexpr const char* kSteam4 =
    "Аутентификатора ещё нет или Guard по почте — «Включить без файла»: бот создаст мобильный аутентификатор сам, "
    "покажет код восстановления и отдаст .maFile, как это делает SDA. Нужен привязанный телефон, придёт SMS.";
inline constexpr const char* kSteam5 =
    "Аутентификатор уже на телефоне — «Только сессия (подтверждать на телефоне)»: бот отправляет сделки, вы "
    "подтверждаете их в приложении Steam.";
// Tells the user that a QR login is never requested, so such a request can be recognised as
// foreign. kSteamStep2 says the same more briefly; adding a QR login would make both statements
// false.
inline constexpr const char* kSteam6 =
    "Вход: логин, пароль и код из вкладки Steam Guard приложения Steam — или подтверждение входа в самом приложении "
    "Steam, если бот попросит именно его. Если вместо кнопки Steam покажет «Unusual sign in attempt» с вопросами — "
    "ничего не выбирайте и закройте окно: после ответов на этот опрос Steam уже блокировал аккаунты. Вход по QR-коду "
    "бот не использует и никогда не попросит.";
inline constexpr const char* kSteam7 =
    "Дальше каждую продажу подтверждайте в приложении Steam в течение 6 минут, иначе маркет отменит сделку.";
inline constexpr const char* kSteam8 = "Пароль от Steam не сохраняется ни в одном из вариантов.";

inline constexpr const char* kTrade1 = "Это площадка, где бот будет продавать ваши вещи.";
inline constexpr const char* kTrade2 = "Откройте сайт и нажмите «Войти через Steam» — отдельного пароля здесь нет.";
inline constexpr const char* kTrade3 =
    "В настройках профиля укажите ссылку для обмена (trade link) из Steam. Без неё площадка не сможет передавать вам "
    "вещи.";
// Takes the host before kTrade4b, whose leading space separates the two. The deposit is asked for
// here, at registration, because the payment password test needs money on the balance later.
inline constexpr const char* kTrade4a = "ОБЯЗАТЕЛЬНО положите на баланс ";
inline constexpr const char* kTrade4b =
    " хотя бы 1 ₽. Без этого сервис не сможет проверить платёжный пароль: проверка переводит 1 ₽ туда и сразу обратно. "
    "Деньги остаются вашими.";
inline constexpr const char* kTrade5 =
    "Баланс открывается кликом по сумме сверху страницы — там же пополнение, вывод и история операций.";

inline constexpr const char* kOverview =
    "Весь путь по шагам — от «я вообще не знаю, что такое скины» до первой купленной вещи, которую бот продаст сам. "
    "Что у вас уже есть, то пропускайте.";

// ---- venue key cards ----
inline constexpr const char* kNoAccountTitle = "Сначала нужен аккаунт маркета";
// Needed before any key text, because a venue key is stored inside a bot account: with no accounts
// there is nothing to attach it to. The marketplace name goes between the two pieces.
inline constexpr const char* kNoAccountLeadA = "Ключ площадки сохраняется в аккаунте бота. Добавьте аккаунт ";
inline constexpr const char* kNoAccountLeadB = " — и я помогу с ключами.";
inline constexpr const char* kAccounts = "Аккаунты";
// Joins a key name to its owners: «Ключ waxpeer» + « есть у » + «всех аккаунтов». The preposition
// takes the genitive, so whatever stands here instead of kAllAccounts must be in that case too.
inline constexpr const char* kHasAt = " есть у ";
inline constexpr const char* kAllAccounts = "всех аккаунтов";
inline constexpr const char* kLisHasLead = "Цена закупки считается по вашим чекам lis-skins.";
inline constexpr const char* kOtherHasLeadA = "Бот читает ваши покупки на ";
inline constexpr const char* kOtherHasLeadB = " сам.";
inline constexpr const char* kKeyThere = "ключ есть";
inline constexpr const char* kReplaceKey = "Заменить ключ";
inline constexpr const char* kOpen = "Открыть ";
// Opens a quote that it does not close, so the account name must be followed by kQuoteClose:
// «Добавить ключ» + « для «» + name + «»». kOfA works the same way with «у».
inline constexpr const char* kFor = " для «";
// After «нет у» the noun is in the genitive, so two forms are enough: 1 and 21 take kAccountOne,
// while 2, 5 and 11 take kAccountMany. The usual three-way split of Russian counting, as in
// kPurchaseOne, kPurchaseFew and kPurchaseMany, does not apply here.
inline constexpr const char* kMissingAt = ": нет у ";
inline constexpr const char* kAccountOne = "аккаунта";
inline constexpr const char* kAccountMany = "аккаунтов";
inline constexpr const char* kLisMissingLead =
    "С ключом бот берёт цену каждой купленной копии из вашей истории покупок, без него — оценка рынка.";
// Unlike kLisMissingLead, this lead and kWaxMissingLead end by saying that the key matters only to
// someone who buys at that venue. Keep that condition, as it stops the card from demanding keys
// for venues the user does not use.
inline constexpr const char* kAimMissingLeadA = "С ключом бот читает ваши покупки на ";
inline constexpr const char* kAimMissingLeadB = " и показывает его цены в арбитраже. Нужен, только если вы там покупаете.";
inline constexpr const char* kWaxMissingLead =
    "С ключом покупки на waxpeer считаются по тому, что вы заплатили. Нужен, только если вы там покупаете.";
inline constexpr const char* kKeyStep1A = "Войдите на ";
inline constexpr const char* kKeyStep1B = " через Steam — тем же аккаунтом, что подключён к аккаунту бота.";
// The host goes inside the bracket, without a trailing slash, because kKeyStep2WaxB starts with
// the path and then closes the bracket. kWax2A and kWax2B are the same pair for the gap card.
inline constexpr const char* kKeyStep2WaxA = "Откройте профиль (";
inline constexpr const char* kKeyStep2WaxB = "/profile/user) и скопируйте API-ключ.";
inline constexpr const char* kKeyStep2 = "В профиле откройте раздел «API» и скопируйте ключ целиком.";
// Quotes the button text of kAddKey word for word. Renaming the button means changing this step,
// kLisMissing3 and kVenueCheck3 as well, or the user will look for a button that is not there.
inline constexpr const char* kKeyStep3 = "Нажмите «Добавить ключ» и вставьте его — бот проверит ключ на площадке.";
inline constexpr const char* kAddKey = "Добавить ключ";
inline constexpr const char* kGuide = "Инструкция";

// ---- field card ----
inline constexpr const char* kConnectTelegram = "Подключить Telegram";
// Begins with a colon and no space, so it attaches directly to the name of the thing being
// entered, for example «Ключ waxpeer» + «: поле для ввода».
inline constexpr const char* kFieldLineTail = ": поле для ввода";

// ---- gap short names ----
inline constexpr const char* kShortLisKey = "ключ lis-skins";
inline constexpr const char* kShortLisReceipts = "чеки lis-skins";
inline constexpr const char* kShortAimKey = "ключ ";
inline constexpr const char* kShortWaxKey = "ключ waxpeer";
inline constexpr const char* kShortPayPassword = "платёжный пароль";
inline constexpr const char* kShortSteam = "Steam";
inline constexpr const char* kShortTradeLink = "ссылка для обмена";
inline constexpr const char* kShortTelegram = "Telegram";
inline constexpr const char* kShortPassword = "пароль";
inline constexpr const char* kShortMarketKey = "ключ маркета";
inline constexpr const char* kShortSteamUnattached = "Steam без аккаунта маркета";
inline constexpr const char* kShortOther = "настройка";

// ---- gap cost words ----
inline constexpr const char* kCostEstimated = "закупки и прибыль — по оценке";
// The word «там» points back to a venue, so this phrase makes sense only next to a name that was
// already given. kCostEstimated speaks of the account's figures in general and needs no such
// context.
inline constexpr const char* kCostVenueEstimated = "покупки там — по цене площадки";
inline constexpr const char* kCostFeeAndTransfers = "нет переводов и оплаты комиссии";
inline constexpr const char* kCostManualDelivery = "проданное не передаётся само";
inline constexpr const char* kCostNotVisible = "маркет не может передать проданное";
inline constexpr const char* kCostNoAlerts = "нет уведомлений";
inline constexpr const char* kCostAccountAtRisk = "пароль подбирают первым";
inline constexpr const char* kCostSteamNotTrading = "этот Steam не торгует";

// ---- gaps overview ----
inline constexpr const char* kAllSetTitle = "Всё настроено";
// Covers the case of zero accounts, where nothing is missing only because there is nothing to
// check. kAllSetLead would be false there, since it claims that the keys, the payment password and
// Steam are in place.
inline constexpr const char* kAllSetNoAccountsA = "Аккаунтов пока нет — начните с «Аккаунтов»: Steam, затем аккаунт ";
inline constexpr const char* kAllSetNoAccountsB = " с его API-ключом.";
inline constexpr const char* kAllSetLead =
    "Ключи, платёжный пароль и Steam на месте: бот считает прибыль по вашим чекам и сам передаёт проданное.";
inline constexpr const char* kBestDeals = "Лучшие сделки";
inline constexpr const char* kAskBestDeals = "лучшие сделки";
inline constexpr const char* kWhatCanYou = "Что ты умеешь";
inline constexpr const char* kAskWhatCanYou = "что ты умеешь";
inline constexpr const char* kNotSetTitle = "Не настроено: ";
// Meant for a list that contains a missing venue key, as it calls those keys mandatory. kGapsLead
// opens with «Бот работает и без этого», which would contradict a mandatory item in the same list.
inline constexpr const char* kGapsRequiredLead =
    "Ключи площадок, где вы покупаете, — обязательны: без них цены закупки, прибыль и комиссия — оценка. Остальное "
    "бот умеет и без этого, но с каждым пунктом цифры точнее. Нажмите на пункт — покажу, как добавить.";
inline constexpr const char* kGapsLead =
    "Бот работает и без этого, но с каждым пунктом цифры точнее, а вы узнаёте обо всём сразу. Нажмите на пункт — "
    "покажу, как добавить.";
inline constexpr const char* kDot = " · ";
// The separator is already inside the two marks, at the end of this one and at the start of
// kPostponedMark. Putting kDot next to them as well would print two dots in a row.
inline constexpr const char* kRequiredMark = "Обязательно · ";
inline constexpr const char* kPostponedMark = " · отложено на неделю";
// Encloses the number of items left out of the list: with 3 of them it reads «И ещё 3 — спросите
// про каждый по имени.»
inline constexpr const char* kMoreA = "И ещё ";
inline constexpr const char* kMoreB = " — спросите про каждый по имени.";

// ---- one gap ----
inline constexpr const char* kRequiredNote =
    "Обязательный шаг: без ключа площадки, где вы покупаете, цены закупки, прибыль и комиссия — только оценка. "
    "Отложить его нельзя.";
inline constexpr const char* kAt = " у ";

inline constexpr const char* kLisMissingTitle = "Нет ключа lis-skins у ";
// The account goes between the two pieces in the genitive, as the owner of the price, the profit
// and the fee. In kLisMissing1B the same account follows «подключён к» and needs the dative, so
// one ready-made string cannot serve both places.
inline constexpr const char* kLisMissingLeadA = "Цена закупки, прибыль и комиссия ";
inline constexpr const char* kLisMissingLeadB =
    " сейчас — оценка рынка, а не ваши чеки. С ключом бот возьмёт цену каждой копии из вашей истории покупок.";
inline constexpr const char* kLisMissing1A = "Войдите на ";
inline constexpr const char* kLisMissing1B = " через Steam — тем же аккаунтом, что подключён к ";
inline constexpr const char* kLisMissing1C = ". Один ключ — один Steam-аккаунт.";
inline constexpr const char* kLisMissing2 =
    "В профиле откройте раздел «API» и создайте ключ. На балансе в этот момент должно быть не меньше 100 $ — держать "
    "их там потом не нужно.";
inline constexpr const char* kLisMissing3 = "Нажмите «Добавить ключ» и вставьте его: бот проверит ключ и сразу пересчитает закупки.";

inline constexpr const char* kLisFailingTitleA = "Ключ lis-skins у ";
inline constexpr const char* kLisFailingTitleB = " не работает";
inline constexpr const char* kLisFailingLead =
    "lis-skins больше не принимает сохранённый ключ — его удалили или перевыпустили. Новые покупки считаются по "
    "оценке, а не по вашим чекам.";
// Starts in the middle of a sentence and needs an opener and a host before it. kLisMissing1A fits:
// «Войдите на » + host + « через Steam и в разделе «API»…». Its own leading space is the
// separator.
inline constexpr const char* kLisFailing1B = " через Steam и в разделе «API» создайте новый ключ или скопируйте действующий.";
inline constexpr const char* kLisFailing2 = "Нажмите «Заменить ключ» и вставьте его — старый бот забудет.";

// Completes a title that has to name the key and the account first; kLisFailingTitleA supplies
// that beginning. The two situations differ: in kLisFailingLead the venue rejects the key, here it
// accepts the key but no purchase is found.
inline constexpr const char* kReceiptsTitleB = " есть, а чеков нет";
inline constexpr const char* kReceiptsLead =
    "lis-skins принимает ключ, но ни одна покупка оттуда не нашлась в его истории: закупки считаются по оценке, а не "
    "по вашим чекам.";
inline constexpr const char* kReceipts1 =
    "Проверьте, что ключ создан в том же Steam-аккаунте, что подключён к этому аккаунту бота: один ключ — один "
    "Steam-аккаунт.";
inline constexpr const char* kReceipts2A = "Если покупали с другого Steam-аккаунта — войдите на ";
// The pronoun «им» refers to the other Steam account named in kReceipts2A, with the host standing
// between them. Rewording the first piece can leave the pronoun without its noun.
inline constexpr const char* kReceipts2B = " им, создайте ключ там и нажмите «Заменить ключ».";

inline constexpr const char* kNoKeyTitle = "Нет ключа ";
// The leading space and the capital letter show that this follows a finished sentence, such as one
// ending in kBoughtTail or kBoughtNoneB, which stop at the full stop with no space. kWaxLead is
// built the same way; used first in a paragraph, either would start with a blank.
inline constexpr const char* kAimLeadA = " С ключом бот читает ваши покупки там и показывает цены ";
inline constexpr const char* kAimLeadB = " в арбитраже.";
inline constexpr const char* kAim2 = "В профиле откройте раздел «API» и скопируйте ключ целиком.";
// Ends before the venue name, and kFullStop closes the sentence after it. The full stop is a
// separate piece because the name comes last.
inline constexpr const char* kVenueCheck3 = "Нажмите «Добавить ключ» и вставьте его — бот проверит его на ";
inline constexpr const char* kFullStop = ".";

inline constexpr const char* kWaxTitle = "Нет ключа waxpeer у ";
inline constexpr const char* kWaxLead = " С ключом каждая покупка там считается по тому, что вы заплатили.";
inline constexpr const char* kWax2A = "Откройте профиль (";
inline constexpr const char* kWax2B = "/profile/user) и скопируйте API-ключ целиком.";
inline constexpr const char* kWaxProfile = "Профиль waxpeer";

inline constexpr const char* kPayTitle = "Нет платёжного пароля у ";
// A stem cut before its ending, so as a substring it is found in «комиссия», «комиссии» and
// «комиссию» alike. Completing the word would limit it to one case form, and a case-sensitive
// search does not find it in the capitalised «Комиссия».
inline constexpr const char* kPayFeeWord = "комисси";
// Says that an unpaid service fee stops the account, while kPayLead leaves the fee out and
// mentions transfers only. The longer text is wrong for an account that owes no such fee, so the
// choice between them has to rest on that.
inline constexpr const char* kPayLeadFee =
    "Без него бот не может оплатить комиссию сервиса и переводить деньги между вашими аккаунтами — а неоплаченная "
    "комиссия останавливает аккаунт.";
inline constexpr const char* kPayLead = "Без него бот не может переводить деньги между вашими аккаунтами.";
inline constexpr const char* kPayStep1A = "На ";
inline constexpr const char* kPayStep1B = " откройте «Настройки → безопасность → платёжный пароль» и задайте его, если ещё не задан.";
inline constexpr const char* kPayStep2 = "Нажмите «Ввести пароль» — бот проверит его переводом 1 ₽ на счёт сервиса и сразу обратно.";
inline constexpr const char* kPayTip = "Для проверки на балансе маркета должен быть хотя бы 1 ₽.";
inline constexpr const char* kEnterPassword = "Ввести пароль";

inline constexpr const char* kSteamTitle = "Steam не подключён у ";
inline constexpr const char* kSteamLead =
    "Бот меняет цены, но проданное сам не передаёт, и маркет не показывает аккаунт «онлайн» — покупатели обходят его "
    "стороной.";
inline constexpr const char* kSteamStep1 = "Есть файл .maFile — откройте аккаунт → Steam Guard → выберите файл.";
inline constexpr const char* kSteamStep2 = "Файла нет — войдите логином и паролем Steam с кодом Steam Guard. Вход по QR бот не использует.";
inline constexpr const char* kConnectSteam = "Подключить Steam";

inline constexpr const char* kTradeTitle = "Нет ссылки для обмена у ";
// The host follows «В профиле » and kTradeLeadB continues the sentence. kTradeStep2B likewise has
// no beginning of its own: it needs a preposition and a host, as in «На » + host + « вставьте
// её…».
inline constexpr const char* kTradeLeadA = "В профиле ";
inline constexpr const char* kTradeLeadB = " не указана ссылка для обмена Steam — маркет не может передавать проданное этого аккаунта.";
inline constexpr const char* kTradeStep1 =
    "В Steam откройте «Инвентарь → Предложения обмена → Кто может отправлять мне предложения» и скопируйте ссылку.";
inline constexpr const char* kTradeStep2B = " вставьте её в настройках профиля, в поле ссылки для обмена.";
inline constexpr const char* kTradeStep3 = "Больше ничего не нужно: бот увидит ссылку при следующей проверке аккаунта.";

inline constexpr const char* kLeakTitle = "Пароль найден в утечках";
inline constexpr const char* kLeakStep1 = "Откройте «Настройки» → «Сменить пароль».";
// States what leaves the server during the leak check: five characters of the hash, not the
// password. If the check starts sending anything else, this sentence has to change with it.
inline constexpr const char* kLeakStep2 =
    "Придумайте пароль, которого нет больше нигде: проверка анонимна — с сервера уходят только 5 знаков его хеша.";
inline constexpr const char* kLeakStep3 = "Включите аутентификатор в «Защите входа» — тогда одного пароля для входа мало.";
inline constexpr const char* kSettings = "Настройки";

inline constexpr const char* kOldKeyTitle = "Давно не меняли ключ маркета у ";
// Creating the new key makes the old one stop working, so between this step and kOldKeyStep2 the
// bot still holds a dead key. The two steps belong in this order and close together.
inline constexpr const char* kOldKeyStep1B = " откройте страницу API и создайте новый ключ — старый перестанет работать.";
inline constexpr const char* kOldKeyStep2 =
    "Откройте аккаунт в «Аккаунтах» и нажмите «Заменить ключ», вставьте новый — бот проверит его и сразу перейдёт на "
    "него.";

// Works with or without a name: «Steam» + « ждёт аккаунт маркета» is already a full title. A name
// placed between them needs its own space in front, as this constant has none at the end.
inline constexpr const char* kUnattachedSteam = "Steam";
inline constexpr const char* kUnattachedTitleB = " ждёт аккаунт маркета";
inline constexpr const char* kUnattachedStep1B =
    " этим Steam (код Steam Guard — в «Аккаунтах», на строке этого Steam) и создайте ключ API: Настройки → API.";
inline constexpr const char* kUnattachedStep2 =
    "В «Аккаунтах» нажмите «Добавить аккаунт маркета» на строке этого Steam и вставьте ключ и платёжный пароль — "
    "Steam перейдёт на аккаунт сам.";
// Gives the reason why removal is refused: the bot holds the only copy of the authenticator keys,
// so deleting the entry would lose them. The two ways out named here are the ones that end that
// situation.
inline constexpr const char* kUnattachedTip =
    "Удалить этот Steam из бота нельзя, пока ключи аутентификатора есть только здесь: сначала аккаунт маркета или "
    ".maFile.";

inline constexpr const char* kTelegramTitle = "Telegram не подключён";
inline constexpr const char* kTelegramLead =
    "О продажах, остановках бота и просьбах Steam вы узнаёте только в приложении. С Telegram — сразу, где бы вы ни "
    "были, и там же можно спросить меня.";
inline constexpr const char* kTelegramStep1 =
    "В Telegram откройте @BotFather, отправьте /newbot и придумайте боту имя — он пришлёт токен.";
inline constexpr const char* kTelegramStep2 = "Напишите своему новому боту любое сообщение, например /start.";
// Comes after the message to the bot in kTelegramStep2 for a reason that kFieldTelegramHelp spells
// out: that message is how the bot learns where to write. With the steps swapped, the test message
// would have no destination.
inline constexpr const char* kTelegramStep3 = "Нажмите «Подключить» и вставьте токен — придёт проверочное сообщение.";
inline constexpr const char* kConnect = "Подключить";
inline constexpr const char* kOpenBotFather = "Открыть @BotFather";

inline constexpr const char* kOtherTitle = "Не настроено";

// ---- bought words ----
inline constexpr const char* kBoughtFrom = " с ";
// Sits in the middle of a counted sentence: «5 покупок» + « с » + venue + « за 60 дней » +
// «посчитаны» + « по цене площадки…». Spaces stand on both sides here, so the neighbours add none.
// The 60 is fixed text, and the count shown must cover the same period.
inline constexpr const char* kBoughtIn60 = " за 60 дней ";
inline constexpr const char* kBoughtTail = " по цене площадки, а не по тому, что вы заплатили.";
// Russian plural forms chosen by the number: 1 and 21 take «покупка», 2 to 4 and 22 to 24 take
// «покупки», 0, 5 to 20 and 11 to 14 take «покупок». The last two digits must be checked first, or
// 11 would be treated like 1.
inline constexpr const char* kPurchaseOne = "покупка";
inline constexpr const char* kPurchaseFew = "покупки";
inline constexpr const char* kPurchaseMany = "покупок";
// Agrees with the noun above, but needs two forms instead of three: «1 покупка посчитана», then «3
// покупки посчитаны» and «5 покупок посчитаны». So 21 goes with the singular form again.
inline constexpr const char* kCountedOne = "посчитана";
inline constexpr const char* kCountedMany = "посчитаны";
// The version without a number, for when there is no count to show; it avoids a sentence about
// zero purchases.
inline constexpr const char* kBoughtNoneA = "Покупки с ";
inline constexpr const char* kBoughtNoneB = " считаются по цене площадки, а не по тому, что вы заплатили.";

// ---- postpone ----
inline constexpr const char* kLater = "Позже";
// The week is also written in kPostponedMark, so a different delay means changing both. The phrase
// quoted in kLaterDoneB is the one held in kBriefingAsk and should stay identical, since the user
// is told to type it.
inline constexpr const char* kLaterDoneA = "Хорошо, напомню через неделю: ";
inline constexpr const char* kLaterDoneB = ". Спросите «что не настроено», если понадобится раньше.";
inline constexpr const char* kOfA = " у «";
inline constexpr const char* kQuoteClose = "»";
inline constexpr const char* kQuoteOpen = "«";

// ---- the inline setup field ----
inline constexpr const char* kFieldLisLabel = "API-ключ lis-skins";
inline constexpr const char* kFieldAimLabel = "API-ключ ";
inline constexpr const char* kFieldWaxLabel = "API-ключ waxpeer";
inline constexpr const char* kFieldPayLabel = "Платёжный пароль ";
inline constexpr const char* kFieldTelegramLabel = "Токен бота из @BotFather";
// The two labels name the same actions in opposite order. Checking first suits a venue key, whose
// done texts say «проверен и сохранён»; saving first suits the payment password, which kPay5 tests
// after it is stored.
inline constexpr const char* kFieldCheckAndSave = "Проверить и сохранить";
inline constexpr const char* kFieldSaveAndCheck = "Сохранить и проверить";
inline constexpr const char* kFieldConnect = "Подключить";
inline constexpr const char* kFieldLisHelp =
    "Ключ нужен только для чтения истории покупок: бот ничего не покупает и не выводит с lis-skins. Хранится в "
    "зашифрованном виде.";
inline constexpr const char* kFieldAimHelpA = "Только для чтения цен и ваших покупок на ";
inline constexpr const char* kFieldAimHelpB = ". Хранится в зашифрованном виде.";
inline constexpr const char* kFieldWaxHelp =
    "Только для чтения баланса и ваших покупок на waxpeer. Хранится в зашифрованном виде.";
inline constexpr const char* kFieldPayHelp =
    "Бот проверит пароль переводом 1 ₽ на счёт сервиса и сразу обратно. Хранится в зашифрованном виде.";
inline constexpr const char* kFieldTelegramHelp =
    "Перед этим напишите своему боту в Telegram любое сообщение (например /start) — так бот узнает, куда писать.";
inline constexpr const char* kFieldLisDone =
    "Ключ lis-skins проверен и сохранён. Цены закупки пересчитываются по вашим покупкам — через минуту прибыль будет "
    "точной.";
// Three pieces with the venue name used twice: «Ключ » X « проверен и сохранён. Цены » X «
// появятся в арбитраже через минуту.»
inline constexpr const char* kFieldAimDoneA = "Ключ ";
inline constexpr const char* kFieldAimDoneB = " проверен и сохранён. Цены ";
inline constexpr const char* kFieldAimDoneC = " появятся в арбитраже через минуту.";
inline constexpr const char* kFieldWaxDone = "Ключ waxpeer проверен и сохранён. Покупки waxpeer считаются по тому, что вы заплатили.";
inline constexpr const char* kFieldPayDone = "Платёжный пароль проверен: 1 ₽ ушёл и вернулся.";
inline constexpr const char* kFieldTelegramDone = "Telegram подключён — в него пришло проверочное сообщение.";
// The password of the user's account in this application, not the marketplace payment password of
// kFieldPayLabel. The empty-field prompts differ in the same way: kFieldEnterPassword asks for the
// payment password, kFieldEnterAccountPassword for this one.
inline constexpr const char* kFieldPassword = "Пароль от аккаунта Vovuzuro";
inline constexpr const char* kFieldPaste = "Вставить из буфера";
inline constexpr const char* kFieldShow = "Показать";
inline constexpr const char* kFieldHide = "Скрыть";
inline constexpr const char* kFieldConnecting = "Подключаю…";
inline constexpr const char* kFieldChecking = "Проверяю на площадке…";
inline constexpr const char* kFieldDone = "Готово";
inline constexpr const char* kFieldEnterPassword = "Введите платёжный пароль.";
inline constexpr const char* kFieldWholeKey = "Вставьте ключ целиком.";
inline constexpr const char* kFieldEnterAccountPassword = "Введите пароль от аккаунта Vovuzuro.";
inline constexpr const char* kFieldNotSaved = "Не получилось сохранить: ";
// Needs the marketplace name in front as the subject of the sentence. It reports a definite
// refusal, whereas kFieldPayLater means that the password is stored and the outcome is not known
// yet; mixing them up would make the user replace a good password.
inline constexpr const char* kFieldPayRefused = " не принял этот платёжный пароль.";
inline constexpr const char* kFieldPayLater = "Пароль сохранён, проверку бот повторит сам.";
inline constexpr const char* kFieldAccount = "Аккаунт";
inline constexpr const char* kBriefingAsk = "что не настроено";

// ---- the briefing row ----
inline constexpr const char* kBriefingHead = "Не настроено: ";
inline constexpr const char* kBriefingJoin = ", ";

}  // namespace quandrel::setupTexts
