#pragma once
// An icon by its Material name at a fixed size, in a colour (the text colour when none).
#include <QWidget>
#include <optional>

namespace quandrel {

class IconView final : public QWidget {
    Q_OBJECT
public:
    IconView(const QString& iconName, qreal size, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    void setIconName(const QString& iconName);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] const QString& iconName() const { return _name; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _name;
    qreal _size;
    std::optional<QColor> _color;
};

}  // namespace quandrel
