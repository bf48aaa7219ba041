#pragma once
// What the small banners share: a card tinted with its colour, and a yes-or-no dialog over the
// window whose action button may carry a colour of its own.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"
#include "widgets/kit/fitting_scroll.h"

#include <QScrollArea>

namespace quandrel {

// A rounded card filled with a fixed colour at an opacity, over whatever lies under it.
class TintCard final : public QWidget {
    Q_OBJECT
public:
    TintCard(QRgb tint, qreal opacity, QWidget* parent = nullptr);
    void setTint(QRgb tint, qreal opacity);
    [[nodiscard]] QRgb tint() const { return _tint; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb _tint;
    qreal _opacity;
};

// The texts are composed in the current language: they may name an e-mail or a version.
struct ConfirmAsk {
    QString title;
    QString text;
    QString cancel;
    QString action;
    std::optional<QRgb> actionColour;  // a filled button in that colour; none: the accent
    QString name;                      // the card's object name, for tests and the screen trail
    // The buttons' own object names; empty: the card's name with "-cancel" and "-confirm".
    QString cancelName;
    QString actionName;
    std::optional<Text> cancelFollowing;  // a cancel text that follows the interface language
};

// True only when the action button was pressed; cancelling, Escape or a tap beside the card
// give false.
QCoro::Task<bool> confirmSheet(ConfirmAsk ask, QWidget* over = nullptr);

}  // namespace quandrel
