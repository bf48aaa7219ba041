#pragma once
// The wizard's closing step: how the bot works from here, and, while the assistant is there,
// a first buying plan made by it.
#include <functional>

#include "screens/entry/wizard/wizard_pieces.h"

namespace quandrel {

class WizardClosingStep final : public WizardStepView {
    Q_OBJECT
public:
    explicit WizardClosingStep(std::function<void()> finish, QWidget* parent = nullptr);

protected:
    void render() override;

private:
    std::function<void()> _finish;
};

}  // namespace quandrel
