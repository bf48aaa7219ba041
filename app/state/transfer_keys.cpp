#include "state/transfer_keys.h"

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

void TransferKeys::drop(const QString& signature) { _keys.remove(signature); }

QString transferSignature(const QString& fromId, const QString& recipient, qint64 amountMinor) {
    return fromId + QStringLiteral(">") + recipient + QStringLiteral("|") + QString::number(amountMinor);
}

QString accountRecipient(const QString& accountId) { return QStringLiteral("acc:") + accountId; }

QString legSignature(const QString& fromId, const QString& toId, qint64 amountMinor) {
    return QStringLiteral("leg:") + fromId + QStringLiteral(">") + toId + QStringLiteral("|") +
           QString::number(amountMinor);
}

}  // namespace quandrel
