#include "shell/conversation/dislike_loop.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/async_utils.h"
#include "platform/launcher.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"
#include "utils/strings.h"

namespace quandrel {
namespace {

// The rephrase report is looked at this often before learning; its own time limit ends it long
// before the last look, which only keeps a lost report from holding the lesson forever.
constexpr std::chrono::milliseconds kLoopLinkGap{250};
// 480 looks 250 ms apart make 120 s before scaling by the host, after which learning goes on
// without the link.
constexpr int kLoopLinkTries = 480;

// Holds the host and the entry by shared pointer, so the report can finish after the view has
// closed.
QCoro::Task<> loopSendFeedback(std::shared_ptr<ConversationHost> host, OracleEntryPtr entry,
                           LiveAssistant::FeedbackArgs args) {
    ShellLive* live = host->live();
    if (!live) co_return;
    const std::optional<QString> id = co_await live->aiFeedback(std::move(args));
    // The id is kept whenever it comes, so a reason chosen meanwhile is sent now.
    entry->setFeedbackId(id);
    // The reason is read after the wait. One chosen before the id came could not be sent by
    // DislikeLoop::reason and goes out here, while one chosen later finds the id and is sent
    // there.
    if (id && entry->reason()) co_await live->aiFeedbackReason(*id, *entry->reason());
}

QCoro::Task<> loopSendReason(std::shared_ptr<ConversationHost> host, QString feedbackId, QString reasonId) {
    if (ShellLive* live = host->live()) co_await live->aiFeedbackReason(std::move(feedbackId), std::move(reasonId));
}

// The text lower-cased with "ё" read as "е"; when that moved positions (a letter whose lower
// case is longer), for every unit the position of the unit it came from (one past the end last).
struct LoopLoweredText {
    QString text;
    // Empty means that positions in both texts are the same.
    QList<qsizetype> from;
};

// Gives a text to match on while letting the caller cut the original at the right place. For "İa"
// the lower case has three units, so the map is 0, 0, 1 and a final 2.
LoopLoweredText loopLoweredForCorrection(const QString& text) {
    LoopLoweredText out;
    // Nearly always lower-casing keeps every position; then no map is needed.
    out.text = text.toLower();
    out.text.replace(QChar(0x0451), QChar(0x0435));
    if (out.text.size() == text.size()) return out;
    out.text.clear();
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is lower-cased as one letter, since neither half alone has a lower
        // case.
        const qsizetype width = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        QString piece = text.mid(i, width).toLower();
        piece.replace(QChar(0x0451), QChar(0x0435));
        for (qsizetype k = 0; k < piece.size(); ++k) out.from << i;
        out.text += piece;
        i += width;
    }
    out.from << text.size();
    return out;
}

// Counts code points, so a letter stored as a surrogate pair counts once.
qsizetype loopLetterOrDigitCount(const QString& text) {
    qsizetype n = 0;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetter(c) || QChar::isNumber(c)) ++n;
    }
    return n;
}

}  // namespace

const QList<DislikeReason>& dislikeReasons() {
    static const QList<DislikeReason> list{
        {QStringLiteral("misunderstood"), u8("не понял вопрос")},
        {QStringLiteral("wrong_figures"), u8("не те цифры")},
        {QStringLiteral("wrong_view"), u8("не то показал")},
        {QStringLiteral("other"), u8("другое")},
    };
    return list;
}

// The first verdict stands: an entry that already has a thumb, or that has no question, is left
// alone. The entry is marked and redrawn before the report is launched, so the view does not wait
// for the server.
void DislikeLoop::thumb(const OracleEntryPtr& entry, bool up) {
    OracleThread* thread = _host.thread();
    if (!entry || !thread || !entry->question() || entry->thumb()) return;
    entry->setThumb(up);
    thread->notifyChanged();

    const bool model = entry->isModel();
    LiveAssistant::FeedbackArgs args;
    args.question = *entry->question();
    args.good = up;
    args.free = model;
    const auto& card = entry->card();
    if (card) args.title = card->title;
    if (model) {
        args.text = entry->saidText();
    } else if (card) {
        args.text = answerPlainText(*card);
    }
    if (model) {
        args.layer = QStringLiteral("model");
    } else {
        args.layer = entry->layer();
        // A blank command is left out of the report rather than sent as empty text.
        if (entry->rulesAsked() && !entry->rulesAsked()->trimmed().isEmpty()) args.command = entry->rulesAsked();
    }
    launch(loopSendFeedback(_host.shared_from_this(), entry, std::move(args)));

    if (up) {
        // A thumb up also counts as use of the answer, so a rephrase that led to it can be
        // learned.
        used(entry, QStringLiteral("good"));
        return;
    }
    // A disliked answer must not teach its rephrase, so the record is dropped before any later
    // signal can use it.
    if (thread->rephraseAnswer && thread->rephraseAnswer->entry == entry) thread->rephraseAnswer.reset();
    thread->lastDislike = LastDislike{_host.now(), entry};
    // The reason chips under the answer come into view.
    _host.toEnd();
}

