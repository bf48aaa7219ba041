#pragma once
// Pages of the screens that the shell opens with arguments of their own (the section pages take
// none). Like the section pages, each screen registers its builder by key from its own source
// file, since the shell may not include screens; a key without a builder gives none.
#include <QString>

#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// One account's detail, opened on a tab (0 the first).
using AccountPageBuilder = QWidget* (*)(const AppContext&, const QString& accountId, int tab);

bool registerAccountPage(AccountPageBuilder builder);
// A fresh page, or null when no screen registered one.
[[nodiscard]] QWidget* buildAccountPage(const AppContext& context, const QString& accountId, int tab);

}  // namespace quandrel
