#pragma once
// The desk's input line (screenshot mark, field, hints switch, send) asking in the context of the
// answer in view, and the waiting page of a pending answer with its sweeping bars.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/chat_parts.h"

class QPainter;
class QVariantAnimation;

namespace quandrel {

class ChatField;
class HeadMark;
class PacedPaint;
class ThinkingClock;

// "Изменить план: …" when the answer in view carries a plan, else "Спросите zirudorу…".
[[nodiscard]] QString deskInputHint(const OracleEntryPtr& inView);

// The composer: made once and given new parts on every redraw; typing never rebuilds it.
class DeskLine final : public QWidget {
    Q_OBJECT
public:
    explicit DeskLine(QWidget* parent = nullptr);
    void setParts(const ChatParts& parts, OracleEntryPtr inView);
    [[nodiscard]] ChatField* field() const { return _field; }
    [[nodiscard]] QWidget* spinner() const { return _spinner; }
    [[nodiscard]] HeadMark* hintsSwitch() const { return _hints; }
    [[nodiscard]] QWidget* sendButton() const { return _send; }
    // The shadow's colour now: black while the field is idle, the accent while it has the focus.
    [[nodiscard]] QColor glow() const { return _glow; }
    // Whether the shadow's picture is held; a hidden composer holds none.
    [[nodiscard]] bool holdsGlowPicture() const { return !_glowImage.isNull(); }
    // Asks the text in the context of the answer in view; blank text asks nothing.
    void send(const QString& text);
    // What the conversation view needs of its input: the text, putting a text back with the
    // caret at its end, the focus and asking what is typed.
    [[nodiscard]] QString text() const;
    void edit(const QString& text);
    void takeFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    void submit() { send(text()); }

Q_SIGNALS:
    void textChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void setGlow(bool focused);
    [[nodiscard]] QRect boxRect() const;
    std::optional<ChatParts> _parts;
    OracleEntryPtr _inView;
    ChatField* _field;
    QWidget* _shot = nullptr;
    QWidget* _spinner = nullptr;
    HeadMark* _hints = nullptr;
    QWidget* _send;
    QColor _glow;
    QImage _glowImage;
    QColor _glowImageColor;
    QPointer<QVariantAnimation> _glowMove;
    QString _hintsState;
    bool _handheld = false;  // the field is made at the computer size
};

// The title the waiting page shows: the provisional card's, else «question» (cut past 90
// characters to 89 and "…"), else "Собираю ответ".
[[nodiscard]] QString deskSkeletonTitle(const OracleEntry& entry);

// One shimmering bar for a phase.
void deskPaintBar(QPainter& p, const QRectF& box, qreal phase);
// The two figure blocks and three line bars for a width, figure height and loop value.
void deskPaintBars(QPainter& p, qreal width, qreal figureHeight, qreal t);

class DeskSkeleton final : public QWidget {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    DeskSkeleton(const ChatParts& parts, OracleEntryPtr entry, std::function<void()> onClose, Now now = {},
                 QWidget* parent = nullptr);
    [[nodiscard]] QString title() const;
    [[nodiscard]] ThinkingClock* clock() const { return _clock; }
    [[nodiscard]] PacedPaint* bars() const { return _bars; }
    [[nodiscard]] HeadMark* closeMark() const { return _close; }
    static constexpr qreal kRestValue = 0.4;
    static constexpr int kPeriodMs = 1600;

private:
    ChatParts _parts;
    OracleEntryPtr _entry;
    QWidget* _title = nullptr;
    ThinkingClock* _clock = nullptr;
    PacedPaint* _bars = nullptr;
    HeadMark* _close = nullptr;
};

}  // namespace quandrel
