// What the assistant missed and learned, for the service's creator.
#include "shell/answers/talk/misses_lessons.h"

#include <QPointer>
#include <exception>
#include <memory>

#include "l10n/misses_texts.h"
#include "services/api_exception.h"
#include "shell/answers/later_card.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace mt = missesTexts;

// The first group is lazy, so the earliest separator splits the lesson: "научи: a = b = c" gives
// "a" and "b = c". The words "это" and "значит" need whitespace on both sides, as does a plain
// hyphen, so a hyphenated word is not cut in two.
const QString& lessonRx() {
    static const QString p =
        uR"rx(^\s*(?:научи(?:ть)?|обучи|запомни)\s*(?:zirudorу\s*)?[:,]?\s*(.+?)\s*(?:=|→|->|—\s*это|\s-\s|\sзначит\s|\sэто\s)\s*(.+?)\s*$)rx"_s;
    return p;
}
// operatorTalk tries this pattern before missesRx, so a request that fits both gets the learned
// card.
const QString& learnedRx() {
    static const QString p =
        uR"rx((разбор\p{L}* (дизлайк|«?не то)|дизлайк\p{L}* zirudor|(что|чему) (zirudorа |ты )?(выучил|научил)\p{L}* сам|выучен\p{L}* сам))rx"_s;
    return p;
}
const QString& missesRx() {
    static const QString p =
        uR"rx((чему (научить|обучить|учить) zirudor|(чего|что) (zirudorа |ты )?не понял|непоняты\p{L}* вопрос|пропуск\p{L}* zirudor|обучени\p{L}* zirudor|научить zirudorу))rx"_s;
    return p;
}
// A function-local static, built on first use and handed out by reference so setCommandReader can
// replace it. It stays empty until a reader is installed, and teachCard then treats the command as
// not known.
CommandReader& commandReader() {
    static CommandReader reader;
    return reader;
}

QString lessonQuoted(const QString& text) { return u"«"_s + text + u"»"_s; }

// Strips whole runs of quote marks from both ends, so «"сводка"» becomes сводка, while quotes
// inside the text stay. The second loop stops at `from`, so text made of nothing but quotes comes
// back empty, which lessonIn then rejects.
QString lessonUnquoted(QString text) {
    static const QString opening = u"«“\""_s;
    static const QString closing = u"»”\""_s;
    text = text.trimmed();
    qsizetype from = 0;
    while (from < text.size() && opening.contains(text.at(from))) ++from;
    qsizetype to = text.size();
    while (to > from && closing.contains(text.at(to - 1))) --to;
    return text.mid(from, to - from).trimmed();
}

QString lessonPeople(qint64 people) { return QString::number(people) + u8(mt::kPeople); }

// Base for the cards here. Clearing notUnderstood marks the card as a real answer; teachCard reads
// that same flag on the reader's answer to tell known commands from unknown ones.
IntentAnswer guideCardOf(QRgb accent, const QString& title) {
    IntentAnswer a = figuresCard(u"guide"_s, accent, title);
    a.notUnderstood = false;
    return a;
}

IntentAnswer notCreatorCard() { return guideCardOf(tone::muted, u8(mt::kNotCreator)); }

// Rethrows the stored exception to look at its type. A 403 means the server refused this user,
// which the builders turn into the "not the creator" card; other failures return false and are
// rethrown by the caller.
bool creatorOnly(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.statusCode() == 403;
    } catch (...) {
    }
    return false;
}

// Folds ё to е, so a typed request matches the patterns whichever of the two letters was used.
QString operatorLowered(const QString& text) { return text.toLower().replace(u'ё', u'е').trimmed(); }

// Tries the router's form first, then the typed text lowered here, so a phrase still matches if it
// survives in just one of them. Both are cut to kRequestReadLimit before matching.
bool operatorHits(const QString& pattern, const QString& heard, const QString& raw) {
    const QRegularExpression re = rx(pattern);
    return patternHits(re, firstChars(heard, kRequestReadLimit)) ||
           patternHits(re, operatorLowered(firstChars(raw, kRequestReadLimit)));
}

