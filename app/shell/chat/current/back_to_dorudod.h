#pragma once
// The pill with a back arrow that leaves the shown windows for the conversation.
#include <functional>

#include "widgets/kit/kit_buttons.h"

namespace quandrel {

class BackToDorudod final : public QWidget {
    Q_OBJECT
public:
    explicit BackToDorudod(std::function<void()> onBack, QWidget* parent = nullptr);
    [[nodiscard]] KitButton* button() const { return _button; }

protected:
    bool event(QEvent* event) override;

private:
    KitButton* _button;
};

}  // namespace quandrel
