#pragma once
// "Что это значит": asks the server what one line of an account's bot log means and whose move
// it is. The request starts when the dialog is first shown; a closed dialog drops its answer.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/line_explanation.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace quandrel {

class ClampedText;
struct TextStyle;

using ExplainFn = std::function<QCoro::Task<std::optional<LineExplanation>>(QString)>;

// The current client's explainLine, taken at the moment of each call.
[[nodiscard]] ExplainFn apiExplainLine(const AppContext& context);

// The whose-move line for an action and whether it is the warning one.
[[nodiscard]] QString whoseMoveText(const QString& action);
[[nodiscard]] bool whoseMoveIsWarning(const QString& action);

class ExplainLineDialog final : public QWidget {
    Q_OBJECT
public:
    ExplainLineDialog(ExplainFn explain, QString line, QWidget* parent = nullptr);

    enum class Stage { pending, explained, unknown, failed };
    [[nodiscard]] Stage stage() const { return _stage; }
    // The texts under the line, top to bottom, once answered.
    [[nodiscard]] QStringList answerTexts() const;
    [[nodiscard]] QString shownLine() const;
    [[nodiscard]] QStringList shownRows() const;

    // As wide as kWidth where the window allows, narrower on a narrow window.
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kWidth = 460;
    static constexpr int kLineRows = 4;

Q_SIGNALS:
    void closed();

private:
    void showAnswer(const std::optional<LineExplanation>& answer);
    void showFailure();
    QLabel* addText(const QString& text, const TextStyle& style, const QColor& color);

    ExplainFn _explain;
    QString _line;
    ClampedText* _lineLabel = nullptr;
    QProgressBar* _progress = nullptr;
    QVBoxLayout* _answer = nullptr;
    QList<QLabel*> _texts;
    Stage _stage = Stage::pending;
    Reading<std::optional<LineExplanation>> _read{this};
};

QCoro::Task<> showLineExplanation(ExplainFn explain, QString line, QWidget* over = nullptr);

}  // namespace quandrel
