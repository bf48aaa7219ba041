#pragma once
// The look the user picked; a stored preference, so it sits below the theme that draws it.

namespace quandrel {

enum class ThemeMode { system, light, dark };

}  // namespace quandrel
