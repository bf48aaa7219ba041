#pragma once
// The idempotency keys of money moves sent without a confirmed outcome (one on its way too), by
// the move's signature, for the session: the money forms and the conversation sending the same
// move again reuse the key, so the server never performs it twice, whichever of them closed or
// sent first. Emptied at sign-out. A holder of the state scope.
#include <QHash>
#include <QString>
#include <optional>

#include "platform/state_scope.h"
#include "services/last_figures.h"

namespace quandrel {

class TransferKeys final : public Holder {
    Q_OBJECT
public:
    explicit TransferKeys(StateScope& scope);

    [[nodiscard]] std::optional<QString> unconfirmed(const QString& signature) const;
    // The key a press of the move goes under, kept at once: the one left unconfirmed for its
    // signature earlier this session (a resend), else the form's current key while it presses
    // the same move as last time, else a fresh one. lastSignature becomes this move's.
    struct Claim {
        QString key;
        bool resend = false;
    };
    [[nodiscard]] Claim claim(const QString& signature, std::optional<QString>& lastSignature, const QString& currentKey);
    // A known outcome (sent or refused) frees the key; an unknown one keeps it.
    void settle(const QString& signature, bool outcomeKnown);
    void keep(const QString& signature, const QString& key);
    void drop(const QString& signature);
    void clear() { _keys.clear(); }
    [[nodiscard]] int size() const { return int(_keys.size()); }

private:
    LastFigures::ClearRegistration _registration;
    QHash<QString, QString> _keys;
};

// A transfer's signature: the source, the recipient form ("key:" and the trimmed API key, or
// "acc:" and the account id) and the amount in minor units. It never leaves the client.
[[nodiscard]] QString transferSignature(const QString& fromId, const QString& recipient, qint64 amountMinor);
// The recipient form of an own account.
[[nodiscard]] QString accountRecipient(const QString& accountId);
// A plain transfer between own accounts (a sweep leg, a conversation's leg): the signature a
// single transfer of the same body has, so a repeat from any of them reuses the key.
[[nodiscard]] QString ownTransferSignature(const QString& fromId, const QString& toId, qint64 amountMinor);
// A leg of the server's collection: source ">" target "|" amount.
[[nodiscard]] QString legSignature(const QString& fromId, const QString& toId, qint64 amountMinor);

}  // namespace quandrel
