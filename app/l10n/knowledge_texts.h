/*
 * Holds ready answers about wear, fees, trade locks, selling and buying venues. Facts whose
 * wording is fixed are FactWords rows, while the wear grades and the fee fact are put together
 * from pieces with figures between them. The fee fact exists twice, as sentences and as short
 * labelled rows, so a changed rate has to be corrected in both, and in the venue facts at the end.
 * The braced names have to be replaced before display, otherwise the user sees them raw.
 */
#pragma once
// Texts of the built-in facts: items, fees, the bot and the service. Lines are one per "\n";
// "{market site}", "{aim-market name}" and "{Avan site}" stand for the names of the host table.

namespace quandrel::knowledgeTexts {

// A row of two pointers to string literals, which live as long as the program, so copying a row is
// cheap and nothing needs freeing. Rows are filled by position, title first. They carry no key
// besides the title, so inserting one in the middle of kGeneral shifts the index of those after
// it.
struct FactWords final {
    const char* title;
    // Only "\n" starts a new line for the user; a literal split across source lines is still one
    // line. The last line has no "\n", so splitting the text leaves no empty line at the end.
    const char* lines;
};

// The buttons under a fact, one label per section it opens.
inline constexpr const char* kLinkPortfolio = "Портфель";
inline constexpr const char* kLinkFee = "Комиссия сервиса";
inline constexpr const char* kLinkGuide = "Инструкция";
inline constexpr const char* kLinkBuying = "Арбитраж";
inline constexpr const char* kLinkBalances = "Балансы";
inline constexpr const char* kLinkAccounts = "Аккаунты";
inline constexpr const char* kLinkSkins = "Скины";
inline constexpr const char* kLinkSales = "Статистика продаж";
inline constexpr const char* kLinkDeposits = "Пополнения и курс";

// A wear grade's fact: name + " (" + code + ")" is its title and begins its first line.
inline constexpr const char* kWearRangeBefore = " — износ скина при флоате ";
inline constexpr const char* kWearRangeAfter = ".";
// Lists the grades from the least worn to the most worn, the order in which the float rises.
inline constexpr const char* kWearFloat =
    "Флоат — число от 0 до 1: чем меньше, тем новее вид и обычно выше цена. Порядок: FN, MW, FT, WW, BS.";

// Fees and break-even: the text lines, with the figures put in by the code.
inline constexpr const char* kFeesTitle = "Комиссии и безубыток";
// These rates appear again in the short rows below and in kVenueFees, and the higher two also in
// kVenueWish. They are written into the text, not computed, so nothing keeps the copies equal.
inline constexpr const char* kFeesBuying =
    "Закупка сверх цены площадки: lis-skins — 1%, {aim-market name} — 1%, Avan — 2,3%, Tradeit — 6%, Waxpeer — около "
    "7,9% (пополнение).";
inline constexpr const char* kFeesMarketBefore = "Продажа на маркете — ";
// Here the percent sign belongs to the pieces, so the figures before it must be bare numbers, or
// the sign is doubled.
inline constexpr const char* kFeesMarketMid = "%, вывод с маркета — ";
inline constexpr const char* kFeesMarketAfter = "%.";
// Why adding fails: a skin bought at 1000 with 1% on top costs 1010. Selling 6% higher, at 1060,
// leaves 1007 after the 5% sale fee, still a loss. The right factor is 1,01 ÷ 0,95 ≈ 1,063, so
// about +6,3% when the money stays on the market.
inline constexpr const char* kFeesMultiply =
    "Они перемножаются, а не складываются. Чтобы выйти в ноль при закупке на lis-skins, продавать нужно дороже её цены:";
// Unlike the market line above, neither this piece nor the two endings contain a percent sign, so
// the figure has to bring its own: "— на +6,3%, если деньги остаются…". kFeesStayAfter ends in a
// semicolon and kFeesOutAfter in a full stop, which fixes their order.
inline constexpr const char* kFeesOnBefore = "— на +";
inline constexpr const char* kFeesStayAfter = ", если деньги остаются на маркете для новых закупок;";
inline constexpr const char* kFeesOutAfter = ", если их выводить.";
// Example: bought for 1010 with the top-up and sold at 1300, the sale brings 1235 to the balance.
// The service takes 1% of 1235, which is 12,35, not 1% of 1300. The profit of 225 is far above
// that fee, and what remains exceeds 3% of the cost (30,3), so the fee applies.
inline constexpr const char* kFeesService =
    "Комиссия сервиса — 1% от того, что продажа принесла на баланс маркета (его 5% уже вычтены), но не больше прибыли "
    "продажи; не берётся, если продажа в минус или прибыль после всех комиссий меньше 3% от затрат на покупку. Закупка "
    "неизвестна — 1% берётся, если оценка не показывает убыток.";
// The 30 days and the once-per-account limit are stated again in kFeesMaFileNote and in the
// .maFile row of kGeneral; the three must agree.
inline constexpr const char* kFeesMaFile =
    "Аккаунт, который перешёл с подтверждения продаж в своём Steam на .maFile, 30 дней с этого момента не платит "
    "комиссию сервиса — один раз на аккаунт.";
// The higher purchase fee moves the break-even point: 1,06 ÷ 0,95 ≈ 1,116, so about +11,6% without
// withdrawal. As in the lis-skins lines, the figures must carry their percent signs.
inline constexpr const char* kFeesTradeitBefore = "На Tradeit безубыток выше: +";
inline constexpr const char* kFeesTradeitMid = " без вывода, +";
inline constexpr const char* kFeesTradeitAfter = " с выводом.";
// The phrases in quotes are examples for the user to type, so they should remain questions that
// get an answer. The second one, at a 6% top-up, costs 1060 and returns 1235, a profit of 175
// before the service fee.
inline constexpr const char* kFeesCount =
    "Посчитать сделку: «купил за 1000 продам за 1300», «купил на tradeit за 1000 продам за 1300».";
// Its ready lines.
inline constexpr const char* kFeesLead = "Комиссии перемножаются, а не складываются.";
inline constexpr const char* kFeesBuyingHeading = "Закупка — сверх цены площадки";
inline constexpr const char* kFeesLis = "lis-skins";
inline constexpr const char* kFeesAvan = "Avan";
inline constexpr const char* kFeesTradeit = "Tradeit";
inline constexpr const char* kFeesWaxpeer = "Waxpeer";
// One value fits both venues that the sentence above lists at 1%; if their rates part, it has to
// be split in two.
inline constexpr const char* kFeesOnePct = "1%";
inline constexpr const char* kFeesAvanPct = "2,3%";
inline constexpr const char* kFeesTradeitPct = "6%";
// The "≈" marks a loss that varies, and kFeesWaxpeerNote says where it comes from: the top-up, not
// a fixed purchase fee.
inline constexpr const char* kFeesWaxpeerPct = "≈7,9%";
inline constexpr const char* kFeesWaxpeerNote = "пополнение";
inline constexpr const char* kFeesMarketHeading = "Маркет";
inline constexpr const char* kFeesSale = "Продажа";
inline constexpr const char* kFeesWithdraw = "Вывод с маркета";
inline constexpr const char* kFeesBreakEvenHeading = "Безубыток — насколько продавать дороже закупки";
// The break-even rows come in pairs, money kept on the market and money withdrawn. The withdrawn
// figure is the higher one, because the withdrawal fee is a further division.
inline constexpr const char* kFeesLisStay = "lis-skins, деньги остаются на маркете";
inline constexpr const char* kFeesLisOut = "lis-skins, с выводом";
inline constexpr const char* kFeesTradeitStay = "Tradeit, без вывода";
inline constexpr const char* kFeesTradeitOut = "Tradeit, с выводом";
// Pieces of the break-even formula, with spaces around the signs included: "цена × 1,01 ÷ 0,95"
// turns a purchase at 1000 into about 1063. Purchase costs multiply, while fees taken from the
// proceeds divide.
inline constexpr const char* kFeesPrice = "цена";
inline constexpr const char* kFeesDivide = " ÷ ";
inline constexpr const char* kFeesTimes = " × ";
inline constexpr const char* kFeesMaFileNote =
    "Перешли с подтверждения в своём Steam на .maFile — 30 дней без комиссии сервиса, один раз на аккаунт.";
// Describes two floors. Normally it is the break-even with withdrawal; for a copy paid in dollars
// with a receipt, a dollar that has fallen since and isn't rising lowers it. Ten dollars paid at
// 90 ₽ and worth 80 ₽ now count as 800 ₽ instead of 900 ₽, before fees. The rows on unsold skins
// and on stop-loss in kGeneral rest on the same floor: from day 28 the price sinks towards it over
// 14 days, reaching it by about day 42 unless the cheapest rival stands higher.
inline constexpr const char* kFeesFloorNote =
    "Порог бота — безубыток с выводом с первого дня на продаже; у оплаченного долларами по чеку lis-skins — безубыток "
    "тех же долларов по сегодняшнему курсу USDT (BestChange), если он с покупки подешевел и не растёт. Ниже него копия "
    "не продаётся, а если весь рынок ниже — ждёт.";

// The general facts after the five wear grades and the fees' own row, in table order.
inline constexpr FactWords kGeneral[] = {
    {"Износ (флоат)",
     "Флоат — число от 0 до 1, по нему скин получает износ:\n"
     "Factory New (FN) — 0,00–0,07\n"
     "Minimal Wear (MW) — 0,07–0,15\n"
     "Field-Tested (FT) — 0,15–0,38\n"
     "Well-Worn (WW) — 0,38–0,45\n"
     "Battle-Scarred (BS) — 0,45–1,00\n"
     "Чем меньше флоат, тем новее вид и обычно выше цена. Не у каждого скина есть все износы."},
    {"StatTrak™",
     "StatTrak™ считает убийства владельца этим оружием.\n"
     "Выпадает примерно в 10% случаев из кейсов и стоит обычно заметно дороже обычной версии.\n"
     "Бывает и на ножах (★ StatTrak™), но не у сувенирных скинов."},
    {"Сувенирные скины",
     "Выпадают из сувенирных наборов турниров (мейджоров), с наклейками команд и игрока матча.\n"
     "StatTrak™ у них не бывает; цена сильно зависит от матча и наклеек."},
    {"Трейд-лок (защита обмена)",
     "С июля 2025 всё, что получено обменом — а значит каждая покупка, — 7 дней под защитой: передать нельзя, а Steam может вернуть предмет продавцу.\n"
     "Освобождает Steam в своё время, не ровно через 7 суток. Бот берёт срок из ответа Steam и выставляет копию, как только её можно продать.\n"
     "Сколько у вас сейчас в локе — спросите «что в локе»."},
    {"Как работает бот",
     "Держит каждую копию чуть дешевле самого дешёвого конкурента — покупатели берут самое дешёвое, — но не ниже порога — безубытка копии.\n"
     "Если собственные продажи показывают, что платят больше, поднимается над конкурентами.\n"
     "Копии из лока выставляет сам, когда Steam их отпустит; трейды отправляет и подтверждает через Steam Guard.\n"
     "Сам ничего не покупает: считает, что выгодно купить, и показывает это в «Арбитраже»."},
    {"Арбитраж",
     "Купить скин там, где он дешевле (обычно lis-skins), переждать 7 дней лока и продать на {market site} дороже.\n"
     "«Лучшее» в «Арбитраже» ранжирует сделки по ожидаемому проценту за две недели: продажа — по меньшей из оценки и медианы того, что платили за 2 недели, обещание не выше 15%.\n"
     "Спросите «лучшие сделки», «ножи до 10к» или «дешёвые сделки от 20%»."},
    {"Цикл роста",
     "Скин, который уже недавно рос, по наблюдениям бота примерно вдвое чаще растёт снова: около 22% против 10% у остальных.\n"
     "Это вероятность, а не обещание. В «Арбитраже» такие сделки помечены."},
    {"Стакан выкупили",
     "На маркете кто-то выкупил самые дешёвые лоты: следующая цена выше, и купленная сейчас копия может продаться дороже обычного.\n"
     "Такие строки остаются в списке и отмечены."},
    {"Перед ростом (памп)",
     "Тонкая стенка внизу стакана маркета — признак, что цену могут поднять.\n"
     "Это пометка в списке, а не покупка: бот сам ничего не покупает."},
    {"Деньги в удержании",
     "Деньги за проданное приходят на баланс маркета не сразу: пока идёт удержание, они видны как «в удержании».\n"
     "Бот считает их в прибыли и в портфеле — они уже ваши, только ещё не доступны."},
    {"Платёжный пароль",
     "Нужен маркету для переводов. Бот проверяет его один раз: переводит 1 ₽ и сразу возвращает.\n"
     "Если маркет пароль не принял — доступ закрывается, пока не введёте верный, и поле для него появляется сразу."},
    {"Перевод денег между своими аккаунтами",
     "Деньги между своими аккаунтами переводятся в «Балансах» → «Перевести»: подтверждает сохранённый платёжный пароль аккаунта.\n"
     "Собирать деньги на один аккаунт можно и автоматически, в «Настройках».\n"
     "Скины бот между аккаунтами не переносит."},
    {"Перенос .maFile",
     "Чтобы продажи подтверждал бот: «Аккаунты» → аккаунт → Steam Guard → «Импортировать .maFile» и выберите файл аккаунта (его даёт Steam Desktop Authenticator или другой аутентификатор с ключами).\n"
     "Из приложения Steam на телефоне ключи не достать. Файла нет — аутентификатор можно перенести в бота по SMS, но после этого Steam 15 дней не даёт обмениваться.\n"
     "Вход по QR бот не использует; анкету Steam «Unusual sign in attempt» не заполняйте — закройте окно.\n"
     "После перехода 30 дней без комиссии сервиса, один раз на аккаунт. Сколько стоили ручные подтверждения именно вам — спросите «сколько я теряю без mafile»."},
    {"Steam Guard",
     "Чтобы бот сам подтверждал трейды, нужен .maFile, свой аутентификатор от бота или вход по паролю с кодом Steam Guard либо подтверждением в приложении Steam.\n"
     "Можно и «Только сессия»: бот отправляет сделки, а вы подтверждаете их в приложении Steam.\n"
     "Вход по QR бот не использует и не попросит: Steam блокировал за него аккаунты. Не сканируйте QR, который вам прислали.\n"
     "Если Steam показал «Unusual sign in attempt» с вопросами — ничего не выбирайте и закройте окно: после ответов Steam блокировал аккаунты."},
    {"Покупает ли бот сам",
     "Нет. Бот считает и показывает, что выгодно купить и где, — покупка всегда ваша."},
    {"Если скин не продаётся",
     "Бот стоит под самым дешёвым конкурентом, но не ниже порога. Если весь рынок ниже безубытка копии, продажа ждёт.\n"
     "С 14-го дня без продаж цена не выше, чем просят lis-skins и Steam, а с 28-го она за 14 дней плавно опускается к порогу — но не ниже копейки под самым дешёвым конкурентом.\n"
     "Посмотреть причину по каждому скину — раздел «Скины»."},
    {"Стоп-лосс",
     "Отдельного стоп-лосса нет: цену каждой копии бот держит сам — чуть ниже самого дешёвого конкурента, но не ниже порога (безубыток копии).\n"
     "Если копия долго не продаётся: с 14-го дня цена не выше, чем просят lis-skins и Steam, с 28-го она за 14 дней плавно опускается к порогу.\n"
     "Снять скин с продажи совсем — его переключатель в «Скинах»."},
    {"Кейс",
     "Кейс — контейнер с набором скинов. Открывается ключом, а что выпадет, решает случай: чем реже качество, тем меньше шанс.\n"
     "Сам кейс — тоже предмет: его покупают и продают, у каждого своя цена. Спросите «сколько стоит recoil case».\n"
     "Что лежит в кейсе — «что выпадает из Recoil Case»."},
    {"Еженедельная награда (дроп)",
     "С Prime за первое повышение уровня профиля за неделю CS2 предлагает еженедельную награду: обычно из четырёх предметов выбираете два — кейс, скин, граффити.\n"
     "Опыт дают официальные режимы; без Prime наград нет. Коллекции в награде Valve меняет обновлениями: у вышедших из дропа предметов предложение со временем сокращается — частая причина роста цены."},
    {"Ограничение обмена",
     "Если Steam ограничил обмен на аккаунте, бот на нём не выставляет: продать то, что нельзя передать, невозможно. Когда срок запрета выйдет, аккаунт запустится снова.\n"
     "VAC-бан — другое: он навсегда и не обжалуется, ошибочный Valve снимает сама. С таким аккаунтом можно получать предметы, но не отдавать. Кулдаун за «нерегулярную игру» (VAC Live) — от суток, ошибочный откатывается сам."},
};

// Where to buy: only on one venue, or without one.
inline constexpr FactWords kVenueWish = {
    "Где покупать: только или без площадки",
    "Где покупать, можно сказать в вопросе:\n"
    "— «только на lis-skins» (или «на лисе», «liskins») — сделки и план только оттуда\n"
    "— «без tradeit», «кроме вакса», «tradeit не предлагай» — все площадки, кроме названных\n"
    "— это замена, а не удаление: что было на исключённой площадке, берётся на оставшихся, где тоже выгодно, иначе на "
    "те же деньги ставится другой выгодный скин\n"
    "— после плана «верни tradeit» возвращает её\n"
    "— по комиссии: «без площадок с комиссией 6%» убирает Tradeit (6%) и Waxpeer (около 7,9%)\n"
    "Маркет ({market site}) — не площадка закупки: там бот продаёт."};

// The buying venues and what each costs on top.
inline constexpr FactWords kVenueFees = {
    "Площадки закупки и их комиссии",
    "Бот учитывает, во что обходится закупка:\n"
    "— lis-skins +1% на пополнение\n"
    "— {aim-market name} 1%\n"
    "— {Avan site} 2,3% при пополнении через СБП\n"
    "— tradeit 6%\n"
    "— waxpeer около 7,9% (столько теряется, пока деньги идут туда с маркета)\n"
    "Площадку для сделки бот выбирает по полной цене в рублях."};

}  // namespace quandrel::knowledgeTexts
