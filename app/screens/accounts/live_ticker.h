#pragma once
// The accounts dashboard's live feed: what the bots do on every account, newest first, as
// the live events arrive. The list lives in the live ticker holder; this panel follows it.
#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QVariantAnimation>
#include <QWidget>

#include "models/log_entry.h"
#include "state/live_ticker_controller.h"

class QListView;
class QStackedWidget;

namespace quandrel {

class ClampedText;

// The live sign beside the title: an 8 px cyan dot breathing between 35 % and full opacity.
class PulsingDot final : public QWidget {
    Q_OBJECT
public:
    explicit PulsingDot(QWidget* parent = nullptr);
    [[nodiscard]] bool isPulsing() const { return _anim && _anim->state() == QAbstractAnimation::Running; }
    [[nodiscard]] qreal opacity() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation* _anim = nullptr;
};

// How one feed line is drawn.
namespace ticker_row {
// hh:mm:ss in local time.
[[nodiscard]] QString timeText(const QDateTime& at);
// The icon name for the entry's type: a falling trend, a power sign, a price tag, else a dot.
[[nodiscard]] QString glyphFor(const QString& type);
[[nodiscard]] QColor severityColor(LogLevel level);
}  // namespace ticker_row

class TickerModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TickerModel(LiveTickerController& source, QObject* parent = nullptr);
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] const TickerEvent& at(int row) const { return _events.at(row); }

private:
    QList<TickerEvent> _events;
};

// Rows are drawn on demand as they scroll into view.
class TickerRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The message lines of a row at a row width (at most two, the last cut with an ellipsis).
    [[nodiscard]] static QStringList messageLines(const QString& message, int rowWidth);
};

class LiveTicker final : public QWidget {
    Q_OBJECT
public:
    explicit LiveTicker(LiveTickerController& source, QWidget* parent = nullptr);
    [[nodiscard]] bool showsQuiet() const;
    [[nodiscard]] QListView* list() const { return _list; }
    [[nodiscard]] TickerModel* model() const { return _model; }
    [[nodiscard]] PulsingDot* dot() const { return _dot; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow();

    LiveTickerController& _source;
    PulsingDot* _dot;
    QStackedWidget* _body;
    ClampedText* _quiet;
    QListView* _list;
    TickerModel* _model;
};

}  // namespace quandrel
