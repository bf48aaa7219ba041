#pragma once
// The settings row "Режим «на улице»" with its switch; it follows the look from anywhere.
#include "widgets/kit/switch_row.h"

namespace quandrel {

class OutdoorMode;

class OutdoorModeSwitch final : public SwitchRow {
    Q_OBJECT
public:
    explicit OutdoorModeSwitch(OutdoorMode& mode, QWidget* parent = nullptr);
};

}  // namespace quandrel
