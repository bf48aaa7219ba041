#include "widgets/blocker_gate.h"

#include <QVBoxLayout>

namespace quandrel {

BlockerGate::BlockerGate(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BlockerGate"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (child) setChild(child);
}

void BlockerGate::setChild(QWidget* child) {
    if (child == _child) return;
    if (_child) {
        layout()->removeWidget(_child);
        _child->deleteLater();
    }
    _child = child;
    if (child) layout()->addWidget(child);
}

}  // namespace quandrel
