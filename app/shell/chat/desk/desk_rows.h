#pragma once
// The compact lists of the desk's answers: a turn row (the column and the whole-conversation
// list), the ribbon of chips at the phone's foot and the sheet that asks before removing, with
// the figures and the step order the other desk views share.
#include <QGraphicsEffect>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/conversation/oracle_thread.h"

namespace quandrel {

class HeadMark;

struct DeskFigure final {
    QRgb color = 0;
    QString label;
    QString value;
    bool operator==(const DeskFigure&) const = default;
};

// The figures of a card as the desk shows them, and the indexes of the lines they already show.
struct AnswerFigures final {
    QList<DeskFigure> figures;
    QSet<int> shown;
};

[[nodiscard]] AnswerFigures deskFiguresOf(const IntentAnswer& card);
// The first primary step (else the first) first, the rest in their own order.
[[nodiscard]] QList<IntentStep> orderedSteps(const IntentAnswer& card);

// The one figure a row shows: its colour and value.
struct RowFigure final {
    QRgb color = 0;
    QString value;
    bool operator==(const RowFigure&) const = default;
};
[[nodiscard]] std::optional<RowFigure> rowFigureOf(const OracleEntry& entry);

// The one-line label of an answer: its question, else a pending note, else the card's title,
// else its said text cut to 80 characters.
[[nodiscard]] QString deskLabelOf(const OracleEntry& entry);

// Asks in a sheet from the bottom and runs `remove` when the user agrees.
void offerDeskRemove(QWidget* over, std::function<void()> remove);

// A row's label: up to two lines, the second cut with an ellipsis when the text goes on. It
// keeps its whole text; only the drawing is cut.
class DeskRowLabel final : public QLabel {
    Q_OBJECT
public:
    explicit DeskRowLabel(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QStringList shownLines(int width) const;
    [[nodiscard]] int lineStep() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The lines at each width asked for the font and text they were made for: a column's layout
    // asks its rows at more than one width (its minimum and its own), and again at every change.
    struct Shown {
        QFont font;
        QString text;
        QHash<int, QStringList> lines;
        int advance = -1;  // the text's width on one line
    };
    [[nodiscard]] Shown& shown() const;
    mutable Shown _shown;
};

// One answer as a row.
struct TurnRowSetup {
    OracleEntryPtr entry;
    bool current = false;
    std::function<void()> onTap;
    std::function<void()> onClose;
    bool inPane = false;
    std::function<void()> onBeside;          // none: Ctrl+click is a plain click
    std::function<void(bool)> onDrag;        // none: the row is not dragged
};

class DeskTurnRow final : public QWidget {
    Q_OBJECT
public:
    explicit DeskTurnRow(TurnRowSetup setup, QWidget* parent = nullptr);
    [[nodiscard]] bool hovered() const { return _hover; }
    // Marks the row as the answer in view, or not, without making it anew.
    void setCurrent(bool current);
    [[nodiscard]] const OracleEntryPtr& entry() const { return _setup.entry; }
    // The long press, as a press held this long.
    static constexpr int kLongPressMs = 500;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHover(bool hover);
    void startDrag();
    TurnRowSetup _setup;
    bool _hover = false;
    bool _pressed = false;
    bool _longFired = false;
    QPoint _pressAt;
    QWidget* _close = nullptr;
    QLabel* _figure = nullptr;
    QLabel* _label = nullptr;
    class QTimer* _long = nullptr;
};

// One answer as a chip of the ribbon.
class DeskChip final : public QWidget {
    Q_OBJECT
public:
    DeskChip(OracleEntryPtr entry, bool current, std::function<void()> onTap, std::function<void()> onRemove,
             QWidget* parent = nullptr);
    [[nodiscard]] bool current() const { return _current; }
    void setCurrent(bool current);
    [[nodiscard]] const OracleEntryPtr& entry() const { return _entry; }
    // A vertical swipe ending at this speed (px/s, up is negative): an upward flick removes.
    void swipeEnded(qreal verticalSpeed);
    // The strip took the press over for a drag: no tap or long press follows from it.
    void cancelPress();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OracleEntryPtr _entry;
    bool _current;
    std::function<void()> _onTap;
    std::function<void()> _onRemove;
    QPoint _pressAt;
    qint64 _pressMs = 0;
    bool _longFired = false;
    class QTimer* _long = nullptr;
    QLabel* _label = nullptr;
};

// Fades the strip's left and right edges out over a share of its width, each only when told.
class StripFade final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit StripFade(qreal share, QObject* parent = nullptr);
    void setEdges(bool left, bool right);
    [[nodiscard]] bool left() const { return _left; }
    [[nodiscard]] bool right() const { return _right; }

protected:
    void draw(QPainter* painter) override;

private:
    qreal _share;
    bool _left = false;
    bool _right = false;
};

// The strip of chips at the phone's foot, newest at the right.
class DeskRibbon final : public QWidget {
    Q_OBJECT
public:
    DeskRibbon(const QList<OracleEntryPtr>& answers, int current, std::function<void(int)> onPick,
               std::function<void()> onWhole, std::function<void(const OracleEntryPtr&)> onClose,
               QWidget* parent = nullptr);
    [[nodiscard]] QList<DeskChip*> chips() const { return _chips; }
    // Marks another chip current without making the strip anew.
    void setCurrent(int index);
    [[nodiscard]] HeadMark* listButton() const { return _list; }
    [[nodiscard]] class QScrollArea* strip() const { return _strip; }
    // Whether an edge fades: only where more chips lie beyond it.
    [[nodiscard]] bool fadesLeft() const;
    [[nodiscard]] bool fadesRight() const;

private:
    void refade();
    QList<DeskChip*> _chips;
    HeadMark* _list = nullptr;
    class QScrollArea* _strip = nullptr;
    StripFade* _fade = nullptr;
};

}  // namespace quandrel
