#pragma once
// What the entry-screen tests share: a fresh state scope with a loopback server as the
// session's address, a root navigator with one screen on it, and small finders.
#include <QtTest>
#include <memory>

#include "fake_server.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "services/demo_server.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel::test {

inline Json userJson(const char* id, bool terms = true, bool approved = true) {
    Json u = Json::object();
    u["id"] = id;
    u["email"] = std::string(id) + "@example.test";
    if (terms) u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
    u["approved"] = approved;
    return u;
}

inline Json signedInJson(const char* token, const char* id, bool terms = true, bool approved = true) {
    Json a = Json::object();
    a["token"] = token;
    a["user"] = userJson(id, terms, approved);
    return a;
}

inline Json errorJson(const char* code, const char* message = "") {
    Json e = Json::object();
    e["error"] = code;
    e["message"] = message;
    return e;
}

// One test's world: state scope, loopback server as the session's address, root navigator.
struct EntryWorld {
    EntryWorld() {
        Demo::resetForTests();
        fixture = std::make_unique<ScopeFixture>();
        server = std::make_unique<FakeServer>();
        fixture->scope->get<ServerUrlHolder>().set(server->baseUrl());
        navigator = std::make_unique<Navigator>();
        Navigator::setRoot(navigator.get());
        OverlayHost::set(navigator.get());
        navigator->resize(1280, 720);
    }
    ~EntryWorld() {
        Notices::hide();
        OverlayHost::set(nullptr);
        navigator.reset();
        server.reset();
        fixture.reset();
        Demo::resetForTests();
    }
    // Puts the screen first on the navigator and shows it.
    template <class Screen>
    Screen* show(Screen* screen, const QString& name) {
        navigator->push(screen, name);
        navigator->show();
        navigator->activateWindow();
        QCoreApplication::processEvents();
        return screen;
    }
    [[nodiscard]] AuthController& auth() const { return fixture->scope->get<AuthController>(); }
    // What the screens under test are built with: this world's scope and navigator.
    [[nodiscard]] AppContext context() const { return fixture->context(navigator.get()); }
    [[nodiscard]] QWidget* top() const { return navigator->top() ? navigator->top()->page.data() : nullptr; }
    [[nodiscard]] QString topName() const { return navigator->top() ? navigator->top()->name : QString(); }

    std::unique_ptr<ScopeFixture> fixture;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<Navigator> navigator;
};

// The body of the newest request to that route (other requests, such as reports, may come later).
inline Json lastBody(const FakeServer& server, const QByteArray& method, const QString& path) {
    const auto& all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->method == method && it->path == path) return it->json();
    return Json();
}

template <class W>
W* child(const QWidget* root, const char* name) {
    auto* w = root->findChild<W*>(QString::fromLatin1(name));
    if (!w) qWarning("no child named %s", name);
    return w;
}

inline TextField* field(const QWidget* root, const char* name) { return child<TextField>(root, name); }
inline KitButton* button(const QWidget* root, const char* name) { return child<KitButton>(root, name); }

inline void type(const QWidget* root, const char* name, const QString& text) {
    TextField* f = field(root, name);
    f->setText(QString());
    QTest::keyClicks(f->edit(), text);
}

inline void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The text of a field's error line (empty when none shows).
inline QString fieldError(const QWidget* root, const char* name) {
    const auto labels = field(root, name)->findChildren<QLabel*>();
    // label, note, error: the last one is the error line
    QLabel* error = labels.isEmpty() ? nullptr : labels.last();
    return error && !error->isHidden() ? error->text() : QString();
}

inline QString labelText(const QWidget* root, const char* name) {
    auto* l = child<QLabel>(root, name);
    return l && l->isVisibleTo(root) ? l->text() : QString();
}

}  // namespace quandrel::test
