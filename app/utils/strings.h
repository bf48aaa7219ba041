#pragma once
// Small string helpers every layer may use.
#include <QString>

namespace quandrel {

// A UTF-8 literal (Russian texts, symbols) as a QString.
[[nodiscard]] inline QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace quandrel
