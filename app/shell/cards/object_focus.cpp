/*
 * Wraps a view in a widget that carries an id, which views deeper down find by climbing their
 * parents. focusedLine adds the wrapper when the line is built.
 */
#include "shell/cards/object_focus.h"

#include <QVBoxLayout>

#include "widgets/kit/box_layouts.h"

namespace quandrel {

ObjectFocus::ObjectFocus(QString id, QWidget* child, QWidget* parent) : QWidget(parent), _id(std::move(id)) {
    setObjectName(QStringLiteral("object-focus-") + _id);
    // The object inside updates itself; the conversation must not rebuild it around the focus.
    setProperty("quandrel.updatesInPlace", true);
    auto* box = flushColumn(this);
    if (child) box->addWidget(child);
}

std::optional<QString> ObjectFocus::of(const QWidget* view) {
    // The climb starts at the view itself, so a focus passed in answers with its own id.
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* f = qobject_cast<const ObjectFocus*>(w)) return f->id();
    return std::nullopt;
}

InlineViewLine focusedLine(InlineViewLine line, const QString& focusId) {
    InlineViewLine out;
    out.id = line.id;
    out.title = line.title;
    out.build = [build = std::move(line.build), focusId]() -> QWidget* {
        QWidget* view = build ? build() : nullptr;
        // An empty builder or a null view gives null, so no empty focus is left standing.
        if (!view) return nullptr;
        return new ObjectFocus(focusId, view);
    };
    return out;
}

}  // namespace quandrel
