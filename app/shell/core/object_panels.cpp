/*
 * Keeps one table from kind to builder function, which add fills, build reads, and an Override
 * changes for as long as it lives.
 */
#include "shell/core/object_panels.h"

namespace quandrel {

QHash<QString, ObjectPanelBuilder>& ObjectPanels::table() {
    static QHash<QString, ObjectPanelBuilder> builders;
    return builders;
}

bool ObjectPanels::add(const QString& kind, ObjectPanelBuilder builder) {
    if (!builder || table().contains(kind)) return false;
    table().insert(kind, builder);
    return true;
}

bool ObjectPanels::has(const QString& kind) { return table().contains(kind); }

QStringList ObjectPanels::kinds() {
    QStringList out = table().keys();
    out.sort();
    return out;
}

ObjectPanels::Override::Override(QString kind, ObjectPanelBuilder builder)
    : _kind(std::move(kind)), _previous(table().value(_kind)) {
    // The earlier builder is already saved in _previous; null there means the kind was
    // unregistered, so the destructor removes the entry. Overrides of one kind must end in reverse
    // order, or an older builder comes back too early.
    table().insert(_kind, builder);
}

ObjectPanels::Override::~Override() {
    if (_previous)
        table().insert(_kind, _previous);
    else
        table().remove(_kind);
}

QWidget* ObjectPanels::build(const ObjectPanelAsk& ask) {
    const ObjectPanelBuilder builder = table().value(ask.kind);
    return builder ? builder(ask) : nullptr;
}

}  // namespace quandrel
