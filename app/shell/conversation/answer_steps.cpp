// What pressing a step under an answer does. Every write after a wait goes into the entry only
// while the thread still holds it; the host is kept alive across the waits.
#include "shell/conversation/answer_steps.h"

#include <QPointer>
#include <QUrl>

#include "l10n/answer_step_texts.h"
#include "services/api_exception.h"
#include "services/voice_out.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/conversation/request_pipeline.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "shell/words/section_presets.h"
#include "theme/app_theme.h"
#include "utils/strings.h"
#include "widgets/skin_services.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace quandrel {
namespace {

namespace st = answer_step_texts;

IntentAnswer stepFailedCard(const QString& line) {
    IntentAnswer a = figuresCard(u"health"_s, tone::red, u8(st::failed));
    a.lines.append(line);
    return a;
}

IntentAnswer stepDoneCard(const QString& line) {
    IntentAnswer a = figuresCard(u"overview"_s, tone::green, u8(st::done));
    a.lines.append(line);
    return a;
}

IntentAnswer stepProgressCard(const QString& title, const QList<QString>& lines) {
    IntentAnswer a = figuresCard(u"overview"_s, tone::cyan, title);
    for (const QString& line : lines) a.lines.append(line);
    return a;
}

// A service error says its own message; anything else its text.
QString planFailureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return errorTextFor(error);
    }
}

// An address that parses and is a web page (a web scheme and a host).
bool isOpenablePage(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && isWebPage(url);
}

// The card is about to be replaced: it can no longer be summarised, linked or rated as the old answer.
void forgetOldAnswer(OracleEntry& entry) {
    // The card is about to be replaced: it can no longer be summarised, linked or rated as the old answer.
    entry.setSummary(std::nullopt);
    entry.clearQuestion();
    entry.setThumb(std::nullopt);
}

}  // namespace

QCoro::Task<> AnswerSteps::step(std::shared_ptr<OracleEntry> entry, IntentStep step) {
    if (!entry) co_return;
    const std::shared_ptr<ConversationHost> keep = _host.shared_from_this();
    const StepPress press = pressOf(step);
    _host.feedback().used(entry, press == StepPress::open ? u"open"_s : u"step"_s);
    switch (press) {
    case StepPress::plan: co_await runPlan(std::move(entry), std::move(step.plan)); break;
    case StepPress::chart:
        if (_views.salesChart) {
            try {
                QCoro::Task<> shown = _views.salesChart(*step.chart);
                co_await std::move(shown);
            } catch (...) {
                // a chart that did not open leaves the conversation as it was
            }
        }
        break;
    case StepPress::url:
        if (isOpenablePage(*step.url)) _host.openPage(*step.url, step.label);
        break;
    case StepPress::ask: {
        OracleThread* thread = _host.thread();
        if (thread && entry->card() && entry->card()->plan) focusPlanOf(thread->memory(), &*entry->card());
        _host.pipeline().ask(*step.ask);
        break;
    }
    case StepPress::answer: {
        OracleThread* thread = _host.thread();
        if (!thread || thread->isDisposed()) break;
        thread->append(OracleEntry::asked(step.label));
        thread->notifyChanged();
        AnswerOptions options;
        options.delay = 350;
        // A follow-up speaks the language of the card whose button asked for it.
        options.lang = entry->language();
        (void)_host.pipeline().answer(*step.answer, std::move(options));
        break;
    }
    case StepPress::run: co_await runAction(std::move(entry), std::move(step.run)); break;
    case StepPress::open: openSection(step); break;
    case StepPress::action: co_await runCommand(std::move(entry), std::move(step)); break;
    case StepPress::nothing: break;
    }
}

QCoro::Task<> AnswerSteps::runPlan(std::shared_ptr<OracleEntry> entry, PlanPress press) {
    ConversationFlags& flags = _host.flags();
    if (flags.running.contains(entry.get()) || entry->isBusy()) co_return;
    const QPointer<OracleThread> thread = _host.thread();
    flags.running.insert(entry.get());
    entry->setBusy(true);
    forgetOldAnswer(*entry);
    PlanRunner runner = runnerFor(entry);
    flags.busy = true;
    if (_host.shown()) _host.redraw();

    std::optional<IntentAnswer> result;
    try {
        QCoro::Task<IntentAnswer> pressed = press(std::move(runner));
        result = co_await std::move(pressed);
    } catch (...) {
        result = stepFailedCard(planFailureText(std::current_exception()));
    }

    _host.flags().running.remove(entry.get());
    entry->setBusy(false);
    if (thread && !thread->isDisposed()) {
        if (thread->holds(entry)) {
            entry->setAnswer(*result);
        } else {
            // Closed or cleared meanwhile: the result comes back as a new card, with a notice.
            thread->append(OracleEntry::answer(*result));
            // The notice belongs to the window: the host shows it even when the view has closed.
            _host.notice(result->title, 6s);
        }
    }
    const QString title = result->title.trimmed();
    QString text = answerPlainText(*result);
    if (text.startsWith(title)) text = text.mid(title.size());
    KeepTurnOptions kept;
    kept.title = result->title;
    _host.history().keepTurn(u"dorudod"_s, text.trimmed(), std::move(kept));
    if (_host.shown()) {
        _host.flags().busy = false;
        _host.redraw();
    }
    if (thread) thread->notifyChanged();
    if (_host.shown()) _host.toEnd();
}

