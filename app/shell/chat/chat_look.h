#pragma once
// A chat look the conversation view holds and draws from its host, for the looks a build can pick
// besides the classic view and the desk chat.
#include <QString>
#include <QWidget>
#include <memory>

namespace quandrel {

class ConversationHost;
class OracleEntry;

class ChatLookView : public QWidget {
public:
    using QWidget::QWidget;
    // Draws again from the host's thread and flags, keeping the entries that did not change.
    virtual void rebuild() = 0;
    [[nodiscard]] virtual QString inputText() const = 0;
    // The host's edit: text in, caret at its end, focused.
    virtual void edit(const QString& text) = 0;
    [[nodiscard]] virtual QWidget* inputField() const = 0;
    [[nodiscard]] virtual QWidget* entryView(const OracleEntry* entry) const = 0;
    // Scrolls to the newest entry, at once or after the layout settled.
    virtual void toEnd(bool jump) = 0;
};

}  // namespace quandrel
