#pragma once
// The buy block of a budget plan's buy line: the skin, copies and outlay, the venue table (each
// row a button that opens the offer), the dearer venues folded away, offers gone at checking,
// the money figures and a closing note. Also the figure cell and label style the plan summary
// shares, and the lot and venue-count words other views use.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"
#include "shell/cards/marked_text.h"

class QVBoxLayout;

namespace quandrel {

class IconView;

using VenueTap = std::function<void(const BuyVenueRow&)>;

// "—" without a count, the number when exact, else "≥ " and the number.
[[nodiscard]] QString lotsText(const BuyVenueRow& row);
// "до предела: " [≥ ] count " шт.", or none without an up-to-limit count.
[[nodiscard]] std::optional<QString> toLimitText(const BuyVenueRow& row);
// "Ещё 3 площадки дороже".
[[nodiscard]] QString moreVenuesLabel(int count);
// The label style of buy and plan figures.
[[nodiscard]] SpanStyle _labelOf(ChatScale scale);

// One line of text, not wrapped, faded out at the right edge when it does not fit.
class FadedText final : public QWidget {
    Q_OBJECT
public:
    FadedText(QString text, QFont font, QRgb color, Qt::Alignment align = Qt::AlignLeft, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
    QFont _font;
    QRgb _color;
    Qt::Alignment _align;
};

// A figure cell: its label on one line and its value under it.
class BuyFigure final : public QWidget {
    Q_OBJECT
public:
    BuyFigure(const QString& label, const QString& value, QRgb color, qreal valueSize, ChatScale scale,
              QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return _label; }
    [[nodiscard]] QString value() const { return _value; }

private:
    QString _label;
    QString _value;
};

// The venue rows of a buy line in one of four forms.
class VenueTable final : public QWidget {
    Q_OBJECT
public:
    struct Form {
        bool wide = false;
        bool handheld = false;
        int screenWidth = 0;
        bool continuation = false;
        [[nodiscard]] bool compact() const { return handheld && !wide; }
        [[nodiscard]] bool narrow() const { return compact() && screenWidth > 0 && screenWidth < 340; }
    };
    VenueTable(QList<VenueRow> rows, Form form, VenueTap tap, QWidget* parent = nullptr);
    [[nodiscard]] const Form& form() const { return _form; }
    [[nodiscard]] bool hasHeader() const { return _header != nullptr; }
    [[nodiscard]] QList<QWidget*> rowButtons() const { return _buttons; }
    // The venue, lots and icon column widths of the form.
    [[nodiscard]] static std::array<int, 3> columns(const Form& form);

private:
    Form _form;
    QWidget* _header = nullptr;
    QList<QWidget*> _buttons;
};

// The toggle "Ещё N площадок дороже" and, once opened, their table.
class MoreVenues final : public QWidget {
    Q_OBJECT
public:
    MoreVenues(QList<VenueRow> rows, VenueTable::Form form, VenueTap tap, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _table != nullptr; }
    [[nodiscard]] VenueTable* table() const { return _table; }
    [[nodiscard]] QWidget* toggleRow() const { return _toggle; }
    void toggle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<VenueRow> _rows;
    VenueTable::Form _form;
    VenueTap _tap;
    QWidget* _toggle;
    IconView* _icon;
    VenueTable* _table = nullptr;
};

class BuyBlock final : public QWidget {
    Q_OBJECT
public:
    BuyBlock(BuyLine line, ChatScale scale, VenueTap tap = {}, QWidget* parent = nullptr);
    [[nodiscard]] const BuyLine& line() const { return _line; }
    [[nodiscard]] bool isWide() const { return _wide; }
    // The figure cells shown (grid or inline), their labels in order.
    [[nodiscard]] QStringList figureLabels() const { return _figureLabels; }
    [[nodiscard]] int gridColumns() const { return _gridColumns; }  // 0: inline
    [[nodiscard]] QString buyText() const { return _buyText; }
    [[nodiscard]] VenueTable* venueTable() const;
    [[nodiscard]] MoreVenues* moreVenues() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild(bool wide, int screenWidth);
    QVBoxLayout* _layout;
    BuyLine _line;
    ChatScale _scale;
    VenueTap _tap;
    bool _wide = false;
    int _screenWidth = -1;
    QWidget* _content = nullptr;
    QStringList _figureLabels;
    int _gridColumns = 0;
    QString _buyText;
};

}  // namespace quandrel
