/*
 * Supplies the wording of cards about questions the assistant did not understand and what it was
 * taught instead. Some strings are whole sentences; others are pieces that close up around a
 * question, a command or a number, and a quote opened in one piece is closed in a later one. Noun
 * triples cover the Russian forms that depend on a number. The strings are UTF-8 pointers in
 * Russian only, so they must be decoded as UTF-8 and joined in reading order.
 */
#pragma once
// The Russian words of the creator's cards: what the assistant missed, the lessons people's
// rephrasings propose, teaching a request, and what it learned by itself.
namespace quandrel::missesTexts {

inline constexpr const char* kNotCreator = "Это видит только создатель сервиса";
// The abbreviation stays the same after any number, so no noun triple is needed: "1 чел.", "5
// чел.".
inline constexpr const char* kPeople = " чел.";

// ---- misses ----
inline constexpr const char* kMissesLoading = "Смотрю, что zirudorа не поняла…";
// A number and a lesson noun go between this and kProposalsTitleEnd: "Люди переспросили иначе — 3
// урока для zirudorы".
inline constexpr const char* kProposalsTitle = "Люди переспросили иначе — ";
inline constexpr const char* kProposalsTitleEnd = " для zirudorы";
// Russian picks the noun by the last digits: 1 and 21 take One, 2 to 4 and 22 take Few, 5 to 20
// and 25 take Many. The numbers 11 to 14 take Many despite their last digit.
inline constexpr const char* kLessonOne = "урок";
inline constexpr const char* kLessonFew = "урока";
inline constexpr const char* kLessonMany = "уроков";
inline constexpr const char* kStillMissed = "Ещё не понято вопросов за 30 дней: ";
inline constexpr const char* kLearnsItself = "Урок, который трое сделали одинаково, zirudorа выучит сама.";
inline constexpr const char* kTeachProposal = "Научить «";
// The question follows this piece and the command follows kTaughtMiddle. Then comes one ending,
// kTaughtEnd or kTaughtAll; both already hold the closing quote and full stop, so joining both
// would double them.
inline constexpr const char* kTaughtBefore = "Запомнил: «";
inline constexpr const char* kTaughtMiddle = "» — это «";
inline constexpr const char* kTaughtEnd = "».";
inline constexpr const char* kTaughtAll = "». Теперь так поймут у всех.";
inline constexpr const char* kMissedList = "Непонятые вопросы";
inline constexpr const char* kMissesTitle = "Zirudorа не поняла ";
// The 30 days are written out here, in kStillMissed and in kNothingMissed, so a different period
// has to be changed in all three.
inline constexpr const char* kMissesTitleEnd = " за 30 дней";
inline constexpr const char* kQuestionOne = "вопрос";
inline constexpr const char* kQuestionFew = "вопроса";
inline constexpr const char* kQuestionMany = "вопросов";
// The leading spaces indent the guess under its question. The quote stays open, so the caller
// closes it after the guess.
inline constexpr const char* kLooksLike = "   похоже на «";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kHowToTeach =
    "Как научить: нажмите «Научить» под вопросом, если догадка верна, или напишите «научи: вопрос = команда», "
    "где команда — то, что zirudorа уже понимает.";
inline constexpr const char* kTaught = "Выучено вопросов: ";
inline constexpr const char* kAllMisses = " · всего промахов: ";
// Builds "Научить: «вопрос» = «команда" with kTeachGuessMiddle; the last quote still has to be
// added.
inline constexpr const char* kTeachGuess = "Научить: «";
inline constexpr const char* kTeachGuessMiddle = "» = «";
// kHowToTeach shows people this same prefix in "научи: вопрос = команда", so the two must keep the
// same word.
inline constexpr const char* kTeachAsk = "научи: ";
inline constexpr const char* kAskMiss = "Спросить «";
inline constexpr const char* kNothingMissed = "За 30 дней zirudorа поняла всё, о чём спрашивали";

// ---- teaching ----
inline constexpr const char* kTeachTitle = "Научить zirudorу?";
inline constexpr const char* kNotKnownTitle = "Zirudorа пока не понимает «";
inline constexpr const char* kQuestion = "Вопрос";
inline constexpr const char* kMeans = "Значит";
inline constexpr const char* kAnswerWillBe = "Ответ будет: ";
inline constexpr const char* kSectionOpens = "раздел откроется";
inline constexpr const char* kPickCommand =
    "Выберите команду, на которую она уже отвечает, например «продажи за неделю» или «сколько денег».";
inline constexpr const char* kTeach = "Научить";
inline constexpr const char* kCheck = "Проверить «";

// ---- learned ----
inline constexpr const char* kLearnedLoading = "Смотрю, чему zirudorа научилась сама…";
inline constexpr const char* kDislikesTitle = "Вчера «не то»: ";
inline constexpr const char* kNoDislikes = "Вчера «не то» не было";
inline constexpr const char* kNoLessons =
    "Сама zirudorа пока ничему не научилась: урок берётся, когда после «не то» переспросили и ответ пригодился.";
inline constexpr const char* kForEveryone = "для всех";
inline constexpr const char* kUndo = "Отменить «";
inline constexpr const char* kUndone = "Отменено: «";
// Closes the quote from kUndone and opens another for the old meaning, which the caller must
// close.
inline constexpr const char* kUndoneMiddle = "» больше не значит «";
inline constexpr const char* kWhatToTeach = "Чему научить zirudorу";
inline constexpr const char* kWhatToTeachAsk = "чему научить zirudorу";

}  // namespace quandrel::missesTexts
