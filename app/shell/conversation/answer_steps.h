#pragma once
// What pressing a step under an answer does, the runner a plan action is given, and the view's
// small operations the looks call directly: open a page, complete the input, forget a
// remembered question, wipe the conversation.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "shell/cards/page_walk.h"
#include "shell/cards/plan_runner.h"
#include "shell/conversation/conversation_host.h"
#include "shell/live/intent_step.h"

namespace quandrel {

class OracleEntry;

// What only the view can do for the steps; the view supplies it, so the conversation stays free
// of the chat kit and of widgets.
struct AnswerStepViews {
    // Asks before a wipe (the chat kit's confirmWipe); true to go on. Without it nothing is wiped.
    std::function<QCoro::Task<bool>()> confirmWipe;
    // Shows the sales chart of a skin and completes when it closes.
    std::function<QCoro::Task<>(const QString& marketName)> salesChart;
};

class AnswerSteps final {
public:
    explicit AnswerSteps(ConversationHost& host) : _host(host) {}
    AnswerSteps(const AnswerSteps&) = delete;
    AnswerSteps& operator=(const AnswerSteps&) = delete;

    void setViews(AnswerStepViews views) { _views = std::move(views); }

    // Runs a step of an entry's card: the learning signal first, then the first thing the step
    // carries decides (plan action, sales chart, page, question, ready card, text action,
    // section, command). The looks launch it; it never throws.
    QCoro::Task<> step(std::shared_ptr<OracleEntry> entry, IntentStep step);

    // The runner a plan action of the entry is given.
    [[nodiscard]] PlanRunner runnerFor(const std::shared_ptr<OracleEntry>& entry);
    // Opens the web pages of the list one by one while the view is shown; the number opened.
    QCoro::Task<int> openPages(QList<ActionPage> pages);
    // While the thread holds the entry, its card becomes a progress card.
    void progress(const std::shared_ptr<OracleEntry>& entry, const QString& title, const QList<QString>& lines);

    // Opens one web page while the view is shown; other addresses do nothing.
    void openPage(const QString& address, const QString& label);
    // Puts the text into the input line, caret at its end.
    void complete(const QString& text);
    // Removes every copy of the exact text from the ask history and writes the shorter list.
    void forget(const QString& text);
    // Asks first, then clears the conversation here and on the server; false when not wiped.
    QCoro::Task<bool> wipe();

private:
    QCoro::Task<> runPlan(std::shared_ptr<OracleEntry> entry, PlanPress press);
    QCoro::Task<> runAction(std::shared_ptr<OracleEntry> entry, std::function<QCoro::Task<QString>()> action);
    QCoro::Task<> runCommand(std::shared_ptr<OracleEntry> entry, IntentStep step);
    void openSection(const IntentStep& step);
    // Pages open through the host while the view is shown; the host may go first.
    [[nodiscard]] PageRunner pagesRunner() const;

    ConversationHost& _host;
    AnswerStepViews _views;
};

}  // namespace quandrel
