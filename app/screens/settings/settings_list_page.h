#pragma once
// The column of a settings list page: its bar over a scroll on the glow, where a pull runs the
// page's reload and ends with it.
#include <QCoro/QCoroTask>
#include <functional>

class QString;
class QWidget;

namespace quandrel {

class AppBar;
class PullRefreshScroll;

[[nodiscard]] PullRefreshScroll* pulledListPage(QWidget* page, AppBar* bar, const QString& scrollName,
                                                std::function<QCoro::Task<>()> reload);

}  // namespace quandrel
