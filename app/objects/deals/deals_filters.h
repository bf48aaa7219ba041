#pragma once
// The sheet of every filter and order of the deals object.
class QWidget;

namespace quandrel {

class DealsObjectState;

// Opens the sheet over the window; with `venuesOnly` only its venue section.
void showDealsFilters(DealsObjectState& state, QWidget* from, bool venuesOnly);

}  // namespace quandrel
