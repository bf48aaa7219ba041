/*
 * Declares a Qt layout that keeps its items in a list and reports a height that depends on its
 * width, so Qt asks for a height at the width on offer.
 */
#pragma once
// A row of widgets that wraps onto further lines when it runs out of width.
#include <QLayout>
#include <QList>

namespace quandrel {

class FlowRow final : public QLayout {
public:
    explicit FlowRow(QWidget* parent = nullptr, int hSpacing = 8, int vSpacing = 8);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(_items.size()); }
    // value() gives nullptr for an index out of range, which is how Qt's loops over a layout find
    // its end.
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> _items;
    int _h, _v;
};

}  // namespace quandrel
