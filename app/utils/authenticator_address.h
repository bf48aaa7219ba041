#pragma once
// The key address handed to an authenticator app: only an otpauth://totp/ address whose one
// `secret` is the key shown; none for anything else (another scheme runs another program).
#include <QString>
#include <QUrl>
#include <optional>

namespace quandrel {

[[nodiscard]] std::optional<QUrl> authenticatorAddress(const QString& uri, const QString& key);

}  // namespace quandrel
