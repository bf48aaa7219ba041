#pragma once
// The words of an insight panel's failed read: the server's own, or "unreadable" for an answer
// that could not be read; none when the read did not fail.
#include <QString>
#include <exception>
#include <optional>

#include "l10n/insight_panel_texts.h"
#include "services/api_exception.h"

namespace quandrel {

[[nodiscard]] inline std::optional<QString> panelFailureText(const std::exception_ptr& failure) {
    if (!failure) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.message();
    } catch (...) {
        return QString::fromUtf8(insightPanelTexts::kUnreadable);
    }
}

}  // namespace quandrel
