#pragma once
// The messages screen: the user's one-to-one chats, the common chat of all users and the list of
// people, under a title bar whose button sets the name the others see. The conversations live in
// the app-wide messages holder; the screen only watches it and asks it to load.
//
// The pieces the tabs share live here too: the avatar disc, the short time label of a message and
// the opener of a one-to-one thread.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QRgb>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "screens/messages/message_list.h"

class QLabel;
class QStackedWidget;
class QTabBar;

namespace quandrel {

class AppBar;
class CommunityTab;
class IconView;
class KitButton;
class LazyRows;
class PeopleTab;

// "HH:mm" today, "вчера HH:mm" on the calendar day before, else "dd.MM HH:mm", all in local
// time. Yesterday is the day before by the calendar, so a day of a clock change counts as one.
[[nodiscard]] QString messageWhen(const QDateTime& at, const QDateTime& now);
[[nodiscard]] QString messageWhen(const QDateTime& at);

// The first user-perceived character of a name, upper-cased; "?" for an empty name.
[[nodiscard]] QString avatarLetter(const QString& name);
// Yellow for the creator; otherwise one of four tones picked by a hash that is the same for a
// name in every run.
[[nodiscard]] QRgb avatarColour(const QString& name, bool creator);

// A person's disc: the letter on a tint of the person's tone, with a green dot over the lower
// right edge while the person is online.
class MessagesAvatar final : public QWidget {
    Q_OBJECT
public:
    MessagesAvatar(const QString& name, bool online, bool creator, QWidget* parent = nullptr);
    [[nodiscard]] const QString& letter() const { return _letter; }
    [[nodiscard]] QRgb colour() const { return _colour; }
    [[nodiscard]] bool online() const { return _online; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _letter;
    QRgb _colour;
    bool _online;
};

// Pushes the thread with that user as a full page and returns at once.
void openThread(const AppContext& context, const QString& userId, const QString& displayName);

// The first tab: the conversations of the messages holder.
class ChatsTab final : public QWidget {
    Q_OBJECT
public:
    explicit ChatsTab(const AppContext& context, QWidget* parent = nullptr);
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _list->shown(); }
    [[nodiscard]] LazyRows* rows() const;
    [[nodiscard]] KitButton* writeButton() const { return _write; }
    [[nodiscard]] QWidget* emptyView() const;

Q_SIGNALS:
    // "Найти людей" or "Написать": the people tab is wanted.
    void peopleWanted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void placeWrite();
    // The new look's inks for the placeholder, then every row made again.
    void relook();
    AppContext _ctx;
    bool _seenLoad = false;
    IconView* _emptyIcon = nullptr;
    QLabel* _emptyTitle = nullptr;
    QLabel* _emptyLine = nullptr;
    MessageList* _list = nullptr;
    KitButton* _write = nullptr;
};

class MessagesScreen final : public QWidget {
    Q_OBJECT
public:
    enum Tab { chats = 0, community = 1, people = 2 };

    explicit MessagesScreen(const AppContext& context, QWidget* parent = nullptr);

    // "Чаты", or "Чаты · n" from one unread message on.
    [[nodiscard]] static QString chatsLabel(qint64 unread);

    [[nodiscard]] QTabBar* tabs() const { return _tabs; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] KitButton* nameButton() const { return _name; }
    [[nodiscard]] ChatsTab* chatsTab() const { return _chats; }
    [[nodiscard]] CommunityTab* communityTab() const { return _community; }
    [[nodiscard]] PeopleTab* peopleTab() const { return _people; }

    // Opens the rename dialog and sends what it closes with, when that is a new name.
    QCoro::Task<> rename();
    // Sends the name as the dialog would hand it over: trimmed; blank or unchanged sends nothing.
    QCoro::Task<> applyName(std::optional<QString> typed);

Q_SIGNALS:
    // The rename ended (sent, refused or nothing to send).
    void renameEnded();

private:
    void followSession();
    void followMessages();
    [[nodiscard]] QString currentName() const;
    AppContext _ctx;
    AppBar* _bar = nullptr;
    KitButton* _name = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _pages = nullptr;
    ChatsTab* _chats = nullptr;
    CommunityTab* _community = nullptr;
    PeopleTab* _people = nullptr;
};

}  // namespace quandrel
