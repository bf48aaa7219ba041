#pragma once
// The Steam first steps: it closes with true when the user finishes with the continue button.
// Its steps are not built yet: the page shows its title bar alone.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class SteamFirstScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SteamFirstScreen(const AppContext& context, QWidget* parent = nullptr);

private:
    AppContext _ctx;
};

}  // namespace quandrel