// Runs when the button is pressed, which may be long after the card was built, hence the QPointer
// check. The strings are taken by value so the coroutine frame owns them across the await.
// `forAll` picks the ending of the reply and is not sent with the request.
QCoro::Task<QString> teachRun(QPointer<ShellLive> live, QString question, QString command, bool forAll) {
    if (!live) throw std::runtime_error("the live store is gone");
    const QString stored = co_await live->aiTeach(question, command);
    // Quote the question as the server stored it; an empty result falls back to the wording that
    // was sent.
    const QString said = stored.isEmpty() ? question : stored;
    co_return u8(mt::kTaughtBefore) + said + u8(mt::kTaughtMiddle) + command +
        (forAll ? u8(mt::kTaughtAll) : u8(mt::kTaughtEnd));
}

// The server needs just the id; `text` and `command` are there for the reply, so the user sees
// which lesson was undone.
QCoro::Task<QString> undoRun(QPointer<ShellLive> live, QString id, QString text, QString command) {
    if (!live) throw std::runtime_error("the live store is gone");
    co_await live->aiUndoLearned(id);
    co_return u8(mt::kUndone) + text + u8(mt::kUndoneMiddle) + command + u"»."_s;
}

// Builder behind missesCard. The failure is kept in an exception_ptr and sorted out after the try
// block: a 403 becomes a card, and the rest goes on to whoever awaits this task.
QCoro::Task<IntentAnswer> missesLater(QPointer<ShellLive> live) {
    std::exception_ptr failure;
    LiveAssistant::Misses read;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        read = co_await live->aiMisses();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (creatorOnly(failure)) co_return notCreatorCard();
        std::rethrow_exception(failure);
    }
    // The store can be destroyed while the request is suspended, so it is checked again before
    // `proposals` is read from it.
    if (!live) throw std::runtime_error("the live store is gone");
    co_return missesAnswer(read.misses, read.taught, live.data(), live->proposals);
}

QCoro::Task<IntentAnswer> learnedLater(QPointer<ShellLive> live) {
    std::exception_ptr failure;
    // Empty until the first await succeeds. Each failure path leaves the function before the
    // dereference at the end, so the value is present there.
    std::optional<OracleDislikes> dislikes;
    std::vector<OracleLearnedLesson> lessons;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        // Both asked at once; each is awaited in turn.
        QCoro::Task<OracleDislikes> summary = live->aiDislikes();
        QCoro::Task<std::vector<OracleLearnedLesson>> learned = live->aiLearned();
        dislikes = co_await std::move(summary);
        lessons = co_await std::move(learned);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (creatorOnly(failure)) co_return notCreatorCard();
        std::rethrow_exception(failure);
    }
    // The store may have gone by now, which is fine: learnedAnswer merely keeps the pointer in a
    // QPointer, and undoRun checks it when a button is pressed.
    co_return learnedAnswer(*dislikes, lessons, live.data());
}

