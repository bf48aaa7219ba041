#pragma once
// The change lines, refusals and buttons of plan edits. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::planEditTexts {

// ---- the things an edit names ----
inline constexpr const char* kKnife = "нож";
inline constexpr const char* kKnifeOf = "ножа";
inline constexpr const char* kGloves = "перчатки";
inline constexpr const char* kGlovesOf = "перчаток";
inline constexpr const char* kSticker = "наклейка";
inline constexpr const char* kCase = "кейс";
inline constexpr const char* kAgent = "агент";
inline constexpr const char* kSkin = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
// Copies counted: one, few, many.
inline constexpr const char* kCopyOne = "копия";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";
// Kinds an edit points at, as in «в плане нет ножей».
inline constexpr const char* kKnivesOf = "ножей";
inline constexpr const char* kStickersOf = "наклеек";
inline constexpr const char* kCasesOf = "кейсов";
inline constexpr const char* kSouvenirsOf = "сувениров";
inline constexpr const char* kAgentsOf = "агентов";
inline constexpr const char* kSuchOne = "такого";
inline constexpr const char* kLastOne = "последнего";
inline constexpr const char* kNthSkin = "-го скина";
// The kinds a mix of the budget names.
inline constexpr const char* kKnives = "ножи";
inline constexpr const char* kStickers = "наклейки";
inline constexpr const char* kCases = "кейсы";

// ---- removing, cutting and raising ----
inline constexpr const char* kTopUpLabel = "Добрать на ";
inline constexpr const char* kTopUpAsk = "добери план на остаток";
inline constexpr const char* kNoneInPlan = "в плане нет ";
inline constexpr const char* kNothingToRemove = " — убирать нечего";
inline constexpr const char* kRemovedOne = "убран ";
inline constexpr const char* kRemovedMany = "убраны ";
inline constexpr const char* kFreed = " — освободилось ";
inline constexpr const char* kFastOnly = "только те, что продаются за неделю";
inline constexpr const char* kCalmOnly = "без всплесков цены и спроса";
inline constexpr const char* kAlreadyFast = "все скины плана и так продаются за неделю";
inline constexpr const char* kAlreadyCalm = "всплесков в плане нет — скины те же";
inline constexpr const char* kBudgetPositive = "бюджет должен быть больше нуля";
inline constexpr const char* kSetCheaper = "сет дешевле: бюджет ";
inline constexpr const char* kWas = " (было ";
inline constexpr const char* kSetBudget = "бюджет сета ";
inline constexpr const char* kReplacedMany = "заменены ";
inline constexpr const char* kSlotEmptyA = "без скина: ";
inline constexpr const char* kSlotEmptyB = " (не влез)";
inline constexpr const char* kSetFits = "сет и так укладывается — скины те же";
inline constexpr const char* kFewerAt = "у ";
inline constexpr const char* kInsteadOf = " вместо ";
inline constexpr const char* kCutTo = "план урезан до ";
inline constexpr const char* kCutPaced = ": сняты копии сверх темпа рынка, что продавались бы дольше";
inline constexpr const char* kFewerMoreA = "и ещё у ";
inline constexpr const char* kFewerMoreB = " скинов меньше копий";
inline constexpr const char* kRaisedTo = "план вырос до ";
inline constexpr const char* kNoNewPicks = "новых выгодных скинов в списке не нашлось — остаток не тратится";
inline constexpr const char* kAddedMany = "добавлены ";
inline constexpr const char* kBudget = "бюджет ";
inline constexpr const char* kFitsA = " — план стоит ";
inline constexpr const char* kFitsB = " и в него укладывается, скины те же";

// ---- adding, replacing and copies ----
inline constexpr const char* kAddedOne = "добавлен ";
inline constexpr const char* kNothingToFill = "добирать нечем: других выгодных скинов в списке сейчас нет";
inline constexpr const char* kNoneOfA = "выгодного ";
inline constexpr const char* kNoneOfB = " в списке сейчас нет — план не менял";
inline constexpr const char* kNoRoomA = " не влез: в плане осталось ";
inline constexpr const char* kNoRoomB = ", самый дешёвый выгодный — ";
inline constexpr const char* kFor = " за ";
inline constexpr const char* kRaiseLabel = "Поднять бюджет до ";
inline constexpr const char* kFillAsk = "добери план, бюджет ";
inline constexpr const char* kAddAsk = "добавь в план ";
inline constexpr const char* kAskBudget = ", бюджет ";
inline constexpr const char* kOverCapA = " не вошёл: ";
inline constexpr const char* kOverCapB = " дороже ";
inline constexpr const char* kOverCapC = " — предела на одну копию в этом плане, или в Steam нет места";
inline constexpr const char* kBudgetNow = "бюджет теперь ";
inline constexpr const char* kNothingToReplace = " — заменять нечего";
inline constexpr const char* kNoSwapHead = "замены ";
inline constexpr const char* kNoSwapCheaper = "дешевле ";
inline constexpr const char* kNoSwapFor = "для ";
inline constexpr const char* kNoSwapTail = " в списке сейчас нет — ";
inline constexpr const char* kKeptIt = "оставил его";
inline constexpr const char* kKeptThem = "оставил их";
inline constexpr const char* kNoMoreNote = " (больше в пределах цены и бюджета не взять)";
inline constexpr const char* kNoMore = "больше в пределах цены и бюджета не взять";
inline constexpr const char* kAsBefore = "как и было";
inline constexpr const char* kNoCopiesWithin = ": в пределах цены копий нет";
inline constexpr const char* kEachOne = "по одной копии каждого скина: ";
inline constexpr const char* kEachA = "по ";
inline constexpr const char* kEachB = " копии каждого: ";

