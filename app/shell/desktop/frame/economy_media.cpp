/*
 * Puts one child in a margin-free layout and turns animation off for everything below it while
 * economy is on, from construction on and at each later call.
 */
#include "shell/desktop/frame/economy_media.h"

#include <QVBoxLayout>

#include "widgets/kit/scenery/motion_scope.h"

namespace quandrel {

EconomyMedia::EconomyMedia(bool economy, QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (child) l->addWidget(child);
    setEconomy(economy);
}

void EconomyMedia::setEconomy(bool economy) {
    _economy = economy;
    setMotionOffBelow(this, economy);
}

}  // namespace quandrel
