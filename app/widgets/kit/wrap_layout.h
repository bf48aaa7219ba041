#pragma once
// A row that wraps onto more runs when its items do not fit, items centred in their run's height;
// the runs start at the left, or stand centred in the width.
#include <QLayout>
#include <QList>

namespace quandrel {

class WrapLayout final : public QLayout {
public:
    WrapLayout(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    void setRunsCentred(bool centred) { _centred = centred; }
    // Each run pushed to the right edge (a row of buttons at a card's end).
    void setRunsAtEnd(bool atEnd) { _atEnd = atEnd; }
    ~WrapLayout() override;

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
    bool _centred = false;
    bool _atEnd = false;
};

}  // namespace quandrel
