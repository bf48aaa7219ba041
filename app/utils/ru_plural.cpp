#include "utils/ru_plural.h"

namespace quandrel {

int ruPluralIndex(qint64 n) {
    // The magnitude as unsigned, so the most negative value has one too.
    const quint64 a = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    const quint64 d = a % 10;
    const quint64 dd = a % 100;
    if (dd >= 11 && dd <= 14) return 2;
    if (d == 1) return 0;
    if (d >= 2 && d <= 4) return 1;
    return 2;
}

QString ruPlural(qint64 n, const QString& one, const QString& few, const QString& many) {
    switch (ruPluralIndex(n)) {
        case 0: return one;
        case 1: return few;
        default: return many;
    }
}

}  // namespace quandrel
