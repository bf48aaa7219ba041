#pragma once
// What the quiet-losses and performance cards share: the filled box they stand in and the
// figures read off server decimals that may be anything (NaN, 1e308, a negative count).
#include <QString>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace quandrel {

// A box filled with the look's highest surface colour at 60 %, holding one column.
class ReportFillBox final : public QWidget {
public:
    explicit ReportFillBox(QWidget* parent = nullptr);
    [[nodiscard]] QVBoxLayout* column() const { return _column; }
    [[nodiscard]] QColor fill() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* _column;
};

// A decimal rounded half away from zero; none when it is not finite or too large for a whole
// number to tell it.
[[nodiscard]] std::optional<qint64> reportWhole(double value);
// reportWhole as text, "—" when there is none.
[[nodiscard]] QString reportWholeText(double value);
// percentText and decimalText, "—" for a value no figure can tell (a 300-digit text is no figure).
[[nodiscard]] QString reportPercentText(double value, int digits, bool showSign);
[[nodiscard]] QString reportDecimalText(double value, int digits = 1);

}  // namespace quandrel
