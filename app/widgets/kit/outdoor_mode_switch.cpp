/*
 * Binds a settings row both ways to one OutdoorMode: flipping the switch sets the mode, and the
 * mode's change signal sets the switch, so the two agree whichever side moved first.
 */
#include "widgets/kit/outdoor_mode_switch.h"

#include "l10n/kit_texts.h"
#include "theme/app_theme.h"
#include "theme/outdoor_mode.h"

namespace quandrel {
namespace {
// The outdoor switch reads Russian in both languages.
constexpr Text kOutdoorTitle{kit_texts::outdoorTitle, kit_texts::outdoorTitle};
constexpr Text kOutdoorSubtitle{kit_texts::outdoorSubtitle, kit_texts::outdoorSubtitle};

SwitchRowLook outdoorRowLook() {
    const auto& t = AppTheme::current();
    return {10, t.bodyLarge.withSize(15).font(), t.bodySmall.withSize(12.5).font(), t.shown(tone::cyan), false};
}
}  // namespace

// The row's callback keeps a reference to mode, so mode must outlive the row.
OutdoorModeSwitch::OutdoorModeSwitch(OutdoorMode& mode, QWidget* parent)
    : SwitchRow(kOutdoorTitle, kOutdoorSubtitle, outdoorRowLook, [&mode](bool on) { mode.set(on); },
                parent) {
    setObjectName(QStringLiteral("outdoor-mode"));
    setOn(mode.isOn());
    connect(&mode, &OutdoorMode::changed, this, [this, &mode] { setOn(mode.isOn()); });
}

}  // namespace quandrel
