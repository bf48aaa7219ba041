#pragma once
// The console look of the conversation: a terminal-like column on a dark stage, each question
// echoed after a chevron, each answer as a dark panel, a status line of the assistant, the
// palette, the prompt and the key hints; on a wide window a side column lists the questions
// asked. It owns no conversation data: at every redraw it builds the chat parts from the host
// and acts only through their callbacks.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_look.h"
#include "shell/chat/chat_parts.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace quandrel {

class ChatCorner;
class ChatKeys;
class ChatStage;
class ConsolePalette;
class ConsolePrompt;
class ConsoleThreadList;
class StageDorudod;
class ThinkingClock;

// The assistant's one-line state: "думает · 3,2 с" in yellow while an answer is pending, else
// "готова · правила 850 мс" (or "готова") in green.
class ConsoleStatus final : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleStatus(QWidget* parent = nullptr);
    void draw(const ChatParts& parts);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool thinking() const { return _clockFor != nullptr; }
    [[nodiscard]] ThinkingClock* clock() const { return _clock; }
    // The ready text for a thread's entries, newest first by provenance.
    [[nodiscard]] static QString readyText(const QList<OracleEntryPtr>& entries);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* _ready;
    ThinkingClock* _clock = nullptr;
    const OracleEntry* _clockFor = nullptr;
    std::weak_ptr<OracleEntry> _clockHeld;
    QHBoxLayout* _row;
};

// The side column of a wide window: the dorudod, the title, the status, the session count and
// the questions asked, newest first.
class ConsoleBridge final : public QWidget {
    Q_OBJECT
public:
    using Jump = std::function<void(const OracleEntryPtr& entry)>;
    ConsoleBridge(Jump jump, std::function<void()> focus, QWidget* parent = nullptr);
    void draw(const ChatParts& parts);
    [[nodiscard]] StageDorudod* dorudod() const { return _dorudod; }
    [[nodiscard]] ConsoleStatus* status() const { return _status; }
    [[nodiscard]] QString sessionText() const;
    // The questions listed, in their order.
    [[nodiscard]] QStringList questions() const;
    // Taps the row of the i-th listed question (tests).
    void tapRow(int i);
    // The dorudod's side for a number of questions asked.
    [[nodiscard]] static qreal dorudodSide(int asked);

private:
    Jump _jump;
    StageDorudod* _dorudod;
    QWidget* _gap;
    ConsoleStatus* _status;
    QLabel* _session;
    QVBoxLayout* _rows;
    QList<std::weak_ptr<OracleEntry>> _listed;
    QStringList _questions;
    std::optional<int> _revision;
};

class ConsoleChat final : public ChatLookView {
    Q_OBJECT
public:
    explicit ConsoleChat(std::shared_ptr<ConversationHost> host, QWidget* parent = nullptr);
    ~ConsoleChat() override;

    void rebuild() override;
    [[nodiscard]] QString inputText() const override;
    void edit(const QString& text) override;
    [[nodiscard]] QWidget* inputField() const override;
    [[nodiscard]] QWidget* entryView(const OracleEntry* entry) const override;
    void toEnd(bool jump) override;

    // Scrolls the thread so that the entry sits near the top (the side column's rows).
    void jumpTo(const OracleEntryPtr& entry);

    // What the look shows now (the view that holds it and tests).
    [[nodiscard]] bool wide() const;
    [[nodiscard]] bool startScreen() const { return _idle; }
    [[nodiscard]] bool sideColumnShown() const;
    [[nodiscard]] bool headDorudodShown() const;
    [[nodiscard]] ConsoleThreadList* threadList() const { return _thread; }
    [[nodiscard]] ConsolePalette* palette() const { return _palette; }
    [[nodiscard]] ConsolePrompt* prompt() const { return _prompt; }
    [[nodiscard]] ConsoleBridge* bridge() const { return _bridge; }
    [[nodiscard]] ConsoleStatus* headStatus() const { return _status; }
    [[nodiscard]] StageDorudod* startDorudod() const { return _startDorudod; }
    [[nodiscard]] StageDorudod* headDorudod() const { return _headDorudod; }
    [[nodiscard]] QWidget* keyHints() const { return _keyHints; }
    [[nodiscard]] QWidget* hello() const { return _hello; }
    [[nodiscard]] ChatKeys* keys() const { return _keys; }
    [[nodiscard]] ChatStage* stage() const { return _stage; }
    // The large dorudod's side on the start screen for a window height.
    [[nodiscard]] static qreal startSide(int windowHeight, bool wide);
    // The key hints' pairs (cap, word), in order.
    [[nodiscard]] static QList<QPair<QString, QString>> keyHintPairs();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] ChatParts partsNow() const;
    void place(const ChatParts& parts, ChatScale scale);

    std::shared_ptr<ConversationHost> _host;
    ChatKeys* _keys = nullptr;
    ChatStage* _stage = nullptr;
    QHBoxLayout* _row = nullptr;
    ConsoleBridge* _bridge = nullptr;
    QWidget* _bridgeGap = nullptr;
    QWidget* _columnBox = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _head = nullptr;
    StageDorudod* _headDorudod = nullptr;
    ConsoleStatus* _status = nullptr;
    ChatCorner* _corner = nullptr;
    StageDorudod* _startDorudod = nullptr;
    QWidget* _hello = nullptr;
    ConsoleThreadList* _thread = nullptr;
    ConsolePalette* _palette = nullptr;
    ConsolePrompt* _prompt = nullptr;
    QWidget* _keyHints = nullptr;
    bool _idle = true;
    bool _wide = false;
    bool _handheld = false;
    bool _built = false;
};

// The console look over the host.
[[nodiscard]] ChatLookView* makeConsoleChat(std::shared_ptr<ConversationHost> host, QWidget* parent);

}  // namespace quandrel
