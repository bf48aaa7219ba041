#pragma once
// What the team task and proposal panels share: the user's team identity before the overview
// names him, the text of a refused team action, the one-action runner, the reply box and the
// discussion timeline.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "models/team_records.h"

class QPlainTextEdit;

namespace quandrel {

class ObjButton;
class ObjTextArea;

// The signed-in user as a team member: no login yet, the role his account names (member when
// it names none), his display name.
[[nodiscard]] TeamMe fallbackMe();

// The text shown for a failed team action: a server refusal as the team tells it (the sign-in
// request for "no_team_account"), any other failure as its failure text.
[[nodiscard]] QString teamRefusal(const std::exception_ptr& error);

// Runs a panel's server actions one at a time: a second is refused at once. An action rereads
// its panel before it ends and then says its done text; a refusal is kept as the panel's error
// and said as a notice. Nothing is touched once the owner is gone.
class TeamActions final {
public:
    explicit TeamActions(QWidget* owner) : _owner(owner) {}
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    // Called whenever busy or the error changes.
    std::function<void()> changed;

    QCoro::Task<bool> run(std::function<QCoro::Task<>()> action, std::function<QCoro::Task<>()> reread,
                          std::optional<QString> doneText = std::nullopt);

private:
    QPointer<QWidget> _owner;
    bool _busy = false;
    std::optional<QString> _error;
};

// The reply box under a discussion: a multi-line input (Enter makes a new line) and «Отправить».
// The send callback answers whether the text was taken; only then is the input cleared.
class ReplyField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMostChars = 5000;
    using Send = std::function<QCoro::Task<bool>(QString)>;
    ReplyField(Send send, QString keyPrefix, QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* editor() const;
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] bool busy() const { return _busy; }
    void send();

Q_SIGNALS:
    // After each send that reached the callback, with its answer.
    void sent(bool taken);

private:
    QCoro::Task<> sendNow(QString text);
    void placeButton();
    Send _send;
    QString _prefix;
    ObjTextArea* _area = nullptr;
    ObjButton* _button = nullptr;
    bool _busy = false;
};

// The discussion: its last 40 entries, oldest first, each headed by its author, kind word and
// age, its body cut at 1500 characters; a note says how many were left out.
[[nodiscard]] QWidget* teamTimeline(const std::vector<TimelineItem>& items, const QDateTime& now);

// The kind word and colour of a discussion entry; an empty word for plain comments.
struct TimelineWord final {
    QString word;
    QRgb colour;
};
[[nodiscard]] TimelineWord timelineWord(const TimelineItem& item);

}  // namespace quandrel
