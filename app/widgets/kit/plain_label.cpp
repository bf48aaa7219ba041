#include "widgets/kit/plain_label.h"

namespace quandrel {

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QLabel* plainLabel(const QString& text, const TextStyle& style, std::optional<QColor> color, QWidget* parent) {
    const auto& t = AppTheme::current();
    return plainLabel(text, style.font(), color ? t.shown(*color) : t.role(style.color), parent);
}

QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace quandrel
