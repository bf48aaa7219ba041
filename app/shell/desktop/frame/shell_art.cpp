/*
 * Fills a fixed-size box with one child, a neon sign or an icon, chosen once in the constructor;
 * later hot changes are handed on to the sign.
 */
#include "shell/desktop/frame/shell_art.h"

#include <QHBoxLayout>
#include <cmath>

#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/neon_glyph.h"

namespace quandrel {

ShellArt::ShellArt(const ShellApp& section, qreal size, std::optional<QColor> color, ShellArtOptions options,
                   QWidget* parent)
    : QWidget(parent), _color(color.value_or(section.accent)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (section.glyph && neonGlyphPath(*section.glyph)) {
        _sign = new NeonGlyph(*section.glyph, _color, size, this);
        _sign->setHot(options.hot);
        _sign->setAnimate(options.animate);
        _sign->setIndex(options.index);
        _sign->setBloom(options.bloom);
        // The reflection falls below the box; the widget keeps room for it.
        _sign->setOverhang(options.bloom);
        l->addWidget(_sign);
        // Read after the options are set, so the box follows the sign as configured.
        setFixedSize(_sign->sizeHint());
    } else {
        const int side = int(std::ceil(size));
        // A size of 22.5 gives a 23 px box around a 16.2 px icon.
        _icon = new IconView(section.icon, 0.72 * size, _color, this);
        l->addWidget(_icon, 0, Qt::AlignCenter);
        setFixedSize(side, side);
    }
}

void ShellArt::setHot(bool hot) {
    // An icon has no hot state here, so the call then does nothing.
    if (_sign) _sign->setHot(hot);
}

}  // namespace quandrel
