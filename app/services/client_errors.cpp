/*
 * Takes a failure from the app to the server's /client-errors address. The failure is reduced to a
 * type name, a text and one app frame; queueReport then drops repeats and anything past the cap,
 * builds the JSON body and queues a send, and drainQueue runs the sends in turn. All of it shares
 * the one Reporter behind r(), so the address, screen and request setup must be set before the
 * failures they are meant to cover.
 */
#include "services/client_errors.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <cxxabi.h>
#include <memory>

#include "platform/launcher.h"
#include "services/demo_mode.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

// count and seen grow together and only resetForTests clears them, so a run that has used up
// kMaxReports stays silent from then on.
struct Reporter {
    bool installed = false;
    // True while a report is being queued; a failure reported from inside that work is dropped
    // instead of recursing.
    bool reentry = false;
    int count = 0;
    QSet<QString> seen;
    QString serverUrl = kDefaultServerUrl;
    QString screen = QStringLiteral("start");
    std::function<bool(QNetworkRequest&)> requestSetup;
    // Sends run one after another: each waits for the one before.
    std::vector<std::function<QCoro::Task<>()>> queue;
    bool sending = false;
};

Reporter& r() {
    static Reporter reporter;
    return reporter;
}

QString demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A name that cannot be demangled is kept as it came. The text is copied here because the
    // demangler's buffer is freed on the next line.
    QString out = QString::fromLatin1(status == 0 && plain ? plain : name);
    std::free(plain);
    return out;
}

QCoro::Task<> sendOne(Json body) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(r().serverUrl + QStringLiteral("/client-errors")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Without a timeout a silent server would hold this send open, and every report queued behind
    // it.
    request.setTransferTimeout(10'000);
    // A refusal ends the send quietly, but the report still counts toward the cap, since it was
    // counted when queued.
    if (r().requestSetup && !r().requestSetup(request)) co_return;
    // As on the REST road: a redirect would carry the report to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.post(request, dumpJson(body));
    co_await reply;  // the answer is not read; failures are dropped
    reply->deleteLater();
}

QCoro::Task<> drainQueue() {
    auto& rep = r();
    if (rep.sending) co_return;
    rep.sending = true;
    while (!rep.queue.empty()) {
        // Taken out before the wait, because a report arriving during the send pushes into the
        // same vector and may move its elements.
        auto next = std::move(rep.queue.front());
        rep.queue.erase(rep.queue.begin());
        // A send that throws must not leave the loop: sending would stay true and block every
        // later drain.
        try {
            co_await next();
        } catch (...) {
        }
    }
    rep.sending = false;
}

void queueReport(const QString& type, const QString& message, const QString& frame) noexcept {
    auto& rep = r();
    if (rep.reentry || DemoMode::isOn() || rep.count >= ClientErrors::kMaxReports) return;
    rep.reentry = true;
    try {
        // Only the first 80 characters of the message count, so two failures of one type and frame
        // whose texts differ from character 81 on are one report.
        const QString key = type + QLatin1Char('|') + message.left(80) + QLatin1Char('|') + frame;
        if (!rep.seen.contains(key)) {
            rep.seen.insert(key);
            ++rep.count;
            // The screen is fixed now, when the failure happens; the server address is read only
            // when the send starts.
            const Json body = ClientErrors::payloadOf(type, message, frame, rep.screen, ClientErrors::appVersion());
            // A function is queued rather than a task, because a QCoro task starts running as soon
            // as it is created.
            rep.queue.push_back([body]() { return sendOne(body); });
            // A failure here would report itself; the launcher's sink is this reporter.
            (void)drainQueue();
        }
    } catch (...) {
    }
    rep.reentry = false;
}

}  // namespace

