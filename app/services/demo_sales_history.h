#pragma once
// The demo's sales history: the newest sales are written in the file, the older ones are made
// here from a short description, so that every period holds as many sales as its statistics
// count, they add up to its revenue, sale fee and net profit per currency, and «Ещё» pages
// through them to the end. The same file gives the same sales.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "utils/json.h"

namespace quandrel {

class DemoSalesHistory final {
public:
    // The history from the file's answers: the written sales and the description ("older")
    // under the plain history answer, each period's count from its statistics answer. Every
    // sale goes through `shift` (the demo's move of dates) before it is kept. Empty when the
    // plain answer has no description.
    [[nodiscard]] static DemoSalesHistory fromAnswers(const Json& answers, const std::function<void(Json&)>& shift);

    // The keys of the answers the history is made of.
    [[nodiscard]] static std::vector<std::string> answerKeys();

    [[nodiscard]] bool empty() const { return !_on; }
    // The page a query asks ("days" a number or "all", "offset", "limit"), written out as the
    // server sends it.
    [[nodiscard]] QByteArray page(const QList<std::pair<QString, QString>>& query) const;
    // How many sales the period holds ("all" as 0).
    [[nodiscard]] qint64 total(qint64 days) const;

private:
    bool _on = false;
    // The story's moment the periods count back from.
    qint64 _nowMs = 0;
    // Each sale written out, newest first, and its time on the story's day.
    std::vector<QByteArray> _sales;
    std::vector<qint64> _at;
};

}  // namespace quandrel
