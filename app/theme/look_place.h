#pragma once
// The look a widget is drawn in. The desk's panels are dark in either look, so widgets shared with
// the classic screens (which follow the look) take the dark one inside a place marked dark.
#include "theme/app_theme.h"

class QWidget;

namespace quandrel {

// Dark inside a place marked dark, else the current look.
[[nodiscard]] const AppTheme& themeOf(const QWidget* widget);
void markDarkPlace(QWidget* place);

// Makes a theme the current one while it lives: widgets that colour themselves when made take
// the look of the place they are made for.
class ScopedAppTheme final {
public:
    explicit ScopedAppTheme(const AppTheme& theme) : _was(&AppTheme::current()) { AppTheme::setCurrent(theme); }
    ~ScopedAppTheme() { AppTheme::setCurrent(*_was); }
    ScopedAppTheme(const ScopedAppTheme&) = delete;
    ScopedAppTheme& operator=(const ScopedAppTheme&) = delete;

private:
    const AppTheme* _was;
};

}  // namespace quandrel
