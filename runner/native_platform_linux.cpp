// Everything but Windows: no console to attach, no COM, no themed title bar to set; the
// command line comes from the kernel's copy of argv; fonts come from fontconfig.
#include "native_platform.h"

#include <QDir>
#include <QFile>
#include <QString>

#ifndef Q_OS_WIN

#include <fontconfig/fontconfig.h>

namespace quandrel {
namespace {

// The whole font configuration of the app: the one folder, its cache where fontconfig keeps the
// user's, generic names led to the app's own families (a name nobody ships ends on Inter too,
// never on the icon font), and the rendering the Debian defaults give.
QByteArray fontConfiguration(const QString& folder) {
    return QByteArrayLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)") + folder.toHtmlEscaped().toUtf8() + QByteArrayLiteral(R"(</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias binding="same"><family>sans-serif</family><prefer><family>Inter</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>Inter</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>Inter</family></prefer></alias>
  <alias binding="same"><family>system-ui</family><prefer><family>Inter</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>JetBrains Mono</family></prefer></alias>
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>Inter</string></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hinting" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)");
}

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
    void watchWindowMessages(WId, WindowMessageHandlers) override {}

    // A configuration of the app's own, made current before Qt first asks fontconfig anything:
    // the system's configuration files and its hundreds of fonts are never read, and a family
    // name always resolves to the shipped file.
    bool useOnlyFontsIn(const QString& folder) override {
        if (!QDir(folder).exists()) return false;
        FcConfig* config = FcConfigCreate();
        if (config == nullptr) return false;
        const QByteArray text = fontConfiguration(QDir::cleanPath(folder));
        const bool built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()),
                                                          FcTrue) &&
                           FcConfigBuildFonts(config);
        const FcFontSet* fonts = built ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
        const bool ready = fonts != nullptr && fonts->nfont > 0 && FcConfigSetCurrent(config);
        // The current configuration holds its own reference.
        FcConfigDestroy(config);
        return ready;
    }
};

}  // namespace

NativePlatform& nativePlatform() {
    static PosixPlatform platform;
    return platform;
}

}  // namespace quandrel

#endif
