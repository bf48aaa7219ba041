#pragma once
// The buying board's controls in their arrangements: the filter row of the medium width, the
// folded header of the narrow and table widths, the filter column beside a wide table, and the
// sheet the folded header opens. Each follows the board's state on every change without being
// made again, so a field keeps its focus and its text while the board redraws.
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "screens/buy/buy_board_state.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quandrel {

class BuyVenueCards;
class KitButton;
class WrapLayout;

// The ink of a text on its tone's tint over a ground: the tone where it reads there, else the
// text role of the look (the tint still tells the tone).
[[nodiscard]] QColor buyInkOnTint(const QColor& tone, const QColor& tintedGround);

// A fully rounded chip in a colour: a check mark and a 22 % tint while chosen, its icon and an
// 8 % tint otherwise. A tap reports the opposite of the chosen state.
class BuyChip final : public QAbstractButton {
    Q_OBJECT
public:
    BuyChip(QRgb colour, QString icon, QString label, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    [[nodiscard]] bool chosen() const { return _chosen; }
    void setLabel(const QString& label);
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void tappedTo(bool chosen);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb _colour;
    QString _icon;
    bool _chosen = false;
    mutable QSize _hint;
    QString _elided;
    QString _elidedFrom;
    // The chip as last drawn, and what it was drawn from.
    struct PictureKey {
        QSize size;
        QRgb fill = 0, ink = 0, tone = 0;
        bool chosen = false;
        qreal dpr = 0;
        QString text;
        QString font;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey _pictureKey;
    QPixmap _picture;
    int _elidedWidth = -1;
    bool _elidedBold = false;
};

class BuyBoardControls final : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement { row, folded, column, sheet };
    // `extra` is put in the filter row after the forecast line (the operators' panel).
    // A sheet on the focus "order" or "venue" shows only that part; none shows everything.
    BuyBoardControls(BuyBoardState& state, Arrangement arrangement, QWidget* extra = nullptr, QWidget* parent = nullptr,
                     const QString& focus = QString());

    [[nodiscard]] Arrangement arrangement() const { return _arrangement; }
    [[nodiscard]] QLineEdit* searchBox() const { return _search; }
    // Follows the state: chips, counts, texts; typed fields keep what was typed.
    void sync();

Q_SIGNALS:
    // The folded header's filter button or a pill: the sheet, on a focus ("order", "venue" or none).
    void sheetAsked(const QString& focus);

private:
    void buildSearch(QVBoxLayout* column);
    void buildSorts(QVBoxLayout* column);
    void buildToggles(QVBoxLayout* column, bool toggles, bool venues);
    void buildToggleChips(QVBoxLayout* column);
    void buildVenues(QVBoxLayout* column);
    void buildSheetFacts(QVBoxLayout* column);
    void buildNumbers(QVBoxLayout* column);
    void buildPills(QVBoxLayout* column);
    // The host of the inventories' room line, hidden until an answer tells of rooms.
    [[nodiscard]] QWidget* buildRoom();
    void syncRoom();
    QLabel* hint(const QString& text);

    BuyBoardState& _state;
    Arrangement _arrangement;
    QLineEdit* _search = nullptr;
    QLabel* _status = nullptr;
    QLabel* _sortHeading = nullptr;
    QLabel* _kindsHeading = nullptr;
    QLabel* _askChip = nullptr;
    KitButton* _askDrop = nullptr;
    QWidget* _askRow = nullptr;
    QList<QPair<QString, BuyChip*>> _sortChips;
    QList<QPair<QString, BuyChip*>> _kindChips;
    BuyChip* _spikedChip = nullptr;
    BuyChip* _risingChip = nullptr;
    BuyChip* _trackedChip = nullptr;
    BuyChip* _watchedChip = nullptr;
    BuyChip* _orderPill = nullptr;
    BuyChip* _venuePill = nullptr;
    BuyVenueCards* _venueCards = nullptr;
    KitButton* _filterButton = nullptr;
    KitButton* _foldSwitch = nullptr;
    KitButton* _clear = nullptr;
    QWidget* _numbersBlock = nullptr;
    QList<QPair<QString BuyBoardFields::*, QLineEdit*>> _numberFields;
    QLabel* _score = nullptr;
    QLabel* _sheetFacts = nullptr;
    QWidget* _roomHost = nullptr;
    const void* _roomFor = nullptr;
    QString _roomKey;
};

}  // namespace quandrel
