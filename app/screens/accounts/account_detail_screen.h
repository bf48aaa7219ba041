#pragma once
// One connected market account: its live running dot and label, the delete action, five tabs,
// and above them a header of status chips that opens the market load card and the automatic
// mode card. The account is looked up in the accounts holder at every build, so live events,
// reloads and the changes made here show at once. Pushed as a page or embedded beside the
// dashboard's list.
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/admin_records.h"
#include "models/market_account.h"
#include "platform/app_context.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace quandrel {

class AppBar;
class AutoModeCard;
class IconButton;
class StatusDot;
class WrapLayout;

// Red for a tripped breaker, a long queue or the full rate; yellow for a queue or 60 % of it.
[[nodiscard]] QRgb loadColour(const RateLimitStats& stats);
// "API 6/10 · 2,5 с · ошибок 2".
[[nodiscard]] QString loadChipText(const RateLimitStats& stats);
// Seconds with one decimal and the decimal comma: 2500 ms is "2,5".
[[nodiscard]] QString cycleSecondsText(qint64 ms);

// A pill of the header: an icon and a label on a tint of its colour.
class HeaderChip final : public QAbstractButton {
    Q_OBJECT
public:
    HeaderChip(QString icon, QRgb colour, QString label, QWidget* parent = nullptr);
    [[nodiscard]] QRgb colour() const { return _colour; }
    [[nodiscard]] const QString& icon() const { return _icon; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    QRgb _colour;
    QFont _font;
};

// The market load card: a gauge of the load and its figures.
class RateLimitStatsCard final : public QWidget {
    Q_OBJECT
public:
    explicit RateLimitStatsCard(RateLimitStats stats, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    RateLimitStats _stats;
    QWidget* _gauge = nullptr;
    QList<QLabel*> _figures;
};

class AccountHeader final : public QWidget {
    Q_OBJECT
public:
    AccountHeader(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    void setAccount(const MarketAccount& account);
    void setStats(const RateLimitStats& stats);
    [[nodiscard]] bool expanded() const;
    void toggle();
    [[nodiscard]] QList<HeaderChip*> chips() const { return _chips; }
    [[nodiscard]] HeaderChip* chip(const QString& name) const;
    [[nodiscard]] IconButton* expandButton() const { return _expand; }
    [[nodiscard]] QScrollArea* details() const { return _details; }
    [[nodiscard]] RateLimitStatsCard* loadCard() const { return _card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildChips();
    void place();
    AppContext _ctx;
    QString _accountId;
    std::optional<MarketAccount> _account;
    std::optional<RateLimitStats> _stats;
    std::optional<bool> _expanded;  // the user's last choice
    QPointer<QWidget> _window;
    QWidget* _chipBox = nullptr;
    WrapLayout* _chipRow = nullptr;
    QList<HeaderChip*> _chips;
    IconButton* _expand = nullptr;
    QScrollArea* _details = nullptr;
    RateLimitStatsCard* _card = nullptr;
    AutoModeCard* _autoCard = nullptr;
};

class AccountDetailScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    AccountDetailScreen(const AppContext& context, QString accountId, bool embedded, int initialTab,
                        QWidget* parent = nullptr);
    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool embedded() const { return _embedded; }
    [[nodiscard]] QTabBar* tabs() const { return _tabs; }
    [[nodiscard]] int currentTab() const;
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] AccountHeader* header() const { return _header; }
    [[nodiscard]] IconButton* deleteButton() const { return _delete; }
    // The view shown while the account is not held: "failed", "loading" or "missing"; empty while it is.
    [[nodiscard]] QString missingState() const { return _missingState; }
    [[nodiscard]] const std::optional<RateLimitStats>& stats() const { return _stats; }
    QCoro::Task<> confirmDeleteAccount();

private:
    void rebuild();
    void buildAccountView();
    QCoro::Task<> loadRateLimitStats();
    AppContext _ctx;
    QString _accountId;
    bool _embedded;
    int _initialTab;
    std::optional<RateLimitStats> _stats;
    AppBar* _bar = nullptr;
    StatusDot* _dot = nullptr;
    IconButton* _delete = nullptr;
    QStackedWidget* _pages = nullptr;
    QWidget* _missing = nullptr;
    QString _missingState;
    QString _missingFor;
    QWidget* _accountView = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _tabViews = nullptr;
    AccountHeader* _header = nullptr;
};

}  // namespace quandrel
