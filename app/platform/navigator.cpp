#include "platform/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quandrel {
namespace {
QPointer<Navigator>& rootNavigator() {
    static QPointer<Navigator> nav;
    return nav;
}

// A pushed page's answer and the frame that waits for it.
struct PageAnswer final : std::enable_shared_from_this<PageAnswer> {
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;

    // Keeps the first answer; the waiter resumes on the next turn of the event loop.
    void give(const QVariant& answer) {
        if (value) return;
        value = answer;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = shared_from_this()] { self->resume(); }, Qt::QueuedConnection);
    }
    void resume() {
        if (auto h = std::exchange(waiter, {})) h.resume();
    }
};

struct PageAnswerAwaiter {
    std::shared_ptr<PageAnswer> answer;
    std::coroutine_handle<> handle;

    explicit PageAnswerAwaiter(std::shared_ptr<PageAnswer> a) : answer(std::move(a)) {}
    PageAnswerAwaiter(PageAnswerAwaiter&&) = default;
    PageAnswerAwaiter& operator=(PageAnswerAwaiter&&) = delete;
    // A frame destroyed while it waits is never resumed.
    ~PageAnswerAwaiter() {
        if (answer && handle && answer->waiter == handle) answer->waiter = {};
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        handle = h;
        answer->waiter = h;
    }
    QVariant await_resume() const { return answer->value.value_or(QVariant()); }
};

// The answers of pages pushed for a result that are still on screen.
std::map<const QObject*, std::shared_ptr<PageAnswer>>& pendingAnswers() {
    static std::map<const QObject*, std::shared_ptr<PageAnswer>> answers;
    return answers;
}
}  // namespace

Navigator::Navigator(QWidget* parent)
    : QWidget(parent), _column(new QVBoxLayout(this)), _stack(new QStackedLayout) {
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addLayout(_stack, 1);
    _stack->setContentsMargins(0, 0, 0, 0);
    // Alt+Left goes back before a control sees it: buttons take plain arrows to move the focus.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] {
        if (canPop()) close(_routes.back().page);
    });
}

Navigator::~Navigator() {
    if (rootNavigator() == this) rootNavigator() = nullptr;
    // The layout goes before the pages, which may take their banner back as they go.
    _banner = nullptr;
}

void Navigator::push(QWidget* page, const QString& name, const QVariantMap& arguments) {
    if (!_routes.empty() && _routes.back().page) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && _routes.back().page->isAncestorOf(focused)) _routes.back().focus = focused;
    }
    const Route route{name, page, arguments, {}};
    _stack->addWidget(page);
    _routes.push_back(route);
    showTop();
    const Route* previous = _routes.size() > 1 ? &_routes[_routes.size() - 2] : nullptr;
    for (auto* o : _observers) o->didPush(_routes.back(), previous);
    Q_EMIT routesChanged();
}

bool Navigator::pop() {
    if (!canPop()) return false;
    // A page showing what must not be lost (a code shown once) leaves only by its own close.
    if (_routes.back().page && _routes.back().page->property(kKeepsBackProperty).toBool()) return false;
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
    auto answer = std::make_shared<PageAnswer>();
    pendingAnswers()[page] = answer;
    // A page that goes any other way answers nothing, and its opener resumes at once: a page
    // may go with its navigator, after which no event loop turn may come to resume it.
    connect(page, &QObject::destroyed, [answer](QObject* gone) {
        pendingAnswers().erase(gone);
        answer->give({});
        answer->resume();
    });
    push(page, name, arguments);
    const QVariant result = co_await PageAnswerAwaiter(answer);
    co_return result;
}

void Navigator::close(QWidget* page, const QVariant& result) {
    if (!page) return;
    if (const auto it = pendingAnswers().find(page); it != pendingAnswers().end()) it->second->give(result);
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

void Navigator::setBanner(QWidget* banner) {
    if (_banner == banner) return;
    if (_banner) _column->removeWidget(_banner);
    _banner = banner;
    if (banner) _column->insertWidget(0, banner);
}

void Navigator::addObserver(NavigatorObserver* observer) { _observers.push_back(observer); }

void Navigator::removeObserver(NavigatorObserver* observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

Navigator* Navigator::root() { return rootNavigator().data(); }
void Navigator::setRoot(Navigator* navigator) { rootNavigator() = navigator; }

void Navigator::showTop() {
    if (const Route* t = top(); t && t->page) _stack->setCurrentWidget(t->page);
    // After the page has set its own focus: keys then reach this navigator from the page.
    QMetaObject::invokeMethod(this, [this] { focusTop(); }, Qt::QueuedConnection);
}

void Navigator::focusTop() {
    const Route* t = top();
    if (!t || !t->page || !t->page->isVisible()) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == t->page || t->page->isAncestorOf(focused))) return;
    // A window in the background is given no focus; its page gets it when the window is active.
    if (!window()->isActiveWindow()) return;
    if (t->focus && t->focus->isVisible() && t->focus->isEnabled()) t->focus->setFocus(Qt::OtherFocusReason);
    else t->page->setFocus(Qt::OtherFocusReason);
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    if ((escape || event->key() == Qt::Key_Back) && canPop()) {
        event->accept();
        if (_routes.back().page && _routes.back().page->property(kKeepsBackProperty).toBool()) return;
        close(_routes.back().page);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quandrel
