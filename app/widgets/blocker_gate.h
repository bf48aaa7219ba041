#pragma once
// Wraps the signed-in user's home and keeps him out while the server says that account
// problems only he can fix keep him out: a lock panel over the home lists them with a fix
// card each. Problems that do not keep him out show as a collapsible strip above the home.
// The gate asks at start, every minute in the foreground, on a return to the foreground after
// the app was hidden, and after every fix; a failed check changes nothing.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "models/blocker.h"
#include "platform/app_context.h"
#include "platform/app_lifecycle.h"
#include "platform/reading.h"

class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace quandrel {

class AppTheme;
class BlockerFix;
class IconButton;
class IconView;

// The lock panel's sentence for two and more problems.
[[nodiscard]] QString blockersSummary(qsizetype count);
// "Требует исправления: f · Ограничен обмен: r", the parts that apply.
[[nodiscard]] QString bannerTitle(const QList<Blocker>& blockers);
// Red when any problem needs fixing, yellow when all only restrict trading.
[[nodiscard]] QColor bannerTone(const QList<Blocker>& blockers);
// The lock panel's ground: the shell's near-black in the dark look, the surface otherwise.
[[nodiscard]] QColor kShellGroundOr(const AppTheme& theme);
// The banner's fill at its strongest (its left end), and its warning sign, darkened on a light
// ground until it stands out from that fill.
[[nodiscard]] QColor bannerGround(const AppTheme& theme, QColor tone);
[[nodiscard]] QColor bannerSign(const AppTheme& theme, QColor tone);

// The strip above the home: warning icon, title, and a toggle that shows the cards.
class BlockerBanner final : public QWidget {
    Q_OBJECT
public:
    explicit BlockerBanner(QWidget* parent = nullptr);
    void showBlockers(const QList<Blocker>& blockers, bool collapsed);
    [[nodiscard]] QVBoxLayout* cardColumn() const { return _cards; }
    [[nodiscard]] QLabel* title() const { return _title; }
    [[nodiscard]] IconButton* toggle() const { return _toggle; }
    [[nodiscard]] bool collapsed() const { return _collapsed; }
    void setCardsMaximumHeight(int height);
    // Over the desk, which stands on its dark backdrop in every look, the strip is drawn as the
    // dark look draws it.
    void setOnDarkDesk(bool onDark);

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    [[nodiscard]] const AppTheme& look() const;
    // The cards' area as tall as the cards, up to its maximum.
    void fitCards();
    QColor _tone;
    bool _onDarkDesk = false;
    int _cardsMaxHeight = QWIDGETSIZE_MAX;
    QWidget* _list = nullptr;
    bool _collapsed = true;
    IconView* _icon;
    QLabel* _title;
    IconButton* _toggle;
    QScrollArea* _scroll;
    QVBoxLayout* _cards;
};

// The full cover while locked: lock icon, title, sentence, the cards, "Проверить снова" and "Выйти".
class BlockerLockPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 620;

    explicit BlockerLockPanel(QWidget* parent = nullptr);
    void showCount(qsizetype count);
    [[nodiscard]] QVBoxLayout* cardColumn() const { return _cards; }
    [[nodiscard]] QLabel* sentence() const { return _sentence; }

Q_SIGNALS:
    void recheck();
    void signOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* _title;
    QLabel* _sentence;
    QVBoxLayout* _cards;
};

class BlockerGate final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 60'000;

    explicit BlockerGate(const AppContext& context, QWidget* child = nullptr, QWidget* parent = nullptr);
    ~BlockerGate() override;

    // Replaces the content; the previous one is deleted.
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return _child; }

    [[nodiscard]] const QList<Blocker>& blockers() const { return _blockers; }
    [[nodiscard]] bool locked() const { return _locked; }
    [[nodiscard]] bool bannerCollapsed() const { return _collapsed; }
    [[nodiscard]] BlockerBanner* banner() const { return _banner; }
    [[nodiscard]] BlockerLockPanel* lockPanel() const { return _lock; }
    // The fix cards in the server's order.
    [[nodiscard]] QList<BlockerFix*> cards() const;
    // How many checks have been started.
    [[nodiscard]] quint64 checksStarted() const { return _read.started(); }

    // Asks the server; only the newest check started applies its answer.
    QCoro::Task<> check();

    // The periodic interval from the next gate built on.
    static void setTickMsForTests(int ms);

Q_SIGNALS:
    // A check's answer was applied.
    void checked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(const BlockersAnswer& answer);
    void rebuild();
    void syncCards();
    void onLifecycle(LifecycleState state);
    void toggleBanner();

    AppContext _ctx;
    QPointer<QWidget> _child;
    QVBoxLayout* _column;
    BlockerBanner* _banner;
    BlockerLockPanel* _lock;
    QTimer* _tick;

    QList<Blocker> _blockers;
    bool _locked = false;
    bool _collapsed = true;
    bool _foreground = true;
    bool _missedWhileHidden = false;
    // Failures are silent: the blockers, the lock and the banner stay as they were.
    Reading<BlockersAnswer> _read{this};
    std::vector<std::pair<QString, QPointer<BlockerFix>>> _cards;
};

}  // namespace quandrel
