#include "shell/chat/desk/desk_panel.h"

#include <QEvent>
#include <QVBoxLayout>

#include "shell/chat/inline/inline_kit.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

DeskPanel::DeskPanel(InlineViewLine line, QWidget* parent) : QWidget(parent), _line(std::move(line)) {
    setObjectName(QStringLiteral("desk-panel"));
    auto* column = flushColumn(this);
    // Panels take the room they are given until they are built and say otherwise.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void DeskPanel::build() {
    // Made here, not at construction: a page is put together before it stands under its seen
    // scope and the host, and the wrapper finds both among its parents when it is made.
    _live = new InlineLive(_line.build, this);
    layout()->addWidget(_live);
    setSizePolicy(_live->sizePolicy());
    setMinimumHeight(std::max(minimumHeight(), _live->minimumHeight()));
}

bool DeskPanel::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        // Shown again after a move (a page into a pane): the host or the flag may be others.
        if (!_live)
            build();
        else
            _live->rebind();
    } else if (event->type() == QEvent::ParentChange && _live) {
        _live->rebind();
    }
    return handled;
}

QWidget* deskPanelOf(const InlineViewLine& line, QWidget* parent) { return new DeskPanel(line, parent); }

}  // namespace quandrel
