#include "platform/navigator.h"

#include <QStackedLayout>
#include <QCoro/QCoroSignal>

#include "platform/sheets.h"
#include <algorithm>

namespace quandrel {
namespace {
QPointer<Navigator>& rootNavigator() {
    static QPointer<Navigator> nav;
    return nav;
}

// The carrier of a pushed page's result, kept on the page until it goes.
const char* const kResultCarrier = "quandrel.routeResult";

SheetResult* carrierOf(QWidget* page) {
    return page ? qobject_cast<SheetResult*>(page->property(kResultCarrier).value<QObject*>()) : nullptr;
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

bool Navigator::remove(QWidget* page) {
    for (std::size_t i = 1; i < _routes.size(); ++i) {
        if (_routes[i].page != page) continue;
        if (i + 1 == _routes.size()) return pop();
        dropRoute(i);
        return true;
    }
    return false;
}

void Navigator::dropRoute(std::size_t index) {
    const Route gone = _routes[index];
    _routes.erase(_routes.begin() + static_cast<std::ptrdiff_t>(index));
    const Route* previous = index > 0 ? &_routes[index - 1] : nullptr;
    for (auto* o : _observers) o->didRemove(gone, previous);
    if (gone.page) {
        _stack->removeWidget(gone.page);
        gone.page->deleteLater();
    }
    Q_EMIT routesChanged();
}

QCoro::Task<QVariant> Navigator::pushForResult(QWidget* page, QString name, QVariantMap arguments) {
    auto* carrier = new SheetResult;
    page->setProperty(kResultCarrier, QVariant::fromValue<QObject*>(carrier));
    // A page that goes any other way answers nothing. The carrier lives as long as the page,
    // so the page's property never points at a deleted carrier.
    connect(page, &QObject::destroyed, carrier, [carrier] {
        carrier->complete({});
        carrier->deleteLater();
    });
    push(page, name, arguments);
    const QVariant result = co_await qCoro(carrier, &SheetResult::ready);
    co_return result;
}

void Navigator::close(QWidget* page, const QVariant& result) {
    if (!page) return;
    if (auto* carrier = carrierOf(page)) carrier->complete(result);
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(w)) {
            if (nav->remove(page)) return;
        }
    }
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
