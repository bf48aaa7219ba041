#pragma once
#include <QString>

namespace quandrel {

// Registers the font files shipped in data/assets/fonts; afterwards only they are used.
void useBundledFontsOnly();
// Adds the shipped fonts' licence texts to the app's licence list.
void registerFontLicences();
// The licence texts registered so far (font name, text); the files are read on the first call.
[[nodiscard]] QList<QPair<QString, QString>> licenceTexts();

}  // namespace quandrel
