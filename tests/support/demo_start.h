#pragma once
// What a demo visit starts from: the opening call answered, the server's address set and the
// first-run slides already seen, so the sign-in screen offers the demo at once.
#include "fake_server.h"
#include "platform/preferences.h"

namespace quandrel::test {

inline void readyForDemo(FakeServer& server, Preferences& prefs) {
    server.answerJson("POST", "/public/demo-open", Json::object());
    prefs.setString("server_url", server.baseUrl());
    prefs.setBool("onboarding_seen", true);
}

}  // namespace quandrel::test
