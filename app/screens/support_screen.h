#pragma once
// The support page: frequent questions and the support thread.
// Its steps are not built yet: the page shows its title bar alone.
#include <QWidget>

namespace quandrel {

class SupportScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SupportScreen(QWidget* parent = nullptr);
};

}  // namespace quandrel