QString failureTypeName(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // typeid through the reference gives the class that was thrown, not std::exception.
        return demangled(typeid(e).name());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// Anything not derived from std::exception has no text, so such failures from the same frame share
// one key and are reported once.
QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

void ClientErrors::install() {
    if (r().installed) return;
    r().installed = true;
    setFailureSink([](std::exception_ptr e, const QString& frame) { report(e, frame); });
}

void ClientErrors::report(std::exception_ptr failure, const QString& frame) noexcept {
    try {
        queueReport(failureTypeName(failure), failureText(failure), firstAppFrame(frame));
    } catch (...) {
    }
}

void ClientErrors::report(const QString& type, const QString& message, const QString& frame) noexcept {
    queueReport(type, message, firstAppFrame(frame));
}

void ClientErrors::setServerUrl(const QString& url) { r().serverUrl = url; }
QString ClientErrors::serverUrl() { return r().serverUrl; }
void ClientErrors::setScreen(const QString& screen) { r().screen = screen; }
QString ClientErrors::screen() { return r().screen; }
void ClientErrors::setRequestSetup(std::function<bool(QNetworkRequest&)> setup) { r().requestSetup = std::move(setup); }

QString ClientErrors::scrub(const QString& text) {
    static const QRegularExpression jwt(QStringLiteral(R"(eyJ[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,})"));
    static const QRegularExpression bearer(QStringLiteral(R"((\bBearer\s+)[^\s,;"]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression query(
        QStringLiteral(R"(((?:access_token|token|apikey|api_key|api|key|password|pay_pass|code|secret|sso)=)[^&\s"'#]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Covers names followed by a colon or an equals sign, quoted or not: "password": "abc" becomes
    // "password": "<hidden>". The lookahead demands the whole name, so keyboard: x is left alone.
    static const QRegularExpression named(
        QStringLiteral(R"((["']?\b(?:access_token|accesstoken|refresh_token|refreshtoken|api_key|apikey|pay_password|)"
                       R"(paypassword|pay_pass|password|shared_secret|identity_secret|secret|revocation_code|)"
                       R"(confirm_code|confirmcode|x-confirm-code|token|key|sso)(?![A-Za-z0-9_-])["']?\s*[:=]\s*["']?))"
                       R"([^"'&\s,}\]]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(jwt, QStringLiteral("<jwt>"));
    out.replace(bearer, QStringLiteral("\\1<hidden>"));
    out.replace(query, QStringLiteral("\\1<hidden>"));
    out.replace(named, QStringLiteral("\\1<hidden>"));
    return out;
}

// Keeps only the first path that starts at app/, with its line if present: "at
// /src/app/ui/a.cpp:42" gives "app/ui/a.cpp:42". No match gives an empty string.
QString ClientErrors::firstAppFrame(const QString& stack) {
    if (stack.isEmpty()) return {};
    static const QRegularExpression frame(QStringLiteral(R"(app/[A-Za-z0-9_/.\-]+\.(?:cpp|h)(?::\d+)?)"));
    const auto m = frame.match(stack);
    return m.hasMatch() ? m.captured(0) : QString();
}

Json ClientErrors::payloadOf(const QString& type, const QString& message, const QString& frame, const QString& screen,
                             const QString& version) {
    Json body = Json::object();
    body["version"] = fromQString(version);
    body["platform"] = "windows";
    body["screen"] = fromQString(screen);
    body["type"] = fromQString(type);
    // Scrubbed before it is cut: cutting first could split a token so that its pattern no longer
    // matches the rest.
    body["message"] = fromQString(scrub(message).left(300));
    body["frame"] = fromQString(frame);
    return body;
}

QString ClientErrors::appVersion() {
    const QString build = QString::number(QUANDREL_BUILD_NUMBER);
    const QString version = QStringLiteral(QUANDREL_VERSION);
    return build.isEmpty() ? version : version + QLatin1Char('+') + build;
}

// The number accepted since the start or the last reset, not the number still waiting.
int ClientErrors::queuedCount() { return r().count; }

// sending is left alone: a drain still waiting on its send clears it itself, and clearing it here
// would let a second one run alongside.
void ClientErrors::resetForTests() {
    auto& rep = r();
    rep.count = 0;
    rep.seen.clear();
    rep.reentry = false;
    rep.queue.clear();
}

QCoro::Task<> ClientErrors::drained() {
    co_await drainQueue();
    // drainQueue returns at once when another drain is running, so the end of that one is polled
    // for every 10 ms.
    while (r().sending || !r().queue.empty()) {
        QTimer t;
        t.setSingleShot(true);
        t.start(10);
        co_await t;
    }
}

}  // namespace quandrel
