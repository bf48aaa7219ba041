#pragma once
// What every fuzz target shares: a Qt application object with a home folder of its own (nothing
// of the user's is read or written, and no connection leaves the process), the project's assets
// found, and one way to say that an entry point broke its promise.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace quandrel::fuzz {

[[nodiscard]] inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
// UTF-8, with invalid sequences replaced as Qt does for any outside text.
[[nodiscard]] inline QString textOf(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The bytes of a file of the project's assets ("demo/demo.json"); aborts when it is missing.
[[nodiscard]] QByteArray assetBytes(const QString& relative);

// Prints what broke and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void broken(const std::string& entry, const std::string& what);

// Runs f, which may fail only with Allowed; any other exception is a broken promise of entry.
template <class Allowed, class F>
void expectOnly(const std::string& entry, F&& f) {
    try {
        f();
    } catch (const Allowed&) {
    } catch (const std::exception& e) {
        broken(entry, std::string("threw ") + e.what());
    } catch (...) {
        broken(entry, "threw something that is no std::exception");
    }
}

}  // namespace quandrel::fuzz
