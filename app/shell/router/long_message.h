#pragma once
// Long pasted messages: when a message counts as long, how it is cut into at most six short
// questions (or, when it asks nothing, the one piece that tells what it is about), and when a
// text is folded in the thread.
#include <QList>
#include <QString>
#include <QStringList>

namespace quandrel {

struct MessageUnit final {
    bool error = false;  // an error, log or status line
    bool list = false;   // one item of a list
    QString text;        // trimmed
    bool operator==(const MessageUnit&) const = default;
};

inline constexpr int kLongMessageLength = 240;

// The trimmed text is longer than 240 characters.
[[nodiscard]] bool isLongMessage(const QString& text);
// One to six distinct questions of at most 240 characters each, in message order.
[[nodiscard]] QStringList findAsks(const QString& text);
[[nodiscard]] QList<MessageUnit> messageUnits(const QString& text);
// Whether a piece of text asks something.
[[nodiscard]] bool isAsk(const QString& text);
[[nodiscard]] bool isErrorLine(const QString& line);
// Longer than 280 characters or five line breaks and more.
[[nodiscard]] bool foldsInThread(const QString& text);

}  // namespace quandrel
