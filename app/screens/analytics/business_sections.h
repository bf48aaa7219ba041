#pragma once
// The business report's pieces: the period bar, the framed section, figure tiles and their grid,
// and the sections that draw one report. A section with nothing to show is none.
#include <QAbstractButton>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/business_report.h"
#include "platform/app_context.h"

class QVariantAnimation;

namespace quandrel {

class ClampedText;
class NeonFigure;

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
// pick action with its days, the one shown included (the screen ignores that one). A new period
// moves the fill over to its segment.
class PeriodPills final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kDays{7, 30, 90};
    PeriodPills(int days, bool busy, std::function<void(int)> onPick, QWidget* parent = nullptr);
    void setDays(int days);
    void setBusy(bool busy) { _line->setBusy(busy); }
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
// Days with one decimal below 10, whole from 10, then " дн."; "—" when missing or not finite.
[[nodiscard]] QString businessDays(std::optional<double> days);

// A figure tile: the value as a small neon figure (shrunk to fit, never grown), a muted label of
// at most two lines and an optional bold sub-line; an optional tooltip.
class BusinessFig final : public QWidget {
    Q_OBJECT
public:
    BusinessFig(const QString& value, const QString& label, QRgb valueColor, std::optional<QString> sub = std::nullopt,
                std::optional<QRgb> subColor = std::nullopt, std::optional<QString> tooltip = std::nullopt,
                QWidget* parent = nullptr);
    [[nodiscard]] QString value() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] std::optional<QString> subLine() const { return _sub; }
    [[nodiscard]] QRgb valueColor() const { return _valueColor; }
    [[nodiscard]] QRgb subColor() const { return _subColor; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb _valueColor;
    std::optional<QString> _sub;
    QRgb _subColor;
    NeonFigure* _figure;
    ClampedText* _label;
};

// Figure tiles four a row from 520 px, two below, 8 px apart; rows as high as their tallest tile.
class BusinessFigGrid final : public QWidget {
    Q_OBJECT
public:
    explicit BusinessFigGrid(const std::vector<BusinessFig*>& figs, QWidget* parent = nullptr);
    [[nodiscard]] static int columnsFor(int width);
    [[nodiscard]] const std::vector<BusinessFig*>& figs() const { return _figs; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int place(int width, bool apply) const;
    std::vector<BusinessFig*> _figs;
};

// One block of a list section, painted as one widget: a bold title with its value at the right,
// a muted detail that wraps, and under them a bar whose parts fill shares of the width from the
// left, with an optional right-aligned text column.
struct BusinessBarPart {
    double fraction = 0;
    QColor color;
};
// The parts as drawn: non-finite or negative shares as 0, their sum kept within 1.
[[nodiscard]] std::vector<BusinessBarPart> businessBarShown(const std::vector<BusinessBarPart>& parts);

struct BusinessBlock {
    QString title;
    QString value;
    std::optional<QRgb> valueTone;  // none: muted, not as a figure
    QString detail;
    std::vector<BusinessBarPart> bar;
    int barHeight = 5;
    std::optional<QString> barText;
    int barTextColumn = 0;
};

// A row painted as one widget whose height follows its width: each width's height is worked out
// once, and a change of look or font lays the row out anew.
class BusinessLaidRow : public QWidget {
    Q_OBJECT
public:
    explicit BusinessLaidRow(QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    [[nodiscard]] virtual int measure(int width) const = 0;
    // Drops what was laid out for the old look.
    virtual void forget() = 0;

private:
    mutable QHash<int, int> _heights;
};

class BusinessBlockRow final : public BusinessLaidRow {
    Q_OBJECT
public:
    explicit BusinessBlockRow(BusinessBlock block, QWidget* parent = nullptr);
    ~BusinessBlockRow() override;
    [[nodiscard]] const BusinessBlock& block() const { return _block; }
    [[nodiscard]] std::vector<BusinessBarPart> shownBar() const { return businessBarShown(_block.bar); }

protected:
    void paintEvent(QPaintEvent*) override;
    [[nodiscard]] int measure(int width) const override;
    void forget() override;

private:
    struct Laid;
    [[nodiscard]] const Laid& laid(int width) const;
    BusinessBlock _block;
    mutable std::unique_ptr<Laid> _laid;
};

// One stage of the money path: the label and its muted detail (two lines at most), the amount at
// the right, and under them a bar filled over the fraction in the row's colour.
class BusinessFlowRow final : public BusinessLaidRow {
    Q_OBJECT
public:
    BusinessFlowRow(QString label, QString detail, QString amount, double fraction, QRgb color, bool sub,
                    QWidget* parent = nullptr);
    ~BusinessFlowRow() override;
    [[nodiscard]] const QString& label() const { return _label; }
    [[nodiscard]] const QString& detail() const { return _detail; }
    [[nodiscard]] const QString& amount() const { return _amount; }
    // Kept within 0 … 1; 0 when not a finite number.
    [[nodiscard]] double fraction() const;
    [[nodiscard]] QRgb color() const { return _color; }
    [[nodiscard]] bool isSub() const { return _sub; }

protected:
    void paintEvent(QPaintEvent*) override;
    [[nodiscard]] int measure(int width) const override;
    void forget() override;

private:
    struct Laid;
    [[nodiscard]] const Laid& laid(int width) const;
    QString _label, _detail, _amount;
    double _fraction;
    QRgb _color;
    bool _sub;
    mutable std::unique_ptr<Laid> _laid;
};

// The sections, each from the whole report (none: nothing to show, no room taken). The calendar
// is in business_calendar.h.
[[nodiscard]] QWidget* businessHeadline(const BusinessReport& report);
[[nodiscard]] QWidget* businessFlow(const BusinessReport& report);
[[nodiscard]] QWidget* businessTurnover(const BusinessReport& report);
[[nodiscard]] QWidget* businessGroups(const QString& title, const QString& subtitle, const std::vector<RoundGroup>& groups,
                                      const std::function<QString(const QString&)>& labelOf, const QString& currency,
                                      const QString& key);
[[nodiscard]] QWidget* businessCohorts(const BusinessReport& report);
[[nodiscard]] QWidget* businessSkins(const AppContext& context, const BusinessReport& report);
[[nodiscard]] QWidget* businessForecast(const BusinessReport& report);
[[nodiscard]] QWidget* businessExactness(const BusinessReport& report);
// One plain line per entry of a list the server wrote; none for an empty list.
[[nodiscard]] QWidget* businessTextList(const QString& title, const QString& subtitle, const QStringList& lines,
                                        const QString& key);

}  // namespace quandrel
