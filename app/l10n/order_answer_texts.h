/*
 * Provides the sentences and fragments from which order cards are put together. A refusal is a
 * title, a line and the label of a next step. The hiding and opening flows run from a question or
 * a plan through progress to a result, and their texts are split wherever an account, a count or a
 * percentage goes in. The pieces carry their own spaces and quotation marks, so they are joined
 * with nothing added between them.
 */
#pragma once
// The Russian words of the order cards: the three refusals, hiding warnings and opening the best
// offers page by page (card texts are Russian; the card language re-words finished cards).
namespace quandrel::orderTexts {

// Refusals.
inline constexpr const char* kNotOfferedTitle = "Перевожу только между вашими аккаунтами";
inline constexpr const char* kNotOfferedLine =
    "Деньги на чужой ключ zirudorа не отправляет: такой перевод не отменить, а сессию могут украсть. "
    "Если он нужен — его делают сами, в «Балансах», с платёжным паролем.";
inline constexpr const char* kItemsTitle = "Скины между аккаунтами я не перекидываю";
inline constexpr const char* kItemsLine =
    "Каждый обмен — новый трейд-лок на 7 дней: пока скин едет, его нельзя продать. "
    "Бот продаёт скин с того аккаунта, где он лежит.";
inline constexpr const char* kItemsStep = "Скины";
inline constexpr const char* kOnlyNowTitle = "Перевожу только то, что есть сейчас";
inline constexpr const char* kOnlyNowLine =
    "По условию, по расписанию или «после продажи» zirudorа деньги не переводит: перевод делается "
    "одной кнопкой, когда вы её нажмёте.";
// Quotes a phrase the user can say later, with an ellipsis in place of the receiver. If the
// accepted wording of that request changes, this hint has to change too.
inline constexpr const char* kOnlyNowLater =
    "Когда будет нужно, скажите «переведи все деньги на …» — покажу план на этот момент.";
inline constexpr const char* kBalancesStep = "Балансы";
// A sum was said but it is below one unit.
inline constexpr const char* kSumBelowOne = "Назовите сумму больше нуля.";

// Hiding warnings.
inline constexpr const char* kWhichAccountTitle = "У какого аккаунта скрыть предупреждения?";
inline constexpr const char* kWhichAccountLine = "Аккаунта с таким именем я не нашла. Назовите его или нажмите:";
// The opening of a request, completed by an account name: «скрой предупреждения у Main». It is
// phrased as the user would say it, not as a label.
inline constexpr const char* kHideAtAsk = "скрой предупреждения у ";
inline constexpr const char* kHealthStep = "Внимание";
inline constexpr const char* kNoIssues = "Предупреждений нет — скрывать нечего";
// Head and tail around the account, the narrower counterpart of kNoIssues: «У «Main»
// предупреждений нет».
inline constexpr const char* kNoIssuesAtHead = "У «";
inline constexpr const char* kNoIssuesAtTail = "» предупреждений нет";
inline constexpr const char* kNoMessage = "Требует внимания";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kWhichIssueTitle = "Какое предупреждение скрыть?";
// Left open on purpose of joining: kAtAccount and a name may come before kWhichIssueTail, which
// closes the quotation and the sentence. It ends «…предупреждения».» for all accounts and
// «…предупреждения у Main».» for one.
inline constexpr const char* kWhichIssueLine =
    "Одно скрывают в «Внимании» или в «Сейчас важно». Все разом — скажите «скрой все предупреждения";
inline constexpr const char* kWhichIssueTail = "».";
// Bare form for text that is spoken as a request; kAtLabelHead and kAtLabelTail quote the name for
// labels.
inline constexpr const char* kAtAccount = " у ";
// A count and its noun follow: «Скрыть все 5 предупреждений».
inline constexpr const char* kHideAll = "Скрыть все ";
inline constexpr const char* kHideAllAsk = "скрой все предупреждения";
inline constexpr const char* kHide = "Скрыть ";
inline constexpr const char* kAtLabelHead = " у «";
inline constexpr const char* kAtLabelTail = "»";
inline constexpr const char* kCauseStays = "Саму причину это не убирает: появится снова — предупреждение вернётся.";
inline constexpr const char* kCancel = "Отмена";
// Forms for 1 or 21, for 2 to 4, and for 5 to 20, with 11 to 14 in the last group; the offer and
// page words below follow the same rule.
inline constexpr const char* kIssueOne = "предупреждение";
inline constexpr const char* kIssueFew = "предупреждения";
inline constexpr const char* kIssueMany = "предупреждений";
// Progress uses kOf between two numbers, «Скрываю: 2 из 5», and kHidden begins the result.
// kNotHidden ends in a colon for what was left.
inline constexpr const char* kHiding = "Скрываю: ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kHidden = "Скрыто ";
inline constexpr const char* kNotHidden = "Не скрылось: ";

// Opening offers.
inline constexpr const char* kChoosing = "Выбираю ";
// The adjective changes with the noun, so both sit in one string: «Выбираю 3 лучших предложения».
inline constexpr const char* kBestOne = "лучшее предложение";
inline constexpr const char* kBestFew = "лучших предложения";
inline constexpr const char* kBestMany = "лучших предложений";
inline constexpr const char* kOnLis = "на lis-skins";
inline constexpr const char* kOnVenues = "на площадках";
inline constexpr const char* kNoneOnLis = "Сейчас в арбитраже нет таких предложений на lis-skins";
inline constexpr const char* kNone = "Сейчас в арбитраже нет таких предложений";
inline constexpr const char* kArbitrageStep = "Арбитраж";
inline constexpr const char* kOpen = "Открыть ";
inline constexpr const char* kOfferOne = "предложение";
inline constexpr const char* kOfferFew = "предложения";
inline constexpr const char* kOfferMany = "предложений";
inline constexpr const char* kBestNow = "Лучшие сейчас в «Арбитраже» (ожидаемый % за 2 недели):";
inline constexpr const char* kNowAt = " · сейчас ";
// Takes two percentages, in this order: the gain still left at the limit price goes after this
// piece, the margin over the lowest price after kEachWindowMiddle. With 10 and 2 it reads «…ещё
// даёт +10% после всех комиссий…» and ends «…минимальной цены +2%.».
inline constexpr const char* kEachWindowHead =
    "Каждое откроется в своём окне. «Предел» — самая дорогая цена, при которой копия ещё даёт +";
inline constexpr const char* kEachWindowMiddle =
    "% после всех комиссий, вывод с маркета тоже. Берите самые дешёвые лоты — не дороже минимальной цены +";
inline constexpr const char* kEachWindowTail = "%.";
inline constexpr const char* kYouBuy = "Покупаете вы сами, бот ничего не покупает.";
inline constexpr const char* kInArbitrage = "В арбитраже";
// The plus sign is already here, so the figure is added without a sign of its own.
inline constexpr const char* kBelowBar = "уже ниже +";
inline constexpr const char* kLimit = "предел ";
inline constexpr const char* kNamesHead = "скины из ответа zirudorы (";
inline constexpr const char* kNamesTail = ")";

// The page walk.
inline constexpr const char* kOpened = "Открыл ";
// Accusative, as «Открыл» demands: «Открыл 1 страницу», not «страница». The offer words need no
// such form, since for them the two cases look alike.
inline constexpr const char* kPageOne = "страницу";
inline constexpr const char* kPageFew = "страницы";
inline constexpr const char* kPageMany = "страниц";
// Ends in «для » and expects the site that may open pop-ups, after which kHintTail finishes the
// sentence. Without the name between them the advice has no object.
inline constexpr const char* kHintHead =
    "Браузер открывает одно окно на одно нажатие — так он защищается от всплывающих окон. Нажимайте «следующую» — "
    "или поставьте расширение «Vovuzuro — аккаунты» либо разрешите всплывающие окна для ";
inline constexpr const char* kHintTail = " (значок в адресной строке), и всё откроется одним нажатием.";
inline constexpr const char* kOpenNext = "Открыть следующую — ";

}  // namespace quandrel::orderTexts
