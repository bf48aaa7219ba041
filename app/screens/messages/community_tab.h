#pragma once
// The common chat of all users: the posts in the server's order, a run of posts by one author
// under one avatar and name, the input that posts to everyone (no local copy: a post shows when
// the reload after it brings it), the post menu (write to the author, delete) and a reload on
// every live "community" event. It listens again whenever the live-event client is replaced.
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/community_post.h"
#include "platform/app_context.h"

class QLabel;
class QStackedLayout;

namespace quandrel {

class LazyRows;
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

    [[nodiscard]] const std::optional<std::vector<CommunityPost>>& posts() const { return _posts; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] bool listening() const { return bool(_subscription); }
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _shown; }
    [[nodiscard]] MessageInputRow* input() const { return _input; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }

Q_SIGNALS:
    // A load ended, applied or dropped.
    void loaded();
    // A send ended, whatever it did.
    void sendEnded();
    void menuEnded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void listen();
    void render();
    // The new look's inks for the placeholder and every made post.
    void relook();
    void scrollToEnd();
    AppContext _ctx;
    std::optional<std::vector<CommunityPost>> _posts;
    std::optional<QString> _error;
    bool _sending = false;
    quint64 _generation = 0;
    QMetaObject::Connection _subscription;
    QString _shown;
    QStackedLayout* _stack = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _failedHolder = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyLine = nullptr;
    LazyRows* _rows = nullptr;
    MessageInputRow* _input = nullptr;
    // Counts the looks the posts were made in: a post made in an older one is made again.
    quint64 _lookTurn = 0;
    bool _relookDue = false;
};

}  // namespace quandrel
