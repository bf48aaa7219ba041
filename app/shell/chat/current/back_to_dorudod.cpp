#include "shell/chat/current/back_to_dorudod.h"

#include <QEvent>
#include <QHBoxLayout>

#include "l10n/desk_texts.h"

namespace quandrel {

BackToDorudod::BackToDorudod(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), _button(new KitButton(ButtonKind::raised, desk_texts::backToChat, this)) {
    setObjectName(QStringLiteral("back-to-dorudod"));
    _button->setIconName(QStringLiteral("arrow_back"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_button);
    connect(_button, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack) onBack();
    });
}

bool BackToDorudod::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // The desk places the pill by hand: a new text (another language) resizes it here.
    if (event->type() == QEvent::LayoutRequest) adjustSize();
    return done;
}

}  // namespace quandrel
