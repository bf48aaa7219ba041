#pragma once
// Date, time and date-range pickers as awaitable sheets, worded in the interface language. Each
// answers the choice, or none when dismissed (cancel, a tap beside it, Escape, the window gone).
#include <QCoro/QCoroTask>
#include <QDate>
#include <QTime>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace quandrel {

struct DayRange final {
    QDate first;
    QDate last;
    bool operator==(const DayRange&) const = default;
};

// A day between `least` and `most`, starting at `start` (held within them); the help text, when
// given, is the sheet's title in place of "Дата".
QCoro::Task<std::optional<QDate>> pickDate(QDate least, QDate most, QDate start, QWidget* over = nullptr,
                                           std::optional<QString> helpText = std::nullopt);
// An hour and minute, starting at `start`.
QCoro::Task<std::optional<QTime>> pickTime(QTime start, QWidget* over = nullptr);
// A first and last day between `least` and `most`, starting at `start`; one day is a range too.
QCoro::Task<std::optional<DayRange>> pickDateRange(QDate least, QDate most, DayRange start, QWidget* over = nullptr);

// The card inside a picker sheet: a title, the picker, "Отмена" and "Выбрать". Its `choose`
// finishes the sheet with the value shown.
class PickerCard : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QPushButton* chooseButton() const { return _choose; }
    [[nodiscard]] QPushButton* cancelButton() const { return _cancel; }
    [[nodiscard]] virtual QVariant value() const = 0;

Q_SIGNALS:
    void chosen(const QVariant& value);
    void cancelled();

protected:
    PickerCard(const QString& name, const QString& title, QWidget* parent);
    void addPicker(QWidget* picker);

private:
    QPushButton* _choose;
    QPushButton* _cancel;
};

class DatePickerCard final : public PickerCard {
    Q_OBJECT
public:
    DatePickerCard(QDate least, QDate most, QDate start, QWidget* parent = nullptr,
                   std::optional<QString> helpText = std::nullopt);
    [[nodiscard]] QCalendarWidget* calendar() const { return _calendar; }
    [[nodiscard]] QVariant value() const override;

private:
    QCalendarWidget* _calendar;
};

class TimePickerCard final : public PickerCard {
    Q_OBJECT
public:
    explicit TimePickerCard(QTime start, QWidget* parent = nullptr);
    [[nodiscard]] QTimeEdit* editor() const { return _edit; }
    [[nodiscard]] QVariant value() const override;

private:
    QTimeEdit* _edit;
};

// A tap on a day begins a new range there; the next tap ends it (before the first, they swap).
class RangePickerCard final : public PickerCard {
    Q_OBJECT
public:
    RangePickerCard(QDate least, QDate most, DayRange start, QWidget* parent = nullptr);
    [[nodiscard]] QCalendarWidget* calendar() const { return _calendar; }
    [[nodiscard]] DayRange range() const { return _range; }
    [[nodiscard]] QString rangeText() const;
    [[nodiscard]] QVariant value() const override;
    // What a tap on the day does.
    void tapDay(QDate day);

protected:
    void changeEvent(QEvent* event) override;

private:
    void mark();
    QCalendarWidget* _calendar;
    QLabel* _line;
    DayRange _range;
    DayRange _marked;
    bool _open = false;  // the first day is tapped, the last not yet
};

}  // namespace quandrel
