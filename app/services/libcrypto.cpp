/*
 * Opens the libcrypto shared library on the first call and looks up by name each function the
 * header lists. The outcome is then kept, so a failure is as final as a success and later calls
 * return the same answer.
 */
#include "services/libcrypto.h"

#include <QLibrary>
#include <optional>

namespace quandrel::libcrypto {

const Functions* functions() {
    static const std::optional<Functions> resolved = []() -> std::optional<Functions> {
#if defined(Q_OS_WIN)
        QLibrary library(QStringLiteral("libcrypto-%1-x64").arg(OPENSSL_VERSION_MAJOR));
#else
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
#endif
        // Never unloaded: the pointers below stay valid until exit.
        if (!library.load()) return std::nullopt;
        Functions f;
        bool complete = true;
#define QUANDREL_LIBCRYPTO_RESOLVE(name)                                           \
    f.name = reinterpret_cast<decltype(f.name)>(library.resolve(#name));  \
    complete = complete && f.name != nullptr;
        QUANDREL_LIBCRYPTO_FUNCTIONS(QUANDREL_LIBCRYPTO_RESOLVE)
#undef QUANDREL_LIBCRYPTO_RESOLVE
        if (!complete) return std::nullopt;
        return f;
    }();
    // Points into the static, so a caller may keep the pointer.
    return resolved ? &*resolved : nullptr;
}

}  // namespace quandrel::libcrypto
