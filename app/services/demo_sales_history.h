#pragma once
// The demo's sales history: the newest sales are written in the file, the older ones are made
// here from a short description, so that every period holds as many sales as its statistics
// count, they add up to its revenue, sale fee and net profit per currency, and «Ещё» pages
// through them to the end. The same file gives the same sales.
#include <QByteArray>
#include <QDate>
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
    // Without `written`, the sales are summed but not kept written out: `page` then has nothing to
    // give, and the sums cost a small part of the memory.
    [[nodiscard]] static DemoSalesHistory fromAnswers(const Json& answers, const std::function<void(Json&)>& shift,
                                                      bool written = true);

    // The keys of the answers the history is made of.
    [[nodiscard]] static std::vector<std::string> answerKeys();

    [[nodiscard]] bool empty() const { return !_on; }
    // The page a query asks ("days" a number or "all", "offset", "limit"), written out as the
    // server sends it.
    [[nodiscard]] QByteArray page(const QList<std::pair<QString, QString>>& query) const;
    // How many sales the period holds ("all" as 0).
    [[nodiscard]] qint64 total(qint64 days) const;
    // The period's best-selling skins as the statistics answer lists them: per skin and
    // currency its sales' count, what came in, the profit, the net profit and the outlay, the
    // skin that brought most first, at most `limit` of them.
    [[nodiscard]] Json topSkins(qint64 days, std::size_t limit) const;
    // A day's sales of a currency (a Moscow day of the story, before the demo's move of dates):
    // how many, what came in, the net profit.
    struct DayFigures {
        qint64 count = 0;
        qint64 revenue = 0;
        qint64 netProfit = 0;
    };
    [[nodiscard]] DayFigures day(QDate moscowDay, const std::string& currency) const;
    // The sales of a currency after `from` up to `to` (the story's times, before the move).
    [[nodiscard]] DayFigures between(const QDateTime& from, const QDateTime& to, const std::string& currency) const;

private:
    // What the totals and the top skins are summed from, one per sale in the order of `_sales`.
    struct SaleFigures {
        std::string name;
        std::string currency;
        qint64 price = 0;
        qint64 netProfit = 0;
        qint64 profit = 0;
        qint64 outlay = 0;
        bool estimated = false;
    };
    [[nodiscard]] qint64 fromMs(qint64 days) const;

    bool _on = false;
    // The story's moment the periods count back from.
    qint64 _nowMs = 0;
    // Each sale written out, newest first, and its time on the story's day.
    std::vector<QByteArray> _sales;
    std::vector<qint64> _at;
    std::vector<SaleFigures> _figures;
};

}  // namespace quandrel
