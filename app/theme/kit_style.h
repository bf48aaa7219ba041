#pragma once
// The app-wide style: Fusion with thin scroll bars in the theme's colours and no arrow buttons.
// Style sheets are not used for this, because a style sheet on a parent stops palette changes
// (the theme switch) from reaching its children.
#include <QProxyStyle>

namespace quandrel {

class KitStyle final : public QProxyStyle {
public:
    KitStyle();
    // Makes the kit's style the application's style, once.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace quandrel
