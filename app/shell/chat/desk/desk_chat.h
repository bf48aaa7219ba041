#pragma once
// The desk look of the conversation, least form: the thread's entries as a scrolling column
// (the user's questions, pending answers, said lines and answer cards with their sign, title,
// lines and buttons), the ask field and the "Знаки" button. It draws from the chat parts made
// for each redraw and acts only through their callbacks. Entries that did not change keep
// their widgets, so a section's page inside a card keeps its state while the thread grows.
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/chat_parts.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class ChatCorner;
class ChatKeys;
class KitButton;

// What the desk adds to the parts: its signs and pin hooks, and which steps do something here.
struct DeskChatSetup {
    std::function<void()> signs;
    std::function<void(const QString& question)> pin;
    // Whether pressing the step does something; a step that would not gets no button.
    std::function<bool(const IntentStep& step)> runs;
};

class DeskChat final : public QWidget {
    Q_OBJECT
public:
    explicit DeskChat(DeskChatSetup setup, QWidget* parent = nullptr);

    // Draws the parts: entries gone or changed are drawn again, the rest stay as they are.
    void draw(const ChatParts& parts);

    [[nodiscard]] QLineEdit* askField() const { return _input; }
    [[nodiscard]] KitButton* signsButton() const { return _signs; }
    [[nodiscard]] ChatCorner* corner() const { return _corner; }
    [[nodiscard]] ChatKeys* keys() const { return _keys; }
    [[nodiscard]] QWidget* entryWidget(const OracleEntry* entry) const { return _views.value(entry); }
    // Scrolls to the newest entry, at once or after the layout settled.
    void toEnd(bool jump);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void submit();
    void sync();
    [[nodiscard]] QWidget* makeEntry(const OracleEntryPtr& entry);
    [[nodiscard]] QWidget* makeEntryBody(const OracleEntryPtr& entry);
    [[nodiscard]] QWidget* makeCard(const OracleEntryPtr& entry, const IntentAnswer& card);
    [[nodiscard]] QString iconOf(const std::optional<QString>& glyph) const;
    // The neon sign a card shows: its glyph's, else its section's; none when neither has one.
    [[nodiscard]] std::optional<QString> signOf(const QString& glyph) const;
    void retranslate();

    DeskChatSetup _setup;
    std::optional<ChatParts> _parts;
    QScrollArea* _scroll;
    // The view keeps to the newest entry until the reader scrolls up; a card that settles
    // taller than its waiting form would otherwise end below the view.
    bool _followEnd = true;
    QWidget* _column;
    QVBoxLayout* _entries;
    QLineEdit* _input;
    KitButton* _signs;
    ChatCorner* _corner;
    ChatKeys* _keys;
    QHash<const OracleEntry*, QWidget*> _views;
    QHash<const OracleEntry*, int> _revisions;
    // The chat scale the shown cards were drawn at; crossing it draws them again.
    bool _handheld = false;
};

}  // namespace quandrel
