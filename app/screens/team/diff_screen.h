#pragma once
// One changed file of a proposal as its diff: fixed-height coloured rows painted only as they
// come into view, old and new line numbers, the width capped for one enormous line.
#include <QAbstractScrollArea>
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/team_proposals.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/team/diff_reader.h"

class QScrollArea;

namespace quandrel {

class AppBar;

class DiffView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 19;
    static constexpr int kWidestUnits = 600;
    explicit DiffView(std::vector<DiffLine> lines, QWidget* parent = nullptr);
    [[nodiscard]] const std::vector<DiffLine>& lines() const { return _lines; }
    // The content width for a view this wide: the longest line, capped at 600 units, and the gutters.
    [[nodiscard]] int contentWidth(int available) const;
    [[nodiscard]] static QFont rowFont();
    // The rows painted by the last paint (the ones in view).
    [[nodiscard]] std::pair<int, int> paintedRows() const { return _painted; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void placeBars();
    std::vector<DiffLine> _lines;
    int _longest = 0;
    std::pair<int, int> _painted{0, -1};
};

class DiffScreen final : public QWidget {
    Q_OBJECT
public:
    DiffScreen(const AppContext& context, qint64 number, ChangedFile file, QWidget* parent = nullptr);
    [[nodiscard]] std::optional<FileDiff> diff() const;
    [[nodiscard]] const std::vector<DiffLine>& lines() const;
    [[nodiscard]] std::optional<QString> errorText() const;
    QCoro::Task<> load();

private:
    // The answer and its lines, read together.
    struct Shown {
        FileDiff diff;
        std::vector<DiffLine> lines;
    };
    QCoro::Task<Shown> fetch();
    void rebuild();
    AppContext _ctx;
    qint64 _number;
    ChangedFile _file;
    QWidget* _body = nullptr;
    Reading<Shown> _read{this};
};

}  // namespace quandrel
