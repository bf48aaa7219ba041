#pragma once
// The copy of a message being sent, shown until the server's own copy replaces it.
#include <QDateTime>
#include <QString>

#include "models/assistant_records.h"

namespace quandrel {

// Mine, with "local-" and the time in microseconds as its id.
[[nodiscard]] ChatMessage localMessage(const QString& text, const QDateTime& now);

}  // namespace quandrel
