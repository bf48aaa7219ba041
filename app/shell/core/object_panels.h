#pragma once
// Object panels by kind. The panels belong to objects/, which the shell may not include, so each
// object registers its builder by kind from its own source file (QUANDREL_OBJECT_PANEL) and the
// shell's object lines build by kind alone; a kind nobody registered falls back to the
// section's own page.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <any>

#include "platform/app_context.h"

class QWidget;

namespace quandrel {

class ShellLive;

struct ObjectPanelAsk final {
    QString kind;
    const AppContext* context = nullptr;
    ShellLive* live = nullptr;
    QVariantMap args;  // the line's own settings ("days", "filter", "search", "number" …)
    std::any record;   // or one typed record of them (shell/core/object_panel_args.h)

    // The typed record when the line gave one of type T, else none.
    template <class T>
    [[nodiscard]] const T* recordAs() const {
        return std::any_cast<T>(&record);
    }
};

using ObjectPanelBuilder = QWidget* (*)(const ObjectPanelAsk&);

class ObjectPanels final {
public:
    // One builder per kind: a second registration is refused and the first stays.
    static bool add(const QString& kind, ObjectPanelBuilder builder);
    [[nodiscard]] static bool has(const QString& kind);
    // Every registered kind, in order of the text.
    [[nodiscard]] static QStringList kinds();
    // A fresh panel, or none while no object registered the kind.
    [[nodiscard]] static QWidget* build(const ObjectPanelAsk& ask);

    // Puts a builder in a kind's place while it lives, then gives the kind back as it was: a
    // stand-in that does not depend on which source file's registration ran first.
    class Override final {
    public:
        Override(QString kind, ObjectPanelBuilder builder);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        QString _kind;
        ObjectPanelBuilder _previous = nullptr;
    };

private:
    static QHash<QString, ObjectPanelBuilder>& table();
};

}  // namespace quandrel

#define QUANDREL_OBJECT_PANEL(name, kind, ...)                        \
    [[maybe_unused]] static const bool quandrel_object_panel_##name = \
        ::quandrel::ObjectPanels::add(QStringLiteral(kind), __VA_ARGS__)
