#include "screens/settings/settings_list_page.h"

#include <QFrame>
#include <QVBoxLayout>

#include "platform/launcher.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/pull_refresh_scroll.h"

namespace quandrel {

PullRefreshScroll* pulledListPage(QWidget* page, AppBar* bar, const QString& scrollName,
                                  std::function<QCoro::Task<>()> reload) {
    auto* column = flushColumn(page, 0);
    column->addWidget(bar);
    auto* scroll = new PullRefreshScroll;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(scroll, &PullRefreshScroll::refreshRequested, page,
                     [page, scroll, reload = std::move(reload)] { launch(scroll->finishPull(page, reload())); });
    column->addWidget(new GlowBackground(scroll), 1);
    return scroll;
}

}  // namespace quandrel
