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

QWidget* ObjectPanels::build(const ObjectPanelAsk& ask) {
    const ObjectPanelBuilder builder = table().value(ask.kind);
    return builder ? builder(ask) : nullptr;
}

}  // namespace quandrel