// Only the first reason is kept. Without a feedback id nothing is sent here, and loopSendFeedback
// passes the reason on once the id arrives.
void DislikeLoop::reason(const OracleEntryPtr& entry, const QString& reasonId) {
    OracleThread* thread = _host.thread();
    if (!entry || !thread || entry->reason()) return;
    entry->setReason(reasonId);
    thread->notifyChanged();
    if (const auto& id = entry->feedbackId()) launch(loopSendReason(_host.shared_from_this(), *id, reasonId));
}

// Looks from the newest entry back and stops at a question or a pending entry, so a verdict cannot
// land on an answer from before it. A judged answer ends the search with null too, instead of
// passing on to an older one.
OracleEntryPtr DislikeLoop::lastJudgeable() const {
    const OracleThread* thread = _host.thread();
    if (!thread) return {};
    const auto& entries = thread->entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const OracleEntryPtr& e = *it;
        if (e->asked() || e->isPending()) return {};
        if (e->question() && (e->card() || e->isModel())) return e->thumb() ? OracleEntryPtr() : e;
    }
    return {};
}

void DislikeLoop::used(const OracleEntryPtr& entry, const QString& signal) {
    OracleThread* thread = _host.thread();
    if (!entry || !thread || !thread->rephraseAnswer || thread->rephraseAnswer->entry != entry) return;
    // Taken out of the thread before the time check, so one rephrase is learned at most once and
    // an expired one is discarded as well. The window is counted in seconds, hence the factor of
    // 1000.
    RephraseAnswer record = std::move(*thread->rephraseAnswer);
    thread->rephraseAnswer.reset();
    if (record.at.msecsTo(_host.now()) > qint64(kLearnWindow.count()) * 1000) return;
    launch(learn(std::move(record), signal));
}

QCoro::Task<> DislikeLoop::learn(RephraseAnswer record, QString signal) {
    // This object belongs to the host, so the host is held before the first wait. Without it, the
    // members used after the wait could be gone.
    const auto keep = _host.shared_from_this();
    // The server learns from a rephrase it already knows of: its report goes first.
    for (int i = 0; record.link && !record.link->has_value() && i < kLoopLinkTries; ++i) co_await sleepFor(_host.scaled(kLoopLinkGap));
    // Fetched after the wait, because the live connection may have changed or ended meanwhile.
    ShellLive* live = _host.live();
    if (!live || record.feedbackId.isEmpty()) co_return;
    const bool learned = co_await live->aiLearn(record.feedbackId, std::move(signal));
    // The lessons are read again only when the server accepted this one.
    if (learned) co_await live->aiLoadLessons(true);
}

// Expects lower-cased text and matches only at its start. The closing lookahead requires an end,
// punctuation or a word such as "я" or "but", so "не то, евро" matches and "не торопись" does not.
const QRegularExpression& notThatPattern() {
    static const QRegularExpression re = Patterns::compile(
        u8("^(нет|неа|не-а|no|nope|ні)?[,.!\\s]*((это |that.?s |that is |це )?(не то|не те)( что я "
           "(спрашивал\\p{L}*|просил\\p{L}*|имел\\p{L}* в виду|хотел\\p{L}*))?|(ты |ти )?(не понял\\p{L}*|не "
           "понимаешь|не так понял\\p{L}*|не зрозумі\\p{L}*)( меня| мене| вопрос\\p{L}*)?|(it.?s |that.?s )?(not "
           "what i (asked|meant|wanted)( for)?|wrong answer|you misunderstood( me)?|you got it "
           "wrong))(?=\\s*($|[,.!?;:—–\\-)]|\\s(а|я|i|but)(?![\\p{L}])))"));
    return re;
}

