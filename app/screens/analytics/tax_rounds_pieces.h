#pragma once
// Pieces of the tax report and trade rounds screens: one currency's year totals, a line of
// coloured runs (the rounds' cards), and the period menus both title bars carry.
#include <QColor>
#include <QLabel>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/tax_fee_records.h"

class QMenu;

namespace quandrel {

class ReportTap;

// The tinted box of one currency's year totals.
[[nodiscard]] QWidget* taxTotalCard(const TaxReportCurrencyTotal& total);

// One run of a line: its text, its colour (none: the line's own) and weight.
struct LineRun {
    QString text;
    std::optional<QColor> colour;
    int weight = 400;
};
// A wrapping line of runs, each in its own colour and weight; no run is read as markup. The plain
// text is the label's accessible name.
[[nodiscard]] QLabel* runLine(const std::vector<LineRun>& runs, qreal size, QColor base);
[[nodiscard]] QString runsPlain(const std::vector<LineRun>& runs);

// A title-bar button reading its current choice, opening a menu of checked choices.
class ChoiceMenuButton final : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        int value;
        QString label;
    };
    ChoiceMenuButton(QString face, std::vector<Choice> choices, int current, std::function<void(int)> onChoose,
                     QWidget* parent = nullptr);
    [[nodiscard]] QString face() const { return _face; }
    [[nodiscard]] QMenu* menu() const { return _menu; }
    void open();
    void choose(int value);

private:
    QString _face;
    std::function<void(int)> _onChoose;
    QMenu* _menu;
    ReportTap* _button;
};

}  // namespace quandrel
