#pragma once
// The app-wide style: Fusion with thin scroll bars in the theme's colours and no arrow buttons.
// Style sheets are not used for this, because a style sheet on a parent stops palette changes
// (the theme switch) from reaching its children.
#include <QProxyStyle>

#include "theme/metrics.h"

class QLineEdit;
class QMenu;

namespace quandrel {

class KitStyle final : public QProxyStyle {
public:
    KitStyle();
    // Makes the kit's style the application's style, once.
    static void install();

    // The kit's text field: the style draws the edit's rounded box (input fill, outline, an
    // accent ring while focused) from the current look at every paint. The style must outlive
    // the edit.
    static void markField(QLineEdit* edit, const TextFieldStyle& st = style::defaultField);
    // A password echoed with • (U+2022) rather than the font's ●.
    static void useBulletEcho(QLineEdit* edit);
    // The kit's popup menu: a rounded panel with tall rows in the current look's colours.
    static void markMenu(QMenu* menu, const MenuStyle& st = style::menu);
    // A switch of look reaches the kit's open menus: their panel and the texts of their rows.
    static void lookChanged();

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace quandrel
