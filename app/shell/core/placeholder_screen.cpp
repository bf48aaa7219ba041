/*
 * Builds a centred column of two labels under an app bar and fills the labels in retranslate().
 * The constructor runs it once, and a change of the auth state or of the language runs it again,
 * so both labels are refreshed in one place.
 */
#include "shell/core/placeholder_screen.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

PlaceholderScreen::PlaceholderScreen(const AppContext& context, const char* className, Text title, QWidget* parent)
    : QWidget(parent), _ctx(context), _title(title) {
    setObjectName(QString::fromLatin1(className));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(title, this);
    _bar->hide();
    // The home's own content stays bare; a page opened above another can go back.
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    _column = new QVBoxLayout;
    outer->addLayout(_column, 1);
    _column->setAlignment(Qt::AlignCenter);
    _column->setSpacing(space::m);
    _titleLabel = new QLabel(this);
    _titleLabel->setFont(AppTheme::textFont(textSize::display, QFont::Bold));
    _titleLabel->setAlignment(Qt::AlignCenter);
    _userLabel = new QLabel(this);
    _userLabel->setObjectName(QStringLiteral("placeholder-user"));
    _userLabel->setTextFormat(Qt::PlainText);
    _userLabel->setAlignment(Qt::AlignCenter);
    _column->addWidget(_titleLabel);
    _column->addWidget(_userLabel);
    // Inside a constructor the call reaches this class's own retranslate(), not an override, so a
    // subclass has to fill its own texts the first time.
    retranslate();
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &PlaceholderScreen::retranslate);
}

void PlaceholderScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void PlaceholderScreen::retranslate() {
    _titleLabel->setText(tx(_title));
    const auto& user = _ctx.get<AuthController>().state().user;
    // The display name wins, then the e-mail; with no user the label is emptied and hidden.
    _userLabel->setText(user ? user->displayName.value_or(user->email) : QString());
    _userLabel->setVisible(user.has_value());
}

}  // namespace quandrel
