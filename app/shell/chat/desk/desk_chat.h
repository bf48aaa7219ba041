#pragma once
// The desk look of the conversation: a deck of answers, one page each (its waiting form, said
// words or card), exactly one current; new answers come to the front by themselves, the user
// moves between them, removes them with undo, and on the phone reaches the rest through the
// ribbon and the whole-conversation list. It draws from the chat parts made for each redraw
// and acts only through their callbacks. Pages are built when first on screen and kept while
// what they show is unchanged, so typing makes no widget.
#include <QHash>
#include <QPointer>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_follow.h"
#include "shell/chat/desk/desk_panes.h"
#include "shell/chat/kit/entry_views.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"

class QHBoxLayout;
class QVBoxLayout;

namespace quandrel {

class ChatCorner;
class ChatKeys;
class ChatStage;
class DeskColumn;
class DeskColumnEdge;
class DeskLine;
class DeskKeyScope;
class DeskPage;
class DeskStatus;
class DeskTurnRow;
class DeskWideHead;
class DeskWideStage;
class DeskSeen;
class DeskSeenFlag;
class KitButton;
class Pager;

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
    ~DeskChat() override;

    // Draws the parts: entries gone or changed are drawn again, the rest stay as they are.
    void draw(const ChatParts& parts);

    // The input line, and the field in it that takes the keyboard focus.
    [[nodiscard]] DeskLine* line() const { return _line; }
    [[nodiscard]] QWidget* askField() const;
    [[nodiscard]] KitButton* signsButton() const { return _signs; }
    [[nodiscard]] ChatCorner* corner() const { return _corner; }
    [[nodiscard]] ChatKeys* keys() const { return _keys; }
    // The body drawn for an answer (its card, words or waiting form), once its page was built.
    [[nodiscard]] QWidget* entryWidget(const OracleEntry* entry) const;
    // Shows the newest answer.
    void toEnd(bool jump);

    // The thread's answers in thread order: the pages.
    [[nodiscard]] QList<OracleEntryPtr> answers() const;
    [[nodiscard]] int currentIndex() const { return _currentAt; }
    [[nodiscard]] OracleEntryPtr current() const { return _current.lock(); }
    // Moves to an answer (clamped).
    void go(int index);
    // Removes an answer, with "Вернуть" for a while.
    void close(const OracleEntryPtr& entry);
    // The answer's seen flag, made seen at first use.
    [[nodiscard]] DeskSeenFlag* seenOf(const OracleEntryPtr& entry);
    // The page view of an answer, the same object while its signature holds.
    [[nodiscard]] DeskSeen* objectView(const OracleEntryPtr& entry, bool compact, bool headless = false);
    // Whether a page may build its view now.
    [[nodiscard]] bool pageMayBuild(const OracleEntryPtr& entry, int index, int current) const;
    // A kept part: the same view while its key text holds.
    QWidget* keep(const QString& name, const QString& key, const std::function<QWidget*()>& build);
    [[nodiscard]] QString keptKey(int current, int count) const;
    [[nodiscard]] Pager* pager() const { return _pager; }
    [[nodiscard]] bool wide() const { return _wide; }
    [[nodiscard]] bool computer() const;
    [[nodiscard]] bool showsWhole() const { return _showWhole; }
    void setShowWhole(bool whole);
    [[nodiscard]] int generation() const { return _generation; }
    [[nodiscard]] QWidget* ribbon() const;
    [[nodiscard]] QWidget* wholeThread() const;
    // The removal notice's margins at this width: side, bottom and width (0: full).
    struct NoticePlace {
        int side = 0;
        int bottom = 0;
        int width = 0;
        bool operator==(const NoticePlace&) const = default;
    };
    [[nodiscard]] static NoticePlace noticePlaceAt(int windowWidth);
    [[nodiscard]] const DeskPanes& panes() const { return _panes; }
    [[nodiscard]] DeskWideStage* wideStage() const { return _wideStage; }
    [[nodiscard]] DeskKeyScope* keyScope() const { return _keyScope; }
    [[nodiscard]] QWidget* mark() const { return _mark; }
    // Opens the question templates at the mark and asks the chosen one about the answer in view.
    void openTemplates();
    // The panes changed here: store them and draw again.
    void panesChanged();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void placeSigns(bool handheld);
    void stateChanged();
    void updateSeen(const QList<OracleEntryPtr>& answers, int current);
    void placeStage(const QList<OracleEntryPtr>& answers, int current);
    void releaseFarPages(const QList<OracleEntryPtr>& answers, int current);
    // Lets the entry's page go unless building it again would lose what the user set.
    void releasePage(const OracleEntryPtr& entry);
    void afterFrame(const DeskFollowStep& step, int count);
    [[nodiscard]] QWidget* pageAt(int index);
    [[nodiscard]] QWidget* makeEntry(const OracleEntryPtr& entry, bool headless = false);
    void placeHead(const QList<OracleEntryPtr>& answers, int current);
    void placeColumn(const QList<OracleEntryPtr>& answers, int current);
    [[nodiscard]] QList<IntentStep> stepsHere(const QList<IntentStep>& steps) const;
    [[nodiscard]] DeskFollowPanes followPanes(const QList<OracleEntryPtr>& answers) const;

