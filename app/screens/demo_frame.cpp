/*
 * Lays one child widget out edge to edge, without margins, and hands it back through child().
 */
#include "screens/demo_frame.h"

#include <QVBoxLayout>

namespace quandrel {

DemoFrame::DemoFrame(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    setObjectName(QStringLiteral("DemoFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child, 1);
}

}  // namespace quandrel
