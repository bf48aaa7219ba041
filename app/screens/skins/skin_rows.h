#pragma once
// One skin of the skins board: the row panel of the narrow layout, the table of the wide one
// with its sortable heads, and the small views both use (title, venue figures, profit, the
// aggressive mark, the selling switch, the sweep line), with their texts. Every view draws the
// row it is given and hands taps to the board's handlers.
#include <QAbstractButton>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStaticText>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/skin_board_row.h"
#include "platform/app_context.h"
#include "screens/skins/skin_board_rules.h"

class QLabel;
class QTimer;

namespace quandrel {

class CopyableSkinName;
class LazyRows;

// "+" and the money text for 0 and above; the money text alone below (its minus is its own).
[[nodiscard]] QString skinSigned(qint64 minor, const QString& currency);
// "🔒 2 в локе · откроется через 3 ч".
[[nodiscard]] QString skinLockedText(const SkinBoardRow& row, const QDateTime& now);
// "Выкуп: 3 шт. на 1 200 ₽ → +180 ₽ (+15%)".
[[nodiscard]] QString skinSweepLineText(const MarketSweep& sweep, const QString& currency);
// The long explanation of a sweep (the line's tooltip and the sheet's block).
[[nodiscard]] QString skinSweepText(const MarketSweep& sweep, const QString& currency);

// The profit as shown: a range when minimum and maximum differ (the maximum decides the tone),
// else the per-sale profit, else "—" in grey.
struct SkinProfitLook {
    QString text;
    QRgb tone = 0;
};
[[nodiscard]] SkinProfitLook skinProfitLook(const SkinBoardRow& row, const QString& currency);

struct SkinStateLook {
    QRgb tone = 0;
    QString icon;
};
[[nodiscard]] SkinStateLook skinStateLook(SkinState state);
// The state's badge: its label in its tone with its icon.
[[nodiscard]] QWidget* skinStateBadge(SkinState state, QWidget* parent = nullptr);
// The market's figure: the lower of ours and the rival's, else the one there is.
[[nodiscard]] std::optional<qint64> skinMarketFigure(const SkinBoardRow& row);
// The rarity colour of the skin as the look shows it, none without rarity data for it.
[[nodiscard]] std::optional<QColor> skinRarityTone(const AppContext& context, const QString& marketName);
// What a row shows, folded into one stamp: a reload with the same figures keeps its view.
[[nodiscard]] quint64 skinRowStamp(const SkinBoardRow& row);

// The skin's name without its wear: a tap copies the full name, a right click or long press
// opens the skin's actions.
class SkinTitle final : public QWidget {
    Q_OBJECT
public:
    SkinTitle(const AppContext& context, QString marketName, qreal size, int lines, bool dimmed,
              QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // One line is as high at any width: the layouts need not ask.
    [[nodiscard]] bool hasHeightForWidth() const override { return _lines > 1; }
    [[nodiscard]] int heightForWidth(int w) const override;
    void copyName();
    void showActions(const QPoint& globalPos);
    // Another skin in the same title (a table line shown again for another row).
    void setName(const QString& marketName, bool dimmed);
    [[nodiscard]] const QString& marketName() const { return _name; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] QFont font() const;
    [[nodiscard]] QStringList lines(int width) const;
    [[nodiscard]] QStringList wrap(int width, const QFont& f) const;
    AppContext _ctx;
    QString _name, _text;
    qreal _size;
    int _lines;
    bool _dimmed;
    QTimer* _hold;
    bool _held = false;
    QPointer<CopyableSkinName> _actions;
    // The lines at the width and font they were last cut for: layouts and paints ask again
    // and again at the same width.
    mutable int _cutWidth = -1;
    mutable QFont _cutFont;
    mutable QStringList _cut;
    mutable QSize _hint;
    mutable QFont _hintFont;
    mutable QHash<int, int> _countAt;
    mutable QFont _countFont;
    // The lines as painted, laid out once.
    std::vector<QStaticText> _laid;
    QStringList _laidFrom;
    QFont _laidFont;
};

// The selling switch; a spinner in its place while a request for the skin runs.
class SkinSellSwitch final : public QWidget {
    Q_OBJECT
public:
    SkinSellSwitch(bool selling, bool busy, std::function<void(bool)> onChange, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QAbstractButton* toggle() const { return _switch; }
    // Another row's state in the same switch (not busy; a busy switch is a spinner).
    void setSelling(bool selling);

private:
    bool _busy;
    bool _selling = false;
    QAbstractButton* _switch = nullptr;
};

// "в 0": a chip that switches aggressive sale when there is a handler; without one the plain
// yellow text on an aggressive row, nothing on the others (null).
[[nodiscard]] QWidget* skinAggressiveMark(const SkinBoardRow& row, std::function<void()> onTap, QWidget* parent = nullptr);

// Lis, Маркет and Steam with their figures, each opening the venue's page of the skin.
class SkinVenueFigures final : public QWidget {
    Q_OBJECT
public:
    SkinVenueFigures(const AppContext& context, const SkinBoardRow& row, const QString& currency,
                     QWidget* parent = nullptr);
    [[nodiscard]] QList<QAbstractButton*> figures() const { return _figures; }
    // Another row's figures in the same buttons.
    void showRow(const SkinBoardRow& row, const QString& currency);

private:
    AppContext _ctx;
    QString _name;
    QList<QAbstractButton*> _figures;
};

// The sweep's chip (only for a row with a sweep): a tap opens the market's page of the skin.
class SkinSweepLine final : public QAbstractButton {
    Q_OBJECT
public:
    SkinSweepLine(const AppContext& context, const SkinBoardRow& row, const QString& currency, QWidget* parent = nullptr);
    // Another row's sweep in the same chip.
    void showRow(const SkinBoardRow& row, const QString& currency);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _name;
};

struct SkinRowHandlers {
    std::function<void(bool)> selling;
    std::function<void()> aggressive;  // none: the user is no operator
    std::function<void()> open;
};

// The row panel of the narrow layout.
class SkinRow final : public QWidget {
    Q_OBJECT
public:
    SkinRow(const AppContext& context, const SkinBoardRow& row, const QString& currency, bool busy,
            SkinRowHandlers handlers, const QDateTime& now, QWidget* parent = nullptr);
    ~SkinRow() override;
    [[nodiscard]] const QString& marketName() const { return _name; }
    [[nodiscard]] SkinSellSwitch* sellSwitch() const { return _switch; }
    // Shows another row in the same parts (a list row that left the view shows one arriving);
    // false when either switch is a spinner or the aggressive mark would change its kind.
    bool showRow(const SkinBoardRow& row, const QString& currency, bool busy, SkinRowHandlers handlers,
                 const QDateTime& now);
    // Whether this panel can show rows of a list for that user again (its switch is no spinner).
    [[nodiscard]] bool fitsRows(bool forOperator) const;

private:
    struct Parts;
    void fill(const SkinBoardRow& row, const QString& currency, const QDateTime& now);
    QString _name;
    SkinSellSwitch* _switch = nullptr;
    SkinRowHandlers _handlers;
    std::unique_ptr<Parts> _parts;
};

struct SkinTableHandlers {
    std::function<void(SkinSortCol)> sort;
    std::function<void(const SkinBoardRow&, bool)> selling;
    std::function<void(const SkinBoardRow&)> aggressive;
    std::function<void(const SkinBoardRow&)> open;
};

// The columns a table of that width shows, in order: every one from 1400 px, else without
// "Продано", "Lis" and "Steam".
[[nodiscard]] QList<SkinSortCol> skinTableColumns(int width);

// The wide layout: the board's header, the heads on a dark band and the lines, made as they come
// into view, 58 px each, or «По фильтру ничего не найдено».
class SkinTable final : public QWidget {
    Q_OBJECT
public:
    SkinTable(const AppContext& context, QWidget* header, SkinTableHandlers handlers, QWidget* parent = nullptr);
    // The rows shown (places in a board that outlives the next call), and what they show with.
    void setRows(QList<const SkinBoardRow*> rows, const QString& currency, SkinSort sort, QSet<QString> busy,
                 bool isOperator, QDateTime now, QList<quint64> stamps = {});
    [[nodiscard]] int columnCount() const { return int(_columns.size()); }
    [[nodiscard]] LazyRows* lines() const { return _lines; }
    [[nodiscard]] QWidget* heads() const { return _heads; }
    [[nodiscard]] QWidget* header() const { return _header; }

Q_SIGNALS:
    void refreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildHeads();
    void refill();
    [[nodiscard]] QWidget* line(int index);
    // Shows the row at an index in a line made earlier for another row; false when that line
    // was made for other columns, another operator flag or with a spinner.
    bool showInLine(QWidget* view, int index);

    AppContext _ctx;
    QPointer<QWidget> _header;
    SkinTableHandlers _handlers;
    QWidget* _heads;
    LazyRows* _lines;
    QLabel* _none;
    QList<SkinSortCol> _columns;
    QList<const SkinBoardRow*> _rows;
    // The rows' own stamps as the screen worked them out once per board; empty: worked out here.
    QList<quint64> _stamps;
    QString _currency = QStringLiteral("RUB");
    SkinSort _sort;
    QSet<QString> _busy;
    bool _operator = false;
    QDateTime _now;
};

}  // namespace quandrel