IntentAnswer proposalsForm(const std::vector<OracleMiss>& misses, qint64 taught, ShellLive* live,
                           const std::vector<OracleProposal>& proposals) {
    // The title counts the proposals listed, not all that exist. With 7 proposals it says 4, four
    // lines follow, and the first three get a button.
    const size_t shown = std::min<size_t>(proposals.size(), 4);
    const qint64 n = qint64(shown);
    IntentAnswer a = guideCardOf(tone::violet, u8(mt::kProposalsTitle) + QString::number(n) + u' ' +
                                                   ruPlural(n, u8(mt::kLessonOne), u8(mt::kLessonFew), u8(mt::kLessonMany)) +
                                                   u8(mt::kProposalsTitleEnd));
    for (size_t i = 0; i < shown; ++i) {
        const OracleProposal& p = proposals[i];
        std::optional<QString> detail;
        if (p.people >= 2) detail = lessonPeople(p.people);
        a.lines.append(DetailLine{lessonQuoted(shortText(p.text, 40)) + u" = "_s + lessonQuoted(shortText(p.command, 30)), detail});
    }
    if (!misses.empty()) a.lines.append(u8(mt::kStillMissed) + QString::number(misses.size()));
    a.lines.append(u8(mt::kLearnsItself));
    // The buttons hold a QPointer instead of the raw pointer, since the card can outlive the
    // store; teachRun then throws rather than touching a dead object.
    const QPointer<ShellLive> store(live);
    for (size_t i = 0; i < proposals.size() && i < 3; ++i) {
        IntentStep s;
        s.label = u8(mt::kTeachProposal) + shortText(proposals[i].text, 16) + u"»"_s;
        s.primary = i == 0;
        // Copies of the strings are captured because `proposals` is a reference that need not live
        // until the press.
        s.run = [store, text = proposals[i].text, command = proposals[i].command] {
            return teachRun(store, text, command, false);
        };
        a.steps.append(std::move(s));
    }
    if (!misses.empty()) {
        IntentStep list;
        list.label = u8(mt::kMissedList);
        // Leaving out the store and the proposals makes missesAnswer take the missesForm branch.
        // Passing them on would lead back into this function without end.
        list.answer = std::make_shared<const IntentAnswer>(missesAnswer(misses, taught));
        a.steps.append(std::move(list));
    }
    return a;
}

// Lists up to six misses and offers up to four steps: two that teach a guess and two that ask a
// missed question again. It needs no store, because its steps are plain requests.
IntentAnswer missesForm(const std::vector<OracleMiss>& misses, qint64 taught) {
    const qint64 m = qint64(misses.size());
    IntentAnswer a = guideCardOf(tone::violet, u8(mt::kMissesTitle) + QString::number(m) + u' ' +
                                                   ruPlural(m, u8(mt::kQuestionOne), u8(mt::kQuestionFew), u8(mt::kQuestionMany)) +
                                                   u8(mt::kMissesTitleEnd));
    for (size_t i = 0; i < misses.size() && i < 6; ++i) {
        const OracleMiss& miss = misses[i];
        QString detail = u"×"_s + QString::number(miss.count);
        if (miss.people >= 2) detail += u" · "_s + lessonPeople(miss.people);
        a.lines.append(DetailLine{lessonQuoted(shortText(miss.text, 60)), detail});
        if (miss.guess) a.lines.append(DetailLine{u8(mt::kLooksLike) + *miss.guess + u"»"_s, std::nullopt});
    }
    // The title holds the full number and this line the remainder: 9 misses give six entries and a
    // 3 here.
    if (m > 6) a.lines.append(u8(mt::kAndMore) + QString::number(m - 6));
    a.lines.append(u8(mt::kHowToTeach));
    if (taught > 0) {
        // Sums how often every miss was asked, including those past the six listed, so it can be
        // far larger than the number in the title.
        qint64 all = 0;
        for (const OracleMiss& miss : misses) all += miss.count;
        a.lines.append(u8(mt::kTaught) + QString::number(taught) + u8(mt::kAllMisses) + QString::number(all));
    }
    // Takes the first two misses that carry a guess, wherever they stand in the list, so a button
    // may belong to a miss that is not among the six entries. The label is shortened, but the
    // request carries both texts in full in the "question = command" shape that lessonIn splits.
    int guessed = 0;
    for (const OracleMiss& miss : misses) {
        if (guessed == 2) break;
        if (!miss.guess) continue;
        ++guessed;
        a.steps.append(askStep(u8(mt::kTeachGuess) + shortText(miss.text, 18) + u8(mt::kTeachGuessMiddle) +
                                   shortText(*miss.guess, 18) + u"»"_s,
                               u8(mt::kTeachAsk) + miss.text + u" = "_s + *miss.guess));
    }
    // Independent of the guesses: a miss with a guess among the first two gets both a teach step
    // and this one.
    for (size_t i = 0; i < misses.size() && i < 2; ++i) {
        a.steps.append(askStep(u8(mt::kAskMiss) + shortText(misses[i].text, 20) + u"»"_s, misses[i].text));
    }
    return a;
}

