// Everything but Windows: no console to attach, no COM, no themed title bar to set; the
// command line comes from the kernel's copy of argv; fonts come from fontconfig.
#include "native_platform.h"

#include <QFile>
#include <QString>

#ifndef Q_OS_WIN

#include "bundled_fonts.h"

namespace quandrel {
namespace {

class PosixPlatform final : public NativePlatform {
public:
    void attachConsole() override {}
    void initialiseCom() override {}
    void uninitialiseCom() override {}

    [[nodiscard]] std::optional<std::vector<std::u16string>> processCommandLine() const override {
        // The untouched argv, before the toolkit takes its own options out of it.
        QFile file(QStringLiteral("/proc/self/cmdline"));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty()) return std::nullopt;
        std::vector<std::u16string> arguments;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\0', start);
            if (end < 0) end = bytes.size();
            const QString text = QString::fromUtf8(bytes.constData() + start, end - start);
            arguments.emplace_back(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
            start = end + 1;
        }
        return arguments;
    }

    void applyTitleBarTheme(WId) override {}
    bool applyExecutableIcon(WId) override { return false; }
    void watchWindowMessages(WId, WindowMessageHandlers) override {}

    // A configuration of the app's own, made current before Qt first asks fontconfig anything:
    // the system's configuration files and its hundreds of fonts are never read, and a family
    // name always resolves to the shipped file. The user's cache comes first, so a cache the
    // bundle ships that no longer fits is replaced there, never in the bundle.
    bool useOnlyFontsIn(const QString& folder, const QString& builtCache) override {
        return useFontConfiguration(folder, {kUserFontCache, builtCache});
    }
};

}  // namespace

NativePlatform& nativePlatform() {
    static PosixPlatform platform;
    return platform;
}

}  // namespace quandrel

#endif
