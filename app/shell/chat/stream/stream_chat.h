#pragma once
// The stream look of the conversation: before the first question a calm stage with a large
// dorudod, "Слушаю", the greeting and question tiles; from then on a docked head with a smaller
// dorudod and the assistant's status, the thread as a list of bubbles and cards, and a composer
// block floating over the bottom of the list with the suggestion chips above it. It draws from
// the chat parts it makes on each rebuild and acts only through their callbacks.
#include <QHash>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_look.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/kit/entry_views.h"

class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class StreamComposer;
class ChatField;
class ChatKeys;
class ChatStage;
class StageDorudod;
class StreamThreadList;

// The docked dorudod's size after `asked` questions.
[[nodiscard]] qreal streamDockedSize(ChatScale scale, int asked);
// The stage dorudod's size for the surface's size.
[[nodiscard]] qreal streamStageSize(ChatScale scale, QSizeF size);
// Whether every entry of the thread is a plain said one (the greeting): the idle-only stage.
[[nodiscard]] bool streamIdleOnly(const OracleThread* thread);
// Whether the assistant is writing: some entry pending or still streaming in.
[[nodiscard]] bool streamWriting(const OracleThread* thread);

class StreamChat final : public ChatLookView {
    Q_OBJECT
public:
    explicit StreamChat(std::shared_ptr<ConversationHost> host, QWidget* parent = nullptr);
    ~StreamChat() override;

    void rebuild() override;
    [[nodiscard]] QString inputText() const override;
    void edit(const QString& text) override;
    [[nodiscard]] QWidget* inputField() const override;
    [[nodiscard]] QWidget* entryView(const OracleEntry* entry) const override;
    void toEnd(bool jump) override;

    // A new measurement of the floating block; a change of 1 px or more applies after this frame.
    void floated(qreal height);
    [[nodiscard]] qreal floatingHeight() const { return _floatingHeight; }
    // What the surface shows now (the view that holds it and tests).
    [[nodiscard]] bool conversationLayout() const { return _conversation; }
    [[nodiscard]] bool idleOnly() const { return _idleOnly; }
    [[nodiscard]] StreamThreadList* threadList() const { return _list; }
    [[nodiscard]] QWidget* fade() const { return _fade; }
    [[nodiscard]] QWidget* floatingBlock() const { return _floating; }
    [[nodiscard]] StreamComposer* composer() const { return _composer; }
    [[nodiscard]] ChatParts parts() const;
    [[nodiscard]] ChatKeys* keys() const { return _keys; }
    [[nodiscard]] ChatStage* stageView() const { return _stage; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stage(const ChatParts& parts, ChatScale scale);
    void refreshFloating(const ChatParts& parts, bool tiles);
    void threadView(const ChatParts& parts, bool idle, qreal top);
    void placeStack();
    void measure();
    [[nodiscard]] int floatingNeed(int width) const;
    void makeField(ChatScale scale);
    [[nodiscard]] QWidget* dorudodFor(qreal size, bool thinking, qreal beam, QWidget* parent);
    [[nodiscard]] QWidget* dockedHead(const ChatParts& parts, ChatScale scale, qreal size);
    [[nodiscard]] QWidget* idleHead(const ChatParts& parts, ChatScale scale);
    [[nodiscard]] QWidget* presence(const ChatParts& parts, ChatScale scale, QWidget* parent);

    std::shared_ptr<ConversationHost> _host;
    ChatField* _field;
    bool _fieldHandheld = false;
    ChatKeys* _keys = nullptr;
    ChatStage* _stage = nullptr;
    QHash<int, QPointer<StageDorudod>> _dorudods;
    StreamComposer* _composer;
    QWidget* _floating;
    QVBoxLayout* _floatingColumn;
    QWidget* _suggestions = nullptr;
    QWidget* _column;
    QVBoxLayout* _rows;
    QWidget* _stack;
    QWidget* _fade;
    StreamThreadList* _list;
    qreal _floatingHeight;
    bool _conversation = false;
    bool _idleOnly = true;
    bool _tiles = false;
    // The thread view cache: what the list was last built for.
    std::optional<int> _cachedRevision;
    QString _cachedKey;
};

// The thread list: one entry view per entry, kept while the entry, its lock and the scale hold.
class StreamThreadList final : public QWidget {
    Q_OBJECT
public:
    explicit StreamThreadList(QWidget* parent = nullptr);
    // Matches the views to the thread: a new list for the parts (its generation moves).
    void build(const ChatParts& parts, ChatScale scale, bool idle, qreal top, qreal bottom);
    [[nodiscard]] int generation() const { return _generation; }
    [[nodiscard]] int itemCount() const { return int(_order.size()); }
    // Entry views made since creation (a list that keeps its entries makes none).
    [[nodiscard]] int entriesBuilt() const { return _views.made(); }
    // Older entries still waiting for their views.
    [[nodiscard]] int entriesWaiting() const { return int(_pending.size()); }
    // How many of the newest entries are drawn at once; the rest as many a turn.
    static constexpr int kEagerEntries = 40;
    [[nodiscard]] QWidget* viewOf(const OracleEntry* entry) const;
    [[nodiscard]] QScrollArea* scroller() const { return _scroll; }
    [[nodiscard]] bool shrinkWrapped() const { return _idle; }
    [[nodiscard]] int bottomInset() const;
    void toEnd(bool jump);
    [[nodiscard]] QSize sizeHint() const override;

private:
    QScrollArea* _scroll;
    QWidget* _content;
    QVBoxLayout* _items;
    void drain();
    EntryViews _views;  // under the entry's revision and lock
    QList<OracleEntryPtr> _pending;  // oldest first, all above the drawn ones
    std::optional<ChatParts> _parts;
    ChatScale _scale;
    bool _drainQueued = false;

    QList<const OracleEntry*> _order;
    std::optional<bool> _handheld;
    bool _idle = false;
    bool _followEnd = true;
    int _generation = 0;
};

// The stream look over the host.
[[nodiscard]] ChatLookView* makeStreamChat(std::shared_ptr<ConversationHost> host, QWidget* parent);

}  // namespace quandrel