QString lessonSaid(const OracleLearnedLesson& lesson) {
    return lessonQuoted(shortText(lesson.text(), 34)) + u" = "_s + lessonQuoted(shortText(lesson.command(), 24));
}

}  // namespace

void setCommandReader(CommandReader reader) { commandReader() = std::move(reader); }

// Works on the typed text, not the lower-cased form, so the lesson keeps its letter case. "научи:
// «как дела» = сводка" gives the pair как дела and сводка. Sides of one character or none are
// refused after unquoting.
std::optional<LessonPair> lessonIn(const QString& text) {
    const QRegularExpressionMatch m = rx(lessonRx(), true).match(firstChars(text, kRequestReadLimit));
    if (!m.hasMatch()) return std::nullopt;
    LessonPair pair{lessonUnquoted(m.captured(1)), lessonUnquoted(m.captured(2))};
    if (pair.question.size() <= 1 || pair.command.size() <= 1) return std::nullopt;
    // A question taught as itself, such as "Сводка = сводка", would change nothing, so it is not a
    // lesson.
    if (pair.question.toLower() == pair.command.toLower()) return std::nullopt;
    return pair;
}

// The order matters. A lesson is tried first because its free text may contain words that the
// other two patterns look for. The "admin" section decides whether these cards are offered at all;
// the server makes its own check, and its 403 is handled by the builders.
std::optional<IntentAnswer> operatorTalk(const QString& heard, const QString& raw, ShellLive* live,
                                         const QList<ShellApp>& sections) {
    const bool creator =
        std::any_of(sections.begin(), sections.end(), [](const ShellApp& s) { return s.id == u"admin"_s; });
    if (!creator) return std::nullopt;
    if (const std::optional<LessonPair> pair = lessonIn(raw)) return teachCard(pair->question, pair->command, live, sections);
    if (operatorHits(learnedRx(), heard, raw)) return learnedCard(live);
    if (operatorHits(missesRx(), heard, raw)) return missesCard(live);
    return std::nullopt;
}

IntentAnswer missesCard(ShellLive* live) {
    return withLater(guideCardOf(tone::violet, u8(mt::kMissesLoading)), live, missesLater);
}

// Proposals win over misses, but they need a store for their teach buttons; without one they are
// skipped and the plain misses are shown. The green card appears when there are no misses and no
// usable proposals.
IntentAnswer missesAnswer(const std::vector<OracleMiss>& misses, qint64 taught, ShellLive* live,
                          const std::vector<OracleProposal>& proposals) {
    if (!proposals.empty() && live) return proposalsForm(misses, taught, live, proposals);
    if (!misses.empty()) return missesForm(misses, taught);
    IntentAnswer a = guideCardOf(tone::green, u8(mt::kNothingMissed));
    if (taught > 0) a.lines.append(u8(mt::kTaught) + QString::number(taught));
    return a;
}

IntentAnswer learnedCard(ShellLive* live) {
    return withLater(guideCardOf(tone::violet, u8(mt::kLearnedLoading)), live, learnedLater);
}

