#pragma once
// Two one-tap feedback lines: why a buy row was not bought, and whether the monthly report was
// any good. Each shows the new choice at once, is inert while saving and puts the previous
// choice back, with the server's message, when the save is refused.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app_context.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "utils/json.h"

class QVBoxLayout;

namespace quandrel {

class ApiClient;

// The buy-row answers of one signed-in user, shared by every buy-row line. They belong to the
// sign-out generation they were loaded in: a new generation starts empty and loads again.
class BuyRowAnswers final : public Holder {
    Q_OBJECT
public:
    struct Reason {
        QString id;
        QString text;
    };
    explicit BuyRowAnswers(StateScope& scope);

    // Starts the one load of this generation; later calls do nothing. Never fails.
    void load(std::shared_ptr<ApiClient> client);
    [[nodiscard]] const std::vector<Reason>& reasons() const;
    // None until the load has ended.
    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool unavailable() const;
    [[nodiscard]] std::optional<QString> answerFor(const QString& marketHashName) const;
    // Sets (or, with none, removes) the answer of a skin and tells the lines; with a generation,
    // only while it is still the current one.
    void put(const QString& marketHashName, const std::optional<QString>& reason,
             std::optional<quint64> generation = std::nullopt);
    [[nodiscard]] quint64 generation() const;
    [[nodiscard]] static std::vector<Reason> defaultReasons();

private:
    struct State {
        std::vector<Reason> reasons = defaultReasons();
        std::optional<std::map<QString, QString>> answers;
        bool unavailable = false;
        bool started = false;
    };
    State& current() const;
    QCoro::Task<> run(std::shared_ptr<ApiClient> client, quint64 generation);
    StateScope& _scope;
    mutable quint64 _generation = 0;
    mutable State _state;
    LastFigures::ClearRegistration _clear;
};

// Under a buy recommendation: "Не купили? Почему:" and the reasons.
class BuyRowAnswerLine final : public QWidget {
    Q_OBJECT
public:
    BuyRowAnswerLine(AppContext context, QString marketHashName, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void redraw();
    QCoro::Task<> press(QString reasonId);
    AppContext _ctx;
    QString _name;
    bool _busy = false;
    QVBoxLayout* _column = nullptr;
};

// Under the monthly report: thumbs up or down, and after a thumbs down what was wrong.
class MonthRatingLine final : public QWidget {
    Q_OBJECT
public:
    using Reasons = std::vector<std::pair<QString, QString>>;  // id, text, in display order
    MonthRatingLine(AppContext context, QString month, std::optional<Json> rating, Reasons reasons,
                    QWidget* parent = nullptr);
    // New inputs reset the choice only for another month or another rating object.
    void setInputs(QString month, std::optional<Json> rating, Reasons reasons);
    [[nodiscard]] const std::optional<QString>& verdict() const { return _verdict; }
    [[nodiscard]] const std::optional<QString>& reason() const { return _reason; }
    [[nodiscard]] bool busy() const { return _busy; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void readRating();
    void redraw();
    QCoro::Task<> save(QString verdict, std::optional<QString> reasonId);
    AppContext _ctx;
    QString _month;
    std::optional<Json> _rating;
    Reasons _reasons;
    std::optional<QString> _verdict;
    std::optional<QString> _reason;
    bool _busy = false;
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
