#pragma once
// The views of answer lines: a typed line record to its view (`designedLine`), a text read by
// its shape (`plainLine`: sub-line, step, bullet, heading, label line or plain), the compact
// form of a line (`foldedLine`) and the label-and-value row `FigureRow`.
#include <QWidget>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"

class QVBoxLayout;

namespace quandrel {

class SpanText;

// Which view a text line became (tests and the gallery read it from the view's object name).
namespace lineView {
inline constexpr const char* plain = "answer-line-plain";
inline constexpr const char* rich = "answer-line-rich";
inline constexpr const char* labelled = "answer-line-labelled";
inline constexpr const char* sub = "answer-line-sub";
inline constexpr const char* heading = "answer-line-heading";
inline constexpr const char* lead = "answer-line-lead";
inline constexpr const char* step = "answer-line-step";
inline constexpr const char* bullet = "answer-line-bullet";
inline constexpr const char* term = "answer-line-term";
inline constexpr const char* note = "answer-line-note";
inline constexpr const char* formula = "answer-line-formula";
inline constexpr const char* dealRow = "answer-line-deal";
inline constexpr const char* figureRow = "answer-line-figure";
}  // namespace lineView

// The view of a typed line record; none for other lines.
[[nodiscard]] QWidget* designedLine(const AnswerLine& line, ChatScale scale);
// The view of a text by its shape; always one.
[[nodiscard]] QWidget* plainLine(const QString& text, ChatScale scale);
// The compact view of a line where there is one.
[[nodiscard]] QWidget* foldedLine(const AnswerLine& line, ChatScale scale);

// A label (with a note under it) and, at the right, a value and a change.
class FigureRow final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString label;
        std::optional<QString> value;
        QRgb valueColor = style::answerPalette.bright;
        std::optional<QString> change;
        bool falling = false;
        std::optional<QString> note;
    };
    FigureRow(Inputs inputs, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] const Inputs& inputs() const { return _in; }
    [[nodiscard]] SpanText* valueView() const { return _value; }
    [[nodiscard]] SpanText* changeView() const { return _change; }
    // The widths the value and the change take at a row width.
    [[nodiscard]] int valueWidthAt(int width) const;
    [[nodiscard]] int changeWidthAt(int width) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int place(int width, bool apply) const;
    Inputs _in;
    ChatScale _scale;
    SpanText* _label;
    SpanText* _note = nullptr;
    SpanText* _value = nullptr;
    SpanText* _change = nullptr;
};

// A rounded box tinted with a colour, holding a column of views.
class LineBox final : public QWidget {
    Q_OBJECT
public:
    LineBox(QColor fill, qreal radius, QMargins padding, QWidget* parent = nullptr);
    [[nodiscard]] QVBoxLayout* column() const { return _column; }
    [[nodiscard]] QColor fill() const { return _fill; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _fill;
    qreal _radius;
    QVBoxLayout* _column;
};

}  // namespace quandrel
