#pragma once
// The user's Steam set-up as the server reports it.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// A Steam Guard code and the whole seconds it stays valid.
struct SteamGuardCode {
    QString code;
    qint64 expiresInSeconds = 0;
};

// One Steam account in the course of being connected, before a market account takes it.
// Texts must be texts when present; the flags are only compared.
class SteamSetupView final {
public:
    [[nodiscard]] static SteamSetupView fromJson(const Json& setup);
    // The objects of the value's `setups` list; empty for any other value.
    [[nodiscard]] static std::vector<SteamSetupView> listFrom(const Json& value);
    // The one view of the older status answer (GET "/steam-setup" of a server without the
    // list); none while its stage is "none". Fails when a text key holds another kind.
    [[nodiscard]] static std::optional<SteamSetupView> fromStatus(const Json& status);

    [[nodiscard]] const QString& id() const { return _id; }
    // "none", "signed_in", "guard_ready", "session_only" or "attached".
    [[nodiscard]] const QString& stage() const { return _stage; }
    [[nodiscard]] const std::optional<QString>& accountName() const { return _accountName; }
    [[nodiscard]] bool guardOn() const { return _guardOn; }
    [[nodiscard]] bool attached() const { return _attached; }
    [[nodiscard]] const QString& line() const { return _line; }
    // "finish_steam" or "add_market_account".
    [[nodiscard]] const std::optional<QString>& next() const { return _next; }
    [[nodiscard]] bool canForget() const { return _canForget; }
    [[nodiscard]] bool maFile() const { return _maFile; }

    // "Steam " and the name, or "Steam-аккаунт" without one.
    [[nodiscard]] QString title() const;
    // Not attached, and the market account is all that is missing.
    [[nodiscard]] bool ready() const;
    // Not attached, and something of it exists.
    [[nodiscard]] bool pending() const;

private:
    SteamSetupView() = default;
    QString _id;
    QString _stage = QStringLiteral("none");
    std::optional<QString> _accountName;
    bool _guardOn = false;
    bool _attached = false;
    QString _line;
    std::optional<QString> _next;
    bool _canForget = true;
    bool _maFile = false;
};

// One Steam mobile confirmation waiting for the user's decision (GET "/accounts/{id}/
// steam-guard/confirmations"). Every key is a required text.
class PendingConfirmation final {
public:
    [[nodiscard]] static PendingConfirmation fromJson(const Json& confirmation);
    // The answer's required list "confirmations".
    [[nodiscard]] static std::vector<PendingConfirmation> listFromAnswer(const Json& answer);

    [[nodiscard]] const QString& id() const { return _id; }
    // Sent back with the decision.
    [[nodiscard]] const QString& nonce() const { return _nonce; }
    // The kind of confirmation as Steam names it.
    [[nodiscard]] const QString& typeName() const { return _typeName; }
    // What is confirmed.
    [[nodiscard]] const QString& headline() const { return _headline; }

private:
    PendingConfirmation() = default;
    QString _id;
    QString _nonce;
    QString _typeName;
    QString _headline;
};

// The Russian name of a Steam confirmation type, matched on the trimmed lower-case name; an
// unknown name comes back as it is.
[[nodiscard]] QString confirmationTypeRu(const QString& typeName);

// The proposed name of a Steam Guard authenticator file: its `steamid` + ".maFile", else the
// fallback's, else "steam.maFile". Only letters, digits, "_" and "-" are kept, so a name from
// the server never steps into another folder.
[[nodiscard]] QString maFileName(const Json& file, const QString& fallback = QStringLiteral("steam"));
// The file as saved: JSON indented by two spaces per level, keys in the server's order, UTF-8.
[[nodiscard]] QByteArray maFileBytes(const Json& file);

// The state of GET "/steam-setup". Any object reads: a key of another kind counts as missing,
// except in the `setups` list, whose entries read as set-up views do.
class SteamSetupStatus final {
public:
    [[nodiscard]] static SteamSetupStatus fromJson(const Json& answer);

    // "none" when absent; the stages of a set-up view.
    [[nodiscard]] const QString& stage() const { return _stage; }
    [[nodiscard]] const std::optional<QString>& accountName() const { return _accountName; }
    [[nodiscard]] const std::optional<QString>& steamId() const { return _steamId; }
    // The bot holds Steam Guard (`guardEnabledAt` is present).
    [[nodiscard]] bool guardEnabled() const { return _guardEnabled; }
    [[nodiscard]] const std::optional<QString>& attachedAccountId() const { return _attachedAccountId; }
    // None also when the text is no time.
    [[nodiscard]] const std::optional<QDateTime>& tradeHoldUntil() const { return _tradeHoldUntil; }
    // The Steam account already has a mobile authenticator, to be moved rather than created.
    [[nodiscard]] bool authenticatorOnSteam() const { return _authenticatorOnSteam; }
    [[nodiscard]] const std::vector<SteamSetupView>& setups() const { return _setups; }

private:
    SteamSetupStatus() = default;
    QString _stage = QStringLiteral("none");
    std::optional<QString> _accountName;
    std::optional<QString> _steamId;
    bool _guardEnabled = false;
    std::optional<QString> _attachedAccountId;
    std::optional<QDateTime> _tradeHoldUntil;
    bool _authenticatorOnSteam = false;
    std::vector<SteamSetupView> _setups;
};

}  // namespace quandrel
