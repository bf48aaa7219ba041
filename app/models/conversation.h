#pragma once
#include <QDateTime>
#include <QString>

#include <vector>

#include "models/assistant_records.h"
#include "utils/json.h"

namespace quandrel {

// One conversation with another user of the bot, as the conversation list gives it.
struct Conversation {
    QString otherUserId;
    QString displayName;
    QString lastText;
    QDateTime lastAt;
    qint64 unread = 0;
    bool online = false;

    // Throws JsonReadError when a required key is missing or of another kind.
    [[nodiscard]] static Conversation fromJson(const Json& o);

    bool operator==(const Conversation&) const = default;
};

// One conversation opened: the other person's name and the messages in the server's order.
struct MessageThread {
    QString displayName;
    std::vector<ChatMessage> messages;

    // `displayName` a text and `messages` a list of objects, both required.
    [[nodiscard]] static MessageThread fromJson(const Json& answer);
};

}  // namespace quandrel
