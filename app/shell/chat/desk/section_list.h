#pragma once
// The list of the desktop's sections as a full page over the window's navigator: a tap on a
// section closes the list and hands its id on. Some users start the app on it.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "shell/core/shell_app.h"

namespace quandrel {

class Navigator;

class SectionList final {
public:
    // Shows the list over the navigator (the window's root one when none is given) and
    // completes when it closes; the chosen section's id goes to `onOpen` after it closed.
    static QCoro::Task<> show(Navigator* navigator, QList<ShellApp> apps,
                              std::function<void(const QString& sectionId)> onOpen, std::optional<QString> userId);
    // Whether the app starts on the section list for this user ("home.sections-first." and the
    // user id, "-" without one); false when unset or unreadable.
    [[nodiscard]] static bool startsHere(const std::optional<QString>& userId);
    [[nodiscard]] static QString startsHereKey(const std::optional<QString>& userId);
};

}  // namespace quandrel
