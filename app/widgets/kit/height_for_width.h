#pragma once
// A widget whose height follows its width says so to its layout through its size policy.
#include <QSizePolicy>
#include <QWidget>

namespace quandrel {

inline void heightFollowsWidth(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(true);
    widget->setSizePolicy(policy);
}

}  // namespace quandrel
