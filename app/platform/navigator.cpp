#include "platform/navigator.h"

#include <QStackedLayout>
#include <algorithm>

namespace quandrel {
namespace {
QPointer<Navigator>& rootNavigator() {
    static QPointer<Navigator> nav;
    return nav;
}
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent), _stack(new QStackedLayout(this)) {
    _stack->setContentsMargins(0, 0, 0, 0);
}

Navigator::~Navigator() {
    if (rootNavigator() == this) rootNavigator() = nullptr;
}

void Navigator::push(QWidget* page, const QString& name, const QVariantMap& arguments) {
    const Route route{name, page, arguments};
    _stack->addWidget(page);
    _routes.push_back(route);
    showTop();
    const Route* previous = _routes.size() > 1 ? &_routes[_routes.size() - 2] : nullptr;
    for (auto* o : _observers) o->didPush(_routes.back(), previous);
    Q_EMIT routesChanged();
}

bool Navigator::pop() {
    if (!canPop()) return false;
    const Route gone = _routes.back();
    _routes.pop_back();
    showTop();
    for (auto* o : _observers) o->didPop(gone, top());
    if (gone.page) {
        _stack->removeWidget(gone.page);
        gone.page->deleteLater();
    }
    Q_EMIT routesChanged();
    return true;
}

void Navigator::popToFirst() {
    while (pop()) {
    }
}

void Navigator::replaceTop(QWidget* page, const QString& name, const QVariantMap& arguments) {
    if (_routes.empty()) {
        push(page, name, arguments);
        return;
    }
    const Route old = _routes.back();
    _routes.back() = Route{name, page, arguments};
    _stack->addWidget(page);
    showTop();
    for (auto* o : _observers) o->didReplace(_routes.back(), old);
    if (old.page) {
        _stack->removeWidget(old.page);
        old.page->deleteLater();
    }
    Q_EMIT routesChanged();
}

void Navigator::addObserver(NavigatorObserver* observer) { _observers.push_back(observer); }

void Navigator::removeObserver(NavigatorObserver* observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

Navigator* Navigator::root() { return rootNavigator().data(); }
void Navigator::setRoot(Navigator* navigator) { rootNavigator() = navigator; }

void Navigator::showTop() {
    if (const Route* t = top(); t && t->page) _stack->setCurrentWidget(t->page);
}

}  // namespace quandrel
