#pragma once
// A stack of screens with observers: the root navigator of the window. The first route is the
// gate; screens pushed over it are full pages. Observers (the screen trail) hear every change.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace quandrel {

struct Route {
    QString name;              // the screen kind, e.g. "AccountDetailScreen"
    QPointer<QWidget> page;
    QVariantMap arguments;     // what the screen trail may read (ids, flags)
    QPointer<QWidget> focus;   // where the focus was when a page was pushed above this one
};

class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const Route& route, const Route* previous) = 0;
    virtual void didPop(const Route& route, const Route* previous) = 0;
    virtual void didRemove(const Route& route, const Route* previous) = 0;
    virtual void didReplace(const Route& newRoute, const Route& oldRoute) = 0;
};

// Set true on a page while going back must not close it (the back arrow, Escape and pop refuse);
// the page still closes itself through Navigator::close.
inline constexpr char kKeepsBackProperty[] = "quandrel.keepsBack";

class Navigator final : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    void push(QWidget* page, const QString& name, const QVariantMap& arguments = {});
    // Pops the top route unless it is the first; the page is deleted.
    bool pop();
    void popToFirst();
    void replaceTop(QWidget* page, const QString& name, const QVariantMap& arguments = {});
    // Removes the route of this page wherever it stands in the stack (not the first route).
    bool remove(QWidget* page);

    // Pushes a page and waits until it is gone; answers what the page closed with (see close),
    // or a null value when it went by the back arrow or with the navigator. A page that goes
    // resumes its opener at once, so no waiting frame outlives the navigator.
    QCoro::Task<QVariant> pushForResult(QWidget* page, QString name, QVariantMap arguments = {});
    // A page closes itself with a result: its route is removed from the navigator holding it.
    static void close(QWidget* page, const QVariant& result = {});

    [[nodiscard]] const std::vector<Route>& routes() const { return _routes; }
    [[nodiscard]] const Route* top() const { return _routes.empty() ? nullptr : &_routes.back(); }
    [[nodiscard]] bool canPop() const { return _routes.size() > 1; }

    // A bar that stands above every page while it is set (the demo's bar over the home and over
    // every screen opened above it). The navigator lays it out; whoever set it keeps it, takes it
    // back with null and deletes it.
    void setBanner(QWidget* banner);
    [[nodiscard]] QWidget* banner() const { return _banner.data(); }

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

    // The root navigator of the window (null before the root view exists).
    [[nodiscard]] static Navigator* root();
    static void setRoot(Navigator* navigator);

Q_SIGNALS:
    void routesChanged();

protected:
    // Escape that no control took closes the top page, as its back arrow does (Alt+Left too).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTop();
    void focusTop();
    void dropRoute(std::size_t index);
    std::vector<Route> _routes;
    std::vector<NavigatorObserver*> _observers;
    QVBoxLayout* _column;
    QStackedLayout* _stack;
    QPointer<QWidget> _banner;
};

}  // namespace quandrel
