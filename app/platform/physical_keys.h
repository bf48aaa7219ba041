#pragma once
// A letter key by its place on the keyboard, not by what it types: Ctrl+F and Ctrl+K work under a
// Russian layout, where those keys type "а" and "л".
#include <QKeyEvent>

namespace quandrel {

// Only Qt::Key_F and Qt::Key_K are known by place; other keys compare by their Qt key.
[[nodiscard]] bool isPhysicalKey(const QKeyEvent& event, Qt::Key key);

}  // namespace quandrel
