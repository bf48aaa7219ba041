#pragma once
// The console look's thread list: one slot per entry, its view built only once the slot comes
// near the visible part and kept while the entry, its place as the latest card, the lock of its
// steps and the chat scale stay the same. The whole list is left alone while the chat parts'
// revision and the idle flag hold, so typing and redraws of other parts cost nothing here.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <memory>
#include <optional>

#include "shell/chat/chat_parts.h"
#include "shell/chat/kit/entry_views.h"
#include "shell/conversation/oracle_thread.h"

class QVBoxLayout;
class QVariantAnimation;

namespace quandrel {

class ConsoleThreadList final : public QScrollArea {
    Q_OBJECT
public:
    explicit ConsoleThreadList(QWidget* parent = nullptr);

    // Takes the parts; the list changes only when their revision or the idle flag moved.
    void draw(const ChatParts& parts, bool idle);
    // The view of an entry when it is built; none otherwise.
    [[nodiscard]] QWidget* viewOf(const OracleEntry* entry) const;
    // Entry views built since the list was made, and how many stand built now.
    [[nodiscard]] int builtTotal() const { return _views.made(); }
    [[nodiscard]] int builtNow() const;
    [[nodiscard]] int slotCount() const { return int(_order.size()); }
    // Times the list was matched to the thread (a draw with the same revision and flag is not).
    [[nodiscard]] int syncs() const { return _syncs; }
    [[nodiscard]] bool idle() const { return _idle; }

    // Scrolls so that the entry's view sits near the top: animated when built, else through an
    // estimated offset and, after the next frame, precisely. Nothing for an entry not in the thread
    // or while the list is not on screen.
    void jumpTo(const OracleEntryPtr& entry);
    // The offset the estimate of an unbuilt entry jumps to.
    [[nodiscard]] static int estimatedOffset(int maximum, qsizetype index, qsizetype count);
    void toEnd(bool jump);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One entry's place in the column: it stands there, built or not.
    struct Slot {
        std::weak_ptr<OracleEntry> entry;
        QWidget* box = nullptr;
        bool latest = false;
        QString signature;  // what the view shows: revision, place as the latest card, lock, scale
    };
    void sync();
    // Builds the views of the slots near the visible part, until none is left to build there.
    void fill();
    void build(Slot& slot, const OracleEntryPtr& entry);
    void unbuild(const OracleEntry* entry);
    void dropSlot(Slot& slot);
    void scrollToView(QWidget* box, bool animated);
    void fitIdle();
    [[nodiscard]] int contentHeight() const;

    std::optional<ChatParts> _parts;
    std::optional<int> _revision;
    bool _idle = false;
    bool _handheld = false;
    QWidget* _column;
    QVBoxLayout* _entries;
    QHash<const OracleEntry*, Slot> _slots;
    EntryViews _views;
    QList<const OracleEntry*> _order;
    OracleEntryPtr _latest;
    int _syncs = 0;
    bool _followEnd = true;
    bool _filling = false;
    QVariantAnimation* _jump = nullptr;
};

}  // namespace quandrel