// No value means the text is not a correction, while an empty Correction means a rejection that
// does not say what was wanted. "Не то, я спрашивал про евро" matches up to the comma, then the
// lead-in is cut and "евро" remains.
std::optional<Correction> notWhatIAsked(const QString& text) {
    const QString trimmed = text.trimmed();
    const LoopLoweredText lowered = loopLoweredForCorrection(trimmed);
    const QRegularExpressionMatch m = notThatPattern().match(matchableText(lowered.text));
    if (!m.hasMatch()) return std::nullopt;
    // The match was made on the lowered text, so its end is mapped back before the original, with
    // its capitals, is cut.
    const qsizetype end = lowered.from.isEmpty() ? m.capturedEnd(0) : lowered.from.value(m.capturedEnd(0), trimmed.size());
    static const QRegularExpression leadIn = Patterns::compile(
        u8("^[,.!?;:—–\\-\\s]*((я спрашивал\\p{L}*|я имел\\p{L}* в виду|я хотел\\p{L}*|я про|i meant|i asked( for| "
           "about)?|i want(ed)?|а|я|мне|i)(?![\\p{L}])[,:\\s]*(про|о|об|about)?(?![\\p{L}])\\s*)?"),
        PatternCase::insensitive);
    QString rest = trimmed.mid(end).trimmed();
    const QRegularExpressionMatch lead = leadIn.match(matchableText(rest));
    if (lead.hasMatch()) rest = rest.mid(lead.capturedEnd(0));
    rest = rest.trimmed();
    // Two letters or digits are too few for a question: after "не то, ок" the rest "ок" is
    // cleared.
    if (loopLetterOrDigitCount(rest) <= 2) rest.clear();
    return Correction{rest};
}

// The comparison form of a lesson, which ignores case and the amount of blank space: "  Курс
// Евро " becomes "курс евро".
QString lessonWords(const QString& text) {
    static const QRegularExpression blanks = Patterns::compile(QStringLiteral("\\s+"));
    return text.toLower().replace(blanks, QStringLiteral(" ")).trimmed();
}

// Blank text matches no lesson, and of several with equal words the first in the list wins.
std::optional<OracleLesson> lessonAmong(const std::vector<OracleLesson>& lessons, const QString& text) {
    const QString words = lessonWords(text);
    if (words.isEmpty()) return std::nullopt;
    for (const OracleLesson& lesson : lessons) {
        if (lessonWords(lesson.text) == words) return lesson;
    }
    return std::nullopt;
}

// Fixed notation keeps exponents out of the command. A real without a fraction prints like a whole
// number, so 1500.0 gives "1500" and 2.5 gives "2.5".
QString LessonNumber::text() const {
    if (whole) return QString::number(*whole);
    if (std::trunc(real) == real) return QString::number(real, 'f', 0);
    return QString::number(real, 'f', QLocale::FloatingPointShortest);
}

// Blanks inside a number are dropped and a comma counts as the decimal point: "10 000" gives
// 10000, "2k" gives 2000 and "1,5к" gives the real 1500. A number running straight into other
// letters, as in "5kg", is not taken.
QList<LessonNumber> lessonNumbers(const QString& text) {
    static const QRegularExpression number = Patterns::compile(
        u8("(\\d[\\d\\s]*(?:[.,]\\d+)?)\\s*(к|k|тыс\\p{L}*|thousand)?(?![\\p{L}\\d])"), PatternCase::insensitive);
    static const QRegularExpression blanks = Patterns::compile(QStringLiteral("\\s+"));
    QList<LessonNumber> out;
    auto it = number.globalMatch(matchableText(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString digits = m.captured(1);
        digits.remove(blanks);
        digits.replace(QLatin1Char(','), QLatin1Char('.'));
        const bool thousands = m.capturedLength(2) > 0;
        LessonNumber n;
        bool ok = false;
        const qint64 whole = digits.toLongLong(&ok);
        if (ok) {
            qint64 scaled = whole;
            // On overflow the scaled value is not used, and the number is worked out again below
            // as a real.
            if (!thousands || !__builtin_mul_overflow(whole, qint64(1000), &scaled)) {
                n.whole = scaled;
                n.real = double(scaled);
                out << n;
                continue;
            }
        }
        // Too big for a whole number, or with a fraction: a real number.
        const double real = digits.toDouble(&ok);
        if (!ok || !std::isfinite(real)) continue;
        n.real = thousands ? real * 1000 : real;
        if (!std::isfinite(n.real)) continue;
        out << n;
    }
    return out;
}

// {N} takes the first number of the text and {M} the second, wherever they stand in the command:
// "swap {N} for {M}" with "5 and 2k" gives "swap 5 for 2000". A command without placeholders comes
// back unchanged.
std::optional<QString> fillLesson(const QString& command, const QString& text) {
    static const QString kN = QStringLiteral("{N}");
    static const QString kM = QStringLiteral("{M}");
    const qsizetype wanted = command.count(kN) + command.count(kM);
    if (wanted == 0) return command;
    const QList<LessonNumber> numbers = lessonNumbers(text);
    // Fewer numbers than placeholders gives no value, so a half-filled command is not returned.
    if (numbers.size() < wanted) return std::nullopt;
    QString out = command;
    if (const qsizetype at = out.indexOf(kN); at >= 0) out.replace(at, kN.size(), numbers.at(0).text());
    if (const qsizetype at = out.indexOf(kM); at >= 0)
        out.replace(at, kM.size(), numbers.size() > 1 ? numbers.at(1).text() : QString());
    return out;
}

}  // namespace quandrel
