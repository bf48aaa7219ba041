#pragma once
// The list of the desktop's sections as a full page over the window's navigator: a tap on a
// section closes the list and hands its id on. Some users start the app on it.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "shell/core/shell_app.h"

class QWidget;

namespace quandrel {

class Navigator;

class SectionList final {
public:
    // Shows the list over the navigator (the window's root one when none is given) and
    // completes when it closes; the chosen section's id goes to `onOpen` after it closed.
    static QCoro::Task<> show(Navigator* navigator, QList<ShellApp> apps,
                              std::function<void(const QString& sectionId)> onOpen, std::optional<QString> userId);
    // Whether the app starts on the section list for this user; false when unset or unreadable.
    [[nodiscard]] static bool startsHere(const std::optional<QString>& userId);
    // Stores the choice; a failure to store is ignored.
    static void setStartsHere(const std::optional<QString>& userId, bool on);
    // "home.sections-first." and the user id, "-" without one (sign-out clears "home." keys).
    [[nodiscard]] static QString startsHereKey(const std::optional<QString>& userId);
    // The rows without repeated ids: the first of each stays, in the given order.
    [[nodiscard]] static QList<ShellApp> openable(const QList<ShellApp>& apps);
    // The rows alone, one under another: a tap hands the row's id to `onChosen`. The classic
    // home lists the sections with them too.
    [[nodiscard]] static QWidget* rows(const QList<ShellApp>& apps,
                                       std::function<void(const QString& sectionId)> onChosen,
                                       QWidget* parent = nullptr);
    // The page itself; `onChanged` hears the switch.
    [[nodiscard]] static QWidget* page(const QList<ShellApp>& apps, bool startsHere, std::function<void(bool)> onChanged);
};

}  // namespace quandrel
