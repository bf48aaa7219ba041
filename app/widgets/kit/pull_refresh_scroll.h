#pragma once
// A scrolling column that asks for a refresh when pulled down past its top: a drag down from
// the top or the wheel turned on past it. The host answers with setRefreshing(true) and turns
// it off when its load ends; a spinner shows at the top meanwhile.
#include <QScrollArea>

namespace quandrel {

class Spinner;

class PullRefreshScroll final : public QScrollArea {
    Q_OBJECT
public:
    // How far past the top a pull must go, in logical pixels.
    static constexpr int kPullDistance = 64;

    explicit PullRefreshScroll(QWidget* parent = nullptr);
    void setRefreshing(bool on);
    [[nodiscard]] bool isRefreshing() const { return _refreshing; }

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pulled(int distance);
    void placeSpinner();

    Spinner* _spinner;
    bool _refreshing = false;
    bool _dragging = false;
    int _pressY = 0;
    int _wheelPull = 0;
};

}  // namespace quandrel
