#pragma once
// What the setup wizard's steps share: the step's scrolling column that is built again from the
// step's state, the "Step N of 4" line, headings, texts, the error line and the tip row.
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quandrel {

// A step: a centred scrolling column at most 640 px wide. render() builds the column from the
// step's state; it runs again on a change of look or language.
class WizardStepView : public QWidget {
    Q_OBJECT
protected:
    explicit WizardStepView(const QString& name, QWidget* parent = nullptr);
    virtual void render() = 0;
    [[nodiscard]] QVBoxLayout* column() const { return _column; }
    // Empties the column; the kept widgets (inputs whose text must survive) are taken out, not deleted.
    void clear(std::initializer_list<QWidget*> keep = {});
    // Scrolls this render's widget (an error line) into view once it is laid out.
    void reveal(QWidget* widget);

private:
    QScrollArea* _scroll;
    QVBoxLayout* _column;
    QPointer<QWidget> _reveal;
    std::optional<int> _restoreTo;
};

[[nodiscard]] QLabel* wizardStepLine(int step);
[[nodiscard]] QLabel* wizardHeading(const QString& text);
[[nodiscard]] QLabel* wizardText(const QString& text);
[[nodiscard]] QLabel* wizardError(const QString& text);

// An icon (20 px, accent) and a wrapping text beside it, top-aligned.
class WizardTipRow final : public QWidget {
    Q_OBJECT
public:
    WizardTipRow(const QString& iconName, const QString& text, QWidget* parent = nullptr);
};

}  // namespace quandrel
