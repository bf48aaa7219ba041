#pragma once
// The app's looks. Every colour, size and font a view paints with comes from here.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace quandrel {

enum class ThemeMode { system, light, dark };

class AppTheme final {
public:
    [[nodiscard]] static const AppTheme& light();
    [[nodiscard]] static const AppTheme& dark();
    // The theme for a mode; "system" follows the platform's colour scheme.
    [[nodiscard]] static const AppTheme& forMode(ThemeMode mode);

    bool isDark = true;
    QColor background;
    QColor surface;
    QColor text;
    QColor mutedText;
    QColor accent;
    QColor error;
    QColor outline;

    [[nodiscard]] QPalette palette() const;
    // Applies the palette and base font to a widget tree (the root view).
    void applyTo(QWidget* root) const;

    [[nodiscard]] static QFont textFont(int pixelSize, int weight = QFont::Normal);
    [[nodiscard]] static QFont figureFont(int pixelSize, int weight = QFont::Normal);
};

}  // namespace quandrel
