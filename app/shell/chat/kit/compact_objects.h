#pragma once
// The compact forms of the money-heavy answer lines (a skin to buy, one deal) and the strip of an
// answer's headline figures, shared by the chat looks and the object panels. Each view takes
// plain values and draws them; none keeps anything beyond a fold flag.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/kit/chat_kit_functions.h"

namespace quandrel {

class SpanText;

// The text style of a figure value: the size, bold, letter spacing −0.2, line height 1.1, tabular.
[[nodiscard]] SpanStyle figureStyle(qreal size);
// The font of a style, letter spacing included for figure styles.
[[nodiscard]] QFont fontOf(const SpanStyle& style);

// A headline figure in drawing form: a short tail after the caption's last " · " becomes a chip.
struct FigureParts final {
    QString caption;
    QString value;
    std::optional<QString> tail;
    QRgb color = 0;
    [[nodiscard]] static FigureParts of(const HeadlineFigure& figure);
    bool operator==(const FigureParts&) const = default;
};

// A small pill: the text in the colour on the colour at 14 %.
class FigureChip final : public QWidget {
    Q_OBJECT
public:
    FigureChip(QString text, QColor color, std::optional<SpanStyle> style = std::nullopt, ChatScale scale = {},
               QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
    QColor _color;
    QFont _font;
};

// A figure's value on one line, scaled down (never up) to fit, with its tail chip beside it.
class FigureValue final : public QWidget {
    Q_OBJECT
public:
    FigureValue(FigureParts parts, SpanStyle valueStyle, SpanStyle chipStyle, bool withTail = true,
                QWidget* parent = nullptr);
    [[nodiscard]] const FigureParts& parts() const { return _parts; }
    [[nodiscard]] FigureChip* chip() const { return _chip; }
    [[nodiscard]] const QFont& valueFont() const { return _font; }
    // The factor the value is drawn at for the current width (at most 1).
    [[nodiscard]] qreal shrink() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] int valueWidth() const;
    FigureParts _parts;
    QFont _font;
    FigureChip* _chip = nullptr;
};

// Headline figures side by side when they fit, stacked otherwise.
class FigureStrip final : public QWidget {
    Q_OBJECT
public:
    FigureStrip(QList<HeadlineFigure> figures, qreal size, qreal nominalWidth, QWidget* parent = nullptr);
    [[nodiscard]] const QList<FigureParts>& parts() const { return _parts; }
    // The room each figure needs, in its order.
    [[nodiscard]] QList<qreal> needs() const;
    // Whether n figures of these needs stand side by side in a width.
    [[nodiscard]] static bool sideBySide(const QList<qreal>& needs, qreal nominalWidth, qreal width);
    [[nodiscard]] bool stackedAt(int width) const;
    [[nodiscard]] bool stacked() const { return _stacked; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void build(bool stacked);
    QList<FigureParts> _parts;
    qreal _size;
    qreal _nominal;
    bool _stacked = false;
    bool _built = false;
    QWidget* _body = nullptr;
    // Stacked: each caption and the width of its widest word.
    QList<QPair<QPointer<QWidget>, int>> _captions;
    void fitCaptions();
};

// The control of a note folded to a few lines: "ещё", "свернуть" once opened, in the note's style.
[[nodiscard]] FoldControl compactFoldControl(const SpanStyle& style);

// The patch around a venue chip: tinted when highlighted, a tooltip only when tappable.
class VenueChipShell final : public QWidget {
    Q_OBJECT
public:
    VenueChipShell(bool highlight, QString tooltip, std::function<void()> onTap, QWidget* content,
                   ChatScale scale = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool highlight() const { return _highlight; }
    [[nodiscard]] const QString& tooltip() const { return _tooltip; }
    [[nodiscard]] bool tappable() const { return static_cast<bool>(_onTap); }
    void tap();

private:
    bool _highlight;
    QString _tooltip;
    std::function<void()> _onTap;
};

// One venue row as a chip: label, take or "до " price, copies, and an arrow when it opens.
class VenueChip final : public QWidget {
    Q_OBJECT
public:
    VenueChip(const BuyVenueRow& row, bool first, std::function<void()> onTap, ChatScale scale = {},
              QWidget* parent = nullptr);
    // The chip's words in order, without styles.
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool hasArrow() const { return _arrow; }
    [[nodiscard]] QRgb labelColor() const;
    [[nodiscard]] VenueChipShell* shell() const { return _shell; }

private:
    QString _text;
    bool _arrow = false;
    bool _tappable = false;
    VenueChipShell* _shell;
};

// A buy line: name and copies, venue chips (dearer ones behind "ещё N дороже"), vanished offers,
// its figures and its note.
class CompactBuy final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const BuyVenueRow& row)>;
    // Without a scale, the scale of the parent's place.
    CompactBuy(BuyLine line, Open open = {}, qreal shade = 0.045, QWidget* parent = nullptr,
               std::optional<ChatScale> scale = std::nullopt);
    [[nodiscard]] const BuyLine& line() const { return _line; }
    [[nodiscard]] bool dearerShown() const { return _dearerShown; }
    void showDearer();
    [[nodiscard]] QList<VenueChip*> chips() const;
    // The "ещё N дороже" chip, none once the dearer venues show.
    [[nodiscard]] VenueChipShell* moreChip() const { return _more; }
    // The figures' words in their order ("продать ≈ 1 500 ₽", …).
    [[nodiscard]] QStringList figureTexts() const;
    // "продать", "с копии", "по факту" or "за 2 нед.", "прогноз", "продажа с" as present.
    [[nodiscard]] static QStringList figureLabels(const BuyLine& line);
    [[nodiscard]] FoldedSpan* note() const { return _note; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void buildChips();
    ChatScale _scale;
    BuyLine _line;
    Open _open;
    qreal _shade;
    bool _dearerShown = false;
    QWidget* _chipBox = nullptr;
    VenueChipShell* _more = nullptr;
    QStringList _figureTexts;
    FoldedSpan* _note = nullptr;
};

// A deal row: market name with its percent chip, buy → sale, facts and the note.
class CompactDeal final : public QWidget {
    Q_OBJECT
public:
    explicit CompactDeal(DealRowLine line, QWidget* parent = nullptr, std::optional<ChatScale> scale = std::nullopt);
    [[nodiscard]] const DealRowLine& line() const { return _line; }
    // "купить 1 200 ₽  →  продать 1 500 ₽", empty without either.
    [[nodiscard]] QString priceText() const { return _priceText; }
    // The facts joined by "  ·  ", empty without any.
    [[nodiscard]] QString factsText() const { return _factsText; }
    [[nodiscard]] FigureChip* percentChip() const { return _chip; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DealRowLine _line;
    QString _priceText;
    QString _factsText;
    FigureChip* _chip = nullptr;
};

// The lead figure of an answer: the first named buy line's profit (or outlay), else the first
// deal row's percent.
struct LeadObject final {
    QRgb color = 0;
    std::optional<QString> figure;
    QString name;
    bool operator==(const LeadObject&) const = default;
};

[[nodiscard]] std::optional<LeadObject> leadObjectOf(const IntentAnswer& answer);

}  // namespace quandrel
