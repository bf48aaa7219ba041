#pragma once
// The stream look's asking pieces: the composer bar that floats over the conversation, the
// swipeable chips above it (completions of what is typed, else suggested and past questions)
// and the tiles of the idle stage. They draw from the chat parts and act only through their
// callbacks.
#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"
#include "shell/chat/chat_parts.h"

class QHBoxLayout;
class QTimer;
class QVariantAnimation;

namespace quandrel {

// Whether the composer is drawn tall: a line break, or past 60 characters.
[[nodiscard]] bool streamComposerTall(const QString& text);
// Its corner radius for the text: 22 when tall, else 30.
[[nodiscard]] qreal streamComposerRadius(const QString& text);
// The icon of a tile for a suggestion that is not a past question.
[[nodiscard]] QString streamTileIcon(const QString& text);
// The width of one tile in a row of `columns` over the width.
[[nodiscard]] qreal streamTileWidth(qreal width, int columns);

// A circular icon button: a 22 px icon in a 48 px area with a round splash.
class StreamRound final : public QAbstractButton {
    Q_OBJECT
public:
    StreamRound(QString icon, const QString& tip, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] const QString& iconName() const { return _icon; }
    [[nodiscard]] QColor iconColor() const { return _color; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    QColor _color;
};

// The round cyan send button.
class StreamSend final : public QAbstractButton {
    Q_OBJECT
public:
    explicit StreamSend(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// One chip of the row: a pill with an optional icon; a forget callback makes a long press and a
// right click forget it.
class StreamChip final : public QAbstractButton {
    Q_OBJECT
public:
    StreamChip(const QString& text, QString icon, bool lit, std::function<void()> onTap,
               std::function<void()> onForget, QWidget* parent = nullptr);
    [[nodiscard]] bool isLit() const { return _lit; }
    [[nodiscard]] const QString& iconName() const { return _icon; }
    [[nodiscard]] const QString& fullText() const { return _text; }
    [[nodiscard]] bool forgets() const { return bool(_onForget); }
    [[nodiscard]] QSize sizeHint() const override;
    // What a long press or a right click does (tests).
    void forget();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _text;
    QString _icon;
    bool _lit;
    std::function<void()> _onTap;
    std::function<void()> _onForget;
    QTimer* _hold = nullptr;
    bool _held = false;
};

// The chips above the composer; empty (no size) when there is nothing to offer.
[[nodiscard]] QWidget* streamSuggestions(const ChatParts& parts, QWidget* parent = nullptr);

// The tiles of the idle stage, laid out for the width they get.
class StreamTiles final : public QWidget {
    Q_OBJECT
public:
    StreamTiles(const ChatParts& parts, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] QList<QWidget*> tiles() const { return _tiles; }
    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place(int width);
    QList<QWidget*> _tiles;
    int _columns;
};

// The composer bar. The input field is the look's own and lives across redraws; the buttons
// around it are drawn again from the parts on each sync.
class StreamComposer final : public QWidget {
    Q_OBJECT
public:
    StreamComposer(QWidget* field, QWidget* parent = nullptr);
    void sync(const ChatParts& parts, const QString& text, bool focused);
    // The look's field, when it makes a new one; placed at the next sync.
    void setField(QWidget* field);
    [[nodiscard]] QWidget* field() const { return _field; }
    [[nodiscard]] qreal radius() const { return _radius; }
    [[nodiscard]] qreal targetRadius() const { return _target; }
    [[nodiscard]] bool glows() const { return _focused; }
    [[nodiscard]] QWidget* shotButton() const { return _shot; }
    [[nodiscard]] StreamRound* hintsButton() const { return _hints; }
    [[nodiscard]] StreamSend* sendButton() const { return _send; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* _field;
    QHBoxLayout* _row;
    QWidget* _shot = nullptr;
    StreamRound* _hints = nullptr;
    StreamSend* _send = nullptr;
    QVariantAnimation* _shape;
    qreal _radius = 30;
    qreal _target = 30;
    qreal _glow = 0;
    bool _focused = false;
};

}  // namespace quandrel
