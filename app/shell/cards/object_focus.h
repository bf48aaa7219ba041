#pragma once
// The focus id carried above an object: the folds whose id starts with it open at first. It lives
// beside the object lines so a typed request can open an object on one fold without knowing it.
#include <QString>
#include <QWidget>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ObjectFocus final : public QWidget {
    Q_OBJECT
public:
    ObjectFocus(QString id, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] const QString& id() const { return _id; }
    // The id of the nearest focus among the view and its parents, or none.
    [[nodiscard]] static std::optional<QString> of(const QWidget* view);

private:
    QString _id;
};

// The same line (kind and text) whose view stands under a focus carrying `focusId`.
[[nodiscard]] InlineViewLine focusedLine(InlineViewLine line, const QString& focusId);

}  // namespace quandrel