// ---- pace, profiles and quality ----
inline constexpr const char* kFillToAsk = "добери до ";
inline constexpr const char* kSpend = "Потратите ";
inline constexpr const char* kSpendPaced = ": в темпе рынка ~";
inline constexpr const char* kSpendDays = " (продастся за ~";
inline constexpr const char* kDaysNote = " дн.)";
inline constexpr const char* kAllPaced = " — всё в темпе.";
inline constexpr const char* kBeyondA = ", сверх темпа ~";
inline constexpr const char* kBeyondB = " — продаваться будет дольше";
inline constexpr const char* kLongest = ", примерно до ~";
inline constexpr const char* kDaysShort = " дн.";
inline constexpr const char* kUnknownA = " (у ";
inline constexpr const char* kUnknownB = " срок не известен)";
inline constexpr const char* kMarked = ". Такие копии отмечены «⚠».";
inline constexpr const char* kNoDealsA = "Сделок с этим сейчас нет: ";
inline constexpr const char* kNoDealsB = ". Показать план из любых?";
inline constexpr const char* kAnyPlanLabel = "План из любых";
inline constexpr const char* kOneColour =
    "Один цвет на весь план я не выбираю — назовите цвет (сет «в одном цвете» выбирает сам).";
inline constexpr const char* kProfile = "профиль «";
inline constexpr const char* kProfileKept = "» запомнен, но вы задали число копий сами — оно и стоит";
inline constexpr const char* kProfilePacedA = "»: в темпе рынка — копии на ";
inline constexpr const char* kProfilePacedB = " дней продаж каждого скина, остаток бюджета — сверх темпа: ";
inline constexpr const char* kCopiesTail = " копий";
inline constexpr const char* kProfileCopiesA = "»: копий каждого скина — на ";
inline constexpr const char* kProfileCopiesB = " дней его продаж (список советует на 10): ";
inline constexpr const char* kSameCopies =
    "копий столько же — больше не взять в пределах цены и бюджета или список не даёт запаса";
inline constexpr const char* kSetQualityInAsk =
    "в сете цвет, редкость и износ задаются в вопросе: «сет на кт в синем цвете»";
inline constexpr const char* kNowLead = "теперь: ";
inline constexpr const char* kDroppedOne = "убран 1 скин не по запросу";
inline constexpr const char* kDroppedMany = "убрано скинов: ";
inline constexpr const char* kDroppedTail = " не по запросу";
inline constexpr const char* kNoSuchDeals = "таких сделок сейчас нет — «верни как было» вернёт прошлый план";
inline constexpr const char* kAlreadyPaced = "план и так только в темпе рынка";
inline constexpr const char* kCopiesYoursPace = "в этом плане копии заданы вами — темп рынка его не меняет";
inline constexpr const char* kFitPace = "план и так укладывался в темп рынка";
inline constexpr const char* kPacedA = "только в темпе рынка: ";
inline constexpr const char* kPacedB = " — копии, которые рынок продаст за ";
inline constexpr const char* kDays = " дней";
inline constexpr const char* kAlreadyUnpaced = "ограничения скорости продаж в этом плане уже нет";
inline constexpr const char* kCopiesYours = "вы задали число копий сами — оно и стоит";
inline constexpr const char* kNoBeyond = "сверх темпа рынка выгодных копий сейчас нет — план как был";
inline constexpr const char* kUnpaced = "без ограничения скорости продаж: +";
inline constexpr const char* kNowDash = " — теперь ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kBeyondLineA = "сверх темпа рынка — ";
inline constexpr const char* kBeyondLineB = ", отмечены «⚠» в строке со сроком продажи";
inline constexpr const char* kFillPacedA =
    "добрать можно только в темпе рынка, а он уже выбран: выгодные копии дальше есть (~";
inline constexpr const char* kFillPacedB = "), но рынок не продаст их за ";
inline constexpr const char* kFillPacedC = " дней — нажмите «Без ограничения скорости продаж»";
inline constexpr const char* kUnpacedLabel = "Без ограничения скорости продаж";
inline constexpr const char* kUnpacedAsk = "без ограничения скорости продаж";
inline constexpr const char* kNoFillA =
    "добирать нечем: даже до безубытка после всех комиссий выгодных копий больше нет — остаток ";
inline constexpr const char* kNoFillB = " лучше не тратить";
inline constexpr const char* kFillPacedWhyA = "Добрать можно только в темпе рынка: выгодные копии дальше есть (~";
inline constexpr const char* kFillPacedWhyC =
    " дней. Чтобы взять и их — «Без ограничения скорости продаж»: продаваться будет дольше.";
