#pragma once
// The buy board's side of the purchase run: the toggle on each deal row and the bar under the
// list that starts or continues the run.
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "models/buy_recommendation.h"
#include "platform/app_context.h"
#include "screens/buy/buy_board_rows.h"

class QLabel;

namespace quandrel {

class KitButton;

// Nothing is shown for a deal that cannot become a run item.
class BuyQueueToggle final : public QToolButton {
    Q_OBJECT
public:
    BuyQueueToggle(const AppContext& context, BuyRecommendation recommendation, QWidget* parent = nullptr);
    [[nodiscard]] bool queued() const { return _queued; }
    [[nodiscard]] bool usable() const { return _usable; }

private:
    void press();
    void follow();
    void refresh();
    AppContext _ctx;
    BuyRecommendation _rec;
    bool _usable = false;
    bool _queued = false;
};

class BuyQueueDock final : public QWidget {
    Q_OBJECT
public:
    // How the run's page opens; true when it was taken. The board passes the in-app opener.
    using OpenPage = std::function<bool(const QUrl&)>;
    BuyQueueDock(const AppContext& context, OpenPage openInApp, QWidget* parent = nullptr);
    [[nodiscard]] QString lineText() const;
    [[nodiscard]] KitButton* startButton() const { return _start; }
    [[nodiscard]] KitButton* clearButton() const { return _clear; }
    void startRun();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    AppContext _ctx;
    OpenPage _openInApp;
    QLabel* _line = nullptr;
    KitButton* _start = nullptr;
    KitButton* _clear = nullptr;
};

// The in-app opener of the run's pages: the venue browser in queue mode with the bar.
bool openBuyRunPage(const AppContext& context, QWidget* from, const QUrl& page);

}  // namespace quandrel
