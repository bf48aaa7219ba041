// The market cards' own store operations.
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "shell/live/shell_live.h"

namespace quandrel {

// Sends the user's text to the server and takes the preferences from its answer. They replace the
// store's `prefs` and return to the caller with the reply, if it is text. A failed request throws
// before `prefs` changes.
QCoro::Task<ShellLive::PreferencesApplied> ShellLive::rememberPreferences(QString text) {
    auto api = _api();
    Json body = Json::object();
    body["text"] = fromQString(text);
    const Json answer =
        co_await tiedTo(this, api->sendJson(QStringLiteral("POST"), QStringLiteral("/oracle/preferences"), body));
    PreferencesApplied applied;
    applied.prefs = DorudodPreferences::fromJson(answer);
    const auto reply = answer.is_object() ? answer.find("reply") : answer.end();
    if (reply != answer.end() && reply->is_string()) applied.reply = toQString(*reply);
    prefs = applied.prefs;
    co_return applied;
}

}  // namespace quandrel
