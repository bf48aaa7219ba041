/*
 * Reads conversation list entries and an opened message thread from JSON, with only the online
 * flag optional.
 */
#include "models/conversation.h"

namespace quandrel {

Conversation Conversation::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("conversation: not an object");
    Conversation c;
    c.otherUserId = jr::reqString(o, "otherUserId");
    c.displayName = jr::reqString(o, "displayName");
    c.lastText = jr::reqString(o, "lastText");
    const auto lastAt = jr::strictTime(o, "lastAt");
    // strictTime can return an empty optional, so the requirement is enforced here, before the
    // value is dereferenced.
    if (!lastAt) throw JsonReadError("lastAt: required key missing");
    c.lastAt = *lastAt;
    c.unread = jr::reqInt(o, "unread");
    c.online = jr::optBool(o, "online", false);
    return c;
}

MessageThread MessageThread::fromJson(const Json& o) {
    return {jr::reqString(o, "displayName"), jr::reqListOf<ChatMessage>(o, "messages")};
}

}  // namespace quandrel
