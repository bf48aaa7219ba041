#pragma once
// What the report object tests share: a signed-in scope talking to the fake server, the objects'
// clock and the cache's clock fixed, and the labels a built panel shows.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "async_test.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/trade_cache.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/skin_actions.h"

namespace quandrel::test {

inline const QDateTime kReportNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

struct ReportFixture {
    std::unique_ptr<ScopeFixture> scope;
    RestFixture rest;
    QDateTime now = kReportNow;

    void up() {
        RestFixture::prepareOnce();
        scope = std::make_unique<ScopeFixture>();
        rest.fresh();
        scope->scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
        setObjectClock([this] { return now; });
    }
    void down() {
        setObjectClock({});
        rest.done();
        scope.reset();
    }
    FakeServer& server() { return *rest.server; }
    [[nodiscard]] AppContext context() const { return scope->context(); }
    TradeCache& cache() { return scope->scope->get<TradeCache>(); }
};

// Lets the bodies a redraw replaced go, and the new ones show (folds decide when first shown).
inline void settleRedraws() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every text the widget's labels show, in widget order.
inline QStringList reportTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    for (const ClampedText* c : root->findChildren<ClampedText*>()) out << c->text();
    for (const CopyableSkinName* n : root->findChildren<CopyableSkinName*>()) out << n->shownText();
    return out;
}

inline bool reportShows(const QWidget* root, const QString& text) { return reportTexts(root).contains(text); }

inline bool reportShowsStarting(const QWidget* root, const QString& start) {
    for (const QString& t : reportTexts(root))
        if (t.startsWith(start)) return true;
    return false;
}

}  // namespace quandrel::test
