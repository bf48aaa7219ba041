#pragma once
// A row that wraps onto more runs when its items do not fit, each run centred in the width (the
// console's idle hints, key hints and a handheld's command flow).
#include <QLayout>
#include <QList>

namespace quandrel {

class ConsoleWrap final : public QLayout {
public:
    ConsoleWrap(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    ~ConsoleWrap() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> _items;
    int _h, _v;
};

}  // namespace quandrel
