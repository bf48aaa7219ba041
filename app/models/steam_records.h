#pragma once
// The user's Steam set-up as the server reports it.
#include <QString>

namespace quandrel {

// A Steam Guard code and the whole seconds it stays valid.
struct SteamGuardCode {
    QString code;
    qint64 expiresInSeconds = 0;
};

}  // namespace quandrel
