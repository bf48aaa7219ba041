#pragma once
// The step-by-step block that connects Steam for one market account inside its Steam panel:
// a session only or the authenticator moved into the bot (signed in from this computer, the
// password going only to Steam), or a new sign-in relayed by the server for an account whose
// authenticator the bot already holds. Also the step line and the one-time recovery code view.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "services/steam_auth_client.h"

class QVBoxLayout;

namespace quandrel {

class ObjField;

enum class SteamFlow { none, session, guard, relogin };
[[nodiscard]] QString steamFlowName(SteamFlow flow);

enum class SignInStep { credentials, code, sms, revocation, done };

// "Шаг {n} из {total} · {name}" for the place held between the first and the last name; empty
// for fewer than two names.
[[nodiscard]] QString stepLineText(int index, const QStringList& names);
// The step line as a cyan bold label, or null where it says nothing.
[[nodiscard]] QWidget* stepLine(int index, const QStringList& names);

// A recovery code shown once: large yellow digits beside a copy button.
class OnceCode final : public QWidget {
    Q_OBJECT
public:
    explicit OnceCode(QString code, QWidget* parent = nullptr);
    void copy();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _code;
};

class SignInFlow final : public QWidget {
    Q_OBJECT
public:
    using SteamFactory = std::function<SteamAuthClient()>;
    // Tests put a client over a fake Steam; none puts Steam back.
    static void setSteamFactoryForTests(SteamFactory factory);
    // Tests shorten the 3 s poll and the 180 s deadline (0 puts them back).
    static void setTimesForTests(int pollMs, int deadlineMs);
    static constexpr int kPollMs = 3000;
    static constexpr int kDeadlineMs = 180'000;

    SignInFlow(QString accountId, SteamFlow flow, std::function<void()> onCancel,
               std::function<void(QString)> onDone, QWidget* parent = nullptr);
    ~SignInFlow() override;

    QCoro::Task<> begin();
    QCoro::Task<> pollOnce();
    QCoro::Task<> submitCode();
    QCoro::Task<> afterSession();
    QCoro::Task<> restartSms();
    QCoro::Task<> submitSms();
    void finish();
    void cancel();

    [[nodiscard]] SteamFlow flow() const { return _flow; }
    [[nodiscard]] SignInStep step() const { return _step; }
    [[nodiscard]] QStringList steps() const;
    [[nodiscard]] int index() const;
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool polling() const { return _polling; }
    [[nodiscard]] bool pollRunning() const { return _poll.isActive(); }
    [[nodiscard]] bool deadlineRunning() const { return _deadline.isActive(); }
    [[nodiscard]] const std::optional<SteamPasswordAuthSession>& session() const { return _session; }
    [[nodiscard]] const std::optional<QString>& phoneHint() const { return _phoneHint; }
    [[nodiscard]] const std::optional<QString>& revocationCode() const { return _revocation; }
    [[nodiscard]] bool saved() const { return _saved; }
    void setSaved(bool saved);
    [[nodiscard]] ObjField* loginField() const { return _login; }
    [[nodiscard]] ObjField* passwordField() const { return _password; }
    [[nodiscard]] ObjField* codeField() const { return _code; }
    [[nodiscard]] ObjField* smsField() const { return _sms; }

Q_SIGNALS:
    void settled();

private:
    void fail(const QString& text, std::optional<SignInStep> back);
    void startPoll();
    void stopTimers();
    void render();
    [[nodiscard]] SteamAuthClient& auth();
    [[nodiscard]] QList<QWidget*> credentialsPart();
    [[nodiscard]] QList<QWidget*> codePart();
    [[nodiscard]] QList<QWidget*> smsPart();
    [[nodiscard]] QList<QWidget*> revocationPart();

    QString _id;
    SteamFlow _flow;
    std::function<void()> _onCancel;
    std::function<void(QString)> _onDone;
    std::unique_ptr<SteamAuthClient> _auth;
    std::optional<SteamPasswordAuthSession> _session;
    SignInStep _step = SignInStep::credentials;
    std::optional<QString> _error;
    std::optional<QString> _phoneHint;
    std::optional<QString> _revocation;
    bool _saved = false;
    bool _busy = false;
    bool _polling = false;
    bool _closed = false;
    QTimer _poll;
    QTimer _deadline;
    ObjField* _login = nullptr;
    ObjField* _password = nullptr;
    ObjField* _code = nullptr;
    ObjField* _sms = nullptr;
    QWidget* _web = nullptr;
    QVBoxLayout* _box = nullptr;
};

}  // namespace quandrel
