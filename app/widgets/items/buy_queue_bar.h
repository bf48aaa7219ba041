#pragma once
// The bar at the bottom of the venue browser during a purchase run: the skin to buy now with
// its target figures, its page, bought / skip / pause, and a check every few seconds whether
// the skin has been bought on Lis-skins, moving on by itself when it has.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <functional>

#include "models/buy_queue.h"
#include "platform/app_context.h"

class QLabel;
class QTimer;

namespace quandrel {

class ClampedText;
class KitButton;

// The Lis-skins page of a skin: the cached direct link, else the market search page.
[[nodiscard]] QUrl lisSkinsUriFor(const AppContext& context, const QString& name);
// The item's own address when it is https on a known venue host, else its Lis-skins page.
[[nodiscard]] QUrl buyUriFor(const AppContext& context, const BuyQueueItem& item);

class BuyQueueBar final : public QWidget {
    Q_OBJECT
public:
    using OnOpen = std::function<void(const QString& name, const QUrl& page)>;
    using Clock = std::function<QDateTime()>;  // UTC

    BuyQueueBar(const AppContext& context, OnOpen onOpen, QWidget* parent = nullptr);
    ~BuyQueueBar() override;

    static constexpr std::chrono::milliseconds kCheckInterval{5000};
    static constexpr qint64 kLookBackSeconds = 60;
    static void setCheckIntervalForTests(std::chrono::milliseconds interval);
    void setClockForTests(Clock clock) { _clock = std::move(clock); }

    [[nodiscard]] bool checking() const { return _checking; }
    // What the bar shows now, for tests and the gallery.
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString watchingText() const;
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] QString finishedText() const;
    [[nodiscard]] QList<KitButton*> buttons() const;

    void openCurrent();
    // One tick of the purchase check.
    void check();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<> runCheck();
    void rebuild();
    void prefetchNext();

    AppContext _ctx;
    OnOpen _onOpen;
    Clock _clock;
    QTimer* _timer = nullptr;
    bool _checking = false;
    QWidget* _runView = nullptr;
    QWidget* _doneView = nullptr;
    QLabel* _position = nullptr;
    ClampedText* _name = nullptr;
    QLabel* _watching = nullptr;
    QWidget* _watchSpinner = nullptr;
    QLabel* _target = nullptr;
    QLabel* _finished = nullptr;
    KitButton* _open = nullptr;
    KitButton* _bought = nullptr;
    KitButton* _skip = nullptr;
    KitButton* _pause = nullptr;
    KitButton* _clear = nullptr;
};

}  // namespace quandrel
