#pragma once
// The descriptor of a kind of desktop window: what the launcher shows of it, the page it opens
// and how the window manager treats it. The desktop shell opens windows from these.
#include <QColor>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "platform/app_context.h"

class QWidget;

namespace quandrel {

struct ShellApp {
    QString id;
    QString title;
    QString description;
    QString icon;  // the icon's name in the Material Design font
    QColor accent;
    std::optional<QString> glyph;
    std::function<QWidget*(const AppContext&)> page;
    QSize defaultSize;
    bool mainSection = false;        // shown on the launcher's ring
    bool newWindowEveryTime = false;  // never reuses a window of the same id
    bool reopenedOnRestore = true;    // reopened when the saved layout is restored
};

}  // namespace quandrel
