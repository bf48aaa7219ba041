#pragma once
// One desktop section and the fixed table of them: the one vocabulary of sections for the
// window manager, the desktop's drawings and every opener that names a section by its id.
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"
#include "shell/core/section_keys.h"

class QWidget;

namespace quandrel {

struct ShellApp {
    QString id;  // a section key's id for the table's rows; windows of other pages carry their own
    QString title;
    QString description;
    QString icon;  // the icon's name in the Material Design font
    QColor accent;
    std::optional<QString> glyph;       // the neon sign drawn for the section; may be another's
    std::optional<QString> shortLabel;  // under the launcher item; the title when absent
    // A fresh page each time the window's first page is built.
    std::function<QWidget*(const AppContext&)> builder;
    QSize defaultSize;
    bool primary = false;      // on the launcher's inner orbit
    bool multiWindow = false;  // every open makes a new window
    bool persist = true;       // written to and restored from the saved arrangement

    // The short labels have one form for both languages; the launcher keeps them short enough
    // to read at its item width, where a long English title would shrink past reading.
    [[nodiscard]] QString label() const { return shortLabel.value_or(title); }
};

// The section rows in their fixed order (the digit keys open the first nine): "team" only for
// a team role of "owner", "developer" or "member"; "admin" for operators, "fee" for the others;
// "vpn" and "settings" last. English titles only where a row has one.
[[nodiscard]] QList<ShellApp> shellApps(const AppLocalizations& texts, bool isOperator,
                                        const std::optional<QString>& teamRole);
// The five rows the analytics hub opens.
[[nodiscard]] QList<ShellApp> shellInnerApps(const AppLocalizations& texts);
// The row with this id, or none.
[[nodiscard]] std::optional<ShellApp> shellAppById(const QList<ShellApp>& apps, const QString& id);
[[nodiscard]] std::optional<ShellApp> shellAppByKey(const QList<ShellApp>& apps, SectionKey key);
// What a section is called wherever it shows, in both languages: its launcher name and title and
// the title its window's page carries. Empty for an id that is no row.
[[nodiscard]] QStringList sectionOwnNames(const QString& id);

}  // namespace quandrel
