#pragma once
// The back-test and the scenario comparison inside the floor editor: the editor's floor tried
// on the item's recent history, and two or three floor/step pairs tried side by side with the
// best one marked. Nothing here changes the item.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "platform/app_context.h"

class QLabel;
class QVBoxLayout;

namespace quandrel {

class EditFloorDialog;
class KitButton;
class IconButton;
class TextField;

// One scenario of the last comparison: what was sent and what came back.
struct CompareRunResult {
    qint64 floorMinor = 0;
    qint64 stepMinor = 0;
    PolicySimulationResult result;
};

// The index of the best result: the greatest estimated margin among its lines in the editor's
// currency (margins of other currencies are not comparable); the earlier one on a tie; none when
// no result has a margin in that currency.
[[nodiscard]] std::optional<int> bestResultIndex(const std::vector<CompareRunResult>& results,
                                                 const QString& currency);

// The sale probability box, full or compact; nothing without a score.
class SaleProbabilityBadge final : public QWidget {
    Q_OBJECT
public:
    SaleProbabilityBadge(const SaleProbabilityScore& score, bool compact, QWidget* parent = nullptr);
};

// One back-test answer.
class PolicySimulationPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PolicySimulationPanel(const PolicySimulationResult& result, QWidget* parent = nullptr);
};

// The comparison's cards side by side, scrolling sideways.
class PolicyComparisonResultsRow final : public QWidget {
    Q_OBJECT
public:
    PolicyComparisonResultsRow(const std::vector<CompareRunResult>& results, const QString& currency,
                               QWidget* parent = nullptr);
};

// The editor's section between the outside price hint and the option rows.
class PolicyBacktestSection final : public QWidget {
    Q_OBJECT
public:
    PolicyBacktestSection(AppContext context, EditFloorDialog& editor, QWidget* parent = nullptr);
    ~PolicyBacktestSection() override;

    [[nodiscard]] bool isBacktesting() const { return _backtesting; }
    [[nodiscard]] bool isComparing() const { return _comparing; }
    [[nodiscard]] int scenarioCount() const { return int(_scenarios.size()); }
    [[nodiscard]] const std::optional<PolicySimulationResult>& backtestResult() const { return _result; }
    [[nodiscard]] const std::optional<std::vector<CompareRunResult>>& comparisonResults() const { return _results; }

    void backtest();
    void compare();
    void addScenario();
    void removeScenario(int index);
    // The editor's saving flag changes what may start.
    void refreshControls();

    static constexpr int kMaxScenarios = 3;

private:
    struct Scenario {
        QWidget* box = nullptr;
        TextField* floor = nullptr;
        TextField* step = nullptr;
        IconButton* remove = nullptr;
    };
    QCoro::Task<> runBacktest(std::optional<qint64> count, qint64 floor);
    QCoro::Task<> runCompare(std::optional<qint64> count, std::vector<std::pair<qint64, qint64>> runs);
    void appendScenario(const QString& floorText, const QString& stepText);
    void showBacktest();
    void showComparison();

    AppContext _context;
    EditFloorDialog& _editor;
    bool _backtesting = false;
    bool _comparing = false;
    std::optional<PolicySimulationResult> _result;
    std::optional<QString> _backtestError;
    std::vector<Scenario> _scenarios;
    std::optional<std::vector<CompareRunResult>> _results;
    std::optional<QString> _compareError;

    KitButton* _backtestButton = nullptr;
    QLabel* _backtestErrorView = nullptr;
    QVBoxLayout* _resultSlot = nullptr;
    QVBoxLayout* _scenarioList = nullptr;
    KitButton* _addButton = nullptr;
    KitButton* _compareButton = nullptr;
    QLabel* _compareErrorView = nullptr;
    QVBoxLayout* _resultsSlot = nullptr;
};

}  // namespace quandrel