QCoro::Task<> AnswerSteps::runAction(std::shared_ptr<OracleEntry> entry, std::function<QCoro::Task<QString>()> action) {
    if (entry->isBusy()) co_return;
    const QPointer<OracleThread> thread = _host.thread();
    entry->setBusy(true);
    _host.flags().busy = true;
    if (_host.shown()) _host.redraw();
    QString said;
    try {
        QCoro::Task<QString> ran = action();
        said = co_await std::move(ran);
    } catch (...) {
        said = u8(st::failedColon) + errorTextFor(std::current_exception());
    }
    entry->setBusy(false);
    if (!thread || thread->isDisposed()) co_return;
    const bool held = thread->holds(entry);
    // A result that came back after the view closed still settles while the thread holds its
    // entry, so a schedule or a lesson is not offered again.
    if (!_host.shown() && !held) co_return;
    if (_host.shown()) {
        _host.flags().busy = false;
        _host.redraw();
    }
    thread->remove(entry);
    thread->append(OracleEntry::said(said));
    thread->notifyChanged();
    if (_host.shown()) _host.toEnd();
}

QCoro::Task<> AnswerSteps::runCommand(std::shared_ptr<OracleEntry> entry, IntentStep step) {
    const QPointer<OracleThread> thread = _host.thread();
    if (step.action->kind == StepAction::Kind::dismiss) {
        if (!thread) co_return;
        thread->remove(entry);
        thread->notifyChanged();
        co_return;
    }
    const auto& command = _host.hooks().command;
    if (entry->isBusy() || !command) co_return;
    entry->setBusy(true);
    _host.flags().busy = true;
    if (_host.shown()) _host.redraw();
    std::optional<QString> failure;
    try {
        QCoro::Task<> ran = command(*step.action);
        co_await std::move(ran);
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    if (thread && thread->holds(entry)) {
        forgetOldAnswer(*entry);
        entry->setAnswer(failure ? stepFailedCard(step.label + u8(st::colon) + *failure)
                                 : stepDoneCard(step.label + u8(st::doneTail)));
        thread->notifyChanged();
    }
    entry->setBusy(false);
    if (_host.shown()) {
        _host.flags().busy = false;
        _host.redraw();
    }
}

void AnswerSteps::openSection(const IntentStep& step) {
    const ConversationHooks& hooks = _host.hooks();
    if (hooks.context) {
        if (step.deal) hooks.context->get<ArbitragePreset>().set(*step.deal);
        if (step.withdraw) hooks.context->get<WithdrawPreset>().set(*step.withdraw);
        if (step.team) hooks.context->get<TeamPreset>().set(*step.team);
    }
    if (hooks.openSection) hooks.openSection(*step.open);
}

PlanRunner AnswerSteps::runnerFor(const std::shared_ptr<OracleEntry>& entry) {
    const std::weak_ptr<ConversationHost> host = _host.weak_from_this();
    const std::weak_ptr<OracleEntry> held = entry;
    PlanRunner runner;
    runner.progress = [host, held](const QString& title, const QList<QString>& lines) {
        const auto h = host.lock();
        const auto e = held.lock();
        if (h && e) h->steps().progress(e, title, lines);
    };
    runner.openPages = pagesRunner();
    return runner;
}

PageRunner AnswerSteps::pagesRunner() const {
    const std::weak_ptr<ConversationHost> host = _host.weak_from_this();
    std::function<bool()> alive = [host] {
        const auto h = host.lock();
        return h && h->shown();
    };
    PageOpener open = [host](const QString& address, const QString& label) {
        if (const auto h = host.lock()) h->openPage(address, label);
    };
    return pageRunner(std::move(alive), std::move(open));
}

QCoro::Task<int> AnswerSteps::openPages(QList<ActionPage> pages) {
    const PageRunner run = pagesRunner();
    co_return co_await run(std::move(pages));
}

void AnswerSteps::progress(const std::shared_ptr<OracleEntry>& entry, const QString& title, const QList<QString>& lines) {
    OracleThread* thread = _host.thread();
    if (!thread || !thread->holds(entry)) return;
    entry->setAnswer(stepProgressCard(title, lines));
    thread->notifyChanged();
}

void AnswerSteps::openPage(const QString& address, const QString& label) {
    if (!_host.shown() || !isOpenablePage(address)) return;
    _host.openPage(address, label);
}

void AnswerSteps::complete(const QString& text) { _host.edit(text); }

void AnswerSteps::forget(const QString& text) {
    QStringList items = _host.history().items();
    items.removeAll(text);
    _host.history().replace(std::move(items));
    if (_host.shown()) _host.redraw();
}

QCoro::Task<bool> AnswerSteps::wipe() {
    // A wipe leaves every device and Telegram too: it asks first.
    if (!_views.confirmWipe) co_return false;
    const std::shared_ptr<ConversationHost> keep = _host.shared_from_this();
    bool confirmed = false;
    try {
        QCoro::Task<bool> asked = _views.confirmWipe();
        confirmed = co_await std::move(asked);
    } catch (...) {
        confirmed = false;
    }
    if (!confirmed) co_return false;
    VoiceOut::instance().stop();
    if (OracleThread* thread = _host.thread()) thread->clear();
    try {
        if (ShellLive* live = _host.live()) co_await live->aiThreadClear();
    } catch (...) {
        // the server's copy stays; nothing here depends on it
    }
    co_return true;
}

}  // namespace quandrel
