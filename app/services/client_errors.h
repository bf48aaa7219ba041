#pragma once
// Short reports of unexpected failures to the server: each distinct one once, at most five a run,
// one at a time, none in demo mode, over a short-lived connection that carries no token.
#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <exception>
#include <functional>

#include "utils/json.h"

namespace quandrel {

class ClientErrors final {
public:
    static constexpr int kMaxReports = 5;

    // Makes this the launcher's failure sink and hooks Qt's message handler for fatal view errors.
    static void install();

    static void report(std::exception_ptr failure, const QString& frame = {}) noexcept;
    static void report(const QString& type, const QString& message, const QString& frame = {}) noexcept;

    // Where reports go; set by the session when it restores or changes the server address.
    static void setServerUrl(const QString& url);
    [[nodiscard]] static QString serverUrl();
    // The name of the screen on top, set by the screen trail.
    static void setScreen(const QString& screen);
    [[nodiscard]] static QString screen();
    // Applies the pinned trust to a report's request; a report it refuses is not sent.
    static void setRequestSetup(std::function<bool(QNetworkRequest&)> setup);

    [[nodiscard]] static QString scrub(const QString& text);
    [[nodiscard]] static QString firstAppFrame(const QString& stack);
    [[nodiscard]] static Json payloadOf(const QString& type, const QString& message, const QString& frame,
                                        const QString& screen, const QString& version);
    [[nodiscard]] static QString appVersion();

    // Tests: how many reports were queued, and a fresh run.
    [[nodiscard]] static int queuedCount();
    static void resetForTests();
    // Resolves when every queued send has ended.
    static QCoro::Task<> drained();
};

// The readable name of a failure's type.
[[nodiscard]] QString failureTypeName(std::exception_ptr failure);
[[nodiscard]] QString failureText(std::exception_ptr failure);

}  // namespace quandrel
