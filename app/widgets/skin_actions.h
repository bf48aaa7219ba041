#pragma once
// A skin's market name that copies itself on a tap and opens the skin's actions on a right
// click or long press, and the small link views placed under a skin: venue price tiles,
// venue chips and a buy chip.
#include <QColor>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"
#include "theme/app_theme.h"

class QMenu;

namespace quandrel {

// Direct links when the context's skin services have them cached, else the venues' search pages.
[[nodiscard]] QString lisSkinsUrl(const AppContext& context, const QString& marketName);
[[nodiscard]] QString marketCsgoUrl(const AppContext& context, const QString& marketName);
[[nodiscard]] QString steamUrl(const AppContext& context, const QString& marketName);

// Copies the name first (so it can be pasted into an empty search), then opens the Lis-skins
// page in the venue browser, over `anchor` when there is one.
void openLisSkins(const AppContext& context, QWidget* anchor, const QString& marketName);
void openMarketCsgo(const AppContext& context, const QString& marketName);
void openSteam(const AppContext& context, const QString& marketName);

struct SkinNameOptions {
    std::optional<QString> label;  // shown instead of the market name
    bool historyEntry = true;
    bool chartEntry = true;
    std::optional<TextStyle> style;
    int lineLimit = 2;
};

class CopyableSkinName final : public QWidget {
    Q_OBJECT
public:
    using Options = SkinNameOptions;
    CopyableSkinName(const AppContext& context, const QString& marketName, Options options = {},
                     QWidget* parent = nullptr);

    [[nodiscard]] QString marketName() const { return _name; }
    // Shows another skin in place (a list row shown again for another record).
    void setMarketName(const QString& marketName);
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QFont textFont() const;

    // The values of the menu's entries, in order, for this view now.
    [[nodiscard]] QStringList menuValues() const;
    // Opens the action menu at a global position; null when there is nowhere to show it.
    QMenu* showSkinActions(const QPoint& globalPos);
    // Runs one menu entry as choosing it would.
    void runAction(const QString& value);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

    // The long-press delay (tests shorten it).
    static void setLongPressMs(int ms);

private:
    class NameText;
    friend class NameText;
    void copyName();
    AppContext _ctx;
    QString _name;
    Options _options;
    NameText* _text;
};

enum class MarketLinkLook { tile, chip };

// One venue link: a tile with a price or a chip; a right click or long press offers opening
// it or copying its address.
class MarketLink final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString label;
        MarketLinkLook look = MarketLinkLook::chip;
        std::optional<QString> price;
        QString tip;
        QColor accent;
        QString page;
        std::function<void()> onTap;
    };
    explicit MarketLink(Inputs inputs, QWidget* parent = nullptr);
    [[nodiscard]] const Inputs& inputs() const { return _in; }
    // The link menu at a global position.
    QMenu* showLinkMenu(const QPoint& globalPos);
    void copyLink();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    Inputs _in;
    QTimer _longPress;
    QPoint _pressAt;
    bool _longFired = false;
};

// The three venue chips of a skin: Lis, Маркет, Steam; Lis opens over `anchor`.
[[nodiscard]] QList<MarketLink*> marketButtons(const AppContext& context, QWidget* anchor, const QString& marketName);

class SkinMarketLinks final : public QWidget {
    Q_OBJECT
public:
    SkinMarketLinks(const AppContext& context, const QString& marketName, QWidget* parent = nullptr);
};

struct SkinVenuePricesInputs {
    QString marketName;
    std::optional<QString> buyLabel;
    std::optional<QString> buyPage;
    std::function<void()> beforeBuy;
    std::optional<QString> buyPrice, marketPrice, steamPrice;
};

// Three tiles of equal width: where to buy, the Market and Steam, each with its price.
class SkinVenuePrices final : public QWidget {
    Q_OBJECT
public:
    SkinVenuePrices(const AppContext& context, SkinVenuePricesInputs inputs, QWidget* parent = nullptr);
    [[nodiscard]] QList<MarketLink*> tiles() const { return _tiles; }

private:
    void buy();
    void openBuyPage();
    AppContext _ctx;
    SkinVenuePricesInputs _in;
    QList<MarketLink*> _tiles;
};

// One chip to the skin's Lis-skins page.
class SkinBuyButton final : public QWidget {
    Q_OBJECT
public:
    SkinBuyButton(const AppContext& context, const QString& marketName, const QString& label,
                  QWidget* parent = nullptr);
    [[nodiscard]] MarketLink* chip() const { return _chip; }

private:
    MarketLink* _chip;
};

}  // namespace quandrel
