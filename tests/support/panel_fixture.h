#pragma once
// The ground of the insight and operator panel tests: a fresh scope and loopback server per test
// function with a user signed in against it (an operator when asked), and the texts a widget
// tree shows, read from its labels, notes, money lines and buttons.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "fake_server.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/money_lines.h"

namespace quandrel::test {

struct SignedInPanels {
    RestFixture _rest;
    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<QWidget> _host;  // where notices and sheets show

    static void prepareOnce() {
        RestFixture::prepareOnce();
        PacedAnimation::setMotionReduced(true);
    }
    void signedInStart(bool asOperator = false) {
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        _host = std::make_unique<QWidget>();
        _host->resize(1280, 800);
        _host->show();
        OverlayHost::set(_host.get());
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
        if (asOperator) {
            AuthState s = holder<AuthController>().state();
            s.user->isOperator = true;
            holder<AuthController>().setState(s);
        }
    }
    void signedInStop() {
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
        _rest.done();
    }
};

// Children added to a shown view are shown by a queued call: let it run.
inline void settleViews() { QCoreApplication::processEvents(); }

// Every text a view tree shows now, in tree order; hidden views are left out. Section headers
// tell their title by their accessible name.
inline QStringList shownTexts(const QWidget* root) {
    settleViews();
    QStringList out;
    const auto visible = [root](const QWidget* w) { return w->isVisibleTo(root) && !w->property("gone").toBool(); };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!visible(w)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) out << l->text();
        else if (const auto* c = qobject_cast<const ClampedText*>(w)) out << c->text();
        else if (const auto* m = qobject_cast<const MoneyLine*>(w)) out << m->config().label + QLatin1Char('|') + m->amountText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) out << b->text();
        else if (w->inherits("quandrel::KitSectionHeader")) out << w->accessibleName();
    }
    return out;
}

// The views of that kind and name that are shown now (a redraw hides the old ones at once).
template <class T>
QList<T*> shownChildren(const QWidget* root, const QString& name) {
    settleViews();
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root)) out << w;
    return out;
}
template <class T>
T* shownChild(const QWidget* root, const QString& name) {
    const QList<T*> all = shownChildren<T>(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

inline bool showsText(const QWidget* root, const QString& text) { return shownTexts(root).contains(text); }

// Whether some shown text contains the part.
inline bool showsPart(const QWidget* root, const QString& part) {
    for (const QString& t : shownTexts(root))
        if (t.contains(part)) return true;
    return false;
}

}  // namespace quandrel::test
