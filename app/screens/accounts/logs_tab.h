#pragma once
// One account's bot log: the lines its detail holder keeps (newest first, live lines on top),
// each with a level mark, the local time of day and an explanation on request. The lines are
// painted by one view, so a live line on a long log lays out only itself.
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/log_entry.h"
#include "platform/app_context.h"
#include "widgets/kit/width_heights.h"

class QStackedLayout;
class QMenu;
class QTextLayout;

namespace quandrel {

class PullRefreshScroll;

// The painted lines; rows wrap to the width and are found by position.
class LogLinesView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimeColumn = 56;
    static constexpr int kRowGap = 6;
    static constexpr int kMenuSide = 24;
    static constexpr int kLongPressMs = 500;

    explicit LogLinesView(QWidget* parent = nullptr);
    void setEntries(const std::vector<LogEntry>& entries);
    [[nodiscard]] int count() const { return int(_entries.size()); }
    [[nodiscard]] const LogEntry& entry(int row) const { return _entries[std::size_t(row)]; }
    [[nodiscard]] QRect rowRect(int row) const;
    [[nodiscard]] QRect menuRect(int row) const;
    [[nodiscard]] int rowAt(QPoint point) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // "09:05:03" in local time.
    [[nodiscard]] static QString timeText(const QDateTime& at);
    // The menu of a row's three dots; its one entry asks for the explanation.
    QMenu* openMenu(int row);

Q_SIGNALS:
    void explainRequested(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A line as painted: its message laid out at one width, its time and its level, kept by
    // entry id so a repaint shapes only the lines it has not seen yet.
    struct Laid {
        // What it was laid out from: a line rewritten under its id is laid out anew.
        QString message;
        std::optional<QString> storedLevel;
        QDateTime createdAt;
        int width = -1;
        std::shared_ptr<QTextLayout> text;
        QStaticText time;
        LogLevel level = LogLevel::info;
    };
    [[nodiscard]] int messageWidth(int width) const;
    [[nodiscard]] int rowHeight(const LogEntry& e, int width) const;
    [[nodiscard]] const Laid& laid(const LogEntry& e, int messageWidth);
    void relayout();
    std::vector<LogEntry> _entries;
    QHash<QString, Laid> _laid;
    Laid _unkept;  // a line without an id, laid out for the paint at hand
    std::vector<int> _tops;  // each row's top, then the total height
    // A row's heights by width, for the message they were worked out from.
    struct Height {
        QString message;
        WidthHeights byWidth;
    };
    mutable QHash<QString, Height> _heights;  // by entry id
    int _laidWidth = -1;
    QTimer _press;
    int _pressedRow = -1;
    QPointer<QMenu> _menu;
};

class AccountLogsTab final : public QWidget {
    Q_OBJECT
public:
    AccountLogsTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] LogLinesView* lines() const { return _lines; }
    // Which of placeholder, failure, empty and lines shows ("loading", "failed", "empty", "lines").
    [[nodiscard]] QString shownState() const { return _stateName; }
    // What a row's "Объяснить" and a long press do.
    void explain(int row);
    QCoro::Task<> reload();

private:
    void rebuild();
    QCoro::Task<> pulled();
    AppContext _ctx;
    QString _accountId;
    PullRefreshScroll* _scroll = nullptr;
    QStackedLayout* _pages = nullptr;
    QWidget* _other = nullptr;
    LogLinesView* _lines = nullptr;
    QString _stateName;
    QString _otherFor;  // the state and error the other page was built for
};

}  // namespace quandrel
