#pragma once
// The skin filter sheet: composes a SkinFilter over the rows of the skins board, shows live how
// many rows it would keep, and hands it back when the show button is pressed. Callers pass
// their filter and their own way of counting rows.
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "l10n/app_localizations.h"
#include "models/skin_filter.h"

class QLineEdit;

namespace quandrel {

class KitButton;

// "150,5" and " 150.5 " read as 150.5; text that is not a number, or a negative one, reads as none.
[[nodiscard]] std::optional<double> skinFilterBound(const QString& text);
// A bound as its field shows it: none empty, a whole value without decimals (200), else the
// shortest plain text with a point (150.5).
[[nodiscard]] QString skinFilterBoundText(std::optional<double> value);
// The days field: a whole number of at least 0, else none.
[[nodiscard]] std::optional<qint64> skinFilterDays(const QString& text);

// One chip of the sheet: selected while its value holds for the draft.
class SkinFilterChip final : public QAbstractButton {
    Q_OBJECT
public:
    SkinFilterChip(const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

class SkinFilterSheet final : public QWidget {
    Q_OBJECT
public:
    using Count = std::function<qint64(const SkinFilter&)>;
    SkinFilterSheet(const SkinFilter& start, Count count, QWidget* parent = nullptr);

    [[nodiscard]] const SkinFilter& draft() const { return _draft; }
    // Every set empty, every three-way choice "any", the number fields emptied; the sheet stays.
    void reset();
    // The chips in their order of the sheet, labelled as shown.
    [[nodiscard]] QList<SkinFilterChip*> chips() const;
    [[nodiscard]] SkinFilterChip* chip(const QString& section, int index) const;
    [[nodiscard]] QLineEdit* minPriceEdit() const { return _minPrice; }
    [[nodiscard]] QLineEdit* maxPriceEdit() const { return _maxPrice; }
    [[nodiscard]] QLineEdit* minDaysEdit() const { return _minDays; }
    [[nodiscard]] KitButton* showButton() const { return _show; }
    [[nodiscard]] int heightForWidth(int width) const override;

Q_SIGNALS:
    // The show button: the sheet closes with this filter.
    void chosen(const SkinFilter& filter);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Bound {
        QPointer<SkinFilterChip> chip;
        QString section;
        std::function<bool(const SkinFilter&)> selected;
    };
    void addChip(QWidget* row, const QString& section, const QString& label,
                 std::function<bool(const SkinFilter&)> selected, std::function<SkinFilter(const SkinFilter&)> tap);
    void set(SkinFilter draft);
    void follow();

    SkinFilter _draft;
    Count _count;
    QList<Bound> _chips;
    QLineEdit* _minPrice = nullptr;
    QLineEdit* _maxPrice = nullptr;
    QLineEdit* _minDays = nullptr;
    KitButton* _show = nullptr;
};

// Opens the sheet over the window and waits: the applied filter, or none when it was dismissed.
QCoro::Task<std::optional<SkinFilter>> showSkinFilterSheet(SkinFilter start, SkinFilterSheet::Count count,
                                                           QWidget* over = nullptr);

}  // namespace quandrel
