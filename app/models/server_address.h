#pragma once
// Whether a text may be the server address: the one check the typed address and the stored one
// both meet, so an address that could never be typed is never used either.
#include <QString>

namespace quandrel {

enum class ServerAddressFault {
    none,
    unreadable,  // not an address, or no scheme or no host
    notHttps,    // another scheme than https, or http to a host off this machine
};

// Reads the text trimmed of white space.
[[nodiscard]] ServerAddressFault serverAddressFault(const QString& text);

}  // namespace quandrel
