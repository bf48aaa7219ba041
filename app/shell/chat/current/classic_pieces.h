#pragma once
// The small views and answer functions the classic look places, each behind one function: the
// chat kit's views (pills, marks, the typed title, the waiting line, folded text, the segment
// switch, the pill strip) and the answer lines' device form and plain text.
#include <QAbstractButton>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/cards/intent_answer.h"

namespace quandrel::classic {

struct PillFields {
    QString text;
    bool primary = false;
    bool danger = false;
    QString icon;                      // empty: none
    std::function<void()> onTap;       // none: shown but does not react
    std::function<void()> onForget;    // long press and secondary click
    bool wide = false;                 // fills its cell, centres and wraps its text
};

[[nodiscard]] QWidget* askPill(PillFields fields, ChatScale scale, QWidget* parent = nullptr);
[[nodiscard]] QWidget* thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, ChatScale scale,
                              QWidget* parent = nullptr);
[[nodiscard]] QWidget* copyButton(QString text, ChatScale scale, QWidget* parent = nullptr);
[[nodiscard]] QWidget* typeIn(const QString& text, const QFont& font, QColor color, QWidget* parent = nullptr);
[[nodiscard]] QWidget* thinking(const QDateTime& since, bool deep, std::function<QDateTime()> now, QWidget* parent = nullptr);
[[nodiscard]] QWidget* foldedText(const QString& text, const QFont& font, QColor color, QWidget* parent = nullptr);
[[nodiscard]] QWidget* segments(std::function<void()> onSigns, ChatScale scale, QWidget* parent = nullptr);
[[nodiscard]] QWidget* pillRow(const QList<QWidget*>& pills, ChatScale scale, QWidget* parent = nullptr);
[[nodiscard]] QWidget* hintsToggle(bool open, std::function<void()> onToggle, QWidget* parent = nullptr);
// The reason chips under a disliked answer; `onPick` takes a reason id.
[[nodiscard]] QWidget* reasonLine(std::optional<QString> reason, std::function<void(const QString&)> onPick, ChatScale scale,
                                  QWidget* parent = nullptr);

// A rounded path whose one bottom corner is the smaller `tail`, the corner a bubble or card points
// from: the left one when `tailLeft`.
[[nodiscard]] QPainterPath tailedPath(const QRectF& r, qreal radius, qreal tail, bool tailLeft);

// The form of the answer the place shows: on a handheld, without the computer-only steps.
[[nodiscard]] IntentAnswer shownAnswer(const IntentAnswer& answer, ChatScale scale);
// The answer as text, with the note, for the clipboard.
[[nodiscard]] QString plainTextOf(const IntentAnswer& answer, const QString& note);

// A round icon button: the head marks, the pin, the lightbulb and the marks under a card.
class IconMark final : public QAbstractButton {
    Q_OBJECT
public:
    IconMark(QString icon, qreal iconSize, QColor color, int pad, QWidget* parent = nullptr);
    [[nodiscard]] const QString& iconName() const { return _icon; }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] qreal opacity() const { return _opacity; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    qreal _size;
    QColor _color;
    int _pad;
    int _minSide = 0;
    qreal _opacity = 1;
};

}  // namespace quandrel::classic
