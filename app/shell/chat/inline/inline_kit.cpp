#include "shell/chat/inline/inline_kit.h"

#include <QVBoxLayout>

namespace quandrel {

InlineLive::InlineLive(std::function<QWidget*()> build, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("inline-live"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (build) _built = build();
    if (_built) {
        layout->addWidget(_built);
        // The embedded view decides whether it grows.
        setSizePolicy(_built->sizePolicy());
        setMinimumHeight(_built->minimumHeight());
    }
}

}  // namespace quandrel
