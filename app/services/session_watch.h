#pragma once
// Tells the session controller, through two app-wide hooks, that requests carrying the
// session's token were answered, or that the server refused the token. Never changes what
// passes through it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "services/http_client.h"

namespace quandrel {

class SessionWatch final {
public:
    using Answered = std::function<void()>;
    // The controller checks the refusal on its own; nothing here waits for it.
    using Refused = std::function<void(const QString& token)>;

    static void setOnAnswered(Answered hook);
    static void setOnRefused(Refused hook);

    [[nodiscard]] static std::unique_ptr<Interceptor> interceptor();
    // The token of a request's "Authorization: Bearer …" header.
    [[nodiscard]] static std::optional<QString> tokenOf(const HttpRequest& request);

private:
    SessionWatch() = delete;
};

}  // namespace quandrel