    struct SeenHeld {
        std::weak_ptr<OracleEntry> entry;
        QPointer<DeskSeenFlag> flag;
    };
    struct Kept {
        QString key;
        QPointer<QWidget> view;
    };
    // Where a page let go for being far from view was scrolled to.
    struct Released {
        std::weak_ptr<OracleEntry> entry;
        int scrolled = 0;
    };

    DeskChatSetup _setup;
    std::optional<ChatParts> _parts;
    const OracleThread* _thread = nullptr;
    DeskFollow _follow;
    bool _showWhole = false;
    bool _wide = false;
    int _generation = 0;
    int _currentAt = 0;
    std::weak_ptr<OracleEntry> _current;
    QList<OracleEntryPtr> _answers;
    // The built pages (their seen scopes): kept while the answer lives and its signature holds.
    EntryViews _objectViews;
    QHash<const OracleEntry*, Released> _released;
    QHash<const OracleEntry*, SeenHeld> _seenFlags;
    QHash<QString, Kept> _keptViews;
    // The column's rows: each kept while its entry, label and pane mark stay as they were, so a
    // settled answer makes one row anew rather than the whole column.
    struct KeptRow {
        QPointer<DeskTurnRow> view;
        QString key;
    };
    QHash<const OracleEntry*, KeptRow> _rows;
    QWidget* _stageBox;
    QVBoxLayout* _stage;
    Pager* _pager;
    QWidget* _footBox;
    QVBoxLayout* _foot;
    DeskPanes _panes;
    bool _panesLoaded = false;
    bool _dragging = false;
    DeskKeyScope* _keyScope = nullptr;
    class DeskOffers* _offers = nullptr;
    DeskWideStage* _wideStage = nullptr;
    DeskWideHead* _wideHead = nullptr;
    DeskStatus* _status = nullptr;
    QPointer<QWidget> _mark;
    QWidget* _middle = nullptr;
    QHBoxLayout* _middleRow = nullptr;
    DeskColumn* _column = nullptr;
    DeskColumnEdge* _edge = nullptr;
    QWidget* _inner;
    QWidget* _head = nullptr;
    QHBoxLayout* _headRow = nullptr;
    // Where the signs' button stands beside the input.
    QWidget* _signsBar = nullptr;
    QHBoxLayout* _signsRow = nullptr;
    QWidget* _hero = nullptr;
    QVBoxLayout* _heroRow = nullptr;
    QVBoxLayout* _outer;
    ChatStage* _backdrop = nullptr;
    DeskLine* _line;
    KitButton* _signs;
    ChatCorner* _corner;
    ChatKeys* _keys;
    // The chat scale the shown cards were drawn at; crossing it draws them again.
    bool _handheld = false;
    // Closed: its pages went with the closing, and it draws nothing until it shows again.
    bool _closed = false;
};

}  // namespace quandrel
