#pragma once
// The one way object texts are read: a Russian-only text, or a pair picked by the interface
// language. The object text headers take it into their namespaces, so panels compiled in one
// batch share it rather than meeting two look-alikes.
#include <QString>

#include "l10n/app_localizations.h"

namespace quandrel::objectTexts {

[[nodiscard]] inline QString s(const char* text) { return QString::fromUtf8(text); }
// The same, under the name the Russian-only panels read their texts by.
[[nodiscard]] inline QString a(const char* text) { return QString::fromUtf8(text); }
// The Russian text, or the English one when the interface is not Russian.
[[nodiscard]] inline QString s(const char* ru, const char* en) {
    return AppLocalizations::current().pick(QString::fromUtf8(ru), QString::fromUtf8(en));
}

}  // namespace quandrel::objectTexts
