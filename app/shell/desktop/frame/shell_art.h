#pragma once
// A section's mark: its neon sign when the section names one the sign table knows, else its
// icon at 72 % of the size, in the given colour or the section's accent.
#include <QColor>
#include <QWidget>
#include <optional>

#include "shell/core/shell_app.h"

namespace quandrel {

class NeonGlyph;
class IconView;

struct ShellArtOptions {
    bool hot = false;      // pointed at
    bool animate = false;  // light up when first shown
    int index = 0;         // staggers the light-up
    bool bloom = false;
};

class ShellArt final : public QWidget {
    Q_OBJECT
public:
    ShellArt(const ShellApp& section, qreal size, std::optional<QColor> color = std::nullopt,
             ShellArtOptions options = {}, QWidget* parent = nullptr);

    void setHot(bool hot);
    [[nodiscard]] QColor color() const { return _color; }
    // One of the two is set.
    [[nodiscard]] NeonGlyph* sign() const { return _sign; }
    [[nodiscard]] IconView* icon() const { return _icon; }

private:
    QColor _color;
    NeonGlyph* _sign = nullptr;
    IconView* _icon = nullptr;
};

}  // namespace quandrel
