/*
 * Keeps the list of asked questions, feeds new questions into the learning signals, hands turns to
 * the live service and turns a picked screenshot into text for the input line. The list lives in
 * memory and is written whole to the preferences after each change, under a key that depends on
 * the user. Marks left on the thread by earlier answers are taken out when the next question is
 * noted, so each one is judged once. Work that waits checks again that the view is shown before
 * touching it.
 */
#include "shell/conversation/ask_history.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/api_exception.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/live/shell_live.h"
#include "shell/router/question_kinds.h"
#include "shell/router/understand.h"
#include "utils/patterns.h"
#include "utils/strings.h"

namespace quandrel {
namespace {

Preferences* askHistoryStore(const ConversationHost& host) {
    // The host's own context wins over the installed scope. With neither there is no store, and
    // loading or saving quietly does nothing.
    if (const auto& context = host.hooks().context) return &context->get<Preferences>();
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

// Newest first, trimmed, no blanks, no two equal ignoring case, at most kMaxItems.
QStringList askTidyHistory(const QStringList& items) {
    QStringList out;
    QStringList seen;
    for (const QString& item : items) {
        const QString t = item.trimmed();
        if (t.isEmpty()) continue;
        // Comparison uses the lower-case form while the first spelling is kept: " Price ", "price"
        // and "" come out as just "Price".
        const QString lower = t.toLower();
        if (seen.contains(lower)) continue;
        seen << lower;
        out << t;
        if (out.size() == AskHistory::kMaxItems) break;
    }
    return out;
}

// The image kinds the server reads, told by their first bytes rather than by the file's name.
bool askLooksLikeImage(const QByteArray& b) {
    if (b.startsWith("\x89PNG\r\n\x1a\n")) return true;
    if (b.startsWith("\xff\xd8\xff")) return true;
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return true;
    // RIFF is a container for other formats too, so the name at bytes 8 to 11 must also match.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return true;
    // Two letters alone could begin an ordinary text, hence the extra demand on length.
    if (b.startsWith("BM") && b.size() >= 26) return true;
    return false;
}

const char* kAskShotFilter = "Изображения (*.png *.jpg *.jpeg *.webp *.gif *.bmp)";

}  // namespace

QString AskHistory::historyKey() const {
    const auto user = _host.userId();
    // Each user id gets its own list; a missing or empty id falls back to the shared "-" key.
    return QStringLiteral("ask.history.") + (user && !user->isEmpty() ? *user : QStringLiteral("-"));
}

void AskHistory::loadHistory() {
    Preferences* prefs = askHistoryStore(_host);
    if (!prefs) return;
    try {
        const auto stored = prefs->stringList(historyKey());
        // A key with no stored list leaves the items in memory alone instead of emptying them.
        if (!stored || !_host.shown()) return;
        _items = askTidyHistory(*stored);
    } catch (...) {
        // an unreadable store leaves the history as it was
    }
}

void AskHistory::remember(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    const QString lower = t.toLower();
    // The new text goes first and older copies of it drop out whatever their case: remembering "B"
    // over A, b, C gives B, A, C. When the list is full, a text not yet in it pushes out the
    // oldest.
    QStringList next{t};
    for (const QString& old : std::as_const(_items)) {
        if (old.toLower() != lower) next << old;
        if (next.size() == kMaxItems) break;
    }
    _items = std::move(next);
    store();
}

void AskHistory::replace(QStringList items) {
    // The list is taken as given, without trimming or removing duplicates; that tidying happens
    // when it is next loaded.
    _items = std::move(items);
    store();
}

void AskHistory::store() {
    Preferences* prefs = askHistoryStore(_host);
    if (!prefs) return;
    try {
        prefs->setStringList(historyKey(), _items);
    } catch (...) {
        // a history that was not written is only missing next time
    }
}

void AskHistory::noteAsked(const QString& question) {
    ++_host.flags().asks;
    OracleThread* thread = _host.thread();
    if (!thread) return;
    const QDateTime now = _host.now();
    // The exchange empties the mark as it reads it, so only the very next question can confirm the
    // rephrased answer, whether or not it does.
    if (auto confirmed = std::exchange(thread->rephraseAnswer, std::nullopt)) {
        // The window's count is scaled by 1000 to match milliseconds: a count of 60 accepts a gap
        // of up to 60000 ms, inclusive.
        const bool fresh = confirmed->at.msecsTo(now) <= qint64(DislikeLoop::kLearnWindow.count()) * 1000;
        if (fresh && (readQuestion(question).followUp || addsDetail(thread->memory(), question))) {
            RephraseAnswer record = std::move(*confirmed);
            // The learning is launched, not awaited, because this method is no coroutine; the
            // record is moved in so that it does not depend on the thread's mark.
            launch(_host.feedback().learn(std::move(record), QStringLiteral("followup")));
        }
    }
    if (auto dislike = std::exchange(thread->lastDislike, std::nullopt)) {
        const bool fresh = dislike->at.msecsTo(now) <= qint64(DislikeLoop::kRephraseWindow.count()) * 1000;
        const QString disliked = dislike->entry ? dislike->entry->question().value_or(QString()) : QString();
        // Asking the same words again is a repeat, not a rephrase. A dislike without an entry
        // compares against an empty question.
        if (fresh && lessonWords(question) != lessonWords(disliked)) {
            thread->rephrase = Rephrase{dislike->entry, question};
            return;
        }
    }
    // Reached whenever this question is no rephrase, so that an older pair is not credited to a
    // later answer.
    thread->rephrase.reset();
}

void AskHistory::keepTurn(const QString& role, const QString& text, KeepTurnOptions options) {
    ShellLive* live = _host.live();
    if (!live) return;
    OracleEntryPtr entry = std::move(options.entry);
    if (!entry && role == QLatin1String("user")) {
        if (OracleThread* thread = _host.thread()) {
            const auto& entries = thread->entries();
            // The search runs from the newest entry, so a question asked twice is matched to its
            // latest bubble. It can only succeed if the question was appended to the thread before
            // this call.
            for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
                if ((*it)->asked() && *(*it)->asked() == text) {
                    entry = *it;
                    break;
                }
            }
        }
    }
    LiveAssistant::OnTurnId onId;
    // A turn with no entry, such as a plan's result kept by the answer steps, is sent with an
    // empty callback.
    if (entry) {
        // The entry may be gone by the time the id comes (the conversation cleared): then nothing.
        onId = [weak = std::weak_ptr<OracleEntry>(entry)](const QString& id) {
            if (auto e = weak.lock()) OracleThread::noteTurnId(*e, id);
        };
    }
    live->aiKeepTurn(role, text, std::move(options.title), std::move(options.card), std::move(onId),
                     options.understood);
}

QCoro::Task<> AskHistory::attachShot() {
    ConversationFlags& flags = _host.flags();
    // A second call while an earlier picture is being read ends here.
    if (flags.shooting) co_return;
    // The host (and this worker with it) stays while the dialog and the server take their time.
    const auto keep = _host.shared_from_this();
    std::optional<QString> path;
    try {
        FilePicker::Options options;
        options.nameFilters = QStringList{u8(kAskShotFilter)};
        path = co_await FilePicker::openOne(QApplication::activeWindow(), std::move(options));
    } catch (...) {
        toast(u8("Не получилось открыть выбор файла"));
        co_return;
    }
    // No path means the dialog was closed without a choice, which needs no message.
    if (!path) co_return;
    if (!_host.shown()) co_return;
    const QFileInfo info(*path);
    // The size on disk turns away a large file before it is opened; the check after reading
    // decides for good.
    if (info.exists() && info.size() > kMaxShotBytes) {
        toast(u8("Снимок больше 5 МБ — уменьшите его"));
        co_return;
    }
    // Never more than one byte past the limit is read, whatever the file has grown to.
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        toast(u8("Снимок не удалось прочитать — попробуйте ещё раз"));
        co_return;
    }
    const QByteArray bytes = file.read(kMaxShotBytes + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        toast(u8("Снимок не удалось прочитать — попробуйте ещё раз"));
        co_return;
    }
    // The extra byte asked for above is what tells the cases apart: a file of exactly the limit
    // passes, one byte more does not.
    if (bytes.size() > kMaxShotBytes) {
        toast(u8("Снимок больше 5 МБ — уменьшите его"));
        co_return;
    }
    if (bytes.isEmpty()) {
        toast(u8("Файл пустой — выберите снимок экрана"));
        co_return;
    }
    if (!askLooksLikeImage(bytes)) {
        toast(u8("Это не картинка — выберите снимок экрана (PNG, JPEG, WebP, GIF или BMP)"));
        co_return;
    }
    ShellLive* live = _host.live();
    if (!live) {
        toast(u8("Снимок не удалось прочитать — попробуйте ещё раз"));
        co_return;
    }
    // Raised only after the last early exit. From here each path, failures included, runs down to
    // the single reset below, so do not add a return in between.
    flags.shooting = true;
    _host.redraw();
    std::optional<QString> notice;
    try {
        const OracleScreenshotReading reading = co_await live->readScreenshot(bytes);
        if (_host.shown()) {
            const QString question = reading.question.trimmed();
            // The question found in the picture is preferred; its whole text is the fallback.
            const QString s = question.isEmpty() ? reading.text.trimmed() : question;
            if (s.isEmpty()) {
                notice = u8("На снимке не нашлось текста");
            } else {
                _host.edit(s);
                // The two-character break comes first in the pattern, so a Windows line end
                // becomes one space, not two.
                static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
                const QString flat = QString(reading.text).replace(breaks, QStringLiteral(" ")).trimmed();
                // The hint to finish the question is left out when the input already equals the
                // whole text on one line, or when no skins were found.
                if (!reading.skins.isEmpty() && s != flat) {
                    notice = u8("Со снимка — ") + (reading.skins.size() == 1 ? u8("скин") : u8("скины")) +
                             QStringLiteral(": ") + reading.skins.join(QStringLiteral(", ")) +
                             u8(". Допишите вопрос и отправьте");
                }
            }
        }
    } catch (const ApiException& e) {
        notice = e.message();
    } catch (...) {
        notice = u8("Снимок не удалось прочитать — попробуйте ещё раз");
    }
    // Lowered before the view is checked: left up after the view closed, it would block every
    // later call on this host.
    flags.shooting = false;
    if (!_host.shown()) co_return;
    _host.redraw();
    if (notice) toast(*notice);
}

void AskHistory::toast(const QString& text) {
    // Messages for a view that is no longer shown are dropped.
    if (_host.shown()) _host.toast(text);
}

std::chrono::milliseconds AskHistory::noticeTime(const QString& text) {
    // Longer texts stay up longer: 70 characters get 3 seconds, 71 get 9.
    return std::chrono::milliseconds(text.size() > 70 ? 9000 : 3000);
}

IntentAnswer AskHistory::phishingCard(const QString& warning) {
    IntentAnswer card;
    card.glyph = QStringLiteral("health");
    card.accent = tone::yellow;
    card.title = u8("Это не тот сайт");
    card.basis = AnswerBasis::reasoned;
    // The caller's warning leads; the numbered steps first stop further input, then cover details
    // already entered.
    card.lines = {
        LeadLine{warning},
        StepLine{1, u8("Не входите по этой ссылке и не вводите там логин, пароль, код Steam Guard или ключ API.")},
        StepLine{2, u8("Если уже ввели — смените пароль Steam, отзовите ключ API на маркете и нажмите «Выйти на всех "
                       "устройствах».")},
    };
    card.steps = {openStep(u8("Настройки"), QStringLiteral("settings"), true)};
    return card;
}

}  // namespace quandrel
