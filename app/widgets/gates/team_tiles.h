#pragma once
// Two small views of the developers' team outside its workspace: the role an operator gives
// another user (each change confirmed in a dialog that says what the user gains or loses), and
// the settings row with the team's git address.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/app_user.h"

class QLabel;

namespace quandrel {

class SegmentedChoice;

class TeamRoleChoice final : public QWidget {
    Q_OBJECT
public:
    // Applies the new role: "developer", "member", or none to take access away.
    using Change = std::function<void(std::optional<QString>)>;

    TeamRoleChoice(QString email, std::optional<QString> role, std::optional<QString> login, bool busy, Change onChange,
                   QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] const std::optional<QString>& role() const { return _role; }
    [[nodiscard]] QString statusText() const;
    // What the confirmation dialog says for a new role: title, text and action button.
    struct Ask {
        QString title, text, action;
        bool removes = false;
    };
    [[nodiscard]] Ask askFor(const std::optional<QString>& newRole) const;

private:
    void pick(int index);
    QCoro::Task<> confirm(std::optional<QString> newRole);
    void redraw();

    QString _email;
    std::optional<QString> _role;
    std::optional<QString> _login;
    bool _busy;
    bool _asking = false;
    Change _onChange;
    QLabel* _status;
    SegmentedChoice* _choice;
};

class TeamDevelopmentTile final : public QWidget {
    Q_OBJECT
public:
    explicit TeamDevelopmentTile(std::optional<AppUser> user, QWidget* parent = nullptr);
    // Whether the host shows the tile at all: a developer, an operator or a team member.
    [[nodiscard]] static bool visibleFor(const std::optional<AppUser>& user);
    void setUser(std::optional<AppUser> user);
    [[nodiscard]] QString subtitle() const;
    // Opens an http(s) address in the system browser; anything else, or a browser that did not
    // open, gives the notice that names the address.
    void open(const QString& address);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    std::optional<AppUser> _user;
    QLabel* _title;
    QLabel* _subtitle;
    QWidget* _openSign;
};

}  // namespace quandrel
