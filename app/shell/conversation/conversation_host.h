#pragma once
// What the conversation's workers (the request pipeline, the model road, the ask history, the
// feedback loop and the answer steps) ask of the view that holds them. The view implements it;
// tests implement it with a small fixture. The workers stay free of widgets: anything visual
// (scrolling, notices, the input line) goes through here.
//
// The host is held by shared pointer: work that outlives the view (a model poll, a step run, a
// deferred card) keeps it alive with shared_from_this() across its waits and settles into the
// thread when the thread still holds its entry; once the view has closed, shown() is false.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "shell/core/chat_design.h"
#include "shell/core/shell_app.h"
#include "shell/core/step_action.h"

namespace quandrel {

class OracleThread;
class OracleEntry;
class ShellLive;
class RequestPipeline;
class ModelQuestions;
class AskHistory;
class DislikeLoop;
class AnswerSteps;

// The desktop's hooks, fixed for the view's life.
struct ConversationHooks {
    std::function<void(const QString& sectionId)> openSection;
    // Fails when the command failed; the conversation says so in the thread.
    std::function<QCoro::Task<>(StepAction action)> command;
    std::function<void()> signs;
    std::function<void()> close;
    std::function<void(const QString& question)> pin;
    // The in-app browser, for a known venue's page; false when it did not open it.
    std::function<bool(const QUrl& url)> openInApp;
    // The session's holders: the pages a pressed card opens and the presets a section takes.
    std::optional<AppContext> context;
};

// The view state's flags and counters that the workers read and write.
struct ConversationFlags {
    bool busy = false;            // a step of some entry is running
    bool listening = false;       // speech input; never on in this build
    bool shotsAvailable = false;  // the server reads screenshots
    bool shooting = false;        // a screenshot is being read
    bool hintsOpen = false;       // the folded hints were opened; reset by every request
    int revision = 0;             // raised before every redraw the state asks for itself
    int asks = 0;                 // questions taken, for the rephrase link
    QSet<const OracleEntry*> running;  // entries whose plan action is running
};

class ConversationHost : public std::enable_shared_from_this<ConversationHost> {
public:
    virtual ~ConversationHost() = default;

    [[nodiscard]] virtual ShellLive* live() const = 0;
    [[nodiscard]] virtual const QList<ShellApp>& apps() const = 0;
    [[nodiscard]] virtual OracleThread* thread() const = 0;
    [[nodiscard]] virtual std::optional<QString> userId() const = 0;
    [[nodiscard]] virtual const ConversationHooks& hooks() const = 0;
    [[nodiscard]] virtual ConversationFlags& flags() = 0;
    [[nodiscard]] virtual ChatDesign::Look look() const { return ChatDesign::parse(); }

    // False once the view has closed: redraws, scrolls and notices are then skipped, while work
    // still settles into the thread when it holds its entry.
    [[nodiscard]] virtual bool shown() const = 0;
    // Raises the revision, then redraws.
    virtual void redraw() = 0;
    // Scrolls to the end after the next frame; `jump` without animation.
    virtual void toEnd(bool jump = false) = 0;
    // A short notice at the bottom of the window (3 s, 9 s past 70 characters).
    virtual void toast(const QString& text) = 0;
    // A notice that stays a given time; the view may keep it for its window after it closed.
    virtual void notice(const QString& text, std::chrono::milliseconds stay) {
        (void)stay;
        toast(text);
    }
    // Puts the text into the input line, caret at its end, and focuses it.
    virtual void edit(const QString& text) = 0;
    // Opens a web page: in the app when it takes it, else in the system browser.
    virtual void openPage(const QString& address, const QString& label) = 0;
    // Shows the desktop's section list over the window (every look but the classic one).
    virtual void showSections() {}

    // Time: tests give their own clock and scale the conversation's waits down.
    [[nodiscard]] virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    [[nodiscard]] virtual std::chrono::milliseconds scaled(std::chrono::milliseconds wait) const { return wait; }

    // The workers; each is owned by the host and lives as long as it.
    [[nodiscard]] virtual RequestPipeline& pipeline() = 0;
    [[nodiscard]] virtual ModelQuestions& model() = 0;
    [[nodiscard]] virtual AskHistory& history() = 0;
    [[nodiscard]] virtual DislikeLoop& feedback() = 0;
    [[nodiscard]] virtual AnswerSteps& steps() = 0;
};

}  // namespace quandrel
