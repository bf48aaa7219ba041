#pragma once
// The settings row "Только чат": shown only under the first look, where sections can open as
// windows; under any other it takes no space at all.
#include <QWidget>

namespace quandrel {

class ChatOnlyMode;

class ChatOnlySwitch final : public QWidget {
    Q_OBJECT
public:
    explicit ChatOnlySwitch(ChatOnlyMode& mode, QWidget* parent = nullptr);
};

}  // namespace quandrel
