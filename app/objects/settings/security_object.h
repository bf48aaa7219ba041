#pragma once
// The security object: the e-mail confirmed by a mailed code, the second factor connected,
// replaced or turned off, and recovery codes, shown once when issued. Every answer that changes
// the user goes back into the session. The new key and its address live only in the panel.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;

class SecurityObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit SecurityObject(QWidget* parent = nullptr);
    ~SecurityObject() override;

    QCoro::Task<> sendEmailCode();
    QCoro::Task<> confirmEmail();
    QCoro::Task<> beginSetup(bool replacing);
    QCoro::Task<> enable();
    void cancelSetup();
    // Asks first; only a confirmation sends the request.
    QCoro::Task<> disable();
    QCoro::Task<> renewCodes();
    // Hands the key address to the system, or says why it did not.
    void openInAuthenticator();

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool settingUp() const { return _keyAddress.has_value(); }
    [[nodiscard]] const std::optional<QString>& newKey() const { return _newKey; }
    [[nodiscard]] const std::optional<qint64>& codesLeft() const { return _codesLeft.value(); }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] const std::optional<QString>& note() const { return _note; }

Q_SIGNALS:
    void settled();

private:
    QCoro::Task<> run(std::function<QCoro::Task<>()> action);
    QCoro::Task<> clearingAfter(QStringList fields, std::function<QCoro::Task<>()> work);
    QCoro::Task<> confirmEmailWork();
    QCoro::Task<> beginSetupWork(bool replacing);
    QCoro::Task<> enableWork();
    QCoro::Task<> disableWork();
    QCoro::Task<> renewCodesWork();
    void dropSetup();
    [[nodiscard]] ObjField* field(const QString& key) const;
    [[nodiscard]] QString typed(const QString& key) const;
    void clear(const QString& key);
    void render();

    std::optional<QString> _newKey;
    std::optional<QString> _keyAddress;
    std::optional<QStringList> _shownCodes;
    Reading<qint64> _codesLeft;
    bool _busy = false;
    std::optional<QString> _error;
    std::optional<QString> _note;
};

}  // namespace quandrel
