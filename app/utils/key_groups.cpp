/*
 * Cuts the text by position, writing the space before each piece but the first, so none trails.
 */
#include "utils/key_groups.h"

namespace quandrel {

QString grouped(const QString& text) {
    constexpr qsizetype kGroup = 4;
    QString out;
    out.reserve(text.size() + text.size() / kGroup);
    for (qsizetype i = 0; i < text.size(); i += kGroup) {
        if (i > 0) out += QLatin1Char(' ');
        out += text.mid(i, kGroup);
    }
    return out;
}

}  // namespace quandrel