IntentAnswer learnedAnswer(const OracleDislikes& dislikes, const std::vector<OracleLearnedLesson>& lessons,
                           ShellLive* live) {
    IntentAnswer a = guideCardOf(tone::violet, dislikes.total() != 0
                                                   ? u8(mt::kDislikesTitle) + QString::number(dislikes.total())
                                                   : u8(mt::kNoDislikes));
    // Causes with a zero count are dropped, so the list shows what was actually disliked.
    for (const OracleDislikes::Cause& c : dislikes.byCause()) {
        if (c.count > 0) a.lines.append(DetailLine{dislikes.labelOf(c.id), QString::number(c.count)});
    }
    const auto& top = dislikes.top();
    // Up to three examples follow the causes, indented to read as their details. The count is
    // optional and is left out when absent, not shown as zero.
    for (size_t i = 0; i < top.size() && i < 3; ++i) {
        std::optional<QString> detail;
        if (top[i].count) detail = u"×"_s + QString::number(*top[i].count);
        a.lines.append(DetailLine{u"   "_s + lessonQuoted(shortText(top[i].about, 44)), detail});
    }
    // Pointers into `lessons`, valid while this function runs. The undo buttons below therefore
    // copy what they need instead of capturing a pointer.
    std::vector<const OracleLearnedLesson*> active;
    for (const OracleLearnedLesson& l : lessons)
        if (l.active()) active.push_back(&l);
    // Also reached when lessons exist but all are inactive.
    if (active.empty()) a.lines.append(u8(mt::kNoLessons));
    for (size_t i = 0; i < active.size() && i < 5; ++i) {
        const OracleLearnedLesson& l = *active[i];
        // A lesson without a people count is shown as one person.
        a.lines.append(DetailLine{lessonSaid(l), l.everyone() ? u8(mt::kForEveryone) : lessonPeople(l.people().value_or(1))});
    }
    const QPointer<ShellLive> store(live);
    // Five active lessons are listed at most, and the first three of them can be undone from the
    // card.
    for (size_t i = 0; i < active.size() && i < 3; ++i) {
        const OracleLearnedLesson& l = *active[i];
        IntentStep s;
        s.label = u8(mt::kUndo) + shortText(l.text(), 16) + u"»"_s;
        s.run = [store, id = l.id(), text = l.text(), command = l.command()] { return undoRun(store, id, text, command); };
        a.steps.append(std::move(s));
    }
    a.steps.append(askStep(u8(mt::kWhatToTeach), u8(mt::kWhatToTeachAsk)));
    return a;
}

// Passes the command through the installed reader as if it had been asked, and uses that answer as
// a preview. If the reader is absent or did not understand, the card turns yellow and has no teach
// button, so an unknown command cannot be taught from here.
IntentAnswer teachCard(const QString& question, const QString& command, ShellLive* live,
                       const QList<ShellApp>& sections) {
    std::optional<IntentAnswer> read;
    if (const CommandReader& reader = commandReader()) read = reader(command, live, sections);
    const bool known = read && !read->notUnderstood;
    IntentAnswer a = guideCardOf(known ? tone::cyan : tone::yellow,
                                 known ? u8(mt::kTeachTitle) : u8(mt::kNotKnownTitle) + command + u"»"_s);
    a.lines.append(DetailLine{u8(mt::kQuestion), lessonQuoted(shortText(question, 40))});
    a.lines.append(DetailLine{u8(mt::kMeans), lessonQuoted(shortText(command, 40))});
    if (known) {
        // An answer without a title is described as a section opening.
        a.lines.append(u8(mt::kAnswerWillBe) + (read->title.isEmpty() ? u8(mt::kSectionOpens) : read->title));
        IntentStep teach;
        teach.label = u8(mt::kTeach);
        teach.primary = true;
        const QPointer<ShellLive> store(live);
        teach.run = [store, question, command] { return teachRun(store, question, command, true); };
        a.steps.append(std::move(teach));
    } else {
        a.lines.append(u8(mt::kPickCommand));
    }
    // Offered in both cases, so the command can be tried before or instead of teaching it.
    a.steps.append(askStep(u8(mt::kCheck) + shortText(command, 26) + u"»"_s, command));
    return a;
}

}  // namespace quandrel
