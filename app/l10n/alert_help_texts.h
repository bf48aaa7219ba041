/*
 * Maps a warning's type to a title, an explanation, a remedy and up to two buttons, all in one
 * constant table. Code that holds a warning finds its row by type, puts the host name in place of
 * "%1" and shows the first count buttons; the unknown texts cover a type with no row. The
 * remaining constants are pieces and labels for the explanation card and the card on stopped
 * accounts. Everything is fixed at compile time and nothing here changes state.
 */
#pragma once
// Texts of the warning help: what each warning type means, what to do, and its buttons; the
// explanation card and the card on stopped accounts. "%1" stands for the market's host name.
// Cards are made in Russian; the card language re-words finished cards.
namespace quandrel::alert_help_texts {

// What a help button does: open a section, ask a question, run a desktop action, open a page.
enum class HelpPress { open, ask, action, page };
// The outside pages a help button may open; the addresses live in the host table.
inline constexpr const char* kSteamPrivacyPage = "steam-privacy";
// A key and not an address: it has to match an entry in the host table, so renaming it here alone
// would break the button's link.
inline constexpr const char* kMarketKeyPage = "market-key";

// One button as plain data. It owns nothing: the pointers refer to string literals, which live as
// long as the program, so copying a button is cheap.
struct HelpButton {
    const char* label;
    HelpPress press;
    // How this is read depends on press: "skins" is a section under open, "startAll" an action
    // word under action, and a whole phrase is the question under ask. A target paired with the
    // wrong press still compiles.
    const char* target;  // section, question, action word or page
    // Marks emphasis and does not single out one button. Some rows have two primary buttons, such
    // as steam_inventory_private, and rows with only kHealth have none.
    bool primary;
};

// The help for one warning type. The fields are filled by position and four of them are plain
// strings, so swapping two texts in a row would not be caught by the compiler.
struct HelpRow {
    // The lookup key. Compare its characters and not the pointer, and compare the whole string:
    // "stale_listing" is also the beginning of "stale_listing_market_active" and
    // "stale_listing_confirmed_cold".
    const char* type;
    const char* title;
    const char* what;
    const char* fix;
    // Always two slots; a row with one button fills the second with kNone so that both slots hold
    // valid pointers.
    HelpButton buttons[2];
    // How many slots of buttons are real, 1 or 2 in the table. Loops must stop here and not at the
    // array's size, or the empty kNone button would be shown. Raising it above 2 would read past
    // the array.
    int count;
};

// The shared buttons are copied into the table's rows at compile time, so they have to be defined
// before kTable.
inline constexpr HelpButton kAccounts{"Аккаунты", HelpPress::open, "accounts", true};
// The same button as kAccounts without the emphasis, used beside kStart so that starting the bot
// stays the main choice.
inline constexpr HelpButton kAccountsPlain{"Аккаунты", HelpPress::open, "accounts", false};
inline constexpr HelpButton kHealth{"Внимание", HelpPress::open, "health", false};
inline constexpr HelpButton kSkins{"Скины", HelpPress::open, "skins", true};
inline constexpr HelpButton kStart{"Запустить", HelpPress::action, "startAll", true};
// Filler for an unused slot. Its strings are empty and not null, so code that touches it by
// mistake still has valid text, but it is not meant to be drawn.
inline constexpr HelpButton kNone{"", HelpPress::open, "", false};

// There is no end marker, so walk the table by its array size. Types are unique, and a new row
// needs its own type and a count equal to its real buttons. For example, needs_relogin has
// {kAccounts, kNone} and count 1, while bot_stopped has {kStart, kAccountsPlain} and count 2. "%1"
// occurs in some what and fix texts, twice over in api_key_revoked, and in no title or label.
// Substitute it in both fields for any row, or the marker will reach the user.
inline constexpr HelpRow kTable[] = {
    {"bot_stopped", "Бот должен работать, но не запущен",
     "Аккаунт включён, но цикл цен не идёт: лоты не перевыставляются, проданное не передаётся.",
     "Запустите бота. Если он снова остановится — посмотрите другие предупреждения этого аккаунта (ключ, вход в Steam).",
     {kStart, kAccountsPlain}, 2},
    {"needs_relogin", "Steam просит войти снова",
     "Сессия Steam истекла или отозвана — бот не может отправлять и подтверждать обмены.",
     "Откройте аккаунт и войдите заново: .maFile или логин и пароль с кодом Steam Guard. Вход по QR не используйте.",
     {kAccounts, kNone}, 1},
    {"steam_session_stale", "Сессия Steam давно не подтверждалась",
     "Steam давно не отвечал боту успешно по этой сессии — она может быть уже недействительной.",
     "Если продажи перестали подтверждаться — войдите в Steam снова в карточке аккаунта.", {kAccounts, kNone}, 1},
    {"no_steam_guard", "Steam Guard не подключён",
     "Цены обновляются, но бот не может сам передавать проданное и подтверждать обмены, и аккаунт не «онлайн» на маркете.",
     "Импортируйте .maFile этого аккаунта в его карточке — тогда бот будет торговать полностью.",
     {kAccounts, {"Что такое Steam Guard", HelpPress::ask, "что такое steam guard", false}}, 2},
    {"steam_inventory_private", "Инвентарь Steam закрыт",
     "Маркет и бот не видят предметы — их нельзя выставить и передать покупателю.",
     "В Steam: профиль → «Редактировать профиль» → «Приватность» → «Инвентарь»: открытый.",
     {{"Приватность в Steam", HelpPress::page, kSteamPrivacyPage, true}, kAccounts}, 2},
    {"api_key_revoked", "Маркет не принимает API-ключ",
     "%1 отвергает ключ этого аккаунта целиком (так бывает, когда превышен лимит запросов). Повторы не помогут.",
     "Выпустите новый ключ на %1 и замените его в карточке аккаунта.",
     {kAccounts, {"Ключ на маркете", HelpPress::page, kMarketKeyPage, false}}, 2},
    {"sales_cancelled_often", "Много отменённых продаж",
     "Покупатели платят, но обмен не доходит — маркет отменяет продажи. За это маркет может ограничить аккаунт.",
     "Проверьте, что Steam Guard подключён, вход в Steam действителен и Steam не ограничил обмены. Если не помогает — остановите бота на этом аккаунте.",
     {kAccounts, kHealth}, 2},
    {"skin_undeliverable", "Скин не удаётся передать",
     "Продажи одного и того же скина отменяются — скорее всего, предмета уже нет в Steam или он ещё под защитой обмена.",
     "Снимите этот скин с продажи в «Скинах» или проверьте его в инвентаре Steam.", {kSkins, kNone}, 1},
    {"sales_stalled", "Продажи встали",
     "Аккаунт обычно продаёт часто, а сейчас продаж нет намного дольше обычного — хотя бот запущен и скины выставлены.",
     "Проверьте, не перебили ли цены конкуренты и не закрыл ли маркет продажи: откройте «Скины» и «Внимание». Если всё в порядке — это может быть просто тихий час рынка.",
     {kSkins, kNone}, 1},
    {"inventory_nearly_full", "Инвентарь Steam почти заполнен",
     "Steam принимает в инвентарь CS2 не больше 1000 предметов. Купленное сверх лимита не будет доставлено на аккаунт.",
     "Не покупайте на этот аккаунт больше, чем осталось места; продайте или снимите лишнее (скины, кейсы, наклейки) — или покупайте на другой аккаунт. Свободные места видны над списком арбитража.",
     {kSkins, kAccounts}, 2},
    {"stuck_confirmation", "Сделка ждёт подтверждения",
     "Обмен создан, но мобильный аутентификатор его ещё не подтвердил.",
     "Если Steam Guard у бота — подождите пару минут. Если подтверждаете сами — подтвердите обмен в приложении Steam.",
     {kAccounts, kNone}, 1},
    {"unreconciled_sale", "Продажа не стала обменом",
     "Маркет считает предмет проданным, но обмен с покупателем так и не появился.",
     "Проверьте эту продажу в истории на %1 и в обменах Steam.", {kHealth, kNone}, 1},
    {"declined_trade", "Покупатель не принял обмен",
     "Предмет цел. Бот сам отправит обмен ещё раз, если продажа всё ещё в силе.",
     "Обычно ничего делать не нужно. Если маркет продажу отменил — предмет выставится заново.", {kHealth, kNone}, 1},
    {"trade_hold_detected", "Steam задержал обмен",
     "Steam удерживает предмет (трейд-холд) — так бывает после смены пароля, почты или аутентификатора.",
     "Проверьте безопасность аккаунта Steam. Холд снимется сам к указанной дате.", {kAccounts, kNone}, 1},
    {"steam_trade_restricted", "Steam запретил обмены",
     "Пока ограничение не пройдёт, ни одна продажа не дойдёт до покупателя — маркет может заблокировать аккаунт за недоставку.",
     "Остановите бота на этом аккаунте до даты снятия ограничения и проверьте недавние изменения в Steam.",
     {kAccounts, kNone}, 1},
    {"account_rate_limited_backoff", "Маркет ограничил частоту запросов",
     "Много циклов подряд закончились ошибкой — бот перешёл на редкие проверки, чтобы не злить маркет.",
     "Обычно проходит само. Если держится часами — проверьте API-ключ этого аккаунта.", {kAccounts, kNone}, 1},
    {"stranded_listings", "Лоты без работающего бота",
     "Копии выставлены на маркете, а бот на аккаунте не работает — цены никто не держит, проданное никто не передаёт.",
     "Запустите бота на этом аккаунте или снимите лоты.", {kStart, kAccountsPlain}, 2},
    {"orphaned_listings", "Лоты без ценовой политики",
     "Эти копии выставлены, но бот их не перевыставляет — цена стоит как есть.",
     "Откройте «Скины» и включите продажу для них.", {kSkins, kNone}, 1},
    {"stale_listing", "Давно не продаётся", "Копии выставлены давно и ни разу не продались.",
     "Проверьте цену и спрос в «Скинах»; бот сам снижает цену долгих лотов.",
     {kSkins, {"Почему не продаётся", HelpPress::ask, "почему не продаётся", false}}, 2},
    {"stale_listing_market_active", "Давно не продаётся, а рынок продаёт",
     "Этот скин продаётся у других — дело, скорее всего, в цене или моменте этой копии.",
     "Проверьте цену в «Скинах», прежде чем снимать.", {kSkins, kNone}, 1},
    {"stale_listing_confirmed_cold", "Спроса нет", "Скин не продавался ни у вас, ни у других аккаунтов бота за месяц.",
     "Снять с продажи или сильно снизить цену — обоснованно.", {kSkins, kNone}, 1},
    {"price_trend_alert", "Резкое движение цены", "Цена скина сильно изменилась за сутки.",
     "Бот держит цену сам; посмотрите, если у вас много копий этого скина.", {kSkins, kNone}, 1},
    {"holdings_unverified", "Steam не отдал инвентарь целиком",
     "Бот не смог прочитать инвентарь Steam полностью — часть цифр может быть неточной.",
     "Обычно проходит само при следующем чтении.", {kHealth, kNone}, 1},
    {"inventory_history_unreadable", "Steam не отдал историю",
     "Бот не смог прочитать историю инвентаря Steam — часть покупок может быть не учтена.",
     "Обычно проходит само при следующем чтении.", {kHealth, kNone}, 1},
    {"blocked_buyer_sale", "Покупатель из чёрного списка",
     "Продажа этому покупателю не отправлена — предмет остался невыставленным.",
     "Разберитесь с продажей вручную на %1.", {kHealth, kNone}, 1},
};

// A warning of a type the table does not know.
inline constexpr const char* unknownTitle = "Предупреждение";
// Together with unknownTitle and unknownFix this fills the same three text fields as a row, so an
// unlisted type can still be shown and leads the user to «Внимание».
inline constexpr const char* unknownWhat = "Бот заметил то, что требует внимания.";
inline constexpr const char* unknownFix = "Подробности и что сделать — в разделе «Внимание».";

// The explanation card.
inline constexpr const char* noneTitle = "Сейчас предупреждений нет";
inline constexpr const char* noneLine = "Всё работает. Если что-то случится, zirudorа скажет и объяснит, что делать.";
inline constexpr const char* accountsQuestion = "Что с аккаунтами";
// The phrase to ask, kept apart from the label accountsQuestion. The label can be reworded freely,
// while this one has to remain a question that the receiver understands. The other Ask constants
// pair with their labels in the same way.
inline constexpr const char* accountsQuestionAsk = "что с аккаунтами";
inline constexpr const char* bestDeals = "Лучшие сделки";
inline constexpr const char* bestDealsAsk = "лучшие сделки";
inline constexpr const char* accountWord = "Аккаунт";
// Goes before a row's what text, as whatToDo goes before its fix; both end in a space so the text
// can follow directly.
inline constexpr const char* whatIs = "Что это: ";
inline constexpr const char* whatToDo = "Что сделать: ";
// For a warning that is explained although the user does not have it at present, so the help is
// not mistaken for an alarm.
inline constexpr const char* notYours = "Сейчас такого предупреждения у вас нет.";
// The number of warnings left out goes between this and moreAfter: with 4 left it reads "И ещё 4 —
// в разделе «Внимание»".
inline constexpr const char* moreBefore = "И ещё ";
inline constexpr const char* moreAfter = " — в разделе «Внимание»";
// Russian needs three forms. One is for 1, 21, 31; few is for 2–4, 22–24; many is for 0, 5–20,
// 25–30. Numbers ending in 11–14 take many, so test the last two digits before the last one.
inline constexpr const char* warningOne = "предупреждение";
inline constexpr const char* warningFew = "предупреждения";
inline constexpr const char* warningMany = "предупреждений";
// Follows the count and the matching form of the word, and brings its own colon: "3
// предупреждения: что это и что делать".
inline constexpr const char* manyTitleTail = ": что это и что делать";
inline constexpr const char* healthLabel = "Внимание";

// Stop reasons.
inline constexpr const char* reasonKey = "маркет не принимает API-ключ — замените его";
// Like the other reasons, it is a fragment without a full stop, meant to stand after an account's
// name. The part after the dash tells the user what to do.
inline constexpr const char* reasonPayPassword = "неверный платёжный пароль — сохраните правильный";
inline constexpr const char* reasonRelogin = "Steam просит войти снова";
// Says that a date exists but does not contain it, and has no marker for one.
inline constexpr const char* reasonRestricted = "Steam запретил обмены до даты";
// The case with no obstacle, and the only reason that invites a start. The others name a cause
// that has to be dealt with first.
inline constexpr const char* reasonNone = "остановлен — можно запустить";

// The card on stopped accounts.
inline constexpr const char* noAccountsTitle = "Аккаунтов пока нет — боту нечем торговать";
// The other text that needs "%1" replaced outside the table.
inline constexpr const char* noAccountsLine = "Добавьте аккаунт %1, и бот начнёт работать.";
inline constexpr const char* accountsLabel = "Аккаунты";
inline constexpr const char* whereToStart = "С чего начать";
inline constexpr const char* whereToStartAsk = "что мне сделать дальше";
// Reads like moreBefore but belongs with moreStoppedAfter, which sends the user to «Аккаунтах» and
// not to «Внимание».
inline constexpr const char* moreStoppedBefore = "И ещё ";
inline constexpr const char* moreStoppedAfter = " — в «Аккаунтах»";
// Explains why a start button alone is not enough: while the cause remains, starting will not
// help.
inline constexpr const char* reasonFirst =
    "Пока причина не устранена, запуск не поможет: исправьте её в карточке аккаунта.";
inline constexpr const char* allStopped = "Бот остановлен на всех аккаунтах";
// For a part of the accounts: 2 and 5 read "Остановлено 2 из 5". When all of them are stopped,
// allStopped says so without numbers.
inline constexpr const char* stoppedBefore = "Остановлено ";
inline constexpr const char* stoppedOf = " из ";
inline constexpr const char* startStopped = "Запустить остановленные";
inline constexpr const char* errorsWhat = "Что делать с ошибками";
inline constexpr const char* errorsAsk = "что делать с ошибкой";
// The number of accounts goes inside the brackets, which allRunningAfter closes: "Бот работает на
// всех аккаунтах (5)".
inline constexpr const char* allRunningBefore = "Бот работает на всех аккаунтах (";
inline constexpr const char* allRunningAfter = ")";
// Qualifies the good news above it: bots can all be running while warnings still exist. The count
// or list follows the trailing space.
inline constexpr const char* butWarnings = "Но есть предупреждения: ";
inline constexpr const char* whatToDoLabel = "Что делать";

}  // namespace quandrel::alert_help_texts
