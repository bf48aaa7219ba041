#pragma once
// The marks the demo desk shows under the launcher's main sections, for suites that lay the
// launcher out with its items at their real height.
#include <QColor>

#include "shell/desktop/frame/launcher.h"
#include "theme/app_theme.h"

namespace quandrel::test {

inline DeskMarks demoLauncherMarks() {
    const QColor on = QColor::fromRgba(tone::green);
    DeskMarks marks;
    marks.append({QStringLiteral("accounts"), LiveMark{std::nullopt, on, QList<QColor>(5, on)}});
    marks.append({QStringLiteral("buying"), LiveMark{QStringLiteral("7 сделок"), on, {}, {1, 2, 3, 2, 4, 3, 5}}});
    marks.append({QStringLiteral("report"), LiveMark{QStringLiteral("+8\u202F920\u00A0₽ за 7 дней"), on, {}, {}}});
    marks.append({QStringLiteral("balances"), LiveMark{QStringLiteral("48\u202F310\u00A0₽"), on, {}, {1, 2}}});
    return marks;
}

}  // namespace quandrel::test
