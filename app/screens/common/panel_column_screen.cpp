/*
 * Lays out a title bar above a vertically scrolling column of panels. The constructor closes the
 * column with a stretch and addPanel() inserts in front of it, which keeps panels packed at the
 * top. Each resize recomputes the side margins, so a subclass should not set its own.
 */
#include "screens/common/panel_column_screen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "state/auth_controller.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {

PanelColumnScreen::PanelColumnScreen(const AppContext& context, const char* className, Text title, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QString::fromLatin1(className));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(title, this);
    _bar->hide();
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("panel-column-scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _body = new QWidget;
    _column = new QVBoxLayout(_body);
    _column->setContentsMargins(inset::page);
    _column->setSpacing(space::l);
    _column->addStretch(1);
    area->setWidget(_body);
    outer->addWidget(area, 1);
}

void PanelColumnScreen::addPanel(QWidget* panel, Qt::Alignment alignment) {
    // With two panels and the stretch, count() is 3, so the third panel goes in at index 2.
    _column->insertWidget(_column->count() - 1, panel, 0, alignment);
}

void PanelColumnScreen::resizeEvent(QResizeEvent* event) {
    _column->setContentsMargins(readableInsets(width(), inset::page, 960));
    QWidget::resizeEvent(event);
}

}  // namespace quandrel
