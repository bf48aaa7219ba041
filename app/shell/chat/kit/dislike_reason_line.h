#pragma once
// The reason chips every chat look shows under a disliked answer: a prompt to ask again in
// other words, and one chip per dislike reason. A reason is chosen once; after that the chips
// only show the choice.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/chat_scale.h"

class QLabel;
class QVariantAnimation;

namespace quandrel {

class DislikeReasonChip final : public QWidget {
    Q_OBJECT
public:
    DislikeReasonChip(QString id, QString label, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] const QString& id() const { return _id; }
    [[nodiscard]] const QString& label() const { return _label; }
    // Chosen, one of the others after a choice, or open while nothing is chosen.
    void setState(bool chosen, bool settled);
    [[nodiscard]] bool isChosen() const { return _chosen; }
    [[nodiscard]] bool tappable() const { return !_settled; }
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void picked(const QString& id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] QSize chipSize() const;
    [[nodiscard]] QColor targetFill() const;
    QString _id;
    QString _label;
    ChatScale _scale;
    bool _chosen = false;
    bool _settled = false;
    QColor _fill;
    QVariantAnimation* _fade = nullptr;
};

class DislikeReasonLine final : public QWidget {
    Q_OBJECT
public:
    // `reason` is the chosen id or none; `onPick` gets the id of a tapped chip.
    DislikeReasonLine(std::optional<QString> reason, std::function<void(const QString&)> onPick,
                      ChatScale scale = {}, QWidget* parent = nullptr);
    [[nodiscard]] QString prompt() const;
    [[nodiscard]] QList<DislikeReasonChip*> chips() const { return _chips; }
    [[nodiscard]] DislikeReasonChip* chip(const QString& id) const;
    // Shows a choice made elsewhere (the entry's reason after a redraw).
    void setReason(std::optional<QString> reason);

private:
    void pick(const QString& id);
    std::optional<QString> _reason;
    std::function<void(const QString&)> _onPick;
    QLabel* _prompt = nullptr;
    QList<DislikeReasonChip*> _chips;
};

}  // namespace quandrel
