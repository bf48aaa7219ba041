/*
 * Draws a page's title bar and works out from the bar's place in the widget tree whether to show
 * the back arrow and, on request, the bar itself. page() climbs to the child of the nearest
 * Navigator, and pageLiesAbove() looks that page up among the routes; the visibility rules build
 * on both. Title changes go through retranslate() to fitTitle(), which also runs on resize, font
 * and palette changes.
 */
#include "widgets/kit/app_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/navigator.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/window_buttons_room.h"

namespace quandrel {
namespace {
constexpr qreal kTitlePx = textSize::heading;
constexpr qreal kTitleMinPx = textSize::body;
constexpr Text kBack{"Назад", "Back"};
}  // namespace

AppBar::AppBar(std::optional<Text> title, QWidget* parent)
    : QWidget(parent), _title(title), _back(new IconButton(QStringLiteral("arrow_back"), kBack, this)),
      _titleView(new QLabel(this)), _actions(new QHBoxLayout) {
    setObjectName(QStringLiteral("AppBar"));
    setFixedHeight(56);
    auto* row = rowLayout(this, QMargins(space::s, 0, space::s, 0), space::xxs);
    row->addWidget(_back);
    _titleView->setTextFormat(Qt::PlainText);
    // Ignored keeps a long title from widening the bar; the label just gets the width left over,
    // which fitTitle() then measures against.
    _titleView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addSpacing(space::xxs);
    row->addWidget(_titleView, 1);
    _actions->setSpacing(space::xxs);
    row->addLayout(_actions);
    _back->hide();
    connect(_back, &IconButton::clicked, this, [this] {
        QWidget* shown = page();
        // A page with this property set keeps the arrow from doing anything: no backPressed and no
        // close.
        if (shown && shown->property(kKeepsBackProperty).toBool()) return;
        Q_EMIT backPressed();
        Navigator::close(shown);
    });
    retranslate();
}

void AppBar::setTitle(std::optional<Text> title) {
    // _title and _plainTitle exclude each other: each setter clears the other's source. A Text is
    // translated again on a language change, a plain title is shown as given.
    _title = title;
    _plainTitle.clear();
    retranslate();
}

void AppBar::setPlainTitle(const QString& title) {
    _title.reset();
    _plainTitle = title;
    retranslate();
}

void AppBar::setBackVisible(bool visible) {
    _backVisible = visible;
    _back->setVisible(visible);
}

void AppBar::setBackAllowed(bool allowed) {
    _backAllowed = allowed;
    // Allowing the arrow again does not show it here; showEvent() decides that the next time the
    // bar is shown.
    if (!allowed) _back->hide();
}

void AppBar::setLeading(QWidget* leading) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(_titleView), leading, 0, Qt::AlignVCenter);
    // The title's index is looked up again because the insert moved it: from 2 to 3 on a fresh
    // bar, so the gap lands between the leading widget and the title. The cast relies on the
    // constructor having installed a QHBoxLayout.
    row->insertSpacing(row->indexOf(_titleView), space::sm);
}

void AppBar::addAction(QWidget* action) { _actions->addWidget(action); }

QString AppBar::titleText() const { return _titleView->text(); }

QWidget* AppBar::page() const {
    for (QWidget* w = const_cast<AppBar*>(this); w; w = w->parentWidget()) {
        if (qobject_cast<Navigator*>(w->parentWidget())) return w;
    }
    return nullptr;
}

void AppBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) fitTitle();
    QWidget::changeEvent(event);
}

bool AppBar::pageLiesAbove() const {
    QWidget* p = page();
    auto* nav = p ? qobject_cast<Navigator*>(p->parentWidget()) : nullptr;
    if (!nav) return false;
    const auto& routes = nav->routes();
    // Starts at 1 because route 0 has nothing beneath it: with three routes, the second and third
    // pages lie above another.
    for (std::size_t i = 1; i < routes.size(); ++i) {
        if (routes[i].page == p) return true;
    }
    return false;
}

bool AppBar::showsPageTitle() const { return pageLiesAbove() || WindowButtonsRoom::inDeskWindow(this); }

void AppBar::showOnPushedPage(QWidget* screen) {
    _pushedOnly = screen;
    // The screen is watched rather than the bar, since a hidden bar gets no show event of its own.
    // The answer is worked out at each show, as the page's place among the routes may have
    // changed.
    screen->installEventFilter(this);
}

bool AppBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _pushedOnly && event->type() == QEvent::Show) setVisible(showsPageTitle());
    return QWidget::eventFilter(watched, event);
}

void AppBar::showEvent(QShowEvent* event) {
    // This tests whether setBackVisible() was ever called, not the value it was given, so an
    // explicit false also holds.
    if (!_backVisible) _back->setVisible(_backAllowed && pageLiesAbove());
    QWidget::showEvent(event);
}

void AppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void AppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppTheme& t = AppTheme::current();
    p.setPen(withOpacity(t.outlineVariant, 0.5));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void AppBar::retranslate() {
    _titleView->setText(_title ? tx(*_title) : _plainTitle);
    fitTitle();
}

void AppBar::fitTitle() {
    // The title shrinks until it fits the room the actions leave it, then elides.
    const int room = std::max(0, _titleView->width());
    qreal px = kTitlePx;
    QFont f = AppTheme::textFont(px, QFont::DemiBold);
    while (px > kTitleMinPx && QFontMetrics(f).horizontalAdvance(_titleView->text()) > room) {
        px -= 1;
        f = AppTheme::textFont(px, QFont::DemiBold);
    }
    _titleView->setFont(f);
    // The colour is set here along with the font, which is why a palette change calls this method
    // too.
    QPalette pal = _titleView->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().onSurface);
    _titleView->setPalette(pal);
}

}  // namespace quandrel
