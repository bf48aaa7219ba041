#pragma once
// What the kit's views need of a look's chat parts, taken out of them at every redraw. The kit
// sits below the chat parts, so it reads them through `kitPartsOf` rather than naming them.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"
#include "shell/live/intent_step.h"

namespace quandrel {

struct KitParts final {
    OracleThread* thread = nullptr;
    OracleEntryPtr latestCard;
    std::optional<QString> lastAsked;
    QList<QPair<QString, QString>> completions;  // (label, whole input text)
    bool busy = false;
    bool listening = false;
    QPointer<QWidget> input;
    QPointer<QWidget> focus;
    QList<ShellApp> apps;
    std::function<void(const QString& sectionId)> onOpen;
    std::optional<QString> userId;
    std::function<void(const QString& text)> ask;
    std::function<void(const QString& text)> complete;
    std::function<void()> wipe;
    std::function<void(const OracleEntryPtr& entry, const IntentStep& step)> step;
    std::function<void(const QString& text)> edit;

    [[nodiscard]] qsizetype entryCount() const { return thread ? thread->entries().size() : 0; }
};

// The kit's view of a look's chat parts.
template <class Parts>
[[nodiscard]] KitParts kitPartsOf(const Parts& parts) {
    KitParts out;
    out.thread = parts.thread;
    out.latestCard = parts.latestCard();
    out.lastAsked = parts.lastAsked();
    out.completions = parts.completions;
    out.busy = parts.busy;
    out.listening = parts.listening;
    out.input = parts.input;
    out.focus = parts.focus;
    out.apps = parts.apps;
    out.onOpen = parts.onOpen;
    out.userId = parts.userId;
    out.ask = parts.ask;
    out.complete = parts.complete;
    out.wipe = parts.wipe;
    out.step = parts.step;
    out.edit = [parts](const QString& text) { parts.edit(text); };
    return out;
}

}  // namespace quandrel
