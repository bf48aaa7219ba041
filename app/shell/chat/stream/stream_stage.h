#pragma once
// The stage pieces the stream look places: the dorudod, the corner menu and the stage behind it.
#include <QWidget>
#include <functional>

#include "shell/chat/chat_parts.h"

namespace quandrel {

// The dorudod emblem of a side; a tap calls `onTap`.
[[nodiscard]] QWidget* streamDorudod(qreal size, bool thinking, qreal beam, std::function<void()> onTap, QWidget* parent);
// The corner menu's button over the parts.
[[nodiscard]] QWidget* streamCorner(const ChatParts& parts, QWidget* parent);
// Paints the dark stage over the whole widget, its light at the top in the conversation layout.
void paintStreamStage(QWidget& on, bool conversation);

}  // namespace quandrel
