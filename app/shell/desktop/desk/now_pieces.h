#pragma once
// The now feed's small views: the glass card its rows sit on, the headings, the pill button of an
// item's main action, the small icon buttons and the wrapper that slides a hidden row away.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/kit/hovered.h"

namespace quandrel {

class PacedAnimation;
class Spinner;

// Corner radius 14, a vertical glass gradient, a soft drop shadow; a tint lays its colour at 9 %
// over the glass. A tap on the card itself (not on a control inside) runs onTap.
class NowCard final : public QWidget {
    Q_OBJECT
public:
    explicit NowCard(QWidget* content, QMargins inset, std::optional<QColor> tint = std::nullopt,
                     std::function<void()> onTap = {}, QWidget* parent = nullptr);
    [[nodiscard]] std::optional<QColor> tint() const { return _tint; }
    // The two glass colours as this look shows them, the tint laid over.
    [[nodiscard]] static std::pair<QColor, QColor> glass(std::optional<QColor> tint);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void updateShadow();
    std::optional<QColor> _tint;
    std::function<void()> _onTap;
    bool _shadowDark = false;
    bool _shadowSet = false;
};

// A heading: the title (15, weight 800) with the count in grey beside it on the same baseline.
class NowHeading final : public QWidget {
    Q_OBJECT
public:
    explicit NowHeading(QString title, std::optional<int> count = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] std::optional<int> count() const { return _count; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _title;
    std::optional<int> _count;
};

// The pill of an item's main action; while busy a small spinner takes the label's place and
// presses do nothing.
class NowPill final : public Hovered<QAbstractButton> {
    Q_OBJECT
public:
    explicit NowPill(const QString& label, QWidget* parent = nullptr);
    // The label as given (kept apart from the button's text, which would read "&" as a shortcut).
    [[nodiscard]] const QString& label() const { return _label; }
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _label;
    Spinner* _spinner;
    bool _busy = false;
};

// A small round icon button; its tooltip shows after the desk's delay.
class NowIconButton final : public Hovered<QAbstractButton> {
    Q_OBJECT
public:
    NowIconButton(const QString& icon, const QString& tooltip, qreal iconSize = 16, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    qreal _iconSize;
};

// Holds one row; when told to leave, the row slides right by a quarter of its width and fades
// out over 300 ms (ease-in), drawn from one picture of it.
class NowSlide final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeaveMs = 300;
    explicit NowSlide(QWidget* row, QWidget* parent = nullptr);
    // from: the share of the slide already behind (a row rebuilt while it was leaving).
    void leave(qreal from = 0);
    [[nodiscard]] bool isLeaving() const { return _leaving; }
    [[nodiscard]] QWidget* row() const { return _row; }
    // Where the picture stands now: its offset to the right and its opacity.
    [[nodiscard]] qreal offset() const;
    [[nodiscard]] qreal opacity() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] qreal eased() const;
    QWidget* _row;
    PacedAnimation* _anim;
    QPixmap _picture;
    bool _leaving = false;
};

}  // namespace quandrel
