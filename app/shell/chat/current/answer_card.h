#pragma once
// One answer card of the dorudod inside a conversation: the section's sign, the title typed in,
// an optional pin, the answer lines, an optional note, the step buttons and the marks (thumbs
// and copy). The card only draws and reports taps to the callbacks it is given.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"
#include "shell/chat/kit/answer_lines.h"

namespace quandrel {

struct AnswerCardFields {
    IntentAnswer answer;
    bool stepsLocked = false;
    std::function<void(const IntentStep& step)> onStep;
    std::function<void()> onPin;                 // none: no pin button
    QString note;                                // the entry's summary in the question's language
    std::function<void(bool good)> onThumb;      // none: no thumbs
    std::optional<bool> thumb;                   // the verdict already given
    OpenPage openPage;
};

class AnswerCard final : public QWidget {
    Q_OBJECT
public:
    // The scale is that of the place the card stands in (ChatScale::of of its future parent).
    AnswerCard(AnswerCardFields fields, ChatScale scale, QWidget* parent = nullptr);

    [[nodiscard]] const AnswerCardFields& fields() const { return _fields; }
    // The text the copy mark puts on the clipboard: the shown answer as text, with the note.
    [[nodiscard]] QString copyText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnswerCardFields _fields;
    ChatScale _scale;
    IntentAnswer _shown;
};

// The steps of a handheld card in two columns: pairs of short labels side by side, a long one
// across, and the marks beside the last step when they fit.
class StepGrid final : public QWidget {
    Q_OBJECT
public:
    StepGrid(QList<IntentStep> steps, bool stepsLocked, std::function<void(const IntentStep&)> onStep,
             QList<QWidget*> marks, int markButtons, ChatScale scale, QWidget* parent = nullptr);

    // Groups of step indexes for a width: one index stands alone, two form a pair. Exposed so the
    // walk can be checked without laying out widgets.
    [[nodiscard]] static QList<QList<int>> groupsFor(const QList<qreal>& labelWidths, qreal width);
    // Whether the marks fit beside a last single step of that label width.
    [[nodiscard]] static bool marksFitBeside(qreal labelWidth, qreal width, int markButtons, ChatScale scale);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed;
    [[nodiscard]] QList<Placed> place(int width) const;
    [[nodiscard]] qreal labelWidth(int index) const;
    QList<IntentStep> _steps;
    QList<QWidget*> _pills;
    QWidget* _marks = nullptr;  // a compact row, or none
    int _markButtons = 0;
    ChatScale _scale;
};

// The related steps under a said text: "По теме:" and one plain pill per step.
[[nodiscard]] QWidget* relatedSteps(const QList<IntentStep>& steps, bool stepsLocked,
                                    std::function<void(const IntentStep&)> onStep, ChatScale scale,
                                    QWidget* parent = nullptr);

}  // namespace quandrel
