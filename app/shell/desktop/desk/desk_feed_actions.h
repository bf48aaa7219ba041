#pragma once
// What the desk offers the views it hosts: an object panel shown as a card in the conversation
// (`ShownObject`), and the now feed's actions, which the desktop fills and the feed calls.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "shell/cards/shown_object.h"
#include "utils/json.h"

namespace quandrel {

struct DeskFeedActions final {
    std::function<void(const QString& sectionId)> onOpen;
    // Fails back to the feed when the server refused.
    std::function<QCoro::Task<>(QString accountId)> onStartBot;
    std::function<QCoro::Task<>(Json issue)> onDismissIssue;
    std::function<void(const QString& accountId)> onOpenAccount;
    std::function<void(const QString& question)> onAsk;
};

}  // namespace quandrel