inline constexpr const char* kFilledWhyA =
    "Добрано, сколько было: дальше копий даже на безубыток после всех комиссий нет — остаток ";
inline constexpr const char* kFilledWhyB = " лучше не тратить.";
inline constexpr const char* kFilled = "добрано на ";
inline constexpr const char* kStretched =
    " сверх обычных правил — отмечены «⚠» в строке: прибыль меньше или продаются дольше";
inline constexpr const char* kPaceHolds = "дальше держит темп рынка";

// ---- venues ----
inline constexpr const char* kAnyVenue = "на любой площадке";
inline constexpr const char* kVenuesWithout = "без ";
inline constexpr const char* kVenuesOnly = "только ";
inline constexpr const char* kAnd = " и ";
inline constexpr const char* kNoVenueLeft = "так не останется ни одной площадки — план как был";
inline constexpr const char* kNoSwapOnA = "не нашлось замены для ";
inline constexpr const char* kNoSwapOnB = " на оставшихся площадках";
inline constexpr const char* kNowOn = " — теперь на ";
inline constexpr const char* kInstead = "вместо ";
inline constexpr const char* kOn = " на ";
inline constexpr const char* kSetVenuesSame = "все скины сета там есть, слоты те же";
inline constexpr const char* kFreedMoney = "на освободившиеся деньги: ";
inline constexpr const char* kPlanVenuesSame = "все скины плана там есть, копии те же";

// ---- a mix of the budget ----
inline constexpr const char* kMixMoreA = "Больше выгодных — ";
inline constexpr const char* kMixMoreB = " — в списке сейчас нет: взято ";
inline constexpr const char* kMixNoneA = "Выгодных — ";
inline constexpr const char* kMixNoneB = " — в списке сейчас нет, их деньги ушли на остальное.";
inline constexpr const char* kMixIn = "В ";
inline constexpr const char* kMixCheapestA = ") ни один выгодный — ";
inline constexpr const char* kMixCheapestB = " — не помещался: взят самый дешёвый, ";
inline constexpr const char* kMixOfBudget = " бюджета.";
inline constexpr const char* kMixInBudget = "В бюджет ";
inline constexpr const char* kEnteredOne = "вошла";
inline constexpr const char* kEnteredMany = "вошли";
inline constexpr const char* kMixNextA = ": следующий выгодный, ";
inline constexpr const char* kMixNextB = ", не помещается.";
inline constexpr const char* kMixNoFitA = "Выгодные — ";
inline constexpr const char* kMixNoFitB = " — не помещаются в бюджет: самый дешёвый — ";
inline constexpr const char* kMixShareA = " бюджета (";
inline constexpr const char* kMixShareB = ") выгодные — ";
inline constexpr const char* kMixShareC = " — не помещаются: самый дешёвый — ";
inline constexpr const char* kMixRestA = "Остаток ";
inline constexpr const char* kMixRestB = ": по вашим словам — только ";
inline constexpr const char* kMixRestC = "; добрать его лучшим из списка — кнопкой ниже.";
inline constexpr const char* kMixRestLabel = " лучшим из списка";

// ---- the edit card ----
inline constexpr const char* kReadAsNew =
    "Поняла как новый план. Хотели изменить прошлый — нажмите «Изменить прошлый план».";
inline constexpr const char* kPastPlanLabel = "Изменить прошлый план";
inline constexpr const char* kPastPlanAsk = "в прошлый план: ";
inline constexpr const char* kNoPrefsLabel = "Без предпочтений";
inline constexpr const char* kNoPrefsAsk = " без предпочтений";
inline constexpr const char* kPrefsLead = "По вашим предпочтениям: ";
// A plan the kept preferences left empty: the title blames them, not the board.
inline constexpr const char* kPrefsNothing = " по вашим предпочтениям выгодного нет";
inline constexpr const char* kPrefsNothingLine =
    "Искала только среди скинов по предпочтениям; «Без предпочтений» соберёт план из всех скинов доски.";
inline constexpr const char* kNothingToUndo = "Это первый вариант плана — отменять нечего";
inline constexpr const char* kUndoHint =
    "Скажите, что поменять: «добавь нож», «убери второй», «давай на 50к», «только lis-skins».";
inline constexpr const char* kUndone = "Вернул план как было.";
inline constexpr const char* kUndonePast = "Вернул прошлый план.";
inline constexpr const char* kUndoneWhat = "Вернул как было — отменил: ";
inline constexpr const char* kBalanceSaidA = "Баланс ";
inline constexpr const char* kBalanceSaidB =
    " бот видит сам по ключу — «Закинуть на площадки» уже за вычетом того, что там лежит.";
inline constexpr const char* kNewPlanLabel = "Новый план";
inline constexpr const char* kNewPlanAsk = "новый план: ";

// ---- Tradeit still reading ----
inline constexpr const char* kRereadMinutes = " мин)";
inline constexpr const char* kRereadSeconds = " с)";
inline constexpr const char* kRereadA = "Tradeit дочитывает ";
inline constexpr const char* kRereadB = " — карточка обновится сама.";

}  // namespace quandrel::planEditTexts
