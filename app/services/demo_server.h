#pragma once
// Demo mode: a transport that answers every request from the canned answers file
// "assets/demo/demo.json" and refuses every change.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMap>
#include <memory>
#include <optional>

#include "services/demo_dates.h"
#include "services/demo_sales_history.h"
#include "services/http_transport.h"

namespace quandrel {

class DemoServer final : public HttpTransport {
public:
    // The answers as the file writes them.
    [[nodiscard]] static std::shared_ptr<DemoServer> fromJson(const Json& file);
    // The answers, and the dates in their keys, moved by the days from the file's "storyDay" to
    // the Moscow day of now, so the demo reads the same on any day.
    [[nodiscard]] static std::shared_ptr<DemoServer> fromJson(const Json& file, const QDateTime& now);

    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override;
    // The status and JSON body for an upper-case method, a path, its query parameters and the
    // body sent (read only by the POSTs that only read).
    [[nodiscard]] std::pair<int, Json> answer(const QString& method, const QString& path,
                                              const QList<std::pair<QString, QString>>& query,
                                              const Json& body = Json()) const;
    // The user inside "GET /auth/me", else the built-in demo user.
    [[nodiscard]] Json demoUser() const;
    // The bytes of a picture the story shows at that address (an asset file the "pictures" table
    // names); none for any other address: the demo never fetches a picture from the web.
    [[nodiscard]] std::optional<QByteArray> picture(const QUrl& address) const;
    // The demo server while demo mode is on; null otherwise.
    [[nodiscard]] static std::shared_ptr<const DemoServer> installed();
    // Lets the answers go once the demo has ended: clients retired during it keep this server
    // until a later retirement closes them, and nothing of that demo asks it again.
    void release() {
        _answers.clear();
        _pictures.clear();
        _history.reset();
        _historySums.reset();
        _historyInputs.clear();
    }

private:
    // The answer to a POST that only reads (copies, outside prices, links, the self-check), made
    // from the stored answers; none for a POST that changes something.
    [[nodiscard]] std::optional<std::pair<int, Json>> readingPost(const QString& method, const QString& path,
                                                                  const Json& body) const;
    // The answer's body for a method, path and query, as sent; none when there is none.
    [[nodiscard]] std::optional<QByteArray> find(const QString& path, const QList<std::pair<QString, QString>>& query) const;
    [[nodiscard]] bool storedExactly(const QString& path, const QList<std::pair<QString, QString>>& query) const;
    // The stored answer made to follow its query where the server would (the buy board, the
    // sales history's pages); none for every other answer, which goes as stored.
    [[nodiscard]] std::optional<Json> shaped(const QString& path, const QList<std::pair<QString, QString>>& query,
                                             const QByteArray& stored) const;
    // The statistics' top skins, the business report's best skins and the daily summaries' sales
    // put as the sales history sums them.
    [[nodiscard]] Json withHistoryFigures(const QString& path, Json answer) const;
    [[nodiscard]] Json withBestSkins(Json answer) const;
    // Kept written out and packed (qCompress): the bytes unpacked are what goes to the client,
    // and a parsed tree of the file takes about twice its size.
    std::map<QString, QByteArray> _answers;
    // The sales history's pages, made from the file at the first page asked (a demo that never
    // opens the history pays nothing for them): the answers they are made of, packed, and the
    // demo's move of dates.
    [[nodiscard]] const DemoSalesHistory& history() const;
    // The same history summed only, for the figures the home and the reports state: they are
    // asked on every visit, the pages seldom, and the written sales take most of the memory.
    [[nodiscard]] const DemoSalesHistory& historySums() const;
    QByteArray _historyInputs;
    std::optional<DemoDates> _dates;
    mutable std::optional<DemoSalesHistory> _history;
    mutable std::optional<DemoSalesHistory> _historySums;
    // A picture's address to its file under the assets folder.
    std::map<QString, QString> _pictures;
};

class ApiClient;

// Demo mode's switch and its two reports to the server. Each report goes through a client made
// for it, which is closed once the report is sent.
class Demo final {
public:
    // Counts the opening through counter (without waiting), installs the demo server with its
    // dates moved to the day of now, returns the demo user. Throws when the answers file is
    // missing or unreadable; demo mode then stays off.
    static QCoro::Task<Json> start(std::shared_ptr<ApiClient> counter, QDateTime now);
    static void stop();
    // Sends the sign-up report once after a demo was opened in this run; never fails.
    static QCoro::Task<> reportSignup(std::shared_ptr<ApiClient> reporter);
    static void resetForTests();
};

}  // namespace quandrel
