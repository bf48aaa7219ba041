#include "shell/chat/current/answer_card.h"

#include <QPainter>
#include <QResizeEvent>

namespace quandrel {

struct StepGrid::Placed {
    QWidget* view = nullptr;
    QRect box;
};

AnswerCard::AnswerCard(AnswerCardFields fields, ChatScale scale, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _scale(scale), _shown(_fields.answer) {}

QString AnswerCard::copyText() const { return {}; }

void AnswerCard::paintEvent(QPaintEvent*) {}

StepGrid::StepGrid(QList<IntentStep> steps, bool, std::function<void(const IntentStep&)>, QList<QWidget*>, int markButtons,
                   ChatScale scale, QWidget* parent)
    : QWidget(parent), _steps(std::move(steps)), _markButtons(markButtons), _scale(scale) {}

QList<QList<int>> StepGrid::groupsFor(const QList<qreal>&, qreal) { return {}; }
bool StepGrid::marksFitBeside(qreal, qreal, int, ChatScale) { return false; }
int StepGrid::heightForWidth(int) const { return 0; }
QSize StepGrid::sizeHint() const { return {}; }
QSize StepGrid::minimumSizeHint() const { return {}; }
void StepGrid::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }
QList<StepGrid::Placed> StepGrid::place(int) const { return {}; }
qreal StepGrid::labelWidth(int) const { return 0; }

QWidget* relatedSteps(const QList<IntentStep>&, bool, std::function<void(const IntentStep&)>, ChatScale, QWidget* parent) {
    return new QWidget(parent);
}

}  // namespace quandrel
