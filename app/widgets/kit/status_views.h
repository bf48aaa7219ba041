#pragma once
// Views that tell what state a screen is in: the empty or failed view, shimmering
// placeholders, the live dot.
#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>
#include <QColor>

#include "theme/metrics.h"

namespace quandrel {

class EmptyState final : public QWidget {
    Q_OBJECT
public:
    EmptyState(const QString& icon, const QString& title, const QString& message, QPushButton* action = nullptr,
               QWidget* parent = nullptr);
    // A failed load with a retry button ("Повторить" / "Retry").
    [[nodiscard]] static EmptyState* failed(const QString& message, std::function<void()> retry,
                                            std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString title() const { return _title; }
    [[nodiscard]] QPushButton* action() const { return _action; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon, _title;
    QPushButton* _action;
};

// A placeholder card with a light band sweeping across it every 1400 ms.
class ShimmerBox final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerBox(qreal height, QWidget* parent = nullptr);
    [[nodiscard]] bool isRunning() const { return _anim.state() == QAbstractAnimation::Running; }
    // Paints the frame at sweep position v (0..1) — the gallery uses a fixed frame.
    void setPhase(qreal v);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation _anim;
    qreal _v = 0;
};

class SkeletonCardList final : public QWidget {
    Q_OBJECT
public:
    SkeletonCardList(int count, qreal cardHeight, QMargins padding = inset::page, QWidget* parent = nullptr);
};

// A 10 px dot; live ones pulse (their driver is made the first time they pulse).
class StatusDot final : public QWidget {
    Q_OBJECT
public:
    explicit StatusDot(bool live, QWidget* parent = nullptr);
    void setLive(bool live);
    [[nodiscard]] bool hasDriver() const { return _anim != nullptr; }
    [[nodiscard]] QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void ensureDriver();
    bool _live;
    QVariantAnimation* _anim = nullptr;
};

class KitTouchTarget;
class HoverGlow;

// A fully rounded counter or filter pill; with a tap action it is a button, glows under the
// pointer and grows to a 44 px hit area on touch screens.
struct CountPillOptions {
    std::optional<QColor> color;
    std::optional<QString> leadingIcon;
    bool selected = false;
    std::function<void()> onTap;
    std::optional<QString> tooltip;
    std::optional<QString> trailingIcon;
};

class CountPill final : public QWidget {
    Q_OBJECT
public:
    using Options = CountPillOptions;
    explicit CountPill(const QString& text, Options options = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool isButton() const { return bool(_options.onTap); }
    [[nodiscard]] bool isEnlarged() const;
    [[nodiscard]] QString text() const { return _text; }

private:
    class Body;
    QString _text;
    Options _options;
    KitTouchTarget* _target = nullptr;
};

// A highlighted card: tinted gradient fill, a soft cyan shadow when highlighted in the dark
// look, a faint drop shadow in the light one.
class PremiumCard final : public QWidget {
    Q_OBJECT
public:
    explicit PremiumCard(QWidget* child, bool highlighted = false, QWidget* parent = nullptr);
    [[nodiscard]] bool highlighted() const { return _highlighted; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent*) override;

private:
    void updateShadow();
    bool _highlighted;
    bool _shadowDark = false, _shadowSet = false;
};

// The product's name in a cyan-violet-pink gradient.
class VidaWordmark final : public QWidget {
    Q_OBJECT
public:
    explicit VidaWordmark(qreal size = textSize::title, QWidget* parent = nullptr);
    [[nodiscard]] static QString productName();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QFont font() const;
    qreal _size;
};

}  // namespace quandrel
