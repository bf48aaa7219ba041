/*
 * Chooses the idempotency key a money move is sent under and builds the signatures that identify a
 * move. claim() picks a key and stores it before it returns; settle() drops it once the outcome is
 * known. Until then the same signature finds the same key.
 */
#include "state/transfer_keys.h"

#include "services/money_transfers.h"

namespace quandrel {

TransferKeys::TransferKeys(StateScope& scope) {
    _registration = scope.get<LastFigures>().alsoClear(QStringLiteral("transfer-keys"), [this] { clear(); });
}

std::optional<QString> TransferKeys::unconfirmed(const QString& signature) const {
    const auto it = _keys.constFind(signature);
    if (it == _keys.constEnd()) return std::nullopt;
    return *it;
}

void TransferKeys::keep(const QString& signature, const QString& key) { _keys.insert(signature, key); }

TransferKeys::Claim TransferKeys::claim(const QString& signature, std::optional<QString>& lastSignature,
                                        const QString& currentKey) {
    Claim c;
    // After a claim of "a>acc:b|500" whose outcome stays unknown, the next claim of it lands here
    // with resend true; an amount of 600 makes another signature and so gets a fresh key.
    if (const std::optional<QString> earlier = unconfirmed(signature)) {
        c = {*earlier, true};
    } else if (lastSignature && *lastSignature == signature && !currentKey.isEmpty()) {
        // Reached when the stored key is gone but the form still holds one for this move.
        c = {currentKey, false};
    } else {
        c = {newIdempotencyKey(), false};
    }
    lastSignature = signature;
    keep(signature, c.key);
    return c;
}

void TransferKeys::settle(const QString& signature, bool outcomeKnown) {
    if (outcomeKnown) drop(signature);
}

void TransferKeys::drop(const QString& signature) { _keys.remove(signature); }

QString transferSignature(const QString& fromId, const QString& recipient, qint64 amountMinor) {
    return fromId + QStringLiteral(">") + recipient + QStringLiteral("|") + QString::number(amountMinor);
}

QString accountRecipient(const QString& accountId) { return QStringLiteral("acc:") + accountId; }

QString ownTransferSignature(const QString& fromId, const QString& toId, qint64 amountMinor) {
    return transferSignature(fromId, accountRecipient(toId), amountMinor);
}

// The prefix keeps a leg apart from a single transfer: "leg:a>b|500" against "a>acc:b|500".
QString legSignature(const QString& fromId, const QString& toId, qint64 amountMinor) {
    return QStringLiteral("leg:") + fromId + QStringLiteral(">") + toId + QStringLiteral("|") +
           QString::number(amountMinor);
}

}  // namespace quandrel
