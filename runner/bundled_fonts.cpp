#include "bundled_fonts.h"

#include <QDir>
#include <fontconfig/fontconfig.h>

namespace quandrel {
namespace {

// Generic names lead to the app's own families (a name nobody ships ends on Inter too, never on
// the icon font); rendering as the Debian defaults give it.
constexpr char kRules[] = R"(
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
)";

QByteArray configuration(const QString& fontsFolder, const QStringList& cacheFolders) {
    QByteArray text = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)" + fontsFolder.toHtmlEscaped().toUtf8() + "</dir>\n";
    for (const QString& cache : cacheFolders) {
        text += cache == kUserFontCache ? QByteArrayLiteral("  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n")
                                        : "  <cachedir>" + cache.toHtmlEscaped().toUtf8() + "</cachedir>\n";
    }
    return text + kRules + "</fontconfig>\n";
}

}  // namespace

bool useFontConfiguration(const QString& fontsFolder, const QStringList& cacheFolders) {
    // The canonical path: a cache is found by the path of the folder it describes.
    const QString folder = QDir(fontsFolder).canonicalPath();
    if (folder.isEmpty()) return false;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    const QByteArray text = configuration(folder, cacheFolders);
    const bool built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()),
                                                      FcTrue) &&
                       FcConfigBuildFonts(config);
    const FcFontSet* fonts = built ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    const bool ready = fonts != nullptr && fonts->nfont > 0 && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return ready;
}

}  // namespace quandrel
