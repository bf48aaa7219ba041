/*
 * Builds picker cards around Qt's calendar and time editor and turns the user's answer into an
 * optional value. A pick function creates a card, a shared helper puts it in a modal sheet and
 * waits, and the card's signals finish that sheet with a value or with nothing. The answer travels
 * as a variant, so the base card needs no knowledge of its type, and the pick function converts it
 * back.
 */
#include "platform/date_sheets.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "platform/sheets.h"

namespace quandrel {
namespace {

QString pickerWord(const char* ru, const char* en) {
    return AppLocalizations::current().pick(QString::fromUtf8(ru), QString::fromUtf8(en));
}

QString pickerDay(QDate day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

QCalendarWidget* pickerCalendar(QDate least, QDate most, QDate start) {
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("picker-calendar"));
    calendar->setLocale(AppLocalizations::current().locale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setGridVisible(false);
    // The bounds go in first and the start is clamped to them: day 3 with bounds 10 to 20 opens on
    // 10. The least day must not be after the most.
    calendar->setDateRange(least, most);
    calendar->setSelectedDate(qBound(least, start, most));
    return calendar;
}

// Shows the card over the window and waits; a null answer is a dismissal.
QCoro::Task<QVariant> pickerAnswer(PickerCard* card, QWidget* over) {
    auto* sheet = new ModalSheet(card);
    QObject::connect(card, &PickerCard::chosen, sheet, [sheet](const QVariant& v) { sheet->finish(v); });
    QObject::connect(card, &PickerCard::cancelled, sheet, [sheet] { sheet->finish(); });
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet, over);
    co_return co_await std::move(shown);
}

}  // namespace

PickerCard::PickerCard(const QString& name, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("picker-title"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _cancel = new QPushButton(pickerWord("Отмена", "Cancel"));
    _cancel->setObjectName(QStringLiteral("picker-cancel"));
    _choose = new QPushButton(pickerWord("Выбрать", "Choose"));
    _choose->setObjectName(QStringLiteral("picker-choose"));
    _choose->setDefault(true);
    buttons->addWidget(_cancel);
    buttons->addWidget(_choose);
    column->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, &PickerCard::cancelled);
    // The value is read at the click, when the derived card is complete; this constructor could
    // not call the pure virtual itself.
    connect(_choose, &QPushButton::clicked, this, [this] { Q_EMIT chosen(value()); });
}

void PickerCard::addPicker(QWidget* picker) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The button row stays last: each picker goes in just above it, so several stack in the order
    // they were added.
    column->insertWidget(column->count() - 1, picker);
}

DatePickerCard::DatePickerCard(QDate least, QDate most, QDate start, QWidget* parent, std::optional<QString> helpText)
    : PickerCard(QStringLiteral("date-picker"), helpText.value_or(pickerWord("Дата", "Date")), parent),
      _calendar(pickerCalendar(least, most, start)) {
    addPicker(_calendar);
    // A double click or Enter on a day takes it at once.
    connect(_calendar, &QCalendarWidget::activated, this, [this](QDate day) { Q_EMIT chosen(day); });
}

QVariant DatePickerCard::value() const { return _calendar->selectedDate(); }

TimePickerCard::TimePickerCard(QTime start, QWidget* parent)
    : PickerCard(QStringLiteral("time-picker"), pickerWord("Время", "Time"), parent), _edit(new QTimeEdit) {
    _edit->setObjectName(QStringLiteral("picker-time"));
    _edit->setDisplayFormat(QStringLiteral("HH:mm"));
    // Seconds are dropped to match the display, so 09:41:37 starts at 09:41. An invalid start
    // becomes noon.
    _edit->setTime(start.isValid() ? QTime(start.hour(), start.minute()) : QTime(12, 0));
    _edit->setWrapping(true);
    addPicker(_edit);
}

QVariant TimePickerCard::value() const { return _edit->time(); }

