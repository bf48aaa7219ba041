/*
 * Wraps one shell window in a caption strip over a navigator of its own, which gets the window's
 * page in the constructor. The caption's buttons and a press on the box go to the controller by
 * window id, and the title follows the window's signal. Window and controller are held weakly, so
 * both are checked before use.
 */
#include "shell/desktop/desk_window_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/navigator.h"
#include "shell/shell_controller.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "widgets/kit_buttons.h"
#include "widgets/plain_label.h"

namespace quandrel {

DeskWindowBox::DeskWindowBox(ShellWindow* window, ShellController* controller, const AppContext& context,
                             QWidget* parent)
    : QWidget(parent), _window(window), _controller(controller), _navigator(new Navigator(this)) {
    setObjectName(QStringLiteral("w") + QString::number(window->id));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(int(ShellController::kTitleStrip));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(14, 0, 4, 0);
    _title = plainLabel(window->title(), AppTheme::textFont(14, 600), QColor::fromRgba(deskTone::text), strip);
    _title->setWordWrap(false);
    row->addWidget(_title, 1);
    auto* hide = new KitButton(ButtonKind::text, QStringLiteral("—"), strip);
    hide->setObjectName(QStringLiteral("window-minimize"));
    auto* close = new KitButton(ButtonKind::text, QStringLiteral("✕"), strip);
    close->setObjectName(QStringLiteral("window-close"));
    row->addWidget(hide);
    row->addWidget(close);
    column->addWidget(strip);
    column->addWidget(_navigator, 1);

    // The id is copied so that the two buttons need not reach through the window when they are
    // clicked.
    const int id = window->id;
    connect(hide, &QPushButton::clicked, this, [this, id] {
        if (_controller) _controller->minimize(id);
    });
    connect(close, &QPushButton::clicked, this, [this, id] {
        if (_controller) _controller->close(id);
    });
    connect(window, &ShellWindow::titleChanged, _title, &QLabel::setText);

    // The scope is put on the navigator before the builder runs, and the builder's context names
    // this navigator, so what the page opens through its context lands in this window rather than
    // in the navigator around the desk.
    new ShellWindowScope(_navigator, window, controller);
    const AppContext inner(context.scope(), _navigator);
    QWidget* page = window->app.builder ? window->app.builder(inner) : nullptr;
    // A section without a builder, or whose builder gives null, gets an empty page, so the push
    // below has a widget in every case.
    if (!page) page = new QWidget;
    _navigator->push(page, window->app.id);
    window->attachNavigator(_navigator);
}

void DeskWindowBox::setFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    update();
}

void DeskWindowBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset puts the one pixel outline on pixel centres and keeps it inside the
    // box.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, palette().color(QPalette::Window));
    QColor edge = _window ? _window->app.accent : QColor::fromRgba(deskTone::muted);
    edge.setAlphaF(_focused ? 0.8 : 0.3);
    p.setPen(QPen(edge, 1));
    p.drawPath(path);
}

void DeskWindowBox::mousePressEvent(QMouseEvent* event) {
    if (_controller && _window) _controller->focus(_window->id);
    QWidget::mousePressEvent(event);
}

}  // namespace quandrel
