#include "theme/app_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace quandrel {
namespace {
AppTheme makeLight() {
    AppTheme t;
    t.isDark = false;
    t.background = QColor(0xF4F6FA);
    t.surface = QColor(0xFFFFFF);
    t.text = QColor(0x111827);
    t.mutedText = QColor(0x5B6474);
    t.accent = QColor(0x0E9FB0);
    t.error = QColor(0xC8283F);
    t.outline = QColor(0xD5DAE3);
    return t;
}
AppTheme makeDark() {
    AppTheme t;
    t.isDark = true;
    t.background = QColor(0x0B0F17);
    t.surface = QColor(0x141A25);
    t.text = QColor(0xE8F0FA);
    t.mutedText = QColor(0xA3B0C2);
    t.accent = QColor(0x2EE6F0);
    t.error = QColor(0xFF4F73);
    t.outline = QColor(0x273041);
    return t;
}
}  // namespace

const AppTheme& AppTheme::light() {
    static const AppTheme t = makeLight();
    return t;
}

const AppTheme& AppTheme::dark() {
    static const AppTheme t = makeDark();
    return t;
}

const AppTheme& AppTheme::forMode(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return light();
    case ThemeMode::dark: return dark();
    case ThemeMode::system: break;
    }
    // Qt 6.4 has no colour-scheme hint: the platform palette's window lightness tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() > 128 ? light() : dark();
}

QPalette AppTheme::palette() const {
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, background);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, mutedText);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, isDark ? background : surface);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::ToolTipBase, surface);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, mutedText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, mutedText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, mutedText);
    return p;
}

void AppTheme::applyTo(QWidget* root) const {
    root->setPalette(palette());
    root->setAutoFillBackground(true);
    root->setFont(textFont(14));
}

QFont AppTheme::textFont(int pixelSize, int weight) {
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QFont AppTheme::figureFont(int pixelSize, int weight) {
    QFont f(QStringLiteral("JetBrains Mono"));
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

}  // namespace quandrel
