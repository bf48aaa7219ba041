#pragma once
// The business report's pieces: the period bar, the framed section, and the sections that draw
// one report, each as plain figure lines under its title. A section with nothing to show is none.
#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/business_report.h"

class QVariantAnimation;

namespace quandrel {

// A 2 px line under a control; while busy an accent band runs along it.
class BusyLine final : public QWidget {
    Q_OBJECT
public:
    explicit BusyLine(bool busy = false, QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    bool _busy;
    qreal _phase = 0;
    QVariantAnimation* _anim;
};

// The three periods of the report ("biz-period-7", "-30", "-90"); a tap on any segment calls the
// pick action with its days, the one shown included (the screen ignores that one).
class PeriodPills final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kDays{7, 30, 90};
    PeriodPills(int days, bool busy, std::function<void(int)> onPick, QWidget* parent = nullptr);
    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool busy() const { return _line->busy(); }
    [[nodiscard]] QAbstractButton* segment(int days) const;

private:
    int _days;
    BusyLine* _line;
};

// The framed panel of one section: its heading, a muted subtitle and the content; named by key.
class BusinessSection final : public QWidget {
    Q_OBJECT
public:
    BusinessSection(const QString& title, const QString& subtitle, QWidget* content, const QString& key,
                    QWidget* parent = nullptr);
};

// "3 мая" of an ISO date; the text itself when it does not read as one.
[[nodiscard]] QString businessDayText(const QString& isoDate);
// "3–9 мар", or "29 мар – 4 апр" across months, of the week starting on an ISO date.
[[nodiscard]] QString businessWeekText(const QString& isoDate);
// A signed percentage with one decimal; "—" when missing.
[[nodiscard]] QString businessPct(std::optional<double> percent);
// Days with one decimal below 10, whole from 10, then " дн."; "—" when missing.
[[nodiscard]] QString businessDays(std::optional<double> days);

// The sections, each from the whole report (none: nothing to show, no room taken).
[[nodiscard]] QWidget* businessHeadline(const BusinessReport& report);
[[nodiscard]] QWidget* businessCalendar(const BusinessReport& report);
[[nodiscard]] QWidget* businessFlow(const BusinessReport& report);
[[nodiscard]] QWidget* businessTurnover(const BusinessReport& report);
[[nodiscard]] QWidget* businessGroups(const QString& title, const QString& subtitle, const std::vector<RoundGroup>& groups,
                                      const std::function<QString(const QString&)>& labelOf, const QString& currency,
                                      const QString& key);
[[nodiscard]] QWidget* businessCohorts(const BusinessReport& report);
[[nodiscard]] QWidget* businessSkins(const BusinessReport& report);
[[nodiscard]] QWidget* businessForecast(const BusinessReport& report);
[[nodiscard]] QWidget* businessExactness(const BusinessReport& report);
// One plain line per entry of a list the server wrote; none for an empty list.
[[nodiscard]] QWidget* businessTextList(const QString& title, const QString& subtitle, const QStringList& lines,
                                        const QString& key);

}  // namespace quandrel
