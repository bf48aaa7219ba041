#pragma once
// The page of a section window. The pages belong to the screens, which the shell may not
// include, so the table names a page by its section id and the screens build it.
#include <QString>

#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// A fresh page for a section id of the table; defined beside the screens.
[[nodiscard]] QWidget* buildSectionPage(const QString& sectionId, const AppContext& context);

}  // namespace quandrel
