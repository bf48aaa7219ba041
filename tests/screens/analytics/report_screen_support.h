#pragma once
// The report screens' tests: one world per test (scope, loopback server, navigator) with a user
// signed in, the demo's answers to start from, and finders for what a screen shows.
#include <QLabel>
#include <QtTest>

#include "demo_answers.h"
#include "screens/entry_test_support.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "test_registry.h"
#include "theme/fonts.h"

namespace quandrel::test {

inline void prepareReportsOnce() {
    FakeServer::trustTestRoot();
    clientErrors::setReporterForTests([](std::exception_ptr) {});
    useBundledFontsOnly();
    qputenv("TZ", "UTC");
}

inline std::unique_ptr<EntryWorld> reportWorld(const char* language = "ru") {
    AppLocalizations::setCurrentLanguage(QString::fromLatin1(language));
    auto world = std::make_unique<EntryWorld>();
    signInAs(QStringLiteral("u1"));
    return world;
}

// The demo's answer of a "GET /path" as a copy to change.
inline Json demoAnswer(const char* key) { return demoAnswers().at(key); }

// The visible label of that name under the root (empty when none shows).
inline QString shownLabel(const QWidget* root, const QString& name) {
    for (QLabel* l : root->findChildren<QLabel*>(name))
        if (l->isVisibleTo(root)) return l->text();
    return {};
}

// The GETs of a path, in order.
inline std::vector<RecordedRequest> getsOf(const FakeServer& server, const QString& path) {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : server.requests())
        if (r.method == "GET" && r.path == path) out.push_back(r);
    return out;
}

}  // namespace quandrel::test