RangePickerCard::RangePickerCard(QDate least, QDate most, DayRange start, QWidget* parent)
    : PickerCard(QStringLiteral("range-picker"), pickerWord("Период", "Period"), parent),
      _calendar(pickerCalendar(least, most, start.last)),
      _line(new QLabel) {
    // The ends are clamped separately and then put in order: with bounds 5 to 25, a start of 28 to
    // 10 becomes 10 to 25.
    const QDate first = qBound(least, start.first, most), last = qBound(least, start.last, most);
    _range = {qMin(first, last), qMax(first, last)};
    _line->setObjectName(QStringLiteral("picker-range"));
    addPicker(_line);
    addPicker(_calendar);
    // Taps are taken from clicks, not selection changes, because the second tap may fall on the
    // day already selected and must still end the range.
    connect(_calendar, &QCalendarWidget::clicked, this, &RangePickerCard::tapDay);
    mark();
}

// Taps alternate between opening and closing a range. From a closed one, 12 gives 12 to 12, then 5
// gives 5 to 12, and a third tap on 20 starts again at 20 to 20. A day outside the bounds is
// ignored and leaves the turn unchanged.
void RangePickerCard::tapDay(QDate day) {
    if (!day.isValid() || day < _calendar->minimumDate() || day > _calendar->maximumDate()) return;
    if (!_open) {
        _range = {day, day};
    } else {
        _range = {qMin(_range.first, day), qMax(_range.first, day)};
    }
    _open = !_open;
    mark();
}

QString RangePickerCard::rangeText() const { return pickerDay(_range.first) + QStringLiteral(" — ") + pickerDay(_range.last); }

QVariant RangePickerCard::value() const { return QVariantList{_range.first, _range.last}; }

void RangePickerCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tint is stored in the calendar as fixed colours, so a new palette needs the days painted
    // again.
    if (event->type() == QEvent::PaletteChange) mark();
}

// The previous tint is removed before the new one is painted, or days that left the range would
// keep it. On the first call the remembered range holds null dates, so nothing is cleared.
void RangePickerCard::mark() {
    _line->setText(rangeText());
    // The days between are tinted with the look's own selection colour.
    for (QDate d = _marked.first; d.isValid() && d <= _marked.last; d = d.addDays(1))
        _calendar->setDateTextFormat(d, QTextCharFormat());
    QTextCharFormat between;
    between.setBackground(palette().color(QPalette::Highlight).lighter(160));
    between.setForeground(palette().color(QPalette::HighlightedText));
    for (QDate d = _range.first; d <= _range.last; d = d.addDays(1)) _calendar->setDateTextFormat(d, between);
    _marked = _range;
}

QCoro::Task<std::optional<QDate>> pickDate(QDate least, QDate most, QDate start, QWidget* over,
                                           std::optional<QString> helpText) {
    QCoro::Task<QVariant> asking = pickerAnswer(new DatePickerCard(least, most, start, nullptr, std::move(helpText)), over);
    const QVariant v = co_await std::move(asking);
    // A dismissed sheet gives an invalid variant, caught here before toDate would turn it into a
    // null date.
    if (!v.isValid() || v.isNull()) co_return std::nullopt;
    co_return v.toDate();
}

QCoro::Task<std::optional<QTime>> pickTime(QTime start, QWidget* over) {
    QCoro::Task<QVariant> asking = pickerAnswer(new TimePickerCard(start), over);
    const QVariant v = co_await std::move(asking);
    if (!v.isValid() || v.isNull()) co_return std::nullopt;
    co_return v.toTime();
}

QCoro::Task<std::optional<DayRange>> pickDateRange(QDate least, QDate most, DayRange start, QWidget* over) {
    QCoro::Task<QVariant> asking = pickerAnswer(new RangePickerCard(least, most, start), over);
    const QVariant v = co_await std::move(asking);
    const QVariantList days = v.toList();
    // A dismissal converts to an empty list, so the size check covers it.
    if (days.size() != 2) co_return std::nullopt;
    co_return DayRange{days[0].toDate(), days[1].toDate()};
}

}  // namespace quandrel
