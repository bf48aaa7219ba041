#pragma once
// The operators' fold with one challenger ranker's shadow day: what it would have picked, the
// money that would have laid out against the rules, how far it agrees with them, the inputs
// behind its choices and what the rules took that it did not. It never buys or reorders.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/money_insights.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class ChallengerShadowPanel final : public QWidget {
    Q_OBJECT
public:
    // Completes with the ranker's shadow or fails with the API's error type.
    using Loader = std::function<QCoro::Task<ChallengerShadow>(QString ranker)>;
    explicit ChallengerShadowPanel(Loader loader, QWidget* parent = nullptr);

    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] const QString& ranker() const { return _ranker; }
    [[nodiscard]] QStringList tabs() const;
    void toggle();
    void choose(const QString& ranker);

    // Whole roubles, halves away from zero, groups of three split by a plain space, then " ₽".
    [[nodiscard]] static QString rubText(double roubles);
    [[nodiscard]] static QString headline(const ChallengerShadow& shadow);

protected:
    void changeEvent(QEvent* e) override;

private:
    void redraw();
    Loader _loader;
    bool _open = false;
    QString _ranker = QStringLiteral("learned-v1");
    Reading<ChallengerShadow> _read{this};
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
