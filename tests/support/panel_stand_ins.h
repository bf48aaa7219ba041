#pragma once
// Recording stand-ins for object panels, in place while a suite's object lives: suites of one
// program share the panel table, so none may claim a kind for the whole program.
#include <initializer_list>
#include <memory>
#include <vector>

#include "shell/core/object_panels.h"

namespace quandrel::test {

using PanelStandIns = std::vector<std::unique_ptr<ObjectPanels::Override>>;

inline PanelStandIns standInPanels(std::initializer_list<const char*> kinds, ObjectPanelBuilder builder) {
    PanelStandIns out;
    for (const char* kind : kinds)
        out.push_back(std::make_unique<ObjectPanels::Override>(QString::fromLatin1(kind), builder));
    return out;
}

}  // namespace quandrel::test
