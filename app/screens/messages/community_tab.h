#pragma once
// The common chat of all users: the posts in the server's order, a run of posts by one author
// under one avatar and name, the input that posts to everyone (no local copy: a post shows when
// the reload after it brings it), the post menu (write to the author, delete) and a reload on
// every live "community" event. It listens again whenever the live-event client is replaced.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/community_post.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/messages/message_list.h"

class QLabel;

namespace quandrel {

class LazyRows;
class LiveReload;
class MessageInputRow;

class CommunityTab final : public QWidget {
    Q_OBJECT
public:
    explicit CommunityTab(const AppContext& context, QWidget* parent = nullptr);
    ~CommunityTab() override;

    // The menu entries a post offers: "write" for another's post, "delete" when it may go.
    [[nodiscard]] static QStringList menuEntries(const CommunityPost& post);
    // Whether the post at an index starts a run of its author.
    [[nodiscard]] static bool startsRun(const std::vector<CommunityPost>& posts, size_t index);

    QCoro::Task<> load();
    QCoro::Task<> send();
    // Opens the post's menu and does what is chosen.
    QCoro::Task<> postMenu(CommunityPost post);
    // Does a menu entry's work without the sheet.
    QCoro::Task<> choose(CommunityPost post, QString entry);

    [[nodiscard]] const std::optional<std::vector<CommunityPost>>& posts() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] bool listening() const;
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _list->shown(); }
    [[nodiscard]] MessageInputRow* input() const { return _input; }
    [[nodiscard]] LazyRows* rows() const;

Q_SIGNALS:
    // A load ended, applied or dropped.
    void loaded();
    // A send ended, whatever it did.
    void sendEnded();
    void menuEnded();

private:
    void render();
    void scrollToEnd();
    AppContext _ctx;
    Reading<std::vector<CommunityPost>> _read;
    bool _sending = false;
    LiveReload* _live = nullptr;
    QLabel* _emptyLine = nullptr;
    MessageList* _list = nullptr;
    MessageInputRow* _input = nullptr;
};

}  // namespace quandrel
