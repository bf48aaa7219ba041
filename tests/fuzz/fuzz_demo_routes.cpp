// Requests to the demo server: each of the input's first 8 lines is "METHOD /path?a=b&…".
// Each is routed by the demo server's own answer lookup and sent as the REST client sends it
// (its address built by the HTTP client, and through the client's fetch) to the demo server
// made from the shipped demo file. An answer must come without waiting; its body must decode.
// An input that starts with "{" is a demo file instead: it is read as demo mode reads it and
// asked for its user and each of its answers.
#include <QCoro/QCoroTask>

#include "fuzz_support.h"
#include "services/demo_server.h"
#include "services/http_client.h"

namespace {
using namespace quandrel;

// The shipped file's lists cut to a few elements: every route stays, and a run spends its time
// on routing rather than on writing out the largest answers again and again.
void cutLists(Json& value) {
    if (value.is_array() && value.size() > 3) value.erase(value.begin() + 3, value.end());
    if (value.is_structured())
        for (Json& element : value) cutLists(element);
}

struct DemoRig {
    std::shared_ptr<DemoServer> server;
    std::shared_ptr<HttpClient> client;
    DemoRig() {
        Json file = parseJson(fuzz::assetBytes(QStringLiteral("demo/demo.json")));
        cutLists(file);
        server = DemoServer::fromJson(file);
        client = HttpClient::create({.baseUrl = QStringLiteral("https://demo.invalid")}, server);
    }
};

// Runs a task that must not wait; its answer, or nothing when it failed as a client failure.
template <class Start>
std::optional<HttpResponse> atOnce(const char* entry, Start start) {
    bool done = false;
    std::optional<HttpResponse> answer;
    auto run = [&]() -> QCoro::Task<> {
        try {
            answer = co_await start();
        } catch (const HttpFailure& failure) {
            answer = failure.response();
        } catch (const std::exception& e) {
            fuzz::broken(entry, std::string("threw ") + e.what());
        }
        done = true;
    };
    auto task = run();
    if (!done) fuzz::broken(entry, "waited");
    return answer;
}

void checkAnswer(const char* entry, const std::optional<HttpResponse>& answer) {
    if (answer && !answer->json()) fuzz::broken(entry, "answered a body that does not decode");
}

void route(DemoRig& demo, const QString& line) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    HttpRequest request;
    request.method = (space < 0 ? line : line.left(space)).toUtf8();
    const QString target = space < 0 ? QString() : line.mid(space + 1);
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    request.path = mark < 0 ? target : target.left(mark);
    if (mark >= 0) {
        for (const QString& pair : target.mid(mark + 1).split(QLatin1Char('&'))) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            request.query.append({eq < 0 ? pair : pair.left(eq), eq < 0 ? QString() : pair.mid(eq + 1)});
        }
    }
    (void)demo.server->answer(QString::fromUtf8(request.method).toUpper(), request.path, request.query);
    const QUrl url = demo.client->urlFor(request);
    checkAnswer("DemoServer::send", atOnce("DemoServer::send", [&] { return demo.server->send(url, request, {}); }));
    (void)atOnce("HttpClient::fetch", [&] { return demo.client->fetch(request); });
}

void readDemoFile(const QByteArray& bytes) {
    Json file;
    try {
        file = parseJson(bytes);
    } catch (const JsonReadError&) {
        return;
    }
    const auto server = DemoServer::fromJson(file);
    (void)server->demoUser();
    if (!file.is_object() || !file.contains("answers") || !file["answers"].is_object()) return;
    int asked = 0;
    for (const auto& [key, value] : file["answers"].items()) {
        const QString name = QString::fromStdString(key);
        const qsizetype space = name.indexOf(QLatin1Char(' '));
        (void)server->answer(name.left(space), space < 0 ? QString() : name.mid(space + 1), {});
        if (++asked == 64) break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DemoRig demo;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.startsWith('{')) {
        readDemoFile(bytes);
        return 0;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size() && i < 8; ++i) route(demo, lines.at(i));
    return 0;
}
