#pragma once
// The messages hub: the user's conversations (held and kept current by the messages holder), the
// common chat that every user reads and writes, and the people, searchable by name. A
// conversation, a post or a person opens the personal thread. The posts and the people are read
// the first time their tab is picked; nothing polls.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/community_post.h"
#include "models/person.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;

class MessagesObject final : public FramedPanel {
    Q_OBJECT
public:
    static constexpr int kPostsShown = 40;
    static constexpr int kPeopleShown = 60;
    static constexpr int kConversationsStep = 100;

    explicit MessagesObject(QWidget* parent = nullptr);

    // "chats", "common" or "people"; the common chat and the people are read when first shown.
    void pick(const QString& tab);
    QCoro::Task<> loadCommunity();
    QCoro::Task<> loadPeople();
    // Posts the common chat's input (trimmed); blanks or a post in flight do nothing.
    QCoro::Task<> send();
    // Deletes at once, without a question, then reads the posts again.
    QCoro::Task<> removePost(QString postId);
    // Opens the thread; the conversation list is read again afterwards for its unread counts.
    QCoro::Task<> open(QString userId, QString displayName);

    [[nodiscard]] const QString& tab() const { return _tab; }
    [[nodiscard]] const std::optional<std::vector<CommunityPost>>& posts() const { return _community.value(); }
    [[nodiscard]] const std::optional<std::vector<Person>>& people() const { return _peopleRead.value(); }
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] ObjField* postField() const { return _postField; }
    [[nodiscard]] ObjField* searchField() const { return _searchField; }

Q_SIGNALS:
    void communityRead();
    void peopleRead();
    void posted();
    void removed();
    void threadOpened();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void writeToSomeone();
    void render();

    QString _tab = QStringLiteral("chats");
    Reading<std::vector<CommunityPost>> _community;
    Reading<std::vector<Person>> _peopleRead;
    bool _sending = false;
    int _conversationsShown = kConversationsStep;
    bool _askSeen = false;
    ObjField* _postField = nullptr;
    ObjField* _searchField = nullptr;
};

}  // namespace quandrel
