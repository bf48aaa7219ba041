#pragma once
// The head of the approval wait: the sign, the title in the brand gradient, the user's
// e-mail, what the approval needs, and the progress over the four steps.
#include <QWidget>

namespace quandrel {

class PendingHero final : public QWidget {
    Q_OBJECT
public:
    PendingHero(const QString& email, int stepsDone, int total, bool allIn, QWidget* parent = nullptr);
    [[nodiscard]] QString countText() const;
    [[nodiscard]] const QString& iconName() const { return _icon; }

private:
    int _done, _total;
    QString _icon;
};

// The progress bar: a track filled from the left with the gradient to the fraction.
class GradientBar final : public QWidget {
    Q_OBJECT
public:
    explicit GradientBar(qreal fraction, QWidget* parent = nullptr);
    [[nodiscard]] qreal fraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal _fraction;
};

}  // namespace quandrel
