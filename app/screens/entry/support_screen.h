#pragma once
// The support page: frequent questions and the support thread.
// Its steps are not built yet: the page shows its title bar alone.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class SupportScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SupportScreen(const AppContext& context, QWidget* parent = nullptr);

private:
    AppContext _ctx;
};

}  // namespace quandrel
