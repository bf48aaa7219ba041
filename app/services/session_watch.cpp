#include "services/session_watch.h"

namespace quandrel {
namespace {

SessionWatch::Answered& answeredHook() {
    static SessionWatch::Answered hook;
    return hook;
}

SessionWatch::Refused& refusedHook() {
    static SessionWatch::Refused hook;
    return hook;
}

class WatchStep final : public Interceptor {
public:
    void onAnswer(const HttpRequest& request, const HttpResponse& response) override {
        if (response.status() < 200 || response.status() > 299) return;
        try {
            if (SessionWatch::tokenOf(request) && answeredHook()) answeredHook()();
        } catch (...) {
        }
    }
    void onFailure(const HttpRequest& request, const HttpFailure& failure) override {
        try {
            if (failure.status() != 401) return;
            const auto token = SessionWatch::tokenOf(request);
            if (!token) return;
            const Json* body = failure.response()->jsonObject();
            if (!body) return;
            const auto it = body->find("error");
            if (it == body->end()) return;
            const QString code = it->is_string() ? toQString(*it) : QString::fromUtf8(dumpJson(*it));
            if (code != QLatin1String("invalid_token") && code != QLatin1String("missing_token")) return;
            if (refusedHook()) refusedHook()(*token);
        } catch (...) {
        }
    }
    [[nodiscard]] const char* name() const override { return "sessionWatch"; }
};

}  // namespace

void SessionWatch::setOnAnswered(Answered hook) { answeredHook() = std::move(hook); }
void SessionWatch::setOnRefused(Refused hook) { refusedHook() = std::move(hook); }

std::unique_ptr<Interceptor> SessionWatch::interceptor() { return std::make_unique<WatchStep>(); }

std::optional<QString> SessionWatch::tokenOf(const HttpRequest& request) {
    // Names are matched exactly: "Authorization" first, then "authorization".
    std::optional<QByteArray> value;
    for (const auto& [name, v] : request.headers) {
        if (name == "Authorization") {
            value = v;
            break;
        }
    }
    if (!value) {
        for (const auto& [name, v] : request.headers) {
            if (name == "authorization") {
                value = v;
                break;
            }
        }
    }
    if (!value || !value->startsWith("Bearer ")) return std::nullopt;
    return QString::fromUtf8(value->mid(7));
}

}  // namespace quandrel
