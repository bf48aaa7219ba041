#pragma once
// The frames the analytics hub opens for selling health and crafts, and the card of one craft
// candidate. The selling-health frame makes a tab's state when its page comes into view and
// drops it when the page leaves, so a tab shown again loads afresh.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "models/craft_records.h"
#include "platform/app_context.h"

class QTabBar;

namespace quandrel {

class AppBar;
class CraftAdvisorTab;
class HealthTab;
class KitButton;
class Pager;

// One candidate; every dollar figure goes through the given formatter and an absent amount
// reads "no price data". While busy its prepare button shows a spinner and cannot be pressed.
class CraftCandidateCard final : public QWidget {
    Q_OBJECT
public:
    CraftCandidateCard(const AppContext& context, const CraftCandidate& candidate, std::function<QString(double)> usd,
                       bool busy, std::function<void()> prepare, QWidget* parent = nullptr);
    [[nodiscard]] KitButton* prepareButton() const { return _prepare; }
    // The texts of the output chips, in order ("+n" last when outputs were left out).
    [[nodiscard]] QStringList chipTexts() const { return _chips; }

    // The share of the outcomes that carry a price, as a whole percent; none when it is full
    // enough (0.999 and up) to need no warning.
    [[nodiscard]] static std::optional<int> pricedWarningPercent(double pricedProbability);

private:
    KitButton* _prepare;
    QStringList _chips;
};

class SellingHealthScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    explicit SellingHealthScreen(const AppContext& context, QWidget* parent = nullptr);
    ~SellingHealthScreen() override;

    [[nodiscard]] QTabBar* tabs() const { return _tabs; }
    [[nodiscard]] Pager* pages() const { return _pager; }
    // The state of a tab while its page is on screen; null otherwise.
    [[nodiscard]] HealthTab* tab(int index) const;
    void showTab(int index);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pageAt(int index);
    void drop(int index);
    void nameTabs();
    [[nodiscard]] bool insidePages(QObject* watched) const;

    AppContext _ctx;
    AppBar* _bar;
    QTabBar* _tabs;
    Pager* _pager;
    std::array<QPointer<HealthTab>, kTabCount> _states;
    // A press on the pages that may turn into a sideways swipe.
    struct Swipe {
        bool pressed = false;
        bool taken = false;
        bool settling = false;  // our own letting-go is on its way
        QPointF from;
        QPointF last;
        quint64 lastMs = 0;
        qreal velocity = 0;
    } _swipe;
};

class CraftAdvisorScreen final : public QWidget {
    Q_OBJECT
public:
    explicit CraftAdvisorScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] CraftAdvisorTab* advisor() const { return _tab; }

private:
    AppBar* _bar;
    CraftAdvisorTab* _tab;
};

}  // namespace quandrel
