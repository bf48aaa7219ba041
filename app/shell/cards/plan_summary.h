#pragma once
// The plan summary of a budget plan (spend, copies, profit by fact, forecast, return, then the
// pick and the money left over) and the answer fold "Как это работает" that opens to its lines.
#include <QWidget>
#include <functional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"

class QVBoxLayout;

namespace quandrel {

class IconView;

class PlanSummary final : public QWidget {
    Q_OBJECT
public:
    PlanSummary(PlanSummaryLine line, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] QStringList figureLabels() const;
    [[nodiscard]] QString footText() const { return _foot; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild(int columns);
    PlanSummaryLine _line;
    ChatScale _scale;
    QVBoxLayout* _layout;
    QWidget* _grid = nullptr;
    int _columns = 0;
    QString _foot;
};

class AnswerFold final : public QWidget {
    Q_OBJECT
public:
    using LineView = std::function<QWidget*(const AnswerLine&)>;
    AnswerFold(FoldLine line, ChatScale scale, LineView lineView, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] QWidget* toggleRow() const { return _toggle; }
    [[nodiscard]] QWidget* body() const { return _body; }
    void toggle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FoldLine _line;
    LineView _lineView;
    bool _open = false;
    QWidget* _toggle;
    IconView* _icon;
    QWidget* _body = nullptr;
};

}  // namespace quandrel
