#pragma once
// Hosts and brand words in one place; nothing else in the app spells them.
#include <QString>

namespace quandrel {

// The built-in server address: the default of "server_url" and of error reports before restore.
inline const QString kDefaultServerUrl = QStringLiteral("https://api.vovuzuro.app");

}  // namespace quandrel

namespace quandrel {

// The web cabinet of the VPN app Zodorov.
inline const QString kVpnCabinetUrl = QStringLiteral("https://cabinet.zodorov.app/");

}  // namespace quandrel
