#pragma once
// Row marks as a chip or a bare icon, and the block that lists a row's marks with their
// explanations.
#include <QWidget>

#include "models/row_marks.h"
#include "widgets/kit/width_heights.h"

namespace quandrel {

class MarkPill final : public QWidget {
    Q_OBJECT
public:
    explicit MarkPill(const RowMark& mark, bool iconOnly = false, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    RowMark _mark;
    bool _iconOnly;
};

class MarksBlock final : public QWidget {
    Q_OBJECT
public:
    explicit MarksBlock(const QList<RowMark>& marks, const QString& title = QStringLiteral("Отметки"),
                        QWidget* parent = nullptr);
    [[nodiscard]] int shownCount() const { return int(_marks.size()); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] int measuredHeight(int w) const;

    QList<RowMark> _marks;
    QString _title;
    mutable WidthHeights _heights;
};

}  // namespace quandrel
