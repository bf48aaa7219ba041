/*
 * Builds the user's outgoing message, with id and createdAt taken from the same moment.
 */
#include "models/local_message.h"

namespace quandrel {

ChatMessage localMessage(const QString& text, const QDateTime& now) {
    ChatMessage m;
    m.id = QStringLiteral("local-") + QString::number(now.toMSecsSinceEpoch() * 1000);
    m.fromMe = true;
    m.text = text;
    m.createdAt = now;
    return m;
}

}  // namespace quandrel
