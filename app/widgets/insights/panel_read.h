#pragma once
// One server read of an insight panel: the answer, or the words of its failure (the server's own,
// or "unreadable" for an answer that could not be read). The panel's going ends the read quietly.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "l10n/insight_panel_texts.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"

namespace quandrel {

template <class T>
struct PanelRead {
    std::optional<T> answer;
    std::optional<QString> failure;
};

template <class T>
[[nodiscard]] QCoro::Task<PanelRead<T>> readForPanel(QObject* owner, QCoro::Task<T> ask) {
    PanelRead<T> read;
    try {
        read.answer = co_await tiedTo(owner, std::move(ask));
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        read.failure = e.message();
    } catch (...) {
        read.failure = QString::fromUtf8(insightPanelTexts::kUnreadable);
    }
    co_return read;
}

}  // namespace quandrel
